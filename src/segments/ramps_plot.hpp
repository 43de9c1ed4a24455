// The ramp junction's plot: density in the ramp influence area against the ramp's flow, with the grade bands.
#pragma once

#include "key_results.hpp"
#include "plot.hpp"

namespace vialtra::ramps {

/// @brief Dr against the ramp flow Qr (vehicles/h): the grade bands "A" to "F", the line of Dr as the
/// ramp flow varies with the upstream flow, the ramp's length and the share Pf held at the computed
/// ones (the same formulas as the computation), and the junction's point on it.
plot::Plot results_plot(const KeyResults& results);

}  // namespace vialtra::ramps
