// The pieces a document's pages are made of: headings, tables, paragraphs, grade badges, pictures.
#include "page_blocks.hpp"

#include <algorithm>
#include <numeric>

#include "grade_palette.hpp"

namespace vialtra::reports {
namespace {

constexpr double kCellPadding = 4.5;   // left and right of a cell's text, points
constexpr double kRowPadding = 2.3;    // above and below a row's text
constexpr double kNarrowestWrap = 56;  // a wrapped column keeps at least this width
constexpr double kSmallestText = 5.5;  // a table's text is never smaller
constexpr double kBlockGap = 7;        // below a table or a paragraph

// The value is 0xRRGGBB, as GradeColours stores it.
QColor colour_of(std::uint32_t rgb) { return QColor::fromRgb(rgb); }

// A grade in a column or row that the report names as grades: shown on its colour.
bool is_graded(const TableLayout& table, std::size_t row, std::size_t column) {
  // When the report gives explicit grades, they alone decide. A cell outside that grid is not
  // graded, and neither is one whose text has no palette entry.
  if (!table.options.grades.empty()) {
    return row < table.options.grades.size() && column < table.options.grades[row].size() &&
           grade_colours(table.options.grades[row][column]).has_value();
  }
  // Without explicit grades, the cell itself must be a palette grade, and either its column's
  // heading or its row's first cell must name grades. Example: "C" under a heading that
  // names_grades accepts is graded; the same "C" in column 0 is not, unless the heading names
  // grades.
  const std::string& cell = table.rows[row][column];
  if (!grade_colours(cell)) return false;
  if (table.options.header && row > 0 && names_grades(table.rows[0][column])) return true;
  return column > 0 && names_grades(table.rows[row][0]);
}

bool is_heading_row(const TableLayout& table, std::size_t row) { return table.options.header && row == 0; }

// A column that has a space in any cell can break into lines; a column of single words is never
// narrowed.
bool wrappable(const std::vector<Row>& rows, std::size_t column) {
  return std::any_of(rows.begin(), rows.end(),
                     [&](const Row& row) { return row[column].find(' ') != std::string::npos; });
}

// The widest single word of the column in the regular font. wrap_columns never narrows a column
// below it.
double longest_word(PageCanvas& canvas, const QFont& font, const std::vector<Row>& rows, std::size_t column) {
  double longest = 0;
  for (const Row& row : rows) {
    for (const QString& word : qt_text(row[column]).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      longest = std::max(longest, canvas.advance_of(font, word));
    }
  }
  return longest;
}

// Each column starts at min_column and grows to its widest cell plus padding on both sides. The
// heading row and graded cells are measured in bold because they are painted in bold. The fonts
// are set again on each call, so lay_out_table can call this again with another face or a smaller
// size.
void measure_columns(PageCanvas& canvas, TableLayout& table, Face face) {
  table.font = canvas.font(table.options.points, false, face);
  table.bold = canvas.font(table.options.points, true, face);
  // front() is safe here: lay_out_table returns before this call when there are no rows, and it
  // has already given every row the same number of cells.
  table.columns.assign(table.rows.front().size(), table.options.min_column);
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
      const bool bold = is_heading_row(table, r) || is_graded(table, r, c);
      const double width = canvas.advance_of(bold ? table.bold : table.font, qt_text(table.rows[r][c]));
      table.columns[c] = std::max(table.columns[c], width + 2 * kCellPadding);
    }
  }
}

double total(const std::vector<double>& widths) { return std::accumulate(widths.begin(), widths.end(), 0.0); }

// Narrows the widest columns of words until the table fits, each down to its longest word.
void wrap_columns(PageCanvas& canvas, TableLayout& table, double max_width) {
  std::vector<std::size_t> order(table.columns.size());
  std::iota(order.begin(), order.end(), 0);
  // Columns are tried widest first, so the widest texts wrap before the narrower ones.
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return table.columns[a] > table.columns[b]; });
  double excess = total(table.columns) - max_width;
  for (const std::size_t c : order) {
    if (excess <= 0) break;
    if (!wrappable(table.rows, c)) continue;
    // Example: a longest word of 40 points plus 9 of padding gives 49, so the floor is 56.
    const double floor = std::max(kNarrowestWrap, longest_word(canvas, table.font, table.rows, c) + 2 * kCellPadding);
    // Example: a column of 150 with a floor of 56 and an excess of 30 gives up 30 and ends at 120.
    // The excess falls to 0 and the loop stops.
    const double cut = std::min(excess, table.columns[c] - floor);
    if (cut <= 0) continue;
    table.columns[c] -= cut;
    excess -= cut;
  }
}

