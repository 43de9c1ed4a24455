// The pieces a document's pages are made of: headings, tables, paragraphs, grade badges, pictures.
#pragma once

#include <QString>

#include <string>
#include <vector>

#include "page_canvas.hpp"
#include "report_blocks.hpp"

namespace vialtra::reports {

/// QString from UTF-8.
QString qt_text(const std::string& text);

/// How a table shows its rows.
struct TableOptions {
  bool header = false;    ///< the first row names the columns
  bool pairs = false;     ///< label, value, label, value...: the labels in a quieter ink
  double points = 8.5;    ///< the size of its text, smaller when it must fit
  double min_column = 0;  ///< no column narrower than this, points
  /// The least share of the width the table takes, its columns widened alike; 0 for a share
  /// by its number of columns (all of it from five columns up).
  double fill = 0;
  /// The grade each cell is shown on the colour of (same shape as the rows); when empty, only the
  /// grades in the columns or rows the report names as grades ("Livello Servizio", "LoS", "Flusso").
  std::vector<Row> grades = {};
};

/// A table measured for a width: its font, columns and rows.
struct TableLayout {
  std::vector<Row> rows;
  TableOptions options;
  QFont font;
  QFont bold;
  std::vector<double> columns;                           ///< widths, points
  std::vector<bool> numeric;                             ///< columns of numbers, aligned right
  std::vector<std::vector<std::vector<QString>>> lines;  ///< each cell's lines
  std::vector<double> heights;                           ///< of each row, points
  double line_height = 0;
  double ascent = 0;
  double width() const;
  double height() const;
};

/// @brief Fits the rows in `max_width` points: natural widths; a narrower face; long texts wrapped;
/// last, a smaller size.
TableLayout lay_out_table(PageCanvas& canvas, std::vector<Row> rows, TableOptions options, double max_width);

/// @brief Paints the table from the canvas's position down, at `x`; a table longer than the page
/// goes on over the next pages, its heading row repeated.
void paint_table(PageCanvas& canvas, const TableLayout& table, double x);

/// @brief Paints the whole table with its top left corner at (x, top), where it fits; moves nothing.
void paint_table_at(PageCanvas& canvas, const TableLayout& table, double x, double top);

/// @brief A numbered section heading ("2  Risultati"), kept with what follows.
void paint_section(PageCanvas& canvas, const QString& number, const QString& title);

/// @brief A report's heading (`title` true for a boxed title), kept with what follows.
void paint_heading(PageCanvas& canvas, const QString& text, bool title);

/// @brief Wrapped paragraphs, one per line of text.
void paint_paragraphs(PageCanvas& canvas, const std::vector<std::string>& lines, double points, const QColor& colour,
                      bool italic = false);

/// @brief Lines in a fixed-width font on a pale ground, smaller when one is too long for the page.
void paint_preformatted(PageCanvas& canvas, const std::vector<std::string>& lines);

/// @brief A grade's badge: a square of its colour (grey without one) with the grade centred in it.
void paint_grade_badge(PageCanvas& canvas, const QRectF& box, const std::string& grade, double points);

/// @brief The grade line of a report: its badge and caption.
void paint_grade_line(PageCanvas& canvas, const std::string& caption, const std::string& grade);

/// @brief A report's blocks, one after the other.
void paint_report_blocks(PageCanvas& canvas, const std::vector<ReportBlock>& blocks);

/// @brief Greedy line breaking at spaces; a word longer than the width stands on its own line.
std::vector<QString> wrapped(PageCanvas& canvas, const QFont& font, const QString& text, double width);

}  // namespace vialtra::reports
