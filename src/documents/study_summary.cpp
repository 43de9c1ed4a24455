// The study summary: facilities as rows, scenarios as columns, each cell an analysis's grade and headline figure.
#include "study_summary.hpp"

#include <algorithm>
#include <exception>
#include <span>

#include "error_text.hpp"
#include "number_text.hpp"
#include "rounding.hpp"

namespace vialtra::documents {
namespace {

class SilentFeedback final : public Feedback {
 public:
  void play(std::span<const Tone>) override {}
  void message_box(const std::string&) override {}
};

// The index of the name in the list; the list's size when it is not there.
std::size_t position(const std::vector<std::string>& names, const std::string& name) {
  // Subtracting the begin iterator from std::find's result gives the index: for {"A", "B"}, "B"
  // gives 1 and "C" gives 2, the list's size.
  return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

}  // namespace

AnalysisOutcome run_analysis(const Analysis& analysis, ResultReport& report, Feedback& feedback,
                             IterationControl& iterations) {
  // Called before the try, so the error for a calculator that is not registered reaches the caller
  // instead of becoming the outcome's error text.
  const Calculator& calculator = calculator_of(analysis);
  TextTable texts(calculator.controls);
  put_texts(analysis, texts);
  AnalysisOutcome outcome;
  try {
    // A calculator that sets calculate_iterated is run through it, so it can check `iterations`;
    // any other uses plain calculate.
    outcome.results = calculator.calculate_iterated != nullptr
                          ? calculator.calculate_iterated(texts, report, feedback, iterations)
                          : calculator.calculate(texts, report, feedback);
  } catch (const std::exception& error) {
    // The results stay default-constructed, so cell_text shows the error rather than a partial
    // result.
    outcome.error = error_box_text(error.what());
  }
  return outcome;
}

AnalysisOutcome summary_outcome(const Analysis& analysis) {
  SilentFeedback feedback;
  DiscardedReport report;
  IterationLimit limit;
  return run_analysis(analysis, report, feedback, limit);
}

std::vector<AnalysisOutcome> run_analyses(const Study& study) {
  std::vector<AnalysisOutcome> outcomes;
  outcomes.reserve(study.analyses.size());
  // The outcomes follow the study's order, so outcome i belongs to analysis i.
  for (const Analysis& analysis : study.analyses) outcomes.push_back(summary_outcome(analysis));
  return outcomes;
}

SummaryLayout summary_layout(const Study& study) {
  SummaryLayout layout;
  layout.scenarios = study.scenarios;
  for (std::size_t index = 0; index < study.analyses.size(); ++index) {
    const Analysis& analysis = study.analyses[index];
    const std::size_t column = position(layout.scenarios, analysis.scenario);
    if (column == layout.scenarios.size()) continue;  // a study read from a file lists every scenario it uses
    const std::size_t row = position(layout.facilities, analysis.facility);
    if (row == layout.facilities.size()) {
      layout.facilities.push_back(analysis.facility);
      // A new facility gets a row of empty cells, one per scenario, and its index is the old size.
      // With scenarios {S1, S2} and analyses (F1, S2), (F2, S1), (F1, S1), the cells become [[2,
      // 0], [1, none]].
      layout.cells.emplace_back(layout.scenarios.size());
    }
    // A second analysis of the same facility and scenario overwrites the earlier index.
    layout.cells[row][column] = index;
  }
  return layout;
}

std::string headline_text(const KeyFigure& headline) {
  std::string text = currency_text(rounded_to_hundredths(headline.value));
  if (!headline.unit.empty()) text += ' ' + headline.unit;
  return text;
}

std::string cell_text(const AnalysisOutcome& outcome) {
  // An error takes precedence over any results.
  if (!outcome.error.empty()) return "errore: " + outcome.error;
  const KeyResults& results = outcome.results;
  std::string text = results.grade;
  // The space goes in only when a grade comes first, so a figure alone starts the text.
  if (!results.headline.key.empty()) text += (text.empty() ? "" : " ") + headline_text(results.headline);
  return text.empty() ? "nessun risultato" : text;
}

}  // namespace vialtra::documents
