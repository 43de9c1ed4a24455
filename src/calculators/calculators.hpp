// Every calculator the headless runner, the windows and the analysis files know.
#pragma once

#include <span>
#include <string_view>

#include "calculator.hpp"

namespace vialtra {

/// A calculator under the English key that names it in analysis files.
struct RegisteredCalculator {
  /// "motorway", "two_lane_road", "ramps", "weaving", "stop_controlled", "roundabout" or "signalized"
  std::string_view key;
  const Calculator* calculator;
};

/// The six calculators with a calculate button, in the main menu's order.
std::span<const Calculator* const> all_calculators();
/// One of those six by the runner's name for it; nullptr when none has that name.
const Calculator* find_calculator(std::string_view command);

/// The six and the signalized intersection, whose analysis runs its phasing command.
std::span<const RegisteredCalculator> registered_calculators();
/// A registered calculator by its key; nullptr when none has that key.
const Calculator* calculator_with_key(std::string_view key);
/// A registered calculator by the runner's name for it ("semaforo" included); nullptr when none has that name.
const RegisteredCalculator* registered_command(std::string_view command);
/// The key of a registered calculator; empty for one that is not registered.
std::string_view key_of(const Calculator& calculator);

}  // namespace vialtra
