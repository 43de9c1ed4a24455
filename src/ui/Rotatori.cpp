// The roundabout window: origin-destination flows and widths laid over the roundabout's picture.
#include "Rotatori.hpp"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <stdexcept>

#include "control_form.hpp"
#include "handler_guard.hpp"
#include "intersection_pictures.hpp"
#include "qt_text.hpp"
#include "report_area.hpp"
#include "roundabout.hpp"
#include "svg_picture.hpp"
#include "window_parts.hpp"
#include "window_style.hpp"

namespace vialtra {
namespace {

constexpr QSize kClientSize{770, 490};
constexpr int kPanelWidth = 400;
constexpr int kPictureSize = 400;
constexpr QSize kFlowField{60, 24};
constexpr QSize kWidthField{40, 24};
constexpr int kFlowLabelWidth = 40;
const QColor kFlowLabelGreen{0x1E, 0x5C, 0x2E};
// Wide enough for four decimals, so the arms' columns stay aligned.
constexpr qreal kReportTabStop = 56;
// What a person reads of a run of any length: the opening sections with the first 360 or so
// iterations, and the last 180 or so with the final table. A run of the example flows fits whole.
constexpr AreaBound kConsoleBound{4000, 2000};

// Where each field lies over the picture (left, top), next to what it describes.
struct Placement {
  const char* control;
  QPoint position;
};
constexpr Placement kPlacements[] = {
    // flows, each beside its arm
    {"Q31_TXT", {100, 5}},   {"Q32_TXT", {100, 30}},  {"Q34_TXT", {100, 55}},
    {"Q21_TXT", {335, 85}},  {"Q23_TXT", {335, 110}}, {"Q24_TXT", {335, 135}},
    {"Q12_TXT", {45, 235}},  {"Q13_TXT", {45, 260}},  {"Q14_TXT", {45, 285}},
    {"Q41_TXT", {280, 320}}, {"Q42_TXT", {280, 345}}, {"Q43_TXT", {280, 370}},
    // entry widths, splitter islands and ring
    {"ENT_1_TXT", {35, 200}},  {"ENT_2_TXT", {305, 170}}, {"ENT_3_TXT", {165, 35}}, {"ENT_4_TXT", {195, 325}},
    {"SEP_1_TXT", {100, 200}}, {"SEP_2_TXT", {255, 205}}, {"SEP_3_TXT", {180, 110}}, {"SEP_4_TXT", {180, 260}},
    {"ANN_TXT", {105, 140}},
};

const ControlSpec& control_named(std::string_view name) {
  for (const ControlSpec& declared : roundabout::kControls) {
    if (declared.name == name) return declared;
  }
  throw std::logic_error("no roundabout control named " + std::string(name));
}

QLineEdit* add_field(QWidget& panel, const ControlSpec& declared, QRect box) {
  auto* field = new QLineEdit(qt_text(declared.default_text), &panel);
  field->setObjectName(qt_text(declared.name));
  field->setGeometry(box);
  field->setAlignment(Qt::AlignCenter);
  field->setFont(pixel_font(13));
  return field;
}

// The flow's caption, a small dark-green tag right before its field.
void add_flow_label(QWidget& panel, const ControlSpec& declared, QPoint field_position, QLineEdit* field) {
  auto* label = new QLabel(qt_text(declared.label), &panel);
  label->setObjectName(qt_text(declared.name).replace(QStringLiteral("_TXT"), QStringLiteral("_LAB")));
  label->setGeometry(field_position.x() - kFlowLabelWidth, field_position.y(), kFlowLabelWidth, kFlowField.height());
  label->setAlignment(Qt::AlignCenter);
  label->setFont(pixel_font(12, true));
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, kFlowLabelGreen);
  palette.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(palette);
  label->setAutoFillBackground(true);
  label->setBuddy(field);
}

// The window's hold on the iterations: events once per iteration, and the stop box.
// Closing the window during the run stops it too: hidden, nobody could tick the box,
// and the run would outlive the program's main window.
class StopBoxIterations final : public IterationControl {
 public:
  StopBoxIterations(QWidget& window, QCheckBox& stop_box)
      : window_(window), stop_box_(stop_box), shown_at_start_(window.isVisible()) {
    stop_box_.setChecked(false);  // a tick left from an earlier run does not cut this one short
  }
  void after_iteration() override { QCoreApplication::processEvents(); }
  bool should_stop() override { return stop_box_.isChecked() || (shown_at_start_ && !window_.isVisible()); }

 private:
  QWidget& window_;
  QCheckBox& stop_box_;
  bool shown_at_start_;
};

}  // namespace

TRotatorie::TRotatorie(Services& services, QWidget* parent) : QWidget(parent, Qt::Window), services_(services) {
  setObjectName(QStringLiteral("TRotatorie"));
  setWindowTitle(qt_text(roundabout::kCalculator.title));
  setWindowModality(Qt::ApplicationModal);

  QWidget* panel = add_scroll_panel(*this, "Scroll_sinistro", QRect(0, 0, kPanelWidth, kClientSize.height()));
  add_picture_and_fields(*panel);
  add_controls_below(*panel);

  console_ = make_results_area(*this, "Console_TXT", kReportTabStop);
  console_->setGeometry(kPanelWidth, 0, kClientSize.width() - kPanelWidth, kClientSize.height());
  bound_results_area(*console_, kConsoleBound);

  connect_guarded(calculate_, &QPushButton::clicked, this, services_, [this] { CalcolaClick(); });
  place_window(*this, kClientSize);
}

void TRotatorie::add_picture_and_fields(QWidget& panel) {
  auto* picture = new SvgPicture(intersection_picture("rotatoria.svg"), &panel);
  picture->setObjectName(QStringLiteral("rotatoria_IMG"));
  picture->setGeometry(0, 0, kPictureSize, kPictureSize);
  for (const Placement& placement : kPlacements) {
    const ControlSpec& declared = control_named(placement.control);
    const bool flow = !declared.label.empty();
    QLineEdit* field = add_field(panel, declared, QRect(placement.position, flow ? kFlowField : kWidthField));
    if (flow) add_flow_label(panel, declared, placement.position, field);
  }
}

void TRotatorie::add_controls_below(QWidget& panel) {
  const ControlSpec& limit = control_named("Errore_TXT");
  QLineEdit* limit_field = add_field(panel, limit, QRect(105, 405, 80, 24));
  auto* limit_label = new QLabel(qt_text(limit.label), &panel);
  limit_label->setObjectName(QStringLiteral("Errore_LAB"));
  limit_label->setGeometry(5, 405, 96, 24);
  limit_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  limit_label->setFont(pixel_font(13));
  limit_label->setBuddy(limit_field);

  stop_box_ = new QCheckBox(QStringLiteral("Ferma le iterazioni"), &panel);
  stop_box_->setObjectName(QStringLiteral("FermaIterazioni"));
  stop_box_->setGeometry(195, 405, 180, 24);
  stop_box_->setFont(pixel_font(13));
  QPalette palette = stop_box_->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  stop_box_->setPalette(palette);

  calculate_ = add_calculate_button(panel, QRect(5, 440, 376, 40));
}

void TRotatorie::CalcolaClick() {
  // A second press while the iterations let events through would start a nested run.
  calculate_->setEnabled(false);
  const struct EnableAgain {
    QPushButton* button;
    ~EnableAgain() { button->setEnabled(true); }
  } enable_again{calculate_};
  WidgetTexts texts(*this);
  ReportArea report(*console_);
  StopBoxIterations iterations(*this, *stop_box_);
  roundabout::calculate(texts, report, services_, iterations);
}

}  // namespace vialtra
