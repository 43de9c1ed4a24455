// Every calculator the headless runner, the windows and the analysis files know.
#include "calculators.hpp"

#include <array>

#include "motorway.hpp"
#include "ramps.hpp"
#include "roundabout.hpp"
#include "signalized.hpp"
#include "stop_controlled.hpp"
#include "two_lane_road.hpp"
#include "weaving.hpp"

namespace vialtra {

// The array is a function-local static built on the first call, so the span stays valid until the
// program ends. It holds six calculators in the main menu's order; the signalized intersection is
// not among them.
std::span<const Calculator* const> all_calculators() {
  static const std::array<const Calculator*, 6> kAll = {
      &motorway::kCalculator, &two_lane_road::kCalculator,   &ramps::kCalculator,
      &weaving::kCalculator,  &stop_controlled::kCalculator, &roundabout::kCalculator,
  };
  return kAll;
}

// A linear search in the order of all_calculators(): the first calculator whose command equals
// `command` wins. Because the signalized intersection is not in that list, its command "semaforo"
// gives nullptr here.
const Calculator* find_calculator(std::string_view command) {
  for (const Calculator* calculator : all_calculators()) {
    if (calculator->command == command) return calculator;
  }
  return nullptr;
}

// The same six in the same order, then the signalized intersection: seven entries, each paired
// with the key that names it in analysis files.
std::span<const RegisteredCalculator> registered_calculators() {
  static const std::array<RegisteredCalculator, 7> kRegistered = {{
      // clang-format off
      // key               calculator
      {"motorway",         &motorway::kCalculator},
      {"two_lane_road",    &two_lane_road::kCalculator},
      {"ramps",            &ramps::kCalculator},
      {"weaving",          &weaving::kCalculator},
      {"stop_controlled",  &stop_controlled::kCalculator},
      {"roundabout",       &roundabout::kCalculator},
      {"signalized",       &signalized::kCalculator},
      // clang-format on
  }};
  return kRegistered;
}

const Calculator* calculator_with_key(std::string_view key) {
  for (const RegisteredCalculator& registered : registered_calculators()) {
    if (registered.key == key) return registered.calculator;
  }
  return nullptr;
}

// Unlike find_calculator, this also finds "semaforo", because the signalized entry is in this
// table. The returned pointer points into the static array and stays valid until the program ends.
const RegisteredCalculator* registered_command(std::string_view command) {
  for (const RegisteredCalculator& registered : registered_calculators()) {
    if (registered.calculator->command == command) return &registered;
  }
  return nullptr;
}

// The match is by address, not by content. A Calculator object that is not one of the seven
// registered objects, even an equal copy, gets an empty view.
std::string_view key_of(const Calculator& calculator) {
  for (const RegisteredCalculator& registered : registered_calculators()) {
    if (registered.calculator == &calculator) return registered.key;
  }
  return {};
}

}  // namespace vialtra
