// The unsignalized intersection and roundabout windows under the offscreen platform.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include "Intersezione_NonSemaforizzata.hpp"
#include "MenuGE.hpp"
#include "Rotatori.hpp"
#include "fake_services.hpp"
#include "picture_button.hpp"
#include "program.hpp"
#include "report_area.hpp"
#include "svg_picture.hpp"
#include "watchdog.hpp"

namespace vialtra::testing {
namespace {

std::vector<Tone> tones(std::span<const Tone> chime) { return {chime.begin(), chime.end()}; }

ReportLines slice(const ReportLines& lines, std::size_t first, std::size_t count) {
  return {lines.begin() + static_cast<std::ptrdiff_t>(first),
          lines.begin() + static_cast<std::ptrdiff_t>(first + count)};
}

// The stop-controlled report of the default fields: 27 lines, the last one movement 12.
constexpr std::size_t kIntersectionReportLines = 27;
constexpr const char* kLastIntersectionLine = "12\t9.76\t0.28\t\tA";

}  // namespace

class IntersectionWindowsTest : public QObject {
  Q_OBJECT

 private:
  FakeServices services_;
  std::unique_ptr<Program> program_;

  TIntersezioneNonSemaforizzata& intersection() { return *program_->windows().unsignalized_intersection; }
  TRotatorie& roundabout() { return *program_->windows().roundabout; }
  QLineEdit* field(QWidget& window, const char* name) { return window.findChild<QLineEdit*>(name); }
  void press(QWidget& window) { window.findChild<QPushButton*>("Calcola")->click(); }
  ReportLines intersection_report() { return report_lines(*intersection().results()); }
  ReportLines roundabout_report() { return report_lines(*roundabout().console()); }

 private slots:
  void init() {
    program_.reset();
    program_ = std::make_unique<Program>(services_);
    services_.reset();
  }

  void cleanup() {
    if (a_dialog_is_open()) QFAIL("a dialog was left open");
  }

  void cleanupTestCase() { program_.reset(); }

  void menuOpensBothWindowsModallyAfterTheMenuChime() {
    const struct {
      const char* picture;
      QWidget* window;
      QString title;
      QSize size;
    } cases[] = {
        {"IntersezioneNonSemaforizzata_IMG", &intersection(),
         QStringLiteral("Livello di Servizio per una intersezione non semaforizzata"), QSize(760, 560)},
        {"Rotatorie_IMG", &roundabout(), QStringLiteral("Livello di servizio per Rotatorie"), QSize(770, 490)},
    };
    TMenuGEN& menu = *program_->windows().menu;
    menu.show();
    for (const auto& c : cases) {
      services_.reset();
      menu.findChild<PictureButton*>(c.picture)->clicked();
      QCOMPARE(services_.tones_played, tones(kMenuChime));
      QVERIFY(c.window->isVisible());
      QCOMPARE(c.window->windowModality(), Qt::ApplicationModal);
      QCOMPARE(c.window->windowTitle(), c.title);
      QCOMPARE(c.window->size(), c.size);
      c.window->close();
    }
  }

  void intersectionFieldsCarryTheirDefaultsAndCaptions() {
    const char* const flows[] = {"80", "140", "90", "150", "150", "90", "50", "40", "60", "70", "80", "70"};
    for (int j = 1; j <= 12; ++j) {
      QCOMPARE(field(intersection(), qPrintable(QStringLiteral("Q_%1_TXT").arg(j)))->text(),
               QString::fromLatin1(flows[j - 1]));
      QCOMPARE(field(intersection(), qPrintable(QStringLiteral("Phv_%1_TXT").arg(j)))->text(), QStringLiteral("10"));
      QCOMPARE(field(intersection(), qPrintable(QStringLiteral("i_%1_TXT").arg(j)))->text(), QStringLiteral("0"));
      QCOMPARE(intersection().findChild<QLabel*>(QStringLiteral("Flusso_%1_LAB").arg(j))->text(),
               QStringLiteral("Flusso %1").arg(j));
    }
    QCOMPARE(field(intersection(), "T_TXT")->text(), QStringLiteral("0.25"));
    QCOMPARE(intersection().findChild<QLabel*>("T_LAB")->text(), QStringLiteral("Tempo rilevazione [ore]"));
    QCOMPARE(intersection().findChild<QLabel*>("Phv_LAB")->text(), QStringLiteral("Phv [%]"));
    QCOMPARE(field(intersection(), "Q_4_TXT")->placeholderText(), QStringLiteral("80"));
    QVERIFY(intersection().findChild<SvgPicture*>("Image1") != nullptr);
    QCOMPARE(intersection().findChild<QWidget*>("Scroll_sinistro")->width(), 361);
  }

