// Window-test watchdog: no test may leave a dialog open (the fake services open none).
#pragma once

#include <QApplication>
#include <QWidget>

namespace vialtra::testing {

inline bool a_dialog_is_open() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->inherits("QDialog") && window->isVisible()) return true;
  }
  return false;
}

}  // namespace vialtra::testing
