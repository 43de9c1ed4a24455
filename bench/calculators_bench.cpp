// Speed of each calculator's handler (reading the fields, computing and writing the report) and of the
// phasing command, each against its bound.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bound_check.hpp"
#include "calculators.hpp"
#include "intersection.hpp"
#include "phase_diagram_image.hpp"
#include "phasing.hpp"
#include "silent_feedback.hpp"

namespace vialtra {
namespace {

using testing::SilentFeedback;

// Every calculator's handler with its report within 5 µs; the roundabout, whose total capacity
// iterates until it settles, within 5 µs per iteration.
constexpr double kCalculatorBound = 5;

// The iterations the roundabout's report shows, each in a block of its own; none elsewhere.
double iteration_blocks(const ReportLines& lines) {
  return static_cast<double>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with("***********Capacità Totale iterazione");
  }));
}

void BM_CalculateDefaults(benchmark::State& state, const Calculator* calculator) {
  TextTable texts(calculator->controls);
  SilentFeedback feedback;
  MemoryReport first_run;
  calculator->calculate(texts, first_run, feedback);
  BoundCheck bound(state, kCalculatorBound);
  bound.set_runs_per_iteration(std::max(1.0, iteration_blocks(first_run.lines())));
  for (auto _ : state) {
    MemoryReport report;
    calculator->calculate(texts, report, feedback);
    benchmark::DoNotOptimize(report.lines().data());
  }
}

BENCHMARK_CAPTURE(BM_CalculateDefaults, autostrada, find_calculator("autostrada"));
BENCHMARK_CAPTURE(BM_CalculateDefaults, strada, find_calculator("strada"));
BENCHMARK_CAPTURE(BM_CalculateDefaults, rampa, find_calculator("rampa"));
BENCHMARK_CAPTURE(BM_CalculateDefaults, scambio, find_calculator("scambio"));
BENCHMARK_CAPTURE(BM_CalculateDefaults, intersezione, find_calculator("intersezione"));
BENCHMARK_CAPTURE(BM_CalculateDefaults, rotatoria, find_calculator("rotatoria"));

// Twelve movements with their geometry and traffic, four phases with separate left turns.
signal::MemoryIntersection signal_intersection() {
  signal::MemoryIntersection intersection;
  signal::number_rows(intersection);
  const int flows[12] = {80, 270, 70, 60, 250, 60, 40, 170, 50, 25, 140, 45};
  for (int row = 0; row < signal::kMovementRows; ++row) {
    const std::string cells[] = {std::to_string(flows[row]), "3.4", "1", "2", "urbana", "5", "10", "4"};
    for (int column = 1; column < signal::kMovementColumns; ++column) {
      intersection.set_movement_cell(row, column, cells[column - 1]);
    }
  }
  intersection.set_lane_configuration(signal::Approach::West, 2);
  intersection.set_lane_configuration(signal::Approach::South, 1);
  signal::fill_phase_example(intersection, signal::PhaseExample::SeparateLeftTurns);
  return intersection;
}

// The phasing command as the editor's button runs it: design, diagram geometry, verification.
void BM_PhasingCommand(benchmark::State& state) {
  signal::MemoryIntersection intersection = signal_intersection();
  SilentFeedback feedback;
  const BoundCheck bound(state, 20);
  for (auto _ : state) {
    MemoryReport report;
    const signal::PhasingResults results =
        signal::run_phasing(intersection, signal::kInitialDiagramSize, report, feedback);
    benchmark::DoNotOptimize(report.lines().data());
    benchmark::DoNotOptimize(results.diagram.segments.data());
  }
}
BENCHMARK(BM_PhasingCommand);

// Drawing that diagram on the 720 × 157 bitmap.
void BM_PhaseDiagramImage(benchmark::State& state) {
  signal::MemoryIntersection intersection = signal_intersection();
  SilentFeedback feedback;
  MemoryReport report;
  const signal::PhaseDiagram diagram =
      signal::run_phasing(intersection, signal::kInitialDiagramSize, report, feedback).diagram;
  const OffscreenGuiApplication drawing_surface;
  for (auto _ : state) {
    const QImage image = phase_diagram_image(diagram);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_PhaseDiagramImage);

}  // namespace
}  // namespace vialtra

BENCHMARK_MAIN();