// Widens every column alike until the table takes its share of the width; unless asked to fill a
// share, no column grows by more than a few characters, so that few numbers do not drift apart.
void widen(TableLayout& table, double max_width) {
  constexpr double kMostGrowth = 36;
  const std::size_t count = table.columns.size();
  // Example: 4 columns and no fill give a share of 0.6. With max_width 500 the target is 300; if
  // the columns total 200, each grows by 25, and never by more than 36 unless fill is set.
  const double share = table.options.fill > 0 ? table.options.fill : count >= 8 ? 1.0 : count >= 3 ? 0.6 : 0.45;
  double growth = (share * max_width - total(table.columns)) / static_cast<double>(count);
  if (table.options.fill <= 0) growth = std::min(growth, kMostGrowth);
  // A table already wider than its share keeps its widths.
  if (growth <= 0) return;
  for (double& width : table.columns) width += growth;
}

// Each cell is wrapped to its column width less its padding. A row is as tall as its cell with the
// most lines: 3 lines at a line height of 10 give 30 + 4.6 = 34.6.
void break_cells(PageCanvas& canvas, TableLayout& table) {
  table.line_height = canvas.line_height_of(table.font);
  table.ascent = canvas.ascent_of(table.font);
  table.lines.assign(table.rows.size(), {});
  table.heights.assign(table.rows.size(), 0);
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    // Starts at 1, so a row whose cells are all empty still keeps one line of height.
    std::size_t most = 1;
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
      const bool bold = is_heading_row(table, r) || is_graded(table, r, c);
      const QFont& font = bold ? table.bold : table.font;
      table.lines[r].push_back(wrapped(canvas, font, qt_text(table.rows[r][c]), table.columns[c] - 2 * kCellPadding));
      most = std::max(most, table.lines[r].back().size());
    }
    table.heights[r] = static_cast<double>(most) * table.line_height + 2 * kRowPadding;
  }
}

void find_numeric_columns(TableLayout& table) {
  table.numeric.assign(table.rows.front().size(), false);
  // Column 0 is left out, so it is never numeric and never aligned right. The heading row is
  // skipped as well, so its names do not count.
  for (std::size_t c = 1; c < table.numeric.size(); ++c) {
    std::size_t numbers = 0;  // a column with numbers aligns its short texts with them, to the right
    std::size_t filled = 0;
    for (std::size_t r = table.options.header ? 1 : 0; r < table.rows.size(); ++r) {
      const std::string& cell = table.rows[r][c];
      if (cell.empty()) continue;
      ++filled;
      if (is_numeric_cell(cell)) ++numbers;
    }
    // A single number among the filled cells is enough to mark the whole column as numeric.
    table.numeric[c] = filled > 0 && numbers > 0;
  }
}

// The grade drawn for a cell: the cell's own text, or its entry in options.grades when those are
// given.
std::string grade_of(const TableLayout& table, std::size_t row, std::size_t column) {
  return table.options.grades.empty() ? table.rows[row][column] : table.options.grades[row][column];
}

// A cell that is a grade, on its colour, centred.
void paint_grade_cell(PageCanvas& canvas, const TableLayout& table, std::size_t row, std::size_t column,
                      const QRectF& cell) {
  // The dereference relies on the caller: paint_row calls this only after is_graded, which has
  // already found grade_colours for this same text.
  const GradeColours colours = *grade_colours(grade_of(table, row, column));
  // The fill is inset a little so that the colours of neighbouring cells stay apart.
  canvas.fill(cell.adjusted(1.5, 1, -1.5, -1), colour_of(colours.fill));
  double baseline = cell.top() + kRowPadding + table.ascent;
  for (const QString& line : table.lines[row][column]) {
    canvas.text(table.bold, cell.center().x() - canvas.advance_of(table.bold, line) / 2, baseline, line,
                colour_of(colours.ink));
    baseline += table.line_height;
  }
}

