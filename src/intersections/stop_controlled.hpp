// Two-way stop-controlled intersection: capacity, delay, queue and level of service of the yielding movements.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "calculator.hpp"

namespace vialtra::stop_controlled {

/// Movements 1-3 west, 4-6 east (major street), 7-9 south, 10-12 north (minor street,
/// STOP); in each approach left turn, through, right turn.
inline constexpr int kMovements = 12;

/// The analysis settings, read before the movements.
struct Settings {
  double analysis_period = 0;          ///< T, hours
  double intersection_correction = 0;  ///< t3LT, seconds subtracted from every critical headway
  std::int32_t major_lanes = 0;        ///< lanes of the major street
  std::int32_t through_lanes = 0;      ///< N, lanes that carry the major through movements 2 and 5
};

/// One movement's traffic.
struct Movement {
  double flow = 0;           ///< Q, vehicles per hour
  double heavy_percent = 0;  ///< Phv, heavy vehicles, %
  double grade_percent = 0;  ///< i, grade, %
};

struct Input {
  Settings settings;
  std::array<Movement, kMovements> movements{};  ///< movement j at index j - 1
};

/// The nine computed values of one movement, in the report's column order.
struct MovementResult {
  double critical_headway = 0;        ///< Tcx, s
  double follow_up_time = 0;          ///< Tfx, s
  double conflicting_flow = 0;        ///< qcx, vehicles per hour
  double potential_capacity = 0;      ///< Cp,x, vehicles per hour
  double queue_free_probability = 0;  ///< Poj
  double impedance_factor = 0;        ///< fk
  double capacity = 0;                ///< Cex, movement capacity, vehicles per hour
  double delay = 0;                   ///< dx, control delay, s per vehicle
  double queue_95 = 0;                ///< Q95, 95th-percentile queue, vehicles
};

struct Result {
  std::array<MovementResult, kMovements> movements{};  ///< movement j at index j - 1
};

/// The window's controls, in reading order: the four settings, then Q, Phv and i of
/// each movement in turn.
extern const std::array<ControlSpec, 40> kControls;

/// @brief Reads T and t3LT (float input), then the two lane counts (integer input).
Settings read_settings(const ControlTexts& controls);

/// @brief Reads Q, Phv and i of movements 1 to 12 in turn (float input).
std::array<Movement, kMovements> read_movements(const ControlTexts& controls);

/// @brief The warning that stops a calculation before the movements are read: lane
/// counts below 1, or a major street the method has no headways for. Empty when the
/// settings can be computed.
std::string lane_warning(const Settings& settings);

/// @brief Headways, conflicting flows, capacities (vehicles per hour), impedances,
/// delays (s) and queues (vehicles) of every movement; 2, 3, 5 and 6 stay zero.
Result compute(const Input& input);

/// Upper control-delay limits (s) of the grades "A" to "E"; "F" lies above the last.
inline constexpr std::array<double, 5> kDelayLimits = {10, 15, 25, 35, 50};

/// @brief The grade of a control delay in seconds; empty for a negative or
/// not-a-number delay.
std::string delay_grade(double delay);

/// @brief Cp,x = qc × e^(−qc × Tc / 3600) / (1 − e^(−qc × Tf / 3600)), vehicles per hour, from the
/// conflicting flow qc (vehicles per hour), the critical headway Tc and the follow-up time Tf (s);
/// 0 when e^(−qc × Tf / 3600) is exactly 1 (no conflicting flow).
double potential_capacity(double conflicting_flow, double critical_headway, double follow_up_time);

/// The two report tables: every value, then delay, queue and grade.
ReportLines report(const Result& result);

/// @brief One element per yielding movement with traffic ("Manovra 7"): its grade, delay (s),
/// capacity (vehicles/h) and 95th-percentile queue (vehicles), then its flow, conflicting flow and
/// potential capacity (vehicles/h), critical headway and follow-up time (s). The facility's grade is the
/// worst of theirs (none when one of them has none), the headline the largest delay.
KeyResults key_results(const Input& input, const Result& result);

/// Reads the settings, checks the lane counts, reads the movements, computes and
/// appends the report below what the results area holds, then plays the chime.
/// A lane warning leaves the report and returns no key results.
KeyResults calculate(ControlTexts& controls, ResultReport& report, Feedback& feedback);

extern const Calculator kCalculator;

}  // namespace vialtra::stop_controlled
