// The two-way stop-controlled intersection: the default example, the lane checks and the odd inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "error_message.hpp"
#include "number_input.hpp"
#include "recording_feedback.hpp"
#include "stop_controlled.hpp"

namespace vialtra::stop_controlled {
namespace {

using testing::RecordingFeedback;

// Starts from the default text of every control, overrides the named ones, then parses settings
// before movements. The lane check and the report in calculate are never run.
Input input_with(const std::vector<std::pair<const char*, const char*>>& changes) {
  TextTable texts(kControls);
  for (const auto& [control, text] : changes) texts.set_text(control, text);
  return {read_settings(texts), read_movements(texts)};
}

// Movements are numbered 1 to 12 and stored at number-1. The number is not checked, so it must
// stay in that range.
const MovementResult& movement(const Result& result, int number) {
  return result.movements[static_cast<std::size_t>(number - 1)];
}

// calculate appends to what the report already holds rather than replacing it. It writes a
// 10-column table, a blank line, then the delay table. Each grade is separated from the queue by
// two tabs, and the major movements 2, 3, 5 and 6 show only zeros.
TEST(StopControlled, DefaultsAppendBothTablesBelowThePreviousLines) {
  TextTable texts(kControls);
  MemoryReport results;
  results.append(std::vector<std::string>{"earlier report"});
  RecordingFeedback feedback;
  calculate(texts, results, feedback);

  // Grades follow the delays: 43.05 s is E, 29.04 s is D, 24.09 s is C and 9.63 s is A.
  const ReportLines expected = {
      "earlier report",
      "Flusso\tTcx\tTfx\tqcx\tCp,x\tPoj\tfk\tCex\tdx\tQ95",
      "1\t4.2\t2.29\t240\t1281.13\t0.94\t0\t1281.13\t8\t0.2",
      "2\t0\t0\t0\t0\t0\t0\t0\t0\t0",
      "3\t0\t0\t0\t0\t0\t0\t0\t0\t0",
      "4\t4.2\t2.29\t230\t1292.15\t0.88\t0\t1292.15\t8.15\t0.39",
      "5\t0\t0\t0\t0\t0\t0\t0\t0\t0",
      "6\t0\t0\t0\t0\t0\t0\t0\t0\t0",
      "7\t7.2\t3.59\t915\t245.26\t0.65\t0.58\t143.22\t43.05\t1.43",
      "8\t6.6\t4.09\t885\t275.5\t0.82\t0.83\t228.31\t24.09\t0.62",
      "9\t6.3\t3.39\t185\t837.1\t0.93\t0\t837.1\t9.63\t0.23",
      "10\t7.2\t3.59\t890\t255.11\t0.61\t0.7\t178.75\t37.54\t1.71",
      "11\t6.6\t4.09\t885\t275.5\t0.65\t0.83\t228.31\t29.04\t1.5",
      "12\t6.3\t3.39\t195\t826.35\t0.92\t0\t826.35\t9.76\t0.28",
      "",
      "Flusso\tdx\tQ95\tLivello Servizio",
      "1\t8\t0.2\t\tA",
      "2\t0\t0\t\tA",
      "3\t0\t0\t\tA",
      "4\t8.15\t0.39\t\tA",
      "5\t0\t0\t\tA",
      "6\t0\t0\t\tA",
      "7\t43.05\t1.43\t\tE",
      "8\t24.09\t0.62\t\tC",
      "9\t9.63\t0.23\t\tA",
      "10\t37.54\t1.71\t\tE",
      "11\t29.04\t1.5\t\tD",
      "12\t9.76\t0.28\t\tA",
  };
  EXPECT_EQ(results.lines(), expected);
  EXPECT_EQ(feedback.tones_played, testing::completion_chime());
  EXPECT_TRUE(feedback.messages.empty());
}

// Lane counts below 1, on the major street or in N, give one message. Counts of 1 or more other
// than 2 or 4 give the other. Either way no report is written, but the chime still plays.
TEST(StopControlled, LaneCountsWithoutAMethodWarnAndChimeWithoutReport) {
  const std::string below_one = "Le corsie strada principale e per le manovre 2 e 5 non possono essere inferiore ad 1";
  const std::string no_headways =
      "Il metodo vale solo per strade principali a 2 o a 4 corsie: indicare 2 o 4 corsie strada principale";
  const struct {
    const char* major_lanes;
    const char* through_lanes;
    // A reference to one of the two strings above, which live until the end of the test, so it
    // never dangles.
    const std::string& message;
  } cases[] = {
      // clang-format off
      {"0", "1", below_one}, {"2", "0", below_one}, {"-3", "1", below_one}, {"1", "1", no_headways},
      {"3", "1", no_headways}, {"6", "2", no_headways},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.major_lanes) + " " + c.through_lanes);
    TextTable texts(kControls);
    texts.set_text("corsie_Sprinc_TXT", c.major_lanes);
    texts.set_text("N_TXT", c.through_lanes);
    // If the movements were read before the check, this text would raise a conversion error
    // instead of the expected message.
    texts.set_text("Q_1_TXT", "not read");  // the movements come after the check
    MemoryReport results;
    RecordingFeedback feedback;
    calculate(texts, results, feedback);
    EXPECT_EQ(feedback.messages, std::vector<std::string>{c.message});
    EXPECT_TRUE(results.lines().empty());
    EXPECT_EQ(feedback.tones_played, testing::completion_chime());
  }
}

