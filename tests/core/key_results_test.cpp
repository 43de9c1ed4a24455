// Key results beside the reports: each calculator's grade and headline agree with the report it wrote;
// the parts of the intersections are graded one by one; a refused input gives none.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "motorway.hpp"
#include "number_input.hpp"
#include "ramps.hpp"
#include "recording_feedback.hpp"
#include "roundabout.hpp"
#include "stop_controlled.hpp"
#include "two_lane_road.hpp"
#include "weaving.hpp"

namespace vialtra {
namespace {

using Settings = std::vector<std::pair<const char*, const char*>>;
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

// Runs a calculator's handler on its initial texts changed by the settings.
KeyResults run(const Calculator& calculator, const Settings& settings, ResultReport& report,
               testing::RecordingFeedback& feedback) {
  TextTable texts(calculator.controls);
  for (const auto& [control, text] : settings) texts.set_text(control, text);
  return calculator.calculate(texts, report, feedback);
}

KeyResults run(const Calculator& calculator, const Settings& settings = {}) {
  MemoryReport report;
  testing::RecordingFeedback feedback;
  return run(calculator, settings, report, feedback);
}

std::vector<std::string> element_names(const KeyResults& results) {
  std::vector<std::string> names;
  for (const KeyElement& element : results.elements) names.push_back(element.name);
  return names;
}

std::vector<std::string> element_grades(const KeyResults& results) {
  std::vector<std::string> grades;
  for (const KeyElement& element : results.elements) grades.push_back(element.grade);
  return grades;
}

// The headline of a facility graded as a whole, with the value its report prints (to the report's precision).
struct WholeFacilityCase {
  const char* name;
  const Calculator& calculator;
  Settings settings;
  const char* grade;
  const char* headline;
  double value;
  double precision;
};

TEST(KeyResults, AFacilityGradedAsAWholeHasItsReportsGradeAndHeadline) {
  const WholeFacilityCase cases[] = {
      // The motorway's density is Q / VFL of its report: 1793.04 / 90.2.
      {"motorway", motorway::kCalculator, {}, "D", "density", 1793.04 / 90.2, 0.001},
      // Vs 64.483 and PTC 60.775 both grade D: the following governs a tie.
      {"two-lane road", two_lane_road::kCalculator, {}, "D", "percent_following", 60.775, 0.0005},
      // Vs 44.483 grades E, below PTC's D: the speed governs.
      // clang-format off
      {"two-lane road, low speed", two_lane_road::kCalculator, {{"BVFL_TXT", "70"}}, "E", "average_speed", 44.483,
       0.0005},
      {"ramps", ramps::kCalculator, {}, "A", "influence_density", 3.402, 0.00005},
      // clang-format on
      // Without traffic the density is 0/0: no grade, and the figure says so.
      {"weaving", weaving::kCalculator, {}, "", "density", kNotANumber, 0},
  };
  for (const WholeFacilityCase& c : cases) {
    SCOPED_TRACE(c.name);
    const KeyResults results = run(c.calculator, c.settings);
    EXPECT_EQ(results.grade, c.grade);
    EXPECT_EQ(results.headline.key, c.headline);
    if (std::isnan(c.value)) {
      EXPECT_TRUE(std::isnan(results.headline.value));
    } else {
      EXPECT_NEAR(results.headline.value, c.value, c.precision);
    }
    ASSERT_EQ(results.elements.size(), 1u);
    EXPECT_EQ(results.elements[0].name, "");
    EXPECT_EQ(results.elements[0].grade, c.grade);
    EXPECT_EQ(results.elements[0].figures.front().key, results.headline.key);
  }
}

TEST(KeyResults, ARefusedInputGivesNoneAndAConversionErrorStillEndsTheHandler) {
  // State: a terrain no table covers; a major street of three lanes.
  // Expected: the message box, and an empty record.
  testing::RecordingFeedback feedback;
  MemoryReport report;
  EXPECT_EQ(run(two_lane_road::kCalculator, {{"AndTerreno_TXT", "montuoso"}}, report, feedback), KeyResults{});
  EXPECT_EQ(run(stop_controlled::kCalculator, {{"corsie_Sprinc_TXT", "3"}}, report, feedback), KeyResults{});
  EXPECT_EQ(feedback.messages.size(), 2u);
  EXPECT_THROW(run(motorway::kCalculator, {{"corsie_TXT", "due"}}), ConversionError);
  EXPECT_THROW(run(weaving::kCalculator, {{"lunghezza_TXT", "-200"}, {"Q_AC_TXT", "2000"}, {"Q_AD_TXT", "1200"}}),
               weaving::InvalidOperation);
}

TEST(KeyResults, TheStopControlledIntersectionGradesEachYieldingMovementWithTraffic) {
  // The report's second table: 1 A 8, 4 A 8.15, 7 E 43.05, 8 C 24.09, 9 A 9.63, 10 E 37.54, 11 D 29.04, 12 A 9.76.
  const KeyResults results = run(stop_controlled::kCalculator);
  EXPECT_EQ(element_names(results), (std::vector<std::string>{"Manovra 1", "Manovra 4", "Manovra 7", "Manovra 8",
                                                              "Manovra 9", "Manovra 10", "Manovra 11", "Manovra 12"}));
  EXPECT_EQ(element_grades(results), (std::vector<std::string>{"A", "A", "E", "C", "A", "E", "D", "A"}));
  EXPECT_EQ(results.grade, "E");
  EXPECT_EQ(results.headline.label, "Ritardo massimo");
  EXPECT_NEAR(results.headline.value, 43.05, 0.005);
  EXPECT_NEAR(results.elements[2].figures[0].value, 43.05, 0.005);

  // A movement without traffic is not graded.
  const KeyResults without_eight = run(stop_controlled::kCalculator, {{"Q_8_TXT", "0"}});
  EXPECT_EQ(without_eight.elements.size(), 7u);
  EXPECT_EQ(without_eight.elements[3].name, "Manovra 9");
}

// Arms 1, 3 and 4 each send 200 veq/h to every other arm; arm 2 sends nothing.
// Final table: RC 13, 0, 79, 1; classes "aleat.", none, "fluido", "aleat."; C.Tot 3042, C.Prat 2442.
// clang-format off
const Settings kArmTwoWithoutTraffic = {{"Q12_TXT", "200"}, {"Q13_TXT", "200"}, {"Q14_TXT", "200"},
                                        {"Q21_TXT", "0"},   {"Q23_TXT", "0"},   {"Q24_TXT", "0"},
                                        {"Q31_TXT", "200"}, {"Q32_TXT", "200"}, {"Q34_TXT", "200"},
                                        {"Q41_TXT", "200"}, {"Q42_TXT", "200"}, {"Q43_TXT", "200"}};
// clang-format on

TEST(KeyResults, TheRoundaboutTakesTheFinalTableArmByArmAndIsGradedByItsWorstClass) {
  const KeyResults results = run(roundabout::kCalculator, kArmTwoWithoutTraffic);
  EXPECT_EQ(element_names(results), (std::vector<std::string>{"Braccio 1", "Braccio 2", "Braccio 3", "Braccio 4", ""}));
  EXPECT_EQ(element_grades(results), (std::vector<std::string>{"aleat.", "", "fluido", "aleat.", "aleat."}));
  EXPECT_EQ(results.grade, "aleat.");
  // The smallest reserve among the arms with entering flow: arm 4's, not arm 2's 0.
  EXPECT_EQ(results.headline.key, "reserve_capacity");
  EXPECT_NEAR(results.headline.value, 1, 0.5);
  const KeyElement& whole = results.elements.back();
  EXPECT_NEAR(whole.figures[0].value, 3042, 0.5);  // C.Tot
  EXPECT_NEAR(whole.figures[1].value, 2442, 0.5);  // C.Prat

  // An absent arm has no element; one saturated arm grades the roundabout.
  EXPECT_EQ(element_names(run(roundabout::kCalculator, {{"ENT_4_TXT", "0"}})),
            (std::vector<std::string>{"Braccio 1", "Braccio 2", "Braccio 3", ""}));
  EXPECT_EQ(run(roundabout::kCalculator).grade, "saturo");
}

// Counts the iterations handed over.
class CountedIterations final : public IterationControl {
 public:
  void after_iteration() override { ++count; }
  bool should_stop() override { return false; }
  int count = 0;
};

TEST(KeyResults, ARoundaboutRunForItsKeyResultsOnlyIteratesAlikeWithoutWritingLines) {
  TextTable texts(roundabout::kControls);
  testing::RecordingFeedback feedback;
  MemoryReport written;
  CountedIterations written_iterations;
  const KeyResults from_report = roundabout::calculate(texts, written, feedback, written_iterations);
  DiscardedReport discarded;
  CountedIterations discarded_iterations;
  EXPECT_EQ(roundabout::calculate(texts, discarded, feedback, discarded_iterations), from_report);
  EXPECT_EQ(discarded_iterations.count, written_iterations.count);
  EXPECT_GT(written_iterations.count, 100);
  EXPECT_EQ(feedback.tones_played.size(), 2 * testing::completion_chime().size());
}

}  // namespace
}  // namespace vialtra
