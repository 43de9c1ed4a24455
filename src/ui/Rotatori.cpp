// The roundabout window: origin-destination flows and widths laid over the roundabout's picture.
#include "Rotatori.hpp"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

#include "intersection_pictures.hpp"
#include "report_area.hpp"
#include "roundabout.hpp"
#include "svg_picture.hpp"
#include "window_style.hpp"

namespace vialtra {
namespace {

constexpr int kPictureSize = 400;
constexpr QSize kFlowField{60, 24};
constexpr QSize kWidthField{40, 24};
constexpr int kFlowLabelWidth = 40;
const QColor kFlowLabelGreen{0x1E, 0x5C, 0x2E};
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
    // clang-format off
    {"Q31_TXT", {100, 5}},   {"Q32_TXT", {100, 30}},  {"Q34_TXT", {100, 55}},
    {"Q21_TXT", {335, 85}},  {"Q23_TXT", {335, 110}}, {"Q24_TXT", {335, 135}},
    {"Q12_TXT", {45, 235}},  {"Q13_TXT", {45, 260}},  {"Q14_TXT", {45, 285}},
    {"Q41_TXT", {280, 320}}, {"Q42_TXT", {280, 345}}, {"Q43_TXT", {280, 370}},
    // clang-format on
    // entry widths, splitter islands and ring
    // clang-format off
    {"ENT_1_TXT", {35, 200}},  {"ENT_2_TXT", {305, 170}}, {"ENT_3_TXT", {165, 35}}, {"ENT_4_TXT", {195, 325}},
    {"SEP_1_TXT", {100, 200}}, {"SEP_2_TXT", {255, 205}}, {"SEP_3_TXT", {180, 110}}, {"SEP_4_TXT", {180, 260}},
    {"ANN_TXT", {105, 140}},
    // clang-format on
};

// The flow's caption, a small dark-green tag right before its field.
void add_flow_label(QWidget& panel, const ControlSpec& declared, QPoint field_position, QLineEdit* field) {
  QLabel* label = add_control_caption(
      panel, declared, CaptionRole::Label,
      QRect(field_position.x() - kFlowLabelWidth, field_position.y(), kFlowLabelWidth, kFlowField.height()),
      Qt::AlignHCenter, pixel_font(12, true), field);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, kFlowLabelGreen);
  palette.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(palette);
  label->setAutoFillBackground(true);
}

// The picture, with the flows and widths laid over it; only the flows have captions.
int add_picture_and_fields(QWidget& panel, int) {
  auto* picture = new SvgPicture(intersection_picture("rotatoria.svg"), &panel);
  picture->setObjectName(QStringLiteral("rotatoria_IMG"));
  picture->setGeometry(0, 0, kPictureSize, kPictureSize);
  const QFont font = pixel_font(13);
  for (const Placement& placement : kPlacements) {
    const ControlSpec& declared = control_named(roundabout::kControls, placement.control);
    const bool flow = !declared.label.empty();
    QLineEdit* field = add_field(panel, declared, QRect(placement.position, flow ? kFlowField : kWidthField), font);
    if (flow) add_flow_label(panel, declared, placement.position, field);
  }
  return kPictureSize;
}

// The error limit and the stop box under the picture.
int add_limit_and_stop_box(QWidget& panel, int top) {
  const ControlSpec& limit = control_named(roundabout::kControls, "Errore_TXT");
  QLineEdit* limit_field = add_field(panel, limit, QRect(105, 405, 80, 24), pixel_font(13));
  add_control_caption(panel, limit, CaptionRole::Label, QRect(5, 405, 96, 24), Qt::AlignRight, pixel_font(13),
                      limit_field);

  auto* stop_box = new QCheckBox(QStringLiteral("Ferma le iterazioni"), &panel);
  stop_box->setObjectName(QStringLiteral("FermaIterazioni"));
  stop_box->setGeometry(195, 405, 180, 24);
  stop_box->setFont(pixel_font(13));
  QPalette palette = stop_box->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  stop_box->setPalette(palette);
  return top;
}

constexpr const char* kAbsentArm = "Con 0 o meno il braccio manca.";

const WindowLayout& roundabout_layout() {
  static const WindowLayout kLayout = {
      .class_name = "TRotatorie",
      .calculator = roundabout::kCalculator,
      .client_size = {770, 490},
      .parts = {ScrollPanel{.name = "Scroll_sinistro",
                            .box = {0, 0, 400, 490},
                            .parts = {Special{add_picture_and_fields}, Special{add_limit_and_stop_box},
                                      CalculateButtonAt{{5, 440, 376, 40}}}},
                // Wide enough for four decimals, so the arms' columns stay aligned.
                ResultsArea{.name = "Console_TXT", .box = {400, 0, 370, 490}, .tab_stop = 56}},
      // The flows arm by arm, then the widths, as the report lists them.
      // clang-format off
      .tab_order = {"Q12_TXT", "Q13_TXT", "Q14_TXT", "Q21_TXT", "Q23_TXT", "Q24_TXT", "Q31_TXT", "Q32_TXT",
                    "Q34_TXT", "Q41_TXT", "Q42_TXT", "Q43_TXT", "ENT_1_TXT", "ENT_2_TXT", "ENT_3_TXT", "ENT_4_TXT",
                    "SEP_1_TXT", "SEP_2_TXT", "SEP_3_TXT", "SEP_4_TXT", "ANN_TXT", "Errore_TXT", "FermaIterazioni",
                    "Calcola", "Console_TXT"},
      // clang-format on
      .hints = {{"rotatoria_IMG", "Schema della rotatoria",
                 "Bracci: 1 ovest, 2 est, 3 nord, 4 sud; si circola in senso antiorario. ENT: larghezza "
                 "dell'entrata; SEP: larghezza dell'isola spartitraffico all'anello; ANN: larghezza dell'anello; in "
                 "metri. Q i.j: flusso dal braccio i al braccio j, in veicoli equivalenti all'ora."},
                {"ENT_1_TXT", nullptr, kAbsentArm},
                {"ENT_2_TXT", nullptr, kAbsentArm},
                {"ENT_3_TXT", nullptr, kAbsentArm},
                {"ENT_4_TXT", nullptr, kAbsentArm},
                {"Errore_TXT", nullptr,
                 "Le iterazioni della capacità totale finiscono quando l'errore scende sotto questo limite."},
                {"FermaIterazioni", nullptr,
                 "Ferma le iterazioni della capacità totale in corso: il rapporto si chiude con la tabella finale."}},
  };
  return kLayout;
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

TRotatorie::TRotatorie(Services& services, QWidget* parent) : CalculatorWindow(roundabout_layout(), services, parent) {}

QCheckBox* TRotatorie::stop_box() const {
  build_deferred_controls(*this);
  return stop_box_;
}

void TRotatorie::controls_built() {
  stop_box_ = findChild<QCheckBox*>(QStringLiteral("FermaIterazioni"));
  bound_results_area(*results(), kConsoleBound);
}

std::unique_ptr<IterationControl> TRotatorie::hold_on_iterations() {
  return std::make_unique<StopBoxIterations>(*this, *stop_box());
}

}  // namespace vialtra
