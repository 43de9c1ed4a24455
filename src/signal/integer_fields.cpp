// Values the phasing design keeps as 32-bit integers: saturation flows, capacities, times.
#include "integer_fields.hpp"

#include <cmath>
#include <limits>

#include "rounding.hpp"

namespace vialtra::signal {

std::int32_t saturated_int32(std::int64_t value) {
  constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kHighest = std::numeric_limits<std::int32_t>::max();
  if (value < kLowest) return static_cast<std::int32_t>(kLowest);
  if (value > kHighest) return static_cast<std::int32_t>(kHighest);
  return static_cast<std::int32_t>(value);
}

std::int32_t int32_field(double value) {
  if (!std::isfinite(value)) return 0;
  // Finite values beyond the 64-bit range would round to its lowest end whatever their sign.
  if (value >= 0x1p31) return std::numeric_limits<std::int32_t>::max();
  if (value < -0x1p31) return std::numeric_limits<std::int32_t>::min();
  return saturated_int32(rounded_to_integer(value));
}

}  // namespace vialtra::signal
