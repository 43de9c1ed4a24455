// The study summary as CSV, with the separator a spreadsheet's regional settings expect.
#include "summary_csv.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "file_writer.hpp"
#include "number_text.hpp"
#include "rounding.hpp"

namespace vialtra::reports {
namespace {

// A field between double quotes (inner ones doubled) when it holds the separator, a quote or a line break.
std::string csv_field(const std::string& text, char separator) {
  const char specials[] = {separator, '"', '\r', '\n', '\0'};
  if (text.find_first_of(specials) == std::string::npos) return text;
  std::string field = "\"";
  for (const char c : text) field += c == '"' ? std::string("\"\"") : std::string(1, c);
  return field + '"';
}

// The headline's value as the summary writes it, with the decimal comma when asked.
std::string value_text(double value, CsvSeparator separator) {
  std::string text = currency_text(rounded_to_hundredths(value));
  if (separator == CsvSeparator::Semicolon) std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

// Grade, value and figure of one analysis; three empty texts where there is none.
std::array<std::string, 3> cell_fields(const std::optional<std::size_t>& cell,
                                       std::span<const documents::AnalysisOutcome> outcomes, CsvSeparator separator) {
  if (!cell) return {};
  const documents::AnalysisOutcome& outcome = outcomes[*cell];
  if (!outcome.error.empty()) return {"errore", "", outcome.error};
  const KeyResults& results = outcome.results;
  if (!results.headline.key.empty()) {
    return {results.grade, value_text(results.headline.value, separator),
            results.headline.label + (results.headline.unit.empty() ? "" : " [" + results.headline.unit + "]")};
  }
  if (results.grade.empty()) return {"", "", documents::cell_text(outcome)};  // "nessun risultato"
  return {results.grade, "", ""};
}

}  // namespace

std::string summary_csv(const documents::SummaryLayout& layout, std::span<const documents::AnalysisOutcome> outcomes,
                        CsvSeparator separator) {
  const char mark = separator == CsvSeparator::Semicolon ? ';' : ',';
  std::string csv = separator == CsvSeparator::Semicolon ? "\xEF\xBB\xBF" : "";
  csv += "Struttura";
  for (const std::string& scenario : layout.scenarios) {
    for (const char* column : {": livello di servizio", ": valore", ": grandezza"}) {
      csv += mark + csv_field(scenario + column, mark);
    }
  }
  csv += '\n';
  for (std::size_t row = 0; row < layout.facilities.size(); ++row) {
    csv += csv_field(layout.facilities[row], mark);
    for (const std::optional<std::size_t>& cell : layout.cells[row]) {
      for (const std::string& field : cell_fields(cell, outcomes, separator)) csv += mark + csv_field(field, mark);
    }
    csv += '\n';
  }
  return csv;
}

void write_summary_csv(const std::filesystem::path& path, const documents::SummaryLayout& layout,
                       std::span<const documents::AnalysisOutcome> outcomes, CsvSeparator separator) {
  write_file(path, summary_csv(layout, outcomes, separator));
}

}  // namespace vialtra::reports
