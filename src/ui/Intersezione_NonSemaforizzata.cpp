// The two-way stop-controlled intersection window: twelve movements and the movement-numbering picture.
#include "Intersezione_NonSemaforizzata.hpp"

#include <QLabel>
#include <QLineEdit>

#include <array>

#include "intersection_pictures.hpp"
#include "qt_text.hpp"
#include "stop_controlled.hpp"
#include "svg_picture.hpp"
#include "window_style.hpp"

namespace vialtra {
namespace {

// Pixel size of the font used for every caption and field in the grid and the settings.
constexpr int kLabelPixels = 14;
// The grid: a caption column, then the columns Q, Phv and i.
constexpr int kCaptionLeft = 5;
// The caption spans x from 5 to 85, which leaves 3 px before the first field column at 88.
constexpr int kCaptionWidth = 80;
// The columns are 85 apart and the fields 80 wide, so there are 5 px gaps and the third column
// ends at 338.
constexpr std::array<int, 3> kColumnLefts = {88, 173, 258};
constexpr QSize kField{80, 28};
// The headings occupy y 4 to 30, so the first row starts 4 px below them.
constexpr int kFirstRow = 34;
// Rows are 33 apart and fields 28 high, leaving 5 px between rows.
constexpr int kRowPitch = 33;
constexpr int kPictureSize = 336;

// Headings over the three columns, then one row per movement: caption and its three fields.
int add_movement_grid(QWidget& panel, int) {
  const QFont font = pixel_font(kLabelPixels);
  static constexpr std::array<const char*, 3> kHeadings = {"Q [v/h]", "Phv [%]", "i [%]"};
  static constexpr std::array<const char*, 3> kHeadingNames = {"Q_LAB", "Phv_LAB", "i_LAB"};
  for (std::size_t column = 0; column < kHeadings.size(); ++column) {
    QLabel* heading = add_caption(panel, QString::fromUtf8(kHeadings[column]),
                                  QRect(kColumnLefts[column], 4, kField.width(), 26), Qt::AlignHCenter, font);
    heading->setObjectName(QString::fromLatin1(kHeadingNames[column]));
  }
  // Controls 0 to 3 are the settings read by add_settings; each movement then has three
  // consecutive controls Q, Phv, i. Movement index m starts at 4 + 3m, so the third movement uses
  // 10, 11 and 12.
  constexpr std::size_t kFirstMovementControl = 4;
  for (int movement = 0; movement < stop_controlled::kMovements; ++movement) {
    const int top = kFirstRow + movement * kRowPitch;
    const std::size_t first = kFirstMovementControl + 3 * static_cast<std::size_t>(movement);
    // The row caption is the label of the movement's Q control.
    QLabel* caption = add_caption(panel, qt_text(stop_controlled::kControls[first].label),
                                  QRect(kCaptionLeft, top, kCaptionWidth, kField.height()), Qt::AlignLeft, font);
    caption->setObjectName(QStringLiteral("Flusso_%1_LAB").arg(movement + 1));
    for (std::size_t column = 0; column < kColumnLefts.size(); ++column) {
      QLineEdit* field = add_field(panel, stop_controlled::kControls[first + column],
                                   QRect(QPoint(kColumnLefts[column], top), kField), font);
      // Buddied to the flow field, so the caption's shortcut focuses Q.
      if (column == 0) caption->setBuddy(field);
    }
  }
  // Requires a child named Q_4_TXT, taken from the control table's names; the placeholder shows
  // while that flow is empty.
  panel.findChild<QLineEdit*>(QStringLiteral("Q_4_TXT"))->setPlaceholderText(QStringLiteral("80"));
  // Returns the grid's bottom; with kMovements = 12 this is 34 + 12 * 33 + 6 = 436, where the
  // settings begin.
  return kFirstRow + stop_controlled::kMovements * kRowPitch + 6;
}

// The four settings under the grid: caption across two columns, field in the third.
int add_settings(QWidget& panel, int top) {
  const QFont font = pixel_font(kLabelPixels);
  for (std::size_t i = 0; i < 4; ++i) {
    // The settings are the first four entries of the control table, in table order.
    const ControlSpec& declared = stop_controlled::kControls[i];
    // The caption runs from x 5 to 254 (width 258 - 5 - 4 = 249), stopping 4 px before the third
    // column, where the field sits.
    QLabel* caption = add_control_caption(panel, declared, CaptionRole::Label,
                                          QRect(kCaptionLeft, top, kColumnLefts[2] - kCaptionLeft - 4, kField.height()),
                                          Qt::AlignLeft, font);
    caption->setBuddy(add_field(panel, declared, QRect(QPoint(kColumnLefts[2], top), kField), font));
    top += kRowPitch;
  }
  // Starting at 436, four rows end at 436 + 4 * 33 = 568.
  return top;
}

int add_movement_picture(QWidget& panel, int top) {
  auto* picture = new SvgPicture(intersection_picture("movimenti.svg"), &panel);
  picture->setObjectName(QStringLiteral("Image1"));
  // Placed 10 px below the settings at the caption's left edge; it returns a further 10 px below
  // the picture, so in the chain above the content reaches 568 + 356 = 924, taller than the 560 px
  // window, and the panel scrolls.
  picture->setGeometry(kCaptionLeft, top + 10, kPictureSize, kPictureSize);
  return top + 10 + kPictureSize + 10;
}

const WindowLayout& stop_controlled_layout() {
  // The layout is built once and shared by every window of this class; the hint keys match the
  // object names set on the headings and on the picture.
  static const WindowLayout kLayout = {
      .class_name = "TIntersezioneNonSemaforizzata",
      .calculator = stop_controlled::kCalculator,
      .client_size = {760, 560},
      // The panel is taller than the window: it leaves room for its vertical scroll bar.
      .parts = {ScrollPanel{.name = "Scroll_sinistro",
                            .box = {0, 0, 361, 560},
                            .parts = {Special{add_movement_grid}, Special{add_settings}, Special{add_movement_picture}},
                            .size = PanelSize::ContentBesideScrollBar},
                CalculateButtonAt{{366, 5, 389, 40}},
                // Wide enough for "1281.13" and "Livello Servizio" to keep the report's columns.
                ResultsArea{.name = "Risultati_TXT", .box = {361, 50, 399, 510}, .tab_stop = 60}},
      .hints = {{"Q_LAB", nullptr, "Q: flusso della manovra, in veicoli all'ora."},
                {"Phv_LAB", nullptr, "Phv: percentuale di veicoli pesanti della manovra, in per cento."},
                {"i_LAB", nullptr, "i: pendenza dell'accesso della manovra, in per cento, negativa in discesa."},
                {"Image1", "Numerazione delle manovre",
                 "Le 12 manovre: 1-3 dall'accesso ovest e 4-6 dall'accesso est della strada principale, 7-9 "
                 "dall'accesso sud e 10-12 dall'accesso nord della strada secondaria, con lo STOP; in ogni accesso "
                 "svolta a sinistra, diritto e svolta a destra."}},
  };
  return kLayout;
}

}  // namespace

// All building is done by CalculatorWindow from the layout.
TIntersezioneNonSemaforizzata::TIntersezioneNonSemaforizzata(Services& services, QWidget* parent)
    : CalculatorWindow(stop_controlled_layout(), services, parent) {}

}  // namespace vialtra
