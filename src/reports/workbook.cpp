// The study as a workbook: a summary sheet and one sheet per analysis, numbers as numbers.
#include "workbook.hpp"

#include <cerrno>
#include <cmath>
#include <map>

#include "file_writer.hpp"
#include "grade_palette.hpp"
#include "number_text.hpp"
#include "rounding.hpp"
#include "study_summary.hpp"
#include "xlsx_library.hpp"

namespace vialtra::reports {
namespace {

// The length limit for sheet names in characters; sheet_name counts UTF-8 lead bytes against it,
// not bytes.
constexpr std::size_t kSheetNameCharacters = 31;

// Every library call goes through this accessor. write_study_workbook calls it before anything
// else, so a runtime_error from loading the library becomes a FileError before any file is
// touched.
const XlsxLibrary& xlsx() { return xlsx_library(); }
// The cap on decimals in a number format. decimals() clamps to it, so a text with 9 decimals
// shares the "0.000000" format.
constexpr std::uint8_t kMostDecimals = 6;

// The workbook's cell formats, made once per workbook.
class Formats {
 public:
  // The fixed formats are built here once per workbook. Decimal and grade formats are made lazily
  // and cached, so each distinct count or grade adds one format. Colours are 0xRRGGBB values; the
  // workbook holds the formats, and this class keeps only pointers to them.
  explicit Formats(lxw_workbook* workbook) : workbook_(workbook) {
    title_ = add();
    xlsx().format_set_bold(title_);
    xlsx().format_set_font_size(title_, 14);
    bold_ = add();
    xlsx().format_set_bold(bold_);
    header_ = add();
    xlsx().format_set_bold(header_);
    xlsx().format_set_bg_color(header_, 0xE6EBF1);
    xlsx().format_set_pattern(header_, LXW_PATTERN_SOLID);
    xlsx().format_set_bottom(header_, LXW_BORDER_THIN);
    muted_ = add();
    xlsx().format_set_font_color(muted_, 0x5B6670);
    italic_ = add();
    xlsx().format_set_italic(italic_);
    xlsx().format_set_font_color(italic_, 0x5B6670);
    fixed_ = add();
    xlsx().format_set_font_name(fixed_, "Courier New");
  }

  lxw_format* title() const { return title_; }
  lxw_format* bold() const { return bold_; }
  lxw_format* header() const { return header_; }
  lxw_format* muted() const { return muted_; }
  lxw_format* italic() const { return italic_; }
  lxw_format* fixed() const { return fixed_; }

  // A number shown with as many decimals as the report wrote ("0.000" for ".600").
  lxw_format* decimals(std::uint8_t count) {
    // Clamping before the lookup keeps the cache keyed by the shown count, so the map has at most
    // seven entries (0 to 6).
    count = std::min(count, kMostDecimals);
    auto found = decimals_.find(count);
    if (found != decimals_.end()) return found->second;
    lxw_format* format = add();
    // A count of 3 gives "0.000"; a count of 0 gives "0", shown as an integer.
    const std::string pattern = count == 0 ? "0" : "0." + std::string(count, '0');
    xlsx().format_set_num_format(format, pattern.c_str());
    return decimals_.emplace(count, format).first->second;
  }

  // A grade on its colour; null for a text that is no grade.
  lxw_format* grade(const std::string& grade) {
    // A text that grade_colours does not recognise returns null before the cache is consulted, so
    // only real grades are cached and callers fall back to their own format.
    const std::optional<GradeColours> colours = grade_colours(grade);
    if (!colours) return nullptr;
    auto found = grades_.find(grade);
    if (found != grades_.end()) return found->second;
    lxw_format* format = add();
    xlsx().format_set_bold(format);
    xlsx().format_set_align(format, LXW_ALIGN_CENTER);
    xlsx().format_set_bg_color(format, colours->fill);
    xlsx().format_set_pattern(format, LXW_PATTERN_SOLID);
    xlsx().format_set_font_color(format, colours->ink);
    return grades_.emplace(grade, format).first->second;
  }

 private:
  lxw_format* add() { return xlsx().workbook_add_format(workbook_); }

