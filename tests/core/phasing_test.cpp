// The phasing command: its stages in order, where an error ends it, and the key results beside the report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "golden_cases.hpp"
#include "intersection_file.hpp"
#include "phasing.hpp"
#include "recording_feedback.hpp"
#include "signal_fixture.hpp"
#include "text_file.hpp"

namespace vialtra::signal {
namespace {

using testing::conversion_error_of;
using testing::mark;
using testing::neutral_intersection;
using vialtra::testing::RecordingFeedback;

// The runner's realistic case: eight lane groups, four phases, graded "D" overall.
MemoryIntersection realistic_intersection() {
  // The rows are numbered before the file's contents are read into them.
  MemoryIntersection intersection;
  number_rows(intersection);
  read_intersection(
      read_text_file(vialtra::testing::golden_path("semaforo_realistic_intersection", "input/incrocio.sem")),
      intersection);
  return intersection;
}

// Records which stages returned, and how many report lines there were at that moment.
class StageLog final : public PhasingStages {
 public:
  // Keeps a reference to the report, which must outlive the log.
  explicit StageLog(const MemoryReport& report) : report_(report) {}
  void designed(const PhasingDesign& design) override {
    log.push_back("designed " + std::to_string(design.lane_groups.size()) + " lane groups, " + lines());
  }
  void drawn(const PhaseDiagram& diagram) override {
    log.push_back("drawn " + std::to_string(diagram.bitmap_width) + "x" + std::to_string(diagram.bitmap_height) + ", " +
                  lines());
  }
  void verified(const Verification& verification, const KeyResults& key_results) override {
    log.push_back("verified " + verification.mean_grade + " " + key_results.grade + ", " + lines());
  }
  std::vector<std::string> log;

