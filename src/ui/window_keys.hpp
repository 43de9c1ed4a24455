// Keys a whole window answers: Escape closes it, Enter runs its main command.
#pragma once

#include <functional>

class QWidget;

namespace vialtra {

/// Escape closes the window as its close button does, unless a control of the window takes
/// the key first (a cell being edited, an open list).
void close_on_escape(QWidget& window);

/// Enter and Return run the command, unless a control of the window takes the key first (a
/// picture button runs its own command, a cell being edited keeps its text, a text area
/// starts a new line).
void run_on_enter(QWidget& window, std::function<void()> command);

}  // namespace vialtra
