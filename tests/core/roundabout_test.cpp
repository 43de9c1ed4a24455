// The roundabout: the default example section by section, the total-capacity iteration and its ends.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "error_message.hpp"
#include "number_input.hpp"
#include "recording_feedback.hpp"
#include "roundabout.hpp"
#include "roundabout_total_capacity.hpp"

namespace vialtra::roundabout {
namespace {

using testing::RecordingFeedback;
using Changes = std::vector<std::pair<const char*, const char*>>;

// Counts the iterations and the lines written when each one is handed over; may stop them.
class CountingIterations final : public IterationControl {
 public:
  // Keeps a reference to the report, so the report must outlive this object. The default
  // stop_after of -1 never equals a size, so it never stops a run.
  explicit CountingIterations(const MemoryReport& report, std::int64_t stop_after = -1)
      : report_(report), stop_after_(stop_after) {}
  // Records the report's line count each time an iteration is handed over, which shows where each
  // iteration block ends.
  void after_iteration() override { lines_at_each.push_back(report_.lines().size()); }
  // Asks to stop once the number of recorded iterations reaches stop_after.
  bool should_stop() override { return static_cast<std::int64_t>(lines_at_each.size()) == stop_after_; }
  std::vector<std::size_t> lines_at_each;

 private:
  const MemoryReport& report_;
  std::int64_t stop_after_;
};

// Holds what a run leaves behind: the final report lines, the number of iterations, the line count
// at each hand-over and the recorded feedback.
struct Outcome {
  ReportLines lines;
  std::size_t iterations = 0;
  std::vector<std::size_t> lines_at_each;
  RecordingFeedback feedback;
};

// Every flow 0 but the ones given.
Changes flows_only(const Changes& flows) {
  // Sets all twelve origin-destination flow controls to "0". The given flows are appended after
  // the zeros, so run applies them last.
  Changes changes;
  for (const char* control : {"Q12_TXT", "Q13_TXT", "Q14_TXT", "Q21_TXT", "Q23_TXT", "Q24_TXT", "Q31_TXT", "Q32_TXT",
                              "Q34_TXT", "Q41_TXT", "Q42_TXT", "Q43_TXT"}) {
    changes.emplace_back(control, "0");
  }
  changes.insert(changes.end(), flows.begin(), flows.end());
  return changes;
}

// Copies the report and the iteration counts out before the local MemoryReport and
// CountingIterations go out of scope.
Outcome run(const Changes& changes, std::int64_t stop_after = -1) {
  TextTable texts(kControls);
  for (const auto& [control, text] : changes) texts.set_text(control, text);
  MemoryReport report;
  Outcome result;
  CountingIterations iterations(report, stop_after);
  calculate(texts, report, result.feedback, iterations);
  result.lines = report.lines();
  result.iterations = iterations.lines_at_each.size();
  result.lines_at_each = iterations.lines_at_each;
  return result;
}

// The end is clamped to the size, so a count past the end yields fewer lines; first itself must
// not exceed lines.size().
ReportLines slice(const ReportLines& lines, std::size_t first, std::size_t count) {
  return {lines.begin() + static_cast<std::ptrdiff_t>(first),
          lines.begin() + static_cast<std::ptrdiff_t>(std::min(first + count, lines.size()))};
}

// count must not exceed lines.size(), because the unsigned subtraction would otherwise wrap
// around.
ReportLines last_lines(const ReportLines& lines, std::size_t count) {
  return slice(lines, lines.size() - count, count);
}

// Sections 1 to 5 take 41 lines; the proportions 8 more; each block 11; the final table 13.
constexpr std::size_t kSectionsOneToFive = 41;
// 41 + 8 = 49 is the index of the first iteration block, the one numbered 0.
constexpr std::size_t kFirstBlock = 49;
// Every iteration block has 11 lines, including its trailing blank line.
constexpr std::size_t kBlockLines = 11;
constexpr std::size_t kFinalLines = 13;

TEST(Roundabout, DefaultsWriteSectionsOneToFive) {
  const ReportLines expected = {
      "********************Matrice O/D********************",
      "",
      "O/D\t1\t2\t3\t4\tQe",
      "1\t0\t250\t400\t350\t1000",
      "2\t250\t0\t400\t350\t1000",
      "3\t250\t400\t0\t350\t1000",
      "4\t250\t400\t350\t0\t1000",
      "Qu\t750\t1050\t1150\t1050\t4000",
      "",
      "********************Controllo Qe********************",
      "",
      "Qe maggiore di 2000 veq/h, è necessario valutare la capacità delle singole entrate",
      "",
      "**************Controllo Qe+Qc < 1000*************",
      "",
      "Braccio : 1 con Qe+Qc = 2100 > 1000 veq/h : NON VERIFICATO",
      "Braccio : 2 con Qe+Qc = 2000 > 1000 veq/h : NON VERIFICATO",
      "Braccio : 3 con Qe+Qc = 1850 > 1000 veq/h : NON VERIFICATO",
      "Braccio : 4 con Qe+Qc = 2050 > 1000 veq/h : NON VERIFICATO",
      "",
      "*************Capacità Residua (SETRA)*************",
      "",
      "Braccio\t1\t2\t3\t4",
      "Qe\t1000\t1000\t1000\t1000",
      "Qu\t750\t1050\t1150\t1050",
      "Qc\t1100\t1000\t850\t1050",
      "Qd\t1383\t1397\t1284\t1447",
      "C\t362\t352\t431\t317",
      "RC\t-64\t-65\t-57\t-68",
      "Flusso\tsaturo\tsaturo\tsaturo\tsaturo",
      "",
      "*****************Capacità Semplice*****************",
      "",
      "Braccio\t1\t2\t3\t4",
      "delta\t0.6757\t0.6725\t0.7003\t0.6608",
      "Qs'\t661\t661\t661\t661",
      "Qs\t676\t673\t700\t661",
      "%p\t-32\t-33\t-30\t-34",
      "RC\t2\t2\t6\t0",
      "Flusso\taleat.\taleat.\taleat.\tsaturo",
      "",
  };
  EXPECT_EQ(slice(run({}).lines, 0, kSectionsOneToFive), expected);
}

// 263 iterations plus the block for iteration 0 make 264 blocks, so the report has 49 + 264 × 11 +
// 13 = 2966 lines.
TEST(Roundabout, DefaultsSettleAfter263Iterations) {
  const Outcome defaults = run({});
  EXPECT_EQ(defaults.iterations, 263u);
  EXPECT_EQ(defaults.lines.size(), 2966u);
  EXPECT_EQ(defaults.feedback.tones_played, testing::completion_chime());

  const ReportLines proportions = {
      "*********************Matrice N*********************",
      "",
      "N[o/d]\t1\t2\t3\t4",
      "1\t0\t0.25\t0.4\t0.35",
      "2\t0.25\t0\t0.4\t0.35",
      "3\t0.25\t0.4\t0\t0.35",
      "4\t0.25\t0.4\t0.35\t0",
      "",
  };
  EXPECT_EQ(slice(defaults.lines, kSectionsOneToFive, 8), proportions);
  // Each scarto is the gap between Qe and C, for example |1000 - 362| = 638. The error is their
  // sum: 638 + 648 + 569 + 683 = 2538. Iteration 1 takes iteration 0's capacities as its Qe.
  const ReportLines first_blocks = {
      "***********Capacità Totale iterazione : 0 ***********",
      "",
      "Braccio\t1\t2\t3\t4",
      "Qe\t1000\t1000\t1000\t1000",
      "Qu\t750\t1050\t1150\t1050",
      "Qc\t1100\t1000\t850\t1050",
      "Qd\t1383\t1397\t1284\t1447",
      "C\t362\t352\t431\t317",
      "scarto\t638\t648\t569\t683",
      "Errore \t2538\tNON verificato",
      "",
      "***********Capacità Totale iterazione : 1 ***********",
      "",
      "Braccio\t1\t2\t3\t4",
      "Qe\t362\t352\t431\t317",
      "Qu\t275\t390\t397\t401",
      "Qc\t446\t335\t291\t407",
      "Qd\t550\t482\t441\t559",
      "C\t945\t992\t1022\t939",
      "scarto\t583\t640\t591\t621",
      "Errore \t2435\tNON verificato",
      "",
  };
  EXPECT_EQ(slice(defaults.lines, kFirstBlock, 2 * kBlockLines), first_blocks);
  // The final table restores the original Qe, Qu, Qc and Qd but keeps the last C. C' is C - 150,
  // so 643 gives 493. RC is the residual in percent of Qe: (643 - 1000) / 1000 gives -36. C.Prat
  // is C.Tot less 4 × 150.
  const ReportLines end = {
      "***********Capacità Totale iterazione : 263 ***********",
      "",
      "Braccio\t1\t2\t3\t4",
      "Qe\t643\t692\t726\t643",
      "Qu\t515\t708\t759\t721",
      "Qc\t787\t643\t576\t708",
      "Qd\t981\t911\t863\t981",
      "C\t643\t692\t726\t643",
      "scarto\t0.0245\t0.0253\t0.0236\t0.0255",
      "Errore \t0.0989\tVERIFICATO",
      "",
      "*******************Capacità Totale*******************",
      "",
      "Braccio\t1\t2\t3\t4",
      "Qe\t1000\t1000\t1000\t1000",
      "Qu\t750\t1050\t1150\t1050",
      "Qc\t1100\t1000\t850\t1050",
      "Qd\t1383\t1397\t1284\t1447",
      "C\t643\t692\t726\t643",
      "C'\t493\t542\t576\t493",
      "RC\t-36\t-31\t-27\t-36",
      "Flusso\tsaturo\tsaturo\tsaturo\tsaturo",
      "C.Tot\t2705\tC.Prat\t2105",
      "",
  };
  EXPECT_EQ(last_lines(defaults.lines, kBlockLines + kFinalLines), end);
}

TEST(Roundabout, EachIterationIsHandedOverOnceItsBlockIsWritten) {
  const Outcome defaults = run({});
  ASSERT_EQ(defaults.lines_at_each.size(), 263u);
  for (std::size_t k = 0; k < defaults.lines_at_each.size(); ++k) {
    // After the iteration at zero-based index k, the report holds iteration 0's block plus k + 1
    // more. For k = 0 that is 49 + 2 × 11 = 71 lines.
    EXPECT_EQ(defaults.lines_at_each[k], kFirstBlock + (k + 2) * kBlockLines) << "iteration " << k + 1;
  }
}

// Stopping after one iteration leaves 49 + 2 × 11 + 13 lines, and the final table carries
// iteration 1's capacities, with C' = C - 150.
TEST(Roundabout, StoppingKeepsTheCapacitiesOfThatIteration) {
  // With a limit of 0 the default flows never settle: only the stop ends the run.
  const Outcome stopped = run({{"Errore_TXT", "0"}}, 1);
  EXPECT_EQ(stopped.iterations, 1u);
  EXPECT_EQ(stopped.lines.size(), kFirstBlock + 2 * kBlockLines + kFinalLines);
  const ReportLines final_table = last_lines(stopped.lines, kFinalLines);
  EXPECT_EQ(final_table[7], "C\t945\t992\t1022\t939");
  EXPECT_EQ(final_table[8], "C'\t795\t842\t872\t789");
  EXPECT_EQ(final_table[10], "Flusso\tsaturo\tsaturo\taleat.\tsaturo");
  EXPECT_EQ(stopped.feedback.tones_played, testing::completion_chime());

  // A stop after 1000 iterations is honoured just the same.
  const Outcome cycling = run({{"Errore_TXT", "0"}}, 1000);
  EXPECT_EQ(cycling.iterations, 1000u);
}

// The limit 3000 already exceeds iteration 0's error of 2538, so no iteration runs. The final
// table uses iteration 0's capacities: C.Tot = 362 + 352 + 431 + 317 = 1462 and C.Prat = 1462 -
// 600 = 862.
TEST(Roundabout, ALimitAboveTheFirstErrorRunsNoIteration) {
  const Outcome quick = run({{"Errore_TXT", "3000"}});
  EXPECT_EQ(quick.iterations, 0u);
  ASSERT_EQ(quick.lines.size(), kFirstBlock + kBlockLines + kFinalLines);
  EXPECT_EQ(quick.lines[kFirstBlock + 9], "Errore \t2538\tVERIFICATO");
  const ReportLines final_table = last_lines(quick.lines, kFinalLines);
  EXPECT_EQ(final_table[7], "C\t362\t352\t431\t317");
  EXPECT_EQ(final_table[8], "C'\t212\t202\t281\t167");
  EXPECT_EQ(final_table[11], "C.Tot\t1462\tC.Prat\t862");

  // An error equal to the limit is not below it.
  const Iteration first = first_iteration(
      compute(Input{2538.0,
                    {6.5, 6.5, 6.5, 6.5},
                    {3.5, 3.5, 3.5, 3.5},
                    8,
                    {{{0, 250, 400, 350}, {250, 0, 400, 350}, {250, 400, 0, 350}, {250, 400, 350, 0}}}}));
  // The first Input value is the error limit, set equal to the first error, and the block is still
  // NON verificato. A block is verified only when its error is strictly below the limit.
  EXPECT_EQ(iteration_lines(first, first.error)[9], "Errore \t2538\tNON verificato");
}

// Without flows every arm gets its base capacity of 1330. Iteration 0's error is 4 × 1330 = 5320;
// one iteration then settles with scarto 0. In the final table C' = 1330 - 150 = 1180 and C.Prat =
// 5320 - 600 = 4720, and the flow class stays empty.
TEST(Roundabout, WithoutTrafficEveryEntryHasItsBaseCapacity) {
  const Outcome empty = run(flows_only({}));
  const ReportLines& lines = empty.lines;
  EXPECT_EQ(lines[11],
            "Qe minore di 1500 veq/h, la rotatoria non ha problemi a smaltire il traffico circolante, anche nella "
            "conformazione geometrica minima");
  EXPECT_EQ(lines[15], "Braccio : 1 con Qe+Qc = 0 < 1000 veq/h : VERIFICATO");
  EXPECT_EQ(lines[27], "C\t1330\t1330\t1330\t1330");
  EXPECT_EQ(lines[28], "RC\t0\t0\t0\t0");
  EXPECT_EQ(lines[29], "Flusso\t\t\t\t");
  // delta = 1330 / 0: it never becomes the minimum, so Qs' is 0 and Qs = 0 × INF.
  EXPECT_EQ(lines[34], "delta\tINF\tINF\tINF\tINF");
  EXPECT_EQ(lines[35], "Qs'\t0\t0\t0\t0");
  EXPECT_EQ(lines[36], "Qs\tNAN\tNAN\tNAN\tNAN");
  EXPECT_EQ(lines[37], "%p\tINF\tINF\tINF\tINF");
  EXPECT_EQ(lines[38], "RC\t0\t0\t0\t0");

  EXPECT_EQ(empty.iterations, 1u);
  EXPECT_EQ(lines[kFirstBlock + 8], "scarto\t1330\t1330\t1330\t1330");
  EXPECT_EQ(lines[kFirstBlock + 9], "Errore \t5320\tNON verificato");
  const ReportLines first_iteration = {
      "Qe\t1330\t1330\t1330\t1330", "Qu\t0\t0\t0\t0",     "Qc\t0\t0\t0\t0",         "Qd\t0\t0\t0\t0",
      "C\t1330\t1330\t1330\t1330",  "scarto\t0\t0\t0\t0", "Errore \t0\tVERIFICATO",
  };
  EXPECT_EQ(slice(lines, kFirstBlock + kBlockLines + 3, 7), first_iteration);
  const ReportLines final_table = last_lines(lines, kFinalLines);
  EXPECT_EQ(final_table[3], "Qe\t0\t0\t0\t0");
  EXPECT_EQ(final_table[7], "C\t1330\t1330\t1330\t1330");
  EXPECT_EQ(final_table[8], "C'\t1180\t1180\t1180\t1180");
  EXPECT_EQ(final_table[9], "RC\t0\t0\t0\t0");
  EXPECT_EQ(final_table[10], "Flusso\t\t\t\t");
  EXPECT_EQ(final_table[11], "C.Tot\t5320\tC.Prat\t4720");
}

// An entry width of 0 sets arm 2's Qc, Qd, C, RC and simple-capacity values to 0 and leaves its
// flow class empty. Its Qe+Qc of exactly 1000 passes, because the check only fails above 1000.
TEST(Roundabout, AnArmWithoutEntryKeepsItsFlowsButNoCapacity) {
  const Outcome absent = run({{"ENT_2_TXT", "0"}});
  const ReportLines& lines = absent.lines;
  EXPECT_EQ(lines[16], "Braccio : 2 con Qe+Qc = 1000 < 1000 veq/h : VERIFICATO");
  const ReportLines setra = {
      "Qe\t1000\t1000\t1000\t1000",       "Qu\t750\t1050\t1150\t1050", "Qc\t1100\t0\t850\t1050",
      "Qd\t1383\t0\t1284\t1447",          "C\t362\t0\t431\t317",       "RC\t-64\t0\t-57\t-68",
      "Flusso\tsaturo\t\tsaturo\tsaturo",
  };
  EXPECT_EQ(slice(lines, 23, 7), setra);
  const ReportLines simple = {
      "delta\t0.6757\t0\t0.7003\t0.6608",
      "Qs'\t661\t0\t661\t661",
      "Qs\t676\t0\t700\t661",
      "%p\t-32\t0\t-30\t-34",
      "RC\t2\t0\t6\t0",
      "Flusso\taleat.\t\taleat.\tsaturo",
  };
  EXPECT_EQ(slice(lines, 34, 6), simple);
  // Its row of proportions stays, but from the first iteration on it sends nothing.
  EXPECT_EQ(lines[kSectionsOneToFive + 4], "2\t0.25\t0\t0.4\t0.35");
  // From iteration 1 on, arm 2's Qe is its capacity of 0.
  EXPECT_EQ(lines[kFirstBlock + kBlockLines + 3], "Qe\t362\t0\t431\t317");
  const ReportLines final_table = last_lines(lines, kFinalLines);
  EXPECT_EQ(final_table[3], "Qe\t1000\t1000\t1000\t1000");
  EXPECT_EQ(final_table[7], "C\t636\t0\t1111\t568");
  EXPECT_EQ(final_table[8], "C'\t486\t0\t961\t418");
  EXPECT_EQ(final_table[10], "Flusso\tsaturo\t\taleat.\tsaturo");
}

TEST(Roundabout, DivergingCapacitiesEndByThemselves) {
  // Entries of 6 m make every iteration overshoot more, until the error is not a number.
  const Outcome diverging = run({{"ENT_1_TXT", "6"}, {"ENT_2_TXT", "6"}, {"ENT_3_TXT", "6"}, {"ENT_4_TXT", "6"}});
  EXPECT_EQ(diverging.iterations, 3805u);
  EXPECT_EQ(diverging.lines.size(), kFirstBlock + 3806 * kBlockLines + kFinalLines);
  EXPECT_EQ(diverging.lines[kFirstBlock + 156 * kBlockLines + 7],
            "C\t-930567275136273\t-963841531363251\t-898854672618145\t-970357004658839");
  // The last 17 lines are the final block's C, scarto, Errore and blank lines followed by the
  // 13-line final table. An infinite residual counts as fluido and a NaN one gets no class.
  const ReportLines end = last_lines(diverging.lines, kFinalLines + 4);
  EXPECT_EQ(end[0], "C\tINF\tINF\tNAN\tINF");
  EXPECT_EQ(end[2], "Errore \tNAN\tNON verificato");
  EXPECT_EQ(end[4 + 7], "C\tINF\tINF\tNAN\tINF");
  EXPECT_EQ(end[4 + 9], "RC\tINF\tINF\tNAN\tINF");
  EXPECT_EQ(end[4 + 10], "Flusso\tfluido\tfluido\t\tfluido");
  EXPECT_EQ(end[4 + 11], "C.Tot\tNAN\tC.Prat\tNAN");
}

// The report is built from read_input and compute directly. A total of exactly 1500 takes the
// middle message and exactly 2000 the upper one. For arm 4, Q41 150 plus the default 400 and 350
// gives Qe 900, and Qc 150 or 100 gives 1050 or 1000. The text 250.12345 is read as 250.1234.
TEST(Roundabout, TotalLoadAndPerArmChecksAtTheirBounds) {
  const struct {
    Changes changes;
    std::size_t line;
    const char* text;
  } cases[] = {
      // Total 1500: arm 1 sends 1500 to arm 2 and the others send nothing.
      {flows_only({{"Q12_TXT", "1500"}}), 11,
       "1500 < Qe < 2000 veq/h, è necessario un esame della ripartizione del traffico.\rSi deve verificare che la "
       "somma delle correnti in entrata e in circolazione non superi i 1000 veq/h su ciascuna entrata"},
      {flows_only({{"Q12_TXT", "1499.9999"}}), 11,
       "Qe minore di 1500 veq/h, la rotatoria non ha problemi a smaltire il traffico circolante, anche nella "
       "conformazione geometrica minima"},
      {flows_only({{"Q12_TXT", "2000"}}), 11,
       "Qe maggiore di 2000 veq/h, è necessario valutare la capacità delle singole entrate"},
      // Arm 4: Qe 900 and Qc = Q12 + Q13 + Q32, 150 or 100.
      // clang-format off
      {{{"Q41_TXT", "150"}, {"Q12_TXT", "150"}, {"Q13_TXT", "0"}, {"Q32_TXT", "0"}},
       18, "Braccio : 4 con Qe+Qc = 1050 > 1000 veq/h : NON VERIFICATO"},
      {{{"Q41_TXT", "150"}, {"Q12_TXT", "100"}, {"Q13_TXT", "0"}, {"Q32_TXT", "0"}},
       18, "Braccio : 4 con Qe+Qc = 1000 < 1000 veq/h : VERIFICATO"},
      {{{"Q12_TXT", "250.12345"}}, 3, "1\t0\t250.1234\t400\t350\t1000.1234"},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TextTable texts(kControls);
    for (const auto& [control, text] : c.changes) texts.set_text(control, text);
    const Input input = read_input(texts);
    EXPECT_EQ(report(input, compute(input))[c.line], c.text);
  }
}

// Above 30 the class is fluido, above 15 up to 30 sodd., above 0 up to 15 aleat., 0 or less
// saturo, and NaN is empty.
TEST(Roundabout, FlowClasses) {
  const struct {
    double residual;
    const char* text;
  } cases[] = {
      // clang-format off
      {30.0001, "fluido"}, {30, "sodd."},   {15.0001, "sodd."}, {15, "aleat."}, {0.0001, "aleat."},
      {0, "saturo"},       {-40, "saturo"}, {std::numeric_limits<double>::infinity(), "fluido"},
      {-std::numeric_limits<double>::infinity(), "saturo"},      {std::nan(""), ""},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.residual);
    EXPECT_EQ(flow_class(c.residual), c.text);
  }
}

// Halves round to the even neighbour (2.5 gives 2, 3.5 gives 4) and -0.4 loses its sign. Values up
// to 9.2e18 print every digit, as does -2^63. 2^63 and -1e19 switch to exponent form with 15
// significant digits.
TEST(Roundabout, WholeText) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {2.5, "2"},
      {3.5, "4"},
      {-2.5, "-2"},
      {-0.4, "0"},
      {1383.3333, "1383"},
      {-930567275136273.4, "-930567275136273"},
      {9.2e18, "9200000000000000000"},
      {0x1p63, "9.22337203685478E18"},
      {-0x1p63, "-9223372036854775808"},
      {-1e19, "-1E19"},
      {1.86143574537252e307, "1.86143574537252E307"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
      {std::nan(""), "NAN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(whole_text(c.value), c.text);
  }
}

// Deviations of 1 or more are printed as whole numbers (1.3 gives 1, 1.5 gives 2), while 0.3 keeps
// its decimals. An error of 1 is not below the limit 0.5.
TEST(Roundabout, SmallDeviationsKeepTheirDecimals) {
  Iteration iteration;
  iteration.number = 7;
  iteration.deviation = {1, 1.3, 0.3, 1.5};
  iteration.error = 1;
  const ReportLines lines = iteration_lines(iteration, 0.5);
  EXPECT_EQ(lines[0], "***********Capacità Totale iterazione : 7 ***********");
  EXPECT_EQ(lines[8], "scarto\t1\t1\t0.3\t2");
  EXPECT_EQ(lines[9], "Errore \t1\tNON verificato");
  EXPECT_EQ(lines.size(), kBlockLines);
}

// Each case makes two fields invalid, and the message names the one read first. Fields are read in
// this order: the error limit, the islands, the entries, the ring, then the flows. The earlier
// report is still cleared and no tone plays.
TEST(Roundabout, ConversionErrorsLeaveTheReportCleared) {
  const struct {
    Changes changes;
    const char* message;
  } cases[] = {
      // The error limit first, then the splitter islands, the entries, the ring and the flows.
      {{{"Errore_TXT", "x"}, {"SEP_1_TXT", "y"}}, "'x' is not a valid floating point value"},
      {{{"SEP_4_TXT", "6,5"}, {"ENT_1_TXT", "z"}}, "'6,5' is not a valid floating point value"},
      {{{"ENT_4_TXT", ""}, {"ANN_TXT", "z"}}, "'' is not a valid floating point value"},
      {{{"ANN_TXT", "8m"}, {"Q12_TXT", "z"}}, "'8m' is not a valid floating point value"},
      {{{"Q43_TXT", "abc"}}, "'abc' is not a valid floating point value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    TextTable texts(kControls);
    for (const auto& [control, text] : c.changes) texts.set_text(control, text);
    MemoryReport results;
    results.append(std::vector<std::string>{"previous report"});
    RecordingFeedback feedback;
    IterationLimit iterations;
    EXPECT_EQ(testing::error_message<ConversionError>([&] { calculate(texts, results, feedback, iterations); }),
              c.message);
    EXPECT_TRUE(results.lines().empty());
    EXPECT_TRUE(feedback.tones_played.empty());
  }
}

// Fields are cut to four decimals rather than rounded: 4.99999 becomes 4.9999 and 0.00005 becomes
// 0.
TEST(Roundabout, FieldsAreCutToFourDecimals) {
  TextTable texts(kControls);
  texts.set_text("ENT_3_TXT", "4.99999");
  texts.set_text("Errore_TXT", "0.00005");
  const Input input = read_input(texts);
  EXPECT_DOUBLE_EQ(input.entry_width[2], 4.9999);
  EXPECT_EQ(input.error_limit, 0);
}

}  // namespace
}  // namespace vialtra::roundabout
