// The window tests' watchdog: a dialog that opens during a test is closed at once and reported.
#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

namespace vialtra::testing {

/// Looks for open dialogs every few milliseconds, also from inside a dialog's own event loop,
/// and closes each one it finds: a modal box that the fake services should have answered ends
/// instead of waiting for a click that never comes.
class ModalWatchdog final : public QObject {
 public:
  ModalWatchdog();

  void start();
  /// Stops watching, closes any dialog still open, and returns (then forgets) every dialog closed.
  QStringList stop();
  /// The dialogs closed so far, each as "class 'title': text"; forgets them.
  QStringList take_closed();

 private:
  void close_open_dialogs();

  QTimer timer_;
  QStringList closed_;
};

}  // namespace vialtra::testing
