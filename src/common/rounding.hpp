// Roundings applied to values before they are written into a report.
#pragma once

#include <cstdint>

namespace vialtra {

/// @brief v × 100 to the nearest integer (halves to even, judged on the double
/// product) times 0.01; products of 2^52 or more in magnitude are kept as they are.
double rounded_to_hundredths(double value);

/// @brief As rounded_to_hundredths with 1000 and 0.001.
double rounded_to_thousandths(double value);

/// @brief Nearest integer, halves to even. Infinite, not-a-number and values
/// outside the signed 64-bit range give the most negative 64-bit integer.
std::int64_t rounded_to_integer(double value);

}  // namespace vialtra
