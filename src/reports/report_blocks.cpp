// A report's lines read as what they frame: titles, headings, tables, label/value pairs, the grade, text.
#include "report_blocks.hpp"

#include <algorithm>
#include <charconv>
#include <utility>

namespace vialtra::reports {
namespace {

// How each calculator frames its report, beyond the framings they share.
struct ReportGrammar {
  std::string_view key;
  /// A table whose first row starts with one of these names its columns with that row.
  std::vector<std::string_view> header_cells;
  /// The headings of the sections a long run repeats, folded when asked.
  std::string_view repeated_heading;
};

const std::vector<ReportGrammar>& grammars() {
  static const std::vector<ReportGrammar> kGrammars = {
      // clang-format off
      // key                header rows start with              repeated sections
      {"stop_controlled",  {"Flusso"},                          ""},
      {"roundabout",       {"O/D", "Braccio", "N[o/d]"},        "Capacità Totale iterazione"},
      {"signalized",       {"Manovre", "Fasi"},                 ""},
      // clang-format on
  };
  return kGrammars;
}

const ReportGrammar& grammar_of(std::string_view key) {
  static const ReportGrammar kPlain{};
  for (const ReportGrammar& grammar : grammars()) {
    if (grammar.key == key) return grammar;
  }
  return kPlain;
}

constexpr std::string_view kGradeCaption = "livello di servizio";
constexpr std::string_view kBlanks = " \t";

std::string_view trimmed(std::string_view text, std::string_view blanks = kBlanks) {
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool starts_with_caseless(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(text[i]) != lower(prefix[i])) return false;
  }
  return true;
}

std::vector<std::string> split_tabs(std::string_view line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  while (true) {
    const auto tab = line.find('\t', start);
    const std::size_t length = tab == std::string_view::npos ? std::string_view::npos : tab - start;
    cells.emplace_back(trimmed(line.substr(start, length)));
    if (tab == std::string_view::npos) return cells;
    start = tab + 1;
  }
}

// "+------+": the boxed banner around a title or the grade line.
bool is_box_banner(std::string_view line) {
  return line.size() >= 4 && line.front() == '+' && line.back() == '+' &&
         line.substr(1, line.size() - 2).find_first_not_of('-') == std::string_view::npos;
}

// The titles of a line framed by runs of stars: "*** VS ***   *** PTC ***" gives VS and PTC.
std::vector<std::string> star_titles(std::string_view line) {
  if (line.size() < 3 || line.front() != '*' || line.back() != '*' || line.find('\t') != std::string_view::npos) {
    return {};
  }
  std::vector<std::string> titles;
  bool inside = false;  // between the opening and the closing run of a title
  std::size_t at = 0;
  while (at < line.size()) {
    const auto stars_end = std::min(line.find_first_not_of('*', at), line.size());
    if (stars_end == line.size()) break;
    const auto text_end = std::min(line.find('*', stars_end), line.size());
    const std::string_view text = trimmed(line.substr(stars_end, text_end - stars_end), " ");
    if (!inside && !text.empty()) {
      titles.emplace_back(text);
      inside = true;
    } else if (inside) {
      if (!text.empty()) return {};  // a closing run must be followed by blanks or another run
      inside = false;
    }
    if (text_end == line.size()) return {};  // text after the last run of stars
    at = text_end;
  }
  return titles;
}

// "-----VERIFICA INTERSEZIONE-----": the title between runs of at least three dashes.
std::optional<std::string> dash_title(std::string_view line) {
  if (!line.starts_with("---") || !line.ends_with("---") || line.find('\t') != std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view title = trimmed(trimmed(line, "-"), " ");
  if (title.empty()) return std::nullopt;
  return std::string(title);
}

// "[... N righe omesse ...]"
bool is_omission_marker(std::string_view line) { return line.starts_with("[... ") && line.ends_with(" ...]"); }

// A label's runs of spaces, there to line up the report's columns, as one space.
std::string single_spaced(std::string_view label) {
  std::string text;
  for (const char c : trimmed(label)) {
    if (c != ' ' || text.empty() || text.back() != ' ') text += c;
  }
  return text;
}

// Label and value of every "label :\tvalue" or "label : value" on the line; nullopt when any
// of its cells is neither.
std::optional<Row> pairs_of(std::string_view line) {
  std::vector<std::string> cells = split_tabs(line);
  std::erase(cells, std::string());
  Row pairs;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const std::string& cell = cells[i];
    if (cell.size() > 1 && cell.back() == ':') {
      if (i + 1 >= cells.size() || cells[i + 1].back() == ':') return std::nullopt;
      pairs.push_back(single_spaced(std::string_view(cell).substr(0, cell.size() - 1)));
      pairs.push_back(cells[++i]);
      continue;
    }
    const auto colon = cell.find(" : ");
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    pairs.push_back(single_spaced(std::string_view(cell).substr(0, colon)));
    pairs.emplace_back(trimmed(std::string_view(cell).substr(colon + 3)));
  }
  if (pairs.empty()) return std::nullopt;
  return pairs;
}

std::string expanded_tabs(std::string_view line) {
  std::string expanded;
  for (const char c : line) {
    if (c != '\t') {
      expanded += c;
      continue;
    }
    do expanded += ' ';
    while (expanded.size() % 8 != 0);
  }
  return expanded;
}

bool names_columns(const Row& first, const std::vector<Row>& rows, const ReportGrammar& grammar) {
  if (first.empty()) return false;
  if (std::find(grammar.header_cells.begin(), grammar.header_cells.end(), first.front()) !=
      grammar.header_cells.end()) {
    return true;
  }
  // A row of three or more words over rows of numbers.
  const auto numeric = [](const Row& row) {
    return std::any_of(row.begin(), row.end(), [](const std::string& c) { return is_numeric_cell(c); });
  };
  return first.size() >= 3 && !numeric(first) && std::any_of(rows.begin() + 1, rows.end(), numeric);
}

// Rows longer than the header lose their empty cells, rightmost first (a tab added to line a
// column up under a long heading); false when a row is still longer.
bool fit_to_header(std::vector<Row>& rows) {
  const std::size_t columns = rows.front().size();
  for (Row& row : rows) {
    for (std::size_t i = row.size(); row.size() > columns && i-- > 0;) {
      if (row[i].empty()) row.erase(row.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (row.size() > columns) return false;
  }
  return true;
}

ReportBlock table_block(std::span<const std::string> lines, const ReportGrammar& grammar) {
  ReportBlock block{.kind = BlockKind::Table};
  for (const std::string& line : lines) block.rows.push_back(split_tabs(line));
  // A column that is empty in every row (a line that starts with a tab) is no column.
  while (std::all_of(block.rows.begin(), block.rows.end(),
                     [](const Row& row) { return row.size() > 1 && row.front().empty(); })) {
    for (Row& row : block.rows) row.erase(row.begin());
  }
  for (Row& row : block.rows) {
    while (row.size() > 1 && row.back().empty()) row.pop_back();
  }
  block.header = names_columns(block.rows.front(), block.rows, grammar);
  if (block.header && !fit_to_header(block.rows)) {
    ReportBlock preformatted{.kind = BlockKind::Preformatted};
    for (const std::string& line : lines) preformatted.lines.push_back(expanded_tabs(line));
    return preformatted;
  }
  return block;
}

// The pairs of a run of lines; side by side under `titles` when there are as many titles as the
// most pairs of a row (the two-lane road's speed and following columns).
ReportBlock pairs_block(const std::vector<Row>& pair_rows, const std::vector<std::string>& titles) {
  std::size_t most = 0;
  for (const Row& row : pair_rows) most = std::max(most, row.size() / 2);
  if (titles.size() < 2 || most > titles.size()) return {.kind = BlockKind::Pairs, .rows = pair_rows};
  ReportBlock columns{.kind = BlockKind::Columns};
  for (std::size_t column = 0; column < titles.size(); ++column) {
    ReportBlock child{.kind = BlockKind::Pairs, .title = titles[column]};
    for (const Row& row : pair_rows) {
      if (2 * column + 1 < row.size()) child.rows.push_back({row[2 * column], row[2 * column + 1]});
    }
    columns.children.push_back(std::move(child));
  }
  return columns;
}

class BlockReader {
 public:
  explicit BlockReader(const ReportGrammar& grammar) : grammar_(grammar) {}

  std::vector<ReportBlock> read(std::span<const std::string> lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) i = read_line(lines, i);
    close_runs();
    return std::move(blocks_);
  }

 private:
  // Reads the line at i (and the lines it frames); returns the index of the last line read.
  std::size_t read_line(std::span<const std::string> lines, std::size_t i) {
    const std::string_view line = trimmed(lines[i], " \r");
    const std::string_view bare = trimmed(line);
    if (bare.empty()) {
      close_runs();
      return i;
    }
    if (is_box_banner(bare)) return read_box(lines, i);
    if (const std::vector<std::string> titles = star_titles(bare); !titles.empty()) {
      close_runs();
      if (titles.size() == 1 && starts_with_caseless(titles.front(), kGradeCaption)) {
        add_grade(titles.front().substr(0, kGradeCaption.size()), titles.front().substr(kGradeCaption.size()));
      } else if (titles.size() == 1) {
        add({.kind = BlockKind::Heading, .title = titles.front()});
      } else {
        column_titles_ = titles;
      }
      return i;
    }
    if (const std::optional<std::string> title = dash_title(bare)) {
      close_runs();
      add({.kind = BlockKind::Heading, .title = *title});
      return i;
    }
    if (is_omission_marker(bare)) {
      close_runs();
      add({.kind = BlockKind::Omission, .lines = {std::string(bare)}});
      return i;
    }
    if (line.find('\t') != std::string_view::npos) {
      if (!text_.empty()) close_runs();
      tab_run_.emplace_back(line);
      return i;
    }
    if (!tab_run_.empty()) close_runs();
    text_.emplace_back(bare);
    return i;
  }

  // A boxed banner: a title, or the grade line; a banner that closes nothing is a line of text.
  std::size_t read_box(std::span<const std::string> lines, std::size_t open) {
    std::size_t close = open + 1;
    while (close < lines.size() && !is_box_banner(trimmed(lines[close]))) ++close;
    if (close >= lines.size()) {
      close_runs();
      add({.kind = BlockKind::Preformatted, .lines = {std::string(trimmed(lines[open]))}});
      return open;
    }
    close_runs();
    std::vector<std::string> words;
    for (std::size_t i = open + 1; i < close; ++i) {
      for (std::string& cell : split_tabs(lines[i])) {
        if (!cell.empty()) words.push_back(std::move(cell));
      }
    }
    if (!words.empty() && starts_with_caseless(words.front(), kGradeCaption)) {
      add_grade(words.front(), words.size() > 1 ? words[1] : std::string());
    } else if (!words.empty()) {
      std::string title = words.front();
      for (std::size_t w = 1; w < words.size(); ++w) title += ' ' + words[w];
      add({.kind = BlockKind::Title, .title = std::move(title)});
    }
    return close;
  }

  void add_grade(std::string_view caption, std::string_view grade) {
    add({.kind = BlockKind::Grade, .title = std::string(trimmed(caption)), .grade = std::string(trimmed(grade))});
  }

  void add(ReportBlock block) {
    if (block.kind != BlockKind::Text && block.kind != BlockKind::Preformatted) column_titles_.clear();
    blocks_.push_back(std::move(block));
  }

  void close_runs() {
    if (!text_.empty()) close_text();
    if (!tab_run_.empty()) close_tab_run();
  }

  // Sentences, or lines laid out with runs of spaces or bars that only a fixed-width font keeps.
  void close_text() {
    const bool laid_out = std::any_of(text_.begin(), text_.end(), [](const std::string& line) {
      return line.find("  ") != std::string::npos || line.find('|') != std::string::npos;
    });
    blocks_.push_back({.kind = laid_out ? BlockKind::Preformatted : BlockKind::Text, .lines = std::move(text_)});
    text_.clear();
  }

  void close_tab_run() {
    std::vector<Row> pair_rows;
    for (const std::string& line : tab_run_) {
      std::optional<Row> pairs = pairs_of(line);
      if (!pairs) break;
      pair_rows.push_back(std::move(*pairs));
    }
    if (pair_rows.size() == tab_run_.size()) {
      add(pairs_block(pair_rows, column_titles_));
    } else {
      add(table_block(tab_run_, grammar_));
    }
    tab_run_.clear();
  }

  const ReportGrammar& grammar_;
  std::vector<ReportBlock> blocks_;
  std::vector<std::string> tab_run_;
  std::vector<std::string> text_;
  std::vector<std::string> column_titles_;  // of a line of several star titles, for the pairs under it
};

bool starts_section(const ReportBlock& block) {
  return block.kind == BlockKind::Heading || block.kind == BlockKind::Title || block.kind == BlockKind::Grade;
}

// What follows the last ':' of a heading: the iteration's number.
std::string heading_number(const std::string& title) {
  return std::string(trimmed(std::string_view(title).substr(title.rfind(':') + 1)));
}

// Keeps the first two and the last two of many repeated sections, one line saying which are left out.
void fold_repeated_sections(std::vector<ReportBlock>& blocks, std::string_view heading) {
  if (heading.empty()) return;
  std::vector<std::pair<std::size_t, std::size_t>> sections;  // [first block, end)
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (blocks[i].kind != BlockKind::Heading || !blocks[i].title.starts_with(heading)) continue;
    std::size_t end = i + 1;
    while (end < blocks.size() && !starts_section(blocks[end])) ++end;
    sections.emplace_back(i, end);
  }
  constexpr std::size_t kKeptAtEachEnd = 2;
  if (sections.size() <= 2 * kKeptAtEachEnd + 1) return;
  const auto& first_left_out = sections[kKeptAtEachEnd];
  const auto& last_left_out = sections[sections.size() - kKeptAtEachEnd - 1];
  ReportBlock omission{.kind = BlockKind::Omission};
  omission.lines.push_back("[... iterazioni da " + heading_number(blocks[first_left_out.first].title) + " a " +
                           heading_number(blocks[last_left_out.first].title) + " omesse ...]");
  const auto begin = blocks.begin() + static_cast<std::ptrdiff_t>(first_left_out.first);
  blocks.erase(begin, blocks.begin() + static_cast<std::ptrdiff_t>(last_left_out.second));
  blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(first_left_out.first), std::move(omission));
}

}  // namespace

