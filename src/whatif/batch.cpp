// Batch runs: one analysis per row of a cases CSV, spread over the cores, results in the rows' order.
#include "batch.hpp"

#include <algorithm>

#include "evaluation.hpp"
#include "ordered_pipeline.hpp"
#include "result_columns.hpp"

namespace vialtra::whatif {
namespace {

constexpr std::size_t kRowsPerBatch = 256;
// The pipeline gets four batches of 256 rows per worker, which caps the rows held at once. For
// example, 8 workers hold 32 batches, at most 8192 rows.
constexpr std::size_t kBatchesPerWorker = 4;

// Only spaces are dropped. For example, "  Scenario " becomes "Scenario", and a name of spaces
// alone becomes empty, which case_columns refuses.
std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A control with no items (a field) takes any text; otherwise the cell must equal one of the items
// exactly.
bool is_item(const ControlSpec& declared, std::string_view text) {
  const auto& items = declared.items;
  return items.empty() || std::find(items.begin(), items.end(), text) != items.end();
}

// Rows read, then worked into their lines of results.
struct CaseBatch {
  // The records are allocated once and the reader refills them on each pass; `used` says how many
  // of them the current pass filled.
  std::vector<CsvRecord> records = std::vector<CsvRecord>(kRowsPerBatch);
  std::size_t used = 0;
  std::string lines;
  std::vector<RowProblem> problems;
  std::vector<std::string> cells;  // scratch for one row's cells
};

}  // namespace

// Positions in the messages count from 1. The duplicate check compares trimmed names, so
// "Scenario" and " Scenario" clash.
CaseColumns case_columns(const Calculator& calculator, const std::vector<std::string>& header) {
  CaseColumns columns;
  for (std::size_t index = 0; index < header.size(); ++index) {
    const std::string name = trimmed(header[index]);
    const std::string place = " (colonna " + std::to_string(index + 1) + " dell'intestazione)";
    if (name.empty()) throw CsvError("una colonna senza nome" + place);
    if (std::find(columns.names.begin(), columns.names.end(), name) != columns.names.end()) {
      throw CsvError("la colonna " + name + " è ripetuta" + place);
    }
    const ControlSpec* control = find_control(calculator.controls, name);
    if (control == nullptr && name != kFacilityColumn && name != kScenarioColumn) {
      throw CsvError("colonna sconosciuta per " + std::string(calculator.command) + ": " + name + place);
    }
    if (name == kFacilityColumn) columns.facility = index;
    if (name == kScenarioColumn) columns.scenario = index;
    columns.names.push_back(name);
    columns.controls.push_back(control);
  }
  return columns;
}

std::string put_case(const CaseColumns& columns, const std::vector<std::string>& cells, bool decimal_comma,
                     ControlTexts& texts) {
  if (cells.size() != columns.names.size()) {
    return std::to_string(cells.size()) + " caselle invece di " + std::to_string(columns.names.size());
  }
  // Columns without a control (Struttura, Scenario) set nothing. The item check comes before the
  // comma handling, so combo and radio cells are matched as read.
  for (std::size_t index = 0; index < cells.size(); ++index) {
    const ControlSpec* control = columns.controls[index];
    if (control == nullptr) continue;
    const std::string& cell = cells[index];
    if (!is_item(*control, cell)) return "\"" + cell + "\" non è una voce di " + std::string(control->name);
    // Only field cells holding a comma are rewritten, so "3,5" is set as "3.5". A field cell
    // without a comma is set as it stands.
    if (decimal_comma && control->kind == ControlKind::Field && cell.find(',') != std::string::npos) {
      if (cell.find('.') != std::string::npos) {
        return std::string(control->name) + ": \"" + cell + "\" ha un punto, ma i decimali vanno dopo la virgola";
      }
      std::string text = cell;
      std::replace(text.begin(), text.end(), ',', '.');
      texts.set_text(control->name, text);
      continue;
    }
    texts.set_text(control->name, cell);
  }
  return {};
}

RunSummary run_cases(const Calculator& calculator, const TextTable& base, CsvReader& cases, const RunOptions& options,
                     ByteSink& sink, const ProblemSink& problems) {
  const ResultLayout* layout = result_layout(calculator);
  // These checks throw before the header line is written, so a run that cannot start leaves the
  // sink empty.
  if (layout == nullptr) throw CsvError(std::string(calculator.command) + " non ha colonne di risultati");
  CsvRecord header;
  if (!cases.next(header)) throw CsvError("il file dei casi è vuoto: manca la riga dei nomi delle colonne");
  const CaseColumns columns = case_columns(calculator, header.cells);
  const char separator = cases.separator();

  std::string head = cases.had_byte_order_mark() ? "\xEF\xBB\xBF" : "";
  std::vector<std::string> names = columns.names;
  const std::vector<std::string> results = result_header(*layout);
  names.insert(names.end(), results.begin(), results.end());
  append_csv_line(head, names, separator);
  sink.write(head);

  // Runs on the workers. Each row starts from a fresh copy of `base`, so cells from one row never
  // carry into the next. A refused cell skips evaluate, and the row's error still reaches the
  // results line.
  const auto work = [&](CaseBatch& batch) {
    batch.lines.clear();
    batch.problems.clear();
    for (std::size_t i = 0; i < batch.used; ++i) {
      CsvRecord& record = batch.records[i];
      TextTable texts = base;
      Evaluation evaluation;
      evaluation.error = put_case(columns, record.cells, options.decimal_comma, texts);
      if (evaluation.error.empty()) evaluation = evaluate(calculator, texts, options.iteration_limit);
      if (!evaluation.error.empty()) batch.problems.push_back({"riga " + std::to_string(record.row), evaluation.error});
      // A row of another width keeps the header's: its cells cut or padded.
      record.cells.resize(columns.names.size());
      // `batch.cells` is scratch reused row by row, then appended after the row's cells as read.
      result_cells(*layout, evaluation, options.decimal_comma, batch.cells);
      record.cells.insert(record.cells.end(), batch.cells.begin(), batch.cells.end());
      append_csv_line(batch.lines, record.cells, separator);
    }
  };
  RunSummary summary;
  const std::size_t workers = worker_count(options.threads);
  // The first step fills a batch with up to 256 records and returns false when it read none, which
  // ends the run. The last step writes each batch's lines and counts them in the rows' order.
  run_in_order<CaseBatch>(
      workers, workers * kBatchesPerWorker,
      [&](CaseBatch& batch) {
        batch.used = 0;
        while (batch.used < kRowsPerBatch && cases.next(batch.records[batch.used])) ++batch.used;
        return batch.used > 0;
      },
      work,
      [&](CaseBatch& batch) {
        sink.write(batch.lines);
        // Rows with problems count among the rows too: each is written with its error.
        summary.rows += static_cast<std::int64_t>(batch.used);
        summary.problems += static_cast<std::int64_t>(batch.problems.size());
        for (const RowProblem& problem : batch.problems) problems(problem);
      });
  return summary;
}

}  // namespace vialtra::whatif
