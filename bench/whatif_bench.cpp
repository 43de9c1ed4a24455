// Speed of what-if runs: batches of motorway analyses per core, a million-row cases file streamed over
// every core, the parts of one analysis (its texts, its handler), and a study of 10,000 analyses.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "batch.hpp"
#include "calculators.hpp"
#include "evaluation.hpp"
#include "number_text.hpp"
#include "ordered_pipeline.hpp"
#include "study_summary.hpp"
#include "summary_recomputation.hpp"

namespace vialtra {
namespace {

// The CPU time of the whole process, every thread's: what "per core" divides by.
double process_cpu_seconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A line "NAME:   N kB" of /proc/self/status, in KiB.
long status_kib(std::string_view name) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(name)) return std::stol(line.substr(name.size()));
  }
  return 0;
}

// Forgets the peak resident size so far (Linux), so that the next peak is the run's own.
void reset_peak_resident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A sink that keeps nothing: the run's own cost, without a disk.
class CountingSink final : public ByteSink {
 public:
  void write(std::string_view bytes) override { bytes_ += bytes.size(); }
  std::size_t bytes() const { return bytes_; }

 private:
  std::size_t bytes_ = 0;
};

// Motorway cases as an engineer's file holds them: a name, lanes, trucks and the peak-hour volume.
std::string motorway_row(std::int64_t row) {
  return "Tratto " + std::to_string(row) + "," + std::to_string(2 + row % 3) + "," + std::to_string(5 + row % 10) +
         "," + std::to_string(1500 + (row * 37) % 4000) + "." + std::to_string(row % 10) + "\n";
}
constexpr std::string_view kMotorwayHeader = "Struttura,corsie_TXT,PercMezziPesanti_TXT,VolumeOraPunta_TXT\n";

std::string motorway_cases(std::int64_t rows) {
  std::string text(kMotorwayHeader);
  for (std::int64_t row = 0; row < rows; ++row) text += motorway_row(row);
  return text;
}

const Calculator& motorway() { return *find_calculator("autostrada"); }

// Batch throughput on one worker thread (the calling thread reads and writes): analyses per second
// of the whole process's CPU time, so the reading and writing count too.
void BM_BatchMotorwayPerCore(benchmark::State& state) {
  const std::int64_t rows = 100'000;
  const std::string cases = motorway_cases(rows);
  const TextTable base(motorway().controls);
  whatif::RunOptions options;
  options.threads = 1;
  double cpu = 0;
  for (auto _ : state) {
    TextChunks chunks(cases);
    whatif::CsvReader reader(chunks, std::nullopt);
    CountingSink sink;
    const double start = process_cpu_seconds();
    const whatif::RunSummary summary = whatif::run_cases(motorway(), base, reader, options, sink, [](const auto&) {});
    cpu += process_cpu_seconds() - start;
    benchmark::DoNotOptimize(summary.rows);
  }
  state.SetItemsProcessed(state.iterations() * rows);
  state.counters["analyses_per_cpu_second"] = static_cast<double>(state.iterations() * rows) / cpu;
}
BENCHMARK(BM_BatchMotorwayPerCore)->Unit(benchmark::kMillisecond)->UseRealTime();

