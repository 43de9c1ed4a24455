// The weaving zone window: the six type pictures, the flows and geometry, and the report.
#include "ZoneDiScambi.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "svg_picture.hpp"
#include "weaving.hpp"
#include "window_parts.hpp"
#include "window_style.hpp"

namespace vialtra {
namespace {

// Each type picture is drawn at this size. The type column's content width in the layout is taken
// from this width, and each radio button is centred across it.
constexpr QSize kTypePicture{384, 130};
// This is the gap above the first picture and below each one. With six pictures the column's
// content is 6 + 6 × (130 + 6) = 822 pixels tall.
constexpr int kTypeSpacing = 6;
// This width is shared by the inputs panel and by the report beneath it. The road-kind group is
// inset by the row labels' left margin on both sides, so it is 340 − 2 × 8 = 324 pixels wide.
constexpr int kInputsWidth = 340;  // Scroll_superiore, upper right
// Text colour of the six type radio buttons that sit over their pictures.
const QColor kDarkOliveGreen{0x55, 0x6B, 0x2F};

// Caption colours: flows leaving A, flows leaving B, the lanes.
const QColor kFromA{0xFF, 0xFF, 0x00};
const QColor kFromB{0x00, 0xFF, 0xFF};
const QColor kGreenYellow{0xAD, 0xFF, 0x2F};

// clang-format off
const RowGeometry kInputRows{.top = 6, .pitch = 35, .label_left = 8, .label_width = 150, .field_width = 80,
                             .field_height = 32, .unit_width = 50, .gap = 6, .font_pixels = 14};
// clang-format on

struct Choice {
  const char* name;
  const char* caption;
};
// Pictures and buttons are stacked top to bottom in this order. Each name also gives the picture's
// file under ":/ui_pictures/" and, with "_IMG" added, the picture widget that the hints refer to.
constexpr Choice kTypes[] = {{"tipo_A1", "Tipo A1"}, {"tipo_A2", "Tipo A2"}, {"tipo_B1", "Tipo B1"},
                             {"tipo_B2", "Tipo B2"}, {"tipo_B3", "Tipo B3"}, {"tipo_C1", "Tipo C1"}};

// The column's panel is the radio group: its buttons are the six types, each over its picture.
int build_type_pictures(QWidget& types, int) {
  // This is done before the first picture is built from a ":/ui_pictures/" path.
  register_window_pictures();
  types.setObjectName(QStringLiteral("tipi_GRP"));
  // All six buttons are added against this one declared "tipi_GRP" control, each under its own
  // name.
  const ControlSpec& declared = control_named(weaving::kControls, "tipi_GRP");
  int top = kTypeSpacing;
  for (const Choice& type : kTypes) {
    const QString name = QString::fromLatin1(type.name);
    auto* picture = new SvgPicture(QStringLiteral(":/ui_pictures/%1.svg").arg(name), &types);
    picture->setObjectName(name + QStringLiteral("_IMG"));
    picture->setGeometry(QRect(QPoint(0, top), kTypePicture));

    QRadioButton* button =
        add_radio_button(types, declared, type.name, QString::fromLatin1(type.caption), pixel_font(14, true));
    QPalette palette = button->palette();
    palette.setColor(QPalette::WindowText, kDarkOliveGreen);
    button->setPalette(palette);
    // The size must be set first, because the centring below reads the button's width and height,
    // which come from its caption in the bold 14-pixel font.
    button->adjustSize();
    // The button is centred across the picture, with its bottom 6 pixels above the picture's
    // bottom. For example, a 90 × 20 button on the first picture (top 6) lands at x = (384 − 90) /
    // 2 = 147, y = 6 + 130 − 20 − 6 = 110.
    button->move((kTypePicture.width() - button->width()) / 2, top + kTypePicture.height() - button->height() - 6);
    top += kTypePicture.height() + kTypeSpacing;
  }
  // The next free top: the bottom of the last picture plus one gap.
  return top;
}

void colour_caption(QWidget& panel, const char* name, QColor colour) {
  // The caption is found by object name among the panel's descendants. This part follows FieldRows
  // in the panel's parts, so the captions already exist when it runs.
  auto* caption = panel.findChild<QLabel*>(QString::fromLatin1(name));
  QPalette palette = caption->palette();
  palette.setColor(QPalette::WindowText, colour);
  caption->setPalette(palette);
}

// This only recolours, and it returns top unchanged, so it takes no room in the panel's run of
// parts.
int colour_captions(QWidget& panel, int top) {
  colour_caption(panel, "Q_AC_LAB", kFromA);
  colour_caption(panel, "Q_AD_LAB", kFromA);
  colour_caption(panel, "Q_BC_LAB", kFromB);
  colour_caption(panel, "Q_BD_LAB", kFromB);
  colour_caption(panel, "corsie_LAB", kGreenYellow);
  return top;
}

// The road kind: two buttons side by side.
int build_road_kind(QWidget& panel, int top) {
  auto* road = new QWidget(&panel);
  road->setObjectName(QStringLiteral("strada_GRP"));
  // The group spans the panel's width less the label margin on each side, and is 26 pixels tall.
  road->setGeometry(kInputRows.label_left, top, kInputsWidth - 2 * kInputRows.label_left, 26);
  const ControlSpec& declared = control_named(weaving::kControls, "strada_GRP");
  const struct {
    Choice kind;
    int width;
  } kRoads[] = {{{"Autostrada", "Autostrada"}, 120}, {{"Strada", "Strada a piu' corsie"}, 190}};
  int left = 0;
  for (const auto& road_kind : kRoads) {
    QRadioButton* button = add_radio_button(*road, declared, road_kind.kind.name,
                                            QString::fromLatin1(road_kind.kind.caption), pixel_font(14));
    button->setGeometry(left, 2, road_kind.width, 22);
    left += road_kind.width;
  }
  // The 26-pixel group plus a 6-pixel gap before the calculate button.
  return top + 32;
}

// What each type's picture shows; the calculation depends only on the family, A, B or C.
constexpr const char* kTypeA1 =
    "Tipo A - principale: scambio tra due rami a più corsie. Si calcola come ogni tipo della famiglia A.";
constexpr const char* kTypeA2 =
    "Tipo A - Rampe con scambio: scambio tra la rampa di ingresso B e la rampa di uscita D su una carreggiata da A "
    "a C. Si calcola come ogni tipo della famiglia A.";
// One text is shared by all three B types, on each button and on its picture. The two A types each
// have their own text.
constexpr const char* kTypeB =
    "Tipo B: una delle tre disposizioni delle corsie della famiglia B, che si calcolano allo stesso modo.";
constexpr const char* kTypeC = "Tipo C: carreggiata da A a D con la rampa di ingresso B e la rampa di uscita C.";

// The layout is built once, on the first call, and every window of this kind shares it.
const WindowLayout& weaving_layout() {
  static const WindowLayout kLayout = {
      .class_name = "TZoneDiScambio",
      .calculator = weaving::kCalculator,
      .client_size = {740, 530},
      .parts = {ScrollPanel{.name = "Scroll_Tipi",
                            .box = {0, 0, 400, 530},
                            .parts = {Special{build_type_pictures}},
                            .size = PanelSize::Content,
                            .content_width = kTypePicture.width()},
                ScrollPanel{.name = "Scroll_superiore",
                            .box = {400, 0, kInputsWidth, 346},
                            .parts = {FieldRows{{}, kInputRows}, Special{colour_captions}, Special{build_road_kind},
                                      CalculateButtonBelow{.side = 20, .above = 4, .below = 6}},
                            .size = PanelSize::Content},
                ResultsArea{.name = "Risultati_TXT", .box = {400, 346, kInputsWidth, 184}}},
      // The data, then the two choices, then the button.
      .tab_order = {"Q_AC_TXT", "Q_AD_TXT", "Q_BC_TXT", "Q_BD_TXT", "corsie_TXT", "VFL_TXT", "lunghezza_TXT",
                    "strada_GRP", "tipi_GRP", "Calcola", "Risultati_TXT"},
      .hints = {{"corsie_TXT", nullptr, "Almeno 1: un numero minore diventa 1."},
                {"tipo_A1", nullptr, kTypeA1},
                {"tipo_A1_IMG", "Tipo A - principale", kTypeA1},
                {"tipo_A2", nullptr, kTypeA2},
                {"tipo_A2_IMG", "Tipo A - Rampe con scambio", kTypeA2},
                {"tipo_B1", nullptr, kTypeB},
                {"tipo_B1_IMG", "Tipo B - Caso 1", kTypeB},
                {"tipo_B2", nullptr, kTypeB},
                {"tipo_B2_IMG", "Tipo B - Caso 2", kTypeB},
                {"tipo_B3", nullptr, kTypeB},
                {"tipo_B3_IMG", "Tipo B - Caso 3", kTypeB},
                {"tipo_C1", nullptr, kTypeC},
                {"tipo_C1_IMG", "Tipo C", kTypeC}},
  };
  return kLayout;
}

}  // namespace

TZoneDiScambio::TZoneDiScambio(Services& services, QWidget* parent)
    : CalculatorWindow(weaving_layout(), services, parent) {}

// The text-change handlers are attached once the fields exist. Speed and length share one handler,
// which is told which field changed.
void TZoneDiScambio::controls_built() {
  on_text_change(field("corsie_TXT"), [this] { corsie_TXTChange(); });
  for (const char* name : {"VFL_TXT", "lunghezza_TXT"}) {
    QLineEdit* changed = field(name);
    // The field pointer is captured by value, so each handler refills its own field.
    on_text_change(changed, [this, changed] { VFL_TXTChange(*changed); });
  }
}

// The minimum is 1, as the corsie_TXT hint says. The services are passed along for the message.
void TZoneDiScambio::corsie_TXTChange() { enforce_lane_minimum(*field("corsie_TXT"), 1, services()); }

void TZoneDiScambio::VFL_TXTChange(QLineEdit& sender) { refill_emptied_field(sender); }

}  // namespace vialtra