  lxw_workbook* workbook_;
  lxw_format* title_;
  lxw_format* bold_;
  lxw_format* header_;
  lxw_format* muted_;
  lxw_format* italic_;
  lxw_format* fixed_;
  std::map<std::uint8_t, lxw_format*> decimals_;
  std::map<std::string, lxw_format*> grades_;
};

// The decimals a number text shows: "1793.04" has 2; "9E-5" none (it keeps the general format).
std::optional<std::uint8_t> shown_decimals(const std::string& text) {
  // Exponent texts keep the general format, because "9E-5" has no point and would otherwise get
  // "0", showing the value as 0.
  if (text.find_first_of("eE") != std::string::npos) return std::nullopt;
  const auto point = text.find('.');
  // The count is the characters after the first point: "1793.04" has size 7 and the point at 4, so
  // 7 - 4 - 1 = 2. "12" and "12." both give 0.
  return static_cast<std::uint8_t>(point == std::string::npos ? 0 : text.size() - point - 1);
}

// Writes cells of one sheet, keeping the first error the library gives.
class SheetWriter {
 public:
  // first_error is one variable shared by every writer of a workbook. The first failure on any
  // sheet is the one reported when the workbook closes.
  SheetWriter(lxw_worksheet* sheet, Formats& formats, lxw_error& first_error)
      : sheet_(sheet), formats_(formats), error_(first_error) {}

  void text(lxw_row_t row, lxw_col_t column, const std::string& text, lxw_format* format = nullptr) {
    // An empty text with no format leaves the cell blank. With a format, the empty string is
    // written so the cell still carries it, as under "Struttura" on the header row.
    if (text.empty() && format == nullptr) return;
    keep(xlsx().worksheet_write_string(sheet_, row, column, text.c_str(), format));
  }
  void number(lxw_row_t row, lxw_col_t column, double value, lxw_format* format = nullptr) {
    keep(xlsx().worksheet_write_number(sheet_, row, column, value, format));
  }
  // A report's cell: a number as a number with its decimals, a grade on its colour, else text.
  void cell(lxw_row_t row, lxw_col_t column, const std::string& text, lxw_format* text_format, bool grades) {
    // A cell counts as numeric only when number_in parses it to a finite value. "1793.04" becomes
    // the number 1793.04 with format "0.00", and infinity or NaN fall through to text.
    if (const std::optional<double> value = number_in(text); value && std::isfinite(*value)) {
      const std::optional<std::uint8_t> decimals = shown_decimals(text);
      number(row, column, *value, decimals ? formats_.decimals(*decimals) : nullptr);
      return;
    }
    // Colouring applies only when the caller asks for it. A recognised grade's format then
    // replaces text_format.
    lxw_format* grade = grades ? formats_.grade(text) : nullptr;
    this->text(row, column, text, grade != nullptr ? grade : text_format);
  }
  void widths(std::initializer_list<double> columns) {
    lxw_col_t column = 0;
    for (const double width : columns) {
      keep(xlsx().worksheet_set_column(sheet_, column, column, width, nullptr));
      ++column;
    }
  }
  lxw_worksheet* sheet() const { return sheet_; }
  Formats& formats() { return formats_; }

 private:
  // Only the first error is kept. Later ones are dropped while writing carries on, so one failure
  // doesn't stop the rest of the sheet.
  void keep(lxw_error error) {
    if (error_ == LXW_NO_ERROR) error_ = error;
  }

