// The weaving zone's plot: the speeds of its flows, and its density against the grade limits of its road.
#pragma once

#include "key_results.hpp"
#include "plot.hpp"

namespace vialtra::weaving {

/// @brief Two panels: the weaving, non-weaving and mean speeds (km/h) as bars; the density as a bar
/// coloured by its grade over the bands of the road kind's limits.
plot::Plot results_plot(const KeyResults& results);

}  // namespace vialtra::weaving
