// The texts of a calculator window's controls, taken as they stand.
#pragma once

#include "controls.hpp"

namespace vialtra {

class CalculatorWindow;

/// @brief The current text of every declared control of the window, in a table the what-if runs and
/// the documents read (they never touch the window's widgets).
TextTable window_texts(const CalculatorWindow& window);

}  // namespace vialtra
