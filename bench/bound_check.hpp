// A benchmark's figure against its bound: the CPU time of one run and its share of the bound.
#pragma once

#include <benchmark/benchmark.h>

#include <ctime>

namespace vialtra {

/// Declared before a benchmark's loop: when the benchmark ends, its counters show the bound
/// ("bound_us", CPU microseconds per run) and the CPU time per run as a share of it
/// ("of_bound": above 1 when the run is slower than its bound), so a slowdown shows in
/// every run of the benchmarks without a timed test.
class BoundCheck {
 public:
  BoundCheck(benchmark::State& state, double bound_microseconds)
      : state_(state), bound_microseconds_(bound_microseconds), start_(std::clock()) {}
  BoundCheck(const BoundCheck&) = delete;
  BoundCheck& operator=(const BoundCheck&) = delete;

  ~BoundCheck() {
    const double seconds = static_cast<double>(std::clock() - start_) / CLOCKS_PER_SEC;
    const double runs = static_cast<double>(state_.iterations()) * runs_per_iteration_;
    state_.counters["bound_us"] = bound_microseconds_;
    state_.counters["of_bound"] = runs > 0 ? seconds * 1e6 / runs / bound_microseconds_ : 0;
  }

  /// When one benchmark iteration holds several bounded runs (a calculation's own iterations).
  void set_runs_per_iteration(double runs) { runs_per_iteration_ = runs; }

 private:
  benchmark::State& state_;
  double bound_microseconds_;
  std::clock_t start_;
  double runs_per_iteration_ = 1;
};

}  // namespace vialtra
