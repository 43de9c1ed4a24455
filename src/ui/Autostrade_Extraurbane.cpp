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
                            // clang-format off
                            .box = {0, 0, 346, 450},
                            .parts = {FieldRows{}, CalculateButtonBelow{.side = 20, .above = 6, .below = 10}},
                            // clang-format on
                            .size = PanelSize::Content},
                // clang-format off
                ResultsArea{.name = "Risultati_TXT", .box = {346, 0, 374, 450}}},
      // clang-format on
  };
  return kLayout;
}

}  // namespace

TAutostradeExtraurbane::TAutostradeExtraurbane(Services& services, QWidget* parent)
    : CalculatorWindow(motorway_layout(), services, parent) {}

}  // namespace vialtra
