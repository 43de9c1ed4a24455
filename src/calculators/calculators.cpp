// Every calculator the headless runner and the windows know, by the runner's name.
#include "calculators.hpp"

#include <array>

#include "motorway.hpp"
#include "ramps.hpp"
#include "roundabout.hpp"
#include "stop_controlled.hpp"
#include "two_lane_road.hpp"
#include "weaving.hpp"

namespace vialtra {

std::span<const Calculator* const> all_calculators() {
  static const std::array<const Calculator*, 6> kAll = {
      &motorway::kCalculator,
      &two_lane_road::kCalculator,
      &ramps::kCalculator,
      &weaving::kCalculator,
      &stop_controlled::kCalculator,
      &roundabout::kCalculator,
  };
  return kAll;
}

const Calculator* find_calculator(std::string_view command) {
  for (const Calculator* calculator : all_calculators()) {
    if (calculator->command == command) return calculator;
  }
  return nullptr;
}

}  // namespace vialtra
