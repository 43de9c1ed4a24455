// The stop-controlled intersection's plot: each movement's delay against the grade bands, and its capacity
// against its conflicting flow.
#pragma once

#include "key_results.hpp"
#include "plot.hpp"

namespace vialtra::stop_controlled {

/// @brief Two panels: the control delay (s) of each yielding movement with traffic as a bar coloured by
/// its grade over the grade bands; and each movement's capacity at its conflicting flow (vehicles/h)
/// with the potential-capacity curves of its headways, from the same formula as the computation.
plot::Plot results_plot(const KeyResults& results);

}  // namespace vialtra::stop_controlled