// A cell that starts with a grade ("C 12.81 autovetture/km/corsia"): the grade on its colour, then the rest.
void paint_graded_text(PageCanvas& canvas, const TableLayout& table, std::size_t row, std::size_t column,
                       const QRectF& cell) {
  // Reached only when the cell's text differs from its grade, which happens only when
  // options.grades is given. The badge is as wide as the grade in bold plus 6.
  const std::string grade = grade_of(table, row, column);
  const GradeColours colours = *grade_colours(grade);
  const QString prefix = qt_text(grade);
  const double badge = canvas.advance_of(table.bold, prefix) + 6;
  double baseline = cell.top() + kRowPadding + table.ascent;
  bool first = true;
  for (const QString& line : table.lines[row][column]) {
    double x = cell.left() + kCellPadding;
    QString rest = line;
    // The badge goes only on the first line, and only when that line begins with the grade; every
    // other line is painted as plain text.
    if (first && line.startsWith(prefix)) {
      canvas.fill(QRectF(x - 3, cell.top() + 1, badge, table.line_height + 2 * kRowPadding - 2),
                  colour_of(colours.fill));
      canvas.text(table.bold, x, baseline, prefix, colour_of(colours.ink));
      x += badge + 1;
      // Removes the grade and the space after it, so the remaining text starts just right of the
      // badge.
      rest = line.mid(prefix.size()).trimmed();
    }
    canvas.text(table.font, x, baseline, rest, ink::kText);
    baseline += table.line_height;
    first = false;
  }
}

void paint_row(PageCanvas& canvas, const TableLayout& table, std::size_t row, double x, double top, bool zebra) {
  const double height = table.heights[row];
  const bool heading = is_heading_row(table, row);
  // The heading row gets its own fill; zebra shading is applied to body rows only.
  if (heading) canvas.fill(QRectF(x, top, table.width(), height), ink::kHeaderFill);
  if (!heading && zebra) canvas.fill(QRectF(x, top, table.width(), height), ink::kZebra);
  double left = x;
  for (std::size_t c = 0; c < table.columns.size(); ++c) {
    const QRectF cell(left, top, table.columns[c], height);
    left += table.columns[c];
    if (is_graded(table, row, c)) {
      // A cell that is nothing but its grade is coloured whole; one with more text gets a badge
      // before the text.
      if (table.rows[row][c] == grade_of(table, row, c)) {
        paint_grade_cell(canvas, table, row, c, cell);
      } else {
        paint_graded_text(canvas, table, row, c, cell);
      }
      continue;
    }
    // In label and value pairs, the even columns hold the labels and take the muted ink.
    const QColor colour = table.options.pairs && c % 2 == 0 ? ink::kMuted : ink::kText;
    const QFont& font = heading ? table.bold : table.font;
    const std::vector<QString>& lines = table.lines[row][c];
    // Numbers to the right, and short texts in a column of numbers; words that wrap to the left.
    const bool right_aligned =
        c > 0 && (is_numeric_cell(table.rows[row][c]) || (table.numeric[c] && lines.size() == 1));
    double baseline = top + kRowPadding + table.ascent;
    for (const QString& line : lines) {
      const double at =
          right_aligned ? cell.right() - kCellPadding - canvas.advance_of(font, line) : cell.left() + kCellPadding;
      canvas.text(font, at, baseline, line, colour);
      baseline += table.line_height;
    }
  }
}

void rule(PageCanvas& canvas, const TableLayout& table, double x, double y, double width) {
  canvas.line(x, y, x + table.width(), y, ink::kText, width);
}

// The height of the heading row, or 0 when the table has none.
double body_start(const TableLayout& table) { return table.options.header ? table.heights.front() : 0; }

}  // namespace

