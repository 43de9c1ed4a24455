// The roundabout's plot: each arm's entry capacity against its circulating flow, and the convergence of the
// total capacity.
#pragma once

#include "key_results.hpp"
#include "plot.hpp"

namespace vialtra::roundabout {

/// @brief One panel per present arm: the SETRA entry capacity line against the circulating flow (veq/h)
/// at the demand's exiting flow, from the same step as the computation, with the flow-class bands it
/// sets (RC above 30, 15 and 0 %), the demand's point (Qc, Qe), its capacity and reserve. Then one
/// panel of each arm's capacity at every iteration of the total capacity.
plot::Plot results_plot(const KeyResults& results);

}  // namespace vialtra::roundabout
