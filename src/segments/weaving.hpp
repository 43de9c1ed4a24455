// Weaving zones: weaving and non-weaving speeds, constrained operation, density and level of service.
#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>

#include "calculator.hpp"

namespace vialtra::weaving {

/// The geometric family of a weaving type: A1 and A2 are family A, B1 to B3 family B, C1 family C.
enum class Family { A, B, C };

/// The road kind, which selects the grade thresholds.
enum class Road { Motorway, MultiLane };

/// Inputs as read from the window.
struct Input {
  double free_flow_speed = 0;  ///< VFL, km/h
  double lanes = 0;            ///< N, lanes of the weaving zone
  double length = 0;           ///< L, from the merge point M to the diverge point N, m
  double flow_a_c = 0;         ///< Qo1, non-weaving, vehicles/h
  double flow_b_d = 0;         ///< Qo2, non-weaving, vehicles/h
  double flow_a_d = 0;         ///< Qs1, weaving, vehicles/h
  double flow_b_c = 0;         ///< Qs2, weaving, vehicles/h
  Family family = Family::A;
  Road road = Road::Motorway;
};

/// Coefficient and exponents of one intensity: a × (VR + 1)^b × (Q / N)^c / (L × 3.28)^d.
struct IntensityConstants {
  double a, b, c, d;
};

/// The constants of the weaving (s) and non-weaving (ns) intensities.
struct ConstantSet {
  IntensityConstants weaving;
  IntensityConstants non_weaving;
};

/// One evaluation of the intensities, speeds and lanes needed, with one constant set.
struct Pass {
  ConstantSet constants{};
  double weaving_intensity = 0;      ///< Ws
  double non_weaving_intensity = 0;  ///< Wns
  double weaving_speed = 0;          ///< Vs, km/h
  double non_weaving_speed = 0;      ///< Vns, km/h
  double weaving_lanes = 0;          ///< Ns, lanes weaving traffic needs
};

struct Result {
  double weaving_flow = 0;            ///< Qs
  double non_weaving_flow = 0;        ///< Qns
  double total_flow = 0;              ///< Q
  double weaving_ratio = 0;           ///< VR
  double max_weaving_lanes = 0;       ///< Nsmax
  std::optional<Pass> unconstrained;  ///< absent when a power failed in it
  std::optional<Pass> constrained;    ///< present when Ns > Nsmax and the recomputation succeeded
  bool confirmed = false;             ///< Ns <= Nsmax: unconstrained operation
  bool invalid_operation = false;     ///< a negative number raised to a fractional power ended the computation
  double mean_speed = 0;              ///< V, km/h
  double density = 0;                 ///< D
  std::string grade;                  ///< "A".."F"; empty when D is not a number
  Input input;
};

/// What ends the calculation when a negative number is raised to a fractional power.
class InvalidOperation : public std::runtime_error {
 public:
  InvalidOperation() : std::runtime_error("Invalid floating point operation") {}
};

/// @brief x^y: 1 for y = 0, 0 for x = 0 and y > 0, repeated multiplication for a whole y,
/// otherwise e^(y ln x). Nothing for a negative x with a fractional y: an invalid operation.
std::optional<double> power(double base, double exponent);

/// @brief Upper density limits of the grades "A" to "E" on the road kind: "Autostrada" 6, 12, 17, 22,
/// 27; "Strada a piu' corsie" 8, 15, 20, 23, 25. "F" lies above the last.
const std::array<double, 5>& density_limits(Road road);

/// @brief Grade by density against the road kind's limits. Empty for a density that is not a number.
std::string zone_grade(double density, Road road);

/// The window's controls: the fields in the window's order, then the two radio groups.
extern const std::array<ControlSpec, 9> kControls;

/// Reads the fields in the order VFL, N, L, Qo1, Qo2, Qs1, Qs2.
Input read_input(const ControlTexts& controls);

/// @brief Flows, intensities, speeds, the unconstrained check with its recomputation, density
/// and grade. Stops where a power fails, with invalid_operation set.
Result compute(const Input& input);

/// The report lines of what was computed: up to the failure, or through the grade.
ReportLines report(const Result& result);

/// @brief The grade with density D (headline), the mean speed V and the speeds of the weaving
/// and non-weaving flows of the pass that held (km/h), the total flow Q and the ratio VR, and the
/// series "grade_limits" of the road kind's density limits ("A" to "E" at positions 0 to 4).
/// Nothing for a computation that a failed power ended.
KeyResults key_results(const Result& result);

/// Clears the report, reads the fields, computes and appends the report; a failed power then
/// ends the handler with InvalidOperation, otherwise the completion chime plays.
KeyResults calculate(ControlTexts& controls, ResultReport& report, Feedback& feedback);

extern const Calculator kCalculator;

}  // namespace vialtra::weaving
