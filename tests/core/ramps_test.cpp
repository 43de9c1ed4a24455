// Ramp junctions: the default and three-lane reports, the case rules, the branch boundaries
// and the grade descriptions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "field_rules.hpp"
#include "golden_cases.hpp"
#include "grade_descriptions.hpp"
#include "number_input.hpp"
#include "ramps.hpp"
#include "recording_feedback.hpp"

namespace vialtra::ramps {
namespace {

// Builds a TextTable from kControls, overrides only the listed controls, runs calculate into a
// fresh MemoryReport and returns its lines. The caller's feedback records the tones, so a test can
// check them after the call. An empty list leaves every control at its default text.
ReportLines calculated(const std::vector<std::pair<const char*, const char*>>& settings,
                       testing::RecordingFeedback& feedback) {
  TextTable texts(kControls);
  for (const auto& [control, text] : settings) texts.set_text(control, text);
  MemoryReport results;
  calculate(texts, results, feedback);
  return results.lines();
}

// The whole default report must match the stored golden case "rampa_default" line for line. The
// recorded tones must equal the completion chime exactly.
TEST(Ramps, DefaultTextsGiveACompleteReport) {
  testing::RecordingFeedback feedback;
  EXPECT_EQ(calculated({}, feedback), testing::golden_report("rampa_default"));
  EXPECT_EQ(feedback.tones_played, testing::completion_chime());
}

// Only six controls change and the rest keep their default texts, so the golden report
// "rampa_three_lanes" also depends on those defaults.
TEST(Ramps, ThreeLaneEntryWithoutAdjacentRamps) {
  testing::RecordingFeedback feedback;
  EXPECT_EQ(calculated({{"corsie_TXT", "3"},
                        {"VFL_TXT", "110"},
                        {"portata_monte_TXT", "3000"},
                        {"Rampa_E_portata_TXT", "600"},
                        {"Rampa_E_lunghezza_TXT", "250"},
                        {"Rampa_E_velocita_TXT", "60"}},
                       feedback),
            testing::golden_report("rampa_three_lanes"));
}

// Three lanes, Q 3000, Qr 600, La 250, SFR 60, Qm = Qv = 500. With these:
// entry: Lem 215.4, Lev 772.7, Pf(1) 0.6005, Pf(2) 0.55742 + 0.0002 Lm, Pf(3) 40 / Lv + 0.5487;
// exit:  Lem 1604.1, Lev 182.5, Pf(1) 0.6574, Pf(2) 0.6 + 92 / Lm,    Pf(3) 0.553 + 19 / Lv.
Input three_lanes(RampKind subject, RampKind upstream, RampKind downstream, double lm, double lv) {
  // Every field except the three ramp kinds and the two distances is fixed here, so the share each
  // case expects follows from the formulas listed above; lm becomes the upstream distance and lv
  // the downstream one.
  Input in;
  in.lanes = 3;
  in.free_flow_speed = 110;
  in.upstream_flow = 3000;
  in.ramp_flow = 600;
  in.ramp_length = 250;
  in.ramp_speed = 60;
  in.upstream_ramp_flow = 500;
  in.downstream_ramp_flow = 500;
  in.upstream_distance = lm;
  in.downstream_distance = lv;
  in.subject = subject;
  in.upstream = upstream;
  in.downstream = downstream;
  return in;
}

// The case lines with their values cut off ("Lem :\t215.4" becomes "Lem :").
std::vector<std::string> case_labels(const Result& r) {
  std::vector<std::string> labels;
  // When a line has no tab, find returns npos and substr(0, npos) keeps the whole line, so a bare
  // "Pf(1)" comes back unchanged.
  for (const std::string& line : r.case_lines) labels.push_back(line.substr(0, line.find('\t')));
  return labels;
}

// Each case sets the subject ramp and its two neighbours, then checks which case lines are written
// and the resulting share. For example, an entry with an exit upstream at Lm 100 takes Pf(2) =
// 0.55742 + 0.0002 × 100 = 0.57742. An entry with an exit downstream at Lv 500 takes Pf(3) = 40 /
// 500 + 0.5487 = 0.6287. With entries on both sides at 500, Pf(2) gives 0.65742.
TEST(Ramps, ThreeLaneCaseRules) {
  constexpr RampKind kIn = RampKind::Entry;
  constexpr RampKind kOut = RampKind::Exit;
  constexpr RampKind kNo = RampKind::None;
  const struct {
    RampKind subject, upstream, downstream;
    double lm, lv;
    std::vector<std::string> lines;
    double share;
  } cases[] = {
      // Entry: any adjacent ramp counts.
      {kIn, kNo, kNo, 0, 0, {"Pf(1)"}, 0.6005},
      {kIn, kIn, kNo, 300, 0, {"Lem :", "Lem < Lm  Pf(1)"}, 0.6005},
      {kIn, kOut, kNo, 100, 0, {"Lem :", "Lem >= Lm  Pf(2)"}, 0.57742},
      {kIn, kNo, kIn, 0, 1000, {"Lev :", "Lev < Lv  Pf(1)"}, 0.6005},
      {kIn, kNo, kOut, 0, 500, {"Lev :", "Lev >= Lv  Pf(3)"}, 0.6287},
      {kIn, kIn, kOut, 300, 1000, {"Lem :", "Lev :", "Lem < Lm  e  Lev < Lv  Pf(1)"}, 0.6005},
      {kIn, kOut, kIn, 100, 1000, {"Lem :", "Lev :", "Pf(3)"}, 0.5887},
      {kIn, kIn, kIn, 500, 500, {"Lem :", "Lev :", "Pf(2)"}, 0.65742},
      // Exit: only an entry upstream and an exit downstream count.
      {kOut, kNo, kNo, 0, 0, {"Pf(1)"}, 0.6574},
      {kOut, kNo, kIn, 0, 0, {"Pf(1)"}, 0.6574},
      {kOut, kOut, kNo, 0, 0, {"Pf(1)"}, 0.6574},
      {kOut, kOut, kIn, 0, 0, {"Pf(1)"}, 0.6574},
      {kOut, kIn, kNo, 2000, 0, {"Lem :", "Lem < Lm  Pf(1)"}, 0.6574},
      {kOut, kIn, kIn, 920, 0, {"Lem :", "Lem >= Lm  Pf(2)"}, 0.7},
      {kOut, kNo, kOut, 0, 200, {"Lev :", "Lev < Lv  Pf(1)"}, 0.6574},
      {kOut, kOut, kOut, 0, 100, {"Lev :", "Lev >= Lv  Pf(3)"}, 0.743},
      {kOut, kIn, kOut, 2000, 200, {"Lem :", "Lev :", "Lem < Lm  e  Lev < Lv  Pf(1)"}, 0.6574},
      {kOut, kIn, kOut, 1000, 100, {"Lem :", "Lev :", "Pf(3)"}, 0.743},
      // One distance long enough is not enough for Pf(1) in the double test.
      {kOut, kIn, kOut, 2000, 100, {"Lem :", "Lev :", "Pf(3)"}, 0.743},
  };
  // The exit shares follow the same way: Pf(2) at Lm 920 is 0.6 + 92 / 920 = 0.7, and Pf(3) at Lv
  // 100 is 0.553 + 19 / 100 = 0.743. The tolerance of 1e-12 only absorbs floating-point rounding.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.lines) + " Lm " + std::to_string(c.lm) + " Lv " + std::to_string(c.lv));
    const Result r = compute(three_lanes(c.subject, c.upstream, c.downstream, c.lm, c.lv));
    EXPECT_EQ(case_labels(r), c.lines);
    EXPECT_NEAR(r.share_next_to_ramp, c.share, 1e-12);
  }
}

// The probe reads the equilibrium distance that compute gives for an entry with an entry upstream,
// then feeds exactly that value back as Lm. The last case line must then be the ">=" branch, so a
// distance equal to the equilibrium counts as the adjacent-ramp case. The dereference relies on
// compute filling upstream_equilibrium for this layout.
TEST(Ramps, DistanceEqualToTheEquilibriumDistanceTakesTheAdjacentRampFormula) {
  const Input probe = three_lanes(RampKind::Entry, RampKind::Entry, RampKind::None, 0, 0);
  const double lem = *compute(probe).upstream_equilibrium;
  EXPECT_EQ(compute(three_lanes(RampKind::Entry, RampKind::Entry, RampKind::None, lem, 0)).case_lines.back(),
            "Lem >= Lm  Pf(2)");
  // The same check on the exit side: an exit downstream at exactly the downstream equilibrium
  // distance takes Pf(3).
  const double lev = *compute(three_lanes(RampKind::Exit, RampKind::None, RampKind::Exit, 0, 0)).downstream_equilibrium;
  EXPECT_EQ(compute(three_lanes(RampKind::Exit, RampKind::None, RampKind::Exit, 0, lev)).case_lines.back(),
            "Lev >= Lv  Pf(3)");
}

TEST(Ramps, LaneCountsOtherThanThree) {
  // This layout gave Pf(3) with three lanes. With four lanes the exit writes no case lines and
  // uses a fixed share of 0.436.
  Input four = three_lanes(RampKind::Exit, RampKind::Entry, RampKind::Exit, 1000, 100);
  four.lanes = 4;
  const Result exit_four = compute(four);
  EXPECT_TRUE(exit_four.case_lines.empty());
  EXPECT_DOUBLE_EQ(exit_four.share_next_to_ramp, 0.436);
  four.subject = RampKind::Entry;  // 0.2478 - (600 × 0.000125 - 250 × 0.05887 / 60)
  EXPECT_NEAR(compute(four).share_next_to_ramp, 0.2478 - (0.075 - 14.7175 / 60), 1e-12);

  // The copy keeps the entry subject set just above. The expected share in the previous check
  // works out to about 0.4181.
  Input fractional = four;
  fractional.lanes = 3.5;  // a share of 1 as for two lanes, but 1.5 outer lanes
  const Result r = compute(fractional);
  EXPECT_TRUE(r.case_lines.empty());
  EXPECT_DOUBLE_EQ(r.share_next_to_ramp, 1);
  EXPECT_DOUBLE_EQ(r.outer_lanes, 1.5);
}

// outer_lane_speed receives the speed 100 and the outer-lane flow. For an entry, flows below 500
// keep 100, and from 500 the speed falls by 0.0058 per unit: at 2300 it is 100 - 1800 × 0.0058 =
// 89.56. For an exit, the speed is 106 up to 1000 and then falls by 0.0062 per unit above 1000.
TEST(Ramps, OuterLaneSpeedRanges) {
  const struct {
    bool entry;
    double flow;
    double speed;
    const char* line;
  } cases[] = {
      {true, 499.9999, 100, "Qo < 500"},
      {true, 500, 100, "500 <= Qo <= 2300"},
      {true, 2300, 100 - 1800 * 0.0058, "500 <= Qo <= 2300"},
      {true, 2400, (100 - 100 * 0.01) - 10.52, "Qo > 2300"},
      {false, 1000, 106, "Qo <= 1000"},
      {false, 1100, 106 - 100 * 0.0062, "Qo > 1000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const OuterSpeed outer = outer_lane_speed(c.entry, 100, c.flow);
    EXPECT_DOUBLE_EQ(outer.speed, c.speed);
    EXPECT_EQ(outer.range_line, c.line);
  }
}

// Each limit belongs to the grade below it: 6 is still A and 6.0001 is B, 50 is E and 50.01 is F.
// A negative density falls in A, and NaN gives an empty grade.
TEST(Ramps, GradesByInfluenceAreaDensity) {
  // clang-format off
  const struct {
    double density;
    const char* grade;
  } cases[] = {{6, "A"},  {6.0001, "B"}, {12, "B"}, {17, "C"}, {22, "D"}, {30, "E"},
               {50, "E"}, {50.01, "F"},  {-3, "A"}, {std::numeric_limits<double>::quiet_NaN(), ""}};
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.density);
    EXPECT_EQ(influence_area_grade(c.density), c.grade);
  }
}

