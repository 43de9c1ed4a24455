// Level-of-service grades "A" (free flow) to "F" (demand above capacity).
#pragma once

#include <array>
#include <string>

namespace vialtra {

/// @brief Grades a measure by five upper bounds, each interval closed above:
/// value ≤ b[0] is "A", b[0] < value ≤ b[1] is "B", ..., value > b[4] is "F".
/// A not-a-number measure passes no test and gives the empty text.
std::string grade_closed_above(double measure, const std::array<double, 5>& upper_bounds);

}  // namespace vialtra
