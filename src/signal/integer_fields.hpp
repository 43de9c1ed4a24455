// Values the phasing design keeps as 32-bit integers: saturation flows, capacities, times.
#pragma once

#include <cstdint>

namespace vialtra::signal {

/// @brief A value rounded to an integer (halves to even) and kept in 32 bits:
/// an infinite or not-a-number value gives 0, a finite value beyond the 32-bit
/// range gives the nearest end of the range.
std::int32_t int32_field(double value);

/// @brief A 64-bit integer kept in 32 bits, saturated at the ends of the range.
std::int32_t saturated_int32(std::int64_t value);

}  // namespace vialtra::signal
