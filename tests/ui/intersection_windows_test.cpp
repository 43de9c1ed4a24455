// The stop-controlled intersection and roundabout windows under the offscreen platform.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include "Intersezione_NonSemaforizzata.hpp"
#include "Rotatori.hpp"
#include "report_area.hpp"
#include "svg_picture.hpp"
#include "window_test.hpp"

namespace vialtra::testing {
namespace {

ReportLines slice(const ReportLines& lines, std::size_t first, std::size_t count) {
  return {lines.begin() + static_cast<std::ptrdiff_t>(first),
          lines.begin() + static_cast<std::ptrdiff_t>(first + count)};
}

// The stop-controlled report of the default fields: 27 lines, the last one movement 12.
constexpr std::size_t kIntersectionReportLines = 27;
constexpr const char* kLastIntersectionLine = "12\t9.76\t0.28\t\tA";

}  // namespace

class IntersectionWindowsTest : public WindowTest {
  Q_OBJECT

 private:
  TIntersezioneNonSemaforizzata& intersection() { return *windows().stop_controlled; }
  TRotatorie& roundabout() { return *windows().roundabout; }
  // The button's own click, so that a run that lets events through starts from here.
  void press(CalculatorWindow& window) { window.calculate_button()->click(); }
  ReportLines intersection_report() { return report_of(intersection()); }
  ReportLines roundabout_report() { return report_of(roundabout()); }

 private slots:
  void intersectionGridCarriesItsCaptions() {
    for (int j = 1; j <= 12; ++j) {
      QLabel* caption = intersection().findChild<QLabel*>(QStringLiteral("Flusso_%1_LAB").arg(j));
      QCOMPARE(caption->text(), QStringLiteral("Flusso %1").arg(j));
      QCOMPARE(caption->buddy(), field(intersection(), qPrintable(QStringLiteral("Q_%1_TXT").arg(j))));
    }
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

  void roundaboutFieldsLieOverThePicture() {
    const struct {
      const char* name;
      QRect geometry;
    } cases[] = {
        // clang-format off
        {"Q31_TXT", {100, 5, 60, 24}},   {"Q43_TXT", {280, 370, 60, 24}}, {"Q12_TXT", {45, 235, 60, 24}},
        {"Q24_TXT", {335, 135, 60, 24}}, {"ENT_3_TXT", {165, 35, 40, 24}}, {"SEP_2_TXT", {255, 205, 40, 24}},
        {"ANN_TXT", {105, 140, 40, 24}}, {"Errore_TXT", {105, 405, 80, 24}},
        // clang-format on
    };
    for (const auto& c : cases) {
      QLineEdit* line = field(roundabout(), c.name);
      QVERIFY2(line != nullptr, c.name);
      QCOMPARE(line->geometry(), c.geometry);
    }
    QLabel* label = roundabout().findChild<QLabel*>("Q31_LAB");
    QCOMPARE(label->text(), QStringLiteral("Q 3.1"));
    QCOMPARE(label->geometry(), QRect(60, 5, 40, 24));
    QCOMPARE(roundabout().findChild<SvgPicture*>("rotatoria_IMG")->geometry(), QRect(0, 0, 400, 400));
    QCOMPARE(roundabout().stop_box()->text(), QStringLiteral("Ferma le iterazioni"));
    QCOMPARE(roundabout().stop_box()->geometry().topLeft(), QPoint(195, 405));
    QCOMPARE(roundabout().calculate_button()->geometry(), QRect(5, 440, 376, 40));
    QCOMPARE(roundabout().results()->objectName(), QStringLiteral("Console_TXT"));
  }

  void roundaboutRunsToItsFinalTableAndChimes() {
    // A tick left from an earlier run is taken off before the iterations start.
    roundabout().stop_box()->setChecked(true);
    roundabout().results()->setPlainText(QStringLiteral("previous"));
    roundabout().show();
    press(roundabout());
    // Blocks held back for the next frame are all shown once the handler has ended.
    QCOMPARE(roundabout().results()->document()->blockCount(), 2966);
    const ReportLines lines = roundabout_report();
    QCOMPARE(lines.size(), std::size_t{2966});
    QCOMPARE(lines.front(), std::string("********************Matrice O/D********************"));
    QCOMPARE(lines[lines.size() - 2], std::string("C.Tot\t2705\tC.Prat\t2105"));
    QVERIFY(!roundabout().stop_box()->isChecked());
    QCOMPARE(services_.tones_played, completion_chime());
    QVERIFY(roundabout().calculate_button()->isEnabled());
  }

  void resultsAreaKeepsTheOrderOfItsWriters() {
    // Two writers on one area, blocks within one frame: each line once, in order, at the end.
    QPlainTextEdit& area = *roundabout().results();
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
    QCOMPARE(services_.tones_played, completion_chime());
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

  void aConversionErrorLeavesTheButtonEnabled() {
    field(roundabout(), "ANN_TXT")->setText(QStringLiteral("8,5"));
    press(roundabout());
    QCOMPARE(services_.errors, QStringList{QStringLiteral("'8,5' is not a valid floating point value.")});
    QVERIFY(roundabout().calculate_button()->isEnabled());
  }
};

}  // namespace vialtra::testing

QTEST_MAIN(vialtra::testing::IntersectionWindowsTest)
#include "intersection_windows_test.moc"
