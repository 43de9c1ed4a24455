// The plot of a sensitivity run: one key figure against the varied field, over the figure's grade bands.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "figure_grades.hpp"
#include "plot.hpp"

namespace vialtra::whatif {

/// One figure of every row of a run against the value of the field varied.
struct SensitivitySeries {
  std::string field;                ///< the x axis' title, with its unit
  std::string figure;               ///< the y axis' title, with its unit
  std::vector<double> values;       ///< the field's value of each row
  std::vector<double> figures;      ///< the figure of each row; not a number where the row gave none
  std::vector<std::string> grades;  ///< the grade that goes with the figure in each row; empty for none
};

/// @brief The figure as a line against the field, each row a point coloured by its grade (up to
/// kMostMarkers rows), over the grade bands of `bands` where the figure sets a grade. Rows without
/// a finite value break the line, and a note says how many; a run with none gives a plot that says so.
plot::Plot sensitivity_plot(const SensitivitySeries& series, const std::optional<FigureGrades>& bands);

/// Rows beyond this many are drawn as the line alone.
inline constexpr std::size_t kMostMarkers = 200;

/// @brief The grade letter whose colour a grade takes: the letter itself, or for a roundabout's flow
/// class the letter its plot gives it ("fluido" A, "sodd." C, "aleat." E, "saturo" F).
std::string colour_grade(const std::string& grade);

}  // namespace vialtra::whatif
