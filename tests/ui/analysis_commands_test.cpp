// A calculator window's analysis commands: its PDF is the runner's, a failed export leaves nothing, the
// plot follows each calculation, the sensitivity rows and the service volumes are the runner's.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <sstream>

#include "Autostrade_Extraurbane.hpp"
#include "Rotatori.hpp"
#include "analysis_commands.hpp"
#include "csv_text.hpp"
#include "plot_panel.hpp"
#include "plot_view.hpp"
#include "runner.hpp"
#include "sensitivity_dialog.hpp"
#include "service_volume_dialog.hpp"
#include "window_test.hpp"
#include "window_texts.hpp"

namespace vialtra::testing {
namespace {

// What the runner prints, and its status.
struct Run {
  // Compared against kRunnerOk by the tests.
  int status;
  // Only the runner's standard output is kept; its error stream is collected but dropped.
  std::string out;
};

// The runner over the window's texts as NAME=TEXT settings, and the options after them.
Run run_runner(const CalculatorWindow& window, const std::vector<std::string>& options) {
  // The arguments read like a command line: the calculator's command, then one NAME=TEXT per
  // declared control in declaration order, then the options; for example, a motorway window with
  // three lanes contributes "corsie_TXT=3".
  const Calculator& calculator = window.calculator();
  const TextTable texts = window_texts(window);
  std::vector<std::string> arguments{std::string(calculator.command)};
  for (const ControlSpec& declared : calculator.controls) {
    arguments.push_back(std::string(declared.name) + "=" + texts.text(declared.name));
  }
  arguments.insert(arguments.end(), options.begin(), options.end());
  // The views point into `arguments`, which lives until run_cli returns.
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  std::ostringstream out;
  std::ostringstream err;
  const int status = run_cli(views, out, err);
  return {status, out.str()};
}

// pdftotext with -layout writes the laid-out text to standard output ("-"), so two PDFs are
// compared by their text rather than their bytes.
std::string pdf_text(const QString& path) {
  std::string text;
  FILE* pipe = ::popen(("pdftotext -layout '" + path.toStdString() + "' -").c_str(), "r");
  if (pipe == nullptr) return text;
  // Reads in 4096-byte chunks until fread returns 0.
  char buffer[4096];
  while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, read);
  ::pclose(pipe);
  return text;
}

// getline drops the last empty piece, so "a\nb\n" gives {"a", "b"}, and output ending in a newline
// compares equal to output without one.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

// The three menus belong to the test, and add_analysis_commands fills them, so their action lists
// can be compared exactly.
class AnalysisCommandsTest : public WindowTest {
  Q_OBJECT

 private:
  // A new temporary folder for each test, so the check that a failed export leaves the folder
  // empty sees only that test's files.
  std::unique_ptr<QTemporaryDir> folder_;
  QMenu file_;
  QMenu edit_;
  QMenu analysis_;

  QString path(const char* name) const { return folder_->filePath(QString::fromLatin1(name)); }
  AnalysisCommands& commands_of(CalculatorWindow& window) {
    return add_analysis_commands(file_, edit_, analysis_, window, services_);
  }

 private slots:
  // The base init comes first, as WindowTest requires, so the windows and the service record are
  // fresh before the folder and menus are reset.
  void init() {
    WindowTest::init();
    folder_ = std::make_unique<QTemporaryDir>();
    // Emptied before each test, because the menus outlive the tests and their actions are compared
    // as whole lists.
    file_.clear();
    edit_.clear();
    analysis_.clear();
  }