QString qt_text(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

double TableLayout::width() const { return total(columns); }

double TableLayout::height() const { return total(heights); }

std::vector<QString> wrapped(PageCanvas& canvas, const QFont& font, const QString& text, double width) {
  width += 0.01;  // a width measured from this very text, less its padding, still holds it
  // Text that fits whole stays as one line, without being split into words.
  if (canvas.advance_of(font, text) <= width) return {text};
  std::vector<QString> lines;
  QString line;
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    // The first word on a line is always taken, even when it alone is wider than the width, so the
    // loop always moves on. Example: "abc defgh" in a width that holds only "abc" gives "abc" and
    // then "defgh".
    if (!line.isEmpty() && canvas.advance_of(font, longer) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
  }
  // Pushes the last line as well. A text made only of spaces gives a single empty line.
  lines.push_back(line);
  return lines;
}

// Pads every row with empty cells up to the widest row, and keeps at least one column, so every
// rows[r][c] used later exists. The fits are tried in order of cost: the natural face, a narrower
// face, wrapped words, smaller text, and last a proportional squeeze.
TableLayout lay_out_table(PageCanvas& canvas, std::vector<Row> rows, TableOptions options, double max_width) {
  TableLayout table;
  std::size_t columns = 1;
  for (const Row& row : rows) columns = std::max(columns, row.size());
  for (Row& row : rows) row.resize(columns);
  table.rows = std::move(rows);
  table.options = options;
  // Without rows, the table keeps no columns, lines or heights, so its width and height are 0 and
  // both painters return at once.
  if (table.rows.empty()) return table;
  find_numeric_columns(table);
  measure_columns(canvas, table, Face::Sans);
  if (total(table.columns) > max_width) measure_columns(canvas, table, Face::SansNarrow);
  if (total(table.columns) > max_width) wrap_columns(canvas, table, max_width);
  if (total(table.columns) > max_width) {
    // Smaller text, the columns in proportion, so that a table with many columns keeps them all.
    const double shrink = max_width / total(table.columns);
    // Example: columns totalling 800 for a max_width of 600 give a shrink of 0.75, so 8.5 points
    // become 6.375. The size never drops below 5.5.
    table.options.points = std::max(kSmallestText, table.options.points * shrink);
    table.options.min_column *= shrink;
    measure_columns(canvas, table, Face::SansNarrow);
    if (total(table.columns) > max_width) wrap_columns(canvas, table, max_width);
    if (total(table.columns) > max_width) {
      // The last resort: every width is scaled down alike. Cells then wrap to these widths in
      // break_cells.
      const double squeeze = max_width / total(table.columns);
      for (double& width : table.columns) width *= squeeze;
    }
  }
  // Widening runs even after shrinking; it returns at once when the table is already wider than
  // its share.
  widen(table, max_width);
  // Line breaking comes last because it depends on the final column widths.
  break_cells(canvas, table);
  return table;
}

void paint_table(PageCanvas& canvas, const TableLayout& table, double x) {
  if (table.rows.empty()) return;
  // The heading row never stands alone at the foot of a page.
  const std::size_t first_body = table.options.header ? 1 : 0;
  // The heading row plus the first body row: the least that may open a page.
  const double opening = body_start(table) + (first_body < table.rows.size() ? table.heights[first_body] : 0);
  // A short table is never split; a long one keeps its heading row with a row of its body.
  constexpr double kShortTable = 230;
  // Example: a table 200 points tall asks for all 200; one 500 points tall asks only for the
  // heading row and its first body row.
  canvas.need(table.height() < kShortTable ? table.height() : opening);
  const auto open = [&] {
    rule(canvas, table, x, canvas.y(), 0.7);
    if (!table.options.header) return;
    paint_row(canvas, table, 0, x, canvas.y(), false);
    canvas.advance(table.heights.front());
    rule(canvas, table, x, canvas.y(), 0.4);
  };
  open();
  for (std::size_t row = first_body; row < table.rows.size(); ++row) {
    // Breaks the page only when the row does not fit and the page already holds more than the
    // repeated heading. A row taller than the page's room is then painted where it stands, instead
    // of opening one new page after another.
    if (table.heights[row] > canvas.room() && canvas.y() > PageCanvas::kContentTop + body_start(table) + 1) {
      rule(canvas, table, x, canvas.y(), 0.7);
      canvas.new_page();
      open();
    }
    // Every second body row is shaded, counted from the first body row, so the shading pattern is
    // the same with or without a heading row.
    paint_row(canvas, table, row, x, canvas.y(), (row - first_body) % 2 == 1);
    canvas.advance(table.heights[row]);
  }
  rule(canvas, table, x, canvas.y(), 0.7);
  canvas.advance(kBlockGap);
}

void paint_table_at(PageCanvas& canvas, const TableLayout& table, double x, double top) {
  if (table.rows.empty()) return;
  rule(canvas, table, x, top, 0.7);
  double y = top;
  for (std::size_t row = 0; row < table.rows.size(); ++row) {
    // Shades the same rows as paint_table: with a header, the even rows after row 0; without one,
    // the odd rows.
    paint_row(canvas, table, row, x, y, row % 2 == (table.options.header ? 0U : 1U) && !is_heading_row(table, row));
    y += table.heights[row];
    if (is_heading_row(table, row)) rule(canvas, table, x, y, 0.4);
  }
  rule(canvas, table, x, y, 0.7);
}

void paint_section(PageCanvas& canvas, const QString& number, const QString& title) {
  const QFont font = canvas.font(12, true);
  // Asks for 90 points so that the section heading does not stand alone at the foot of a page.
  canvas.need(90);
  if (!canvas.at_page_top()) canvas.advance(12);
  const double baseline = canvas.y() + canvas.ascent_of(font);
  canvas.text(font, canvas.left(), baseline, number, ink::kAccent);
  canvas.text(font, canvas.left() + 22, baseline, title, ink::kAccent);
  canvas.advance(canvas.line_height_of(font) + 2);
  canvas.line(canvas.left(), canvas.y(), canvas.right(), canvas.y(), ink::kAccent, 0.8);
  canvas.advance(8);
}

void paint_heading(PageCanvas& canvas, const QString& text, bool title) {
  const QFont font = title ? canvas.font(8.5, true) : canvas.font(9.5, true);
  canvas.need(70);
  if (!canvas.at_page_top()) canvas.advance(title ? 4 : 6);
  const double baseline = canvas.y() + canvas.ascent_of(font);
  if (title) {
    QFont spaced = font;
    // The letter spacing grows with the font's line height, so it keeps in proportion to the size
    // of the title.
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 0.8 * canvas.line_height_of(font) / 9);
    canvas.text(spaced, canvas.left(), baseline, text.toUpper(), ink::kAccent);
  } else {
    canvas.text(font, canvas.left(), baseline, text, ink::kText);
  }
  canvas.advance(canvas.line_height_of(font) + 3);
}

