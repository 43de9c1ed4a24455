// Four-arm roundabout: origin-destination flows, load checks, entry capacities and simple capacity.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "calculator.hpp"

namespace vialtra::roundabout {

/// Arms 1 west, 2 east, 3 north, 4 south; arm i at index i - 1. Traffic circulates
/// anticlockwise: from arm 1 it passes arm 4, then 2, then 3.
inline constexpr int kArms = 4;
using PerArm = std::array<double, kArms>;
/// [origin][destination], equivalent vehicles per hour.
using Matrix = std::array<PerArm, kArms>;

struct Input {
  double error_limit = 0;   ///< convergence limit of the total capacity, veq/h
  PerArm splitter_width{};  ///< SEP, width of each arm's splitter island at the ring, m
  PerArm entry_width{};     ///< ENT, m; an arm of 0 or less is absent
  double ring_width = 0;    ///< ANN, width of the circulating ring, m
  Matrix demand{};          ///< M, the origin-destination flows, diagonal 0
};

/// The flows at one arm: entering, exiting and circulating past the entry, veq/h.
struct ArmFlows {
  PerArm entering{};     ///< Qe
  PerArm exiting{};      ///< Qu
  PerArm circulating{};  ///< Qc, 0 for an absent arm
};

/// The entry capacity step of every arm, veq/h; 0 for an absent arm.
struct EntryCapacities {
  PerArm reduced_exiting{};  ///< Qu', the exiting flow reduced by the splitter island
  PerArm disturbing{};       ///< Qd
  PerArm capacity{};         ///< C
};

/// A residual capacity in percent per arm, and its flow class ("" where none applies).
struct Residual {
  PerArm percent{};
  std::array<std::string, kArms> classes;
};

/// The uniform growth of every flow at which the first entry saturates.
struct SimpleCapacity {
  PerArm delta{};            ///< growth factor of each entry alone
  double factor = 0;         ///< m, the smallest delta of the present arms
  PerArm simple_flow{};      ///< Qs' = Qe × m
  PerArm saturation_flow{};  ///< Qs = Qe × delta
  PerArm growth_percent{};   ///< "%p" = (delta - 1) × 100
  Residual residual;         ///< (Qs - Qs') × 100 / Qs'
};

/// What the report shows before the total capacity: demand flows, SETRA capacities, simple capacity.
struct Result {
  ArmFlows demand;        ///< the flows of the origin-destination matrix
  double total = 0;       ///< the sum of the exiting flows
  EntryCapacities setra;  ///< the entry capacities of the demand
  Residual setra_residual;
  SimpleCapacity simple;
};

/// The window's controls in reading order: error limit, SEP 1-4, ENT 1-4, ANN, the twelve flows.
extern const std::array<ControlSpec, 22> kControls;

/// @brief Reads every field by decimal input, in the window's order.
Input read_input(const ControlTexts& controls);

bool is_present(const Input& input, int arm_index);

/// @brief Row sums (Qe), column sums (Qu) and, for the present arms, the flows that
/// pass each entry without leaving there (Qc), all in veq/h.
ArmFlows arm_flows(const Matrix& flows, const Input& geometry);

/// @brief Qc alone: the flows that pass each present arm's entry, veq/h; 0 for an absent arm.
PerArm circulating_flows(const Matrix& flows, const Input& geometry);

/// The entry capacity step of one arm, veq/h.
struct ArmCapacity {
  double reduced_exiting = 0;  ///< Qu' = Qu × (15 − SEP) / 15
  double disturbing = 0;       ///< Qd = (Qc + Qu' × 2 / 3) × (1 − (ANN − 8) × 0.085)
  double capacity = 0;         ///< C = (1330 − 0.7 × Qd) × ((ENT − 3.5) × 0.1 + 1)
};

/// @brief The entry capacity step of a present arm from its circulating flow Qc and exiting flow Qu
/// (veq/h), its entry width ENT, its splitter island SEP and the ring's width ANN (m).
ArmCapacity arm_capacity(double circulating, double exiting, double entry_width, double splitter_width,
                         double ring_width);

/// @brief The entry capacity of every present arm from its circulating and exiting
/// flows (veq/h) and the geometry in metres.
EntryCapacities entry_capacities(const ArmFlows& flows, const Input& geometry);

/// The residual capacities (%) that bound the flow classes, each class closed above: "saturo" up to
/// the first, "aleat." up to the second, "sodd." up to the third, "fluido" beyond.
inline constexpr std::array<double, 3> kClassLimits = {0, 15, 30};
/// The flow classes from the smallest residual capacity up.
inline constexpr std::array<std::string_view, 4> kClassesUpwards = {"saturo", "aleat.", "sodd.", "fluido"};

/// @brief "fluido" above 30 %, "sodd." above 15, "aleat." above 0, "saturo" at 0 or
/// below; empty for a value that is not a number.
std::string flow_class(double residual_percent);

/// @brief The residual capacity (C - Qe) × 100 / Qe of every present arm with
/// entering flow, 0 with an empty class for the others.
Residual residual_capacity(const PerArm& capacity, const PerArm& entering, const Input& geometry);

/// @brief A value without decimals: the nearest integer, halves to even. "INF",
/// "-INF" and "NAN" for values that are not finite, and the float text of the rounded
/// value beyond the 64-bit range.
std::string whole_text(double value);

Result compute(const Input& input);

/// "Braccio" and the four arm numbers, the heading of every per-arm table.
extern const std::string kArmHeading;

/// @brief A report row: the name, then each arm's value after a tab, written by `text`.
std::string arm_row(std::string_view name, const PerArm& values, std::string (*text)(double));

/// @brief The row "Flusso" with the four flow classes, each after a tab.
std::string class_row(const Residual& residual);

/// The report before the total capacity: the demand matrix, the total-load and per-arm load checks, the
/// SETRA capacity and the simple capacity.
ReportLines report(const Input& input, const Result& result);

/// Clears the results area, reads the fields, writes the report up to the simple capacity, iterates the
/// total capacity (a block per iteration), plays the completion chime and returns the key results of the
/// total-capacity table.
KeyResults calculate(ControlTexts& controls, ResultReport& report, Feedback& feedback, IterationControl& iterations);

/// As above, stopping the iterations after kDefaultIterationLimit.
KeyResults calculate_with_default_limit(ControlTexts& controls, ResultReport& report, Feedback& feedback);

extern const Calculator kCalculator;

}  // namespace vialtra::roundabout
