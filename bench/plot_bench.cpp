// Plots: painting each calculator's plot on a bitmap of its size, and the window's whole round of a
// calculation and its plot (handler, geometry, painting), which must fit in one display frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <QImage>

#include "calculators.hpp"
#include "phase_diagram_image.hpp"
#include "plot_drawing.hpp"
#include "silent_feedback.hpp"

namespace vialtra {
namespace {

using testing::SilentFeedback;

KeyResults calculate_defaults(const Calculator& calculator) {
  TextTable texts(calculator.controls);
  SilentFeedback feedback;
  MemoryReport report;
  return calculator.calculate(texts, report, feedback);
}

// The painting alone, of a plot whose geometry is ready (at 1×, and at 2× for a 2× screen).
void BM_DrawPlot(benchmark::State& state, const char* command) {
  const Calculator& calculator = *find_calculator(command);
  const plot::Plot plot = calculator.plot(calculate_defaults(calculator));
  const double scale = static_cast<double>(state.range(0));
  const OffscreenGuiApplication drawing_surface;
  for (auto _ : state) {
    const QImage image = plot_image(plot, plot_size(plot), scale);
    benchmark::DoNotOptimize(image.constBits());
  }
}

// The plot's geometry from the key results.
void BM_PlotGeometry(benchmark::State& state, const char* command) {
  const Calculator& calculator = *find_calculator(command);
  const KeyResults results = calculate_defaults(calculator);
  for (auto _ : state) {
    const plot::Plot plot = calculator.plot(results);
    benchmark::DoNotOptimize(plot.panels.data());
  }
}

// What a window does on the calculate button with its plot open: the handler with its report, the plot's
// geometry and its painting.
void BM_CalculateAndPlot(benchmark::State& state, const char* command) {
  const Calculator& calculator = *find_calculator(command);
  TextTable texts(calculator.controls);
  SilentFeedback feedback;
  const OffscreenGuiApplication drawing_surface;
  for (auto _ : state) {
    MemoryReport report;
    const plot::Plot plot = calculator.plot(calculator.calculate(texts, report, feedback));
    const QImage image = plot_image(plot, plot_size(plot));
    benchmark::DoNotOptimize(image.constBits());
  }
}

#define VIALTRA_PLOT_BENCHMARKS(command)                                                            \
  BENCHMARK_CAPTURE(BM_DrawPlot, command, #command)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond); \
  BENCHMARK_CAPTURE(BM_PlotGeometry, command, #command);                                            \
  BENCHMARK_CAPTURE(BM_CalculateAndPlot, command, #command)->Unit(benchmark::kMillisecond)

VIALTRA_PLOT_BENCHMARKS(autostrada);
VIALTRA_PLOT_BENCHMARKS(strada);
VIALTRA_PLOT_BENCHMARKS(rampa);
VIALTRA_PLOT_BENCHMARKS(scambio);
VIALTRA_PLOT_BENCHMARKS(intersezione);
VIALTRA_PLOT_BENCHMARKS(rotatoria);

}  // namespace
}  // namespace vialtra