  lxw_worksheet* sheet_;
  Formats& formats_;
  lxw_error& error_;
};

// Column 0 holds facility names. Each scenario s takes three columns from 1 + 3s, with widths 18,
// 10 and 34 for grade, value and quantity; for s = 1 these are columns 4, 5 and 6.
void keep_widths(SheetWriter& sheet, std::size_t scenarios) {
  xlsx().worksheet_set_column(sheet.sheet(), 0, 0, 28, nullptr);
  for (std::size_t s = 0; s < scenarios; ++s) {
    const auto first = static_cast<lxw_col_t>(1 + 3 * s);
    xlsx().worksheet_set_column(sheet.sheet(), first, first, 18, nullptr);
    xlsx().worksheet_set_column(sheet.sheet(), first + 1, first + 1, 10, nullptr);
    xlsx().worksheet_set_column(sheet.sheet(), first + 2, first + 2, 34, nullptr);
  }
}

// The summary sheet puts the title on row 0 and the date on row 1. Scenario names are merged
// across their three columns on row 3, column names are on row 4, and facilities start on row 5.
void write_summary(SheetWriter& sheet, const StudyDocument& study) {
  const documents::SummaryLayout layout = documents::summary_layout(study.study);
  sheet.text(0, 0, "Studio: " + study.study.name, sheet.formats().title());
  sheet.text(1, 0, "Data: " + study.date + " · " + std::string(kProgramName) + " " + std::string(program_version()),
             sheet.formats().muted());
  constexpr lxw_row_t kScenarioRow = 3;
  sheet.text(kScenarioRow, 0, "Struttura", sheet.formats().header());
  sheet.text(kScenarioRow + 1, 0, "", sheet.formats().header());
  for (std::size_t s = 0; s < layout.scenarios.size(); ++s) {
    const auto first = static_cast<lxw_col_t>(1 + 3 * s);
    // For s = 0 the merge spans columns 1 to 3 and writes the scenario name with the header
    // format.
    xlsx().worksheet_merge_range(sheet.sheet(), kScenarioRow, first, kScenarioRow, static_cast<lxw_col_t>(first + 2),
                                 layout.scenarios[s].c_str(), sheet.formats().header());
    const char* columns[] = {"Livello di servizio", "Valore", "Grandezza"};
    for (lxw_col_t c = 0; c < 3; ++c) sheet.text(kScenarioRow + 1, first + c, columns[c], sheet.formats().header());
  }
  for (std::size_t row = 0; row < layout.facilities.size(); ++row) {
    const auto at = static_cast<lxw_row_t>(kScenarioRow + 2 + row);
    sheet.text(at, 0, layout.facilities[row], sheet.formats().bold());
    for (std::size_t s = 0; s < layout.cells[row].size(); ++s) {
      const std::optional<std::size_t>& cell = layout.cells[row][s];
      // A cell with no analysis, or with an index beyond study.analyses, stays blank.
      if (!cell || *cell >= study.analyses.size()) continue;
      const auto first = static_cast<lxw_col_t>(1 + 3 * s);
      const documents::AnalysisOutcome outcome = outcome_of(study.analyses[*cell]);
      // An analysis that ended with an error shows "errore" in the grade column and its text in
      // the quantity column. The value column is left empty.
      if (!outcome.error.empty()) {
        sheet.text(at, first, "errore");
        sheet.text(at, first + 2, outcome.error);
        continue;
      }
      const KeyResults& results = outcome.results;
      lxw_format* grade = sheet.formats().grade(results.grade);
      sheet.text(at, first, results.grade, grade);
      if (!results.headline.key.empty()) {
        // The value the summary shows: to hundredths.
        const double value = rounded_to_hundredths(results.headline.value);
        // A non-finite rounded value is written as its currency_text instead of a number cell.
        if (std::isfinite(value)) {
          sheet.number(at, first + 1, value);
        } else {
          sheet.text(at, first + 1, currency_text(value));
        }
        sheet.text(at, first + 2,
                   results.headline.label + (results.headline.unit.empty() ? "" : " [" + results.headline.unit + "]"));
      } else if (results.grade.empty()) {
        sheet.text(at, first + 2, documents::cell_text(outcome));
      }
    }
  }
  keep_widths(sheet, layout.scenarios.size());
  // Freezes rows 0 to 4 and column 0, so the headings and facility names stay visible while
  // scrolling.
  xlsx().worksheet_freeze_panes(sheet.sheet(), kScenarioRow + 2, 1);
}

// Writes one sheet row per Row from `row` and returns the next free row. Column 0 is bold. A cell
// is grade-coloured when its header column (below the heading row) or its row's first cell is
// accepted by names_grades.
lxw_row_t write_rows(SheetWriter& sheet, lxw_row_t row, const std::vector<Row>& rows, bool header) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const bool heading = header && r == 0;
      // The size check covers rows longer than the header row, whose extra columns have no heading
      // to test.
      const bool grades = (header && r > 0 && c < rows.front().size() && names_grades(rows.front()[c])) ||
                          (c > 0 && names_grades(rows[r].front()));
      if (heading) {
        sheet.text(row, static_cast<lxw_col_t>(c), rows[r][c], sheet.formats().header());
      } else {
        sheet.cell(row, static_cast<lxw_col_t>(c), rows[r][c], c == 0 ? sheet.formats().bold() : nullptr, grades);
      }
    }
    ++row;
  }
  return row;
}

