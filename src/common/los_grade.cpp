// Level-of-service grades "A" (free flow) to "F" (demand above capacity).
#include "los_grade.hpp"

namespace vialtra {

std::string grade_closed_above(double measure, const std::array<double, 5>& upper_bounds) {
  static constexpr std::array<const char*, 6> kLetters = {"A", "B", "C", "D", "E", "F"};
  if (measure <= upper_bounds[0]) return kLetters[0];
  for (std::size_t i = 1; i < upper_bounds.size(); ++i) {
    if (measure > upper_bounds[i - 1] && measure <= upper_bounds[i]) return kLetters[i];
  }
  if (measure > upper_bounds.back()) return kLetters[5];
  return {};  // not a number: every comparison is false
}

}  // namespace vialtra
