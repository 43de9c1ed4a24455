// The values a sensitivity run gives one field: FROM:TO:STEP as exact decimal texts the field reads.
#include "value_range.hpp"

#include <algorithm>
#include <cstdlib>

#include "evaluation.hpp"

namespace vialtra::whatif {
namespace {

// Far below the 64-bit limit, so that differences and steps of any two such numbers fit.
constexpr std::int64_t kLargestUnits = 1'000'000'000'000'000'000 / 4;
// The most decimals a text may carry and what a field read at full precision takes; power_of_ten
// never goes past 10^9, so every scale fits easily.
constexpr int kMostDecimals = 9;

// A decimal text as an integer count of 10^-decimals.
struct Decimal {
  // The digits with the point dropped, signed: "-12.50" gives units -1250 and decimals 2, and
  // trailing zeros after the point still count as decimals.
  std::int64_t units = 0;
  int decimals = 0;
};

std::int64_t power_of_ten(int exponent) {
  std::int64_t power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// "-12.50": an optional sign, digits, an optional point with digits; nothing else.
Decimal parse_decimal(std::string_view name, std::string_view what, std::string_view text) {
  // Built once because three different branches throw the same message.
  const std::string problem = std::string(name) + ": " + std::string(what) + " " + quoted(text) +
                              " non è un numero (scriverlo con il punto decimale, senza esponente)";
  // A sign is accepted only as the first character; a bare "-" or "+" has no digits and fails
  // below.
  const bool signed_text = !text.empty() && (text[0] == '-' || text[0] == '+');
  const bool negative = signed_text && text[0] == '-';
  std::size_t pos = signed_text ? 1 : 0;
  Decimal decimal;
  bool digits = false;
  bool point = false;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    // Only the first point is skipped; a second one reaches the digit test and throws. "1." (units
    // 1, decimals 0) and ".5" (units 5, decimals 1) both pass.
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') throw RangeError(problem);
    digits = true;
    if (point) ++decimal.decimals;
    // Checked before multiplying: units ≤ (kLargestUnits − 9) / 10 keeps units × 10 + 9 within
    // kLargestUnits, so the next step cannot overflow.
    if (decimal.decimals > kMostDecimals || decimal.units > (kLargestUnits - 9) / 10) {
      throw RangeError(std::string(name) + ": " + std::string(what) + " " + quoted(text) + " ha troppe cifre");
    }
    decimal.units = decimal.units * 10 + (c - '0');
  }
  // Empty text, a lone sign and "." end here.
  if (!digits) throw RangeError(problem);
  // Negated after accumulation; the magnitude never exceeds kLargestUnits.
  if (negative) decimal.units = -decimal.units;
  return decimal;
}

std::int64_t in_units(const Decimal& decimal, int decimals, std::string_view name, std::string_view text) {
  // The caller passes decimals at least decimal.decimals, so the exponent is never negative: "0.5"
  // (5, 1) at 3 decimals gives scale 100 and 500 units.
  const std::int64_t scale = power_of_ten(decimals - decimal.decimals);
  // Compares by division so that the multiplication below is only done when it fits.
  if (std::llabs(decimal.units) > kLargestUnits / scale) {
    throw RangeError(std::string(name) + ": " + quoted(text) + " ha troppe cifre");
  }
  return decimal.units * scale;
}

int decimals_read(const ControlSpec& control) {
  switch (control.rule) {
    case ReadingRule::Integer: return 0;
    case ReadingRule::Decimal: return 4;
    case ReadingRule::Float: break;
  }
  return kMostDecimals;
}

// The message follows what decimals_read allowed: 0 for integer fields, 4 for decimal ones,
// otherwise the nine-decimal limit.
std::string decimals_problem(const ControlSpec& control, int decimals, std::string_view text) {
  const std::string name(control.name);
  if (decimals == 0) return name + " legge numeri interi: " + quoted(text) + " ha decimali";
  if (decimals == 4) return name + " legge al più quattro decimali (gli altri li taglia): " + quoted(text);
  return name + ": " + quoted(text) + " ha più di nove decimali";
}

}  // namespace

ValueRange parse_range(const ControlSpec& control, std::string_view from, std::string_view to, std::string_view step) {
  const std::string name(control.name);
  if (control.kind != ControlKind::Field) {
    throw RangeError(name + " non è un campo numerico ma un elenco di voci: non si può far variare");
  }
  const Decimal first = parse_decimal(name, "DA", from);
  const Decimal last = parse_decimal(name, "A", to);
  const Decimal stride = parse_decimal(name, "PASSO", step);
  const int allowed = decimals_read(control);
  // Each text is checked against what the field reads before any rescaling, so a cut decimal is
  // refused instead of silently rounded.
  for (const auto& [decimal, text] : {std::pair{first, from}, std::pair{last, to}, std::pair{stride, step}}) {
    if (decimal.decimals > allowed) throw RangeError(decimals_problem(control, allowed, text));
  }
  // FROM and TO must be values the field reads; every value between them is then one too.
  for (const std::string_view text : {from, to}) {
    if (const std::string problem = field_problem(control, text); !problem.empty()) {
      throw RangeError(problem + ": il campo non lo accetta");
    }
  }
  ValueRange range;
  range.control = &control;
  // All three share the largest decimals: "1:2:0.25" gives decimals 2, first 100, step 25 and end
  // 200.
  range.decimals = std::max({first.decimals, last.decimals, stride.decimals});
  range.first = in_units(first, range.decimals, name, from);
  range.step = in_units(stride, range.decimals, name, step);
  const std::int64_t end = in_units(last, range.decimals, name, to);
  // Tested after scaling, so "0.000" is refused too.
  if (range.step == 0) throw RangeError(name + ": il passo " + quoted(step) + " è zero");
  // Both ends are at most kLargestUnits in magnitude, so the difference fits in 64 bits.
  const std::int64_t span = end - range.first;
  // A zero span accepts a step of either sign and yields a single value.
  if ((span > 0 && range.step < 0) || (span < 0 && range.step > 0)) {
    throw RangeError(name + ": il passo " + quoted(step) + " va nel senso opposto, da " + std::string(from) + " a " +
                     std::string(to) + " serve un passo " + (span > 0 ? "positivo" : "negativo"));
  }
  // Span and step share a sign here, so the quotient is not negative and truncates at the last
  // value short of TO: "0:1:0.3" gives span 10, step 3, count 4 (0, 0.3, 0.6, 0.9).
  range.count = span / range.step + 1;
  // One range alone may not exceed the limit that all ranges together must keep.
  if (range.count > kMostCombinations) {
    throw RangeError(name + ": " + std::to_string(range.count) + " valori, più di " +
                     std::to_string(kMostCombinations));
  }
  return range;
}

ValueRange parse_variation(const Calculator& calculator, std::string_view argument) {
  // The name ends at the first "="; any later "=" stays in the values and fails as a number.
  const std::size_t equals = argument.find('=');
  const std::string form = "--varia vuole NOME=DA:A:PASSO, non " + quoted(argument);
  if (equals == std::string_view::npos) throw RangeError(form);
  const std::string_view name = argument.substr(0, equals);
  const std::string_view values = argument.substr(equals + 1);
  const std::size_t colon = values.find(':');
  // Stays npos when there is no first colon, so the form check below covers both cases.
  const std::size_t second = colon == std::string_view::npos ? colon : values.find(':', colon + 1);
  // Exactly two colons: a third is refused as a wrong form.
  if (second == std::string_view::npos || values.find(':', second + 1) != std::string_view::npos) {
    throw RangeError(form);
  }
  const ControlSpec* control = find_control(calculator.controls, name);
  if (control == nullptr) {
    throw RangeError("controllo sconosciuto per " + std::string(calculator.command) + ": " + std::string(name));
  }
  // Empty parts such as "A=:5:1" reach parse_decimal and fail there for having no digits.
  return parse_range(*control, values.substr(0, colon), values.substr(colon + 1, second - colon - 1),
                     values.substr(second + 1));
}

std::string decimal_text(std::int64_t units, int decimals) {
  const std::int64_t scale = power_of_ten(decimals);
  const std::int64_t magnitude = std::llabs(units);  // callers keep units far from the 64-bit limit
  std::string text = (units < 0 ? "-" : "") + std::to_string(magnitude / scale);
  if (decimals == 0) return text;
  // to_string drops leading zeros of the fraction, so they are padded back to the full width
  // before trailing zeros are trimmed: (1050, 3) gives "50", then "050", then "05", so "1.05".
  std::string fraction = std::to_string(magnitude % scale);
  fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  // A negative value with a zero integer part keeps its sign: (-5, 1) gives "-0" then "-0.5".
  return fraction.empty() ? text : text + "." + fraction;
}

std::string value_text(const ValueRange& range, std::int64_t index) {
  // index stays below count, so first + index × step lies between FROM and TO and cannot overflow.
  return decimal_text(range.first + index * range.step, range.decimals);
}

std::int64_t combination_count(std::span<const ValueRange> ranges) {
  // With no ranges the loop is skipped and 1 is returned.
  std::int64_t count = 1;
  std::string counts;
  for (const ValueRange& range : ranges) {
    // The counts are also gathered as text so the error can name each range's share, e.g. "1000 ×
    // 2000".
    counts += (counts.empty() ? "" : " × ") + std::to_string(range.count);
    // Each count is at most kMostCombinations, so the product checked at each step cannot overflow.
    count = std::min(count * range.count, kMostCombinations + 1);
  }
  if (count > kMostCombinations) {
    throw RangeError("--varia: " + counts + " combinazioni, più di " + std::to_string(kMostCombinations));
  }
  return count;
}

}  // namespace vialtra::whatif
