// The study summary: facilities as rows, scenarios as columns, each cell an analysis's grade and headline figure.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "feedback.hpp"
#include "iteration_control.hpp"
#include "key_results.hpp"
#include "report.hpp"
#include "study.hpp"

namespace vialtra::documents {

/// What one analysis gave when its calculate handler ran.
struct AnalysisOutcome {
  /// Empty when the handler refused its input with a message box or an error ended it.
  KeyResults results;
  /// The error box's text when an error ended the handler (a text that is not a number...); else empty.
  std::string error;
  friend bool operator==(const AnalysisOutcome&, const AnalysisOutcome&) = default;
};

/// @brief Runs the analysis's calculate handler over its texts, as its window would: report,
/// messages and tones go where the caller says; an iterating calculator holds on `iterations`.
/// An error that ends the handler is caught and returned, with what was written before it kept.
/// @throws DocumentError for a calculator that is not registered.
AnalysisOutcome run_analysis(const Analysis& analysis, ResultReport& report, Feedback& feedback,
                             IterationControl& iterations);

/// @brief One analysis run for its key results only, as the summary shows it: no report lines kept,
/// no tone, no message, iterations stopped after kDefaultIterationLimit. What a window recomputes
/// for the one analysis that changed.
/// @throws DocumentError for a calculator that is not registered.
AnalysisOutcome summary_outcome(const Analysis& analysis);

/// @brief Every analysis run for its key results only: no report lines kept, no tone, no message,
/// iterations stopped after kDefaultIterationLimit. In the study's order. (SummaryRecomputation does
/// the same on other threads.)
std::vector<AnalysisOutcome> run_analyses(const Study& study);

/// Where each analysis stands in the summary table.
struct SummaryLayout {
  std::vector<std::string> facilities;  ///< rows, in the order of each facility's first analysis
  std::vector<std::string> scenarios;   ///< columns: the study's scenarios, in its order
  /// cells[row][column]: the index of the facility's analysis in that scenario; none when it has none.
  std::vector<std::vector<std::optional<std::size_t>>> cells;
};

/// @brief The rows, columns and cells of the study's summary.
SummaryLayout summary_layout(const Study& study);

/// @brief A headline figure as a summary shows it: the value to hundredths (trailing zeros
/// dropped; "NAN", "INF") and its unit, e.g. "18.35 autovetture/km/corsia".
std::string headline_text(const KeyFigure& headline);

/// @brief A cell's text: "C 18.35 autovetture/km/corsia"; "errore: TEXT" when an error ended
/// the handler; "nessun risultato" when the handler refused the input or gave no grade and no figure.
std::string cell_text(const AnalysisOutcome& outcome);

}  // namespace vialtra::documents
