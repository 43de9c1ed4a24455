// The intersection model: lane lines of each configuration, row numbering, phase examples.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "intersection.hpp"

namespace vialtra::signal {
namespace {

// Each item text maps to a position in kLaneConfigurationSpecs, whose entry says which dividing
// lane lines are drawn: three lanes draw both, one lane draws neither.
TEST(LaneConfigurations, ItemsAndTheLaneLinesTheyShow) {
  const struct {
    const char* item;
    int position;
    bool left_through_line;
    bool through_right_line;
  } cases[] = {
      {"3 corsie", 0, true, true},
      {"2 corsie A", 1, false, true},
      {"2 corsie B", 2, true, false},
      {"1 corsia", 3, false, false},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(lane_configuration_index(c.item), c.position) << c.item;
    const LaneConfigurationSpec& declared = kLaneConfigurationSpecs[static_cast<std::size_t>(c.position)];
    EXPECT_EQ(declared.left_through_line, c.left_through_line) << c.item;
    EXPECT_EQ(declared.through_right_line, c.through_right_line) << c.item;
  }
  // A text that isn't one of the items gives -1.
  EXPECT_EQ(lane_configuration_index("2 corsie"), -1);
}

TEST(RowNumbers, OverwriteWhateverTheFirstColumnsHeld) {
  MemoryIntersection intersection;
  intersection.set_movement_cell(4, kColumnMovement, "da file");
  intersection.set_phase_cell(3, 0, "9");
  // Numbering replaces whatever the first columns held: "da file" in movement row 5 and "9" in
  // phase row 4.
  number_rows(intersection);
  for (int row = 0; row < kMovementRows; ++row) {
    EXPECT_EQ(intersection.movement_cell(row, kColumnMovement), std::to_string(row + 1));
  }
  for (int row = 0; row < kPhaseRows; ++row) EXPECT_EQ(intersection.phase_cell(row, 0), std::to_string(row + 1));
}

// Collects the movement columns 1 to 12 that hold any text in one phase row; column 0 holds the
// phase number and is skipped.
std::set<int> marked(const Intersection& intersection, int row) {
  std::set<int> movements;
  for (int column = 1; column < kPhaseColumns; ++column) {
    if (!intersection.phase_cell(row, column).empty()) movements.insert(column);
  }
  return movements;
}

TEST(PhaseExamples, FillThePhaseTableAndNothingElse) {
  const struct {
    PhaseExample example;
    std::set<int> phases[4];
  } cases[] = {
      {PhaseExample::SeparateLeftTurns, {{2, 3, 5, 6}, {1, 4}, {8, 9, 11, 12}, {7, 10}}},
      {PhaseExample::OneApproachAPhase, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}}},
      {PhaseExample::ThreeArms, {{2, 3, 5}, {4}, {7, 9}, {}}},
  };
  for (const auto& c : cases) {
    // State: numbered rows, a movement's data and an earlier example plus a stray mark.
    MemoryIntersection intersection;
    number_rows(intersection);
    intersection.set_movement_cell(0, kColumnFlow, "300");
    intersection.set_lane_configuration(Approach::East, 2);
    fill_phase_example(intersection, PhaseExample::SeparateLeftTurns);
    // An earlier example plus a stray mark on movement 12 of phase 4, so the new example must
    // clear old marks and not add to them; for ThreeArms, phase 4 must end up empty.
    intersection.set_phase_cell(3, 12, "1");
    // Below, this copy takes the resulting phase table, so the final comparison checks only that
    // everything outside it is unchanged.
    MemoryIntersection expected = intersection;

    fill_phase_example(intersection, c.example);
    for (int row = 0; row < kPhaseRows; ++row) {
      EXPECT_EQ(marked(intersection, row), c.phases[row]) << "phase " << row + 1;
      for (int movement : c.phases[row]) EXPECT_EQ(intersection.phase_cell(row, movement), "X");
      for (int column = 0; column < kPhaseColumns; ++column) {
        expected.set_phase_cell(row, column, intersection.phase_cell(row, column));
      }
      // The phase numbers in column 0 survive the example.
      EXPECT_EQ(intersection.phase_cell(row, 0), std::to_string(row + 1));
    }
    EXPECT_EQ(intersection, expected);  // movements, lanes, timing and name untouched
  }
}

}  // namespace
}  // namespace vialtra::signal
