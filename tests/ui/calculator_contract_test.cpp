// Every calculator window against its calculator's declaration and against the runner: the declared
// controls with their initial texts, the same report for the same texts, the report kept or cleared on a
// conversion error as declared, the completion chime only when no error ended the calculation.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "calculator_window.hpp"
#include "calculators.hpp"
#include "control_form.hpp"
#include "number_hint.hpp"
#include "runner.hpp"
#include "window_test.hpp"

namespace vialtra::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> file_lines(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The settings a golden case of the runner gives a window calculator: its NAME=TEXT arguments. Cases of
// other commands, with options, without settings (the defaults have rows of their own) or that end in a
// usage error have none to give.
std::optional<std::vector<std::string>> window_settings(const fs::path& folder) {
  std::vector<std::string> args = file_lines(folder / "args");
  if (args.size() < 2 || find_calculator(args[0]) == nullptr) return std::nullopt;
  if (file_lines(folder / "status") != std::vector<std::string>{"0"} &&
      file_lines(folder / "status") != std::vector<std::string>{"1"}) {
    return std::nullopt;
  }
  args.erase(args.begin());
  for (const std::string& arg : args) {
    if (arg.starts_with("--") || arg.find('=') == std::string::npos) return std::nullopt;
  }
  return args;
}

QStringList qt_list(const std::vector<std::string>& texts) {
  QStringList list;
  for (const std::string& text : texts) list.push_back(QString::fromStdString(text));
  return list;
}

std::string expected_error(const ControlSpec& declared, const std::string& text) {
  const char* kind = declared.rule == ReadingRule::Integer ? "integer" : "floating point";
  return "'" + text + "' is not a valid " + kind + " value.";
}

// The hint that follows the one error box of a conversion error, read back from the box's text.
std::optional<std::string> comma_hint_after(const QStringList& errors) {
  if (errors.size() != 1) return std::nullopt;
  const std::string error = errors.front().toStdString();
  const std::size_t end = error.rfind("' is not a valid ");
  if (!error.starts_with('\'') || end == std::string::npos) return std::nullopt;
  const auto expected = error.find("integer", end) != std::string::npos ? ConversionError::Expected::Integer
                                                                        : ConversionError::Expected::FloatingPoint;
  return decimal_comma_hint(ConversionError(error.substr(1, end - 1), expected));
}

}  // namespace

class CalculatorContractTest : public WindowTest {
  Q_OBJECT

