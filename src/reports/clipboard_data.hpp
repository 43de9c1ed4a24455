// A report as the clipboard takes it: a table for word processors (HTML) and for spreadsheets (tabs).
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vialtra::reports {

struct ClipboardData {
  std::string html;  ///< a fragment: headings, tables with their header rows, paragraphs
  std::string text;  ///< one line per row, cells separated by tabs, an empty line between blocks
};

/// @brief The report's lines as clipboard data, block by block (report_blocks, nothing left out):
/// pasted into a word processor its tables stay tables, into a spreadsheet each cell takes one cell.
ClipboardData clipboard_data(std::string_view calculator_key, std::span<const std::string> lines);

/// @brief The text with &, <, > and " written as HTML entities.
std::string html_escaped(std::string_view text);

}  // namespace vialtra::reports
