// A sensitivity run over one field kept whole: its rows as the runner writes them, and the figures to plot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "batch.hpp"
#include "result_columns.hpp"
#include "sensitivity_plot.hpp"
#include "value_range.hpp"

namespace vialtra::whatif {

/// The most values of a run held whole, for a window's table and plot.
inline constexpr std::int64_t kMostTableRows = 10'000;

/// The rows of a run: the field's text, then the result columns, as write_sensitivity writes them.
struct SensitivityTable {
  std::vector<std::string> header;             ///< the field's name, then result_header's
  std::vector<std::vector<std::string>> rows;  ///< the cells of each row ("." as the decimal point)
  std::vector<double> values;                  ///< the field's value of each row
  std::vector<KeyResults> results;             ///< what each row gave (empty after a message or an error)
};

/// @brief Runs the calculator over `base` with the field set to each value of the range, through
/// run_sensitivity, keeping every row.
/// @throws RangeError for a calculator without result columns, or a range of more than kMostTableRows
/// values (naming their count and the runner's --varia for longer runs).
SensitivityTable sensitivity_table(const Calculator& calculator, const TextTable& base, const ValueRange& range,
                                   const RunOptions& options = {});

/// A figure a run can be plotted by: of the whole facility (no part) or of one graded part.
struct PlottedFigure {
  std::string part;     ///< "Manovra 4", "Braccio 2"; empty for the facility
  std::string key;      ///< "delay"
  std::string caption;  ///< "Manovra 4: Ritardo [s/veicolo]"
};

/// @brief Every figure of the calculator's result columns, in their order.
std::vector<PlottedFigure> plotted_figures(const ResultLayout& layout);

/// @brief The figure of each row against the field's value, with the grade of the facility or part it
/// belongs to; `field` is the x axis' title.
SensitivitySeries sensitivity_series(const SensitivityTable& table, const PlottedFigure& figure, std::string field);

}  // namespace vialtra::whatif
