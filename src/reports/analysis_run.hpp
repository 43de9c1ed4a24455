// Analyses run for their documents: the report kept (a run of any length within a bound), the drawings taken.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "analysis_document.hpp"
#include "feedback.hpp"
#include "iteration_control.hpp"
#include "report.hpp"
#include "study.hpp"
#include "study_summary.hpp"

namespace vialtra::reports {

/// A results area that keeps the first and the last lines of a run of any length and counts those
/// between them: a document shows a roundabout that iterates without settling within a bound.
class KeptReport final : public ResultReport {
 public:
  /// Lines a document keeps from the start and from the end of a run.
  static constexpr std::size_t kFirstLines = 2000;
  static constexpr std::size_t kLastLines = 1000;

  explicit KeptReport(std::size_t first = kFirstLines, std::size_t last = kLastLines);
  void clear() override;
  void append(std::span<const std::string> lines) override;
  /// The first lines, the line "[... N righe omesse ...]" when some were left out, the last lines.
  ReportLines lines() const;

 private:
  std::size_t first_;
  std::size_t last_;
  ReportLines head_;
  std::deque<std::string> tail_;
  std::size_t left_out_ = 0;
};

/// A results area that hands every line to another and keeps them too: the runner prints a report
/// as it comes and makes a document of it.
class CopiedReport final : public ResultReport {
 public:
  CopiedReport(ResultReport& shown, KeptReport& kept) : shown_(shown), kept_(kept) {}
  void clear() override {
    shown_.clear();
    kept_.clear();
  }
  void append(std::span<const std::string> lines) override {
    shown_.append(lines);
    kept_.append(lines);
  }

 private:
  ResultReport& shown_;
  KeptReport& kept_;
};

/// @brief Runs the analysis as its window would (documents::run_analysis) and makes its document:
/// the report's lines, the key results or the error that ended the handler, and for a signalized
/// intersection the phase diagram its results window draws at its initial size. The lines also go
/// to `shown` when given (the runner prints them whole).
/// @throws documents::DocumentError for a calculator that is not registered.
AnalysisDocument run_analysis_document(const documents::Analysis& analysis, Feedback& feedback,
                                       IterationControl& iterations, std::string date, ResultReport* shown = nullptr);

/// What the summary reads of an analysis's document.
documents::AnalysisOutcome outcome_of(const AnalysisDocument& document);

/// A study with the documents of its analyses, in its order.
struct StudyDocument {
  documents::Study study;
  std::string date;
  std::vector<AnalysisDocument> analyses;
};

/// @brief Every analysis of the study run for its document, in silence, each roundabout stopped
/// after kDefaultIterationLimit iterations.
StudyDocument run_study_document(const documents::Study& study, std::string date);

}  // namespace vialtra::reports