  void intersectionAppendsEachReportBelowWhatTheMemoHolds() {
    // State: the user typed a note. Action: calculate twice. Expected: note, report, report.
    intersection().results()->setPlainText(QStringLiteral("nota"));
    press(intersection());
    press(intersection());
    const ReportLines lines = intersection_report();
    QCOMPARE(lines.size(), 1 + 2 * kIntersectionReportLines);
    QCOMPARE(lines[0], std::string("nota"));
    QCOMPARE(lines[1], std::string("Flusso\tTcx\tTfx\tqcx\tCp,x\tPoj\tfk\tCex\tdx\tQ95"));
    const ReportLines first = slice(lines, 1, kIntersectionReportLines);
    QCOMPARE(slice(lines, 1 + kIntersectionReportLines, kIntersectionReportLines), first);
    QCOMPARE(lines.back(), std::string(kLastIntersectionLine));
    QCOMPARE(services_.tones_played.size(), 2 * kCompletionChime.size());
  }

  void intersectionLaneWarningsWriteNothingAndChime() {
    const struct {
      const char* control;
      const char* text;
      const char* start_of_message;
    } cases[] = {
        {"corsie_Sprinc_TXT", "0", "Le corsie strada principale e per le manovre 2 e 5 non possono"},
        {"N_TXT", "0", "Le corsie strada principale e per le manovre 2 e 5 non possono"},
        {"corsie_Sprinc_TXT", "3", "Il metodo vale solo per strade principali a 2 o a 4 corsie"},
    };
    for (const auto& c : cases) {
      // State: one report shown. Action: a lane count without a method. Expected: warning, chime, same memo.
      init();
      press(intersection());
      const ReportLines before = intersection_report();
      services_.reset();
      field(intersection(), c.control)->setText(QString::fromLatin1(c.text));
      press(intersection());
      QCOMPARE(services_.messages.size(), std::size_t{1});
      QVERIFY(services_.messages[0].starts_with(c.start_of_message));
      QCOMPARE(intersection_report(), before);
      QCOMPARE(services_.tones_played, tones(kCompletionChime));
    }
  }

  void intersectionConversionErrorKeepsTheMemo() {
    press(intersection());
    const ReportLines before = intersection_report();
    services_.reset();
    field(intersection(), "i_7_TXT")->setText(QStringLiteral("2%"));
    press(intersection());
    QCOMPARE(services_.errors, QStringList{QStringLiteral("'2%' is not a valid floating point value.")});
    QCOMPARE(intersection_report(), before);
    QVERIFY(services_.tones_played.empty());
  }

  void roundaboutFieldsLieOverThePicture() {
    const struct {
      const char* name;
      QRect geometry;
      const char* text;
    } cases[] = {
        {"Q31_TXT", {100, 5, 60, 24}, "250"},   {"Q43_TXT", {280, 370, 60, 24}, "350"},
        {"Q12_TXT", {45, 235, 60, 24}, "250"},  {"Q24_TXT", {335, 135, 60, 24}, "350"},
        {"ENT_3_TXT", {165, 35, 40, 24}, "3.5"}, {"SEP_2_TXT", {255, 205, 40, 24}, "6.5"},
        {"ANN_TXT", {105, 140, 40, 24}, "8"},   {"Errore_TXT", {105, 405, 80, 24}, "0.1"},
    };
    for (const auto& c : cases) {
      QLineEdit* line = field(roundabout(), c.name);
      QVERIFY2(line != nullptr, c.name);
      QCOMPARE(line->geometry(), c.geometry);
      QCOMPARE(line->text(), QString::fromLatin1(c.text));
    }
    QLabel* label = roundabout().findChild<QLabel*>("Q31_LAB");
    QCOMPARE(label->text(), QStringLiteral("Q 3.1"));
    QCOMPARE(label->geometry(), QRect(60, 5, 40, 24));
    QCOMPARE(roundabout().findChild<SvgPicture*>("rotatoria_IMG")->geometry(), QRect(0, 0, 400, 400));
    QCOMPARE(roundabout().stop_box()->text(), QStringLiteral("Ferma le iterazioni"));
    QCOMPARE(roundabout().stop_box()->geometry().topLeft(), QPoint(195, 405));
    QCOMPARE(roundabout().calculate_button()->geometry(), QRect(5, 440, 376, 40));
    QCOMPARE(roundabout().console()->objectName(), QStringLiteral("Console_TXT"));
  }

