// The base of the window tests: a fresh program over fake services for every test, the watchdog,
// and the ways the tests reach into the windows.
#include "window_test.hpp"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "calculator_window.hpp"
#include "deferred_controls.hpp"
#include "report_area.hpp"

namespace vialtra::testing {

void WindowTest::init() {
  // The recent files live in settings of the tests' own, emptied before each test.
  static const QTemporaryDir settings_folder;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_folder.path());
  QSettings().clear();
  program_.reset();  // one program at a time: the windows of the last test go first
  program_ = std::make_unique<Program>(services_);
  // The tests reach into every window's controls by name: they are there, as the program's own
  // code finds them after building them (deferred_controls.hpp).
  for (QWidget* window : QApplication::topLevelWidgets()) build_deferred_controls(*window);
  services_.reset();
  watchdog_.start();
}

void WindowTest::cleanup() {
  const QStringList dialogs = watchdog_.stop();
  program_.reset();
  if (!dialogs.isEmpty()) QFAIL(qPrintable(QStringLiteral("a dialog opened: ") + dialogs.join(QStringLiteral("; "))));
}

void WindowTest::click(QWidget* widget) {
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

QLineEdit* WindowTest::field(const QWidget& window, const char* name) {
  return window.findChild<QLineEdit*>(QString::fromLatin1(name));
}

QRadioButton* WindowTest::radio(const QWidget& window, const char* name) {
  return window.findChild<QRadioButton*>(QString::fromLatin1(name));
}

void WindowTest::calculate(const QWidget& window) { click(window.findChild<QPushButton*>(QStringLiteral("Calcola"))); }

ReportLines WindowTest::report_of(const CalculatorWindow& window) { return report_lines(*window.results()); }

void WindowTest::put_previous_report(const CalculatorWindow& window) {
  ReportArea area(*window.results());
  area.append(std::vector<std::string>{"previous report"});
}

}  // namespace vialtra::testing