 private:
  CalculatorWindow* window_of(const QString& command) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* calculator_window = qobject_cast<CalculatorWindow*>(window);
      if (calculator_window != nullptr && calculator_window->calculator().command == command.toStdString()) {
        return calculator_window;
      }
    }
    return nullptr;
  }

  // Sets texts as the runner does: the fields' change handlers do not run.
  static void set_quietly(CalculatorWindow& window, std::string_view control, std::string_view text) {
    const QList<QWidget*> widgets = window.findChildren<QWidget*>();
    for (QWidget* widget : widgets) widget->blockSignals(true);
    WidgetTexts(window).set_text(control, text);
    for (QWidget* widget : widgets) widget->blockSignals(false);
  }

  static void rows_of_every_calculator() {
    QTest::addColumn<QString>("command");
    for (const Calculator* calculator : all_calculators()) {
      const std::string command(calculator->command);
      QTest::newRow(command.c_str()) << QString::fromStdString(command);
    }
  }

  static void check_field(const CalculatorWindow& window, const ControlSpec& declared) {
    const QString name = QString::fromStdString(std::string(declared.name));
    auto* field = window.findChild<QLineEdit*>(name);
    QVERIFY2(field != nullptr, qPrintable(name));
    QCOMPARE(field->text().toStdString(), std::string(declared.default_text));
    // Where the window captions the field after its name, the captions are the declared ones.
    if (const auto* label = window.findChild<QLabel*>(caption_name(declared.name, CaptionRole::Label))) {
      QCOMPARE(label->text().toStdString(), std::string(declared.label));
      QCOMPARE(label->buddy(), field);
    }
    if (const auto* unit = window.findChild<QLabel*>(caption_name(declared.name, CaptionRole::Unit))) {
      QCOMPARE(unit->text().toStdString(), std::string(declared.unit));
    }
  }

  static void check_combo_box(const CalculatorWindow& window, const ControlSpec& declared) {
    const QString name = QString::fromStdString(std::string(declared.name));
    auto* combo = window.findChild<QComboBox*>(name);
    QVERIFY2(combo != nullptr, qPrintable(name));
    std::vector<std::string> items;
    for (int i = 0; i < combo->count(); ++i) items.push_back(combo->itemText(i).toStdString());
    QCOMPARE(items, std::vector<std::string>(declared.items.begin(), declared.items.end()));
    QCOMPARE(combo->currentText().toStdString(), std::string(declared.default_text));
  }

  static void check_radio_group(const CalculatorWindow& window, const ControlSpec& declared) {
    const QString name = QString::fromStdString(std::string(declared.name));
    auto* group = window.findChild<QWidget*>(name);
    QVERIFY2(group != nullptr, qPrintable(name));
    std::vector<std::string> buttons;
    std::string checked;
    for (const QRadioButton* button : group->findChildren<QRadioButton*>()) {
      buttons.push_back(button->objectName().toStdString());
      if (button->isChecked()) checked = buttons.back();
    }
    QCOMPARE(buttons, std::vector<std::string>(declared.items.begin(), declared.items.end()));
    QCOMPARE(checked, std::string(declared.default_text));
  }

 private slots:
  void declaredControlsStandInTheWindowWithTheirInitialTexts_data() { rows_of_every_calculator(); }
  void declaredControlsStandInTheWindowWithTheirInitialTexts() {
    QFETCH(QString, command);
    CalculatorWindow* window = window_of(command);
    QVERIFY(window != nullptr);
    for (const ControlSpec& declared : window->calculator().controls) {
      switch (declared.kind) {
        case ControlKind::Field: check_field(*window, declared); break;
        case ControlKind::ComboBox: check_combo_box(*window, declared); break;
        case ControlKind::RadioGroup: check_radio_group(*window, declared); break;
      }
      if (QTest::currentTestFailed()) return;
      // The calculate handler reads the same text.
      QCOMPARE(WidgetTexts(*window).text(declared.name), std::string(declared.default_text));
    }
  }

  void windowAndRunnerPrintTheSameReport_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("settings");
    for (const Calculator* calculator : all_calculators()) {
      const std::string command(calculator->command);
      QTest::newRow((command + " with the initial texts").c_str()) << QString::fromStdString(command) << QStringList();
    }
    // The texts of the runner's golden cases, whose reports those cases pin.
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(VIALTRA_GOLDEN_DIR)) folders.push_back(entry.path());
    std::sort(folders.begin(), folders.end());
    for (const fs::path& folder : folders) {
      const auto settings = window_settings(folder);
      if (!settings) continue;
      const std::string command = file_lines(folder / "args").front();
      QTest::newRow(folder.filename().c_str()) << QString::fromStdString(command) << qt_list(*settings);
    }
  }

  void windowAndRunnerPrintTheSameReport() {
    QFETCH(QString, command);
    QFETCH(QStringList, settings);
    CalculatorWindow* window = window_of(command);
    QVERIFY(window != nullptr);
    std::vector<std::string> args = {command.toStdString()};
    for (const QString& setting : settings) {
      args.push_back(setting.toStdString());
      const qsizetype equals = setting.indexOf(QLatin1Char('='));
      set_quietly(*window, setting.left(equals).toStdString(), setting.mid(equals + 1).toStdString());
    }

    // Action: the window's button, then the runner over the same texts.
    calculate(*window);
    const std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream out;
    std::ostringstream err;
    const int status = run_cli(views, out, err);

    std::string window_out;
    for (const std::string& line : report_of(*window)) window_out += line + '\n';
    // After a conversion error caused by a decimal comma the window adds its hint; the runner writes the error alone.
    std::vector<std::string> messages = services_.messages;
    if (const std::optional<std::string> hint = comma_hint_after(services_.errors)) {
      QVERIFY(!messages.empty());
      QCOMPARE(messages.back(), *hint);
      messages.pop_back();
    }
    std::string window_err;
    for (const std::string& message : messages) window_err += "messaggio: " + message + '\n';
    for (const QString& error : services_.errors) window_err += "errore: " + error.toStdString() + '\n';
    QCOMPARE(window_out, out.str());
    QCOMPARE(window_err, err.str());
    // The chime: never after an error, always after a calculation that said nothing; after a warning
    // as the calculator's own rules say.
    QCOMPARE(services_.errors.isEmpty(), status == kRunnerOk);
    if (status != kRunnerOk) QVERIFY(services_.tones_played.empty());
    if (status == kRunnerOk && services_.messages.empty()) QCOMPARE(services_.tones_played, completion_chime());
  }

  void aConversionErrorKeepsOrClearsTheReportAsDeclared_data() { rows_of_every_calculator(); }
  void aConversionErrorKeepsOrClearsTheReportAsDeclared() {
    QFETCH(QString, command);
    CalculatorWindow& window = *window_of(command);
    const Calculator& calculator = window.calculator();
    const bool cleared_first = calculator.report_clearing == ReportClearing::BeforeReading;
    for (const ControlSpec& declared : calculator.controls) {
      if (declared.kind != ControlKind::Field) continue;
      // State: a previous report. Action: one field that is not a number. Expected: the error, no chime,
      // the report emptied when the calculator clears it before reading, kept otherwise.
      window.results()->clear();
      put_previous_report(window);
      services_.reset();
      set_quietly(window, declared.name, "x");
      calculate(window);
      set_quietly(window, declared.name, declared.default_text);
      const QByteArray control = QByteArray::fromStdString(std::string(declared.name));
      QVERIFY2(services_.errors == QStringList{QString::fromStdString(expected_error(declared, "x"))},
               control.constData());
      QVERIFY2(report_of(window) == (cleared_first ? ReportLines{} : ReportLines{"previous report"}),
               control.constData());
      QVERIFY2(services_.tones_played.empty(), control.constData());
    }

    // A calculation that no error ends replaces the previous report, or appends below it.
    window.results()->clear();
    put_previous_report(window);
    calculate(window);
    QVERIFY(report_of(window).size() > 1);
    QCOMPARE(report_of(window).front() == "previous report", calculator.report_clearing == ReportClearing::Never);
  }
};

}  // namespace vialtra::testing

QTEST_MAIN(vialtra::testing::CalculatorContractTest)
#include "calculator_contract_test.moc"