  void roundaboutRunsToItsFinalTableAndChimes() {
    // A tick left from an earlier run is taken off before the iterations start.
    roundabout().stop_box()->setChecked(true);
    roundabout().console()->setPlainText(QStringLiteral("previous"));
    roundabout().show();
    press(roundabout());
    // Blocks held back for the next frame are all shown once the handler has ended.
    QCOMPARE(roundabout().console()->document()->blockCount(), 2966);
    const ReportLines lines = roundabout_report();
    QCOMPARE(lines.size(), std::size_t{2966});
    QCOMPARE(lines.front(), std::string("********************Matrice O/D********************"));
    QCOMPARE(lines[lines.size() - 2], std::string("C.Tot\t2705\tC.Prat\t2105"));
    QVERIFY(!roundabout().stop_box()->isChecked());
    QCOMPARE(services_.tones_played, tones(kCompletionChime));
    QVERIFY(roundabout().calculate_button()->isEnabled());
  }

  void resultsAreaKeepsTheOrderOfItsWriters() {
    // Two writers on one area, blocks within one frame: each line once, in order, at the end.
    QPlainTextEdit& area = *roundabout().console();
    {
      ReportArea first(area);
      first.clear();
      first.append(std::vector<std::string>{""});
      {
        ReportArea second(area);
        second.append(std::vector<std::string>{"b", "c"});
      }
      first.append(std::vector<std::string>{"d"});
    }
    QCOMPARE(area.toPlainText(), QStringLiteral("\nb\nc\nd"));
    {
      ReportArea third(area);
      third.append(std::vector<std::string>{"e"});
      third.append(std::vector<std::string>{"f", ""});
    }
    QCOMPARE(report_lines(area), (ReportLines{"", "b", "c", "d", "e", "f", ""}));
  }

  void aBoundedAreaKeepsItsFirstAndLatestLines() {
    // State: an area bounded to its first 3 and last 4 lines. Action: blocks of three lines shown
    // one by one. Expected: the first block, one line counting all those left out, the latest
    // blocks that fit, each whole.
    QWidget window;
    QPlainTextEdit& area = *make_results_area(window, "Risultati_TXT");
    bound_results_area(area, {3, 4});
    const auto show_blocks = [&](int first, int count) {
      for (int block = first; block < first + count; ++block) {
        ReportArea report(area);
        const std::string name = std::to_string(block);
        report.append(std::vector<std::string>{name + "a", name + "b", name + "c"});
      }
    };
    show_blocks(0, 2);
    QCOMPARE(report_lines(area), (ReportLines{"0a", "0b", "0c", "1a", "1b", "1c"}));
    show_blocks(2, 3);
    QCOMPARE(report_lines(area), (ReportLines{"0a", "0b", "0c", "[... 9 righe omesse ...]", "4a", "4b", "4c"}));
    show_blocks(5, 1);
    QCOMPARE(report_lines(area), (ReportLines{"0a", "0b", "0c", "[... 12 righe omesse ...]", "5a", "5b", "5c"}));
    QVERIFY(!area.document()->isUndoRedoEnabled());  // an undo history would hold every line
    // A new run counts afresh; a block larger than the bound is cut where the bound says.
    {
      ReportArea report(area);
      report.clear();
      report.append(std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    }
    QCOMPARE(report_lines(area), (ReportLines{"1", "2", "3", "[... 2 righe omesse ...]", "6", "7", "8", "9"}));
  }

  void aLongRoundaboutRunKeepsItsOpeningAndItsEnd() {
    // State: entry widths of 6 m, whose capacities settle after 3805 iterations (41,9xx lines).
    // Expected: about the first 4000 lines, one line for those left out, about the last 2000 with
    // the final table.
    for (const char* entry : {"ENT_1_TXT", "ENT_2_TXT", "ENT_3_TXT", "ENT_4_TXT"}) {
      field(roundabout(), entry)->setText(QStringLiteral("6"));
    }
    roundabout().show();
    press(roundabout());
    const ReportLines lines = roundabout_report();
    QVERIFY(lines.size() <= std::size_t{4000 + 1 + 2000} && lines.size() > std::size_t{5980});
    QCOMPARE(lines.front(), std::string("********************Matrice O/D********************"));
    // Each side of the cut ends or starts with a whole iteration's block.
    const auto marker = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.starts_with("[... ") && line.ends_with(" righe omesse ...]");
    });
    QVERIFY(marker != lines.end() && marker > lines.begin() + 3980 && marker < lines.end() - 1980);
    QVERIFY((marker - 2)->starts_with("Errore \t"));
    QCOMPARE(*(marker - 1), std::string());
    QVERIFY((marker + 1)->starts_with("***********Capacità Totale iterazione : "));
    QCOMPARE(lines[lines.size() - 13], std::string("*******************Capacità Totale*******************"));
  }

