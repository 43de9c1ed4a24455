// Ramp junctions: share of flow next to the ramp, density of the influence area and level of service.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calculator.hpp"

namespace vialtra::ramps {

/// What stands at a ramp position.
enum class RampKind { Entry, None, Exit };

/// Inputs as read from the window.
struct Input {
  double lanes = 0;                      ///< N, carriageway lanes in the direction of travel
  double free_flow_speed = 0;            ///< VFL, carriageway, km/h
  double upstream_flow = 0;              ///< Q, carriageway flow upstream of the subject ramp, vehicles/h
  double upstream_distance = 0;          ///< Lm, from the upstream ramp to the subject ramp, m
  double downstream_distance = 0;        ///< Lv, from the subject ramp to the downstream ramp, m
  double upstream_ramp_flow = 0;         ///< Qm, vehicles/h
  double ramp_length = 0;                ///< La, speed-change lane of the subject ramp, m
  double ramp_flow = 0;                  ///< Qr, subject ramp, vehicles/h
  double ramp_speed = 0;                 ///< SFR, free-flow speed of the subject ramp, km/h
  double downstream_ramp_flow = 0;       ///< Qv, vehicles/h
  RampKind upstream = RampKind::None;    ///< M
  RampKind subject = RampKind::Entry;    ///< E: entry or exit
  RampKind downstream = RampKind::None;  ///< V
};

/// Speed of the outer lanes and the line that names the range of Qo it came from.
struct OuterSpeed {
  double speed = 0;        ///< Vo, km/h
  std::string range_line;  ///< e.g. "500 <= Qo <= 2300"
};

struct Result {
  std::vector<std::string> case_lines;           ///< how Pf was chosen on three lanes, in report order
  std::optional<double> upstream_equilibrium;    ///< Lem, where the three-lane case rules use it, m
  std::optional<double> downstream_equilibrium;  ///< Lev, where the three-lane case rules use it, m
  double share_next_to_ramp = 0;                 ///< Pf
  double flow_next_to_ramp = 0;                  ///< Q12, vehicles/h
  double flow_with_ramp = 0;                     ///< Q12r, vehicles/h
  double influence_density = 0;                  ///< Dr
  double speed_index = 0;                        ///< Ms (entry) or Ds (exit)
  double influence_speed = 0;                    ///< V12, km/h
  double outer_lanes = 0;                        ///< No
  double outer_lane_flow = 0;                    ///< Qo, vehicles/h per lane
  std::string outer_range_line;                  ///< the range Qo falls in; empty when No <= 0
  double outer_speed = 0;                        ///< Vo, km/h
  double mean_speed = 0;                         ///< V, km/h
  std::string grade;                             ///< "A".."F"; empty when Dr is not a number
  bool entry = true;
  double upstream_flow = 0;  ///< Q, vehicles/h, as given
  double ramp_flow = 0;      ///< Qr, vehicles/h, as given
  double ramp_length = 0;    ///< La, m, as given
};

/// The window's controls: the fields in reading order, then the three radio groups.
extern const std::array<ControlSpec, 13> kControls;

Input read_input(const ControlTexts& controls);

/// @brief Vo for more than two lanes, by the subject ramp's kind and the flow per outer lane Qo
/// (vehicles/h); VFL and Qo in, Vo in km/h out.
OuterSpeed outer_lane_speed(bool entry, double free_flow_speed, double outer_lane_flow);

/// Upper density limits of the grades "A" to "E" in the ramp influence area; "F" lies above the last.
inline constexpr std::array<double, 5> kDensityLimits = {6, 12, 17, 22, 50};

/// @brief Grade by the density of the ramp influence area: "A" up to 6, "E" above 22, "F" above 50.
std::string influence_area_grade(double density);

/// @brief Q12 (vehicles/h), the flow in the two lanes next to the ramp: Q × Pf next to an entry,
/// Qr + (Q − Qr) × Pf next to an exit, from the upstream flow Q and the ramp flow Qr (vehicles/h).
double flow_next_to_ramp(bool entry, double upstream_flow, double ramp_flow, double share);

/// @brief Dr, the density of the influence area, from Q12 and Qr (vehicles/h) and the length La of the
/// speed-change lane (m): ((Qr × 0.00456 + Q12 × 0.0048) − La × 0.01278) + 3.402 for an entry,
/// (Q12 × 0.0053 − La × 0.0183) + 2.642 for an exit.
double influence_density(bool entry, double flow_next_to_ramp, double ramp_flow, double ramp_length);

/// @brief Pf (with the three-lane case rules), flows, density Dr, speeds and the grade by Dr.
Result compute(const Input& input);

ReportLines report(const Result& result);

/// @brief The grade with the density of the influence area Dr (headline), its speed V12 and
/// the mean speed V (km/h), and the flow next to the ramp with the ramp's Q12r (vehicles/h); then
/// what its plot draws Dr from: the ramp and upstream flows (vehicles/h), the ramp's length (m),
/// the share Pf and the speed index, "merge_speed_index" (Ms) next to an entry,
/// "diverge_speed_index" (Ds) next to an exit.
KeyResults key_results(const Result& result);

/// Clears the report, reads the fields, computes, appends the report and plays the completion chime.
KeyResults calculate(ControlTexts& controls, ResultReport& report, Feedback& feedback);

extern const Calculator kCalculator;

}  // namespace vialtra::ramps
