// The main menu: eight picture buttons that open the calculators and the about box.
#include "MenuGE.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QLocale>
#include <QVBoxLayout>

#include "Autostrade_Extraurbane.hpp"
#include "Informazion.hpp"
#include "Intersezione_NonSemaforizzata.hpp"
#include "Intersezione_Semaforizzata.hpp"
#include "Ramp.hpp"
#include "Rotatori.hpp"
#include "Strade_ExtraurbaneSecondarie.hpp"
#include "ZoneDiScambi.hpp"
#include "handler_guard.hpp"
#include "number_settings.hpp"
#include "picture_button.hpp"
#include "window_menu_bar.hpp"
#include "window_style.hpp"

// The pictures live in the program's resources; a static library must register them itself.
static void register_pictures() { Q_INIT_RESOURCE(pictures); }

namespace vialtra {
namespace {

// The grid is four columns and two rows of 200 px pictures, 800 by 400, matching kEntries[2][4];
// the window adds the menu bar's height to it when it is placed.
constexpr QSize kClientSize{800, 400};
constexpr int kPictureSize = 200;
constexpr int kCaptionPixels = 12;  // the longest caption, "Intersezioni non semaforizzate", fits 190 px
// Grey for the one caption that is set again after the loop, against the white every picture first
// gets from add_picture.
const QColor kDisabledCaption{0x9A, 0x9A, 0x9A};

}  // namespace

// FormCreate runs before anything else here, so the number settings and the C locale already hold
// when the pictures and the menu bar are built.
TMenuGEN::TMenuGEN(Services& services, const Windows& windows) : services_(services), windows_(windows) {
  FormCreate();
  register_pictures();
  setObjectName(QStringLiteral("TMenuGEN"));
  setWindowTitle(QStringLiteral("Vialtra – livello di servizio"));
  // The picture grid keeps its size; the menu bar stands above it.
  auto* layout = new QVBoxLayout(this);
  // With no margins the client area is exactly the grid plus the menu bar, which is the size
  // place_window receives below.
  layout->setContentsMargins(0, 0, 0, 0);
  grid_ = new QWidget(this);
  grid_->setObjectName(QStringLiteral("griglia_IMG"));
  // A fixed size keeps the pictures at the positions add_picture computes, whatever size the
  // window is given.
  grid_->setFixedSize(kClientSize);
  layout->addWidget(grid_);
  menu_bar_ = install_menu_bar(*this, *layout);
  menu_bar_->menu(WindowMenu::File);

  // Screen readers read the name (the caption unless given) and the description.
  struct Entry {
    const char* name;
    const char* svg;
    const char* caption;
    // A pointer to member, called through this in the click lambda, so one table row names the
    // handler of its picture.
    void (TMenuGEN::*handler)();
    // Null keeps the caption as the accessible name; it is set only where the spoken name must
    // differ from the caption.
    const char* accessible_name;
    const char* description;
  };
  // One table shared by every menu; the row and column of an entry are also its picture's place in
  // the grid.
  static constexpr Entry kEntries[2][4] = {
      {{"AutostradeExtraurbane_IMG", "autostrade", "Autostrade extraurbane", &TMenuGEN::AutostradeExtraurbane_IMGClick,
        nullptr, "Livello di servizio di un tronco di autostrada extraurbana"},
       {"StradeExtraurbaneSecondarie_IMG", "strade_secondarie", "Strade extraurbane secodarie",
        &TMenuGEN::StradeExtraurbaneSecondarie_IMGClick, "Strade extraurbane secondarie",
        "Livello di servizio di una strada extraurbana secondaria a due corsie"},
       {"Rampe_IMG", "rampe", "Rampe", &TMenuGEN::Rampe_IMGClick, nullptr,
        "Livello di servizio delle rampe di ingresso e di uscita di un'autostrada"},
       {"ZoneDiScambio_IMG", "zone_scambio", "Zone di scambio", &TMenuGEN::ZoneDiScambio_IMGClick, nullptr,
        "Livello di servizio di una zona di scambio"}},
      {{"IntersezioneNonSemaforizzata_IMG", "intersezione_non_semaforizzata", "Intersezioni non semaforizzate",
        &TMenuGEN::IntersezioneNonSemaforizzata_IMGClick, nullptr,
        "Livello di servizio di un'intersezione a quattro rami regolata da stop"},
       {"IntersezioneSemaforizzata_IMG", "intersezione_semaforizzata", "Intersezioni semaforizzate",
        &TMenuGEN::IntersezioneSemaforizzata_IMGClick, nullptr,
        "Progetto delle fasi e verifica di un'intersezione semaforizzata"},
       {"Rotatorie_IMG", "rotatorie", "Rotatorie", &TMenuGEN::Rotatorie_IMGClick, nullptr,
        "Capacità e livello di servizio di una rotatoria a quattro rami"},
       {"informazioni_IMG", "informazioni", "informazioni", &TMenuGEN::informazioni_IMGClick, "Informazioni",
        "Nome e versione del programma"}},
  };
  // Tab and the arrows move between the pictures; Enter or Space opens the focused one.
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 4; ++column) {
      const Entry& entry = kEntries[row][column];
      PictureButton* picture =
          add_picture(entry.name, QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(entry.svg)),
                      QString::fromUtf8(entry.caption), row, column);
      if (entry.accessible_name != nullptr) picture->setAccessibleName(QString::fromUtf8(entry.accessible_name));
      picture->setAccessibleDescription(QString::fromUtf8(entry.description));
      // The lambda keeps its own copy of the entry, whose pointers reach only static strings and a
      // member function, so the table row need not live on; the click goes through connect_guarded
      // with the menu's services.
      connect_guarded(picture, &PictureButton::clicked, this, services_, [this, entry] { (this->*entry.handler)(); });
    }
  }
  // The name was added in the loop above, so findChild finds it; only the caption changes to grey,
  // and the click stays connected.
  findChild<PictureButton*>(QStringLiteral("IntersezioneSemaforizzata_IMG"))
      ->set_caption(QStringLiteral("Intersezioni semaforizzate"), kDisabledCaption, kCaptionPixels);
  // For example, a 30 px menu bar makes the window 800 by 430.
  place_window(*this, kClientSize + QSize(0, menu_bar_->height_in_window()));
}

