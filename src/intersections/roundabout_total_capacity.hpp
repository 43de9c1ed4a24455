// Roundabout total capacity: every entry brought to its own capacity, keeping the demand's proportions.
#pragma once

#include <array>
#include <cstdint>

#include "bounded_series.hpp"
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

/// The total-capacity table that ends the report: the demand against the capacities of the last iteration.
struct TotalCapacityTable {
  ArmFlows demand;
  PerArm disturbing{};                                     ///< Qd of the demand, veq/h
  PerArm capacity{};                                       ///< C of the last iteration, veq/h
  PerArm practical_capacity{};                             ///< C' = C - 150, veq/h
  Residual residual;                                       ///< (C - Qe) × 100 / Qe
  double total_capacity = 0;                               ///< C.Tot
  double practical_total = 0;                              ///< C.Prat
  PerArm setra_capacity{};                                 ///< C of the demand, before the iterations, veq/h
  Residual setra_residual;                                 ///< its residual capacity
  std::array<BoundedSeries, kArms> capacity_by_iteration;  ///< C of block 0 and of every iteration, veq/h
};

/// @brief N[i][j], the share of arm i's entering demand bound for arm j; a row of
/// zeros for an arm without entering demand.
Matrix proportions(const Matrix& demand, const PerArm& entering);

/// @brief Block 0: the demand flows and their SETRA capacities.
Iteration first_iteration(const Result& result);

/// @brief The next state: each entry's flow becomes its capacity (veq/h), spread
/// over the exits by the proportions; flows and capacities computed again.
Iteration next_iteration(const Iteration& previous, const Matrix& proportions, const Input& geometry);

TotalCapacityTable total_capacity_table(const Input& input, const Result& result, const PerArm& last_capacity);

/// The proportion matrix N, written before the iterations.
ReportLines proportion_matrix_lines(const Matrix& proportions);
/// The block of one iteration: eleven lines.
ReportLines iteration_lines(const Iteration& iteration, double error_limit);
/// The total-capacity table.
ReportLines total_capacity_table_lines(const TotalCapacityTable& table);

/// @brief Writes the proportion matrix, the iteration blocks (one append each) and the total-capacity
/// table: iterates while E is above the error limit, calling `iterations` after each block. Returns the
/// total-capacity table. A results area that keeps no lines is given none: the iterations run all the same.
TotalCapacityTable total_capacity(const Input& input, const Result& result, ResultReport& report,
                                  IterationControl& iterations);

/// @brief The total-capacity table's figures: per present arm ("Braccio 1") its flow class, capacity C,
/// practical capacity C' (veq/h), reserve capacity RC (%) and entering flow; then what its plot needs:
/// the demand's circulating and exiting flows, the SETRA capacity (veq/h) and reserve (%), the entry and
/// splitter widths (m), and the series of C by iteration; then the whole roundabout with C.Tot, C.Prat
/// and the ring's width. The roundabout's grade is the worst flow class of the arms with entering flow
/// (none when one of them has none), the headline their smallest RC.
KeyResults key_results(const Input& input, const TotalCapacityTable& table);

}  // namespace vialtra::roundabout
