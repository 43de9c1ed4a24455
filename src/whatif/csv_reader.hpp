// CSV records read in pieces through libcsv: comma or semicolon, quotes, a byte-order mark, bounded rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "chunk_source.hpp"

namespace vialtra::whatif {

/// A CSV text that cannot be read on; what() is the Italian message, naming the row where there is one.
class CsvError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One record: its cells as written (quotes taken off, spaces kept) and its row, numbered as a
/// spreadsheet shows it (the header is row 1; a blank line is a row).
struct CsvRecord {
  std::int64_t row = 0;
  std::vector<std::string> cells;
  friend bool operator==(const CsvRecord&, const CsvRecord&) = default;
};

/// The most bytes one record may hold (quotes that are never closed would otherwise take the whole file).
inline constexpr std::size_t kMostRecordBytes = 1024 * 1024;
/// The most cells one record may hold.
inline constexpr std::size_t kMostRecordCells = 10'000;

/// Reads records one at a time, holding no more than a piece of the text and the records it completes.
/// Line ends may be LF, CR LF or CR; a UTF-8 byte-order mark is dropped; quotes follow the usual rules
/// ("" inside quotes is one quote; a quote inside a bare field stays as it is).
class CsvReader {
 public:
  /// @brief Reads up to the end of the header. Without a separator, the header's own decides: ';' when it
  /// holds more semicolons than commas (outside quotes), else ','.
  /// @throws CsvError for a text in UTF-16 or UTF-32, or a first record beyond the bounds.
  CsvReader(ChunkSource& source, std::optional<char> separator);
  ~CsvReader();
  CsvReader(const CsvReader&) = delete;
  CsvReader& operator=(const CsvReader&) = delete;

  char separator() const { return separator_; }
  /// True when the text began with a UTF-8 byte-order mark.
  bool had_byte_order_mark() const { return byte_order_mark_; }

  /// @brief The next record (blank lines skipped); false at the end of the text.
  /// @throws CsvError for a record beyond the bounds (naming its row), FileError when reading fails.
  bool next(CsvRecord& record);

  struct Parser;  // libcsv's state and the records it completed

 private:
  bool feed();  // parses the next piece; false at the end

  ChunkSource& source_;
  std::string lookahead_;  // what was read to find the separator, parsed first
  char separator_ = ',';
  bool byte_order_mark_ = false;
  bool ended_ = false;
  std::unique_ptr<Parser> parser_;
};

}  // namespace vialtra::whatif