void TMenuGEN::FormCreate() {
  // The default locale becomes C, so QLocale objects made afterwards with the default constructor
  // format and read numbers with a '.' decimal point and no group separator.
  force_number_settings();
  QLocale::setDefault(QLocale::c());
}

PictureButton* TMenuGEN::add_picture(const char* name, const QString& svg, const QString& caption, int row,
                                     int column) {
  auto* picture = new PictureButton(svg, grid_);
  picture->setObjectName(QString::fromLatin1(name));
  // Row 1, column 2 (Rotatorie) lands at (400, 200).
  picture->setGeometry(column * kPictureSize, row * kPictureSize, kPictureSize, kPictureSize);
  picture->set_caption(caption, Qt::white, kCaptionPixels);
  return picture;
}

void TMenuGEN::open_calculator(QWidget* window) {
  // The chime sounds before the window appears; informazioni_IMGClick shows the about box without
  // it.
  services_.play(kMenuChime);
  // The same window object is shown each time, so a calculator opened again comes back as it was
  // left; raise and activateWindow bring it to the front if it was already open.
  window->show();
  window->raise();
  window->activateWindow();
}

void TMenuGEN::AutostradeExtraurbane_IMGClick() { open_calculator(windows_.motorway); }
void TMenuGEN::StradeExtraurbaneSecondarie_IMGClick() { open_calculator(windows_.two_lane_road); }
void TMenuGEN::Rampe_IMGClick() { open_calculator(windows_.ramps); }
void TMenuGEN::ZoneDiScambio_IMGClick() { open_calculator(windows_.weaving); }
void TMenuGEN::IntersezioneNonSemaforizzata_IMGClick() { open_calculator(windows_.stop_controlled); }
void TMenuGEN::Rotatorie_IMGClick() { open_calculator(windows_.roundabout); }

// The tables' first columns are numbered every time, before the tone.
void TMenuGEN::IntersezioneSemaforizzata_IMGClick() {
  signal::number_rows(windows_.signalized->model());
  open_calculator(windows_.signalized);
}

void TMenuGEN::informazioni_IMGClick() {
  windows_.about->show();
  windows_.about->raise();
  windows_.about->activateWindow();
}

void TMenuGEN::closeEvent(QCloseEvent* event) {
  // Closing the main window ends the program, even with the about box still open; changes that are
  // not saved are asked about first.
  if (may_quit_ && !may_quit_()) {
    event->ignore();
    return;
  }
  event->accept();
  // quit ends the event loop, so the program stops even while other windows are still open.
  QApplication::quit();
}

}  // namespace vialtra