// Only the first bad text in reading order is reported: T before the lane counts, then the
// movements. Integers reject "2.0" and a trailing space, and "1e400" is rejected because it
// overflows. On any such error there is no report and no tone.
TEST(StopControlled, ConversionErrorsFollowTheReadingOrder) {
  const struct {
    std::vector<std::pair<const char*, const char*>> changes;
    const char* message;
  } cases[] = {
      // T comes before the lane counts, whose check comes before the movements.
      {{{"T_TXT", "0,25"}, {"corsie_Sprinc_TXT", "0"}}, "'0,25' is not a valid floating point value"},
      {{{"t3LT_TXT", ""}, {"N_TXT", "x"}}, "'' is not a valid floating point value"},
      {{{"corsie_Sprinc_TXT", "2.0"}}, "'2.0' is not a valid integer value"},
      {{{"N_TXT", "1 "}}, "'1 ' is not a valid integer value"},
      {{{"i_3_TXT", "abc"}, {"Q_4_TXT", "def"}}, "'abc' is not a valid floating point value"},
      {{{"Phv_12_TXT", "1e400"}}, "'1e400' is not a valid floating point value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    TextTable texts(kControls);
    for (const auto& [control, text] : c.changes) texts.set_text(control, text);
    MemoryReport results;
    RecordingFeedback feedback;
    EXPECT_EQ(testing::error_message<ConversionError>([&] { calculate(texts, results, feedback); }), c.message);
    EXPECT_TRUE(results.lines().empty());
    EXPECT_TRUE(feedback.tones_played.empty());
  }
}

// Neither the flow nor the period is rounded when read; input.movements[6] is movement 7.
TEST(StopControlled, FloatInputKeepsEveryDecimal) {
  const Input input = input_with({{"Q_7_TXT", "50.123456"}, {"T_TXT", "0.123456"}});
  EXPECT_DOUBLE_EQ(input.movements[6].flow, 50.123456);
  EXPECT_DOUBLE_EQ(input.settings.analysis_period, 0.123456);
}

// Each case changes one control and checks one movement to 1e-12. For example, a grade of 2 on
// movement 7 raises its critical headway from the default 7.2 to 7.6 and leaves the follow-up time
// at 3.59. A t3LT of 0.7 lowers movement 10 from 7.2 to 6.5.
TEST(StopControlled, HeadwaysFollowLanesGradeAndCorrection) {
  const struct {
    std::vector<std::pair<const char*, const char*>> changes;
    int movement;
    double critical;
    double follow_up;
  } cases[] = {
      // Four-lane major street: its base column and heavy-vehicle coefficients 2.0 and 1.0.
      {{{"corsie_Sprinc_TXT", "4"}}, 1, 4.3, 2.3},
      {{{"corsie_Sprinc_TXT", "4"}}, 9, 7.1, 3.4},
      {{{"corsie_Sprinc_TXT", "4"}}, 7, 7.7, 3.6},
      {{{"corsie_Sprinc_TXT", "4"}}, 8, 6.7, 4.1},
      // A grade counts in percent: 0.2 s per percent on 7, 8, 10 and 11, 0.1 on 9 and 12.
      {{{"i_7_TXT", "2"}}, 7, 7.6, 3.59},
      {{{"i_9_TXT", "2"}}, 9, 6.5, 3.39},
      {{{"i_1_TXT", "2"}}, 1, 4.2, 2.29},
      {{{"i_11_TXT", "-1"}}, 11, 6.4, 4.09},
      // t3LT comes off every critical headway, not off the follow-up time.
      {{{"t3LT_TXT", "0.7"}}, 10, 6.5, 3.59},
      {{{"Phv_4_TXT", "0"}}, 4, 4.1, 2.2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.movement);
    const Result result = compute(input_with(c.changes));
    const MovementResult& r = movement(result, c.movement);
    EXPECT_NEAR(r.critical_headway, c.critical, 1e-12);
    EXPECT_NEAR(r.follow_up_time, c.follow_up, 1e-12);
  }
}

// Against the defaults, N = 2 lowers 9 from 185 to 115, 12 from 195 to 120, 7 from 915 to 840 and
// 10 from 890 to 820. Movements 1, 4, 8 and 11 keep their default values.
TEST(StopControlled, ConflictingFlowsUseTheThroughLanes) {
  // N = 2 halves the through flows that 7, 9, 10 and 12 cross; 8 and 11 cross them whole.
  const Result result = compute(input_with({{"N_TXT", "2"}}));
  const struct {
    int movement;
    double conflicting;
  } cases[] = {{1, 240}, {4, 230}, {9, 115}, {12, 120}, {8, 885}, {11, 885}, {7, 840}, {10, 820}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.movement);
    EXPECT_DOUBLE_EQ(movement(result, c.movement).conflicting_flow, c.conflicting);
  }
}

