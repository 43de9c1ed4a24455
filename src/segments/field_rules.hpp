// Corrections the ramp and weaving windows make to a field as the user types.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vialtra {

/// A field's replacement text and the message that explains it.
struct FieldCorrection {
  std::string text;
  std::string message;
};

/// @brief For a lane count below the minimum: the minimum as text and the message
/// "Il numero di corsie non può essere inferiore a N". Nothing for an empty text or
/// a count of at least the minimum.
/// @throws ConversionError when a non-empty text is not a decimal number.
std::optional<FieldCorrection> lane_count_correction(std::string_view text, int minimum);

/// @brief "0" for a field the user has emptied; nothing otherwise.
std::optional<std::string> emptied_field_text(std::string_view text);

}  // namespace vialtra
