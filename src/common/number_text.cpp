// Number-to-text conversions for result reports, independent of the process locale.
#include "number_text.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>

namespace vialtra {
namespace {

// A non-negative value as decimal digits: value = 0.DIGITS × 10^exponent, so the
// exponent counts the digits before the point. No leading or trailing zeros;
// zero has no digits.
struct Decimal {
  char digits[24];
  int count = 0;
  int exponent = 0;
};

void drop_trailing_zeros(Decimal& decimal) {
  while (decimal.count > 0 && decimal.digits[decimal.count - 1] == '0') --decimal.count;
  if (decimal.count == 0) decimal.exponent = 0;
}

// A finite non-zero magnitude as an odd integer times a power of two.
struct Binary {
  std::uint64_t odd;
  int exponent;
};

Binary binary_of(double magnitude) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased_exponent = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
  int exponent = -1074;  // subnormal
  if (biased_exponent != 0) {
    significand |= std::uint64_t{1} << 52;
    exponent = biased_exponent - 1075;
  }
  const int zeros = std::countr_zero(significand);
  return {significand >> zeros, exponent + zeros};
}

// 5^k for k = 0..27, the powers that fit 64 bits.
constexpr auto kPowersOfFive = [] {
  struct {
    std::uint64_t values[28];
  } powers{};
  powers.values[0] = 1;
  for (int k = 1; k < 28; ++k) powers.values[k] = powers.values[k - 1] * 5;
  return powers;
}();

// The exact decimal digits of a finite non-zero magnitude when they are few: an odd
// multiple of 2^-f is a multiple of 10^-f, the integer odd × 5^f ending in 5. Gives false
// when that integer (or, for whole values, the value itself) does not fit 64 bits, which
// means more than 19 significant digits, the last of them not a zero.
bool short_exact_decimal(const Binary& binary, Decimal& decimal) {
  std::uint64_t digits_value = 0;
  int fraction_digits = 0;
  if (binary.exponent >= 0) {
    if (std::bit_width(binary.odd) + binary.exponent > 64) return false;
    digits_value = binary.odd << binary.exponent;
  } else {
    fraction_digits = -binary.exponent;
    if (fraction_digits >= static_cast<int>(std::size(kPowersOfFive.values))) return false;
    if (__builtin_mul_overflow(binary.odd, kPowersOfFive.values[fraction_digits], &digits_value)) return false;
  }
  const auto result = std::to_chars(decimal.digits, std::end(decimal.digits), digits_value);
  decimal.count = static_cast<int>(result.ptr - decimal.digits);
  decimal.exponent = decimal.count - fraction_digits;
  drop_trailing_zeros(decimal);
  return true;
}

// Keeps the first `kept` digits, rounding half away from zero on the exact digits.
Decimal rounded_half_away(Decimal decimal, int kept) {
  if (kept < 0) return {};
  if (kept >= decimal.count) return decimal;
  const bool round_up = decimal.digits[kept] >= '5';
  decimal.count = kept;
  if (round_up) {
    while (decimal.count > 0 && decimal.digits[decimal.count - 1] == '9') --decimal.count;
    if (decimal.count == 0) {
      decimal.digits[0] = '1';
      decimal.count = 1;
      ++decimal.exponent;
    } else {
      ++decimal.digits[decimal.count - 1];
    }
  }
  drop_trailing_zeros(decimal);
  return decimal;
}

// The first `significant` digits of a finite non-zero magnitude, correctly rounded.
// to_chars rounds an exact half to even; the callers take it only where no exact
// half can occur, so its rounding agrees with halves away from zero.
Decimal correctly_rounded(double magnitude, int significant) {
  char text[40];  // "d.ddd…e±XXX"
  const auto result = std::to_chars(text, std::end(text), magnitude, std::chars_format::scientific, significant - 1);
  const char* marker = static_cast<const char*>(std::memchr(text, 'e', static_cast<std::size_t>(result.ptr - text)));
  Decimal decimal;
  decimal.digits[decimal.count++] = text[0];
  for (const char* digit = text + 2; digit < marker; ++digit) decimal.digits[decimal.count++] = *digit;
  const char* exponent_start = marker + 1;
  if (*exponent_start == '+') ++exponent_start;
  int scientific_exponent = 0;
  std::from_chars(exponent_start, result.ptr, scientific_exponent);
  decimal.exponent = scientific_exponent + 1;
  drop_trailing_zeros(decimal);
  return decimal;
}

// Powers of ten that a double holds exactly.
constexpr auto kExactPowersOfTen = [] {
  struct {
    double values[23];
  } powers{};
  powers.values[0] = 1;
  for (int k = 1; k < 23; ++k) powers.values[k] = powers.values[k - 1] * 10;
  return powers;
}();

// A magnitude times an exact power of ten, held exactly as high + low: the fused
// multiply-add gives the rounding error of the product exactly.
struct ExactProduct {
  double high;
  double low;

