// Basic motorway segment: free-flow speed, density and level of service of one direction.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "calculator.hpp"

namespace vialtra::motorway {

/// Inputs as read from the window, in its order.
struct Input {
  std::int32_t lanes = 0;           ///< N, lanes in the direction
  double lane_width = 0;            ///< W, m
  double shoulder_width = 0;        ///< S, right shoulder, m
  double grade = 0;                 ///< G, %
  double base_speed = 0;            ///< B, design free-flow speed, km/h
  double driver_population = 0;     ///< fp
  double interchange_density = 0;   ///< I, interchanges per km
  double trucks_percent = 0;        ///< PT, trucks and buses, %
  double recreational_percent = 0;  ///< PR, recreational vehicles, %
  double peak_hour_factor = 0;      ///< PHF
  double volume = 0;                ///< V, vehicles per hour
};

struct Result {
  double truck_equivalent = 0;         ///< ET
  double recreational_equivalent = 0;  ///< ER
  double heavy_vehicle_factor = 0;     ///< fHV
  double flow_rate = 0;                ///< vp, passenger cars per hour per lane
  double lanes_reduction = 0;          ///< fN, km/h
  double interchange_reduction = 0;    ///< fID, km/h
  double lane_width_reduction = 0;     ///< fLW, km/h
  double shoulder_reduction = 0;       ///< fLC, km/h
  double free_flow_speed = 0;          ///< FFS, km/h
  double breakpoint_flow = 0;          ///< Qbp, flow at which speed starts to fall
  double capacity = 0;                 ///< C, passenger cars per hour per lane
  double density = 0;                  ///< D, passenger cars per km per lane
  std::string grade;                   ///< "A".."F", empty for a density that is not a number
};

/// Shoulder reductions in km/h: rows by shoulder width, columns 2, 3, 4, 5+ lanes.
using ShoulderTable = std::array<std::array<double, 4>, 7>;
const ShoulderTable& shoulder_table();

/// Upper density limits (passenger cars per km per lane) of the grades "A" to "E"; the last is the
/// density at capacity.
inline constexpr std::array<double, 5> kDensityLimits = {7, 11, 16, 22, 28};

/// @brief Qbp = 3100 − 15 × FFS: the flow rate (pc/h/lane) up to which the speed stays at the
/// free-flow speed FFS (km/h).
double breakpoint_flow(double free_flow_speed);

/// @brief C = 1800 + 5 × FFS: the capacity per lane (pc/h/lane) at a free-flow speed FFS (km/h).
double lane_capacity(double free_flow_speed);

/// @brief The speed (km/h) on the speed-flow curve of a free-flow speed at a flow rate (pc/h/lane):
/// FFS up to Qbp, then falling along a power of 2.6 to C / 28 at capacity C, where the density is
/// the last limit; not a number beyond capacity.
double curve_speed(double free_flow_speed, double flow_rate);

/// The window's controls, in reading order.
extern const std::array<ControlSpec, 11> kControls;

Input read_input(const ControlTexts& controls);
Result compute(const Input& input);
ReportLines report(const Result& result);

/// @brief The grade with density (headline), flow rate, free-flow speed and capacity.
KeyResults key_results(const Result& result);

/// Reads every field, computes, then replaces the report and plays the completion chime.
KeyResults calculate(ControlTexts& controls, ResultReport& report, Feedback& feedback);

extern const Calculator kCalculator;

}  // namespace vialtra::motorway
