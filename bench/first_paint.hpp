// Ends a start-up measurement when a window has painted for the first time.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace vialtra {

/// Ends the process once the window's first paint is done (the whole repaint of the window
/// and its children runs before the event loop takes the next event), without tearing the
/// windows down: what is measured is the start-up alone.
class EndAfterFirstPaint final : public QObject {
 public:
  explicit EndAfterFirstPaint(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      QTimer::singleShot(0, [] { std::_Exit(0); });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool painted_ = false;
};

}  // namespace vialtra
