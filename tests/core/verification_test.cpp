// Verification: green ratios, capacities, delays, grades, the mean delay, the block and what it reads.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "recording_feedback.hpp"
#include "signal_fixture.hpp"
#include "verification.hpp"

namespace vialtra::signal {
namespace {

using testing::conversion_error_of;
using testing::mark;
using testing::neutral_intersection;
using vialtra::testing::RecordingFeedback;

// A quiet NaN, used for a delay that is not a number in the grade cases.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One lane group as a test declares it: its movement numbers, its flow and its saturation flow.
struct GroupSpec {
  std::vector<int> movements;
  double flow;
  std::int32_t saturation_flow;
};
// One phase: the movements it serves and its green and yellow times.
struct PhaseSpec {
  std::vector<int> movements;
  std::int32_t green;
  std::int32_t yellow;
};

// A design as the phasing leaves it; lane groups named after their movements.
PhasingDesign design_of(const std::vector<GroupSpec>& groups, const std::vector<PhaseSpec>& phases,
                        std::int32_t real_cycle) {
  // Lane groups are named by joining their movement numbers with commas, so {1, 2} becomes "1,2".
  // Phases are numbered from 0 in the order given, and only green, yellow and the real cycle are
  // set in the timing.
  PhasingDesign design;
  for (const GroupSpec& declared : groups) {
    LaneGroupFlow lane_group;
    lane_group.group.movements = declared.movements;
    for (int movement : declared.movements) {
      lane_group.group.name += (lane_group.group.name.empty() ? "" : ",") + std::to_string(movement);
    }
    lane_group.flow = declared.flow;
    lane_group.saturation_flow = declared.saturation_flow;
    design.lane_groups.push_back(lane_group);
  }
  for (std::size_t phase = 0; phase < phases.size(); ++phase) {
    design.phases.push_back({static_cast<int>(phase), phases[phase].movements});
    PhaseTiming times;
    times.green = phases[phase].green;
    times.yellow = phases[phase].yellow;
    design.timing.phases.push_back(times);
  }
  design.timing.real_cycle = real_cycle;
  return design;
}

// The period and the d3 value are separate from d3's text. The report prints the text exactly as
// typed, while the number takes part in the delay.
VerificationInput input_of(double initial_queue_delay = 0, std::string text = "0", double period = 0.25) {
  return {4, period, initial_queue_delay, std::move(text)};
}

TEST(Verification, TheWorkedLaneGroupOfACycleOf90) {
  const PhasingDesign design = design_of({{{2}, 300, 1800}, {{5}, 0, 1900}}, {{{2, 5}, 30, 4}}, 90);
  RecordingFeedback feedback;
  const Verification verification = verify(design, input_of(), feedback);
  const LaneGroupCheck& check = verification.lane_groups[0];
  EXPECT_DOUBLE_EQ(check.green_ratio, 30.0 / 90);
  EXPECT_EQ(check.capacity, 600);
  EXPECT_EQ(check.saturation_degree, 0.5);
  EXPECT_NEAR(check.uniform_delay, 24.0, 1e-12);
  EXPECT_NEAR(check.incremental_delay, 2.9610323875548517, 1e-12);
  EXPECT_EQ(check.grade, "C");
  // No flow: capacity as any other, no delay and no grade; d3 is not added.
  const LaneGroupCheck& idle = verification.lane_groups[1];
  // 1900 × 30 / 90 = 633.3, which is reported as the whole number 633.
  EXPECT_EQ(idle.capacity, 633);
  EXPECT_EQ(idle.saturation_degree, 0);
  EXPECT_EQ(idle.control_delay, 0);
  EXPECT_EQ(idle.grade, "-");
  // The idle group has zero flow and so no weight. The mean therefore equals the one loaded
  // group's delay.
  EXPECT_NEAR(verification.mean_delay, check.control_delay, 1e-12);  // weighted by flow

  // The report prints ratios and x without a leading zero, and d3 as its typed text. The idle
  // group is graded "-".
  EXPECT_EQ(verification_report(design, input_of(), verification),
            (ReportLines{"", "-----VERIFICA INTERSEZIONE--------------------", "",
                         "Manovre\tRV\tcapac.\tx\td1\td2\td3\td\tLoS", "2\t.333\t600\t.500\t24.00\t2.96\t0\t26.96\tC",
                         "5\t.333\t633\t.000\t.00\t.00\t0\t.00\t-", "", "Ritardo.Medio\t26.961\t[s]", "LoS.Medio\tC"}));
  EXPECT_TRUE(feedback.messages.empty());
}

// In the x = 1.5 case, d1 uses x capped at 1: 0.5 × 90 × (4/9) / (1 − 1/3) = 30. With movement 2
// in no phase, its ratio and capacity are 0, so d1 = 0.5 × 90 = 45 while d2 divides 0 by 0. A real
// cycle of 0 sets no ratio at all. T = 0 makes only d2 NaN. Any NaN delay carries into the mean.
TEST(Verification, EdgesOfTheDelayModel) {
  const struct {
    const char* what;
    PhasingDesign design;
    VerificationInput input;
    const char* line;
    const char* mean;
  } cases[] = {
      {"x above 1 enters d1 as 1, d2 unbounded", design_of({{{2}, 900, 1800}}, {{{2}, 30, 4}}, 90), input_of(),
       "2\t.333\t600\t1.500\t30.00\t233.67\t0\t263.67\tF", "Ritardo.Medio\t263.666\t[s]"},
      {"d3 added as read and written as typed", design_of({{{2}, 300, 1800}}, {{{2}, 30, 4}}, 90),
       input_of(2.5, " 2.50"), "2\t.333\t600\t.500\t24.00\t2.96\t 2.50\t29.46\tC", "Ritardo.Medio\t29.461\t[s]"},
      {"a negative d3 grades A", design_of({{{2}, 300, 1800}}, {{{2}, 30, 4}}, 90), input_of(-100, "-100"),
       "2\t.333\t600\t.500\t24.00\t2.96\t-100\t-73.04\tA", "Ritardo.Medio\t-73.039\t[s]"},
      {"flow without green: 0/0", design_of({{{2}, 300, 1800}, {{5}, 0, 1900}}, {{{5}, 30, 4}}, 90), input_of(),
       "2\t.000\t0\t.000\t45.00\tNAN\t0\tNAN\tF", "Ritardo.Medio\tNAN\t[s]"},
      {"a real cycle of 0 sets no ratio", design_of({{{2}, 300, 1800}}, {{{2}, 30, 4}}, 0), input_of(),
       "2\t.000\t0\t.000\t.00\tNAN\t0\tNAN\tF", "Ritardo.Medio\tNAN\t[s]"},
      {"T of 0", design_of({{{2}, 300, 1800}}, {{{2}, 30, 4}}, 90), input_of(0, "0", 0),
       "2\t.333\t600\t.500\t24.00\tNAN\t0\tNAN\tF", "Ritardo.Medio\tNAN\t[s]"},
      {"no flow at all", design_of({{{2}, 0, 1800}}, {{{2}, 30, 4}}, 90), input_of(),
       "2\t.333\t600\t.000\t.00\t.00\t0\t.00\t-", "Ritardo.Medio\t.000\t[s]"},
  };
  // lines[4] is the row of the first lane group. The second-to-last line holds the mean delay,
  // whatever the number of groups.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingFeedback feedback;
    const ReportLines lines = verification_report(c.design, c.input, verify(c.design, c.input, feedback));
    EXPECT_EQ(lines[4], c.line);
    EXPECT_EQ(lines[lines.size() - 2], c.mean);
  }
}

TEST(Verification, GreenRatioOfTheLastPhaseThatServesTheLaneGroup) {
  // Lane group "1,2": movement 1 in phase 1, movement 2 in phase 3. Movement 7 is in no lane group.
  const PhasingDesign design = design_of({{{1, 2}, 300, 1800}}, {{{1}, 40, 4}, {{7}, 10, 4}, {{2}, 20, 4}}, 100);
  RecordingFeedback feedback;
  const Verification verification = verify(design, input_of(), feedback);
  EXPECT_DOUBLE_EQ(verification.lane_groups[0].green_ratio, 0.2);
  EXPECT_EQ(feedback.messages, std::vector<std::string>{testing::kNoLaneGroupText});
}

// Zero, including -0.0, means no delay and gives "-", while any negative delay grades A. The pairs
// 10 / 10.001 and 80 / 80.001 show that each threshold value belongs to the better grade. NaN and
// infinity grade F.
TEST(Verification, GradesOfTheControlDelay) {
  const struct {
    double delay;
    const char* grade;
  } cases[] = {
      // clang-format off
      {0, "-"},  {-0.0, "-"}, {-3, "A"},     {10, "A"}, {10.001, "B"}, {20, "B"}, {35, "C"},
      {35.5, "D"}, {55, "D"}, {80, "E"},  {80.001, "F"}, {kNaN, "F"},
      {std::numeric_limits<double>::infinity(), "F"},
      // clang-format on
  };
  for (const auto& c : cases) EXPECT_EQ(delay_grade(c.delay), c.grade) << c.delay;
}

// Movement 2 served in phase 1 of a cycle of 90 s.
MemoryIntersection served_intersection(int flow) {
  // The twelve entries are flows by movement, so only movement 2 carries traffic. mark puts it in
  // the first phase.
  MemoryIntersection intersection = neutral_intersection({0, flow, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  mark(intersection, 0, {2});
  return intersection;
}

// Lost time is read only when the real cycle is not 0. T and d3 are read only when some group has
// flow. A blank or malformed field that is never read throws nothing. When one is read and fails,
// the report must be exactly as it was before verify_phasing.
TEST(Verification, ReadsOnlyWhatItNeedsAndLeavesTheReportOnAnError) {
  const struct {
    const char* what;
    int flow;
    std::int32_t real_cycle;
    TimingField field;
    const char* text;
    const char* message;
  } cases[] = {
      {"lost time", 300, 90, TimingField::LostTime, "", "'' is not a valid floating point value"},
      {"lost time, cycle 0", 300, 0, TimingField::LostTime, "", "no error"},
      {"T", 300, 90, TimingField::AnalysisPeriod, "0,25", "'0,25' is not a valid floating point value"},
      {"T without flow", 0, 90, TimingField::AnalysisPeriod, "", "no error"},
      {"d3", 300, 90, TimingField::InitialQueueDelay, "x", "'x' is not a valid floating point value"},
      {"d3 without flow", 0, 90, TimingField::InitialQueueDelay, "x", "no error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryIntersection intersection = served_intersection(c.flow);
    MemoryReport report;
    RecordingFeedback feedback;
    PhasingDesign design = design_phasing(intersection, report, feedback);
    // The real cycle is overridden after design_phasing, so the lost-time case can reach
    // verification with a cycle of 0.
    design.timing.real_cycle = c.real_cycle;
    // The bad text is set only after the design is made, so verify_phasing is the only code that
    // reads it.
    intersection.set_timing(c.field, c.text);
    const ReportLines before = report.lines();
    EXPECT_EQ(conversion_error_of([&] { verify_phasing(design, intersection, report, feedback); }), c.message);
    // conversion_error_of is compared with the text "no error" in the cases where every field that
    // is read converts.
    if (std::string(c.message) != "no error") {
      EXPECT_EQ(report.lines(), before);
    } else {
      EXPECT_EQ(report.lines().back().substr(0, 10), "LoS.Medio\t");
    }
  }
}

}  // namespace
}  // namespace vialtra::signal
