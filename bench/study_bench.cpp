// Speed of a study of 1,000 analyses: opening it and recomputing its summary, and saving it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "calculators.hpp"
#include "number_text.hpp"
#include "signalized.hpp"
#include "study_file.hpp"
#include "study_json.hpp"
#include "study_summary.hpp"

namespace vialtra {
namespace {

using documents::Study;

class SilentFeedback final : public Feedback {
 public:
  void play(std::span<const Tone>) override {}
  void message_box(const std::string&) override {}
};

constexpr int kAnalyses = 1000;
const char* const kScenarios[] = {"Stato di fatto", "Stato di progetto", "Anno 2035"};

// The texts of one analysis: the calculator's initial ones with its traffic scaled, so that
// facilities differ (and some are refused or saturated, as in a real study).
TextTable traffic_texts(const Calculator& calculator, int facility) {
  TextTable texts(calculator.controls);
  const double scale = 0.6 + 0.1 * (facility % 8);
  for (const ControlSpec& declared : calculator.controls) {
    const std::string_view name = declared.name;
    const bool flow = name.starts_with("Q") || name.starts_with("Volume") || name == "VHP_TXT" ||
                      name.starts_with("portata") || name.ends_with("portata_TXT");
    if (flow && declared.kind == ControlKind::Field) {
      texts.set_text(name, float_text(std::stod(std::string(declared.default_text)) * scale));
    }
  }
  return texts;
}

// A realistic signalized intersection: twelve movements with traffic, four phases with separate left turns.
TextTable signalized_texts(int facility) {
  signal::MemoryIntersection intersection;
  signal::number_rows(intersection);
  const int flows[12] = {80, 270, 70, 60, 250, 60, 40, 170, 50, 25, 140, 45};
  for (int row = 0; row < signal::kMovementRows; ++row) {
    const std::string cells[] = {std::to_string(flows[row] + facility % 50), "3.4", "1", "2", "urbana", "5", "10", "4"};
    for (int column = 1; column < signal::kMovementColumns; ++column) {
      intersection.set_movement_cell(row, column, cells[column - 1]);
    }
  }
  intersection.set_lane_configuration(signal::Approach::West, 2);
  intersection.set_lane_configuration(signal::Approach::South, 1);
  signal::fill_phase_example(intersection, signal::PhaseExample::SeparateLeftTurns);
  TextTable texts(signalized::controls());
  signalized::copy_texts(intersection, texts);
  return texts;
}

// Facilities of every kind in turn, each in three scenarios.
Study mixed_study() {
  Study study{"Studio di impatto", {kScenarios[0], kScenarios[1], kScenarios[2]}, {}};
  const auto registered = registered_calculators();
  for (int index = 0; index < kAnalyses; ++index) {
    const int facility = index / 3;
    const Calculator& calculator = *registered[static_cast<std::size_t>(facility) % registered.size()].calculator;
    const TextTable texts = &calculator == &signalized::kCalculator ? signalized_texts(facility)
                                                                    : traffic_texts(calculator, facility + index % 3);
    study.analyses.push_back(documents::make_analysis(calculator, "Struttura " + std::to_string(facility + 1),
                                                      kScenarios[index % 3], texts));
  }
  return study;
}

// The worst case: roundabouts whose total capacity iterates 264 times each.
Study roundabout_study() {
  Study study{"Rotatorie", {kScenarios[0], kScenarios[1], kScenarios[2]}, {}};
  const Calculator& roundabout = *calculator_with_key("roundabout");
  const TextTable texts(roundabout.controls);
  for (int index = 0; index < kAnalyses; ++index) {
    study.analyses.push_back(documents::make_analysis(roundabout, "Rotatoria " + std::to_string(index / 3 + 1),
                                                      kScenarios[index % 3], texts));
  }
  return study;
}

Study study_of(int kind) { return kind == 0 ? mixed_study() : roundabout_study(); }
const char* label_of(int kind) { return kind == 0 ? "mixed" : "roundabouts"; }

std::filesystem::path scratch_file() {
  return std::filesystem::temp_directory_path() / ("vialtra_study_bench_" + std::to_string(std::random_device()()) +
                                                   ".vialtra");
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
