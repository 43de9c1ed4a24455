// The values a sensitivity run gives one field: FROM:TO:STEP as exact decimal texts the field reads.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "calculator.hpp"

namespace vialtra::whatif {

/// A range or a set of options that cannot be run; what() is the Italian message naming what is wrong.
class RangeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The most combinations one sensitivity run takes, all its ranges together.
inline constexpr std::int64_t kMostCombinations = 1'000'000;

/// A field's values FROM, FROM + STEP, ... up to TO (the last one that does not pass it), each an
/// exact decimal: the value number `index` is (first + index × step) / 10^decimals, so a step of 0.1
/// never drifts.
struct ValueRange {
  const ControlSpec* control = nullptr;
  std::int64_t first = 0;  ///< FROM in units of 10^-decimals
  std::int64_t step = 0;   ///< STEP in the same units, never 0
  int decimals = 0;
  std::int64_t count = 0;  ///< how many values, at least 1
};

/// @brief The range FROM:TO:STEP of a field, each written with "." and no exponent ("1000", "-0.5").
/// The texts may carry as many decimals as the field reads: none for an integer field, four for a
/// field read with four decimals (more would be cut), nine for one read at full precision.
/// @throws RangeError for a combo box or radio group, a text that is not such a number, a step of
/// zero or pointing away from TO, FROM or TO that the field itself refuses, or more than
/// kMostCombinations values.
ValueRange parse_range(const ControlSpec& control, std::string_view from, std::string_view to, std::string_view step);

/// @brief `NAME=FROM:TO:STEP` over the calculator's controls, as the runner's --varia takes it.
/// @throws RangeError for another form, an unknown control, or what parse_range refuses.
ValueRange parse_variation(const Calculator& calculator, std::string_view argument);

/// @brief A count of 10^-decimals as a decimal text with "." and no trailing zeros: (12345, 4) gives
/// "1.2345", (-5, 1) "-0.5", (1800, 0) "1800".
std::string decimal_text(std::int64_t units, int decimals);

/// @brief The text of value number `index` (0 to count - 1): "0.3", "-2", "1800.25".
std::string value_text(const ValueRange& range, std::int64_t index);

/// @brief How many combinations the ranges make together (1 for none).
/// @throws RangeError beyond kMostCombinations, naming the count of each range.
std::int64_t combination_count(std::span<const ValueRange> ranges);

}  // namespace vialtra::whatif