// With grade F the report ends with a blank line, the banner and the tab-separated description.
// With an empty grade the banner keeps two spaces and is followed by an empty line instead of a
// description.
TEST(Ramps, ReportClosesWithTheGradeBannerAndDescription) {
  Result r;
  r.grade = "F";
  ReportLines lines = report(r);
  EXPECT_EQ(ReportLines(lines.end() - 3, lines.end()),
            (ReportLines{"", "***** Livello di Servizio F *****",
                         "La domanda eccede la capacità\tCongestione e arresto totale"}));
  r.grade = "";
  lines = report(r);
  EXPECT_EQ(ReportLines(lines.end() - 2, lines.end()), (ReportLines{"***** Livello di Servizio  *****", ""}));
  // The exit reports its speed index as Ds.
  r.entry = false;
  EXPECT_EQ(report(r)[4], "Ds :\t0");
}

// The descriptions use the typographic apostrophe U+2019 rather than the ASCII one; "D" contains
// none.
TEST(GradeDescriptions, TypographicApostrophes) {
  EXPECT_EQ(grade_description("C"),
            "Perturbazione nelle correnti e le velocità nell\u2019area di influenza cominciano a diminuire");
  EXPECT_EQ(grade_description("E"),
            "Le velocità si riducono fortemente e si hanno aumenti di domanda, sia pure per brevi periodi, che "
            "possono condurre all\u2019arresto totale");
  EXPECT_EQ(grade_description("D"), "Notevoli turbolenze e quasi tutti i veicoli subiscono elevati rallentamenti");
}