void paint_paragraphs(PageCanvas& canvas, const std::vector<std::string>& lines, double points, const QColor& colour,
                      bool italic) {
  const QFont font = canvas.font(points, false, Face::Sans, italic);
  // Lines stand 1.2 times the font's own line height apart.
  const double leading = canvas.line_height_of(font) * 1.2;
  for (const std::string& line : lines) {
    // Each wrapped part asks for its own room, so a paragraph can go on over the next page.
    for (const QString& part : wrapped(canvas, font, qt_text(line), canvas.width())) {
      canvas.need(leading);
      canvas.text(font, canvas.left(), canvas.y() + canvas.ascent_of(font), part, colour);
      canvas.advance(leading);
    }
  }
  canvas.advance(kBlockGap - 3);
}

void paint_preformatted(PageCanvas& canvas, const std::vector<std::string>& lines) {
  double points = 7.8;
  QFont font = canvas.font(points, false, Face::Mono);
  double longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, canvas.advance_of(font, qt_text(line)));
  // Example: a longest line of 600 points on a page 500 wide gives 7.8 × 492 / 600 ≈ 6.4 points.
  // The size never drops below 4.5.
  if (longest > canvas.width() - 8) {
    points = std::max(kSmallestText - 1, points * (canvas.width() - 8) / longest);
    font = canvas.font(points, false, Face::Mono);
  }
  const double leading = canvas.line_height_of(font);
  for (const std::string& line : lines) {
    canvas.need(leading);
    // A pale band is filled behind each line, so the pale ground runs unbroken down the page.
    canvas.fill(QRectF(canvas.left(), canvas.y(), canvas.width(), leading), ink::kZebra);
    canvas.text(font, canvas.left() + 4, canvas.y() + canvas.ascent_of(font), qt_text(line), ink::kText);
    canvas.advance(leading);
  }
  canvas.advance(kBlockGap);
}

