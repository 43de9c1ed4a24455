// Phase timing: phases of the table, critical ratios, cycles, greens with the top-up, warnings and the report.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "phase_timing.hpp"
#include "recording_feedback.hpp"
#include "signal_fixture.hpp"

namespace vialtra::signal {
namespace {

using testing::conversion_error_of;
using testing::mark;
using testing::neutral_intersection;
using vialtra::testing::RecordingFeedback;

// The int32 ceiling that oversized times are clamped to.
constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();

// The defaults of the editor: Xc 0.85, lost time 4, all-red 3, yellow 4, minimum green 7.
TimingInput defaults() { return {0.85, 4, 3, 4, 7}; }

// Builds unnamed critical phases in list order, which is the order design_timing assigns greens
// in.
std::vector<CriticalPhase> ratios(std::initializer_list<double> critical) {
  std::vector<CriticalPhase> phases;
  for (double ratio : critical) phases.push_back({"", ratio});
  return phases;
}

// The three greens of each phase as parallel vectors, so whole rows compare in one assertion.
struct Greens {
  std::vector<std::int32_t> effective, guaranteed, displayed;
};

// Effective is the proportional share, guaranteed adds the minimum-green top-up, and displayed
// adds lost time minus yellow.
Greens greens_of(const Timing& timing) {
  Greens greens;
  for (const PhaseTiming& phase : timing.phases) {
    greens.effective.push_back(phase.effective_green);
    greens.guaranteed.push_back(phase.guaranteed_green);
    greens.displayed.push_back(phase.green);
  }
  return greens;
}

TEST(Timing, FourPhasesOfTheDefaults) {
  RecordingFeedback feedback;
  // The lost time is 4 + 3 = 7 a phase, so L = 28 and Y = 0.5. The green sum is 68 - 28 = 40,
  // shared as 0.2 / 0.5 × 40 = 16 and 0.1 / 0.5 × 40 = 8.
  const Timing timing = design_timing(ratios({0.2, 0.1, 0.1, 0.1}), defaults(), feedback);
  EXPECT_EQ(timing.minimum_cycle, 56);  // 28 / 0.5
  EXPECT_EQ(timing.base_cycle, 68);     // 0.85 × 28 / 0.35
  EXPECT_EQ(timing.effective_green_sum, 40);
  EXPECT_EQ(timing.green_addition, 0);
  const Greens greens = greens_of(timing);
  EXPECT_EQ(greens.effective, (std::vector<std::int32_t>{16, 8, 8, 8}));
  EXPECT_EQ(greens.displayed, greens.effective);  // lost time minus yellow is 0
  EXPECT_EQ(timing.phases[3].yellow, 4);
  EXPECT_EQ(timing.phases[3].all_red, 3);
  EXPECT_EQ(timing.real_cycle, 40 + 4 * 7);
  EXPECT_TRUE(feedback.messages.empty());
}

// The top-up brings the smallest effective green up to the minimum green and is added to every
// phase. In the second case the difference 7.4 - 5 = 2.4 gives 2. Both ratio sets sum to 0.5, so L
// = 21 and the base cycle 0.85 × 21 / 0.35 = 51 leave 30 seconds of green.
TEST(Timing, MinimumGreenTopUp) {
  const struct {
    const char* what;
    std::vector<CriticalPhase> phases;
    double minimum_green;
    std::int32_t addition;
    std::vector<std::int32_t> effective, guaranteed;
    std::int32_t real_cycle;
  } cases[] = {
      {"three phases, 6 < 7", ratios({0.3, 0.1, 0.1}), 7, 1, {18, 6, 6}, {19, 7, 7}, 19 + 7 + 7 + 3 * 7},
      {"7.4 over 5 adds 2", ratios({0.25, 0.5 / 3, 0.5 / 6}), 7.4, 2, {15, 10, 5}, {17, 12, 7}, 36 + 21},
      {"smallest equal to it", ratios({0.3, 0.1, 0.1}), 6, 0, {18, 6, 6}, {18, 6, 6}, 30 + 21},
      // Every flow 0: the shares are 0/0, every green 0 and every phase gets the whole minimum green.
      {"no flow", ratios({0, 0}), 7, 7, {0, 0}, {7, 7}, 14 + 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TimingInput input = defaults();
    input.minimum_green = c.minimum_green;
    RecordingFeedback feedback;
    const Timing timing = design_timing(c.phases, input, feedback);
    EXPECT_EQ(timing.green_addition, c.addition);
    EXPECT_EQ(greens_of(timing).effective, c.effective);
    EXPECT_EQ(greens_of(timing).guaranteed, c.guaranteed);
    EXPECT_EQ(timing.real_cycle, c.real_cycle);
  }
}

TEST(Timing, DisplayedGreenYellowAndAllRedRounded) {
  RecordingFeedback feedback;
  // The displayed green adds the unrounded 6.5 - 3.5 = 3. Subtracting the rounded yellow instead
  // would give 2.5, which rounds to 2.
  const Timing timing = design_timing(ratios({0.3, 0.1, 0.1}), {0.85, 6.5, 2.5, 3.5, 7}, feedback);
  // L = 27: base 0.85 × 27 / 0.35 = 65.57 → 66; sum 39; VE 23.4, 7.8, 7.8 → 23, 8, 8.
  EXPECT_EQ(timing.base_cycle, 66);
  EXPECT_EQ(greens_of(timing).effective, (std::vector<std::int32_t>{23, 8, 8}));
  EXPECT_EQ(timing.phases[0].green, 23 + 3);  // lost time − yellow = 3
  EXPECT_EQ(timing.phases[0].yellow, 4);      // 3.5 → 4, halves to even
  EXPECT_EQ(timing.phases[0].all_red, 2);     // 2.5 → 2
}

// With two phases L = 14, so the minimum cycle is 14 / 0.5 = 28. The base is 0.4 × 14 / -0.1 = -56
// in the second case and 0.85 × 14 / -0.15 ≈ -79.3 → -79 in the third. The green sum is always
// base minus L, even for an infinite base rounded to 0, where it gives -14.
TEST(Timing, SumOfCriticalRatiosAtOrAboveXc) {
  const struct {
    double xc;
    std::vector<CriticalPhase> phases;
    std::int32_t minimum_cycle, base_cycle, effective_green_sum;
  } cases[] = {
      // Y = Xc: the message although it speaks of "Xc <"; an infinite base cycle rounds to 0.
      {0.5, ratios({0.25, 0.25}), 28, 0, -14},
      // Y > Xc: negative cycle and greens.
      {0.4, ratios({0.25, 0.25}), 28, -56, -70},
      // Y = 1: the minimum cycle is infinite and rounds to 0, with no message of its own besides Xc's.
      {0.85, ratios({0.5, 0.5}), 0, -79, -93},
  };
  for (const auto& c : cases) {
    TimingInput input = defaults();
    input.target_saturation = c.xc;
    RecordingFeedback feedback;
    const Timing timing = design_timing(c.phases, input, feedback);
    EXPECT_TRUE(timing.over_target);
    // Exactly one message is sent, even when the minimum cycle is infinite as well.
    EXPECT_EQ(feedback.messages, std::vector<std::string>{testing::kOverTargetText});
    EXPECT_EQ(timing.minimum_cycle, c.minimum_cycle);
    EXPECT_EQ(timing.base_cycle, c.base_cycle);
    EXPECT_EQ(timing.effective_green_sum, c.effective_green_sum);
  }
}

// A minimum green of 1e12 and a lost time of 3e9 push the top-up, the guaranteed and displayed
// greens and the real cycle past int32. Each clamps to kMost. The same feedback is reused for the
// second call, which only checks the top-up.
TEST(Timing, HugeTimesSaturateInsteadOfWrapping) {
  TimingInput input = defaults();
  input.minimum_green = 1e12;
  input.lost_time = 3e9;
  RecordingFeedback feedback;
  const Timing timing = design_timing(ratios({0.3, 0.1}), input, feedback);
  EXPECT_EQ(timing.green_addition, kMost);
  EXPECT_EQ(timing.phases[0].guaranteed_green, kMost);
  EXPECT_EQ(timing.phases[0].green, kMost);
  EXPECT_EQ(timing.real_cycle, kMost);
  input.minimum_green = std::numeric_limits<double>::infinity();
  EXPECT_EQ(design_timing(ratios({0.3}), input, feedback).green_addition, 0);  // infinite: 0
}

TEST(Phases, MarkedRowsInTableOrder) {
  MemoryIntersection intersection;
  number_rows(intersection);
  // The column number is the movement number, and the movements of a phase come back in column
  // order.
  intersection.set_phase_cell(0, 2, "X");
  intersection.set_phase_cell(0, 12, "0");  // any text marks
  // A cell holding only a space still marks row 2, and rows keep their table index, so the
  // unmarked row 1 leaves no gap.
  intersection.set_phase_cell(2, 5, " ");
  intersection.set_phase_cell(3, 1, "1");
  const std::vector<MarkedPhase> phases = marked_phases(intersection);
  ASSERT_EQ(phases.size(), 3u);  // the empty row 2 is no phase, and row 4 is not lost
  EXPECT_EQ(phases[0].movements, (std::vector<int>{2, 12}));
  EXPECT_EQ(phases[1].row, 2);
  EXPECT_EQ(phases[2].row, 3);
  EXPECT_EQ(phases[2].movements, std::vector<int>{1});
}

// A phase takes the largest flow ratio among the lane groups holding any of its movements. Its
// name lists only those of its own movements that belong to some lane group. One warning is sent
// per phase that contains movement 3.
TEST(CriticalPhases, LargestRatioAndNamesInColumnOrder) {
  std::vector<LaneGroupFlow> groups(3);
  groups[0].group.movements = {1, 2};
  groups[0].flow_ratio = 0.30;
  groups[1].group.movements = {5};
  groups[1].flow_ratio = 0.10;
  groups[2].group.movements = {6};
  groups[2].flow_ratio = 0.20;
  // Lane group "1,2" has green in both phases; movement 3 is in no lane group.
  const std::vector<MarkedPhase> phases = {{0, {2, 3, 5, 6}}, {1, {1, 3}}};
  RecordingFeedback feedback;
  const std::vector<CriticalPhase> critical = critical_phases(phases, groups, feedback);
  ASSERT_EQ(critical.size(), 2u);
  EXPECT_EQ(critical[0].name, "2,5,6");
  EXPECT_EQ(critical[0].critical_ratio, 0.30);
  EXPECT_EQ(critical[1].name, "1");
  EXPECT_EQ(critical[1].critical_ratio, 0.30);
  EXPECT_EQ(feedback.messages, std::vector<std::string>(2, testing::kNoLaneGroupText));
}

// Flows that make the critical ratios of the one-approach-a-phase example round numbers.
MemoryIntersection one_approach_a_phase() {
  // Twelve flows in movement order; the phase table comes from the example.
  MemoryIntersection intersection = neutral_intersection({190, 380, 0, 95, 190, 0, 0, 95, 0, 0, 285, 0});
  fill_phase_example(intersection, PhaseExample::OneApproachAPhase);
  return intersection;
}

TEST(DesignPhasing, ReportAfterTheFactorTable) {
  MemoryIntersection intersection = one_approach_a_phase();
  MemoryReport report;
  report.append(std::vector<std::string>{"earlier"});
  RecordingFeedback feedback;
  const PhasingDesign design = design_phasing(intersection, report, feedback);
  ASSERT_EQ(design.timing.phases.size(), 4u);
  const ReportLines& lines = report.lines();
  // 13 factor lines (header plus twelve movements), a blank line, the phase header, four phases, a
  // blank line and six cycle lines.
  ASSERT_EQ(lines.size(), 13u + 1 + 1 + 4 + 1 + 6);
  EXPECT_EQ(lines[0], "Manovre\tFb\tFi\tFtp\tFp\tFbus\tFa\tFu\tFd\tFs\tFS\tQ\tGamma");
  const ReportLines timing_part(lines.begin() + 13, lines.end());
  // Gamma: "2" 0.2; "4" 0.053 (FS 1805) and "5" 0.1; "8" 0.05; "11" 0.15: Y = 0.5.
  EXPECT_EQ(timing_part, (ReportLines{"", "Fasi\tG.crit\tG.prop\tVE\tVE.gar\tVerde\tGiallo\tRosso",
                                      "1,2,3\t.200\t.400\t16\t19\t19\t4\t3", "4,5,6\t.100\t.200\t8\t11\t11\t4\t3",
                                      "7,8,9\t.050\t.100\t4\t7\t7\t4\t3", "10,11,12\t.150\t.300\t12\t15\t15\t4\t3", "",
                                      "Ciclo.minimo\t56\t[s]", "Ciclo.base\t68\t[s]", "Somma.VE\t40\t[s]",
                                      "Somma.G.crit\t.500", "AggiuntaVerde\t3\t[s]", "Ciclo.reale\t80\t[s]"}));
  EXPECT_TRUE(feedback.messages.empty());
}

TEST(DesignPhasing, AnEmptyPhaseTable) {
  MemoryIntersection intersection = neutral_intersection({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  intersection.set_timing(TimingField::Yellow, "");         // not read without a phase
  intersection.set_timing(TimingField::MinimumGreen, "x");  // nor this
  MemoryReport report;
  RecordingFeedback feedback;
  const PhasingDesign design = design_phasing(intersection, report, feedback);
  EXPECT_TRUE(design.phases.empty());
  const ReportLines timing_part(report.lines().begin() + 13, report.lines().end());
  // With no phase every figure is 0 and no phase line is written.
  EXPECT_EQ(timing_part, (ReportLines{"", "Fasi\tG.crit\tG.prop\tVE\tVE.gar\tVerde\tGiallo\tRosso", "",
                                      "Ciclo.minimo\t0\t[s]", "Ciclo.base\t0\t[s]", "Somma.VE\t0\t[s]",
                                      "Somma.G.crit\t.000", "AggiuntaVerde\t0\t[s]", "Ciclo.reale\t0\t[s]"}));
}

// With all flows 0, Y is 0 and G.prop is 0 / 0, written "NAN". The warning line goes between the
// blank line and the phase header, and it is also sent once as a message.
TEST(DesignPhasing, TheWarningLineAndNotANumberShares) {
  MemoryIntersection intersection = neutral_intersection({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  mark(intersection, 0, {2});
  intersection.set_timing(TimingField::TargetSaturation, "0");  // Y = 0 ≥ Xc
  MemoryReport report;
  RecordingFeedback feedback;
  design_phasing(intersection, report, feedback);
  const ReportLines timing_part(report.lines().begin() + 13, report.lines().begin() + 17);
  EXPECT_EQ(timing_part,
            (ReportLines{"", testing::kOverTargetText, "", "Fasi\tG.crit\tG.prop\tVE\tVE.gar\tVerde\tGiallo\tRosso"}));
  EXPECT_EQ(report.lines()[17], "2\t.000\tNAN\t0\t7\t7\t4\t3");
  EXPECT_EQ(feedback.messages, std::vector<std::string>{testing::kOverTargetText});
}

TEST(DesignPhasing, AConversionErrorLeavesTheReportAsItWas) {
  const struct {
    TimingField field;
    const char* message;
  } cases[] = {
      {TimingField::TargetSaturation, "'' is not a valid floating point value"},
      {TimingField::LostTime, "'' is not a valid floating point value"},
      {TimingField::AllRed, "'' is not a valid floating point value"},
      {TimingField::Yellow, "'' is not a valid floating point value"},
      {TimingField::MinimumGreen, "'' is not a valid floating point value"},
  };
  // Each field emptied in turn fails conversion, and the report keeps only "earlier": all five
  // fields are read before anything is written.
  for (const auto& c : cases) {
    MemoryIntersection intersection = one_approach_a_phase();
    intersection.set_timing(c.field, "");
    MemoryReport report;
    report.append(std::vector<std::string>{"earlier"});
    RecordingFeedback feedback;
    EXPECT_EQ(conversion_error_of([&] { design_phasing(intersection, report, feedback); }), c.message);
    EXPECT_EQ(report.lines(), ReportLines{"earlier"});
  }
  // Xc is read before the lost time.
  MemoryIntersection intersection = one_approach_a_phase();
  intersection.set_timing(TimingField::TargetSaturation, "a");
  intersection.set_timing(TimingField::LostTime, "b");
  MemoryReport report;
  RecordingFeedback feedback;
  EXPECT_EQ(conversion_error_of([&] { design_phasing(intersection, report, feedback); }),
            "'a' is not a valid floating point value");
}

}  // namespace
}  // namespace vialtra::signal
