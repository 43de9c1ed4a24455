// Verification of the designed timing: capacity, delays and level of service of each lane group.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "feedback.hpp"
#include "intersection.hpp"
#include "phase_timing.hpp"
#include "report.hpp"

namespace vialtra::signal {

/// The texts the verification reads.
struct VerificationInput {
  double lost_time = 0;            ///< per phase, s; read only when a marked movement gets a green ratio
  double analysis_period = 0;      ///< T, hours; read only when a lane group has flow
  double initial_queue_delay = 0;  ///< d3, s; read only when a lane group has flow
  std::string initial_queue_text;  ///< d3 as typed, written on every line
};

/// @brief Reads lost time (when the real cycle is above 0 and a marked movement has a
/// lane group), then T and d3 (when a lane group has flow); keeps the d3 text.
/// @throws ConversionError at the first text that is not a number.
VerificationInput read_verification_input(const Intersection& intersection, const PhasingDesign& design);

/// One lane group's check.
struct LaneGroupCheck {
  double green_ratio = 0;        ///< RV = g / C
  std::int32_t capacity = 0;     ///< vehicles per hour
  double saturation_degree = 0;  ///< x
  double uniform_delay = 0;      ///< d1, s
  double incremental_delay = 0;  ///< d2, s
  double control_delay = 0;      ///< d, s
  std::string grade;             ///< "A" to "F", "-" for a delay of exactly 0
};

struct Verification {
  std::vector<LaneGroupCheck> lane_groups;  ///< in lane-group order
  double mean_delay = 0;                    ///< flow-weighted, s
  std::string mean_grade;
};

/// Upper control-delay limits (s) of the grades "A" to "E"; "F" lies above the last.
inline constexpr std::array<double, 5> kDelayLimits = {10, 20, 35, 55, 80};

/// @brief Grade of a control delay in s: exactly 0 "-"; up to 10 "A", 20 "B", 35 "C",
/// 55 "D", 80 "E" (each closed above); above 80 and not a number "F".
std::string delay_grade(double delay);

/// @brief Green ratios from the phases (a lane group served by several phases keeps the
/// last one's), capacities, degrees of saturation, delays, grades and the mean delay.
/// A marked movement in no lane group shows kNoLaneGroupMessage.
Verification verify(const PhasingDesign& design, const VerificationInput& input, Feedback& feedback);

/// @brief The verification block appended after the phasing report.
ReportLines verification_report(const PhasingDesign& design, const VerificationInput& input,
                                const Verification& verification);

/// @brief Reads the texts, verifies and appends the block; a conversion error leaves the report as it was.
Verification verify_phasing(const PhasingDesign& design, const Intersection& intersection, ResultReport& report,
                            Feedback& feedback);

}  // namespace vialtra::signal
