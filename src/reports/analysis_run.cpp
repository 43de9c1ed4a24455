// Analyses run for their documents: the report kept (a run of any length within a bound), the drawings taken.
#include "analysis_run.hpp"

#include <exception>

#include "error_text.hpp"
#include "phasing.hpp"
#include "signalized.hpp"

namespace vialtra::reports {
namespace {

class SilentFeedback final : public Feedback {
 public:
  // Tones and message boxes are discarded, so a study runs without sound or dialogs.
  void play(std::span<const Tone>) override {}
  void message_box(const std::string&) override {}
};

// Keeps the diagram as soon as it is laid out, so that a verification that fails leaves it.
class DiagramKept final : public signal::PhasingStages {
 public:
  explicit DiagramKept(std::optional<signal::PhaseDiagram>& diagram) : diagram_(diagram) {}
  // The diagram is copied straight into the referenced optional each time it is drawn. If a later
  // step throws, the document still holds the last diagram drawn.
  void drawn(const signal::PhaseDiagram& diagram) override { diagram_ = diagram; }

 private:
  std::optional<signal::PhaseDiagram>& diagram_;
};

// The signalized intersection's handler (the phasing command over the intersection of the texts),
// told of the diagram.
KeyResults run_phasing_for_document(const documents::Analysis& analysis, ResultReport& report, Feedback& feedback,
                                    std::optional<signal::PhaseDiagram>& diagram) {
  // The texts are laid over the signalized calculator's own control table. Any exception here
  // reaches the catch in run_analysis_document.
  TextTable texts(signalized::controls());
  documents::put_texts(analysis, texts);
  signal::MemoryIntersection model = signalized::intersection(texts);
  DiagramKept stages(diagram);
  return signal::run_phasing(model, signal::kInitialDiagramSize, report, feedback, stages).key_results;
}

}  // namespace

KeptReport::KeptReport(std::size_t first, std::size_t last) : first_(first), last_(last) {}

void KeptReport::clear() {
  head_.clear();
  tail_.clear();
  left_out_ = 0;
}

void KeptReport::append(std::span<const std::string> lines) {
  for (const std::string& line : lines) {
    // For first 2 and last 1, lines a to e give a head of a and b. The tail then holds c, then d,
    // then e, dropping one line each time, so left_out_ ends at 2.
    if (head_.size() < first_) {
      head_.push_back(line);
      continue;
    }
    tail_.push_back(line);
    if (tail_.size() > last_) {
      tail_.pop_front();
      ++left_out_;
    }
  }
}

ReportLines KeptReport::lines() const {
  ReportLines lines = head_;
  // The marker appears only when a line was actually dropped between the head and the tail.
  if (left_out_ > 0) lines.push_back(omitted_lines_marker(left_out_));
  lines.insert(lines.end(), tail_.begin(), tail_.end());
  return lines;
}

AnalysisDocument run_analysis_document(const documents::Analysis& analysis, Feedback& feedback,
                                       IterationControl& iterations, std::string date, ResultReport* shown) {
  // The document's fields are filled before the run, so a run that fails still names its facility,
  // scenario and calculator.
  const Calculator& calculator = documents::calculator_of(analysis);
  AnalysisDocument document;
  document.facility = analysis.facility;
  document.scenario = analysis.scenario;
  document.date = std::move(date);
  document.calculator_key = analysis.calculator;
  document.calculator_title = std::string(calculator.title);
  document.controls = analysis.controls;
  KeptReport kept;
  std::optional<CopiedReport> copied;
  // The CopiedReport holds references to *shown and to kept, both of which outlive it. Either way
  // kept receives every line.
  if (shown != nullptr) copied.emplace(*shown, kept);
  ResultReport& report = shown != nullptr ? static_cast<ResultReport&>(*copied) : kept;
  // The signalized intersection runs its phasing command here instead of through
  // documents::run_analysis, and its exceptions become the document's error text.
  if (analysis.calculator == "signalized") {
    try {
      document.results = run_phasing_for_document(analysis, report, feedback, document.phase_diagram);
    } catch (const std::exception& error) {
      document.error = error_box_text(error.what());
    }
  } else {
    const documents::AnalysisOutcome outcome = documents::run_analysis(analysis, report, feedback, iterations);
    document.results = outcome.results;
    document.error = outcome.error;
  }
  // The lines are taken after the run, whether it ended with results or with an error.
  document.lines = kept.lines();
  return document;
}

documents::AnalysisOutcome outcome_of(const AnalysisDocument& document) { return {document.results, document.error}; }

StudyDocument run_study_document(const documents::Study& study, std::string date) {
  StudyDocument document{study, date, {}};
  document.analyses.reserve(study.analyses.size());
  SilentFeedback feedback;
  for (const documents::Analysis& analysis : study.analyses) {
    // Each analysis gets a fresh limit, so one roundabout's iterations do not count against the
    // next.
    IterationLimit limit;
    document.analyses.push_back(run_analysis_document(analysis, feedback, limit, date));
  }
  return document;
}

}  // namespace vialtra::reports
