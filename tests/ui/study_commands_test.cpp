// The study window's exports, print and import: the same documents as the runner's functions make for the
// study, a failed write leaving no file, and cases read from CSV as analyses with their bad rows reported.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <string>

#include "report_pdf.hpp"
#include "study_commands.hpp"
#include "study_document.hpp"
#include "study_summary.hpp"
#include "study_window.hpp"
#include "summary_csv.hpp"
#include "workbook.hpp"
#include "window_menu_bar.hpp"
#include "window_test.hpp"

namespace vialtra::testing {
namespace {

// The realistic study every test here opens; the macro is a string literal that the path is
// appended to.
const QString kRealisticStudy = QStringLiteral(VIALTRA_UI_TEST_DATA "/studio_realistico.vialtra");
// The motorway calculator's title, given as the first answer to the import's questions; the import
// test also expects it, followed by the row number, as the name of a row that leaves its facility
// empty.
const QString kMotorway = QStringLiteral("Livello di Servizio per autostrade extraurbane");

// Looks a command up by its object name; qFatal ends the whole run at once, so a renamed command
// fails loudly instead of dereferencing null.
QAction* command(const QWidget& window, const char* name) {
  QAction* action = window.findChild<QAction*>(QString::fromLatin1(name));
  if (action == nullptr) qFatal("no command %s", name);
  return action;
}

// Runs a shell command and returns everything it printed; a pipe that cannot open gives an empty
// string, which is why the runner's outputs are checked for content before two outputs are
// compared.
std::string output_of(const std::string& command) {
  std::string text;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return text;
  // fread returns 0 at end of output, which ends the loop; each pass appends only the bytes
  // actually read.
  char buffer[4096];
  while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, read);
  ::pclose(pipe);
  return text;
}

// The PDF's text as pdftotext lays it out, written to standard output by the trailing "-", so two
// PDFs compare by what they say rather than by their bytes.
std::string pdf_text(const QString& path) { return output_of("pdftotext -layout '" + path.toStdString() + "' -"); }

// An unreadable or missing file gives an empty array, so a failed export compares as empty instead
// of stopping the test.
QByteArray contents(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// QVERIFY in a void helper returns only from the helper on failure; the test itself goes on and
// fails at its next comparison.
void write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

}  // namespace

// Each slot drives the study window through the program and the scripted services inherited from
// WindowTest, whose queued answers stand in for the user's dialogs.
class StudyCommandsTest : public WindowTest {
  Q_OBJECT

 private:
  StudyWindow& window() { return program_->study_window(); }
  StudyModel& model() { return program_->study().model(); }
  QString path(const char* name) const { return folder_->filePath(QString::fromLatin1(name)); }
  void open_realistic_study() { QVERIFY(program_->study().open_file(kRealisticStudy, nullptr)); }
  // The reference documents: the runner's function for the open study, dated today, so both sides
  // carry the same date.
  reports::StudyDocument runner_documents() {
    return reports::run_study_document(model().study(), reports::today_text());
  }

  // A fresh folder for each test's files, replaced in init, which deletes the previous one with
  // its files.
  std::unique_ptr<QTemporaryDir> folder_;

 private slots:
  // Runs before every test slot: the base class rebuilds the program first, then the test gets a
  // new folder.
  void init() {
    WindowTest::init();
    folder_ = std::make_unique<QTemporaryDir>();
  }

