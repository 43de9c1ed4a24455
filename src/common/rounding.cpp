// Roundings applied to values before they are written into a report.
#include "rounding.hpp"

#include <cmath>
#include <limits>

namespace vialtra {
namespace {

// Rounds value × scale to an integer (halves to even, judged on the double
// product) and multiplies back by the reciprocal, as the reports expect.
double rounded_to_step(double value, double scale, double reciprocal) {
  double product = value * scale;
  // From 2^52 up every double is already an integer; NaN fails the test and is kept.
  if (std::fabs(product) < 0x1p52) product = std::nearbyint(product);
  return product * reciprocal;
}

}  // namespace

double rounded_to_hundredths(double value) { return rounded_to_step(value, 100.0, 0.01); }

double rounded_to_thousandths(double value) { return rounded_to_step(value, 1000.0, 0.001); }

std::int64_t rounded_to_integer(double value) {
  constexpr std::int64_t kOutOfRange = std::numeric_limits<std::int64_t>::min();
  // The range is checked before the cast, which would be undefined outside it.
  if (!(value >= -0x1p63 && value < 0x1p63)) return kOutOfRange;
  return static_cast<std::int64_t>(std::nearbyint(value));
}

}  // namespace vialtra
