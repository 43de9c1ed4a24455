// CSV as written: fields quoted when they must be, numbers with the point or, when asked, the comma.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vialtra::whatif {

/// How a CSV file separates its fields and writes its decimals.
struct CsvStyle {
  char separator = ',';        ///< ',' or ';'
  bool decimal_comma = false;  ///< numbers read and written with ',' (Italian spreadsheets)
};

/// @brief Appends one field, between double quotes (inner ones doubled) when it holds the separator,
/// a quote, a line break or a space at either end.
void append_csv_field(std::string& line, std::string_view field, char separator);

/// @brief Appends the fields separated by the separator, then "\n".
void append_csv_line(std::string& text, std::span<const std::string> fields, char separator);

/// @brief A computed value as a cell: the shortest text that reads back as the same double ("1800",
/// "18.356", "1e-05"), "NAN", "INF" or "-INF"; with a decimal comma "18,356".
std::string number_cell(double value, bool decimal_comma);

}  // namespace vialtra::whatif