// With zero conflicting flow, movement 1 gets zero capacity, delay and queue and a queue-free
// probability of 1, rather than a division by zero.
TEST(StopControlled, MovementsWithoutFlowOrConflict) {
  // No major flow westbound: movement 1 has nothing to cross; 8 and 11 yield to 4 alone.
  const Result result = compute(input_with({{"Q_5_TXT", "0"}, {"Q_6_TXT", "0"}, {"Q_9_TXT", "0"}}));
  const MovementResult& first = movement(result, 1);
  EXPECT_EQ(first.conflicting_flow, 0);
  EXPECT_EQ(first.potential_capacity, 0);
  EXPECT_EQ(first.capacity, 0);
  EXPECT_EQ(first.queue_free_probability, 1);
  EXPECT_EQ(first.delay, 0);
  EXPECT_EQ(first.queue_95, 0);
  EXPECT_DOUBLE_EQ(movement(result, 8).impedance_factor, movement(result, 4).queue_free_probability);
  EXPECT_DOUBLE_EQ(movement(result, 11).impedance_factor, movement(result, 4).queue_free_probability);

  // A yielding movement without flow: nothing computed, free of queue, grade "A".
  const MovementResult& idle = movement(result, 9);
  EXPECT_EQ(idle.critical_headway, 0);
  EXPECT_EQ(idle.queue_free_probability, 1);
  // The report holds index 0 for the header, indices 1 to 12 for movements, 13 for the blank line
  // and 14 for the second header. Movement 9 is therefore at 9 and 23, and movement 1 at 15.
  const ReportLines lines = report(result);
  EXPECT_EQ(lines[9], "9\t0\t0\t0\t0\t1\t0\t0\t0\t0");
  EXPECT_EQ(lines[23], "9\t0\t0\t\tA");
  EXPECT_EQ(lines[15], "1\t0\t0\t\tA");

  // The minor left turn without flow still gets its impedance factor.
  const Result no_left_turn = compute(input_with({{"Q_7_TXT", "0"}}));
  EXPECT_EQ(movement(no_left_turn, 7).capacity, 0);
  EXPECT_NEAR(movement(no_left_turn, 7).impedance_factor, 0.584, 1e-3);
  EXPECT_EQ(report(no_left_turn)[7], "7\t0\t0\t0\t0\t1\t0.58\t0\t0\t0");
}

// With T = 0 the delay and queue are NaN wherever the capacity is non-zero. They print as NAN, and
// the grade-less line ends after the queue with no tabs. Movement 2, which has no capacity, keeps
// 0 and A.
TEST(StopControlled, NotANumberReachesTheReportWithoutGrade) {
  // A period of 0: every movement with a capacity has an undefined delay and queue.
  const ReportLines no_period = report(compute(input_with({{"T_TXT", "0"}})));
  EXPECT_EQ(no_period[1], "1\t4.2\t2.29\t240\t1281.13\t0.94\t0\t1281.13\tNAN\tNAN");
  EXPECT_EQ(no_period[15], "1\tNAN\tNAN");
  EXPECT_EQ(no_period[16], "2\t0\t0\t\tA");
  EXPECT_EQ(no_period[26], "12\tNAN\tNAN");

  // A through flow above its capacity makes the left turn's impedance product negative.
  const Result overloaded = compute(input_with({{"Q_11_TXT", "600"}}));
  EXPECT_LT(movement(overloaded, 11).queue_free_probability, 0);
  EXPECT_TRUE(std::isnan(movement(overloaded, 7).impedance_factor));
  const ReportLines lines = report(overloaded);
  EXPECT_EQ(lines[7], "7\t7.2\t3.59\t1175\t162.36\tNAN\tNAN\tNAN\tNAN\tNAN");
  EXPECT_EQ(lines[21], "7\tNAN\tNAN");
}

// Each upper bound belongs to the lower grade: 10 is A and 10.0001 is B, 50 is E and 50.0001 is F,
// infinity is F. A negative delay or NaN gives the empty grade seen in the report.
TEST(StopControlled, DelayGrades) {
  const struct {
    double delay;
    const char* grade;
  } cases[] = {
      // clang-format off
      {0, "A"},      {10, "A"},     {10.0001, "B"}, {15, "B"},      {25, "C"},
      {35, "D"},     {50, "E"},     {50.0001, "F"}, {std::numeric_limits<double>::infinity(), "F"},
      {-0.01, ""},   {std::nan(""), ""},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delay);
    EXPECT_EQ(delay_grade(c.delay), c.grade);
  }
}

}  // namespace
}  // namespace vialtra::stop_controlled
