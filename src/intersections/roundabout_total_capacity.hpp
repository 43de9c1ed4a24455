// Roundabout total capacity: every entry brought to its own capacity, keeping the demand's proportions.
#pragma once

#include <cstdint>

#include "roundabout.hpp"

namespace vialtra::roundabout {

/// One state of the iteration. Block 0 is the demand with its SETRA capacities; each
/// later one sends every entry's capacity of the state before over the exits.
struct Iteration {
  std::int64_t number = 0;
  ArmFlows flows;
  EntryCapacities capacities;
  PerArm deviation{};  ///< scarto, |Qe - C| per arm, veq/h
  double error = 0;    ///< E, the sum of the four deviations, veq/h
};

/// The last section: the demand against the capacities of the last iteration.
struct FinalTable {
  ArmFlows demand;
  PerArm disturbing{};          ///< Qd of the demand, veq/h
  PerArm capacity{};            ///< C of the last iteration, veq/h
  PerArm practical_capacity{};  ///< C' = C - 150, veq/h
  Residual residual;            ///< (C - Qe) × 100 / Qe
  double total_capacity = 0;    ///< C.Tot
  double practical_total = 0;   ///< C.Prat
};

/// @brief N[i][j], the share of arm i's entering demand bound for arm j; a row of
/// zeros for an arm without entering demand.
Matrix proportions(const Matrix& demand, const PerArm& entering);

/// @brief Block 0: the demand flows and the SETRA capacities of sections 1 to 5.
Iteration first_iteration(const Result& result);

/// @brief The next state: each entry's flow becomes its capacity (veq/h), spread
/// over the exits by the proportions; flows and capacities computed again.
Iteration next_iteration(const Iteration& previous, const Matrix& proportions, const Input& geometry);

FinalTable final_table(const Input& input, const Result& result, const PerArm& last_capacity);

/// Section 6, the proportion matrix.
ReportLines proportions_lines(const Matrix& proportions);
/// One block of section 7: eleven lines.
ReportLines iteration_lines(const Iteration& iteration, double error_limit);
/// Section 8, the final table.
ReportLines final_lines(const FinalTable& table);

/// @brief Writes sections 6 to 8, one append per iteration: iterates while E is above
/// the error limit, calling `iterations` after each block. Returns the final table.
/// A results area that keeps no lines is given none: the iterations run all the same.
FinalTable total_capacity(const Input& input, const Result& result, ResultReport& report,
                          IterationControl& iterations);

/// @brief The final table's figures: per present arm ("Braccio 1") its flow class, capacity C,
/// practical capacity C' (veq/h), reserve capacity RC (%) and entering flow; then the whole
/// roundabout with C.Tot and C.Prat. The roundabout's grade is the worst flow class of the arms
/// with entering flow (none when one of them has none), the headline their smallest RC.
KeyResults key_results(const Input& input, const FinalTable& table);

}  // namespace vialtra::roundabout