// Each line goes in column 0 on its own row; the return value is the row after the last line.
lxw_row_t write_lines(SheetWriter& sheet, lxw_row_t row, const std::vector<std::string>& lines, lxw_format* format) {
  for (const std::string& line : lines) sheet.text(row++, 0, line, format);
  return row;
}

// Returns the next free row after the block. Columns writes each child as a bold title followed by
// its rows as pairs, and Grade puts the title in column 0 and the coloured grade in column 1.
lxw_row_t write_block(SheetWriter& sheet, lxw_row_t row, const ReportBlock& block) {
  switch (block.kind) {
    case BlockKind::Title:
    case BlockKind::Heading: sheet.text(row, 0, block.title, sheet.formats().bold()); return row + 1;
    case BlockKind::Table: return write_rows(sheet, row, block.rows, block.header);
    case BlockKind::Pairs: return write_rows(sheet, row, block.rows, false);
    case BlockKind::Columns:
      for (const ReportBlock& child : block.children) {
        sheet.text(row++, 0, child.title, sheet.formats().bold());
        row = write_rows(sheet, row, child.rows, false);
      }
      return row;
    case BlockKind::Grade:
      sheet.text(row, 0, block.title, sheet.formats().bold());
      sheet.cell(row, 1, block.grade, nullptr, true);
      return row + 1;
    case BlockKind::Text: return write_lines(sheet, row, block.lines, nullptr);
    case BlockKind::Preformatted: return write_lines(sheet, row, block.lines, sheet.formats().fixed());
    case BlockKind::Omission: return write_lines(sheet, row, block.lines, sheet.formats().italic());
  }
  // Reached only for a kind outside the listed cases, which leaves the row unchanged.
  return row;
}

// The analysis sheet has the facility and calculator title on rows 0 and 1, facts from row 3, then
// the grade statement, headline and error. After those come the inputs and results sections,
// separated by blank rows.
void write_analysis(SheetWriter& sheet, const AnalysisDocument& analysis) {
  Formats& formats = sheet.formats();
  sheet.text(0, 0, analysis.facility, formats.title());
  sheet.text(1, 0, analysis.calculator_title, formats.muted());
  lxw_row_t row = 3;
  const std::vector<std::pair<std::string, std::string>> facts = {
      {"Scenario", analysis.scenario},
      {"Data", analysis.date},
      {"Programma", std::string(kProgramName) + " " + std::string(program_version())},
  };
  for (const auto& [name, value] : facts) {
    sheet.text(row, 0, name, formats.muted());
    sheet.text(row++, 1, value);
  }
  sheet.text(row, 0, "Livello di servizio", formats.bold());
  // The grade format is null for a text that is no grade, and then the statement is written plain.
  sheet.text(row++, 1, grade_statement(analysis), formats.grade(analysis.results.grade));
  // The headline is shown only for an analysis without an error.
  if (!analysis.results.headline.key.empty() && analysis.error.empty()) {
    const KeyFigure& headline = analysis.results.headline;
    sheet.text(row, 0, headline.label, formats.muted());
    if (std::isfinite(headline.value)) {
      sheet.number(row, 1, rounded_to_hundredths(headline.value));
    } else {
      sheet.text(row, 1, currency_text(headline.value));
    }
    sheet.text(row++, 2, headline.unit);
  }
  if (!analysis.error.empty()) {
    sheet.text(row, 0, "Errore", formats.bold());
    sheet.text(row++, 1, analysis.error);
  }
  ++row;
  sheet.text(row++, 0, "Dati di ingresso", formats.title());
  for (const InputTable& table : input_tables(analysis)) {
    if (!table.title.empty()) sheet.text(row++, 0, table.title, formats.bold());
    std::vector<Row> rows{table.header};
    rows.insert(rows.end(), table.rows.begin(), table.rows.end());
    // The header is prepended so write_rows gives it the heading format. The + 1 leaves a blank
    // row after each table.
    row = write_rows(sheet, row, rows, true) + 1;
  }
  sheet.text(row++, 0, "Risultati", formats.title());
  for (const ReportBlock& block : report_blocks(analysis.calculator_key, analysis.lines, true)) {
    row = write_block(sheet, row, block);
    // Titles and headings sit directly above their content; every other block is followed by a
    // blank row.
    if (block.kind != BlockKind::Title && block.kind != BlockKind::Heading) ++row;
  }
  xlsx().worksheet_set_column(sheet.sheet(), 0, 0, 24, nullptr);
  xlsx().worksheet_set_column(sheet.sheet(), 1, 16, 11, nullptr);
}