  bool at_least(double bound) const { return high > bound || (high == bound && low >= 0); }

  // The nearest integer, halves away from zero, judged on the exact product. The product
  // is not negative and below 2^52, so the conversion takes the floor of high, and the
  // fraction of high is exact and a multiple of high's last place, whereas low is at most
  // half of that place: only a fraction of exactly one half leaves low to decide.
  double rounded_half_away() const {
    const auto whole = static_cast<double>(static_cast<std::uint64_t>(high));
    const double fraction = high - whole;
    const bool up = fraction > 0.5 || (fraction == 0.5 && low >= 0);
    return up ? whole + 1 : whole;
  }
};

// False where 10^power is not exact or the product reaches 2^52.
bool scaled_exactly(double magnitude, int power, ExactProduct& product) {
  if (power < 0 || power >= static_cast<int>(std::size(kExactPowersOfTen.values))) return false;
  const double scale = kExactPowersOfTen.values[power];
  product.high = magnitude * scale;
  if (!(product.high < 0x1p52)) return false;
  product.low = std::fma(magnitude, scale, -product.high);
  return true;
}

// A whole non-zero count of units of 10^-power, with the number of digits its value has
// before the point.
struct Units {
  std::uint64_t count;
  int power;
  int exponent;
};

void drop_trailing_zeros(Units& units) {
  // At most 15 zeros: 8, 4, 2 and 1 of them take any number away.
  const auto drop_zeros = [&](std::uint64_t divisor, int zeros) {
    if (units.count % divisor != 0) return;
    units.count /= divisor;
    units.power -= zeros;
  };
  drop_zeros(100000000, 8);
  drop_zeros(10000, 4);
  drop_zeros(100, 2);
  drop_zeros(10, 1);
}

Decimal decimal_of(const Units& units) {
  Decimal decimal;
  const auto result = std::to_chars(decimal.digits, std::end(decimal.digits), units.count);
  decimal.count = static_cast<int>(result.ptr - decimal.digits);
  decimal.exponent = units.exponent;
  return decimal;
}

constexpr int kSignificantDigits = 15;

// The common case, values from 10^-8 up to 10^15: scaled to 15 integer digits exactly and
// rounded there, trailing zeros dropped. False outside that range.
bool scaled_fifteen_digits(double magnitude, Units& units) {
  if (!(magnitude >= 1e-8)) return false;
  const int binary_exponent = static_cast<int>((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7FF) - 1023;
  // floor(log10(2^e)) + 1 digits before the point, or one more.
  const int digits_before = ((binary_exponent * 1233) >> 12) + 1;
  constexpr double kSmallestScaled = 1e14;
  for (int power = kSignificantDigits - digits_before; power >= kSignificantDigits - digits_before - 1; --power) {
    ExactProduct product;
    if (!scaled_exactly(magnitude, power, product)) return false;
    if (product.at_least(10 * kSmallestScaled)) continue;
    if (!product.at_least(kSmallestScaled)) return false;  // not reached: the estimate is never above
    const double rounded = product.rounded_half_away();
    // Rounding up to 10^15 adds a digit before the point.
    const int exponent = kSignificantDigits - power + (rounded >= 10 * kSmallestScaled ? 1 : 0);
    units = {static_cast<std::uint64_t>(rounded), power, exponent};
    drop_trailing_zeros(units);
    return true;
  }
  return false;
}

// 15 significant digits, halves away from zero on the exact binary value, of a value
// outside the common case. There a half is exact only when the value has exactly 16
// significant digits, so only values of few digits need their exact expansion.
Decimal fifteen_digits(double magnitude) {
  Decimal decimal;
  if (short_exact_decimal(binary_of(magnitude), decimal)) return rounded_half_away(decimal, kSignificantDigits);
  return correctly_rounded(magnitude, kSignificantDigits);
}

// "123.45", "0.0001", "100": the fixed form of a count, written right to left.
std::string fixed_units_text(bool negative, Units units) {
  char text[40];
  char* const end = std::end(text);
  char* first = end;
  for (int zero = units.power; zero < 0; ++zero) *--first = '0';
  if (units.power > 0) {
    for (int decimal = 0; decimal < units.power; ++decimal, units.count /= 10) {
      *--first = static_cast<char>('0' + units.count % 10);
    }
    *--first = '.';
    if (units.count == 0) *--first = '0';
  }
  for (; units.count > 0; units.count /= 10) *--first = static_cast<char>('0' + units.count % 10);
  if (negative) *--first = '-';
  return std::string(first, end);
}

// Text built into a fixed buffer: the longest report number is well under its size.
class TextBuffer {
 public:
  void add(char character) { text_[length_++] = character; }
  void add(const char* characters, std::size_t count) {
    std::memcpy(text_ + length_, characters, count);
    length_ += count;
  }
  void add_zeros(int count) {
    if (count <= 0) return;
    std::memset(text_ + length_, '0', static_cast<std::size_t>(count));
    length_ += static_cast<std::size_t>(count);
  }
  void add_integer(std::int64_t value) {
    length_ = static_cast<std::size_t>(std::to_chars(text_ + length_, std::end(text_), value).ptr - text_);
  }
  std::string str() const { return std::string(text_, length_); }

 private:
  char text_[64];
  std::size_t length_ = 0;
};

std::string non_finite_text(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

// "123.45", "0.0001", "100": integer digits or "0", then the remaining digits if any.
void add_fixed_layout(TextBuffer& text, const Decimal& decimal) {
  const int integer_digits = decimal.exponent;
  if (integer_digits <= 0) {
    text.add("0.", 2);
    text.add_zeros(-integer_digits);
    text.add(decimal.digits, static_cast<std::size_t>(decimal.count));
  } else if (integer_digits < decimal.count) {
    text.add(decimal.digits, static_cast<std::size_t>(integer_digits));
    text.add('.');
    text.add(decimal.digits + integer_digits, static_cast<std::size_t>(decimal.count - integer_digits));
  } else {
    text.add(decimal.digits, static_cast<std::size_t>(decimal.count));
    text.add_zeros(integer_digits - decimal.count);
  }
}

// "1.5E-5", "1E15": no "+" and no leading zeros in the exponent.
void add_scientific_layout(TextBuffer& text, const Decimal& decimal) {
  text.add(decimal.digits[0]);
  if (decimal.count > 1) {
    text.add('.');
    text.add(decimal.digits + 1, static_cast<std::size_t>(decimal.count - 1));
  }
  text.add('E');
  text.add_integer(decimal.exponent - 1);
}

// Integer and fraction digits of a rounded count of ten-thousandths, trailing zeros dropped.
std::string fixed_point_text(std::int64_t count) {
  TextBuffer text;
  if (count < 0) text.add('-');
  // The count never is the most negative int64 here, so the negation is safe.
  const auto magnitude = static_cast<std::uint64_t>(count < 0 ? -count : count);
  text.add_integer(static_cast<std::int64_t>(magnitude / 10000));
  auto fraction = static_cast<unsigned>(magnitude % 10000);
  if (fraction != 0) {
    char digits[4];
    for (int i = 3; i >= 0; --i, fraction /= 10) digits[i] = static_cast<char>('0' + fraction % 10);
    std::size_t kept = 4;
    while (digits[kept - 1] == '0') --kept;
    text.add('.');
    text.add(digits, kept);
  }
  return text.str();
}

int decimals_of(Pattern pattern) { return pattern == Pattern::Thousandths ? 3 : 2; }

// The rounded count of units of the last decimal when the value lies exactly halfway
// between two of them, rounded away from zero; -1 when it does not. An odd multiple of
// 2^-(d+1) is the only kind of value that lies halfway at d decimals.
std::int64_t halfway_units(double magnitude, int decimals) {
  if (magnitude == 0.0) return -1;
  const Binary binary = binary_of(magnitude);
  if (binary.exponent != -(decimals + 1)) return -1;
  // magnitude × 10^d = odd × 5^d / 2; the odd significand is below 2^53, so this fits.
  return static_cast<std::int64_t>((binary.odd * kPowersOfFive.values[decimals] + 1) / 2);
}

// "-12.346", ".500": a rounded count of units of the last decimal with its point, the
// integer part without a leading zero, "-" only before a count that is not zero.
std::string pattern_units_text(bool negative, std::uint64_t units, int decimals) {
  char text[32];
  char* const end = std::end(text);
  char* first = end;
  const bool zero = units == 0;
  // Right to left: the decimals, the point, then the integer digits if there are any.
  for (int i = 0; i < decimals; ++i, units /= 10) *--first = static_cast<char>('0' + units % 10);
  *--first = '.';
  for (; units > 0; units /= 10) *--first = static_cast<char>('0' + units % 10);
  if (negative && !zero) *--first = '-';
  return std::string(first, end);
}

}  // namespace

std::string currency_text(double value) {
  if (!std::isfinite(value)) return non_finite_text(value);
  const double scaled = value * 10000.0;
  // Too large for the four-decimal fixed point: an int64 cast would be undefined.
  if (!(std::fabs(scaled) < 0x1p63)) return float_text(value);
  return fixed_point_text(static_cast<std::int64_t>(std::nearbyint(scaled)));
}

std::string float_text(double value) {
  if (!std::isfinite(value)) return non_finite_text(value);
  const double magnitude = std::fabs(value);
  if (magnitude == 0.0) return "0";
  const bool negative = value < 0;
  const auto fixed_form = [](int exponent) { return exponent >= -3 && exponent <= 15; };
  Decimal decimal;
  if (Units units; scaled_fifteen_digits(magnitude, units)) {
    if (fixed_form(units.exponent)) return fixed_units_text(negative, units);
    decimal = decimal_of(units);
  } else {
    decimal = fifteen_digits(magnitude);
  }
  TextBuffer text;
  if (negative) text.add('-');
  if (fixed_form(decimal.exponent)) {
    add_fixed_layout(text, decimal);
  } else {
    add_scientific_layout(text, decimal);
  }
  return text.str();
}

std::string pattern_text(double value, Pattern pattern) {
  // Doubles below 10^17 stay below it when rounded, so this tests the 18 integer digits.
  if (!std::isfinite(value) || std::fabs(value) >= 1e17) return float_text(value);
  const int decimals = decimals_of(pattern);
  const double magnitude = std::fabs(value);
  const bool negative = value < 0;
  ExactProduct product;
  if (scaled_exactly(magnitude, decimals, product)) {
    return pattern_units_text(negative, static_cast<std::uint64_t>(product.rounded_half_away()), decimals);
  }
  if (const std::int64_t units = halfway_units(magnitude, decimals); units >= 0) {
    return pattern_units_text(negative, static_cast<std::uint64_t>(units), decimals);
  }
  // Counts of 2^52 units and more, none of them an exact half: to_chars rounds
  // correctly, and its rounding of the rest agrees.
  TextBuffer text;
  if (negative) text.add('-');
  char fixed[40];
  const auto result = std::to_chars(fixed, std::end(fixed), magnitude, std::chars_format::fixed, decimals);
  text.add(fixed, static_cast<std::size_t>(result.ptr - fixed));
  return text.str();
}

std::string integer_text(std::int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, std::end(buffer), value);
  return std::string(buffer, result.ptr);
}

}  // namespace vialtra
