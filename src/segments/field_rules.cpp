// Corrections the ramp and weaving windows make to a field as the user types.
#include "field_rules.hpp"

#include "number_input.hpp"

namespace vialtra {

std::optional<FieldCorrection> lane_count_correction(std::string_view text, int minimum) {
  if (text.empty() || decimal_input(text) >= minimum) return std::nullopt;
  const std::string minimum_text = std::to_string(minimum);
  return FieldCorrection{minimum_text, "Il numero di corsie non può essere inferiore a " + minimum_text};
}

std::optional<std::string> emptied_field_text(std::string_view text) {
  if (!text.empty()) return std::nullopt;
  return "0";
}

}  // namespace vialtra
