// The text the error box shows for an error that ended a handler.
#pragma once

#include <string>
#include <string_view>

namespace vialtra {

/// @brief The message with a full stop appended when its last character comes
/// after "." in character-code order (a letter, a digit, a quote...).
std::string error_box_text(std::string_view message);

}  // namespace vialtra
