// Number-to-text rules: how a computed value is written into a report.
#pragma once

#include <cstdint>
#include <string>

namespace vialtra {

/// @brief Writes a value through the four-decimal fixed point: nearest
/// ten-thousandth (halves to even), no exponent, trailing zeros dropped.
/// Infinite values give "INF"/"-INF", not-a-number "NAN"; a finite value too
/// large for the fixed point (|v × 10000| ≥ 2^63) is written as float_text.
std::string currency_text(double value);

/// @brief Shortest form with at most 15 significant digits (halves away from
/// zero); fixed notation for decimal exponents -3..15, else "dE-x" form.
/// Infinite values give "INF"/"-INF", not-a-number "NAN".
std::string float_text(double value);

/// The two fixed-decimal patterns of the reports.
enum class Pattern {
  Thousandths,  ///< "#.##0": three decimals
  Hundredths,   ///< "#.#0": two decimals
};

/// @brief Writes a value with the pattern's decimals (halves away from zero),
/// without a leading zero before the point (".500"); "-" only when the rounded
/// value is not zero. Values of 18 or more integer digits, infinities and
/// not-a-number values are written as float_text.
std::string pattern_text(double value, Pattern pattern);

/// @brief Decimal digits of an integer, "-" before a negative one.
std::string integer_text(std::int64_t value);

}  // namespace vialtra