void paint_grade_badge(PageCanvas& canvas, const QRectF& box, const std::string& grade, double points) {
  const std::optional<GradeColours> colours = grade_colours(grade);
  canvas.fill(box, colours ? colour_of(colours->fill) : ink::kNoGrade);
  if (colours && colours->fill == 0xFFFFB2) canvas.frame(box, ink::kRule, 0.5);  // the palest stays visible on white
  QFont font = canvas.font(points, true);
  // A missing grade shows as a dash on the grey fill.
  const QString text = grade.empty() ? QStringLiteral("–") : qt_text(grade);
  // A word (a roundabout's flow class) in a smaller size, so that it fits the badge.
  while (canvas.advance_of(font, text) > box.width() - 4 && font.pointSizeF() > 5) {
    font.setPointSizeF(font.pointSizeF() * 0.9);
  }
  const double ascent = canvas.ascent_of(font);
  // Takes the cap height as 0.72 of the ascent, which centres capital letters vertically in the
  // box.
  const double cap_height = ascent * 0.72;
  canvas.text(font, box.center().x() - canvas.advance_of(font, text) / 2, box.center().y() + cap_height / 2, text,
              colours ? colour_of(colours->ink) : ink::kText);
}

void paint_grade_line(PageCanvas& canvas, const std::string& caption, const std::string& grade) {
  constexpr double kBadge = 22;
  constexpr double kDescription = 30;  // the grade's description, which follows it, stays with it
  canvas.need(kBadge + 12 + kDescription);
  canvas.advance(5);
  const QFont font = canvas.font(10, true);
  const QString text = qt_text(caption);
  // The caption's baseline is placed so that its letters sit about halfway down the 22-point
  // badge.
  canvas.text(font, canvas.left(), canvas.y() + kBadge / 2 + canvas.ascent_of(font) * 0.36, text, ink::kText);
  const double badge_left = canvas.left() + canvas.advance_of(font, text) + 9;
  paint_grade_badge(canvas, QRectF(badge_left, canvas.y(), kBadge, kBadge), grade, 13);
  canvas.advance(kBadge + 7);
}

namespace {

void paint_columns(PageCanvas& canvas, const ReportBlock& block) {
  constexpr double kGap = 18;
  const auto count = static_cast<double>(block.children.size());
  // Example: a width of 500 and two children give (500 − 18) / 2 = 241 points per column.
  const double width = (canvas.width() - kGap * (count - 1)) / count;
  const QFont title_font = canvas.font(9, true);
  const double title_height = canvas.line_height_of(title_font) + 3;
  std::vector<TableLayout> tables;
  double height = 0;
  for (const ReportBlock& child : block.children) {
    // fill = 1 makes each table take its column's whole width, so the tables line up side by side.
    tables.push_back(lay_out_table(canvas, child.rows, {.pairs = true, .fill = 1}, width));
    height = std::max(height, title_height + tables.back().height());
  }
  // Asks for the tallest column. paint_table_at moves nothing, so the canvas advances once, after
  // all columns are painted.
  canvas.need(height);
  double x = canvas.left();
  for (std::size_t i = 0; i < tables.size(); ++i) {
    canvas.text(title_font, x, canvas.y() + canvas.ascent_of(title_font), qt_text(block.children[i].title),
                ink::kAccent);
    paint_table_at(canvas, tables[i], x, canvas.y() + title_height);
    x += width + kGap;
  }
  canvas.advance(height + kBlockGap);
}

}  // namespace

void paint_report_blocks(PageCanvas& canvas, const std::vector<ReportBlock>& blocks) {
  for (const ReportBlock& block : blocks) {
    switch (block.kind) {
      case BlockKind::Title: paint_heading(canvas, qt_text(block.title), true); break;
      case BlockKind::Heading: paint_heading(canvas, qt_text(block.title), false); break;
      case BlockKind::Table:
        // Only Table blocks can have a heading row. Pairs get a 40-point minimum column and the
        // muted ink for their labels.
        paint_table(canvas, lay_out_table(canvas, block.rows, {.header = block.header}, canvas.width()), canvas.left());
        break;
      case BlockKind::Pairs:
        paint_table(canvas, lay_out_table(canvas, block.rows, {.pairs = true, .min_column = 40}, canvas.width()),
                    canvas.left());
        break;
      case BlockKind::Columns: paint_columns(canvas, block); break;
      case BlockKind::Grade: paint_grade_line(canvas, block.title, block.grade); break;
      case BlockKind::Text: paint_paragraphs(canvas, block.lines, 9, ink::kText); break;
      case BlockKind::Preformatted: paint_preformatted(canvas, block.lines); break;
      case BlockKind::Omission: paint_paragraphs(canvas, block.lines, 8.5, ink::kMuted, true); break;
    }
  }
}

}  // namespace vialtra::reports
