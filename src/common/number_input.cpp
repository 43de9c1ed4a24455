// Text-to-number conversions of typed fields, independent of the process locale.
#include "number_input.hpp"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <iterator>
#include <limits>
#include <string>
#include <system_error>

namespace vialtra {
namespace {

// A decimal number as typed: its sign, the digits before and after the point and the
// exponent, as views into the text.
struct TypedDecimal {
  bool negative = false;
  std::string_view integer_part;
  std::string_view fraction_part;
  std::int64_t exponent = 0;
  int significant_digits = 0;       ///< of the integer and fraction parts, leading zeros not counted
  std::uint64_t leading_count = 0;  ///< the first 19 significant digits as a whole number
};

// A decimal number before it becomes a value: the significant digits (no leading
// zeros; empty for zero) and how many of them stand before the decimal point (may be
// negative or exceed the digit count).
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  std::int64_t point = 0;
};

// Exponents are saturated here: far beyond any double, yet far from int64 overflow
// once the digit counts of a text are added.
constexpr std::int64_t kExponentCap = 1'000'000'000'000'000;

[[noreturn]] void fail_float(std::string_view text) {
  throw ConversionError(text, ConversionError::Expected::FloatingPoint);
}

[[noreturn]] void fail_integer(std::string_view text) {
  throw ConversionError(text, ConversionError::Expected::Integer);
}

std::string conversion_message(std::string_view text, ConversionError::Expected expected) {
  const char* kind = expected == ConversionError::Expected::Integer ? "integer" : "floating point";
  return "'" + std::string(text) + "' is not a valid " + kind + " value";
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::size_t skip_spaces(std::string_view text, std::size_t pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
  return pos;
}

std::string_view take_digits(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  while (pos < text.size() && is_digit(text[pos])) ++pos;
  return text.substr(start, pos - start);
}

// Takes the digits of the integer or fraction part, counting them into the number as it goes.
std::string_view take_significand_digits(std::string_view text, std::size_t& pos, TypedDecimal& number) {
  const std::size_t start = pos;
  for (; pos < text.size() && is_digit(text[pos]); ++pos) {
    const char digit = text[pos];
    if (number.significant_digits == 0 && digit == '0') continue;
    if (++number.significant_digits <= 19) {
      number.leading_count = number.leading_count * 10 + static_cast<std::uint64_t>(digit - '0');
    }
  }
  return text.substr(start, pos - start);
}

std::int64_t saturated_exponent(std::string_view digits, bool negative) {
  std::int64_t magnitude = 0;
  for (char c : digits) {
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude >= kExponentCap) {
      magnitude = kExponentCap;
      break;
    }
  }
  return negative ? -magnitude : magnitude;
}

// Reads the shared floating-point syntax: spaces, sign, integer digits,
// optional "." fraction, optional "E"/"e" exponent (digits optional), spaces.
TypedDecimal parse_decimal(std::string_view text) {
  std::size_t pos = skip_spaces(text, 0);
  if (pos == text.size()) fail_float(text);

  TypedDecimal number;
  if (text[pos] == '+' || text[pos] == '-') {
    number.negative = text[pos] == '-';
    ++pos;
    if (pos == text.size()) fail_float(text);
  }

  number.integer_part = take_significand_digits(text, pos, number);
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    number.fraction_part = take_significand_digits(text, pos, number);
  }

  if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
    ++pos;
    bool exponent_negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
      exponent_negative = text[pos] == '-';
      ++pos;
    }
    number.exponent = saturated_exponent(take_digits(text, pos), exponent_negative);
  }

  if (skip_spaces(text, pos) != text.size()) fail_float(text);
  return number;
}

DecimalDigits significant_digits(const TypedDecimal& typed) {
  std::string all_digits;
  all_digits.reserve(typed.integer_part.size() + typed.fraction_part.size());
  all_digits.append(typed.integer_part).append(typed.fraction_part);
  const std::size_t leading_zeros = std::min(all_digits.find_first_not_of('0'), all_digits.size());
  DecimalDigits number;
  number.negative = typed.negative;
  number.digits = all_digits.substr(leading_zeros);
  number.point =
      static_cast<std::int64_t>(typed.integer_part.size()) - static_cast<std::int64_t>(leading_zeros) + typed.exponent;
  return number;
}

