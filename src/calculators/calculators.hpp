// Every calculator the headless runner and the windows know, by the runner's name.
#pragma once

#include <span>
#include <string_view>

#include "calculator.hpp"

namespace vialtra {

std::span<const Calculator* const> all_calculators();
const Calculator* find_calculator(std::string_view command);

}  // namespace vialtra
