// The signalized intersection's plot: each lane group's degree of saturation and delay, coloured by its grade.
#pragma once

#include "key_results.hpp"
#include "plot.hpp"

namespace vialtra::signal {

/// @brief Two panels of one bar per lane group, coloured by its grade: the degree of saturation x with
/// the line of capacity (x = 1); the control delay (s) over the grade bands, with the intersection's
/// mean delay.
plot::Plot verification_plot(const KeyResults& results);

}  // namespace vialtra::signal
