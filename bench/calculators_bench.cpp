// Speed of each calculator's handler: reading the fields, computing and writing the report.
#include <benchmark/benchmark.h>

#include "calculators.hpp"

namespace vialtra {
namespace {

class SilentFeedback final : public Feedback {
 public:
  void play(std::span<const Tone>) override {}
  void message_box(const std::string&) override {}
};

void BM_CalculateDefaults(benchmark::State& state, const Calculator* calculator) {
  TextTable texts(calculator->controls);
  SilentFeedback feedback;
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

}  // namespace
}  // namespace vialtra

BENCHMARK_MAIN();
