// A sensitivity run over one field kept whole: its rows as the runner writes them, and the figures to plot.
#include "sensitivity_table.hpp"

#include <limits>

#include "number_input.hpp"
#include "sensitivity.hpp"

namespace vialtra::whatif {
namespace {

// The label, followed by the unit in brackets unless the unit is empty.
std::string caption_of(const FigureColumn& figure) {
  return std::string(figure.label) + (figure.unit.empty() ? "" : " [" + std::string(figure.unit) + "]");
}

// First element with that name, or null; an empty name finds the element without a name, the
// facility's.
const KeyElement* element_named(const KeyResults& results, const std::string& name) {
  for (const KeyElement& element : results.elements) {
    if (element.name == name) return &element;
  }
  return nullptr;
}

}  // namespace

SensitivityTable sensitivity_table(const Calculator& calculator, const TextTable& base, const ValueRange& range,
                                   const RunOptions& options) {
  const ResultLayout* layout = result_layout(calculator);
  if (layout == nullptr) throw RangeError(std::string(calculator.command) + " non ha colonne di risultati");
  // Checked before anything runs, since every row is held in memory.
  if (range.count > kMostTableRows) {
    throw RangeError("l'intervallo dà " + std::to_string(range.count) + " valori: al massimo " +
                     std::to_string(kMostTableRows) + " in una finestra (per di più, vialtra-cli --varia)");
  }
  SensitivityTable table;
  table.header.emplace_back(range.control->name);
  const std::vector<std::string> results = result_header(*layout);
  table.header.insert(table.header.end(), results.begin(), results.end());
  std::vector<std::string> cells;
  // The one range as an array, for run_sensitivity's span of ranges.
  const ValueRange ranges[] = {range};
  run_sensitivity(calculator, base, ranges, options,
                  [&](std::int64_t, const std::vector<std::string>& texts, const Evaluation& evaluation) {
                    // false keeps "." as the decimal point, as the table's rows promise.
                    result_cells(*layout, evaluation, false, cells);
                    std::vector<std::string> row = texts;
                    row.insert(row.end(), cells.begin(), cells.end());
                    table.rows.push_back(std::move(row));
                    // The only varied text, read back as the row's x value.
                    table.values.push_back(float_input(texts.front()));
                    // Kept whole so sensitivity_series can pick any figure later without running
                    // again.
                    table.results.push_back(evaluation.results);
                  });
  return table;
}

// Facility figures first with an empty part, then each part with every part figure: two parts and
// three part figures give 2 × 3 entries after the facility's.
std::vector<PlottedFigure> plotted_figures(const ResultLayout& layout) {
  std::vector<PlottedFigure> figures;
  for (const FigureColumn& figure : layout.facility_figures) {
    figures.push_back({"", std::string(figure.key), caption_of(figure)});
  }
  for (const std::string& part : layout.parts) {
    for (const FigureColumn& figure : layout.part_figures) {
      figures.push_back({part, std::string(figure.key), part + ": " + caption_of(figure)});
    }
  }
  return figures;
}

SensitivitySeries sensitivity_series(const SensitivityTable& table, const PlottedFigure& figure, std::string field) {
  SensitivitySeries series;
  series.field = std::move(field);
  series.figure = figure.caption;
  series.values = table.values;
  for (const KeyResults& results : table.results) {
    // An empty part looks up the facility's element; a row that gave no results finds nothing.
    const KeyElement* element = element_named(results, figure.part);
    // NaN where the element is missing, which the plot counts as a row without a value.
    series.figures.push_back(element != nullptr ? figure_value(*element, figure.key)
                                                : std::numeric_limits<double>::quiet_NaN());
    // A part's own grade; the facility's figures go with the facility's grade.
    series.grades.push_back(figure.part.empty() ? results.grade : element != nullptr ? element->grade : "");
  }
  return series;
}

}  // namespace vialtra::whatif
