// The hint that follows a conversion error caused by a decimal comma, the Italian habit.
#pragma once

#include <optional>
#include <string>

#include "number_input.hpp"

namespace vialtra {

/// @brief What to tell the user after the error box when the text that is not a number holds a
/// comma: a number with a decimal point in its place when that reads, otherwise the rule. Nothing
/// for a text without a comma. The number rules stay as they are: "3,5" is still refused.
std::optional<std::string> decimal_comma_hint(const ConversionError& error);

}  // namespace vialtra
