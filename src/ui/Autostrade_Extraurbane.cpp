// The basic motorway segment window: the fields on the left, the report on the right.
#include "Autostrade_Extraurbane.hpp"

#include "motorway.hpp"

namespace vialtra {
namespace {

const WindowLayout& motorway_layout() {
  static const WindowLayout kLayout = {
      .class_name = "TAutostradeExtraurbane",
      .calculator = motorway::kCalculator,
      .client_size = {720, 450},
      .parts = {ScrollPanel{.name = "Scroll_sinistro",
                            .box = {0, 0, 346, 450},
                            .parts = {FieldRows{}, CalculateButtonBelow{.side = 20, .above = 6, .below = 10}},
                            .size = PanelSize::Content},
                ResultsArea{.name = "Risultati_TXT", .box = {346, 0, 374, 450}}},
  };
  return kLayout;
}

}  // namespace

TAutostradeExtraurbane::TAutostradeExtraurbane(Services& services, QWidget* parent)
    : CalculatorWindow(motorway_layout(), services, parent) {}

}  // namespace vialtra
