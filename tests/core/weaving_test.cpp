// Weaving zones: the worked examples, the families, the constrained recomputation, the power
// rule and the grade thresholds of the two road kinds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "error_message.hpp"
#include "number_input.hpp"
#include "recording_feedback.hpp"
#include "weaving.hpp"

namespace vialtra::weaving {
namespace {

using Settings = std::vector<std::pair<const char*, const char*>>;

// Four lanes, VFL 110, the given length and flows A-C, A-D, B-C, B-D.
Settings example(const char* length, const char* ac, const char* ad, const char* bc, const char* bd) {
  // A-C and B-D are the outer, non-weaving flows. A-D and B-C are the weaving ones, as the Qo and
  // Qs report lines show.
  return {{"corsie_TXT", "4"}, {"VFL_TXT", "110"}, {"lunghezza_TXT", length}, {"Q_AC_TXT", ac},
          {"Q_AD_TXT", ad},    {"Q_BC_TXT", bc},   {"Q_BD_TXT", bd}};
}
// Weaving flow 400 + 300 = 700 of 2800 gives VR 0.25. Ns stays under Nsmax, so one pass is enough.
const Settings kMajorWeave = example("300", "2000", "400", "300", "100");
// Weaving flow 1200 + 900 = 2100 of 4200 gives VR 0.5, and with the shorter length Ns goes past
// Nsmax.
const Settings kHeavyWeave = example("200", "2000", "1200", "900", "100");

Settings with(Settings settings, const Settings& more) {
  settings.insert(settings.end(), more.begin(), more.end());
  return settings;
}

TextTable texts_with(const Settings& settings) {
  TextTable texts(kControls);
  for (const auto& [control, text] : settings) texts.set_text(control, text);
  return texts;
}

// Each call builds a fresh report, but the feedback is shared by the caller, so tones and messages
// add up across calls.
ReportLines calculated(const Settings& settings, testing::RecordingFeedback& feedback) {
  TextTable texts = texts_with(settings);
  MemoryReport results;
  calculate(texts, results, feedback);
  return results.lines();
}

// No report and no feedback are involved, so a test can read the passes and flags of the Result
// directly.
Result computed(const Settings& settings) { return compute(read_input(texts_with(settings))); }

// Ns 1.1968 ≤ Nsmax 1.4, so the first constants are kept. V and D come from this single pass, and
// the grade follows from D.
TEST(Weaving, UnconstrainedMajorWeave) {
  testing::RecordingFeedback feedback;
  const ReportLines expected = {
      "Qo1 :\t2000\tQo2 :\t100",
      "Qs1 :\t400\tQs2 :\t300",
      "Qs :\t700\tQns :\t2100",
      "Q :\t2800",
      "VR :\t0.25",
      "a(s) :\t0.15\tb :\t2.2\tc :\t0.97\td :\t0.8",
      "a(ns) :\t0.0035\tb :\t4\tc :\t1.3\td :\t0.75",
      "Ws :\t0.5684\tWns :\t0.243",
      "Vs :\t83.9343\tVns :\t99.6241",
      "Ns :\t1.1968\tNsmax :\t1.4",
      "valori confermati : Ns <= Nsmax",
      "funzionamento equilibrato e non costretto, le velocità delle correnti, in scambio e non, sono paragonabili fra "
      "loro",
      "V :\t95.1763",
      "D :\t7.3548",
      "",
      "***** Livello di Servizio B *****",
      "Si verificano in misura molto ridotta fenomeni di turbolenza",
  };
  EXPECT_EQ(calculated(kMajorWeave, feedback), expected);
  EXPECT_EQ(feedback.tones_played, testing::completion_chime());
}

// Ns 1.8967 > 1.4, so the constrained constants are printed and a second pass runs. V and D come
// from that second pass.
TEST(Weaving, ConstrainedOperationIsRecomputed) {
  testing::RecordingFeedback feedback;
  const ReportLines expected = {
      "Qo1 :\t2000\tQo2 :\t100",
      "Qs1 :\t1200\tQs2 :\t900",
      "Qs :\t2100\tQns :\t2100",
      "Q :\t4200",
      "VR :\t0.5",
      "a(s) :\t0.15\tb :\t2.2\tc :\t0.97\td :\t0.8",
      "a(ns) :\t0.0035\tb :\t4\tc :\t1.3\td :\t0.75",
      "Ws :\t1.7399\tWns :\t1.1569",
      "Vs :\t58.3079\tVns :\t67.5808",
      "Ns :\t1.8967\tNsmax :\t1.4",
      "a(s) :\t0.35\tb :\t2.2\tc :\t0.97\td :\t0.8",
      "a(ns) :\t0.002\tb :\t4\tc :\t1.3\td :\t0.75",
      "valori NON confermati : Ns > Nsmax",
      "funzionamento costretto, vi è meno spazio di quello che sarebbe necessario per lo scambio e le correnti "
      "interessate sperimentano condizioni di circolazione meno buone",
      "Ws :\t4.0598\tWns :\t0.6611",
      "Vs :\t42.578\tVns :\t80.5892",
      "Ns :\t2.1768\tNsmax :\t1.4",
      "V :\t55.7182",
      "D :\t18.8448",
      "",
      "***** Livello di Servizio D *****",
      "Notevoli turbolenze e quasi tutti i veicoli subiscono elevati rallentamenti",
  };
  EXPECT_EQ(calculated(kHeavyWeave, feedback), expected);
}

TEST(Weaving, FamiliesDecideTheConstantsAndTheLanesFormula) {
  // Type B1 on the major weave: Vs 90.73, Vns 104.3246, Ns 1.3882 against 3.5, D 6.9612.
  testing::RecordingFeedback feedback;
  // B1 gives the same 17 lines as the unconstrained default, with its own constants and an Nsmax
  // of 3.5.
  const ReportLines b1 = calculated(with(kMajorWeave, {{"tipi_GRP", "tipo_B1"}}), feedback);
  ASSERT_EQ(b1.size(), 17u);
  EXPECT_EQ(b1[5], "a(s) :\t0.08\tb :\t2.2\tc :\t0.7\td :\t0.5");
  EXPECT_EQ(b1[6], "a(ns) :\t0.002\tb :\t6\tc :\t1\td :\t0.5");
  EXPECT_EQ(b1[8], "Vs :\t90.73\tVns :\t104.3246");
  EXPECT_EQ(b1[9], "Ns :\t1.3882\tNsmax :\t3.5");
  EXPECT_EQ(b1[13], "D :\t6.9612");
  EXPECT_EQ(b1[15], "***** Livello di Servizio B *****");

  const Result c1 = computed(with(kMajorWeave, {{"tipi_GRP", "tipo_C1"}}));
  EXPECT_DOUBLE_EQ(c1.max_weaving_lanes, 3.0);
  EXPECT_DOUBLE_EQ(c1.unconstrained->constants.weaving.b, 2.3);
  const Pass& p = *c1.unconstrained;  // the L term is added in family C
  // The lanes formula is evaluated with the pass's own speeds, so only its shape is checked: VR
  // 0.25 and L 300 inside, and the sum times the four lanes.
  EXPECT_DOUBLE_EQ(p.weaving_lanes,
                   4 * (((0.25 * 0.047 + 300 * 0.00036) - (p.non_weaving_speed - p.weaving_speed) * 0.0031) + 0.761));

  // The sub-types differ only in their pictures.
  const struct {
    const char* type;
    const char* same_as;
  } alike[] = {{"tipo_A2", "tipo_A1"}, {"tipo_B2", "tipo_B1"}, {"tipo_B3", "tipo_B1"}};
  for (const auto& a : alike) {
    SCOPED_TRACE(a.type);
    // Comparing whole reports of the constrained case checks both passes and the grade of each
    // sub-type.
    EXPECT_EQ(calculated(with(kHeavyWeave, {{"tipi_GRP", a.type}}), feedback),
              calculated(with(kHeavyWeave, {{"tipi_GRP", a.same_as}}), feedback));
  }
}

// With the default flows VR is NaN. Ns <= Nsmax does not hold for NaN, so the constrained branch
// runs and the report is 22 lines long. The grade is empty, yet the chime still plays.
TEST(Weaving, DefaultFlowsGiveNotANumberAndNoGrade) {
  testing::RecordingFeedback feedback;
  const ReportLines lines = calculated({}, feedback);
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines[4], "VR :\tNAN");
  EXPECT_EQ(lines[9], "Ns :\tNAN\tNsmax :\t1.4");
  EXPECT_EQ(lines[12], "valori NON confermati : Ns > Nsmax");  // no comparison holds with NAN
  EXPECT_EQ(lines[19], "");
  EXPECT_EQ(lines[20], "***** Livello di Servizio  *****");
  EXPECT_EQ(lines[21], "");
  EXPECT_EQ(feedback.tones_played, testing::completion_chime());
}

// With a length of 0 both speeds and the mean come out at exactly 24.
TEST(Weaving, ZeroLengthGivesTheMinimumSpeeds) {
  const Result r = computed(example("0", "2000", "400", "300", "100"));
  EXPECT_DOUBLE_EQ(r.unconstrained->weaving_speed, 24);
  EXPECT_DOUBLE_EQ(r.unconstrained->non_weaving_speed, 24);
  EXPECT_DOUBLE_EQ(r.mean_speed, 24);
}

// With no weaving flow the weaving lanes are 0, which stays within Nsmax, so the result is
// confirmed.
TEST(Weaving, NoWeavingFlowNeedsNoWeavingLanes) {
  const Result r = computed(example("300", "2000", "0", "0", "100"));
  EXPECT_DOUBLE_EQ(r.unconstrained->weaving_lanes, 0);
  EXPECT_TRUE(r.confirmed);
}

// A negative base works with an integer exponent but gives nullopt with a fractional one. 0 to the
// power 0 is 1, 0 to a negative power is infinity, and an overflow gives infinity rather than
// nullopt.
TEST(Weaving, PowerRule) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    double base, exponent;
    std::optional<double> expected;
  } cases[] = {
      // clang-format off
      {2, 3, 8},        {-2, 3, -8},         {2, -2, 0.25},   {-5, 0, 1},    {0, 0, 1},
      {0, 0.5, 0},      {0, -1, kInf},       {0, -0.5, kInf}, {-8, 1.0 / 3, std::nullopt},
      {-0.5, 2.2, std::nullopt},             {1e300, 2, kInf},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.base) + " ^ " + std::to_string(c.exponent));
    // Comparing optionals makes nullopt equal only nullopt, so a real 0 and a missing result stay
    // distinct.
    EXPECT_EQ(power(c.base, c.exponent), c.expected);
  }
  EXPECT_DOUBLE_EQ(*power(4, 0.5), 2);
  EXPECT_DOUBLE_EQ(*power(1.25, 2.2), std::exp(2.2 * std::log(1.25)));
  // A NaN base yields a NaN value rather than nullopt.
  EXPECT_TRUE(std::isnan(*power(std::nan(""), 0.5)));
}

