// Reading cases CSV: separators found from the header, a byte-order mark, quotes, line ends, blank
// lines counted as rows, any cut of the text into pieces, and the texts that cannot be read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv_reader.hpp"

namespace vialtra::whatif {
namespace {

// What the reader reports about the text, plus every record it returns.
struct Read {
  char separator;
  bool byte_order_mark;
  std::vector<CsvRecord> records;
};

// separator() and had_byte_order_mark() are read before the first next(), so the reader already
// knows both once it is constructed.
Read read_all(const std::string& text, std::size_t piece, std::optional<char> separator = std::nullopt) {
  TextChunks chunks(text, piece);
  CsvReader reader(chunks, separator);
  Read read{reader.separator(), reader.had_byte_order_mark(), {}};
  for (CsvRecord record; reader.next(record);) read.records.push_back(record);
  return read;
}

using Cells = std::vector<std::string>;

}  // namespace

// Lets the test framework print a record in failure messages, for example "row 2: [1] [2]".
void PrintTo(const CsvRecord& record, std::ostream* out) {
  *out << "row " << record.row << ":";
  for (const std::string& cell : record.cells) *out << " [" << cell << "]";
}

namespace {

TEST(CsvReader, ReadsWhatSpreadsheetsWrite) {
  struct Case {
    const char* name;
    std::string text;
    char separator;
    bool byte_order_mark;
    std::vector<CsvRecord> records;
  };
  // Row numbers count every line end. In "a\r\n\r\n1\n\n\n2", CR LF counts as one line end and the
  // blank lines are counted, giving rows 1, 3 and 6.
  const Case cases[] = {
      // clang-format off
      {"commas, LF", "a,b\n1,2\n", ',', false, {{1, Cells{"a", "b"}}, {2, Cells{"1", "2"}}}},
      {"an Italian spreadsheet: mark, semicolons, decimal commas, CR LF",
       "\xEF\xBB\xBFStruttura;VolumeOraPunta_TXT\r\nA1;3200,5\r\n", ';', true,
       {{1, Cells{"Struttura", "VolumeOraPunta_TXT"}}, {2, Cells{"A1", "3200,5"}}}},
      {"quotes: separators, doubled quotes and line breaks inside, spaces kept",
       "n,t\n\"a,b\",\"say \"\"hi\"\"\"\n\"two\nlines\", x \n", ',', false,
       {{1, Cells{"n", "t"}}, {2, Cells{"a,b", "say \"hi\""}}, {3, Cells{"two\nlines", " x "}}}},
      {"blank lines are rows, skipped; the last line may lack its end", "a\r\n\r\n1\n\n\n2", ',', false,
       {{1, Cells{"a"}}, {3, Cells{"1"}}, {6, Cells{"2"}}}},
      {"empty cells", "a;b;c\n;;\n", ';', false, {{1, Cells{"a", "b", "c"}}, {2, Cells{"", "", ""}}}},
      {"old line ends (CR alone)", "a\r1\r", ',', false, {{1, Cells{"a"}}, {2, Cells{"1"}}}},
      {"semicolons inside quotes do not count", "\"x;y;z\",b\n", ',', false, {{1, Cells{"x;y;z", "b"}}}},
      {"a single column", "VolumeOraPunta_TXT\n100\n", ',', false,
       {{1, Cells{"VolumeOraPunta_TXT"}}, {2, Cells{"100"}}}},
      {"a quoted last field closed at the very end", "x\n\"a,b\"", ',', false, {{1, Cells{"x"}}, {2, Cells{"a,b"}}}},
      {"stray quotes in bare fields stay", "x\n12\" pollici\n", ',', false,
       {{1, Cells{"x"}}, {2, Cells{"12\" pollici"}}}},
      {"nothing at all", "", ',', false, {}},
      {"only a mark", "\xEF\xBB\xBF", ',', true, {}},
      // clang-format on
  };
  for (const Case& c : cases) {
    // Any cut into pieces reads the same: a byte at a time, a few, all at once.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{1} << 20}) {
      const Read read = read_all(c.text, piece);
      EXPECT_EQ(read.separator, c.separator) << c.name;
      EXPECT_EQ(read.byte_order_mark, c.byte_order_mark) << c.name;
      EXPECT_EQ(read.records, c.records) << c.name << ", pieces of " << piece;
    }
  }
}

TEST(CsvReader, AGivenSeparatorWinsOverTheHeaders) {
  // The given ";" splits "1,2;3" into "1,2" and "3"; the comma stays inside the cell.
  const Read read = read_all("a,b;c\n1,2;3\n", 64, ';');
  EXPECT_EQ(read.records[1].cells, (Cells{"1,2", "3"}));
}

TEST(CsvReader, RefusesWhatItCannotRead) {
  struct Case {
    const char* name;
    std::string text;
    const char* message;
    // How many records next() returned before the error was thrown.
    std::size_t records_before;
  };
  // One byte over the bound. In the next case, kMostRecordCells commas make one cell more than the
  // bound, and both cases give the same message.
  const std::string long_cell(kMostRecordBytes + 1, 'x');
  const Case cases[] = {
      // clang-format off
      {"UTF-16", "\xFF\xFE" "a\0,\0b\0", "il testo è in UTF-16 o UTF-32: salvarlo come CSV in UTF-8", 0},
      {"quotes never closed", "a,b\n1,\"2\n3,4\n", "riga 2: virgolette aperte e mai chiuse", 1},
      {"a record beyond the bound", "a\n" + long_cell + "\n",
       "riga 2: più di 1048576 byte o di 10000 caselle (virgolette mai chiuse?)", 1},
      {"too many cells", "a\n" + std::string(kMostRecordCells, ',') + "\n",
       "riga 2: più di 1048576 byte o di 10000 caselle (virgolette mai chiuse?)", 1},
      // clang-format on
  };
  for (const Case& c : cases) {
    std::size_t records = 0;
    try {
      TextChunks chunks(c.text, 4096);
      CsvReader reader(chunks, std::nullopt);
      // Counts the records read; the error is expected to come from next() after records_before of
      // them.
      for (CsvRecord record; reader.next(record);) ++records;
      ADD_FAILURE() << c.name << " was read";
    } catch (const CsvError& error) {
      EXPECT_STREQ(error.what(), c.message) << c.name;
    }
    EXPECT_EQ(records, c.records_before) << c.name;
  }
}

}  // namespace
}  // namespace vialtra::whatif
