// The ramp junction window: three ramp positions with their pictures, the carriageway and the report.
#include "Ramp.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <vector>

#include "handler_guard.hpp"
#include "outline_box.hpp"
#include "qt_text.hpp"
#include "ramps.hpp"
#include "svg_picture.hpp"
#include "window_parts.hpp"
#include "window_style.hpp"

namespace vialtra {
namespace {

constexpr int kPositionWidth = 200;  // one column per position: M, E, V
constexpr int kRadioGroupHeight = 66;
constexpr QSize kPictureSize{200, 105};
// The boxes start under the radio group and the picture with a 6-unit gap: 66 + 105 + 6 = 177, the
// same top in all three columns.
constexpr int kBoxTop = kRadioGroupHeight + kPictureSize.height() + 6;

// Position E's picture starts from this resource and M and V from the plain one;
// show_position_kind then copies in one of the hidden pictures that match these resources.
const QString kEntryPicture = QStringLiteral(":/ui_pictures/rampa_ingresso.svg");
const QString kExitPicture = QStringLiteral(":/ui_pictures/rampa_uscita.svg");
const QString kPlainPicture = QStringLiteral(":/ui_pictures/rampa_nessuna.svg");

// Rows inside a position's box: caption, field and unit in 196 units.
// clang-format off
const RowGeometry kBoxRows{.top = 5, .pitch = 36, .label_left = 5, .label_width = 92, .field_width = 56,
                           .field_height = 30, .unit_width = 34, .gap = 3, .font_pixels = 12};
// clang-format on

struct RadioChoice {
  // The button's object name, which show_position_kind and the hints look up; caption is its
  // visible text.
  const char* name;
  const char* caption;
};

// The letter builds every object name through name_of, and column times kPositionWidth gives the
// left edge. kinds lists the radio buttons, and box_fields lists the ramps::kControls names placed
// as rows in the outlined box.
struct PositionLayout {
  char letter;
  const char* caption;
  int column;
  std::vector<RadioChoice> kinds;
  std::vector<std::string_view> box_fields;
};

// Built once on first call and then reused. Position E has no "nessuna" choice, so it always has a
// ramp and its box is never hidden.
const std::vector<PositionLayout>& position_layouts() {
  static const std::vector<PositionLayout> kLayouts = {
      {'M',
       "a monte",
       0,
       // clang-format off
       {{"Rampa_M_ingresso", "Rampa in ingresso"}, {"Rampa_M_nessuna", "Nessuna rampa"},
        {"Rampa_M_uscita", "Rampa in uscita"}},
       {"Rampa_M_portata_TXT"}},
      {'E', "in esame", 1,
       {{"Rampa_E_ingresso", "Rampa in ingresso"}, {"Rampa_E_uscita", "Rampa in uscita"}},
       {"Rampa_E_portata_TXT", "Rampa_E_lunghezza_TXT", "Rampa_E_velocita_TXT"}},
      {'V', "a valle", 2,
       {{"Rampa_V_ingresso", "Rampa in ingresso"}, {"Rampa_V_nessuna", "Nessuna rampa"},
        {"Rampa_V_uscita", "Rampa in uscita"}},
       {"Rampa_V_portata_TXT"}},
      // clang-format on
  };
  return kLayouts;
}

// For example name_of('V', "REC") gives "Rampa_V_REC", the name show_position_kind later finds the
// box by.
QString name_of(char position, const char* suffix) {
  return QStringLiteral("Rampa_%1_%2").arg(QLatin1Char(position)).arg(QLatin1String(suffix));
}

// The specs keep the order of the names, so that order sets the row order inside the box.
std::vector<ControlSpec> specs_named(const std::vector<std::string_view>& names) {
  std::vector<ControlSpec> specs;
  for (std::string_view name : names) specs.push_back(control_named(ramps::kControls, name));
  return specs;
}

void add_radio_group(QWidget& parent, const PositionLayout& layout) {
  auto* group = new QWidget(&parent);
  group->setObjectName(name_of(layout.letter, "GRP"));
  group->setGeometry(layout.column * kPositionWidth, 0, kPositionWidth, kRadioGroupHeight);
  // The group's own spec, found by its object name "Rampa_X_GRP", is passed to every button in the
  // group.
  const ControlSpec& declared = control_named(ramps::kControls, group->objectName().toStdString());
  int top = 2;
  for (const RadioChoice& kind : layout.kinds) {
    QRadioButton* button =
        add_radio_button(*group, declared, kind.name, QString::fromUtf8(kind.caption), pixel_font(13));
    // The buttons are stacked 21 apart from top 2, so three buttons sit at 2, 23 and 44; the last
    // ends at 64, inside the 66-high group.
    button->setGeometry(34, top, 150, 20);
    top += 21;
  }
  // The position's letter, at the left of its buttons.
  auto* caption = new QLabel(QString(QLatin1Char(layout.letter)), group);
  caption->setObjectName(name_of(layout.letter, "LAB"));
  caption->setToolTip(QStringLiteral("Rampa %1").arg(QLatin1String(layout.caption)));
  // The letter takes x 8 to 32, and the buttons begin at 34, just to its right.
  caption->setGeometry(8, 0, 24, 30);
  caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  caption->setFont(pixel_font(22, true));
  QPalette palette = caption->palette();
  palette.setColor(QPalette::WindowText, QColor(0xB0, 0xB0, 0xB0));
  caption->setPalette(palette);
}

// A length between ramps: its caption above its field, the unit at the field's right.
void add_length(QWidget& parent, std::string_view name, int left, int top) {
  // The caption is 18 high at the top, and the field sits 20 below it. The unit starts at left +
  // 84, which is the field's 80 width plus a 4 gap.
  const ControlSpec& declared = control_named(ramps::kControls, name);
  QLabel* caption = add_control_caption(parent, declared, CaptionRole::Label, QRect(left, top, kPositionWidth - 8, 18),
                                        Qt::AlignLeft, pixel_font(12));
  // As the caption's buddy, the field takes focus when the caption's mnemonic is used.
  caption->setBuddy(add_field(parent, declared, QRect(left, top + 20, 80, 30), pixel_font(13)));
  add_control_caption(parent, declared, CaptionRole::Unit, QRect(left + 84, top + 20, 30, 30), Qt::AlignLeft,
                      pixel_font(13));
}

// Each position's kind buttons, picture and box of fields; the lengths between the ramps under them.
int build_positions(QWidget& strip, int) {
  register_window_pictures();
  for (const PositionLayout& layout : position_layouts()) {
    const int left = layout.column * kPositionWidth;
    add_radio_group(strip, layout);
    // M and V start with the plain picture, but controls_built calls show_position_kind for all
    // three positions to match them to the checked buttons.
    auto* picture = new SvgPicture(layout.letter == 'E' ? kEntryPicture : kPlainPicture, &strip);
    picture->setObjectName(name_of(layout.letter, "IMG"));
    picture->setGeometry(QRect(QPoint(left, kRadioGroupHeight), kPictureSize));

    auto* box = new OutlineBox(kYellowGreen, &strip);
    box->setObjectName(name_of(layout.letter, "REC"));
    // The last row's bottom margin equals the first row's top margin.
    const int rows_bottom = add_control_rows(*box, specs_named(layout.box_fields), kBoxRows);
    // This holds if add_control_rows returns the top of the row after the last. With one row, 5 +
    // 36 = 41, so the height is 41 - (36 - 30) + 5 = 40: the field fills 5 to 35 and leaves a 5
    // margin below.
    const int box_height = rows_bottom - (kBoxRows.pitch - kBoxRows.field_height) + kBoxRows.top;
    // Inset 2 on each side, so the box is 196 wide, the width kBoxRows is laid out in.
    box->setGeometry(left + 2, kBoxTop, kPositionWidth - 4, box_height);
  }
  // The distances to the adjacent ramps stand under the upstream and downstream boxes.
  const int lengths_top = kBoxTop + 50;
  // Top 227 lies under the one-row M and V boxes; the three-row E box in the middle column is
  // taller, so no length goes under it.
  add_length(strip, "lunghezza_monte_TXT", 4, lengths_top);
  add_length(strip, "lunghezza_valle_TXT", 2 * kPositionWidth + 4, lengths_top);
  // The strip keeps its panel's height, so the panel's content is not extended.
  return strip.height();
}

// The three pictures a position can show, hidden: the kind handlers copy them.
int build_hidden_pictures(QWidget& window, int top) {
  const struct {
    const char* name;
    const QString& resource;
  } kPictures[] = {{"ingresso_IMG", kEntryPicture}, {"uscita_IMG", kExitPicture}, {"nessuna_IMG", kPlainPicture}};
  for (const auto& hidden : kPictures) {
    auto* picture = new SvgPicture(hidden.resource, &window);
    picture->setObjectName(QString::fromLatin1(hidden.name));
    picture->setGeometry(QRect(QPoint(0, 0), kPictureSize));
    picture->hide();
  }
  // Hidden pictures take no vertical space, so the next part starts at the same top.
  return top;
}

// The upper panel fills 0 to 326 across all 600 units. Below it, the carriageway panel (280 wide)
// and the results (320 wide) each take 179, and 326 + 179 = 505, the client height.
const WindowLayout& ramps_layout() {
  // Rows of the carriageway panel.
  // clang-format off
  static const RowGeometry kPanelRows{.top = 5, .pitch = 35, .label_left = 5, .label_width = 140, .field_width = 80,
                                      .field_height = 32, .unit_width = 40, .gap = 4, .font_pixels = 14};
  // clang-format on
  static const WindowLayout kLayout = {
      .class_name = "TRampe",
      .calculator = ramps::kCalculator,
      .client_size = {600, 505},
      // clang-format off
      .parts = {ScrollPanel{.name = "Scroll_Superiore", .box = {0, 0, 600, 326}, .parts = {Special{build_positions}}},
                ScrollPanel{.name = "Scroll_sinistro",
                            .box = {0, 326, 280, 179},
                            .parts = {FieldRows{{"corsie_TXT", "VFL_TXT", "portata_monte_TXT"}, kPanelRows},
                                      CalculateButtonBelow{.side = 10, .above = 6, .below = 6}},
                            .size = PanelSize::Content},
                ResultsArea{.name = "Risultati_TXT", .box = {280, 326, 320, 179}},
                Special{build_hidden_pictures}},
      // clang-format on
      // The carriageway, then the positions from upstream to downstream, each with its length.
      .tab_order = {"corsie_TXT", "VFL_TXT", "portata_monte_TXT", "Rampa_M_GRP", "Rampa_M_portata_TXT",
                    "lunghezza_monte_TXT", "Rampa_E_GRP", "Rampa_E_portata_TXT", "Rampa_E_lunghezza_TXT",
                    "Rampa_E_velocita_TXT", "Rampa_V_GRP", "Rampa_V_portata_TXT", "lunghezza_valle_TXT", "Calcola",
                    "Risultati_TXT"},
      // The three positions' buttons share their captions.
      .hints = {{"Rampa_M_ingresso", "Rampa in ingresso a monte"},
                {"Rampa_M_nessuna", "Nessuna rampa a monte"},
                {"Rampa_M_uscita", "Rampa in uscita a monte"},
                {"Rampa_E_ingresso", "Rampa in ingresso in esame"},
                {"Rampa_E_uscita", "Rampa in uscita in esame"},
                {"Rampa_V_ingresso", "Rampa in ingresso a valle"},
                {"Rampa_V_nessuna", "Nessuna rampa a valle"},
                {"Rampa_V_uscita", "Rampa in uscita a valle"},
                {"corsie_TXT", nullptr, "Almeno 2: un numero minore diventa 2."}},
  };
  return kLayout;
}

}  // namespace

// All controls come from ramps_layout; handlers are wired only in controls_built.
TRampe::TRampe(Services& services, QWidget* parent) : CalculatorWindow(ramps_layout(), services, parent) {}

// Each position's picture and box visibility is synced to its checked button before any toggle
// happens.
void TRampe::controls_built() {
  wire_handlers();
  show_position_kind('M');
  show_position_kind('E');
  show_position_kind('V');
}

void TRampe::wire_handlers() {
  on_text_change(field("corsie_TXT"), [this] { corsie_TXTChange(); });
  for (const char* name : {"VFL_TXT", "portata_monte_TXT"}) {
    QLineEdit* changed = field(name);
    // Both fields share one handler, and capturing the field pointer tells it which field changed.
    on_text_change(changed, [this, changed] { VFL_TXTChange(*changed); });
  }
  // One member-function pointer per position; each handler just shows that position's kind.
  const struct {
    char position;
    void (TRampe::*handler)();
  } kKindHandlers[] = {{'M', &TRampe::Rampa_M_ingressoChange},
                       {'E', &TRampe::Rampa_E_ingressoChange},
                       {'V', &TRampe::Rampa_V_ingressoChange}};
  for (const auto& kind : kKindHandlers) {
    // toggled fires for the button being unchecked and for the one being checked, so a change runs
    // the handler twice. Both runs read the same final state and give the same result.
    for (QRadioButton* button : findChild<QWidget*>(name_of(kind.position, "GRP"))->findChildren<QRadioButton*>()) {
      connect_guarded(button, &QRadioButton::toggled, this, services(), [this, kind] { (this->*kind.handler)(); });
    }
  }
}

// Keeps at least 2 lanes, as the corsie_TXT hint says.
void TRampe::corsie_TXTChange() { enforce_lane_minimum(*field("corsie_TXT"), 2, services()); }

void TRampe::VFL_TXTChange(QLineEdit& sender) { refill_emptied_field(sender); }

void TRampe::Rampa_E_ingressoChange() { show_position_kind('E'); }
void TRampe::Rampa_M_ingressoChange() { show_position_kind('M'); }
void TRampe::Rampa_V_ingressoChange() { show_position_kind('V'); }

void TRampe::show_position_kind(char position) {
  // Runs first so the findChild lookups below can find the controls, even when a handler fires
  // before the first show.
  build_deferred_controls(*this);
  const auto checked = [&](const char* kind) {
    const auto* button = findChild<QRadioButton*>(name_of(position, kind));
    // A missing button counts as unchecked, so checked("nessuna") is false for E.
    return button != nullptr && button->isChecked();
  };
  // Later matches override earlier ones, so the choice falls back to "nessuna". For example, with
  // Rampa_M_uscita checked, source becomes "uscita_IMG".
  const char* source = "nessuna_IMG";
  if (checked("ingresso")) source = "ingresso_IMG";
  if (checked("uscita")) source = "uscita_IMG";
  // Copies the hidden picture's content into the position's own picture; the hidden one stays as
  // the source for later changes.
  findChild<SvgPicture*>(name_of(position, "IMG"))
      ->set_picture(findChild<SvgPicture*>(QString::fromLatin1(source))->picture());
  // The subject ramp's box is always shown.
  if (position != 'E') findChild<QWidget*>(name_of(position, "REC"))->setVisible(!checked("nessuna"));
}

}  // namespace vialtra
