// CSV records read in pieces through libcsv: comma or semicolon, quotes, a byte-order mark, bounded rows.
#include "csv_reader.hpp"

#include <array>
#include <csv.h>

namespace vialtra::whatif {
namespace {

constexpr std::size_t kPieceBytes = 64 * 1024;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Cells keep their spaces: a field's text is what the user typed, as in the window.
int no_spaces(unsigned char) { return 0; }

std::string row_text(std::int64_t row) { return "riga " + std::to_string(row); }

}  // namespace

// libcsv's state and what its callbacks completed. The callbacks cannot throw through the C
// library, so a record beyond the bounds is noted and reported once the piece is parsed.
struct CsvReader::Parser {
  csv_parser csv{};
  std::deque<CsvRecord> ready;
  CsvRecord current;
  std::size_t current_bytes = 0;
  std::int64_t rows = 0;  // rows ended so far, blank ones included
  int last_end = 0;       // the character that ended the previous row
  bool too_large = false;
  std::int64_t too_large_row = 0;

  static void end_field(void* bytes, std::size_t size, void* data) {
    auto& parser = *static_cast<Parser*>(data);
    parser.current_bytes += size;
    if (parser.current.cells.size() >= kMostRecordCells || parser.current_bytes > kMostRecordBytes) {
      if (!parser.too_large) parser.too_large_row = parser.rows + 1;
      parser.too_large = true;
      return;
    }
    parser.current.cells.emplace_back(bytes == nullptr ? "" : static_cast<const char*>(bytes), size);
  }

  static void end_row(int character, void* data) {
    auto& parser = *static_cast<Parser*>(data);
    const bool blank = parser.current.cells.empty() && !parser.too_large;
    // Every line end is reported: the LF of a CR LF ends nothing of its own.
    const bool second_half = blank && character == '\n' && parser.last_end == '\r';
    parser.last_end = character;
    if (second_half) return;
    ++parser.rows;
    if (blank || parser.too_large) return;
    parser.current.row = parser.rows;
    parser.ready.push_back(std::move(parser.current));
    parser.current = {};
    parser.current_bytes = 0;
  }

  void check(std::size_t parsed, std::size_t size) {
    if (too_large || current_bytes + csv.entry_pos > kMostRecordBytes) {
      throw CsvError(row_text(too_large ? too_large_row : rows + 1) + ": più di " + std::to_string(kMostRecordBytes) +
                     " byte o di " + std::to_string(kMostRecordCells) + " caselle (virgolette mai chiuse?)");
    }
    if (parsed != size) throw CsvError(row_text(rows + 1) + ": " + csv_strerror(csv_error(&csv)));
  }

  void parse(std::string_view bytes) {
    check(csv_parse(&csv, bytes.data(), bytes.size(), end_field, end_row, this), bytes.size());
  }

  void finish() {
    // A quoted field still open at the end: libcsv, lenient with stray quotes elsewhere, would end it
    // there, holding every line after its opening quote.
    constexpr int kFieldBegun = 2;  // libcsv's state inside a field, before any closing quote
    if (csv.quoted != 0 && csv.pstate == kFieldBegun) {
      throw CsvError(row_text(rows + 1) + ": virgolette aperte e mai chiuse");
    }
    csv_fini(&csv, end_field, end_row, this);
    check(0, 0);
  }
};

CsvReader::CsvReader(ChunkSource& source, std::optional<char> separator) : source_(source) {
  // The header up to its first line end outside quotes, the byte-order mark first.
  std::array<char, kPieceBytes> piece{};
  bool quoted = false;
  std::size_t scanned = 0;
  std::ptrdiff_t commas = 0;
  std::ptrdiff_t semicolons = 0;
  bool header_ended = false;
  bool start_checked = false;
  while (!header_ended) {
    const std::size_t count = source_.read(piece);
    if (count == 0) break;
    lookahead_.append(piece.data(), count);
    if (!start_checked && lookahead_.size() < kUtf8Mark.size() && kUtf8Mark.starts_with(lookahead_)) continue;
    if (!start_checked) {
      start_checked = true;
      if (lookahead_.starts_with("\xFF\xFE") || lookahead_.starts_with("\xFE\xFF")) {
        throw CsvError("il testo è in UTF-16 o UTF-32: salvarlo come CSV in UTF-8");
      }
      byte_order_mark_ = lookahead_.starts_with(kUtf8Mark);
      if (byte_order_mark_) lookahead_.erase(0, kUtf8Mark.size());
    }
    for (; scanned < lookahead_.size() && !header_ended; ++scanned) {
      const char c = lookahead_[scanned];
      if (c == '"') quoted = !quoted;
      commas += !quoted && c == ',';
      semicolons += !quoted && c == ';';
      header_ended = !quoted && (c == '\n' || c == '\r');
    }
    if (scanned > kMostRecordBytes) break;  // the parser reports it
  }
  separator_ = separator.value_or(semicolons > commas ? ';' : ',');
  parser_ = std::make_unique<Parser>();
  if (csv_init(&parser_->csv, CSV_REPALL_NL) != 0) throw std::bad_alloc();
  csv_set_delim(&parser_->csv, static_cast<unsigned char>(separator_));
  csv_set_space_func(&parser_->csv, no_spaces);
}

CsvReader::~CsvReader() {
  if (parser_) csv_free(&parser_->csv);
}

bool CsvReader::feed() {
  if (!lookahead_.empty()) {
    const std::string bytes = std::move(lookahead_);
    lookahead_.clear();
    parser_->parse(bytes);
    return true;
  }
  std::array<char, kPieceBytes> piece{};
  const std::size_t count = source_.read(piece);
  if (count == 0) {
    ended_ = true;
    parser_->finish();
    return false;
  }
  parser_->parse(std::string_view(piece.data(), count));
  return true;
}

bool CsvReader::next(CsvRecord& record) {
  while (parser_->ready.empty() && !ended_) feed();
  if (parser_->ready.empty()) return false;
  record = std::move(parser_->ready.front());
  parser_->ready.pop_front();
  return true;
}

}  // namespace vialtra::whatif
