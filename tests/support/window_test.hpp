// The base of the window tests: a fresh program over fake services for every test, the watchdog,
// and the ways the tests reach into the windows.
#pragma once

#include <QObject>

#include <memory>

#include "fake_services.hpp"
#include "modal_watchdog.hpp"
#include "program.hpp"
#include "recording_feedback.hpp"
#include "report.hpp"

class QLineEdit;
class QRadioButton;
class QWidget;

namespace vialtra {
class CalculatorWindow;
}

namespace vialtra::testing {

/// A Qt Test class deriving from this gets, before each test, every window created afresh with its
/// initial texts and an empty record of service calls; after each test, the test fails if a dialog
/// opened meanwhile (the watchdog closed it rather than let it wait for a click). A derived `init()`
/// or `cleanup()` slot calls this class's first.
class WindowTest : public QObject {
  Q_OBJECT

 protected:
  const Windows& windows() const { return program_->windows(); }

  /// A left click at the widget's centre.
  static void click(QWidget* widget);
  static QLineEdit* field(const QWidget& window, const char* name);
  static QRadioButton* radio(const QWidget& window, const char* name);
  /// Clicks the window's button `Calcola`.
  static void calculate(const QWidget& window);
  /// The lines of a calculator window's results area.
  static ReportLines report_of(const CalculatorWindow& window);
  /// Puts the line "previous report" in the results area, for the next calculation to keep or clear.
  static void put_previous_report(const CalculatorWindow& window);

  FakeServices services_;
  std::unique_ptr<Program> program_;
  ModalWatchdog watchdog_;

 protected slots:
  void init();
  void cleanup();
};

}  // namespace vialtra::testing