// An empty V ramp flow fails to convert and calculate throws ConversionError. The earlier report
// line is already gone by then and no tone has played, so the report must be cleared before any
// field is read.
TEST(Ramps, ReportIsClearedBeforeTheFieldsAreRead) {
  TextTable texts(kControls);
  texts.set_text("Rampa_V_portata_TXT", "");  // read last, although its box is hidden
  MemoryReport results;
  results.append(std::vector<std::string>{"previous report"});
  testing::RecordingFeedback feedback;
  EXPECT_THROW(calculate(texts, results, feedback), ConversionError);
  EXPECT_TRUE(results.lines().empty());
  EXPECT_TRUE(feedback.tones_played.empty());
}

// Values below the minimum are replaced by the minimum written as text, together with the message.
// Values at or above the minimum, including 2.5 and " 3 " with spaces, are left alone, and so is
// an empty text.
TEST(FieldRules, LaneCountCorrections) {
  const struct {
    const char* text;
    int minimum;
    bool corrected;
  } cases[] = {
      // clang-format off
      {"1", 2, true}, {"1.9999", 2, true}, {"-4", 2, true}, {"2", 2, false}, {"2.5", 2, false}, {"", 2, false},
      {"0.5", 1, true}, {"0", 1, true},    {"1", 1, false}, {" 3 ", 1, false},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto correction = lane_count_correction(c.text, c.minimum);
    ASSERT_EQ(correction.has_value(), c.corrected);
    if (!correction) continue;
    EXPECT_EQ(correction->text, std::to_string(c.minimum));
    EXPECT_EQ(correction->message, "Il numero di corsie non può essere inferiore a " + std::to_string(c.minimum));
  }
  // A lone "-" is not a number and throws. emptied_field_text turns an empty field into "0" and
  // returns nullopt for "1".
  EXPECT_THROW(lane_count_correction("-", 2), ConversionError);
  EXPECT_EQ(emptied_field_text(""), "0");
  EXPECT_EQ(emptied_field_text("1"), std::nullopt);
}

}  // namespace
}  // namespace vialtra::ramps