  void exportsAreTheRunnersDocuments() {
    open_realistic_study();
    // The PDF, and the print, say what the runner's PDF says.
    services_.file_answers = {path("studio.pdf")};
    command(window(), "Esporta_PDF")->trigger();
    QVERIFY(services_.errors.isEmpty());
    reports::write_study_pdf(path("runner.pdf").toStdString(), runner_documents());
    const std::string runner_text = pdf_text(path("runner.pdf"));
    QVERIFY(runner_text.find("A1 km 12") != std::string::npos);
    QCOMPARE(pdf_text(path("studio.pdf")), runner_text);
    command(window(), "Stampa")->trigger();
    // Printing records the document's bytes instead of sending them to a printer; they are written
    // out as a PDF so their text can be compared the same way.
    QCOMPARE(services_.printed.size(), std::size_t{1});
    write(path("stampa.pdf"), services_.printed.front());
    QCOMPARE(pdf_text(path("stampa.pdf")), runner_text);

    // The workbook's sheets and texts are the runner's.
    services_.file_answers = {path("studio.xlsx")};
    command(window(), "Esporta_foglio")->trigger();
    reports::write_study_workbook(path("runner.xlsx").toStdString(), runner_documents());
    // The archives are compared part by part through unzip -p, which prints one entry, rather than
    // as whole files.
    for (const char* part :
         {"xl/workbook.xml", "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml"}) {
      const auto part_of = [part](const QString& file) {
        return output_of("unzip -p '" + file.toStdString() + "' " + part);
      };
      // Each part must exist in the runner's workbook, so two missing parts cannot pass as equal.
      QVERIFY(!part_of(path("runner.xlsx")).empty());
      QCOMPARE(part_of(path("studio.xlsx")), part_of(path("runner.xlsx")));
    }

    // The summary CSV, byte for byte, with either separator.
    const documents::SummaryLayout layout = documents::summary_layout(model().study());
    const std::vector<documents::AnalysisOutcome> outcomes = documents::run_analyses(model().study());
    // Pairs the answer given to the separator question with the separator the runner's function is
    // called with.
    const struct {
      const char* choice;
      reports::CsvSeparator separator;
    } separators[] = {{kCommaChoice, reports::CsvSeparator::Comma},
                      {kSemicolonChoice, reports::CsvSeparator::Semicolon}};
    for (const auto& [choice, separator] : separators) {
      services_.text_answers = {QString::fromUtf8(choice)};
      services_.file_answers = {path("riepilogo.csv")};
      command(window(), "Esporta_CSV")->trigger();
      QCOMPARE(contents(path("riepilogo.csv")).toStdString(), reports::summary_csv(layout, outcomes, separator));
    }
    QVERIFY(services_.errors.isEmpty());
  }

  void failedExportGoesToTheErrorBoxAndLeavesNoFile() {
    open_realistic_study();
    // The subfolder does not exist, so the write must fail.
    const QString unwritable = path("manca/studio.pdf");
    services_.file_answers = {unwritable};
    command(window(), "Esporta_PDF")->trigger();
    QCOMPARE(services_.errors.size(), 1);
    QVERIFY(!QFile::exists(unwritable));
    // An empty study has nothing to export: a message says so and no dialog opens.
    services_.reset();
    command(window(), "Nuovo_studio")->trigger();
    services_.reset();
    command(window(), "Esporta_foglio")->trigger();
    // No file filters were offered, meaning no file dialog opened.
    QVERIFY(services_.dialog_filters.isEmpty());
    QCOMPARE(services_.messages.size(), std::size_t{1});
  }

  // Rows are counted from the header line as row 1, so the data lines are rows 2 to 6.
  void importAddsTheGoodRowsAndListsTheBadOnes() {
    // Row 2 names its facility, row 3 takes the calculator's title, row 4 repeats row 2's facility, row 5 has
    // a text that is not a number, row 6 a cell too many; missing columns keep the initial texts.
    write(path("casi.csv"),
          "Struttura,corsie_TXT,VolumeOraPunta_TXT\n"
          "A1 km 12,2,1000\n"
          ",3,4100\n"
          "A1 km 12,3,2000\n"
          "A1 km 40,2,tanti\n"
          "A1 km 50,2,1000,9\n");
    // The answers are the calculator, then the scenario; "Progetto 2035" is not yet in the study,
    // so it becomes a second column.
    services_.text_answers = {kMotorway, QStringLiteral("Progetto 2035")};
    services_.file_answers = {path("casi.csv")};
    command(window(), "Importa_casi")->trigger();
    QVERIFY(services_.errors.isEmpty());
    QCOMPARE(model().columnCount(), 2);  // "Stato di fatto" and the new scenario
    // Rows 2 and 3 only: rows 4, 5 and 6 are refused.
    QCOMPARE(model().rowCount(), 2);
    QCOMPARE(model().headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("A1 km 12"));
    QCOMPARE(model().headerData(1, Qt::Vertical, Qt::DisplayRole).toString(), kMotorway + QStringLiteral(" 3"));
    QCOMPARE(model().cell_text(model().index(0, 1)), QStringLiteral("A 6.21 autovetture/km/corsia"));
    QCOMPARE(model().cell_text(model().index(1, 1)), QStringLiteral("D 16.42 autovetture/km/corsia"));
    QCOMPARE(services_.messages.size(), std::size_t{1});
    const QString message = QString::fromStdString(services_.messages.front());
    // The duplicate at row 4 is listed first, and the count of refused rows is 3.
    QVERIFY2(message.startsWith(
                 QStringLiteral("Importate 2 analisi da casi.csv.\nRighe non importate (3):\nriga 4: La struttura")),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("\nriga 5: ")) && message.contains(QStringLiteral("\nriga 6: ")),
             qPrintable(message));