std::vector<ReportBlock> report_blocks(std::string_view calculator_key, std::span<const std::string> lines, bool fold) {
  const ReportGrammar& grammar = grammar_of(calculator_key);
  std::vector<ReportBlock> blocks = BlockReader(grammar).read(lines);
  if (fold) fold_repeated_sections(blocks, grammar.repeated_heading);
  return blocks;
}

std::optional<double> number_in(std::string_view cell) {
  if (cell.empty()) return std::nullopt;
  std::string_view digits = cell;
  if (digits.front() == '-') digits.remove_prefix(1);
  // Only what the number rules write: digits, one point, an exponent "E" with an optional minus.
  const auto exponent = digits.find_first_of("eE");
  const std::string_view mantissa = digits.substr(0, exponent);
  if (mantissa.empty() || mantissa == "." || mantissa.find_first_not_of("0123456789.") != std::string_view::npos ||
      std::count(mantissa.begin(), mantissa.end(), '.') > 1) {
    return std::nullopt;
  }
  if (exponent != std::string_view::npos) {
    std::string_view power = digits.substr(exponent + 1);
    if (!power.empty() && power.front() == '-') power.remove_prefix(1);
    if (power.empty() || power.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  if (error != std::errc() || end != cell.data() + cell.size()) return std::nullopt;
  return value;
}

bool is_numeric_cell(std::string_view cell) {
  return cell == "NAN" || cell == "INF" || cell == "-INF" || number_in(cell).has_value();
}

bool names_grades(std::string_view caption) {
  static constexpr std::string_view kCaptions[] = {"Livello Servizio", "Livello di servizio", "LoS", "LoS.Medio",
                                                   "Flusso"};
  return std::find(std::begin(kCaptions), std::end(kCaptions), caption) != std::end(kCaptions);
}

std::string omitted_lines_marker(std::size_t count) { return "[... " + std::to_string(count) + " righe omesse ...]"; }

}  // namespace vialtra::reports