  void tickingTheStopBoxEndsTheRunAfterTheBlockBeingWritten() {
    // An error limit of 0 never settles with the default flows: only the stop box ends it.
    field(roundabout(), "Errore_TXT")->setText(QStringLiteral("0"));
    roundabout().show();
    bool enabled_during_run = true;
    QTimer::singleShot(0, this, [&] {
      enabled_during_run = roundabout().calculate_button()->isEnabled();
      roundabout().stop_box()->setChecked(true);
    });
    press(roundabout());
    QVERIFY(!enabled_during_run);
    QVERIFY(roundabout().calculate_button()->isEnabled());
    const ReportLines lines = roundabout_report();
    // Events are let through after iteration 1: its block is the last one.
    QCOMPARE(lines.size(), std::size_t{49 + 2 * 11 + 13});
    QCOMPARE(lines[49 + 11], std::string("***********Capacità Totale iterazione : 1 ***********"));
    QCOMPARE(lines[lines.size() - 6], std::string("C\t945\t992\t1022\t939"));
    QCOMPARE(services_.tones_played, tones(kCompletionChime));
    QVERIFY(roundabout().stop_box()->isChecked());  // it stays as the user left it
  }

  void closingTheWindowDuringARunEndsIt() {
    // State: a run that never settles. Action: close the window. Expected: the run ends there.
    field(roundabout(), "Errore_TXT")->setText(QStringLiteral("0"));
    roundabout().show();
    QTimer::singleShot(0, this, [&] { roundabout().close(); });
    press(roundabout());
    const ReportLines lines = roundabout_report();
    QCOMPARE(lines.size(), std::size_t{49 + 2 * 11 + 13});
    QCOMPARE(lines[lines.size() - 2], std::string("C.Tot\t3898\tC.Prat\t3298"));
    QVERIFY(!roundabout().stop_box()->isChecked());
    QVERIFY(roundabout().calculate_button()->isEnabled());
  }

  void aConversionErrorLeavesTheMemoClearedAndTheButtonEnabled() {
    roundabout().console()->setPlainText(QStringLiteral("previous"));
    field(roundabout(), "ANN_TXT")->setText(QStringLiteral("8,5"));
    press(roundabout());
    QCOMPARE(services_.errors, QStringList{QStringLiteral("'8,5' is not a valid floating point value.")});
    QVERIFY(roundabout_report().empty());
    QVERIFY(services_.tones_played.empty());
    QVERIFY(roundabout().calculate_button()->isEnabled());
  }
};

}  // namespace vialtra::testing

QTEST_MAIN(vialtra::testing::IntersectionWindowsTest)
#include "intersection_windows_test.moc"