    // Semicolons, with the decimal comma asked for; a facility the study already has in that scenario is refused.
    write(path("casi_it.csv"), "Struttura;VolumeOraPunta_TXT\nA1 km 12;1000\nA1 km 60;1500,5\n");
    services_.reset();
    // The third answer picks the decimal comma, so "1500,5" is stored as "1500.5".
    services_.text_answers = {kMotorway, QStringLiteral("Progetto 2035"), QStringLiteral("Virgola decimale (3,5)")};
    services_.file_answers = {path("casi_it.csv")};
    command(window(), "Importa_casi")->trigger();
    QCOMPARE(model().rowCount(), 3);
    // The imported analysis is appended at the end of the study's analyses.
    const documents::Analysis& added = model().study().analyses.back();
    QCOMPARE(added.facility, std::string("A1 km 60"));
    QVERIFY(std::find(added.controls.begin(), added.controls.end(),
                      documents::ControlText{"VolumeOraPunta_TXT", "1500.5"}) != added.controls.end());
    // "A1 km 12" is already in "Progetto 2035" from the first import, so that row is refused.
    QVERIFY2(QString::fromStdString(services_.messages.front())
                 .startsWith(QStringLiteral("Importate 1 analisi da casi_it.csv.\nRighe non importate (1):\nriga 2: "
                                            "La struttura «A1 km 12» ha già")),
             qPrintable(QString::fromStdString(services_.messages.front())));

    // A header naming no control of the calculator: the error box, and the study unchanged.
    write(path("sbagliato.csv"), "Struttura;corsie;VolumeOraPunta_TXT\nX;2;1000\n");
    services_.reset();
    services_.text_answers = {kMotorway, QStringLiteral("Stato di fatto")};
    services_.file_answers = {path("sbagliato.csv")};
    command(window(), "Importa_casi")->trigger();
    QCOMPARE(services_.errors.size(), 1);
    QVERIFY2(services_.errors.front().contains(QStringLiteral("corsie")), qPrintable(services_.errors.front()));
    // Still the three rows from before: nothing of the rejected file was added.
    QCOMPARE(model().rowCount(), 3);
  }

  void fileMenuHoldsTheCommandsWithTheirKeys() {
    QCOMPARE(command(window(), "Stampa")->shortcut(), QKeySequence(QKeySequence::Print));
    QCOMPARE(command(window(), "Esporta_PDF")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    for (const char* name : {"Esporta_PDF", "Esporta_foglio", "Esporta_CSV", "Stampa", "Importa_casi"}) {
      QVERIFY(!command(window(), name)->toolTip().isEmpty());
    }
    // With VIALTRA_SHOTS set, the window with its File menu open is saved there to look at.
    const QString shots = qEnvironmentVariable("VIALTRA_SHOTS");
    // Without the variable, only the keys and tooltips are checked.
    if (shots.isEmpty()) return;
    open_realistic_study();
    window().show();
    QMenu* file = menu_bar_of(window())->menu(WindowMenu::File);
    QWidget* bar = menu_bar_of(window());
    // Opens the File menu just below the menu bar's left edge.
    file->popup(bar->mapToGlobal(QPoint(0, bar->height())));
    QVERIFY(QTest::qWaitFor([file] { return file->isVisible(); }));
    // The popup is a window of its own, so the study window is rendered first and the menu's grab
    // is painted over it at its position mapped into the window.
    QImage shot(window().size(), QImage::Format_ARGB32);
    shot.fill(Qt::white);
    window().render(&shot);
    QPainter painter(&shot);
    painter.drawPixmap(window().mapFromGlobal(file->pos()), file->grab());
    painter.end();
    QVERIFY(shot.save(shots + QStringLiteral("/study_file_menu.png")));
    file->hide();
  }
};

}  // namespace vialtra::testing

// QTEST_MAIN supplies main, which creates the application and runs every private slot in turn.
QTEST_MAIN(vialtra::testing::StudyCommandsTest)
#include "study_commands_test.moc"
