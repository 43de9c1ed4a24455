// Two-lane extra-urban road: average travel speed, percent time spent following and level of service.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "calculator.hpp"

namespace vialtra::two_lane_road {

/// Inputs as read from the window, in its order.
struct Input {
  double lane_width = 0;            ///< m
  double shoulder_width = 0;        ///< m
  double design_speed = 0;          ///< base free-flow speed, km/h
  double no_passing_percent = 0;    ///< share of the road where passing is forbidden, %
  double access_density = 0;        ///< access points per km
  double trucks_percent = 0;        ///< Pt, heavy vehicles, %
  double recreational_percent = 0;  ///< Pr, recreational vehicles, %
  double peak_hour_factor = 0;      ///< PHF
  double volume = 0;                ///< V, two-way peak-hour volume, vehicles per hour
  std::string terrain;              ///< "pianeggiante", "ondulato" or "montuoso"
  std::string split;                ///< directional split, "50/50" to "90/10"
};

/// The speed chain ("VS" column of the report).
struct SpeedChain {
  double access_reduction = 0;         ///< Fa, km/h
  double lane_shoulder_reduction = 0;  ///< Fls, km/h
  double free_flow_speed = 0;          ///< VFL, km/h
  double heavy_equivalent = 0;         ///< Ehv Vs
  double recreational_equivalent = 0;  ///< Er Vs
  double heavy_vehicle_factor = 0;     ///< Fhv Vs
  double grade_factor = 0;             ///< Fg Vs of the second pass
  double first_flow_rate = 0;          ///< Q* Vs, passenger cars per hour
  double flow_rate = 0;                ///< Q Vs, passenger cars per hour
  double no_passing_reduction = 0;     ///< Fnp, km/h
  double average_speed = 0;            ///< Vs, km/h
};

/// The following chain ("PTC" column of the report).
struct FollowingChain {
  double heavy_equivalent = 0;         ///< Ehv PTC
  double recreational_equivalent = 0;  ///< Er PTC
  double heavy_vehicle_factor = 0;     ///< Fhv PTC
  double grade_factor = 0;             ///< Fg PTC of the second pass
  double first_flow_rate = 0;          ///< Q* PTC, passenger cars per hour
  double flow_rate = 0;                ///< Q PTC, passenger cars per hour
  double base_percent = 0;             ///< BPTC, %
  double split_addition = 0;           ///< Fd/np, percentage points
  double percent_following = 0;        ///< PTC, %
};

struct Result {
  SpeedChain speed;
  FollowingChain following;
  std::string grade;              ///< the worse of the two grades; empty when either is beyond its grid
  double no_passing_percent = 0;  ///< the column of the Fnp and Fd/np tables, %
  std::string split;              ///< the block of the Fd/np table, "50/50" to "90/10"
};

/// An input that no table covers: the message that says what is wrong and what is accepted.
struct Rejection {
  std::string message;
};

using Outcome = std::variant<Result, Rejection>;

/// The window's controls, in reading order.
extern const std::array<ControlSpec, 11> kControls;

Input read_input(const ControlTexts& controls);

/// Upper bounds of the speed grades "E", "D", "C", "B" and "A" (km/h); above the last there is none.
inline constexpr std::array<double, 5> kSpeedLimits = {60, 70, 80, 90, 110};
/// Upper bounds of the following grades "A" to "E" (%); above the last there is none.
inline constexpr std::array<double, 5> kFollowingLimits = {40, 50, 60, 80, 100};

/// @brief Fnp (km/h) at a flow rate Q Vs (pc/h) in the no-passing column of a share of the road (%);
/// nothing for a flow rate that is not a number or a share without a column.
std::optional<double> no_passing_reduction(double flow_rate, double no_passing_percent);

/// @brief Fd/np (percentage points) at a flow rate Q PTC (pc/h), in the split's block and the no-passing
/// column; nothing where the block has no row for the flow rate, or the split or share no block or column.
std::optional<double> split_addition(std::string_view split, double flow_rate, double no_passing_percent);

/// @brief Vs = VFL − 0.0125 × Q Vs − Fnp (km/h, with Q Vs in pc/h).
double travel_speed(double free_flow_speed, double flow_rate, double no_passing_reduction);

/// @brief BPTC = 100 × (1 − e^(−0.000879 × Q PTC)) (%, with Q PTC in pc/h).
double base_percent_following(double flow_rate);

/// @brief The worse of the speed grade (by Vs, km/h: "E" up to 60 ... "A" up to 110) and the
/// following grade (by PTC, %: "A" up to 40 ... "E" up to 100); empty when either lies beyond its grid.
std::string road_grade(double average_speed, double percent_following);

/// @brief Both chains and the grade; a Rejection for an input outside the tables,
/// which are never read outside their rows and columns.
Outcome compute(const Input& input);

ReportLines report(const Result& result);

/// @brief The grade with the figures it grades by, average speed Vs (km/h) and percent time
/// spent following PTC (%), then VFL, both flow rates, the no-passing share (%) and the share of
/// the busier direction (%, 60 for "60/40"). The headline is the figure whose own grade is the
/// road's (PTC when both grade alike).
KeyResults key_results(const Result& result);

/// Reads every field and computes; then either replaces the report and plays the
/// completion chime, or shows the rejection in a message box and leaves the report
/// (and returns no key results).
KeyResults calculate(ControlTexts& controls, ResultReport& report, Feedback& feedback);

extern const Calculator kCalculator;

}  // namespace vialtra::two_lane_road
