// The motorway segment's plot: the speed-flow curve of its free-flow speed, the density bands and the point.
#pragma once

#include "key_results.hpp"
#include "plot.hpp"

namespace vialtra::motorway {

/// @brief Speed (km/h) against flow rate (pc/h/lane): the density bands "A" to "F" as wedges from the
/// origin, the speed-flow curve of the free-flow speed up to capacity, the capacity, and the operating
/// point at (flow rate, free-flow speed), the speed the density was computed with, so that it lies in
/// the band of its grade.
plot::Plot results_plot(const KeyResults& results);

}  // namespace vialtra::motorway
