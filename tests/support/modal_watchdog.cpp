// The window tests' watchdog: a dialog that opens during a test is closed at once and reported.
#include "modal_watchdog.hpp"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

namespace vialtra::testing {
namespace {

// A dialog stays open for about 50 ms at most before the next sweep closes it.
constexpr int kLookEveryMilliseconds = 50;

// The description is "class 'title'", and a message box adds ": " and its text.
QString description_of(const QDialog& dialog) {
  QString description = QString::fromLatin1(dialog.metaObject()->className()) + QStringLiteral(" '") +
                        dialog.windowTitle() + QLatin1Char('\'');
  if (const auto* box = qobject_cast<const QMessageBox*>(&dialog)) description += QStringLiteral(": ") + box->text();
  return description;
}

}  // namespace

ModalWatchdog::ModalWatchdog() {
  timer_.setInterval(kLookEveryMilliseconds);
  connect(&timer_, &QTimer::timeout, this, &ModalWatchdog::close_open_dialogs);
}

void ModalWatchdog::start() {
  // Forgets what an earlier run closed, so each test reports only its own dialogs.
  closed_.clear();
  timer_.start();
}

QStringList ModalWatchdog::stop() {
  timer_.stop();
  // One last sweep after the timer stops still reports a dialog that opened after the final tick.
  close_open_dialogs();
  return take_closed();
}

QStringList ModalWatchdog::take_closed() { return std::exchange(closed_, {}); }

void ModalWatchdog::close_open_dialogs() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(window);
    // Hidden dialogs are skipped, so a dialog already closed is not reported again.
    if (dialog == nullptr || !dialog->isVisible()) continue;
    closed_.push_back(description_of(*dialog));
    dialog->done(QDialog::Rejected);  // ends its exec() too
  }
}

}  // namespace vialtra::testing