// Builds the whole workbook at `temporary`, but names `target` in errors, since that is the path
// the caller gave. The block below ends Formats and the writers before the workbook is closed.
void write_workbook(const std::filesystem::path& temporary, const std::filesystem::path& target,
                    const StudyDocument& study) {
  lxw_workbook_options options{};
  lxw_workbook* workbook = xlsx().workbook_new_opt(temporary.c_str(), &options);
  if (workbook == nullptr) throw cannot_create(target, "The workbook cannot be created");
  lxw_error first_error = LXW_NO_ERROR;
  {
    Formats formats(workbook);
    SheetWriter summary(xlsx().workbook_add_worksheet(workbook, "Riepilogo"), formats, first_error);
    write_summary(summary, study);
    for (std::size_t i = 0; i < study.analyses.size(); ++i) {
      const AnalysisDocument& analysis = study.analyses[i];
      // The first analysis, at facility "A1" with scenario "2030", gets "1 A1 - 2030", which
      // sheet_name then cleans and cuts to 31 characters.
      const std::string name = sheet_name(std::to_string(i + 1) + " " + analysis.facility + " - " + analysis.scenario);
      lxw_worksheet* sheet = xlsx().workbook_add_worksheet(workbook, name.c_str());
      // A null sheet is reported as an already used name, for example when two names agree in
      // their first 31 characters. The loop stops, but the workbook is still closed below.
      if (sheet == nullptr) {
        first_error = LXW_ERROR_SHEETNAME_ALREADY_USED;
        break;
      }
      SheetWriter writer(sheet, formats, first_error);
      write_analysis(writer, analysis);
    }
  }
  // errno is cleared so that any nonzero value read after the close was set during the close.
  errno = 0;
  const lxw_error closed = xlsx().workbook_close(workbook);
  const int system_error = errno;
  // An error kept while writing takes precedence over the result of the close.
  const lxw_error error = first_error != LXW_NO_ERROR ? first_error : closed;
  if (error == LXW_NO_ERROR) return;
  // The system's reason (a full disk...) says more than the library's, when there is one.
  if (closed != LXW_NO_ERROR && system_error != 0) throw cannot_create(target, error_reason(system_error));
  throw cannot_create(target, xlsx().lxw_strerror(error));
}

}  // namespace

std::string sheet_name(std::string_view text) {
  std::string name;
  std::size_t characters = 0;
  for (const char c : text) {
    const bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    // The loop stops at the lead byte of the 32nd character. Continuation bytes of the 31st are
    // still copied because they don't count.
    if (!continuation && characters == kSheetNameCharacters) break;
    if (!continuation) ++characters;
    name += std::string_view("[]:*?/\\").find(c) != std::string_view::npos ? '_' : c;
  }
  while (!name.empty() && name.back() == '\'') name.pop_back();
  while (!name.empty() && name.front() == '\'') name.erase(name.begin());
  return name.empty() ? std::string("Foglio") : name;
}

void write_study_workbook(const std::filesystem::path& path, const StudyDocument& study) {
  try {
    // Only probes the library, so a load failure is reported as a FileError naming the path.
    xlsx();
  } catch (const std::runtime_error& missing) {
    throw cannot_create(path, missing.what());
  }
  // write_workbook writes into the temporary path that write_file_through supplies, and reports
  // errors against the path the caller gave.
  write_file_through(path, [&](const std::filesystem::path& temporary) { write_workbook(temporary, path, study); });
}

}  // namespace vialtra::reports
