// Ends a start-up measurement when a window has painted for the first time.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace vialtra {

/// The process's peak resident memory so far, in kB (Linux), or -1.
inline long peak_memory_kb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

/// Ends the process once the window's first paint is done (the whole repaint of the window
/// and its children runs before the event loop takes the next event), without tearing the
/// windows down: what is measured is the start-up alone. Prints "peak_memory_kb N" first; with
/// VIALTRA_MEMORY_MAP=FILE it also copies the process's memory map there (/proc/self/smaps), which
/// tells what each library and file adds to the resident memory.
class EndAfterFirstPaint final : public QObject {
 public:
  explicit EndAfterFirstPaint(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      QTimer::singleShot(0, [] {
        std::printf("peak_memory_kb %ld\n", peak_memory_kb());
        if (std::getenv("VIALTRA_MEMORY_MAP")) {
          std::ifstream maps("/proc/self/smaps");
          std::ofstream copy(std::getenv("VIALTRA_MEMORY_MAP"));
          copy << maps.rdbuf();
        }
        std::fflush(stdout);
        std::_Exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool painted_ = false;
};

}  // namespace vialtra