 private:
  // The report's line count at the moment a stage returns.
  std::string lines() const { return std::to_string(report_.lines().size()) + " lines"; }
  const MemoryReport& report_;
};

TEST(PhasingCommand, StagesReturnInOrderWithTheirLinesWritten) {
  MemoryIntersection intersection = realistic_intersection();
  MemoryReport report;
  report.append(std::vector<std::string>{"an earlier run"});
  StageLog stages(report);
  RecordingFeedback feedback;
  // 22 lines are written by the time the design returns. Drawing adds none, and verification adds
  // 15 more to reach 37. The requested size 900 × 200 is the size of the drawn bitmap.
  const PhasingResults results = run_phasing(intersection, {900, 200}, report, feedback, stages);
  // 1 + 8 lines of factors, 1 + 1 + 4 of phases, 1 + 6 of cycles; then 4 + 8 + 3 of verification.
  EXPECT_EQ(stages.log, (std::vector<std::string>{"designed 8 lane groups, 22 lines", "drawn 900x200, 22 lines",
                                                  "verified D D, 37 lines"}));
  EXPECT_EQ(report.lines().size(), 37u);
  EXPECT_EQ(report.lines().front(), "Manovre\tFb\tFi\tFtp\tFp\tFbus\tFa\tFu\tFd\tFs\tFS\tQ\tGamma");
  EXPECT_EQ(results.diagram.bitmap_width, 900);
  EXPECT_EQ(results.design.timing.real_cycle, 95);
  EXPECT_TRUE(feedback.messages.empty());
  EXPECT_TRUE(feedback.tones_played.empty());  // the command plays no chime
}

TEST(PhasingCommand, AConversionErrorEndsItAfterTheStagesBeforeIt) {
  const struct {
    const char* what;
    int row;  // a movement row, or -1 for d3
    const char* text;
    const char* error;
    std::vector<std::string> stages;
    std::size_t lines;
  } cases[] = {
      // clang-format off
      {"a flow", 7, "abc", "'abc' is not a valid floating point value", {}, 1},
      {"d3", -1, "x", "'x' is not a valid floating point value",
       {"designed 8 lane groups, 22 lines", "drawn 720x157, 22 lines"}, 22},
      // clang-format on
  };
  // A bad flow fails before any stage returns, so the report keeps its one earlier line. A bad d3
  // fails after drawing, with only the 22 design lines written. A lane count of 0 has already
  // become "1" in the intersection in both cases.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryIntersection intersection = realistic_intersection();
    if (c.row >= 0) intersection.set_movement_cell(c.row, kColumnFlow, c.text);
    if (c.row < 0) intersection.set_timing(TimingField::InitialQueueDelay, c.text);
    intersection.set_movement_cell(2, kColumnLaneCount, "0");
    MemoryReport report;
    report.append(std::vector<std::string>{"an earlier run"});
    StageLog stages(report);
    RecordingFeedback feedback;
    EXPECT_EQ(conversion_error_of([&] { run_phasing(intersection, kInitialDiagramSize, report, feedback, stages); }),
              c.error);
    EXPECT_EQ(stages.log, c.stages);
    EXPECT_EQ(report.lines().size(), c.lines);
    EXPECT_EQ(intersection.movement_cell(2, kColumnLaneCount), "1");  // the repair stays
  }
}

TEST(PhasingCommand, KeyResultsAreTheFiguresOfTheVerificationBlock) {
  MemoryIntersection intersection = realistic_intersection();
  MemoryReport report;
  RecordingFeedback feedback;
  // The report is empty beforehand and is not checked here; only the returned key results are.
  const KeyResults key_results = run_phasing(intersection, kInitialDiagramSize, report, feedback).key_results;

  // "Ritardo.Medio\t52.112\t[s]" and "LoS.Medio\tD".
  EXPECT_EQ(key_results.grade, "D");
  EXPECT_EQ(key_results.headline.key, "mean_delay");
  EXPECT_EQ(key_results.headline.label, "Ritardo.Medio");
  EXPECT_EQ(key_results.headline.unit, "s");
  EXPECT_NEAR(key_results.headline.value, 52.112, 5e-4);

  // The lines "Manovre\tRV\tcapac.\tx\td1\td2\td3\td\tLoS", unrounded.
  // clang-format off
  const struct {
    const char* name;
    double x;
    double d;
    const char* grade;
  } lines[] = {{"1", .645, 65.85, "E"},    {"2,3", .892, 58.78, "E"}, {"4", .496, 56.10, "E"},
               {"5", .538, 33.79, "C"},    {"6", .145, 26.82, "C"},   {"7,8", .722, 51.15, "D"},
               {"9", .273, 37.32, "D"},    {"10,11,12", .861, 68.47, "E"}};
  // clang-format on
  ASSERT_EQ(key_results.elements.size(), std::size(lines));
  // Elements follow the lane groups' report order, each with control delay then saturation degree.
  // The tolerances allow for rounding in the expected figures.
  for (std::size_t index = 0; index < std::size(lines); ++index) {
    const KeyElement& element = key_results.elements[index];
    SCOPED_TRACE(element.name);
    EXPECT_EQ(element.name, lines[index].name);
    EXPECT_EQ(element.grade, lines[index].grade);
    ASSERT_EQ(element.figures.size(), 2u);
    EXPECT_EQ(element.figures[0].key, "control_delay");
    EXPECT_EQ(element.figures[0].unit, "s");
    EXPECT_NEAR(element.figures[0].value, lines[index].d, 5e-3);
    EXPECT_EQ(element.figures[1].key, "saturation_degree");
    EXPECT_NEAR(element.figures[1].value, lines[index].x, 5e-4);
  }
}

TEST(PhasingCommand, NoDelayIsNoGrade) {
  // Movement 2 alone has flow; the other lane groups write "-" where the grade would be.
  std::array<int, 12> flows{};
  // Index 1 is movement 2.
  flows[1] = 300;
  MemoryIntersection intersection = neutral_intersection(flows);
  mark(intersection, 0, {2, 5});
  mark(intersection, 1, {1, 4, 7, 8, 10, 11});
  MemoryReport report;
  RecordingFeedback feedback;
  const KeyResults served = run_phasing(intersection, kInitialDiagramSize, report, feedback).key_results;
  EXPECT_EQ(served.elements.at(1).grade, "B");
  EXPECT_EQ(served.elements.at(0).grade, "");
  // Twelve lane group lines, then an empty line and the two mean lines.
  const std::string& first_group = report.lines().at(report.lines().size() - 15);
  EXPECT_EQ(first_group.substr(0, 2), "1\t");
  EXPECT_EQ(first_group.substr(first_group.size() - 2), "\t-");

  // No flow at all: a mean delay of 0, "LoS.Medio\t-".
  intersection.set_movement_cell(1, kColumnFlow, "0");
  // The same report and feedback are reused, and the report's last line is rewritten. With no flow
  // the mean delay is 0 and there is no grade.
  const KeyResults idle = run_phasing(intersection, kInitialDiagramSize, report, feedback).key_results;
  EXPECT_EQ(report.lines().back(), "LoS.Medio\t-");
  EXPECT_EQ(idle.grade, "");
  EXPECT_EQ(idle.headline.value, 0);
}

}  // namespace
}  // namespace vialtra::signal
