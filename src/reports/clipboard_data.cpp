// A report as the clipboard takes it: a table for word processors (HTML) and for spreadsheets (tabs).
#include "clipboard_data.hpp"

#include "report_blocks.hpp"

namespace vialtra::reports {
namespace {

// Puts the separator only between cells, never before the first or after the last. An empty row
// gives an empty string, and the cells "a" and "b" joined with a tab give "a\tb".
std::string joined(const Row& cells, std::string_view separator) {
  std::string text;
  for (std::size_t i = 0; i < cells.size(); ++i) text += (i == 0 ? "" : std::string(separator)) + cells[i];
  return text;
}

// A cell that is_numeric_cell accepts is aligned right, so numbers line up when pasted. The text
// goes through html_escaped so that a <, > or & in a cell shows as written instead of opening
// markup.
std::string html_cell(const std::string& cell, bool heading) {
  const char* tag = heading ? "th" : "td";
  const char* align = is_numeric_cell(cell) ? " align=\"right\"" : "";
  return std::string("<") + tag + align + ">" + html_escaped(cell) + "</" + tag + ">";
}

// Only the first row becomes th cells, and only when header is set. An empty list of rows still
// yields an empty table element.
std::string html_table(const std::vector<Row>& rows, bool header) {
  std::string html = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    html += "<tr>";
    for (const std::string& cell : rows[r]) html += html_cell(cell, header && r == 0);
    html += "</tr>\n";
  }
  return html + "</table>\n";
}

// line_break goes only between lines, so a single line carries none: "<br>" inside a paragraph, a
// newline inside "<pre>".
std::string html_lines(const std::vector<std::string>& lines, std::string_view open, std::string_view close,
                       std::string_view line_break) {
  std::string html(open);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    html += (i == 0 ? "" : std::string(line_break)) + html_escaped(lines[i]);
  }
  return html + std::string(close) + "\n";
}

void add_block(const ReportBlock& block, ClipboardData& data) {
  // Each block ends its own last line with a newline, so this extra one, added only once text is
  // already there, leaves an empty line between blocks.
  if (!data.text.empty()) data.text += '\n';
  switch (block.kind) {
    case BlockKind::Title:
      data.html += "<h2>" + html_escaped(block.title) + "</h2>\n";
      data.text += block.title + '\n';
      return;
    case BlockKind::Heading:
      data.html += "<h3>" + html_escaped(block.title) + "</h3>\n";
      data.text += block.title + '\n';
      return;
    case BlockKind::Table:
    case BlockKind::Pairs:
      data.html += html_table(block.rows, block.header);
      // Every row is written, the heading row included, so a spreadsheet receives the column names
      // in its first row.
      for (const Row& row : block.rows) data.text += joined(row, "\t") + '\n';
      return;
    case BlockKind::Columns:
      // The columns that stand side by side on a page go one under the other here, each child as a
      // small heading and a table without a heading row.
      for (const ReportBlock& child : block.children) {
        data.html += "<h4>" + html_escaped(child.title) + "</h4>\n" + html_table(child.rows, false);
        data.text += child.title + '\n';
        for (const Row& row : child.rows) data.text += joined(row, "\t") + '\n';
      }
      return;
    case BlockKind::Grade:
      data.html += "<p><b>" + html_escaped(block.title) + " " + html_escaped(block.grade) + "</b></p>\n";
      // The tab puts the grade in the spreadsheet cell to the right of its caption.
      data.text += block.title + '\t' + block.grade + '\n';
      return;
    case BlockKind::Text:
    case BlockKind::Omission:
      data.html += html_lines(block.lines, "<p>", "</p>", "<br>");
      for (const std::string& line : block.lines) data.text += line + '\n';
      return;
    case BlockKind::Preformatted:
      data.html += html_lines(block.lines, "<pre>", "</pre>", "\n");
      for (const std::string& line : block.lines) data.text += line + '\n';
      return;
  }
}

}  // namespace

std::string html_escaped(std::string_view text) {
  std::string escaped;
  // Reserves the input length, which is exact when no character needs an entity; each entity only
  // makes the string grow past it.
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

ClipboardData clipboard_data(std::string_view calculator_key, std::span<const std::string> lines) {
  ClipboardData data;
  // Blocks go in report order, and each one appends to html and text alike, so the two formats
  // stay in step.
  for (const ReportBlock& block : report_blocks(calculator_key, lines)) add_block(block, data);
  return data;
}

}  // namespace vialtra::reports
