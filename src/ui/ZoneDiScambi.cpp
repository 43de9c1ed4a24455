// The weaving zone window: the six type pictures, the flows and geometry, and the report.
#include "ZoneDiScambi.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "control_form.hpp"
#include "handler_guard.hpp"
#include "report_area.hpp"
#include "svg_picture.hpp"
#include "weaving.hpp"
#include "window_parts.hpp"
#include "window_style.hpp"

namespace vialtra {
namespace {

constexpr QSize kClientSize{740, 530};
constexpr int kTypesWidth = 400;             // Scroll_Tipi, the left column
constexpr QSize kTypePicture{384, 130};
constexpr int kTypeSpacing = 6;
constexpr QSize kInputsSize{340, 346};       // Scroll_superiore, upper right
const QColor kDarkOliveGreen{0x55, 0x6B, 0x2F};

// Caption colours: flows leaving A, flows leaving B, the lanes.
const QColor kFromA{0xFF, 0xFF, 0x00};
const QColor kFromB{0x00, 0xFF, 0xFF};
const QColor kGreenYellow{0xAD, 0xFF, 0x2F};

const RowGeometry kInputRows{.top = 6, .pitch = 35, .label_left = 8, .label_width = 150, .field_width = 80,
                             .field_height = 32, .unit_width = 50, .gap = 6, .font_pixels = 14};

struct TypeChoice {
  const char* name;
  const char* caption;
};
constexpr TypeChoice kTypes[] = {{"tipo_A1", "Tipo A1"}, {"tipo_A2", "Tipo A2"}, {"tipo_B1", "Tipo B1"},
                                 {"tipo_B2", "Tipo B2"}, {"tipo_B3", "Tipo B3"}, {"tipo_C1", "Tipo C1"}};

void colour_caption(QWidget& window, const char* name, QColor colour) {
  auto* caption = window.findChild<QLabel*>(QString::fromLatin1(name));
  QPalette palette = caption->palette();
  palette.setColor(QPalette::WindowText, colour);
  caption->setPalette(palette);
}

}  // namespace

TZoneDiScambio::TZoneDiScambio(Services& services, QWidget* parent) : QWidget(parent, Qt::Window), services_(services) {
  register_window_pictures();
  setObjectName(QStringLiteral("TZoneDiScambio"));
  setWindowTitle(qt_text(weaving::kCalculator.title));
  setWindowModality(Qt::ApplicationModal);

  build_type_pictures();
  build_inputs();
  results_ = make_results_area(*this, "Risultati_TXT");
  results_->setGeometry(kTypesWidth, kInputsSize.height(), kClientSize.width() - kTypesWidth,
                        kClientSize.height() - kInputsSize.height());
  wire_handlers();
  place_window(*this, kClientSize);
}

void TZoneDiScambio::build_type_pictures() {
  // The column's panel is the radio group: its buttons are the six types.
  QWidget* types = add_scroll_panel(*this, "Scroll_Tipi", QRect(0, 0, kTypesWidth, kClientSize.height()));
  types->setObjectName(QStringLiteral("tipi_GRP"));
  const std::string_view selected = control_named(weaving::kControls, "tipi_GRP").default_text;
  int top = kTypeSpacing;
  for (const TypeChoice& type : kTypes) {
    const QString name = QString::fromLatin1(type.name);
    auto* picture = new SvgPicture(QStringLiteral(":/ui_pictures/%1.svg").arg(name), types);
    picture->setObjectName(name + QStringLiteral("_IMG"));
    picture->setGeometry(QRect(QPoint(0, top), kTypePicture));

    auto* button = new QRadioButton(QString::fromLatin1(type.caption), types);
    button->setObjectName(name);
    button->setFont(pixel_font(14, true));
    QPalette palette = button->palette();
    palette.setColor(QPalette::WindowText, kDarkOliveGreen);
    button->setPalette(palette);
    button->setCursor(Qt::PointingHandCursor);
    button->adjustSize();
    button->move((kTypePicture.width() - button->width()) / 2, top + kTypePicture.height() - button->height() - 6);
    button->setChecked(selected == type.name);
    top += kTypePicture.height() + kTypeSpacing;
  }
  types->setFixedSize(kTypePicture.width(), top);
}

void TZoneDiScambio::build_inputs() {
  QWidget* panel = add_scroll_panel(*this, "Scroll_superiore", QRect(QPoint(kTypesWidth, 0), kInputsSize));
  int top = add_control_rows(*panel, weaving::kControls, kInputRows);
  colour_caption(*panel, "Q_AC_LAB", kFromA);
  colour_caption(*panel, "Q_AD_LAB", kFromA);
  colour_caption(*panel, "Q_BC_LAB", kFromB);
  colour_caption(*panel, "Q_BD_LAB", kFromB);
  colour_caption(*panel, "corsie_LAB", kGreenYellow);

  // The road kind: two buttons side by side.
  auto* road = new QWidget(panel);
  road->setObjectName(QStringLiteral("strada_GRP"));
  road->setGeometry(kInputRows.label_left, top, kInputsSize.width() - 2 * kInputRows.label_left, 26);
  const std::string_view selected = control_named(weaving::kControls, "strada_GRP").default_text;
  const TypeChoice kRoads[] = {{"Autostrada", "Autostrada"}, {"Strada", "Strada a piu' corsie"}};
  const int kRoadWidths[] = {120, 190};
  int left = 0;
  for (int i = 0; i < 2; ++i) {
    const TypeChoice& kind = kRoads[i];
    auto* button = new QRadioButton(QString::fromLatin1(kind.caption), road);
    button->setObjectName(QString::fromLatin1(kind.name));
    button->setFont(pixel_font(14));
    button->setCursor(Qt::PointingHandCursor);
    button->setChecked(selected == kind.name);
    button->setGeometry(left, 2, kRoadWidths[i], 22);
    left += kRoadWidths[i];
  }
  top += 32;
  QPushButton* calculate = add_calculate_button(*panel, QRect(20, top + 4, kInputsSize.width() - 40, 34));
  panel->setFixedSize(kInputsSize.width(), top + 44);
  connect_guarded(calculate, &QPushButton::clicked, this, services_, [this] { CalcolaClick(); });
}

void TZoneDiScambio::wire_handlers() {
  connect_guarded(field("corsie_TXT"), &QLineEdit::textChanged, this, services_, [this] { corsie_TXTChange(); });
  for (const char* name : {"VFL_TXT", "lunghezza_TXT"}) {
    QLineEdit* changed = field(name);
    connect_guarded(changed, &QLineEdit::textChanged, this, services_, [this, changed] { VFL_TXTChange(*changed); });
  }
}

QLineEdit* TZoneDiScambio::field(const char* name) const { return findChild<QLineEdit*>(QString::fromLatin1(name)); }

void TZoneDiScambio::CalcolaClick() { run_calculator(weaving::kCalculator, *this, *results_, services_); }

void TZoneDiScambio::corsie_TXTChange() { enforce_lane_minimum(*field("corsie_TXT"), 1, services_); }

void TZoneDiScambio::VFL_TXTChange(QLineEdit& sender) { refill_emptied_field(sender); }

}  // namespace vialtra
