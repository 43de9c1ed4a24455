// Number-to-text conversions for result reports, independent of the process locale.
#include "number_text.hpp"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <string_view>

namespace vialtra {
namespace {

// A non-negative value as decimal digits: value = 0.DIGITS × 10^exponent, so the
// exponent counts the digits before the point. No leading or trailing zeros;
// zero has no digits.
struct Decimal {
  std::string digits;
  int exponent = 0;

  // The digit at a position counted from the first significant one; the
  // implied zeros on either side of the digits included.
  char digit_at(int index) const {
    const bool inside = index >= 0 && index < static_cast<int>(digits.size());
    return inside ? digits[static_cast<std::size_t>(index)] : '0';
  }
};

// Every finite double has an exact decimal expansion of at most 767 significant digits.
constexpr int kExactSignificantDigits = 767;

void drop_trailing_zeros(Decimal& decimal) {
  const std::size_t last = decimal.digits.find_last_not_of('0');
  decimal.digits.resize(last == std::string::npos ? 0 : last + 1);
  if (decimal.digits.empty()) decimal.exponent = 0;
}

// The exact decimal expansion of a finite non-negative double. Halves must be
// judged on it: to_chars with fewer digits rounds exact ties to even.
Decimal exact_decimal(double magnitude) {
  Decimal decimal;
  if (magnitude == 0.0) return decimal;
  char buffer[kExactSignificantDigits + 16];
  const auto result = std::to_chars(buffer, std::end(buffer), magnitude, std::chars_format::scientific,
                                    kExactSignificantDigits - 1);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));  // "d.ddd…e±XX"
  const std::size_t marker = text.find('e');
  decimal.digits.reserve(marker);
  decimal.digits += text[0];
  decimal.digits.append(text.substr(2, marker - 2));

  std::size_t exponent_start = marker + 1;
  const bool exponent_negative = text[exponent_start] == '-';
  if (text[exponent_start] == '-' || text[exponent_start] == '+') ++exponent_start;
  int scientific_exponent = 0;
  std::from_chars(text.data() + exponent_start, text.data() + text.size(), scientific_exponent);
  decimal.exponent = (exponent_negative ? -scientific_exponent : scientific_exponent) + 1;
  drop_trailing_zeros(decimal);
  return decimal;
}

// Keeps the first `kept` digits, rounding half away from zero on the exact digits.
Decimal rounded_half_away(Decimal decimal, int kept) {
  if (kept < 0) return {};
  if (kept >= static_cast<int>(decimal.digits.size())) return decimal;
  const bool round_up = decimal.digits[static_cast<std::size_t>(kept)] >= '5';
  decimal.digits.resize(static_cast<std::size_t>(kept));
  if (round_up) {
    std::size_t end = decimal.digits.size();
    while (end > 0 && decimal.digits[end - 1] == '9') --end;
    if (end == 0) {
      decimal.digits = "1";
      ++decimal.exponent;
    } else {
      ++decimal.digits[end - 1];
      decimal.digits.resize(end);
    }
  }
  drop_trailing_zeros(decimal);
  return decimal;
}

std::string non_finite_text(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

// "123.45", "0.0001": integer digits or "0", then the remaining digits if any.
std::string fixed_layout(const Decimal& decimal) {
  std::string text;
  if (decimal.exponent <= 0) text += '0';
  for (int i = 0; i < decimal.exponent; ++i) text += decimal.digit_at(i);
  const int digit_count = static_cast<int>(decimal.digits.size());
  if (digit_count > decimal.exponent) {
    text += '.';
    for (int i = decimal.exponent; i < digit_count; ++i) text += decimal.digit_at(i);
  }
  return text;
}

// "1.5E-5", "1E15": no "+" and no leading zeros in the exponent.
std::string scientific_layout(const Decimal& decimal) {
  std::string text(1, decimal.digits[0]);
  if (decimal.digits.size() > 1) text.append(".").append(decimal.digits, 1);
  text += 'E';
  text += integer_text(decimal.exponent - 1);
  return text;
}

// Integer and fraction digits of a rounded count of ten-thousandths, trailing zeros dropped.
std::string fixed_point_text(std::int64_t count) {
  std::string text = count < 0 ? "-" : "";
  // The count never is the most negative int64 here, so the negation is safe.
  const auto magnitude = static_cast<std::uint64_t>(count < 0 ? -count : count);
  text += integer_text(static_cast<std::int64_t>(magnitude / 10000));
  std::string fraction = integer_text(static_cast<std::int64_t>(magnitude % 10000 + 10000)).substr(1);
  fraction.resize(fraction.find_last_not_of('0') + 1);
  if (!fraction.empty()) text.append(".").append(fraction);
  return text;
}

int decimals_of(Pattern pattern) { return pattern == Pattern::Thousandths ? 3 : 2; }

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
  const Decimal decimal = rounded_half_away(exact_decimal(std::fabs(value)), 15);
  if (decimal.digits.empty()) return "0";
  const std::string sign = value < 0 ? "-" : "";
  const bool fixed = decimal.exponent >= -3 && decimal.exponent <= 15;
  return sign + (fixed ? fixed_layout(decimal) : scientific_layout(decimal));
}

std::string pattern_text(double value, Pattern pattern) {
  // Doubles below 10^17 stay below it when rounded, so this tests the 18 integer digits.
  if (!std::isfinite(value) || std::fabs(value) >= 1e17) return float_text(value);
  const int decimals = decimals_of(pattern);
  const Decimal exact = exact_decimal(std::fabs(value));
  const Decimal rounded = rounded_half_away(exact, exact.exponent + decimals);

  std::string text = value < 0 && !rounded.digits.empty() ? "-" : "";
  for (int i = 0; i < rounded.exponent; ++i) text += rounded.digit_at(i);
  text += '.';
  for (int i = 0; i < decimals; ++i) text += rounded.digit_at(rounded.exponent + i);
  return text;
}

std::string integer_text(std::int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, std::end(buffer), value);
  return std::string(buffer, result.ptr);
}

}  // namespace vialtra
