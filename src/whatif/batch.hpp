// Batch runs: one analysis per row of a cases CSV, spread over the cores, results in the rows' order.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calculator.hpp"
#include "csv_reader.hpp"
#include "csv_text.hpp"
#include "file_writer.hpp"

namespace vialtra::whatif {

/// The name columns a cases file may hold beside the controls, carried into the results as they are.
inline constexpr std::string_view kFacilityColumn = "Struttura";
inline constexpr std::string_view kScenarioColumn = "Scenario";

/// What a cases file's header says: the control each column sets.
struct CaseColumns {
  std::vector<std::string> names;            ///< the header's names, spaces at either end dropped
  std::vector<const ControlSpec*> controls;  ///< per column; null for "Struttura" and "Scenario"
  std::optional<std::size_t> facility;       ///< the column "Struttura"
  std::optional<std::size_t> scenario;       ///< the column "Scenario"
};

/// @brief The columns of a header: each a control name of the calculator, or "Struttura" or "Scenario".
/// Controls without a column keep the texts the run starts from (the initial texts).
/// @throws CsvError naming an unknown column (with its position), a repeated one or an empty name.
CaseColumns case_columns(const Calculator& calculator, const std::vector<std::string>& header);

/// @brief Sets the cells of one row into `texts`. With a decimal comma a field's "3,5" is set as "3.5".
/// Returns the row's problem, or empty: another number of cells than the header's, a text that is not
/// one of a combo box's items or a radio group's buttons, a field with a point under a decimal comma.
std::string put_case(const CaseColumns& columns, const std::vector<std::string>& cells, bool decimal_comma,
                     ControlTexts& texts);

/// How rows are run and written.
struct RunOptions {
  std::optional<char> separator;  ///< of the cases file (else found from its header), or of the results
  bool decimal_comma = false;     ///< cells read and numbers written with ','
  std::size_t threads = 0;        ///< worker threads; 0: one per core
  std::int64_t iteration_limit = kDefaultIterationLimit;  ///< for the calculators that iterate
};

/// A row that gave no results: where it is ("riga 7", "VolumeOraPunta_TXT=3500") and why.
struct RowProblem {
  std::string place;
  std::string text;
};

/// Called for each row with a problem, in the rows' order, on the calling thread.
using ProblemSink = std::function<void(const RowProblem& problem)>;

/// What a run did.
struct RunSummary {
  std::int64_t rows = 0;
  std::int64_t problems = 0;  ///< rows with an error (conversion, refused cell, handler error)
};

/// @brief Runs one analysis per row of the cases and streams the results CSV into `sink`: the header's
/// columns then result_header's, one line per row with its cells as read, its key results, messages and
/// error. A bad row is written with its error and reported to `problems` as "riga N"; the others go on.
/// The results take the cases' separator and byte-order mark. Reading and writing stay on the calling
/// thread, the analyses spread over the workers, and a bounded number of rows is held at once.
/// @throws CsvError for a header that cannot be run (before anything is written) or a record beyond
/// the bounds, FileError when reading fails, and what the sink throws.
RunSummary run_cases(const Calculator& calculator, const TextTable& base, CsvReader& cases, const RunOptions& options,
                     ByteSink& sink, const ProblemSink& problems);

}  // namespace vialtra::whatif
