// Roundabout total capacity: every entry brought to its own capacity, keeping the demand's proportions.
#include "roundabout_total_capacity.hpp"

#include <cmath>

#include "number_text.hpp"
#include "report_lines.hpp"

namespace vialtra::roundabout {
namespace {

// The practical capacity keeps this margin below the capacity, veq/h.
constexpr double kPracticalMargin = 150;

void measure_deviation(Iteration& iteration) {
  iteration.error = 0;
  for (std::size_t i = 0; i < kArms; ++i) {
    iteration.deviation[i] = std::fabs(iteration.flows.entering[i] - iteration.capacities.capacity[i]);
    iteration.error += iteration.deviation[i];
  }
}

// Deviations above 1 veq/h are written whole; smaller ones keep their decimals.
std::string deviation_text(double value) { return value > 1 ? whole_text(value) : currency_text(value); }

}  // namespace

Matrix proportions(const Matrix& demand, const PerArm& entering) {
  Matrix shares{};
  for (std::size_t i = 0; i < kArms; ++i) {
    if (!(entering[i] > 0)) continue;
    for (std::size_t j = 0; j < kArms; ++j) shares[i][j] = demand[i][j] / entering[i];
  }
  return shares;
}

Iteration first_iteration(const Result& result) {
  Iteration iteration;
  iteration.flows = result.demand;
  iteration.capacities = result.setra;
  measure_deviation(iteration);
  return iteration;
}

Iteration next_iteration(const Iteration& previous, const Matrix& shares, const Input& geometry) {
  Iteration next;
  next.number = previous.number + 1;
  next.flows.entering = previous.capacities.capacity;
  Matrix flows{};
  for (std::size_t i = 0; i < kArms; ++i) {
    for (std::size_t j = 0; j < kArms; ++j) flows[i][j] = shares[i][j] * next.flows.entering[i];
  }
  // Every origin counts, its own row included: 0 × an infinite flow is not a number.
  for (std::size_t i = 0; i < kArms; ++i) {
    for (std::size_t j = 0; j < kArms; ++j) next.flows.exiting[i] += flows[j][i];
  }
  next.flows.circulating = circulating_flows(flows, geometry);
  next.capacities = entry_capacities(next.flows, geometry);
  measure_deviation(next);
  return next;
}

FinalTable final_table(const Input& input, const Result& result, const PerArm& last_capacity) {
  FinalTable table;
  table.demand = result.demand;
  table.disturbing = result.setra.disturbing;
  for (std::size_t i = 0; i < kArms; ++i) {
    if (!is_present(input, static_cast<int>(i))) continue;
    table.capacity[i] = last_capacity[i];
    table.practical_capacity[i] = last_capacity[i] - kPracticalMargin;
  }
  table.residual = residual_capacity(table.capacity, table.demand.entering, input);
  for (std::size_t i = 0; i < kArms; ++i) {
    table.total_capacity += table.capacity[i];
    table.practical_total += table.practical_capacity[i];
  }
  return table;
}

ReportLines proportions_lines(const Matrix& shares) {
  ReportLines lines = {"*********************Matrice N*********************", "", "N[o/d]\t1\t2\t3\t4"};
  for (std::size_t i = 0; i < kArms; ++i) {
    lines.push_back(arm_row(integer_text(static_cast<std::int64_t>(i + 1)), shares[i], currency_text));
  }
  lines.emplace_back("");
  return lines;
}

ReportLines iteration_lines(const Iteration& iteration, double error_limit) {
  // Block 0 shows the demand with its decimals; the iterated flows are written whole.
  const auto flow_text = iteration.number == 0 ? currency_text : whole_text;
  const ArmFlows& flows = iteration.flows;
  return moved_lines({
      "***********Capacità Totale iterazione : " + integer_text(iteration.number) + " ***********",
      "",
      kArmHeading,
      arm_row("Qe", flows.entering, flow_text),
      arm_row("Qu", flows.exiting, flow_text),
      arm_row("Qc", flows.circulating, flow_text),
      arm_row("Qd", iteration.capacities.disturbing, whole_text),
      arm_row("C", iteration.capacities.capacity, whole_text),
      arm_row("scarto", iteration.deviation, deviation_text),
      "Errore \t" + deviation_text(iteration.error) + '\t' +
          (error_limit > iteration.error ? "VERIFICATO" : "NON verificato"),
      "",
  });
}

ReportLines final_lines(const FinalTable& table) {
  return {
      "*******************Capacità Totale*******************",
      "",
      kArmHeading,
      arm_row("Qe", table.demand.entering, whole_text),
      arm_row("Qu", table.demand.exiting, whole_text),
      arm_row("Qc", table.demand.circulating, whole_text),
      arm_row("Qd", table.disturbing, whole_text),
      arm_row("C", table.capacity, whole_text),
      arm_row("C'", table.practical_capacity, whole_text),
      arm_row("RC", table.residual.percent, whole_text),
      class_row(table.residual),
      "C.Tot\t" + whole_text(table.total_capacity) + "\tC.Prat\t" + whole_text(table.practical_total),
      "",
  };
}

Iteration total_capacity(const Input& input, const Result& result, ResultReport& report,
                         IterationControl& iterations) {
  const Matrix shares = proportions(input.demand, result.demand.entering);
  report.append(proportions_lines(shares));
  Iteration state = first_iteration(result);
  report.append(iteration_lines(state, input.error_limit));
  // A not-a-number error fails the test and ends the loop too.
  while (state.error > input.error_limit) {
    state = next_iteration(state, shares, input);
    report.append(iteration_lines(state, input.error_limit));
    iterations.after_iteration();
    if (iterations.should_stop()) break;
  }
  report.append(final_lines(final_table(input, result, state.capacities.capacity)));
  return state;
}

}  // namespace vialtra::roundabout