TEST(Weaving, ANegativeBaseWithAFractionalExponentEndsAfterTheFlowLines) {
  TextTable texts = texts_with(example("-200", "2000", "1200", "900", "100"));
  MemoryReport results;
  testing::RecordingFeedback feedback;
  // A negative length drives a negative base under a fractional exponent. calculate then throws
  // InvalidOperation after the flow lines are written.
  EXPECT_EQ(testing::error_message<InvalidOperation>([&] { calculate(texts, results, feedback); }),
            "Invalid floating point operation");
  const ReportLines expected = {"Qo1 :\t2000\tQo2 :\t100", "Qs1 :\t1200\tQs2 :\t900", "Qs :\t2100\tQns :\t2100",
                                "Q :\t4200", "VR :\t0.5"};
  // The five lines before the failure stay in the report, and no chime plays.
  EXPECT_EQ(results.lines(), expected);
  EXPECT_TRUE(feedback.tones_played.empty());
}

// The pairs 27 / 27.0001 on a motorway show that a threshold value belongs to the better grade.
// Motorway and multi-lane limits differ, so 8 is B on a motorway but A on a multi-lane road. NaN
// gives the empty grade on both.
TEST(Weaving, GradeThresholdsOfTheTwoRoadKinds) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double density;
    const char* motorway;
    const char* multi_lane;
  } cases[] = {
      // clang-format off
      {6, "A", "A"},  {8, "B", "A"},  {12, "B", "B"}, {15, "C", "B"},  {17, "C", "C"}, {20, "D", "C"},
      {22, "D", "D"}, {23, "E", "D"}, {25, "E", "E"}, {27, "E", "F"},  {27.0001, "F", "F"}, {kNaN, "", ""},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.density);
    EXPECT_EQ(zone_grade(c.density, Road::Motorway), c.motorway);
    EXPECT_EQ(zone_grade(c.density, Road::MultiLane), c.multi_lane);
  }
  // The road kind reaches the grade: the major weave's D 7.3548 is "A" on a multi-lane road.
  EXPECT_EQ(computed(with(kMajorWeave, {{"strada_GRP", "Strada"}})).grade, "A");
}

TEST(Weaving, FieldsAreReadAfterClearingInTheirOrder) {
  // VFL is read first, so its error is the one shown even though the flows come first on screen.
  TextTable texts = texts_with({{"Q_AC_TXT", "x"}, {"VFL_TXT", "1 1"}});
  MemoryReport results;
  results.append(std::vector<std::string>{"previous report"});
  testing::RecordingFeedback feedback;
  EXPECT_EQ(testing::error_message<ConversionError>([&] { calculate(texts, results, feedback); }),
            "'1 1' is not a valid floating point value");
  // The report is cleared before any field is read, so the seeded line is gone even though the
  // calculation fails.
  EXPECT_TRUE(results.lines().empty());
  EXPECT_TRUE(feedback.tones_played.empty());
}

}  // namespace
}  // namespace vialtra::weaving
