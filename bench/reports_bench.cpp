// Speed of the documents: the PDF of one analysis (goal: under 50 ms) and of a study of 100
// analyses (goal: under 2 s), the workbook of that study; the analyses are run once, before timing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "bench_studies.hpp"
#include "phase_diagram_image.hpp"
#include "report_pdf.hpp"
#include "workbook.hpp"

namespace vialtra {
namespace {

constexpr int kStudyAnalyses = 100;

// One analysis of every calculator at its initial texts (the signalized intersection with traffic and phases).
reports::AnalysisDocument document_of(std::size_t calculator) {
  const RegisteredCalculator& registered = registered_calculators()[calculator];
  const bool is_signal = registered.calculator == &signalized::kCalculator;
  const TextTable texts = is_signal ? bench::signalized_texts(0) : TextTable(registered.calculator->controls);
  bench::SilentFeedback feedback;
  IterationLimit limit;
  return reports::run_analysis_document(
      documents::make_analysis(*registered.calculator, "Struttura", "Stato di fatto", texts), feedback, limit,
      "02/03/2025");
}

void BM_AnalysisPdf(benchmark::State& state) {
  const reports::AnalysisDocument document = document_of(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(reports::analysis_pdf(document).size());
  state.SetLabel(document.calculator_key);
}
BENCHMARK(BM_AnalysisPdf)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

void BM_StudyPdf(benchmark::State& state) {
  const reports::StudyDocument study = reports::run_study_document(bench::mixed_study(kStudyAnalyses), "02/03/2025");
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = reports::study_pdf(study).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetLabel(std::to_string(kStudyAnalyses) + " analyses, " + std::to_string(bytes >> 10) + " KiB");
}
BENCHMARK(BM_StudyPdf)->Unit(benchmark::kMillisecond);

void BM_StudyWorkbook(benchmark::State& state) {
  const reports::StudyDocument study = reports::run_study_document(bench::mixed_study(kStudyAnalyses), "02/03/2025");
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("vialtra_reports_bench_" + std::to_string(std::random_device()()) + ".xlsx");
  for (auto _ : state) reports::write_study_workbook(file, study);
  std::filesystem::remove(file);
}
BENCHMARK(BM_StudyWorkbook)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vialtra

int main(int argc, char** argv) {
  const vialtra::OffscreenGuiApplication drawing_surface;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
