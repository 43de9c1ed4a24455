// Speed of a study of 1,000 analyses: opening it and recomputing its summary, and saving it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "bench_studies.hpp"
#include "study_file.hpp"
#include "study_json.hpp"
#include "study_summary.hpp"

namespace vialtra {
namespace {

using bench::SilentFeedback;
using documents::Study;

constexpr int kAnalyses = 1000;

Study mixed_study() { return bench::mixed_study(kAnalyses); }
Study roundabout_study() { return bench::roundabout_study(kAnalyses); }

Study study_of(int kind) { return kind == 0 ? mixed_study() : roundabout_study(); }
const char* label_of(int kind) { return kind == 0 ? "mixed" : "roundabouts"; }

std::filesystem::path scratch_file() {
  return std::filesystem::temp_directory_path() /
         ("vialtra_study_bench_" + std::to_string(std::random_device()()) + ".vialtra");
}

// Opening the file, reading every analysis and recomputing the summary: the study window's "Apri…".
void BM_OpenStudyAndSummarize(benchmark::State& state) {
  const Study study = study_of(static_cast<int>(state.range(0)));
  const std::filesystem::path file = scratch_file();
  documents::save_study(file, study);
  for (auto _ : state) {
    const Study opened = documents::open_study(file);
    const auto outcomes = documents::run_analyses(opened);
    const auto layout = documents::summary_layout(opened);
    benchmark::DoNotOptimize(outcomes.data());
    benchmark::DoNotOptimize(layout.cells.data());
  }
  state.SetLabel(label_of(static_cast<int>(state.range(0))));
  std::filesystem::remove(file);
}
BENCHMARK(BM_OpenStudyAndSummarize)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The parts of the above: reading the text, and running the analyses.
void BM_ReadStudyText(benchmark::State& state) {
  const std::string text = documents::study_json(study_of(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(documents::read_study_json(text).analyses.data());
  state.SetLabel(label_of(static_cast<int>(state.range(0))) + (" " + std::to_string(text.size() >> 10) + " KiB"));
}
BENCHMARK(BM_ReadStudyText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RunAnalyses(benchmark::State& state) {
  const Study study = study_of(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(documents::run_analyses(study).data());
  state.SetLabel(label_of(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_RunAnalyses)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same with every report kept, as `vialtra-cli studio` prints them: what a summary saves by keeping none.
void BM_RunAnalysesKeepingReports(benchmark::State& state) {
  const Study study = study_of(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const documents::Analysis& analysis : study.analyses) {
      MemoryReport report;
      SilentFeedback feedback;
      IterationLimit limit;
      benchmark::DoNotOptimize(documents::run_analysis(analysis, report, feedback, limit).results.grade.data());
    }
  }
  state.SetLabel(label_of(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_RunAnalysesKeepingReports)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// "Salva": the text in memory, then the one file write.
void BM_SaveStudy(benchmark::State& state) {
  const Study study = study_of(static_cast<int>(state.range(0)));
  const std::filesystem::path file = scratch_file();
  for (auto _ : state) documents::save_study(file, study);
  state.SetLabel(label_of(static_cast<int>(state.range(0))));
  std::filesystem::remove(file);
}
BENCHMARK(BM_SaveStudy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vialtra
