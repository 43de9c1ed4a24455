// The pages of an analysis and of a study, painted on a printer or written as a PDF (Qt's own PDF writer).
#include "report_pdf.hpp"

#include <QBuffer>
#include <QDate>
#include <QPdfWriter>
#include <QSvgRenderer>

#include <algorithm>
#include <functional>

#include "calculators.hpp"
#include "facility_pictures.hpp"
#include "file_writer.hpp"
#include "page_blocks.hpp"
#include "phase_diagram_image.hpp"
#include "plot_drawing.hpp"
#include "study_summary.hpp"

namespace vialtra::reports {
namespace {

// Widths and gaps in points; the title's text column is narrowed by kGradePanel plus a 14-point
// gap so the panel on the right never overlaps it.
constexpr double kGradePanel = 122;  // width of the grade's panel beside the title, points
constexpr double kSquarePicture = 150;
constexpr double kPictureGap = 16;

// The program's name and version, used in every footer and as the PDF's creator.
QString program_text() { return qt_text(std::string(kProgramName) + " " + std::string(program_version())); }

// The upper-cased text gets 0.9 points between letters; its baseline goes one ascent below y so
// its top sits at the current y, and the canvas then moves down one line plus 4 points.
void paint_overline(PageCanvas& canvas, const QString& text) {
  QFont font = canvas.font(7.5, true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.9);
  canvas.text(font, canvas.left(), canvas.y() + canvas.ascent_of(font), text.toUpper(), ink::kAccent);
  canvas.advance(canvas.line_height_of(font) + 4);
}

// Label and value lines under a title: "Scenario  Stato di fatto".
void paint_facts(PageCanvas& canvas, const std::vector<std::pair<QString, QString>>& facts, double width) {
  // The 8-point label shares the 9-point value's baseline; values start kLabelColumn (62) points
  // in and wrap to what is left of `width`.
  const QFont label = canvas.font(8, false);
  const QFont value = canvas.font(9, false);
  constexpr double kLabelColumn = 62;
  for (const auto& [name, text] : facts) {
    const std::vector<QString> lines = wrapped(canvas, value, text, width - kLabelColumn);
    // The label is painted once beside the first wrapped line; each wrapped line of the value then
    // moves down 1.15 of its line height.
    const double leading = canvas.line_height_of(value) * 1.15;
    canvas.text(label, canvas.left(), canvas.y() + canvas.ascent_of(value), name, ink::kMuted);
    for (const QString& line : lines) {
      canvas.text(value, canvas.left() + kLabelColumn, canvas.y() + canvas.ascent_of(value), line, ink::kText);
      canvas.advance(leading);
    }
  }
}

// The title's big lines, wrapped to the width.
void paint_title(PageCanvas& canvas, const QString& title, double points, double width, const QColor& colour,
                 bool bold) {
  // Each wrapped line moves down 1.05 of the font's line height.
  const QFont font = canvas.font(points, bold);
  for (const QString& line : wrapped(canvas, font, title, width)) {
    canvas.text(font, canvas.left(), canvas.y() + canvas.ascent_of(font), line, colour);
    canvas.advance(canvas.line_height_of(font) * 1.05);
  }
}

// The grade beside the title: its badge and the headline figure the summary shows with it.
double paint_grade_panel(PageCanvas& canvas, const AnalysisDocument& document, double top) {
  // The panel hangs from the right margin and starts at `top`, where the title block began,
  // keeping its own y apart from canvas.y(); it returns its bottom so the caller can move below
  // whichever column is taller.
  const double left = canvas.right() - kGradePanel;
  const QFont caption = canvas.font(6.8, true);
  const QFont figure_label = canvas.font(7.5);
  const QFont figure = canvas.font(9, true);
  double y = top + 8;
  const QString heading = QStringLiteral("LIVELLO DI SERVIZIO");
  // Centred in the panel: (122 − the text's width) / 2 from its left edge.
  canvas.text(caption, left + (kGradePanel - canvas.advance_of(caption, heading)) / 2, y + canvas.ascent_of(caption),
              heading, ink::kMuted);
  y += canvas.line_height_of(caption) + 5;
  constexpr double kBadge = 58;
  // The 58-point square badge is centred, its left edge (122 − 58) / 2 = 32 points in.
  paint_grade_badge(canvas, QRectF(left + (kGradePanel - kBadge) / 2, y, kBadge, kBadge), document.results.grade, 32);
  y += kBadge + 6;
  std::vector<std::pair<QFont, QString>> lines;
  // An error wins over a headline, and "nessun risultato" appears only when there is neither a
  // headline nor a grade; a grade without a headline adds no line under the badge.
  if (!document.error.empty()) {
    lines.emplace_back(figure, QStringLiteral("errore"));
  } else if (!document.results.headline.key.empty()) {
    lines.emplace_back(figure_label, qt_text(document.results.headline.label));
    lines.emplace_back(figure, qt_text(documents::headline_text(document.results.headline)));
  } else if (document.results.grade.empty()) {
    lines.emplace_back(figure_label, QStringLiteral("nessun risultato"));
  }
  for (const auto& [font, text] : lines) {
    // Lines wrap to 114 points, leaving 4 on each side; bold lines (the figure) take the text ink
    // and the rest the muted ink.
    for (const QString& line : wrapped(canvas, font, text, kGradePanel - 8)) {
      canvas.text(font, left + (kGradePanel - canvas.advance_of(font, line)) / 2, y + canvas.ascent_of(font), line,
                  font.bold() ? ink::kText : ink::kMuted);
      y += canvas.line_height_of(font) * 1.1;
    }
  }
  y += 6;
  // The outline comes last because its height is known only once the lines are laid out, 6 points
  // of padding below them.
  canvas.frame(QRectF(left, top, kGradePanel, y - top), ink::kRule, 0.6);
  return y;
}

void paint_title_block(PageCanvas& canvas, const AnalysisDocument& document, const QString& overline) {
  const double top = canvas.y();
  // The text column: the content width less the grade panel and a 14-point gap.
  const double width = canvas.width() - kGradePanel - 14;
  paint_overline(canvas, overline);
  paint_title(canvas, qt_text(document.facility), 18, width, ink::kText, true);
  // The calculator's title is shown as a subtitle only when it differs from the facility, so the
  // same words never appear twice.
  if (document.facility != document.calculator_title) {
    paint_title(canvas, qt_text(document.calculator_title), 10.5, width, ink::kMuted, false);
  }
  canvas.advance(6);
  paint_facts(canvas,
              {{QStringLiteral("Scenario"), qt_text(document.scenario)},
               {QStringLiteral("Data"), qt_text(document.date)},
               {QStringLiteral("Programma"), program_text()}},
              width);
  // The panel is painted after the text column, from the saved top; the advance by max(0,
  // panel_bottom − y) leaves y below the taller of the two, then 4 points more.
  const double panel_bottom = paint_grade_panel(canvas, document, top);
  canvas.advance(std::max(0.0, panel_bottom - canvas.y()) + 4);
  if (!document.error.empty()) {
    // The error message runs under both the text column and the panel.
    canvas.advance(4);
    paint_paragraphs(canvas, {"Il calcolo si è interrotto con l'errore: " + document.error}, 9, ink::kAlert);
  }
}

// A picture that can be drawn: the renderer it owns, its caption, and the width-to-height ratio of
// its default size.
struct Picture {
  std::unique_ptr<QSvgRenderer> renderer;
  QString caption;
  double aspect = 1;  // width over height
};

std::vector<Picture> pictures_of(const AnalysisDocument& document) {
  std::vector<Picture> pictures;
  for (const WindowPicture& picture : window_pictures(document)) {
    auto renderer = std::make_unique<QSvgRenderer>(facility_picture(qt_text(picture.resource)));
    // Pictures that fail to load or have an empty default size are skipped; the ratio below is
    // thus never divided by a zero height.
    if (!renderer->isValid() || renderer->defaultSize().isEmpty()) continue;
    const QSizeF size = renderer->defaultSize();
    pictures.push_back({std::move(renderer), qt_text(picture.caption), size.width() / size.height()});
  }
  return pictures;
}

// A picture and its caption, the picture `width` × `height` at (x, top); returns the height of both.
double paint_picture(PageCanvas& canvas, const Picture& picture, double x, double top, double width, double height) {
  // Only the painting run touches the painter; the caption below is laid out in both runs, so the
  // returned height is the same.
  if (canvas.painting()) {
    QPainter& painter = canvas.painter();
    // The save comes before enter_points, so restore undoes the points transform and the clip
    // together; clip and target are then in points.
    painter.save();
    canvas.enter_points();
    // A drawing may reach beyond its view box; the window's widget cuts it there, and so does the page.
    painter.setClipRect(QRectF(x, top, width, height));
    picture.renderer->render(&painter, QRectF(x, top, width, height));
    painter.restore();
  }
  const QFont font = canvas.font(7.5, false, Face::Sans, true);
  double y = top + height + 4;
  // Captions wrap to at least 120 points and are centred on the picture, so under a narrow picture
  // a caption can reach past both its edges.
  for (const QString& line : wrapped(canvas, font, picture.caption, std::max(width, 120.0))) {
    canvas.text(font, x + (width - canvas.advance_of(font, line)) / 2, y + canvas.ascent_of(font), line, ink::kMuted);
    y += canvas.line_height_of(font);
  }
  return y - top;
}

// Must match paint_picture's caption: the same font, the same 120-point minimum and the same
// 4-point gap, so the room reserved is the room painted.
double caption_height(PageCanvas& canvas, const Picture& picture, double width) {
  const QFont font = canvas.font(7.5, false, Face::Sans, true);
  return 4 + canvas.line_height_of(font) *
                 static_cast<double>(wrapped(canvas, font, picture.caption, std::max(width, 120.0)).size());
}

// Wide pictures, or several, in a row across the page, centred.
void paint_picture_row(PageCanvas& canvas, const std::vector<Picture>& pictures) {
  // The row starts 92 points tall. If the pictures and 12-point gaps are wider than the content,
  // the height shrinks until they fill it exactly: two pictures of ratio 3 need 3 × 92 × 2 + 12 =
  // 564 > 481.9, so the height becomes 92 × 469.9 / 552 ≈ 78.3, each picture 234.9 wide.
  constexpr double kGap = 12;
  double height = 92;
  double total = 0;
  for (const Picture& picture : pictures) total += picture.aspect * height;
  // Needs at least one picture; paint_inputs calls this only then.
  total += kGap * static_cast<double>(pictures.size() - 1);
  if (total > canvas.width()) {
    height *= (canvas.width() - kGap * static_cast<double>(pictures.size() - 1)) /
              (total - kGap * static_cast<double>(pictures.size() - 1));
    total = canvas.width();
  }
  double tallest = 0;
  for (const Picture& picture : pictures) {
    tallest = std::max(tallest, height + caption_height(canvas, picture, picture.aspect * height));
  }
  // The tallest picture with its caption is asked for before any painting, so the whole row stays
  // on one page.
  canvas.need(tallest);
  // The row is centred: it starts half the unused width in from the left margin.
  double x = canvas.left() + (canvas.width() - total) / 2;
  for (const Picture& picture : pictures) {
    paint_picture(canvas, picture, x, canvas.y(), picture.aspect * height, height);
    x += picture.aspect * height + kGap;
  }
  canvas.advance(tallest + 8);
}

// numbered("2.", 3) gives "2.3"; an empty prefix gives just "3".
QString numbered(const QString& prefix, int number) { return prefix + QString::number(number); }

void paint_table_title(PageCanvas& canvas, const std::string& title) {
  if (title.empty()) return;
  const QFont font = canvas.font(9, true);
  // Asks for 60 points so a title is not left at the foot of a page with no room for rows below
  // it.
  canvas.need(60);
  canvas.text(font, canvas.left(), canvas.y() + canvas.ascent_of(font), qt_text(title), ink::kText);
  canvas.advance(canvas.line_height_of(font) + 3);
}

// The header goes first so the table layout can treat the first row as the header.
std::vector<Row> with_header_row(const InputTable& table) {
  std::vector<Row> rows{table.header};
  rows.insert(rows.end(), table.rows.begin(), table.rows.end());
  return rows;
}

// Tables and pictures of the inputs come under one section; which layout is used depends on the
// number and shape of the pictures.
void paint_inputs(PageCanvas& canvas, const AnalysisDocument& document, const QString& section) {
  paint_section(canvas, section, QStringLiteral("Dati di ingresso"));
  std::vector<InputTable> tables = input_tables(document);
  const std::vector<Picture> pictures = pictures_of(document);
  std::size_t first = 0;
  // One picture of about square shape goes beside the first table; others in a row above.
  if (pictures.size() == 1 && pictures.front().aspect <= 1.6 && !tables.empty()) {
    const Picture& picture = pictures.front();
    // The longer side is at most 150 points: a ratio of 0.75 gives 112.5 wide by 150 tall, a ratio
    // of 1.4 gives 150 wide by about 107.1 tall.
    const double picture_width = kSquarePicture * std::min(1.0, picture.aspect);
    const double picture_height = picture_width / picture.aspect;
    // The first table gets what is left beside the picture and the 16-point gap.
    const double table_width = canvas.width() - picture_width - kPictureGap;
    const TableLayout with_header =
        lay_out_table(canvas, with_header_row(tables.front()), {.header = true, .fill = 1}, table_width);
    // The taller of the table and the picture with its caption is asked for and then advanced past
    // once, plus 10 points; first = 1 makes the loop below skip that table.
    const double height =
        std::max(with_header.height(), picture_height + caption_height(canvas, picture, picture_width));
    canvas.need(height);
    paint_table_at(canvas, with_header, canvas.left(), canvas.y());
    paint_picture(canvas, picture, canvas.right() - picture_width, canvas.y(), picture_width, picture_height);
    canvas.advance(height + 10);
    first = 1;
  } else if (!pictures.empty()) {
    paint_picture_row(canvas, pictures);
  }
  // The remaining tables, each under its title if it has one, span the full content width.
  for (std::size_t i = first; i < tables.size(); ++i) {
    paint_table_title(canvas, tables[i].title);
    paint_table(canvas, lay_out_table(canvas, with_header_row(tables[i]), {.header = true}, canvas.width()),
                canvas.left());
  }
}

void paint_results(PageCanvas& canvas, const AnalysisDocument& document, const QString& section) {
  paint_section(canvas, section, QStringLiteral("Risultati"));
  // With fold set, a long run of repeated sections is shortened to one omission line.
  const std::vector<ReportBlock> blocks = report_blocks(document.calculator_key, document.lines, true);
  if (blocks.empty()) {
    paint_paragraphs(canvas, {"Il calcolo non ha scritto alcuna riga."}, 9, ink::kMuted, true);
    return;
  }
  paint_report_blocks(canvas, blocks);
}

// A drawing of `width` × `height` units under its section's heading, scaled to the page's width; `room` is
// what the heading and the gap below need beside the drawing.
void paint_scaled_section(PageCanvas& canvas, const QString& section, const QString& heading, double width,
                          double height, double room, const std::function<void(QPainter&)>& draw) {
  // The drawing is scaled to the content width: 800 units wide onto 481.9 points gives about
  // 0.602, so a height of 400 becomes about 240.9 points.
  const double scale = canvas.width() / width;
  const double scaled_height = height * scale;
  // The room is asked for before the heading, so heading and drawing land on the same page.
  canvas.need(scaled_height + room);
  paint_section(canvas, section, heading);
  if (canvas.painting()) {
    QPainter& painter = canvas.painter();
    painter.save();
    // Transforms in order: points from the page's corner, then the margin and current y, then the
    // drawing's units; restore undoes all three.
    canvas.enter_points();
    painter.translate(canvas.left(), canvas.y());
    painter.scale(scale, scale);
    draw(painter);
    painter.restore();
  }
  canvas.advance(scaled_height + 10);
}

void paint_phase_diagram_section(PageCanvas& canvas, const signal::PhaseDiagram& diagram, const QString& section) {
  // A diagram with no positive bitmap size paints nothing.
  if (diagram.bitmap_width <= 0 || diagram.bitmap_height <= 0) return;
  // 90 points of room are kept for the heading and the gap below.
  paint_scaled_section(canvas, section, QStringLiteral("Diagramma delle fasi"), diagram.bitmap_width,
                       diagram.bitmap_height, 90, [&](QPainter& painter) { paint_phase_diagram(painter, diagram); });
}

// The analysis's plot, drawn across the page by the routine that draws it on screen: shapes and texts stay
// vector. None when an error ended the handler; an input the handler refused gets the plot that says so.
// Returns whether it painted the section.
bool paint_plot_section(PageCanvas& canvas, const AnalysisDocument& document, const QString& section) {
  const Calculator* calculator = calculator_with_key(document.calculator_key);
  // No plot without a calculator for the key, without a plot routine, or when an error ended the
  // analysis.
  if (calculator == nullptr || calculator->plot == nullptr || !document.error.empty()) return false;
  const plot::Plot plot = calculator->plot(document.results);
  // A plot without a positive size paints nothing, and false keeps the caller from using up its
  // section number.
  if (!(plot.width > 0 && plot.height > 0)) return false;
  paint_scaled_section(canvas, section, QStringLiteral("Grafico"), plot.width, plot.height, 40,
                       [&](QPainter& painter) { paint_plot(painter, plot, QSizeF(plot.width, plot.height)); });
  return true;
}

// The largest demand that keeps each grade, as the window's table and the runner's show it.
void paint_service_volume_section(PageCanvas& canvas, const ServiceVolumeSection& volumes, const QString& section) {
  // 120 points are asked for before the heading so it does not stand alone at a page's foot.
  canvas.need(120);
  paint_section(canvas, section, QStringLiteral("Volumi di servizio"));
  std::vector<std::string> lines{"Domanda: " + volumes.demand};
  // With a problem, only the demand and the reason are shown: no table and no note.
  if (!volumes.problem.empty()) {
    lines.push_back("Non calcolati: " + volumes.problem);
    paint_paragraphs(canvas, lines, 9, ink::kText);
    return;
  }
  lines.push_back(volumes.current);
  paint_paragraphs(canvas, lines, 9, ink::kText);
  canvas.advance(4);
  // The header row first, then the table's rows.
  std::vector<Row> rows{volumes.table.header};
  rows.insert(rows.end(), volumes.table.rows.begin(), volumes.table.rows.end());
  paint_table(canvas, lay_out_table(canvas, std::move(rows), {.header = true, .fill = 1}, canvas.width()),
              canvas.left());
  paint_paragraphs(canvas,
                   {"La domanda più alta che mantiene ciascun livello o uno migliore, trovata ripetendo il calcolo "
                    "(bisezione) con tutti gli altri dati invariati."},
                   7.5, ink::kMuted, true);
}

void paint_analysis_body(PageCanvas& canvas, const AnalysisDocument& document, const QString& overline,
                         const QString& section_prefix) {
  paint_title_block(canvas, document, overline);
  // Sections count from 1 behind the prefix: "1", "2"... alone, "2.1", "2.2"... in a study. Inputs
  // and results always take the first two numbers; the diagram, the plot and the volumes take the
  // next ones when present.
  int section = 1;
  paint_inputs(canvas, document, numbered(section_prefix, section++));
  paint_results(canvas, document, numbered(section_prefix, section++));
  if (document.phase_diagram) {
    paint_phase_diagram_section(canvas, *document.phase_diagram, numbered(section_prefix, section++));
  }
  if (paint_plot_section(canvas, document, numbered(section_prefix, section))) ++section;
  if (document.service_volumes) {
    paint_service_volume_section(canvas, *document.service_volumes, numbered(section_prefix, section++));
  }
}

PageFrame analysis_frame(const AnalysisDocument& document, const QString& foot) {
  // The head's right shows the calculator's title, or "Relazione di calcolo" when that title
  // repeats the facility.
  const std::string right =
      document.facility != document.calculator_title ? document.calculator_title : std::string("Relazione di calcolo");
  return {qt_text(document.facility + " · " + document.scenario), qt_text(right), foot};
}

// The summary: facilities as rows, scenarios as columns, each cell on its grade's colour.
void paint_summary(PageCanvas& canvas, const StudyDocument& study) {
  // grades is kept the same shape as rows: one cell per table cell, empty for the header and the
  // facility column.
  const documents::SummaryLayout layout = documents::summary_layout(study.study);
  std::vector<Row> rows{{"Struttura"}};
  std::vector<Row> grades{{""}};
  for (const std::string& scenario : layout.scenarios) {
    rows.front().push_back(scenario);
    grades.front().emplace_back();
  }
  for (std::size_t row = 0; row < layout.facilities.size(); ++row) {
    Row cells{layout.facilities[row]};
    Row cell_grades{""};
    for (const std::optional<std::size_t>& cell : layout.cells[row]) {
      // A missing cell, or one pointing past the analyses, shows "-" and gets no grade colour.
      if (!cell || *cell >= study.analyses.size()) {
        cells.emplace_back("-");
        cell_grades.emplace_back();
        continue;
      }
      const AnalysisDocument& analysis = study.analyses[*cell];
      cells.push_back(documents::cell_text(outcome_of(analysis)));
      // An analysis that ended in error gets no grade colour.
      cell_grades.push_back(analysis.error.empty() ? analysis.results.grade : std::string());
    }
    rows.push_back(std::move(cells));
    grades.push_back(std::move(cell_grades));
  }
  paint_table(canvas,
              lay_out_table(canvas, std::move(rows),
                            {.header = true, .points = 9, .fill = 1, .grades = std::move(grades)}, canvas.width()),
              canvas.left());
}

void paint_legend(PageCanvas& canvas) {
  const QFont font = canvas.font(7.5);
  constexpr double kBadge = 13;
  const auto legend_row = [&](const std::vector<std::string>& grades, double badge_width, const QString& text) {
    // Asking for a badge's height plus 6 keeps a row's badges and text on one page.
    canvas.need(kBadge + 6);
    double x = canvas.left();
    for (const std::string& grade : grades) {
      paint_grade_badge(canvas, QRectF(x, canvas.y(), badge_width, kBadge), grade, 7.5);
      x += badge_width + 2;
    }
    // The text starts 6 points after the last badge; 0.36 of the ascent below the badge's middle
    // puts its baseline about level with the badge's centre.
    canvas.text(font, x + 6, canvas.y() + kBadge / 2 + canvas.ascent_of(font) * 0.36, text, ink::kMuted);
    canvas.advance(kBadge + 5);
  };
  // Six square badges for grades A to F, then four 30-point badges for the roundabout flow
  // classes.
  legend_row({"A", "B", "C", "D", "E", "F"}, kBadge,
             QStringLiteral("Livello di servizio, da A (flusso libero) a F (domanda superiore alla capacità)"));
  legend_row({"fluido", "sodd.", "aleat.", "saturo"}, 30,
             QStringLiteral("Rotatorie: la classe di flusso peggiore fra i bracci"));
  canvas.advance(6);
}

void paint_index(PageCanvas& canvas, const StudyDocument& study, const std::vector<int>& pages) {
  paint_heading(canvas, QStringLiteral("Indice delle analisi"), false);
  std::vector<Row> rows{{"N.", "Struttura", "Scenario", "Calcolatore", "Livello", "Pagina"}};
  std::vector<Row> grades{Row(6)};
  for (std::size_t i = 0; i < study.analyses.size(); ++i) {
    const AnalysisDocument& analysis = study.analyses[i];
    // Until the measuring run has filled `pages`, each page cell reads "0".
    const std::string page = i < pages.size() ? std::to_string(pages[i]) : std::string("0");
    rows.push_back({std::to_string(i + 1), analysis.facility, analysis.scenario, analysis.calculator_title,
                    grade_statement(analysis), page});
    grades.push_back({"", "", "", "", analysis.error.empty() ? analysis.results.grade : "", ""});
  }
  paint_table(
      canvas,
      lay_out_table(canvas, std::move(rows), {.header = true, .fill = 1, .grades = std::move(grades)}, canvas.width()),
      canvas.left());
}

// Runs once measuring and once painting; the measuring run records in `pages` the first page of
// each analysis, and the painting run's index reads them.
void paint_study_pages(PageCanvas& canvas, const StudyDocument& study, std::vector<int>& pages) {
  const QString foot = program_text() + QStringLiteral(" · Studio del ") + qt_text(study.date);
  canvas.set_frame({QStringLiteral("Studio: ") + qt_text(study.study.name), QStringLiteral("Riepilogo"), foot});
  canvas.begin();
  paint_overline(canvas, QStringLiteral("Studio"));
  paint_title(canvas, qt_text(study.study.name), 18, canvas.width(), ink::kText, true);
  paint_title(canvas, QStringLiteral("Riepilogo dei livelli di servizio"), 10.5, canvas.width(), ink::kMuted, false);
  canvas.advance(6);
  QString scenarios;
  for (const std::string& scenario : study.study.scenarios) {
    scenarios += (scenarios.isEmpty() ? QString() : QStringLiteral(", ")) + qt_text(scenario);
  }
  paint_facts(canvas,
              {{QStringLiteral("Data"), qt_text(study.date)},
               {QStringLiteral("Programma"), program_text()},
               {QStringLiteral("Analisi"), QString::number(study.analyses.size())},
               {QStringLiteral("Scenari"), scenarios}},
              canvas.width());
  paint_section(canvas, QStringLiteral("1"), QStringLiteral("Riepilogo"));
  paint_summary(canvas, study);
  paint_legend(canvas);
  paint_index(canvas, study, pages);
  const bool measuring = !canvas.painting();
  // The measuring run starts from an empty list, so each analysis's entry sits at its own index.
  if (measuring) pages.clear();
  for (std::size_t i = 0; i < study.analyses.size(); ++i) {
    const AnalysisDocument& analysis = study.analyses[i];
    // The frame is set before new_page so the new page's head already names this analysis.
    canvas.set_frame({QStringLiteral("Studio: ") + qt_text(study.study.name),
                      qt_text(analysis.facility + " · " + analysis.scenario), foot});
    canvas.new_page();
    // Right after new_page, page() is the analysis's first page.
    if (measuring) pages.push_back(canvas.page());
    // Analysis i is section i + 2 because the summary is section 1.
    const QString number = QString::number(i + 2);
    paint_analysis_body(canvas, analysis, QStringLiteral("Analisi %1 di %2").arg(i + 1).arg(study.analyses.size()),
                        number + QLatin1Char('.'));
  }
}

std::string pdf_bytes(const QString& title, const std::function<void(QPagedPaintDevice&)>& paint) {
  QByteArray bytes;
  // The PDF is written to memory; the inner scope ends the writer's life before the bytes are
  // copied out.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    // 1200 dots per inch; PageCanvas turns points into device units from the device's resolution.
    writer.setResolution(1200);
    writer.setTitle(title);
    writer.setCreator(program_text());
    paint(writer);
  }
  return bytes.toStdString();
}

}  // namespace

