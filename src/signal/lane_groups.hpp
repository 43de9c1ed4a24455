// Lane groups of the signalized intersection: flows, adjustment factors, saturation flows, flow ratios.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "intersection.hpp"
#include "report.hpp"

namespace vialtra::signal {

/// Movements of an approach that share lanes, named by their numbers joined by ",".
struct LaneGroup {
  std::vector<int> movements;  ///< movement numbers 1 to 12, in order
  std::string name;            ///< Manovre, e.g. "1,2"
};

/// @brief Empties and "0" in the "N corsie" column become "1", row by row, in the
/// intersection itself (the editor shows them). Any other text stays.
void repair_lane_counts(Intersection& intersection);

/// @brief The lane groups of one approach's configuration (0 "3 corsie" ... 3 "1 corsia"),
/// given the number of its left turn (1, 4, 7 or 10).
std::vector<LaneGroup> approach_lane_groups(int left_turn, int configuration);

/// @brief The lane groups of the four approaches, in the order "ovest", "est", "sud", "nord".
std::vector<LaneGroup> form_lane_groups(const Intersection& intersection);

/// The reference movement's row: the geometry and traffic of the whole lane group.
struct ReferenceRow {
  double lane_width = 0;                     ///< L, m
  double lane_count = 0;                     ///< N
  double grade = 0;                          ///< P, %
  bool central_business_district = false;    ///< "Tipo Area" is "cda"
  double heavy_vehicles = 0;                 ///< HV, %
  std::optional<double> parking_manoeuvres;  ///< Nm per hour; none when the text is "0"
  double bus_stops = 0;                      ///< Nb, buses stopping per hour
};

/// What the stage reads for one lane group.
struct LaneGroupInput {
  LaneGroup group;
  std::vector<double> flows;  ///< the members' "Flusso", vehicles per hour, in order
  ReferenceRow reference;
};

/// @brief Reads the members' flows, then the reference movement's row in column order.
/// @throws ConversionError for an empty or non-numeric text it reads.
LaneGroupInput read_lane_group(const Intersection& intersection, const LaneGroup& group);

/// The nine adjustment factors of a lane group.
struct Factors {
  double lane_width = 0;        ///< Fattori_Fb
  double grade = 0;             ///< Fattori_Fi
  double heavy_vehicles = 0;    ///< Fattori_Ftp
  double parking = 0;           ///< Fattori_Fp
  double bus_blockage = 0;      ///< Fattori_Fbus
  double area_type = 0;         ///< Fattori_Fa
  double lane_utilisation = 0;  ///< Fattori_Fu
  double right_turns = 0;       ///< Fattori_Fd
  double left_turns = 0;        ///< Fattori_Fs
};

/// @brief The demand flow Q: the members' flows added in movement order, vehicles per hour.
double lane_group_flow(const LaneGroupInput& input);

/// @brief The nine factors before the bounds.
Factors unbounded_factors(const LaneGroupInput& input);

/// @brief Every factor above 1 becomes 1, then every factor below 0.05 becomes 0.05
/// (a not-a-number factor stays).
Factors bounded_factors(Factors factors);

/// @brief FS = FSo × Fb × Fi × Ftp × Fp × Fbus × Fa × Fu × Fd × Fs, rounded to an
/// integer, vehicles per hour of green (0 when not a number).
std::int32_t saturation_flow(double base_saturation_flow, const Factors& factors);

/// @brief Gamma = Q / FS when FS is at least 1, otherwise 0.
double flow_ratio(double flow, std::int32_t saturation_flow);

/// One lane group's results, as the phasing design keeps them.
struct LaneGroupFlow {
  LaneGroup group;
  double flow = 0;                   ///< Q, vehicles per hour
  Factors factors;                   ///< bounded
  std::int32_t saturation_flow = 0;  ///< FS, vehicles per hour of green
  double flow_ratio = 0;             ///< Gamma
};

/// @brief The whole stage: repairs the lane counts, forms the lane groups, reads each
/// lane group, then FSo, and computes flows, factors, FS and Gamma.
/// @throws ConversionError at the first text that is not a number; the repair stays.
std::vector<LaneGroupFlow> saturation_flows(Intersection& intersection);

/// @brief The factor table: its heading and one line per lane group.
ReportLines factor_table(const std::vector<LaneGroupFlow>& lane_groups);

/// @brief The last lane group that holds the movement, if any.
std::optional<std::size_t> lane_group_of(int movement, const std::vector<LaneGroupFlow>& lane_groups);

}  // namespace vialtra::signal
