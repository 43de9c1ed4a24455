// Framings shared by several reports, and the joining of a table row's columns.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace vialtra {

/// The boxed banner around the title and the grade line: a plus, 56 hyphens, a plus.
inline constexpr const char* kBoxBanner = "+--------------------------------------------------------+";

/// A table row: the columns' texts joined by tabs, written into one string of the right size.
inline std::string tab_joined(std::initializer_list<std::string_view> columns) {
  std::size_t size = 0;
  for (std::string_view column : columns) size += column.size() + 1;
  std::string row(size - (size > 0 ? 1 : 0), '\t');
  char* out = row.data();
  bool first = true;
  for (std::string_view column : columns) {
    if (!first) ++out;  // over the tab
    first = false;
    // Columns are a few characters each: a plain loop beats a call to copy them.
    for (const char character : column) *out++ = character;
  }
  return row;
}

/// A block of report lines moved into place: an initializer list would copy every line.
template <std::size_t N>
std::vector<std::string> moved_lines(std::string (&&lines)[N]) {
  return {std::make_move_iterator(std::begin(lines)), std::make_move_iterator(std::end(lines))};
}

}  // namespace vialtra