void paint_analysis(QPagedPaintDevice& device, const AnalysisDocument& document) {
  const QString foot = program_text() + QStringLiteral(" · Relazione di calcolo del ") + qt_text(document.date);
  paint_pages(device, [&](PageCanvas& canvas) {
    // The frame is set inside the layout, so both the measuring and the painting run set it before
    // begin.
    canvas.set_frame(analysis_frame(document, foot));
    canvas.begin();
    paint_analysis_body(canvas, document, QStringLiteral("Relazione di calcolo"), QString());
  });
}

void paint_study(QPagedPaintDevice& device, const StudyDocument& study) {
  std::vector<int> pages;  // where each analysis starts, as the measuring run found
  // `pages` outlives both runs, since the layout captures it by reference.
  paint_pages(device, [&](PageCanvas& canvas) { paint_study_pages(canvas, study, pages); });
}

std::string analysis_pdf(const AnalysisDocument& document) {
  // The PDF's title is the facility and the scenario joined by " - ".
  return pdf_bytes(qt_text(document.facility + " - " + document.scenario),
                   [&](QPagedPaintDevice& device) { paint_analysis(device, document); });
}

std::string study_pdf(const StudyDocument& study) {
  return pdf_bytes(qt_text(study.study.name), [&](QPagedPaintDevice& device) { paint_study(device, study); });
}

void write_analysis_pdf(const std::filesystem::path& path, const AnalysisDocument& document) {
  // The whole PDF is built in memory before write_file receives it.
  write_file(path, analysis_pdf(document));
}

void write_study_pdf(const std::filesystem::path& path, const StudyDocument& study) {
  // The study is built in memory the same way, then handed to write_file.
  write_file(path, study_pdf(study));
}

// Today's date in the local calendar, with a two-digit day and month and a four-digit year.
std::string today_text() { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toStdString(); }

}  // namespace vialtra::reports