// A million-row file on disk, streamed over every core: time, CPU per analysis and the peak memory
// the run added (a whole-file load would add the file's size, about 40 MB).
void BM_MillionRowFile(benchmark::State& state) {
  const std::int64_t rows = 1'000'000;
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("vialtra_whatif_bench_" + std::to_string(std::random_device()()) + ".csv");
  {
    std::ofstream out(file, std::ios::binary);
    out << kMotorwayHeader;
    for (std::int64_t row = 0; row < rows; ++row) out << motorway_row(row);
  }
  const TextTable base(motorway().controls);
  whatif::RunOptions options;  // one worker per core
  reset_peak_resident();
  const long resident_before = status_kib("VmRSS:");
  double cpu = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    FileChunks chunks(file);
    whatif::CsvReader reader(chunks, std::nullopt);
    CountingSink sink;
    const double start = process_cpu_seconds();
    benchmark::DoNotOptimize(whatif::run_cases(motorway(), base, reader, options, sink, [](const auto&) {}).rows);
    cpu += process_cpu_seconds() - start;
    bytes = sink.bytes();
  }
  state.SetItemsProcessed(state.iterations() * rows);
  state.counters["file_MiB"] = static_cast<double>(std::filesystem::file_size(file)) / (1 << 20);
  state.counters["results_MiB"] = static_cast<double>(bytes) / (1 << 20);
  state.counters["peak_added_MiB"] = static_cast<double>(status_kib("VmHWM:") - resident_before) / 1024;
  state.counters["cpu_us_per_analysis"] = cpu * 1e6 / static_cast<double>(state.iterations() * rows);
  state.counters["workers"] = static_cast<double>(whatif::worker_count(0));
  std::filesystem::remove(file);
}
BENCHMARK(BM_MillionRowFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The parts of one motorway row: copying the texts the run starts from and setting a row's cells...
void BM_MotorwayTexts(benchmark::State& state) {
  const TextTable base(motorway().controls);
  for (auto _ : state) {
    TextTable texts = base;
    texts.set_text("corsie_TXT", "3");
    texts.set_text("PercMezziPesanti_TXT", "7");
    texts.set_text("VolumeOraPunta_TXT", "4100.5");
    benchmark::DoNotOptimize(&texts);
  }
}
BENCHMARK(BM_MotorwayTexts);

// ...and running the handler for its key results over them.
void BM_MotorwayEvaluation(benchmark::State& state) {
  TextTable texts(motorway().controls);
  for (auto _ : state) benchmark::DoNotOptimize(whatif::evaluate(motorway(), texts).results.grade.data());
}
BENCHMARK(BM_MotorwayEvaluation);

// A study of 10,000 facilities of every kind (the roundabouts' iterations included).
documents::Study large_study() {
  documents::Study study{"Rete", {"Stato di fatto"}, {}};
  const auto calculators = all_calculators();
  for (int index = 0; index < 10'000; ++index) {
    const Calculator& calculator = *calculators[static_cast<std::size_t>(index) % calculators.size()];
    TextTable texts(calculator.controls);
    // Each facility's traffic differs a little from the next one's.
    for (const ControlSpec& declared : calculator.controls) {
      const std::string_view name = declared.name;
      if (declared.kind == ControlKind::Field && (name.starts_with("Q") || name.starts_with("Volume"))) {
        texts.set_text(name, float_text(std::stod(std::string(declared.default_text)) * (0.6 + 0.05 * (index % 9))));
      }
    }
    study.analyses.push_back(
        documents::make_analysis(calculator, "Struttura " + std::to_string(index), "Stato di fatto", texts));
  }
  return study;
}

// The whole summary on the window's thread, as run_analyses computes it.
void BM_Summary10000InOneThread(benchmark::State& state) {
  const documents::Study study = large_study();
  for (auto _ : state) benchmark::DoNotOptimize(documents::run_analyses(study).data());
}
BENCHMARK(BM_Summary10000InOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same on background threads, one per core; the window's thread only collects.
void BM_Summary10000InBackground(benchmark::State& state) {
  const documents::Study study = large_study();
  for (auto _ : state) {
    documents::SummaryRecomputation recomputation(study);
    recomputation.wait();
    benchmark::DoNotOptimize(recomputation.take_ready().data());
  }
}
BENCHMARK(BM_Summary10000InBackground)->Unit(benchmark::kMillisecond)->UseRealTime();

// One analysis after an edit: what the window recomputes at once.
void BM_SummaryOneAnalysis(benchmark::State& state) {
  const documents::Study study = large_study();
  std::size_t index = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(documents::summary_outcome(study.analyses[index]).results.grade.data());
    index = (index + 1) % study.analyses.size();
  }
}
BENCHMARK(BM_SummaryOneAnalysis)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vialtra