  void the_commands_stand_in_their_menus_with_their_keys() {
    AnalysisCommands& commands = commands_of(*windows().motorway);
    QCOMPARE(file_.actions(), QList<QAction*>({commands.export_pdf_action(), commands.print_action()}));
    QCOMPARE(edit_.actions(), QList<QAction*>({commands.copy_action()}));
    QCOMPARE(analysis_.actions(), QList<QAction*>({commands.plot_action(), commands.sensitivity_action(),
                                                   commands.service_volumes_action()}));
    QCOMPARE(commands.export_pdf_action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    QCOMPARE(commands.print_action()->shortcut(), QKeySequence(QKeySequence::Print));
    // The plot action is also added to the window itself, so its shortcut works with no menu
    // shown.
    QVERIFY(windows().motorway->actions().contains(commands.plot_action()));  // its keys work without a menu
  }

  void a_pdf_exported_from_a_window_is_the_runners_and_so_is_its_print() {
    CalculatorWindow& window = *windows().motorway;
    AnalysisCommands& commands = commands_of(window);
    field(window, "corsie_TXT")->setText(QStringLiteral("3"));
    field(window, "VolumeOraPunta_TXT")->setText(QStringLiteral("4100"));
    calculate(window);
    // The exported document must hold the values of the last calculation, not this later text,
    // which is why 4100 is put back before the runner is asked for its PDF.
    field(window, "VolumeOraPunta_TXT")->setText(QStringLiteral("9999"));  // typed after: not in the document
    // The path the fake save dialog will answer with.
    services_.file_answers = {path("finestra.pdf")};
    commands.export_pdf_action()->trigger();
    QVERIFY2(services_.errors.isEmpty(), qPrintable(services_.errors.join(QLatin1Char('\n'))));
    QCOMPARE(services_.dialog_filters, QStringList({QStringLiteral("Documento PDF|*.pdf")}));

    field(window, "VolumeOraPunta_TXT")->setText(QStringLiteral("4100"));
    QCOMPARE(run_runner(window, {"--pdf", path("runner.pdf").toStdString()}).status, kRunnerOk);
    const std::string exported = pdf_text(path("finestra.pdf"));
    QCOMPARE(exported, pdf_text(path("runner.pdf")));
    QVERIFY(exported.find("Volumi di servizio") != std::string::npos);
    QVERIFY(exported.find("Grafico") != std::string::npos);

    // The printed bytes are written to a file so pdftotext can read them and compare them with the
    // export.
    commands.print_action()->trigger();
    QCOMPARE(services_.printed.size(), std::size_t{1});
    QFile printed(path("stampa.pdf"));
    QVERIFY(printed.open(QIODevice::WriteOnly));
    printed.write(services_.printed.front());
    printed.close();
    QCOMPARE(pdf_text(path("stampa.pdf")), exported);

    commands.copy_action()->trigger();
    QVERIFY(services_.clipboard_html.contains(QStringLiteral("<table")));
    QVERIFY(services_.clipboard_text.contains(QStringLiteral("Livello di servizio")));
  }

  void without_a_calculation_or_after_an_error_nothing_is_written_and_a_message_says_why() {
    CalculatorWindow& window = *windows().motorway;
    AnalysisCommands& commands = commands_of(window);
    commands.export_pdf_action()->trigger();
    field(window, "corsie_TXT")->setText(QStringLiteral("x"));
    calculate(window);  // a conversion error
    // Forgets the export attempt made before any calculation, so the two messages counted below
    // are those of print and copy after the failed calculation.
    services_.reset();
    commands.print_action()->trigger();
    commands.copy_action()->trigger();
    QCOMPARE(services_.messages.size(), std::size_t{2});
    QVERIFY(services_.messages.front().find("errore") != std::string::npos);
    QVERIFY(services_.dialog_filters.isEmpty());
    QVERIFY(services_.printed.empty());
    QVERIFY(services_.clipboard_text.isEmpty());
  }

  void a_failed_export_says_why_and_leaves_no_file() {
    CalculatorWindow& window = *windows().motorway;
    AnalysisCommands& commands = commands_of(window);
    calculate(window);
    // The folder "manca" does not exist, so the file cannot be created.
    services_.file_answers = {path("manca/relazione.pdf")};
    commands.export_pdf_action()->trigger();
    QCOMPARE(services_.errors.size(), 1);
    QVERIFY(services_.errors.front().startsWith(QStringLiteral("Cannot create file \"") + path("manca/relazione.pdf")));
    // Neither a partial PDF nor the missing folder is left behind.
    QVERIFY(QDir(folder_->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    // The one queued answer was used, so this dialog gets no file, and no new error may appear.
    commands.export_pdf_action()->trigger();  // cancelled: nothing at all
    QCOMPARE(services_.errors.size(), 1);
  }

  void the_plot_panel_follows_a_recalculation() {
    CalculatorWindow& window = *windows().motorway;
    AnalysisCommands& commands = commands_of(window);
    // Shown, so the panel's visibility can be checked.
    window.show();
    calculate(window);
    commands.plot_action()->trigger();
    PlotPanel* panel = commands.plot_panel();
    QVERIFY(panel != nullptr && panel->isVisible());
    QVERIFY(commands.plot_action()->isChecked());
    const KeyResults first = window.key_results();
    field(window, "VolumeOraPunta_TXT")->setText(QStringLiteral("1500"));
    calculate(window);
    // The new flow must change the results, or the plot comparison below would pass without a
    // refresh.
    QVERIFY(window.key_results() != first);
    const plot::Plot expected = window.calculator().plot(window.key_results());
    QCOMPARE(panel->view()->plot().title, expected.title);
    QCOMPARE(panel->view()->plot().panels.front().markers.front().label, expected.panels.front().markers.front().label);
    QTest::keyClick(panel, Qt::Key_Escape);
    QVERIFY(!panel->isVisible());
    QVERIFY(!commands.plot_action()->isChecked());
    window.close();
  }

  void the_sensitivity_rows_are_the_runners_varia_rows() {
    CalculatorWindow& window = *windows().roundabout;
    AnalysisCommands& commands = commands_of(window);
    field(window, "Q12_TXT")->setText(QStringLiteral("250"));
    commands.sensitivity_action()->trigger();
    SensitivityDialog& dialog = *commands.sensitivity_dialog();
    dialog.choose_field(QStringLiteral("Q13_TXT"));
    // From 100 to 700 in steps of 150 gives 100, 250, 400, 550 and 700: five rows, and five plot
    // markers.
    dialog.set_range(QStringLiteral("100"), QStringLiteral("700"), QStringLiteral("150"));
    QVERIFY(dialog.run());
    std::string csv;
    // The dialog's header and rows are joined with commas so they can be compared line by line
    // with the runner's --varia output.
    whatif::append_csv_line(csv, dialog.rows().header, ',');
    for (const std::vector<std::string>& row : dialog.rows().rows) whatif::append_csv_line(csv, row, ',');
    const Run runner = run_runner(window, {"--varia", "Q13_TXT=100:700:150"});
    QCOMPARE(runner.status, kRunnerOk);
    QCOMPARE(lines_of(csv), lines_of(runner.out));
    QCOMPARE(dialog.table_view()->model()->rowCount(), 5);
    // On screen the figures read to the ten-thousandth; the tooltip keeps the row's every digit.
    const QAbstractItemModel& shown = *dialog.table_view()->model();
    int long_figures = 0;
    for (int column = 0; column < shown.columnCount(); ++column) {
      const QString cell = QString::fromStdString(dialog.rows().rows.front().at(static_cast<std::size_t>(column)));
      const qsizetype point = cell.indexOf(QLatin1Char('.'));
      // Only cells with more than four decimals are checked: "12.345678" is shown as 12.3457, and
      // its tooltip keeps "12.345678".
      if (point < 0 || cell.size() - point - 1 <= 4) continue;
      ++long_figures;
      const QString text = shown.data(shown.index(0, column)).toString();
      QVERIFY2(text.size() - text.indexOf(QLatin1Char('.')) - 1 <= 4, qPrintable(text));
      QCOMPARE(text.toDouble(), QString::number(cell.toDouble(), 'f', 4).toDouble());
      QCOMPARE(shown.data(shown.index(0, column), Qt::ToolTipRole).toString(), cell);
    }
    // At least one such cell must exist, or the loop would have checked nothing.
    QVERIFY(long_figures > 0);
    // The plot of the chosen figure, its bands from the flow classes.
    QVERIFY(dialog.choose_figure(QStringLiteral("Braccio 1: Capacità residua [%]")));
    const plot::Panel& panel = dialog.plot_view()->plot().panels.front();
    QCOMPARE(panel.markers.size(), std::size_t{5});
    QVERIFY(!panel.bands.empty());

    // A bad range is said, naming what is wrong, and the rows stay.
    const struct {
      const char* from;
      const char* to;
      const char* step;
      const char* said;
    } refused[] = {
        {"100", "700", "0", "passo"},
        {"700", "100", "50", "passo"},
        {"1OO", "700", "50", "1OO"},
        {"0", "100000000", "1", "valori"},
    };
    for (const auto& range : refused) {
      dialog.set_range(QString::fromLatin1(range.from), QString::fromLatin1(range.to), QString::fromLatin1(range.step));
      QVERIFY(!dialog.run());
      QVERIFY2(dialog.message().startsWith(QStringLiteral("Intervallo non valido: ")), qPrintable(dialog.message()));
      QVERIFY2(dialog.message().contains(QString::fromLatin1(range.said)), qPrintable(dialog.message()));
      // A refused range keeps the five rows of the last good run.
      QCOMPARE(dialog.rows().rows.size(), std::size_t{5});
    }
  }

  void the_service_volume_table_is_the_runners_and_follows_the_calculations() {
    CalculatorWindow& window = *windows().motorway;
    AnalysisCommands& commands = commands_of(window);
    window.show();
    commands.service_volumes_action()->trigger();
    ServiceVolumeDialog& dialog = *commands.service_volume_dialog();
    // One tab-separated line per table row, built like the runner's own rows.
    const auto table_lines = [&dialog] {
      std::vector<std::string> lines;
      QTableWidget& table = *dialog.table();
      for (int row = 0; row < table.rowCount(); ++row) {
        std::string line;
        for (int column = 0; column < table.columnCount(); ++column) {
          line += (column == 0 ? "" : "\t") + table.item(row, column)->text().toStdString();
        }
        lines.push_back(line);
      }
      return lines;
    };
    const auto runner_lines = [&window] {
      std::vector<std::string> lines = lines_of(run_runner(window, {"--volumi-di-servizio"}).out);
      // The runner's first three lines are its heading; only the rows beneath are compared.
      return std::vector<std::string>(lines.begin() + 3, lines.end());  // the rows under the heading
    };
    QCOMPARE(table_lines(), runner_lines());
    // With the initial texts, the demand is 3200 veh/h at level D; three lanes after a
    // recalculation give level C, and the table must match the runner again.
    QVERIFY(dialog.status_text().startsWith(QStringLiteral("Domanda attuale: 3200 veicoli/h, livello di servizio D")));
    field(window, "corsie_TXT")->setText(QStringLiteral("3"));
    calculate(window);
    QCOMPARE(table_lines(), runner_lines());
    QVERIFY(dialog.status_text().endsWith(QStringLiteral("livello di servizio C")));
    window.close();
  }

  void the_dialogs_work_from_the_keyboard_with_named_controls() {
    CalculatorWindow& window = *windows().motorway;
    AnalysisCommands& commands = commands_of(window);
    window.show();
    commands.sensitivity_action()->trigger();
    commands.service_volumes_action()->trigger();
    for (QWidget* dialog : {static_cast<QWidget*>(commands.sensitivity_dialog()),
                            static_cast<QWidget*>(commands.service_volume_dialog())}) {
      QVERIFY(QTest::qWaitForWindowExposed(dialog));
      for (QWidget* control : dialog->findChildren<QWidget*>()) {
        // Controls that take no focus or are hidden are skipped, as are labels and a parent's
        // focus proxy, which the keyboard reaches through the parent; every other control needs an
        // accessible name.
        if (control->focusPolicy() == Qt::NoFocus || !control->isVisibleTo(dialog)) continue;
        if (qobject_cast<QLabel*>(control) != nullptr) continue;
        if (control->parentWidget() != nullptr && control->parentWidget()->focusProxy() == control) continue;
        // The failure names the control by object name and class.
        QVERIFY2(!control->accessibleName().isEmpty(),
                 qPrintable(control->objectName() + QLatin1Char(' ') + control->metaObject()->className()));
      }
    }
    // Enter from the range runs it; Escape closes.
    SensitivityDialog& sensitivity = *commands.sensitivity_dialog();
    sensitivity.activateWindow();
    auto* from = sensitivity.findChild<QLineEdit*>(QStringLiteral("Da"));
    from->setFocus();
    // Return in the "Da" field runs the range with the dialog's initial texts, so rows appear.
    QTest::keyClick(from, Qt::Key_Return);
    QVERIFY(!sensitivity.rows().rows.empty());
    QTest::keyClick(&sensitivity, Qt::Key_Escape);
    QVERIFY(!sensitivity.isVisible());
    QTest::keyClick(commands.service_volume_dialog(), Qt::Key_Escape);
    QVERIFY(!commands.service_volume_dialog()->isVisible());
    window.close();
  }
};

}  // namespace vialtra::testing

// A Q_OBJECT class defined in a .cpp file needs the moc output included after it; QTEST_MAIN runs
// every private slot, each one between init and cleanup.
QTEST_MAIN(vialtra::testing::AnalysisCommandsTest)
#include "analysis_commands_test.moc"
