// Text files: byte-order marks, Windows-1252, line breaks, failing streams and whole-or-nothing saving.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifdef __linux__
#include <csignal>
#include <sys/resource.h>
#endif

#include "scratch_folder.hpp"
#include "text_file.hpp"

namespace vialtra {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// A byte-order mark picks UTF-8, UTF-16 LE or UTF-16 BE and is dropped. Without a mark every byte
// is read as Windows-1252, even valid UTF-8. Bad or truncated sequences, a lone surrogate and an
// odd last byte each become U+FFFD.
TEST(TextDecoding, ByteOrderMarksChooseTheEncoding) {
  const struct {
    const char* what;
    std::string bytes;
    std::string text;
  } cases[] = {
      {"UTF-8 mark", "\xEF\xBB\xBFperch\xC3\xA9 \xE2\x82\xAC", "perché €"},
      {"UTF-16 LE mark",
       std::string("\xFF\xFE"
                   "a\0\xE9\0\xAC\x20",
                   8),
       "aé€"},
      {"UTF-16 BE mark", std::string("\xFE\xFF\0a\0\xE9\x20\xAC", 8), "aé€"},
      {"UTF-16 surrogate pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},
      {"no mark: Windows-1252", "\x80 \xE8 \x93x\x94 \x9F", "€ è “x” Ÿ"},
      {"undefined 1252 byte keeps its value", "\x81", "\xC2\x81"},
      {"UTF-16 odd last byte",
       std::string("\xFF\xFE"
                   "a\0b",
                   5),
       "a\xEF\xBF\xBD"},
      {"UTF-16 lone surrogate",
       std::string("\xFF\xFE\x00\xD8"
                   "a\0",
                   6),
       "\xEF\xBF\xBD"
       "a"},
      {"malformed UTF-8 after the mark",
       "\xEF\xBB\xBF"
       "a\xC3(\xF8",
       "a\xEF\xBF\xBD(\xEF\xBF\xBD"},
      {"truncated UTF-8 at the end", "\xEF\xBB\xBF\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"UTF-8 without mark is read as 1252", "\xC3\xA9", "Ã©"},
      {"a lone mark is an empty text", "\xEF\xBB\xBF", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(decode_text(c.bytes), c.text) << c.what;
}

// Bytes 1 to 255, including those with no Windows-1252 character, must survive decoding and
// re-encoding unchanged; byte 0 is left out.
TEST(TextDecoding, EveryWindows1252ByteReadsBackAsItWasWritten) {
  std::string all_bytes;
  for (int byte = 1; byte < 256; ++byte) all_bytes += static_cast<char>(byte);
  EXPECT_EQ(windows_1252_bytes(decode_text(all_bytes)), all_bytes);
}

// CRLF, LF and a lone CR each end a line, and a break at the very end adds no empty line. NUL
// bytes stay inside a line.
TEST(TextLines, SplitAtEveryKindOfBreak) {
  const struct {
    std::string text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},  // LF then a lone CR: two breaks
      {"\r\n", {""}},
      {"a\tb \r\n\n", {"a\tb ", ""}},
      {std::string("a\0b\nc", 5), {std::string("a\0b", 3), "c"}},
  };
  for (const auto& c : cases) EXPECT_EQ(split_lines(c.text), c.lines) << c.text;
}

// Each character with no Windows-1252 byte, including a four-byte one, becomes a single '?', and
// so does each malformed byte. encode_lines ends every line, the last one too, with CRLF.
TEST(TextEncoding, Windows1252WithAQuestionMarkForWhatItLacks) {
  EXPECT_EQ(windows_1252_bytes("perché € “x”"), "perch\xE9 \x80 \x93x\x94");
  EXPECT_EQ(windows_1252_bytes("日本"), "??");
  EXPECT_EQ(windows_1252_bytes("a\xF0\x9F\x98\x80z"), "a?z");  // one character, one "?"
  EXPECT_EQ(windows_1252_bytes("a\xFFz"), "a?z");              // malformed UTF-8
  EXPECT_EQ(encode_lines(Lines{"uno", "", "tre"}), "uno\r\n\r\ntre\r\n");
  EXPECT_EQ(encode_lines(Lines{}), "");
}

// A stream buffer that takes or gives `limit` bytes and then fails.
class FailingBuffer final : public std::streambuf {
 public:
  // The get area holds only the first min(limit, size) bytes, so reads past the limit reach
  // underflow.
  FailingBuffer(std::string content, std::size_t limit) : content_(std::move(content)), limit_(limit) {
    const std::size_t available = std::min(limit_, content_.size());
    setg(content_.data(), content_.data(), content_.data() + available);
  }
  // Every character the stream has accepted. No put area is set, so each one arrives through
  // overflow.
  std::string written;

 protected:
  // Accepts characters until limit of them are held, then returns eof, which the ostream reports
  // as a failed write.
  int_type overflow(int_type character) override {
    if (written.size() >= limit_) return traits_type::eof();
    written += traits_type::to_char_type(character);
    return character;
  }
  // Reached when the get area runs out. If content was cut at the limit it throws, like a device
  // that fails mid-read; otherwise it returns eof for a normal end.
  int_type underflow() override {
    if (limit_ < content_.size()) throw std::runtime_error("device error");
    return traits_type::eof();
  }

 private:
  std::string content_;
  std::size_t limit_;
};

// The mark is dropped and mixed breaks split alike; an empty stream gives no lines. Writing
// encodes è as its single Windows-1252 byte and ends each line with CRLF.
TEST(TextStreams, ReadAndWriteMemory) {
  std::istringstream in("\xEF\xBB\xBFuno\ndue\r\n");
  EXPECT_EQ(read_text_lines(in), (Lines{"uno", "due"}));
  std::istringstream empty;
  EXPECT_EQ(read_text_lines(empty), Lines{});
  std::ostringstream out;
  write_text_lines(out, Lines{"è", "x"});
  EXPECT_EQ(out.str(), "\xE8\r\nx\r\n");
}

// The reader yields 4 of its 10 bytes and then fails. The writer takes 5 bytes, exactly "uno\r\n",
// and fails on "due".
TEST(TextStreams, FailingStreamsAreReported) {
  FailingBuffer failing_reader("uno\r\ndue\r\n", 4);
  std::istream in(&failing_reader);
  EXPECT_THROW(read_text_lines(in), std::ios_base::failure);

  FailingBuffer failing_writer("", 5);
  std::ostream out(&failing_writer);
  EXPECT_THROW(write_text_lines(out, Lines{"uno", "due"}), std::ios_base::failure);
}

class TextFiles : public testing::ScratchFolder {};

// The old 500-byte file leaves no tail behind the 14 new bytes. One file in the folder shows that
// no temporary file is left.
TEST_F(TextFiles, SaveReplacesTheWholeFileAndOpenReadsItBack) {
  const fs::path file = folder_ / "incrocio.sem";
  write_bytes(file, std::string(500, 'x'));
  write_text_file(file, Lines{"uno", "perché"});
  EXPECT_EQ(bytes_of(file), "uno\r\nperch\xE9\r\n");
  EXPECT_EQ(read_text_file(file), (Lines{"uno", "perché"}));
  EXPECT_EQ(files_in_folder(), 1u);  // no temporary file left beside it
}

// Messages are "Cannot open file" or "Cannot create file", the quoted path, and the system's
// reason. Saving onto a directory fails without touching what it holds.
TEST_F(TextFiles, FilesThatCannotBeOpenedOrCreated) {
  const fs::path missing = folder_ / "manca.sem";
  EXPECT_EQ(message_of([&] { read_text_file(missing); }),
            "Cannot open file \"" + missing.string() + "\". No such file or directory");
  EXPECT_EQ(message_of([&] { read_text_file(folder_); }),
            "Cannot open file \"" + folder_.string() + "\". Is a directory");

  const fs::path in_missing_folder = folder_ / "manca" / "x.sem";
  EXPECT_EQ(message_of([&] { write_text_file(in_missing_folder, Lines{"a"}); }),
            "Cannot create file \"" + in_missing_folder.string() + "\". No such file or directory");

  const fs::path a_folder = folder_ / "cartella";
  fs::create_directory(a_folder);
  write_bytes(a_folder / "dentro.txt", "resta");
  EXPECT_EQ(message_of([&] { write_text_file(a_folder, Lines{"a"}); }),
            "Cannot create file \"" + a_folder.string() + "\". Is a directory");
  EXPECT_EQ(bytes_of(a_folder / "dentro.txt"), "resta");
  EXPECT_EQ(files_in_folder(), 1u);
}

TEST_F(TextFiles, ReadingStopsAtTheBound) {
  // A regular file is refused by its size before it is read; a device without end after the bound.
  const fs::path large = folder_ / "grande.sem";
  const std::string too_large = "File too large (more than 1048576 bytes)";
  // The comma operator creates the empty file first and then passes its path to resize_file, which
  // fills it with zero bytes.
  fs::resize_file((write_bytes(large, ""), large), kMostTextFileBytes + 1);
  EXPECT_EQ(message_of([&] { read_text_file(large); }), "Cannot open file \"" + large.string() + "\". " + too_large);
  fs::resize_file(large, kMostTextFileBytes);
  // A file of exactly kMostTextFileBytes zero bytes is accepted; with no break in it, it reads as
  // one line.
  EXPECT_EQ(read_text_file(large).size(), 1u);
  // /dev/zero never ends, so it is stopped at the bound; /dev/null is read as empty.
  EXPECT_EQ(message_of([&] { read_text_file("/dev/zero"); }), "Cannot open file \"/dev/zero\". " + too_large);
  EXPECT_EQ(read_text_file("/dev/null"), Lines{});

  std::istringstream endless(std::string(kMostTextFileBytes + 1, 'x'));
  EXPECT_THROW(read_text_lines(endless), std::ios_base::failure);
  std::istringstream bounded(std::string(kMostTextFileBytes, 'x'));
  EXPECT_EQ(read_text_lines(bounded).size(), 1u);
}

// The link stays a link and its target receives the new bytes.
TEST_F(TextFiles, SavingThroughALinkReplacesTheFileItPointsTo) {
  const fs::path file = folder_ / "vero.sem";
  const fs::path link = folder_ / "collegamento.sem";
  write_bytes(file, "vecchio");
  fs::create_symlink(file, link);
  write_text_file(link, Lines{"nuovo"});
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(bytes_of(file), "nuovo\r\n");
}

#ifdef __linux__
// 200 lines of 60 characters plus CRLF make 12400 bytes, far over the 1000-byte limit, so the
// write stops partway.
TEST_F(TextFiles, ASaveThatFailsWhileWritingLeavesTheOldFileWhole) {
  // State: an old file. Action: a save that the file-size limit stops halfway.
  // Expected: the error, the old file as it was, no temporary file.
  const fs::path file = folder_ / "incrocio.sem";
  const std::string old_bytes = "vecchio contenuto\r\n";
  write_bytes(file, old_bytes);
  const Lines many_lines(200, std::string(60, 'n'));

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Without ignoring SIGXFSZ, passing the limit would end the process instead of failing the
  // write.
  const auto saved_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string message = message_of([&] { write_text_file(file, many_lines); });
  // The limit and the handler are restored before any EXPECT, so the tests that follow run under
  // the normal settings.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, saved_handler);

  // The error the system reports for going over the limit appears as "File too large". The old
  // bytes and a single file in the folder show the failed save changed nothing.
  EXPECT_EQ(message, "Cannot create file \"" + file.string() + "\". File too large");
  EXPECT_EQ(bytes_of(file), old_bytes);
  EXPECT_EQ(files_in_folder(), 1u);
}
#endif

}  // namespace
}  // namespace vialtra
