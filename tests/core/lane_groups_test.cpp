// Lane groups: the lane-count repair, the groups of each configuration, the nine factors, FS, Gamma, the table.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "lane_groups.hpp"
#include "signal_fixture.hpp"

namespace vialtra::signal {
namespace {

using testing::conversion_error_of;
using testing::neutral_intersection;

// The not-a-number value shows that a bus factor that is not a number passes through
// bounded_factors unchanged and then turns saturation_flow into 0.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Keeps the group names in their order, so that a whole grouping can be compared against one
// vector of strings.
std::vector<std::string> names(const std::vector<LaneGroup>& groups) {
  std::vector<std::string> result;
  for (const LaneGroup& group : groups) result.push_back(group.name);
  return result;
}

// Each approach owns three consecutive movements: west 1-3, east 4-6, south 7-9 and north 10-12.
// Configuration 0 keeps each movement alone, 1 shares the first two, 2 shares the last two, and 3
// puts all three together.
TEST(LaneGroups, WestEastSouthNorthWithTheirConfigurations) {
  const struct {
    int west, east, north, south;  // positions: 0 "3 corsie", 1 "2 corsie A", 2 "2 corsie B", 3 "1 corsia"
    std::vector<std::string> groups;
  } cases[] = {
      {0, 0, 0, 0, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
      {3, 3, 3, 3, {"1,2,3", "4,5,6", "7,8,9", "10,11,12"}},
      {1, 2, 0, 0, {"1,2", "3", "4", "5,6", "7", "8", "9", "10", "11", "12"}},
      // South comes before north whatever their configurations.
      {0, 0, 2, 1, {"1", "2", "3", "4", "5", "6", "7,8", "9", "10", "11,12"}},
  };
  // Each case builds a fresh intersection, so the configurations of one case cannot leak into the
  // next.
  for (const auto& c : cases) {
    MemoryIntersection intersection;
    intersection.set_lane_configuration(Approach::West, c.west);
    intersection.set_lane_configuration(Approach::East, c.east);
    intersection.set_lane_configuration(Approach::North, c.north);
    intersection.set_lane_configuration(Approach::South, c.south);
    EXPECT_EQ(names(form_lane_groups(intersection)), c.groups);
  }
  // A default intersection leaves movement 1 alone in the first group. approach_lane_groups takes
  // the first movement of the approach and a configuration, so 10 with configuration 3 merges 10,
  // 11 and 12.
  EXPECT_EQ(form_lane_groups(MemoryIntersection())[0].movements, std::vector<int>{1});
  EXPECT_EQ(approach_lane_groups(10, 3)[0].movements, (std::vector<int>{10, 11, 12}));
}

// The repair works on the text alone: only an empty cell or exactly "0" becomes "1". "0.0" and "
// 0" stay as typed, so a zero written another way gets past it.
TEST(LaneGroups, EmptyOrZeroLaneCountsBecomeOne) {
  MemoryIntersection intersection;
  // Both arrays are indexed by movement row; each after entry is what the cell of the same row
  // must hold once the repair has run.
  const char* before[] = {"", "0", "0.0", " 0", "2", "", "0", "", "", "", "", "3"};
  const char* after[] = {"1", "1", "0.0", " 0", "2", "1", "1", "1", "1", "1", "1", "3"};
  for (int row = 0; row < kMovementRows; ++row) intersection.set_movement_cell(row, kColumnLaneCount, before[row]);
  repair_lane_counts(intersection);
  for (int row = 0; row < kMovementRows; ++row) {
    EXPECT_EQ(intersection.movement_cell(row, kColumnLaneCount), after[row]) << "row " << row;
  }
}

// A lane group of the west approach with a neutral reference row.
LaneGroupInput west_group(std::vector<int> movements, std::vector<double> flows) {
  // The neutral reference has a width of 3.6 and one lane, with no parking value and no central
  // district, so every reference factor starts at 1, as the unchanged cases below confirm.
  LaneGroupInput input;
  for (int movement : movements) input.group.movements.push_back(movement);
  input.flows = std::move(flows);
  input.reference = {3.6, 1, 0, false, 0, std::nullopt, 0};
  return input;
}

// Each case changes one field of the reference row and picks one of the nine factors through a
// pointer to member. It then checks that factor before and after the bounds. Lane width 5.0 gives
// 1 + 1.4/9 ≈ 1.156, cut to 1. Parking 200 on one lane gives -0.1, raised to 0.05. So the bounds
// keep factors between 0.05 and 1.
TEST(Factors, FromTheReferenceRow) {
  using Change = void (*)(ReferenceRow&);
  const struct {
    const char* what;
    Change change;
    double Factors::*factor;
    double unbounded;
    double bounded;
  } cases[] = {
      {"lane width 5.0", [](ReferenceRow& r) { r.lane_width = 5.0; }, &Factors::lane_width, 1.4 / 9 + 1, 1},
      {"lane width 3.0", [](ReferenceRow& r) { r.lane_width = 3.0; }, &Factors::lane_width, -0.6 / 9 + 1, -0.6 / 9 + 1},
      {"lane width 3.6", [](ReferenceRow&) {}, &Factors::lane_width, 1, 1},
      {"grade -10", [](ReferenceRow& r) { r.grade = -10; }, &Factors::grade, 1.05, 1},
      {"grade 6", [](ReferenceRow& r) { r.grade = 6; }, &Factors::grade, 0.97, 0.97},
      {"heavy vehicles 10", [](ReferenceRow& r) { r.heavy_vehicles = 10; }, &Factors::heavy_vehicles, 100.0 / 110,
       100.0 / 110},
      {"parking text 0", [](ReferenceRow&) {}, &Factors::parking, 1, 1},
      {"parking 0.0, one lane", [](ReferenceRow& r) { r.parking_manoeuvres = 0.0; }, &Factors::parking, 0.9, 0.9},
      {"parking 20, two lanes", [](ReferenceRow& r) { r.parking_manoeuvres = 20, r.lane_count = 2; }, &Factors::parking,
       (2 - 0.1 - 0.1) / 2, 0.9},
      {"parking 200, one lane", [](ReferenceRow& r) { r.parking_manoeuvres = 200; }, &Factors::parking,
       (1 - 1.0 - 0.1) / 1, 0.05},
      {"buses 10, two lanes", [](ReferenceRow& r) { r.bus_stops = 10, r.lane_count = 2; }, &Factors::bus_blockage, 0.98,
       0.98},
      {"area cda", [](ReferenceRow& r) { r.central_business_district = true; }, &Factors::area_type, 0.9, 0.9},
      {"another area", [](ReferenceRow&) {}, &Factors::area_type, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Movement 2 with a flow of 500 keeps the movement factors at 1, so only the reference factor
    // under test moves.
    LaneGroupInput input = west_group({2}, {500});
    c.change(input.reference);
    const Factors factors = unbounded_factors(input);
    EXPECT_NEAR(factors.*c.factor, c.unbounded, 1e-12);
    EXPECT_NEAR(bounded_factors(factors).*c.factor, c.bounded, 1e-12);
  }
}

TEST(Factors, FromTheMovementsOfTheLaneGroup) {
  const struct {
    std::vector<int> movements;
    std::vector<double> flows;
    double lane_count;
    double utilisation, right_turns, left_turns;  // before the bounds
  } cases[] = {
      {{1}, {300}, 1, 1, 1, 0.95},
      {{2}, {300}, 1, 1, 1, 1},
      {{3}, {300}, 1, 1, 0.85, 1},
      {{1, 2}, {300, 600}, 1, 900.0 / 600, 1, 1 / ((300.0 / 900) * 0.05 + 1)},
      {{2, 3}, {600, 300}, 2, 900.0 / (2 * 600), 1 - (300.0 / 900) * 0.15, 1},
      {{1, 2, 3}, {100, 400, 500}, 2, 1000.0 / (2 * 500), 1 - 0.5 * 0.15, 1 / (0.1 * 0.05 + 1)},
      {{1, 2}, {0, 0}, 1, 0, 1, 0},
      {{1, 2, 3}, {0, 0, 0}, 1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    LaneGroupInput input = west_group(c.movements, c.flows);
    input.reference.lane_count = c.lane_count;
    const Factors factors = unbounded_factors(input);
    // The trace key packs the group size and its last movement, so {1, 2, 3} shows as 3003.
    SCOPED_TRACE(c.movements.size() * 1000 + c.movements.back());
    EXPECT_DOUBLE_EQ(factors.lane_utilisation, c.utilisation);
    EXPECT_DOUBLE_EQ(factors.right_turns, c.right_turns);
    EXPECT_DOUBLE_EQ(factors.left_turns, c.left_turns);
  }
  // Flows all 0: 0 before the bounds, 0.05 after them.
  const Factors idle = bounded_factors(unbounded_factors(west_group({1, 2, 3}, {0, 0, 0})));
  EXPECT_EQ(idle.lane_utilisation, 0.05);
  EXPECT_EQ(idle.right_turns, 0.05);
  EXPECT_EQ(idle.left_turns, 0.05);
}

// The product of the base and the factors is rounded to nearest with ties to even, then clamped to
// the int32 range. Any product that is not a number gives 0. A flow ratio is 0 whenever the
// saturation flow is zero or negative.
TEST(SaturationFlow, ProductRoundedAndRatio) {
  // With all nine factors at 1 the product is the base itself, which isolates the rounding and
  // clamping.
  Factors ones{1, 1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(saturation_flow(1900, ones), 1900);
  EXPECT_EQ(saturation_flow(1900.5, ones), 1900);  // halves to the even neighbour
  EXPECT_EQ(saturation_flow(1901.5, ones), 1902);
  EXPECT_EQ(saturation_flow(0, ones), 0);
  EXPECT_EQ(saturation_flow(1e12, ones), std::numeric_limits<std::int32_t>::max());  // saturates, no wrap
  EXPECT_EQ(saturation_flow(-1e12, ones), std::numeric_limits<std::int32_t>::min());
  Factors not_a_number = ones;
  not_a_number.bus_blockage = kNaN;
  EXPECT_TRUE(std::isnan(bounded_factors(not_a_number).bus_blockage));  // no comparison holds for it
  EXPECT_EQ(saturation_flow(1900, not_a_number), 0);
  EXPECT_EQ(flow_ratio(500, 1900), 500.0 / 1900);
  EXPECT_EQ(flow_ratio(500, 0), 0);
  EXPECT_EQ(flow_ratio(500, -3), 0);
}

// West configuration 1 merges movements 1 and 2, so twelve movements give eleven groups. Row 0 is
// the reference of group "1,2", so its width, heavy vehicles and area set that group's factors.
TEST(SaturationFlows, TheWholeStageOnAnIntersection) {
  MemoryIntersection intersection = neutral_intersection({100, 500, 200, 300, 600, 0, 0, 0, 0, 0, 0, 0});
  intersection.set_lane_configuration(Approach::West, 1);  // "1,2", "3"
  intersection.set_movement_cell(0, kColumnLaneWidth, "3.0");
  intersection.set_movement_cell(0, kColumnHeavyVehicles, "10");
  intersection.set_movement_cell(0, kColumnAreaType, "cda");
  // Only the flow of a member that is not the reference is read.
  for (int column = 2; column < kMovementColumns; ++column) intersection.set_movement_cell(1, column, "");
  // A lane count of 0 that escapes the repair: an infinite parking factor and a not-a-number bus factor.
  intersection.set_movement_cell(3, kColumnLaneCount, "0.0");
  // Five parking manoeuvres on zero lanes drive the parking factor to minus infinity, which the
  // bounds raise to 0.05.
  intersection.set_movement_cell(3, kColumnParkingManoeuvres, "5");

  const std::vector<LaneGroupFlow> groups = saturation_flows(intersection);
  ASSERT_EQ(groups.size(), 11u);
  // saturation_flows runs the repair on the intersection itself, so the emptied lane count of row
  // 1 is left as "1".
  EXPECT_EQ(intersection.movement_cell(1, kColumnLaneCount), "1");  // repaired, in the intersection
  const LaneGroupFlow& shared = groups[0];
  EXPECT_EQ(shared.group.name, "1,2");
  EXPECT_EQ(shared.flow, 600);
  EXPECT_EQ(shared.factors.area_type, 0.9);
  EXPECT_EQ(shared.factors.lane_utilisation, 1);  // 600 / 500, bounded
  // The group flow is 100 + 500 = 600 and the left share is 100/600. The width of 3.0 gives 1 −
  // 0.6/9, heavy vehicles give 100/110 and the cda area gives 0.9.
  const double fs = 1900 * (0.6 / -9 + 1) * 1 * (100.0 / 110) * 1 * 1 * 0.9 * 1 * 1 * (1 / (100.0 / 600 * 0.05 + 1));
  EXPECT_EQ(shared.saturation_flow, static_cast<std::int32_t>(std::nearbyint(fs)));
  EXPECT_DOUBLE_EQ(shared.flow_ratio, 600.0 / shared.saturation_flow);

  const LaneGroupFlow& no_lanes = groups[2];
  EXPECT_EQ(no_lanes.group.name, "4");
  EXPECT_EQ(no_lanes.factors.parking, 0.05);  // -infinity, bounded
  EXPECT_TRUE(std::isnan(no_lanes.factors.bus_blockage));
  EXPECT_EQ(no_lanes.saturation_flow, 0);
  EXPECT_EQ(no_lanes.flow_ratio, 0);

  // Group 3 is movement 5 alone, a through movement on a neutral row, so its saturation flow is
  // the base of 1900.
  EXPECT_EQ(groups[3].saturation_flow, 1900);  // through, every factor 1
}

// Conversion stops at the first text that is not a number and reports it as typed. Column −1
// stands for the FSo timing field instead of a movement cell.
TEST(SaturationFlows, StopAtTheFirstTextThatIsNotANumber) {
  const struct {
    int row;
    int column;  // -1: FSo
    const char* text;
    const char* message;
  } cases[] = {
      {4, kColumnFlow, "", "'' is not a valid floating point value"},
      {0, kColumnLaneWidth, "3,5", "'3,5' is not a valid floating point value"},
      {6, kColumnGrade, "piano", "'piano' is not a valid floating point value"},
      {9, kColumnHeavyVehicles, "", "'' is not a valid floating point value"},
      {2, kColumnParkingManoeuvres, "0,5", "'0,5' is not a valid floating point value"},
      {11, kColumnBusStops, "x", "'x' is not a valid floating point value"},
      {0, -1, "", "'' is not a valid floating point value"},
  };
  for (const auto& c : cases) {
    MemoryIntersection intersection = neutral_intersection({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // Row 7's lane count is emptied before each run to show that the repair has already been
    // written when a later conversion fails.
    intersection.set_movement_cell(7, kColumnLaneCount, "");
    if (c.column < 0) {
      intersection.set_timing(TimingField::BaseSaturationFlow, c.text);
    } else {
      intersection.set_movement_cell(c.row, c.column, c.text);
    }
    EXPECT_EQ(conversion_error_of([&] { saturation_flows(intersection); }), c.message);
    EXPECT_EQ(intersection.movement_cell(7, kColumnLaneCount), "1");  // the repair came first and stays
  }
  // The area type is never converted; "N parc." of "0" is not either.
  MemoryIntersection intersection = neutral_intersection({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  // An empty area type raises nothing, because the area is only compared as text and never read as
  // a number.
  intersection.set_movement_cell(0, kColumnAreaType, "");
  EXPECT_EQ(conversion_error_of([&] { saturation_flows(intersection); }), "no error");
}

// Eleven groups plus the heading make twelve lines. Factors print with three decimals and no
// leading zero, so 0.909 prints as .909. Fd is the right-turn factor and Fs the left-turn factor.
TEST(FactorTable, HeadingAndOneLinePerLaneGroup) {
  MemoryIntersection intersection = neutral_intersection({100, 500, 200, 300, 600, 0, 0, 0, 0, 0, 0, 0});
  intersection.set_lane_configuration(Approach::West, 1);
  intersection.set_movement_cell(0, kColumnHeavyVehicles, "10");
  const ReportLines lines = factor_table(saturation_flows(intersection));
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], "Manovre\tFb\tFi\tFtp\tFp\tFbus\tFa\tFu\tFd\tFs\tFS\tQ\tGamma");
  // 1900 × 100/110 × 1/(1/6 × 0.05 + 1) = 1712.998 → 1713; 600 / 1713 = .3503
  EXPECT_EQ(lines[1], "1,2\t1.000\t1.000\t.909\t1.000\t1.000\t1.000\t1.000\t1.000\t.992\t1713\t600\t.350");
  // Movement 3 turns right: 1900 × 0.85 = 1615 and 200/1615 ≈ .124.
  EXPECT_EQ(lines[2], "3\t1.000\t1.000\t1.000\t1.000\t1.000\t1.000\t1.000\t.850\t1.000\t1615\t200\t.124");
  // Movement 12 has no flow, so its Gamma is .000 although its saturation flow is positive.
  EXPECT_EQ(lines[11], "12\t1.000\t1.000\t1.000\t1.000\t1.000\t1.000\t1.000\t.850\t1.000\t1615\t0\t.000");
}

// Every group is scanned and the index of the last one holding the movement wins. Movement 2 sits
// in groups 0 and 2 and gets 2. A movement found nowhere gives nullopt.
TEST(LaneGroupOf, TheLastLaneGroupHoldingTheMovement) {
  std::vector<LaneGroupFlow> groups(3);
  groups[0].group.movements = {1, 2};
  groups[1].group.movements = {3};
  groups[2].group.movements = {2};
  EXPECT_EQ(lane_group_of(1, groups), 0u);
  EXPECT_EQ(lane_group_of(2, groups), 2u);
  EXPECT_EQ(lane_group_of(4, groups), std::nullopt);
}

}  // namespace
}  // namespace vialtra::signal
