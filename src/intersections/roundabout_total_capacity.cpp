// Roundabout total capacity: every entry brought to its own capacity, keeping the demand's proportions.
#include "roundabout_total_capacity.hpp"

#include <array>
#include <cmath>
#include <string_view>

#include "number_text.hpp"
#include "report_lines.hpp"

namespace vialtra::roundabout {
namespace {

// The practical capacity keeps this margin below the capacity, veq/h.
constexpr double kPracticalMargin = 150;

// The error is the sum of the per-arm gaps |Qe − C|; for example, Qe 800 against C 1100 adds 300.
// An arm with both flows at 0 adds nothing. A not-a-number in any arm makes the whole error not a
// number.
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

// Each row is divided by its entering flow, so a flowing arm's shares add up to 1; for example,
// row {0, 200, 300, 500} with Qe 1000 gives {0, 0.2, 0.3, 0.5}. The `!(> 0)` test leaves a row at
// 0 for an entering flow of 0, below 0 or not a number, so that arm never carries flow later.
Matrix proportions(const Matrix& demand, const PerArm& entering) {
  Matrix shares{};
  for (std::size_t i = 0; i < kArms; ++i) {
    if (!(entering[i] > 0)) continue;
    for (std::size_t j = 0; j < kArms; ++j) shares[i][j] = demand[i][j] / entering[i];
  }
  return shares;
}

// The starting state is the demand's own flows and SETRA capacities, with their deviation, so the
// loop may end before any iteration.
Iteration first_iteration(const Result& result) {
  Iteration iteration;
  iteration.flows = result.demand;
  iteration.capacities = result.setra;
  measure_deviation(iteration);
  return iteration;
}

// Each arm enters at the previous iteration's capacity, spread over destinations by the demand's
// shares; for example, C 1100 with shares {0, 0.2, 0.3, 0.5} gives {0, 220, 330, 550}. The run
// settles where every entry's capacity equals its own entering flow.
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
  // The order matters: Qc needs the new matrix, the capacities need Qc and Qu, and the deviation
  // needs both.
  next.flows.circulating = circulating_flows(flows, geometry);
  next.capacities = entry_capacities(next.flows, geometry);
  measure_deviation(next);
  return next;
}

// Qe, Qu, Qc and Qd stay those of the demand; only C and C' come from the last iteration. For
// example, C 1100 gives C' 950.
TotalCapacityTable total_capacity_table(const Input& input, const Result& result, const PerArm& last_capacity) {
  TotalCapacityTable table;
  table.demand = result.demand;
  table.disturbing = result.setra.disturbing;
  for (std::size_t i = 0; i < kArms; ++i) {
    if (!is_present(input, static_cast<int>(i))) continue;
    table.capacity[i] = last_capacity[i];
    table.practical_capacity[i] = last_capacity[i] - kPracticalMargin;
  }
  // The reserve compares the final capacity with the demand's entering flow, not with the iterated
  // one.
  table.residual = residual_capacity(table.capacity, table.demand.entering, input);
  table.setra_capacity = result.setra.capacity;
  table.setra_residual = result.setra_residual;
  for (std::size_t i = 0; i < kArms; ++i) {
    table.total_capacity += table.capacity[i];
    table.practical_total += table.practical_capacity[i];
  }
  return table;
}

// The rows are labelled 1 to 4 after a header row, and each share is written with its decimals.
ReportLines proportion_matrix_lines(const Matrix& shares) {
  ReportLines lines = {"*********************Matrice N*********************", "", "N[o/d]\t1\t2\t3\t4"};
  for (std::size_t i = 0; i < kArms; ++i) {
    lines.push_back(arm_row(integer_text(static_cast<std::int64_t>(i + 1)), shares[i], currency_text));
  }
  lines.emplace_back("");
  return lines;
}

// A block reads VERIFICATO only when its error lies strictly below the limit.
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

ReportLines total_capacity_table_lines(const TotalCapacityTable& table) {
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

// The steps are: shares from the demand, then the matrix N, then the starting block, then one
// block per iteration, then the final table. Report lines are only built when the report keeps
// them, while the capacity series are recorded regardless.
TotalCapacityTable total_capacity(const Input& input, const Result& result, ResultReport& report,
                                  IterationControl& iterations) {
  const bool writing = report.keeps_lines();
  const Matrix shares = proportions(input.demand, result.demand.entering);
  if (writing) report.append(proportion_matrix_lines(shares));
  Iteration state = first_iteration(result);
  std::array<BoundedSeries, kArms> capacities;
  // Each arm's series gets one point per iteration, starting at the demand's SETRA capacity.
  const auto record = [&capacities](const Iteration& iteration) {
    for (std::size_t i = 0; i < kArms; ++i) capacities[i].add(iteration.number, iteration.capacities.capacity[i]);
  };
  record(state);
  if (writing) report.append(iteration_lines(state, input.error_limit));
  // A not-a-number error fails the test and ends the loop too.
  while (state.error > input.error_limit) {
    state = next_iteration(state, shares, input);
    record(state);
    if (writing) report.append(iteration_lines(state, input.error_limit));
    // The iteration control hears of every finished iteration before it is asked whether to stop.
    iterations.after_iteration();
    // The stop is asked for only when another iteration would follow, so that a run that
    // settles on the very iteration of a limit is not reported as stopped by it.
    if (state.error > input.error_limit && iterations.should_stop()) break;
  }
  // Whether the run settled or was stopped, the table takes the capacities of the last iteration
  // computed.
  TotalCapacityTable table = total_capacity_table(input, result, state.capacities.capacity);
  table.capacity_by_iteration = std::move(capacities);
  if (writing) report.append(total_capacity_table_lines(table));
  return table;
}

namespace {

// Flow classes from the worst; a class not listed (none) ranks below every one.
int class_rank(std::string_view flow_class) {
  // Rank 0 is the worst class; anything else, the empty class included, gets −1.
  static constexpr std::array<std::string_view, 4> kWorstFirst = {"saturo", "aleat.", "sodd.", "fluido"};
  for (std::size_t rank = 0; rank < kWorstFirst.size(); ++rank) {
    if (kWorstFirst[rank] == flow_class) return static_cast<int>(rank);
  }
  return -1;
}

}  // namespace

// The result holds one element per present arm, named "Braccio n", then an element with an empty
// name carrying the totals and the ring width; results_plot tells that element apart by its empty
// name. Only arms with entering flow take part in the overall grade and headline.
KeyResults key_results(const Input& input, const TotalCapacityTable& table) {
  KeyResults key;
  bool every_arm_classed = true;
  for (std::size_t i = 0; i < kArms; ++i) {
    if (!is_present(input, static_cast<int>(i))) continue;
    const KeyFigure reserve = {"reserve_capacity", "Capacità residua", "%", table.residual.percent[i]};
    const std::string& flow_class = table.residual.classes[i];
    // clang-format off
    key.elements.push_back({
        "Braccio " + integer_text(static_cast<std::int64_t>(i + 1)),
        flow_class,
        {
            {"capacity",               "Capacità",                            "veq/h", table.capacity[i]},
            {"practical_capacity",     "Capacità pratica",                    "veq/h", table.practical_capacity[i]},
            reserve,
            {"entering_flow",          "Flusso entrante",                     "veq/h", table.demand.entering[i]},
            {"circulating_flow",       "Flusso circolante",                   "veq/h", table.demand.circulating[i]},
            {"exiting_flow",           "Flusso uscente",                      "veq/h", table.demand.exiting[i]},
            {"setra_capacity",         "Capacità SETRA",                      "veq/h", table.setra_capacity[i]},
            {"setra_reserve_capacity", "Capacità residua SETRA",              "%",     table.setra_residual.percent[i]},
            {"entry_width",            "Larghezza dell'entrata",              "m",     input.entry_width[i]},
            {"splitter_width",         "Larghezza dell'isola spartitraffico", "m",     input.splitter_width[i]},
        },
        {
            table.capacity_by_iteration[i].series("capacity_by_iteration", "Capacità per iterazione", "veq/h"),
        }});
    // clang-format on
    // Only an arm with entering flow has a reserve capacity, and so a class.
    if (!(table.demand.entering[i] > 0)) continue;
    // A single flowing arm whose class is not among the four is enough to blank the overall grade
    // below.
    every_arm_classed = every_arm_classed && class_rank(flow_class) >= 0;
    // The grade keeps the worst class among flowing arms; for example, "fluido" and "sodd." give
    // "sodd.".
    if (key.grade.empty() || class_rank(flow_class) < class_rank(key.grade)) key.grade = flow_class;
    // The headline keeps the smallest reserve of the flowing arms, as the whole figure with its
    // key and unit.
    if (key.headline.key.empty() || reserve.value < key.headline.value) key.headline = reserve;
  }
  if (!every_arm_classed) key.grade.clear();
  // The label changes only when some arm supplied a headline; with no entering flow anywhere the
  // headline stays empty.
  if (!key.headline.key.empty()) key.headline.label = "Capacità residua minima";
  // clang-format off
  key.elements.push_back({"", key.grade, {
      {"total_capacity",  "Capacità totale",         "veq/h", table.total_capacity},
      {"practical_total", "Capacità pratica totale", "veq/h", table.practical_total},
      {"ring_width",      "Larghezza dell'anello",   "m",     input.ring_width},
  }});
  // clang-format on
  return key;
}

}  // namespace vialtra::roundabout