// A number of at most 19 significant digits as a whole count and a power of ten:
// value = count × 10^power. False for longer digit strings.
bool small_decimal(const TypedDecimal& typed, std::uint64_t& count, std::int64_t& power) {
  if (typed.significant_digits > 19) return false;
  count = typed.leading_count;
  power = typed.exponent - static_cast<std::int64_t>(typed.fraction_part.size());
  return true;
}

// The usual typed number, "[-]digits[.digits]" with at most 15 digits and nothing else, read in
// one pass as a count of units of its last decimal: value = count × 10^-decimals. False for any
// other text (spaces, "+", an exponent, more digits, no digit), which the full syntax reads.
bool plain_decimal(std::string_view text, bool& negative, std::uint64_t& count, int& decimals) {
  constexpr int kMostDigits = 15;  // so that the count stays below 2^53
  std::size_t pos = 0;
  negative = !text.empty() && text[0] == '-';
  if (negative) ++pos;
  count = 0;
  decimals = 0;
  int digits = 0;
  bool point = false;
  for (; pos < text.size(); ++pos) {
    const char character = text[pos];
    if (is_digit(character)) {
      count = count * 10 + static_cast<std::uint64_t>(character - '0');
      ++digits;
      if (point) ++decimals;
    } else if (character == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits > 0 && digits <= kMostDigits;
}

// Powers of ten up to 10^22, the ones a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::int64_t kLargestExactPower = 22;

constexpr std::uint64_t power_of_ten(int exponent) {
  std::uint64_t power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}
constexpr std::uint64_t kLargestExactInteger = std::uint64_t{1} << 53;

// Largest magnitude of a signed 64-bit count on either side of zero.
std::uint64_t count_limit(bool negative) {
  constexpr std::uint64_t max = std::numeric_limits<std::int64_t>::max();
  return negative ? max + 1 : max;
}

// The magnitude in ten-thousandths, digits past the fourth decimal dropped.
// Returns false when it does not fit a signed 64-bit count.
bool ten_thousandths(const DecimalDigits& number, std::uint64_t& magnitude) {
  magnitude = 0;
  if (number.digits.empty() || number.point + 4 <= 0) return true;
  // The first digit is not zero, so more than 19 kept digits is at least 10^19.
  if (number.point + 4 > 19) return false;
  const auto kept = static_cast<std::size_t>(number.point + 4);
  for (std::size_t i = 0; i < kept; ++i) {
    const int digit = i < number.digits.size() ? number.digits[i] - '0' : 0;
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(digit);
  }
  return magnitude <= count_limit(number.negative);
}

// The double nearest to a count of ten-thousandths, rounded once from its exact decimal form.
double value_of_ten_thousandths(bool negative, std::uint64_t magnitude) {
  if (magnitude == 0) return 0.0;
  if (magnitude <= kLargestExactInteger) {
    // Both operands are exact, so the quotient is rounded once, as from the decimal text.
    const double value = static_cast<double>(magnitude) / 1e4;
    return negative ? -value : value;
  }
  char buffer[32];
  char* out = buffer;
  if (negative) *out++ = '-';
  out = std::to_chars(out, std::end(buffer), magnitude / 10000).ptr;
  *out++ = '.';
  const auto fraction = static_cast<unsigned>(magnitude % 10000);
  for (unsigned unit = 1000; unit > 0; unit /= 10) *out++ = static_cast<char>('0' + fraction / unit % 10);
  double value = 0.0;
  std::from_chars(buffer, out, value);
  return value;
}

// Digits kept when handing a long number to from_chars: more than any double
// needs (767) to be rounded correctly, provided a sticky digit marks a dropped tail.
constexpr std::size_t kKeptSignificantDigits = 800;

// Normalized "[-]DIGITS[1]eEXP" text for from_chars, with overlong digit strings
// cut and a final "1" standing for any non-zero digits dropped.
std::string normalized_text(const DecimalDigits& number) {
  std::string text;
  if (number.negative) text += '-';
  std::string_view digits = number.digits;
  std::int64_t digit_count = static_cast<std::int64_t>(digits.size());
  if (digits.size() > kKeptSignificantDigits) {
    const bool tail_nonzero = digits.find_first_not_of('0', kKeptSignificantDigits) != std::string_view::npos;
    digits = digits.substr(0, kKeptSignificantDigits);
    text.append(digits);
    digit_count = static_cast<std::int64_t>(kKeptSignificantDigits);
    if (tail_nonzero) {
      text += '1';
      ++digit_count;
    }
  } else {
    text.append(digits);
  }
  text += 'e';
  char exponent[24];
  text.append(exponent, std::to_chars(exponent, std::end(exponent), number.point - digit_count).ptr);
  return text;
}

}  // namespace

ConversionError::ConversionError(std::string_view text, Expected expected)
    : std::runtime_error(conversion_message(text, expected)), text_(text), expected_(expected) {}

double decimal_input(std::string_view text) {
  bool negative = false;
  std::uint64_t count = 0;
  int decimals = 0;
  if (plain_decimal(text, negative, count, decimals)) {
    // Cut to four decimals; fifteen digits times 10^4 stay below 2^64.
    constexpr int kDecimals = 4;
    const std::uint64_t magnitude =
        decimals <= kDecimals ? count * power_of_ten(kDecimals - decimals) : count / power_of_ten(decimals - kDecimals);
    if (magnitude > count_limit(negative)) fail_float(text);
    return value_of_ten_thousandths(negative, magnitude);
  }
  const TypedDecimal typed = parse_decimal(text);
  const DecimalDigits number = significant_digits(typed);
  std::uint64_t magnitude = 0;
  if (!ten_thousandths(number, magnitude)) fail_float(text);
  return value_of_ten_thousandths(number.negative, magnitude);
}

double float_input(std::string_view text) {
  bool negative = false;
  std::uint64_t count = 0;
  int decimals = 0;
  if (plain_decimal(text, negative, count, decimals)) {
    // Both operands are exact, so the quotient is the value rounded once.
    const double value = static_cast<double>(count) / kExactPowersOfTen[decimals];
    return negative ? -value : value;
  }
  const TypedDecimal typed = parse_decimal(text);
  const double signed_zero = typed.negative ? -0.0 : 0.0;
  // Exponents and longer counts: where the count and the power of ten are still exact, one
  // multiplication or division rounds the exact value once.
  std::int64_t power = 0;
  if (small_decimal(typed, count, power) && count <= kLargestExactInteger && power >= -kLargestExactPower &&
      power <= kLargestExactPower) {
    const auto whole = static_cast<double>(count);
    const double value = power >= 0 ? whole * kExactPowersOfTen[power] : whole / kExactPowersOfTen[-power];
    return typed.negative ? -value : value;
  }

  const DecimalDigits number = significant_digits(typed);
  // Values of 10^-330 and below round to zero; of 10^309 and above overflow.
  if (number.digits.empty() || number.point < -330) return signed_zero;
  if (number.point > 310) fail_float(text);

  const std::string normalized = normalized_text(number);
  double value = 0.0;
  const auto [end, error] = std::from_chars(normalized.data(), normalized.data() + normalized.size(), value);
  if (error == std::errc::result_out_of_range) {
    // from_chars leaves the value untouched either way: the decimal exponent tells which.
    if (number.point > 0) fail_float(text);
    return signed_zero;
  }
  if (error != std::errc{} || end != normalized.data() + normalized.size()) fail_float(text);
  return value;
}

std::int32_t integer_input(std::string_view text) {
  std::size_t pos = skip_spaces(text, 0);
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }

  int base = 10;
  const std::string_view rest = text.substr(pos);
  if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
    base = 16;
    pos += 1;
  } else if (rest.starts_with("0x") || rest.starts_with("0X")) {
    base = 16;
    pos += 2;
  }

  // from_chars takes neither sign nor prefix here: both were consumed above.
  if (pos == text.size() || text[pos] == '+' || text[pos] == '-') fail_integer(text);
  std::uint64_t magnitude = 0;
  const char* first = text.data() + pos;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, magnitude, base);
  if (error != std::errc{} || end != last) fail_integer(text);

  const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  if (magnitude > limit) fail_integer(text);
  const auto signed_magnitude = static_cast<std::int64_t>(magnitude);
  return static_cast<std::int32_t>(negative ? -signed_magnitude : signed_magnitude);
}

}  // namespace vialtra
