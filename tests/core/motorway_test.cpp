// The basic motorway segment: the default example, the band boundaries and the odd inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "error_message.hpp"
#include "los_grade.hpp"
#include "motorway.hpp"
#include "number_input.hpp"
#include "recording_feedback.hpp"

namespace vialtra::motorway {
namespace {

using SilentFeedback = testing::RecordingFeedback;

Result compute_with(std::string_view control, std::string_view text) {
  TextTable texts(kControls);
  texts.set_text(control, text);
  return compute(read_input(texts));
}

TEST(Motorway, DefaultTextsGiveTheWorkedReport) {
  TextTable texts(kControls);
  MemoryReport results;
  SilentFeedback feedback;
  calculate(texts, results, feedback);

  const ReportLines expected = {
      "+--------------------------------------------------------+",
      "\t\tRISULTATI",
      "+--------------------------------------------------------+",
      "",
      "\tEhv \t1.5",
      "\tEt\t1.2",
      "\tFhv\t0.9699",
      "\tQ\t1793.04\t[veicoli/h]",
      "\tFn\t7.3\t[km/h]",
      "\tFs\t5\t[km/h]",
      "\tFc\t5.6\t[km/h]",
      "\tFb\t1.9\t[km/h]",
      "\tVFL\t90.2\t[km/h]",
      "\tQ*\t1747\t[veicoli/h]",
      "\tC\t2251\t[veicoli/h]",
      "",
      "+--------------------------------------------------------+",
      "\t\tLivello di servizio \tD",
      "+--------------------------------------------------------+",
  };
  EXPECT_EQ(results.lines(), expected);
  EXPECT_EQ(feedback.tones_played, std::vector<Tone>(kCompletionChime.begin(), kCompletionChime.end()));
  EXPECT_TRUE(feedback.messages.empty());
}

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
  for (const BandCase& c : cases) {
    SCOPED_TRACE(std::string(c.control) + "=" + c.text);
    EXPECT_DOUBLE_EQ(compute_with(c.control, c.text).*c.quantity, c.expected);
  }
}

TEST(Motorway, DensityGrades) {
  // Grades are judged on the density alone, intervals closed above.
  const struct {
    double density;
    const char* grade;
  } cases[] = {{7, "A"}, {7.0001, "B"}, {11, "B"}, {16, "C"}, {22, "D"}, {28, "E"}, {28.0001, "F"},
               {-5, "A"}, {std::numeric_limits<double>::infinity(), "F"}, {std::nan(""), ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.density);
    EXPECT_EQ(grade_closed_above(c.density, {7, 11, 16, 22, 28}), c.grade);
  }
}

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
    results.append(std::vector<std::string>{"previous report"});
    SilentFeedback feedback;
    EXPECT_EQ(testing::error_message<ConversionError>([&] { calculate(texts, results, feedback); }), c.message);
    EXPECT_EQ(results.lines(), ReportLines{"previous report"});
    EXPECT_TRUE(feedback.tones_played.empty());
  }
}

}  // namespace
}  // namespace vialtra::motorway
