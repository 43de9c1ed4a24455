// The hint that follows a conversion error caused by a decimal comma, the Italian habit.
#include "number_hint.hpp"

#include <algorithm>

namespace vialtra {
namespace {

std::string_view without_spaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A lone separator reads as 0 by the rules, but suggesting "." for "," would help nobody.
bool reads_as_number(const std::string& text) {
  if (std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  try {
    float_input(text);
    return true;
  } catch (const ConversionError&) {
    return false;
  }
}

}  // namespace

std::optional<std::string> decimal_comma_hint(const ConversionError& error) {
  const std::string typed(without_spaces(error.text()));
  if (typed.find(',') == std::string::npos) return std::nullopt;
  if (error.expected() == ConversionError::Expected::Integer) return "Qui va un numero intero, senza virgola.";
  std::string pointed = typed;
  std::replace(pointed.begin(), pointed.end(), ',', '.');
  if (!reads_as_number(pointed)) return "Il separatore decimale è il punto, non la virgola.";
  return "Il separatore decimale è il punto: scrivi «" + pointed + "» invece di «" + typed + "».";
}

}  // namespace vialtra
