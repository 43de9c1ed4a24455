// Lane groups of the signalized intersection: flows, adjustment factors, saturation flows, flow ratios.
#include "lane_groups.hpp"

#include <algorithm>

#include "integer_fields.hpp"
#include "number_input.hpp"
#include "number_text.hpp"
#include "report_lines.hpp"
#include "rounding.hpp"

namespace vialtra::signal {
namespace {

// Position of a movement in its approach, which is always left turn, through, right turn.
enum class Turn { Left = 0, Through = 1, Right = 2 };

// Correct for movements 1 to 12 given three rows per approach. For example, movement 8 gives (8 -
// 1) % 3 = 1, a through movement.
Turn turn_of(int movement) { return static_cast<Turn>((movement - 1) % 3); }

int row_of(int movement) { return movement - 1; }

// Used in Ftp = 100 / (HV × (ET − 1) + 100). With ET 2 and HV 10, Ftp = 100 / 110 ≈ 0.909.
constexpr double kHeavyVehicleEquivalent = 2;     // ET
// Seconds of lane blockage per event. unbounded_factors turns them into hours by dividing by 3600.
constexpr double kParkingManoeuvreSeconds = 18;   // lane blocked by one parking manoeuvre
constexpr double kBusStopSeconds = 14.4;          // lane blocked by one bus stopping
constexpr double kParkingLaneLoss = 0.1;          // loss of a lane next to parking
constexpr double kCentralBusinessDistrict = 0.9;  // area-type factor of a "cda"
// bounded applies the ceiling before the floor.
constexpr double kFactorCeiling = 1;
constexpr double kFactorFloor = 0.05;

// The factors that depend on the movements, for a movement with a lane group of its own.
struct AloneFactors {
  double lane_utilisation;
  double right_turns;
  double left_turns;
};
// Indexed by the Turn value. A lone left turn takes Fs 0.95, a lone right turn takes Fd 0.85, and
// a lone through movement keeps all three at 1.
constexpr std::array<AloneFactors, 3> kAlone = {{
    // clang-format off
    // Fu  Fd    Fs
    {1,    1,    0.95},  // left turn
    {1,    1,    1},     // through
    {1,    0.85, 1},     // right turn
    // clang-format on
}};

// For example, movements {4, 5} give the name "4,5", and a single movement gives its own number.
std::string joined_name(const std::vector<int>& movements) {
  std::string name;
  for (int movement : movements) {
    if (!name.empty()) name += ',';
    name += integer_text(movement);
  }
  return name;
}

// flows runs parallel to group.movements by index. The first member with the turn supplies the
// flow, and 0 is returned when none has it.
double flow_of(const LaneGroupInput& input, Turn turn) {
  for (std::size_t member = 0; member < input.group.movements.size(); ++member) {
    if (turn_of(input.group.movements[member]) == turn) return input.flows[member];
  }
  return 0;
}

bool holds(const LaneGroup& group, Turn turn) {
  return std::any_of(group.movements.begin(), group.movements.end(), [turn](int m) { return turn_of(m) == turn; });
}

// Q / (N × Qmax), Qmax the largest member flow (a later member only when strictly larger).
double shared_lane_utilisation(const LaneGroupInput& input, double flow) {
  // front() needs at least one flow. Example: flows 300 and 500 on 2 lanes give Q 800, so Fu = 800
  // / (2 × 500) = 0.8. When no flow is positive the result is 0, and bounding later raises it to
  // 0.05.
  double largest = input.flows.front();
  for (double member : input.flows) {
    if (member > largest) largest = member;
  }
  if (largest > 0) return flow / (input.reference.lane_count * largest);
  return 0;
}

// Fd = 1 − 0.15 × right-turn share. For example, 200 of Q 800 gives 1 − 0.25 × 0.15 = 0.9625. A Q
// of 0 gives 0, which bounding lifts to 0.05.
double right_turn_share(double right_flow, double flow) {
  if (flow > 0) return 1 - (right_flow / flow) * 0.15;
  return 0;
}

// Fs = 1 / (1 + 0.05 × left-turn share). For example, 100 of Q 400 gives 1 / 1.0125 ≈ 0.988. A Q
// of 0 gives 0.
double left_turn_share(double left_flow, double flow) {
  if (flow > 0) return 1 / ((left_flow / flow) * 0.05 + 1);
  return 0;
}

// Fu, Fd and Fs: fixed for a movement alone, from the members' flows for a shared lane.
void set_movement_factors(const LaneGroupInput& input, Factors& factors) {
  const std::vector<int>& movements = input.group.movements;
  // A lane group of one movement takes the fixed kAlone row for its turn. at() checks the index.
  if (movements.size() == 1) {
    const AloneFactors& alone = kAlone.at(static_cast<std::size_t>(turn_of(movements.front())));
    factors.lane_utilisation = alone.lane_utilisation;
    factors.right_turns = alone.right_turns;
    factors.left_turns = alone.left_turns;
    return;
  }
  // A shared lane computes Fu from the members' flows. Fd or Fs stays 1 when the group has no
  // right or left turn, so group "2,3" keeps Fs 1.
  const double flow = lane_group_flow(input);
  factors.lane_utilisation = shared_lane_utilisation(input, flow);
  factors.right_turns = holds(input.group, Turn::Right) ? right_turn_share(flow_of(input, Turn::Right), flow) : 1;
  factors.left_turns = holds(input.group, Turn::Left) ? left_turn_share(flow_of(input, Turn::Left), flow) : 1;
}

// A not-a-number factor fails both comparisons and passes through unchanged.
double bounded(double factor) {
  if (factor > kFactorCeiling) factor = kFactorCeiling;
  if (factor < kFactorFloor) factor = kFactorFloor;
  return factor;
}

// float_input throws ConversionError for an empty or non-numeric cell, so any referenced cell left
// blank stops the stage.
double read_cell(const Intersection& intersection, int movement, int column) {
  return float_input(intersection.movement_cell(row_of(movement), column));
}

}  // namespace

// Only the exact texts "" and "0" are replaced, so "0.0" or " 0" stay as they are. This runs
// before the factors divide by the lane count.
void repair_lane_counts(Intersection& intersection) {
  for (int row = 0; row < kMovementRows; ++row) {
    const std::string lanes = intersection.movement_cell(row, kColumnLaneCount);
    if (lanes.empty() || lanes == "0") intersection.set_movement_cell(row, kColumnLaneCount, "1");
  }
}

// at() throws std::out_of_range for a configuration outside 0 to 3. Example: left turn 4 with
// configuration 1 ("2 corsie A") gives groups "4,5" and "6".
std::vector<LaneGroup> approach_lane_groups(int left_turn, int configuration) {
  using Members = std::vector<std::vector<int>>;
  // Lane groups by configuration, as positions in the approach (0 left turn, 1 through, 2 right turn).
  static const std::array<Members, kLaneConfigurations> kMembers = {{
      /* "3 corsie"   */ {{0}, {1}, {2}},
      /* "2 corsie A" */ {{0, 1}, {2}},
      /* "2 corsie B" */ {{0}, {1, 2}},
      /* "1 corsia"   */ {{0, 1, 2}},
  }};
  std::vector<LaneGroup> groups;
  for (const std::vector<int>& positions : kMembers.at(static_cast<std::size_t>(configuration))) {
    LaneGroup group;
    for (int position : positions) group.movements.push_back(left_turn + position);
    group.name = joined_name(group.movements);
    groups.push_back(std::move(group));
  }
  return groups;
}

std::vector<LaneGroup> form_lane_groups(const Intersection& intersection) {
  // Not the order of the combo boxes: west, east, then south before north.
  static constexpr Approach kOrder[] = {Approach::West, Approach::East, Approach::South, Approach::North};
  std::vector<LaneGroup> groups;
  for (Approach approach : kOrder) {
    // left_turn_row counts from 0, so adding 1 gives the left turn's movement number.
    const int left_turn = approach_spec(approach).left_turn_row + 1;
    for (LaneGroup& group : approach_lane_groups(left_turn, intersection.lane_configuration(approach))) {
      groups.push_back(std::move(group));
    }
  }
  return groups;
}

// The reference is the group's first movement. Only its row supplies the geometry and traffic, and
// the other members contribute just their flows. Parking exactly "0" leaves parking_manoeuvres
// empty, so Fp is 1. An empty parking text still goes to float_input and throws.
LaneGroupInput read_lane_group(const Intersection& intersection, const LaneGroup& group) {
  LaneGroupInput input;
  input.group = group;
  for (int movement : group.movements) input.flows.push_back(read_cell(intersection, movement, kColumnFlow));
  const int reference = group.movements.front();
  ReferenceRow& row = input.reference;
  row.lane_width = read_cell(intersection, reference, kColumnLaneWidth);
  row.lane_count = read_cell(intersection, reference, kColumnLaneCount);
  row.grade = read_cell(intersection, reference, kColumnGrade);
  row.central_business_district = intersection.movement_cell(row_of(reference), kColumnAreaType) == "cda";
  row.heavy_vehicles = read_cell(intersection, reference, kColumnHeavyVehicles);
  if (intersection.movement_cell(row_of(reference), kColumnParkingManoeuvres) != "0") {
    row.parking_manoeuvres = read_cell(intersection, reference, kColumnParkingManoeuvres);
  }
  row.bus_stops = read_cell(intersection, reference, kColumnBusStops);
  return input;
}

double lane_group_flow(const LaneGroupInput& input) {
  double flow = 0;
  for (double member : input.flows) flow += member;
  return flow;
}

// Examples: L 3.0 gives Fb = 1 − 0.6 / 9 ≈ 0.933, and P 4 gives Fi 0.98. For N 2 and Nm 20, Fp =
// (2 − 0.1 − 0.1) / 2 = 0.9. For N 1 and Nb 25, Fbus = 1 − 0.1 = 0.9.
Factors unbounded_factors(const LaneGroupInput& input) {
  const ReferenceRow& row = input.reference;
  const double lanes = row.lane_count;
  Factors factors;
  factors.lane_width = (row.lane_width - 3.6) / 9 + 1;
  factors.grade = 1 - row.grade / 200;
  factors.heavy_vehicles = 100 / (row.heavy_vehicles * (kHeavyVehicleEquivalent - 1) + 100);
  factors.parking = row.parking_manoeuvres
                        ? (lanes - *row.parking_manoeuvres * kParkingManoeuvreSeconds / 3600 - kParkingLaneLoss) / lanes
                        : 1;
  factors.bus_blockage = (lanes - row.bus_stops * kBusStopSeconds / 3600) / lanes;
  factors.area_type = row.central_business_district ? kCentralBusinessDistrict : 1;
  set_movement_factors(input, factors);
  return factors;
}

// All nine factors go through bounded by pointer. The argument is a copy, so the caller's
// unbounded values are untouched.
Factors bounded_factors(Factors factors) {
  for (double* factor : {&factors.lane_width, &factors.grade, &factors.heavy_vehicles, &factors.parking,
                         // clang-format off
                         &factors.bus_blockage, &factors.area_type, &factors.lane_utilisation, &factors.right_turns,
                         // clang-format on
                         &factors.left_turns}) {
    *factor = bounded(*factor);
  }
  return factors;
}

// int32_field does the rounding of the whole product, and the header gives 0 for a not-a-number
// product.
std::int32_t saturation_flow(double base_saturation_flow, const Factors& factors) {
  const double product = base_saturation_flow * factors.lane_width * factors.grade * factors.heavy_vehicles *
                         factors.parking * factors.bus_blockage * factors.area_type * factors.lane_utilisation *
                         factors.right_turns * factors.left_turns;
  return int32_field(product);
}

// An FS below 1, including the 0 of a not-a-number product, gives Gamma 0 instead of a division.
double flow_ratio(double flow, std::int32_t saturation_flow) {
  if (saturation_flow >= 1) return flow / saturation_flow;
  return 0;
}

// The repair writes into the intersection, which is why it is not const. Every lane group is read
// before FSo, so a bad movement cell throws before FSo is parsed and before any result is
// computed.
std::vector<LaneGroupFlow> saturation_flows(Intersection& intersection) {
  repair_lane_counts(intersection);
  std::vector<LaneGroupInput> inputs;
  for (const LaneGroup& group : form_lane_groups(intersection)) inputs.push_back(read_lane_group(intersection, group));
  const double base_saturation_flow = float_input(intersection.timing(TimingField::BaseSaturationFlow));

  std::vector<LaneGroupFlow> lane_groups;
  lane_groups.reserve(inputs.size());
  for (LaneGroupInput& input : inputs) {
    LaneGroupFlow result;
    result.flow = lane_group_flow(input);
    result.factors = bounded_factors(unbounded_factors(input));
    result.saturation_flow = saturation_flow(base_saturation_flow, result.factors);
    result.flow_ratio = flow_ratio(result.flow, result.saturation_flow);
    result.group = std::move(input.group);  // the input is done with
    lane_groups.push_back(std::move(result));
  }
  return lane_groups;
}

// Fields follow the heading's order: factors and Gamma to thousandths, FS as an integer, and Q
// rounded to an integer.
ReportLines factor_table(const std::vector<LaneGroupFlow>& lane_groups) {
  ReportLines lines = {"Manovre\tFb\tFi\tFtp\tFp\tFbus\tFa\tFu\tFd\tFs\tFS\tQ\tGamma"};
  const auto three = [](double value) { return pattern_text(value, Pattern::Thousandths); };
  for (const LaneGroupFlow& lane_group : lane_groups) {
    const Factors& f = lane_group.factors;
    lines.push_back(tab_joined({lane_group.group.name, three(f.lane_width), three(f.grade), three(f.heavy_vehicles),
                                three(f.parking), three(f.bus_blockage), three(f.area_type), three(f.lane_utilisation),
                                three(f.right_turns), three(f.left_turns), integer_text(lane_group.saturation_flow),
                                integer_text(rounded_to_integer(lane_group.flow)), three(lane_group.flow_ratio)}));
  }
  return lines;
}

// Every lane group is scanned and the last match wins. The result is empty when no group holds the
// movement. Groups from form_lane_groups hold each movement once.
std::optional<std::size_t> lane_group_of(int movement, const std::vector<LaneGroupFlow>& lane_groups) {
  std::optional<std::size_t> found;
  for (std::size_t index = 0; index < lane_groups.size(); ++index) {
    const std::vector<int>& movements = lane_groups[index].group.movements;
    if (std::find(movements.begin(), movements.end(), movement) != movements.end()) found = index;
  }
  return found;
}

}  // namespace vialtra::signal
