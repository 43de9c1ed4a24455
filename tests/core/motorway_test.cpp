// The basic motorway segment: the default example, the band boundaries and the odd inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "error_message.hpp"
#include "golden_cases.hpp"
#include "los_grade.hpp"
#include "motorway.hpp"
#include "number_input.hpp"
#include "recording_feedback.hpp"

namespace vialtra::motorway {
namespace {

using SilentFeedback = testing::RecordingFeedback;

// Starts from the default texts and overwrites a single control, so each case moves only one input
// away from the default example.
Result compute_with(std::string_view control, std::string_view text) {
  TextTable texts(kControls);
  texts.set_text(control, text);
  return compute(read_input(texts));
}

// A full run writes the golden report, plays the completion chime tones in their order and shows
// no message.
TEST(Motorway, DefaultTextsGiveTheWorkedReport) {
  TextTable texts(kControls);
  MemoryReport results;
  SilentFeedback feedback;
  calculate(texts, results, feedback);
  EXPECT_EQ(results.lines(), testing::golden_report("autostrada_default"));
  EXPECT_EQ(feedback.tones_played, std::vector<Tone>(kCompletionChime.begin(), kCompletionChime.end()));
  EXPECT_TRUE(feedback.messages.empty());
}

// The density of about 19.88 falls in grade D.
TEST(Motorway, DefaultResultRecord) {
  TextTable texts(kControls);
  const Result r = compute(read_input(texts));
  EXPECT_NEAR(r.heavy_vehicle_factor, 0.96993, 1e-5);
  EXPECT_NEAR(r.flow_rate, 1793.04, 5e-3);
  EXPECT_DOUBLE_EQ(r.free_flow_speed, 90.2);
  EXPECT_NEAR(r.density, 19.88, 5e-3);
  EXPECT_EQ(r.grade, "D");
}

struct BandCase {
  const char* control;
  const char* text;
  // A pointer to member picks the result field that each case checks.
  double Result::*quantity;
  double expected;
};

TEST(Motorway, BandBoundaries) {
  const BandCase cases[] = {
      // Grade: the equivalents change above 5 and above 10.
      {"Pendenza_TXT", "5", &Result::truck_equivalent, 1.5},
      {"Pendenza_TXT", "5", &Result::recreational_equivalent, 1.2},
      {"Pendenza_TXT", "10", &Result::truck_equivalent, 2.5},
      {"Pendenza_TXT", "10", &Result::recreational_equivalent, 2.0},
      {"Pendenza_TXT", "10.5", &Result::truck_equivalent, 4.5},
      {"Pendenza_TXT", "10.5", &Result::recreational_equivalent, 4.0},
      // Lane width: closed below.
      {"LargCorsia_TXT", "3.6", &Result::lane_width_reduction, 0},
      {"LargCorsia_TXT", "3.5", &Result::lane_width_reduction, 1.0},
      {"LargCorsia_TXT", "3.0", &Result::lane_width_reduction, 10.6},
      {"LargCorsia_TXT", "2.8", &Result::lane_width_reduction, 10.6},
      // Interchange density: closed above.
      {"FattSvincoli_TXT", "0.3", &Result::interchange_reduction, 0},
      {"FattSvincoli_TXT", "0.31", &Result::interchange_reduction, 1.1},
      {"FattSvincoli_TXT", "1.2", &Result::interchange_reduction, 12.1},
      {"FattSvincoli_TXT", "4", &Result::interchange_reduction, 12.1},
      // Shoulder rows, closed above (two lanes by default).
      {"LargBanchina_TXT", "2.5", &Result::shoulder_reduction, 0},
      {"LargBanchina_TXT", "1.5", &Result::shoulder_reduction, 1.0},
      {"LargBanchina_TXT", "1.2", &Result::shoulder_reduction, 1.9},
      {"LargBanchina_TXT", "0.3", &Result::shoulder_reduction, 4.8},
      {"LargBanchina_TXT", "0.2", &Result::shoulder_reduction, 5.8},
      // Lanes: four lanes, and one lane reads the two-lane shoulder column.
      {"corsie_TXT", "4", &Result::lanes_reduction, 2.4},
      {"corsie_TXT", "4", &Result::shoulder_reduction, 0.7},
      {"corsie_TXT", "6", &Result::lanes_reduction, 0},
      {"corsie_TXT", "6", &Result::shoulder_reduction, 0.4},
      {"corsie_TXT", "1", &Result::shoulder_reduction, 1.9},
      {"corsie_TXT", "-3", &Result::shoulder_reduction, 1.9},
  };
  // compute_with builds a fresh table for each case, so no earlier override stays in effect.
  for (const BandCase& c : cases) {
    SCOPED_TRACE(std::string(c.control) + "=" + c.text);
    EXPECT_DOUBLE_EQ(compute_with(c.control, c.text).*c.quantity, c.expected);
  }
}

// Cases at each grade boundary show that a density equal to the limit (7, 11, 16, 22, 28) keeps
// the lower grade. One vehicle more moves it up. A negative volume still gives A.
TEST(Motorway, DensityGrades) {
  // A neutral segment: five lanes 3.6 wide, wide shoulders, level, few interchanges, only cars,
  // a design speed of 100 km/h; so the density is the volume / 500. Grades are closed above.
  TextTable texts(kControls);
  const std::pair<const char*, const char*> neutral[] = {
      // clang-format off
      {"corsie_TXT", "5"},           {"LargCorsia_TXT", "3.6"},   {"LargBanchina_TXT", "2"},
      {"VelocitaProg_TXT", "100"},   {"FattSvincoli_TXT", "0.3"}, {"PercMezziPesanti_TXT", "0"},
      {"PercMezziTuristici_TXT", "0"}, {"FattOraPunta_TXT", "1"},
      // clang-format on
  };
  // These overrides stay for the whole test; only the volume changes from case to case.
  for (const auto& [control, text] : neutral) texts.set_text(control, text);
  const struct {
    const char* volume;
    double density;
    const char* grade;
  } cases[] = {
      // clang-format off
      {"3500", 7, "A"},      {"3501", 7.002, "B"},   {"5500", 11, "B"},     {"5501", 11.002, "C"},
      {"8000", 16, "C"},     {"8001", 16.002, "D"},  {"11000", 22, "D"},    {"11001", 22.002, "E"},
      {"14000", 28, "E"},    {"14001", 28.002, "F"}, {"-100", -0.2, "A"},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.volume);
    texts.set_text("VolumeOraPunta_TXT", c.volume);
    const Result r = compute(read_input(texts));
    EXPECT_DOUBLE_EQ(r.density, c.density);
    EXPECT_EQ(r.grade, c.grade);
  }
}

// A peak hour factor of 0 makes the flow rate infinite, which grades as F and prints as INF. A
// zero volume on top gives 0 over infinity parts that end in a density that is not a number, and
// then the grade line stays empty.
TEST(Motorway, ZeroDivisorsFlowIntoTheReport) {
  TextTable texts(kControls);
  texts.set_text("FattOraPunta_TXT", "0");
  const Result r = compute(read_input(texts));
  EXPECT_TRUE(std::isinf(r.flow_rate));
  EXPECT_EQ(r.grade, "F");
  EXPECT_EQ(report(r)[7], "\tQ\tINF\t[veicoli/h]");

  texts.set_text("VolumeOraPunta_TXT", "0");
  const Result undefined = compute(read_input(texts));
  EXPECT_TRUE(std::isnan(undefined.density));
  EXPECT_EQ(report(undefined)[17], "\t\tLivello di servizio \t");
}

// A refused field throws ConversionError before anything is written. The earlier report stays as
// it was and no tone is played. corsie_TXT is read as an integer, so "2.0" is refused.
TEST(Motorway, ReadingStopsAtTheFirstBadFieldAndKeepsTheReport) {
  const struct {
    const char* control;
    const char* text;
    const char* message;
  } cases[] = {
      {"corsie_TXT", "2.0", "'2.0' is not a valid integer value"},
      {"LargCorsia_TXT", "3,5", "'3,5' is not a valid floating point value"},
      {"VolumeOraPunta_TXT", "", "'' is not a valid floating point value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    TextTable texts(kControls);
    texts.set_text(c.control, c.text);
    MemoryReport results;
    // A previous report is placed first so the test can check that a failed run leaves it
    // untouched.
    results.append(std::vector<std::string>{"previous report"});
    SilentFeedback feedback;
    EXPECT_EQ(testing::error_message<ConversionError>([&] { calculate(texts, results, feedback); }), c.message);
    EXPECT_EQ(results.lines(), ReportLines{"previous report"});
    EXPECT_TRUE(feedback.tones_played.empty());
  }
}

}  // namespace
}  // namespace vialtra::motorway
