// CSV as written: fields quoted when they must be, numbers with the point or, when asked, the comma.
#include "csv_text.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace vialtra::whatif {
namespace {

bool needs_quotes(std::string_view field, char separator) {
  for (const char c : field) {
    if (c == separator || c == '"' || c == '\n' || c == '\r') return true;
  }
  // A spreadsheet would drop the spaces at either end of a bare field.
  return !field.empty() && (field.front() == ' ' || field.back() == ' ');
}

}  // namespace

void append_csv_field(std::string& line, std::string_view field, char separator) {
  if (!needs_quotes(field, separator)) {
    line += field;
    return;
  }
  line += '"';
  for (const char c : field) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

void append_csv_line(std::string& text, std::span<const std::string> fields, char separator) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) text += separator;
    append_csv_field(text, fields[i], separator);
  }
  text += '\n';
}

std::string number_cell(double value, bool decimal_comma) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  std::array<char, 32> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  std::string text(digits.data(), error == std::errc() ? end : digits.data());
  if (decimal_comma) {
    for (char& c : text) c = c == '.' ? ',' : c;
  }
  return text;
}

}  // namespace vialtra::whatif
