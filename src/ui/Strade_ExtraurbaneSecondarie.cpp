// The two-lane extra-urban road window: the fields and the two combo boxes on the left, the report on the right.
#include "Strade_ExtraurbaneSecondarie.hpp"

#include "two_lane_road.hpp"

namespace vialtra {
namespace {

const WindowLayout& two_lane_road_layout() {
  static const WindowLayout kLayout = {
      .class_name = "TStradeExtraurbaneSecondarie",
      .calculator = two_lane_road::kCalculator,
      .client_size = {720, 450},
      .parts = {ScrollPanel{.name = "Scroll_sinistro",
                            .box = {0, 0, 346, 450},
                            .parts = {FieldRows{}, ComboRows{.combo_width = 130},
                                      CalculateButtonBelow{.side = 20, .above = 6, .below = 10}},
                            .size = PanelSize::Content},
                // The tab stop is wide enough for the longest left-hand value, so the right-hand column lines up.
                ResultsArea{.name = "Risultati_TXT", .box = {346, 0, 374, 450}, .tab_stop = 72}},
      .hints = {{"DistrTraff_TXT", nullptr, "La prima percentuale è quella del senso più carico."}},
  };
  return kLayout;
}

}  // namespace

TStradeExtraurbaneSecondarie::TStradeExtraurbaneSecondarie(Services& services, QWidget* parent)
    : CalculatorWindow(two_lane_road_layout(), services, parent) {}

}  // namespace vialtra
