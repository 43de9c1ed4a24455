// The two-lane road's plot: time spent following and average speed against flow, with the grade bands.
#pragma once

#include "key_results.hpp"
#include "plot.hpp"

namespace vialtra::two_lane_road {

/// @brief Two panels: the percent time spent following PTC (%) against Q PTC and the average travel
/// speed Vs (km/h) against Q Vs (pc/h), each with its grade bands, the curve of the road's split and
/// no-passing share from the same tables as the computation, and the road's point on it.
plot::Plot results_plot(const KeyResults& results);

}  // namespace vialtra::two_lane_road
