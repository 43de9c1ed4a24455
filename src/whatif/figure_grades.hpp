// The limits that grade a key figure, as its computation grades it: the bands a plot of that figure shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculator.hpp"

namespace vialtra::whatif {

/// The grades of a figure by its value, each interval closed above.
struct FigureGrades {
  std::vector<double> limits;       ///< ascending bounds between consecutive grades
  std::vector<std::string> grades;  ///< limits.size() + 1, from the lowest values up; empty where none is given
};

/// @brief How the calculator grades the figure `key` (of the facility or of each graded part): the
/// motorway's and the ramps' densities, the two-lane road's following share and speed, the weaving
/// zone's density (by the road of `sample`, which holds its limits), a movement's delay, an arm's
/// residual capacity. Nothing for a figure that does not set a grade by itself.
std::optional<FigureGrades> figure_grades(const Calculator& calculator, std::string_view key, const KeyResults& sample);

}  // namespace vialtra::whatif
