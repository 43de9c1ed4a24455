// The two-lane extra-urban road window.
#include "Strade_ExtraurbaneSecondarie.hpp"

#include <QPlainTextEdit>

#include "control_form.hpp"
#include "two_lane_road.hpp"

namespace vialtra {
namespace {

constexpr int kComboWidth = 130;
// Wide enough for the longest left-hand value, so the right-hand column of the report lines up.
constexpr qreal kReportTabStop = 72;

// The terrain and split combo boxes, below the nine fields.
int add_combo_boxes(QWidget& panel, int top) {
  for (const ControlSpec& declared : two_lane_road::kControls) {
    if (declared.kind == ControlKind::ComboBox) top = add_combo_row(panel, declared, top, kComboWidth);
  }
  return top;
}

}  // namespace

TStradeExtraurbaneSecondarie::TStradeExtraurbaneSecondarie(Services& services, QWidget* parent)
    : CalculatorWindow(two_lane_road::kCalculator, services, parent, add_combo_boxes) {
  setObjectName(QStringLiteral("TStradeExtraurbaneSecondarie"));
  results()->setTabStopDistance(kReportTabStop);
}

}  // namespace vialtra
