// Text files as lists of lines: byte-order-mark detection, Windows-1252, CR LF, whole-or-nothing saving.
#include "text_file.hpp"

#include <array>

#include "file_reader.hpp"
#include "file_writer.hpp"

namespace vialtra {
namespace {

// U+FFFD stands in for every byte sequence or UTF-16 unit that cannot be decoded.
constexpr char32_t kReplacement = 0xFFFD;

// Windows-1252 bytes 0x80..0x9F; the five bytes the code page leaves undefined map
// to the C1 control of the same value, as the system's own conversion does, so
// every byte reads back as it was written.
constexpr std::array<char32_t, 32> kHighControls = {{
    // clang-format off
    // 0x80    0x81    0x82    0x83    0x84    0x85    0x86    0x87
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    // 0x88    0x89    0x8A    0x8B    0x8C    0x8D    0x8E    0x8F
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    // 0x90    0x91    0x92    0x93    0x94    0x95    0x96    0x97
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    // 0x98    0x99    0x9A    0x9B    0x9C    0x9D    0x9E    0x9F
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    // clang-format on
}};

// Encodes one code point in one to four bytes, by its range. Every caller in this file passes a
// value up to U+10FFFF. For example, U+00E9 gives 0xC3 (0xC0 | 0x03) and then 0xA9 (0x80 | 0x29).
void append_utf8(std::string& text, char32_t code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (code >> 18));
    text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The code point at `position`, which moves past it; a malformed or overlong
// sequence, a surrogate or a value above U+10FFFF gives U+FFFD for its first byte.
char32_t next_code_point(std::string_view text, std::size_t& position) {
  const auto byte_at = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
  const unsigned char lead = byte_at(position);
  // Only the lead byte is consumed until the whole sequence checks out. So a replacement skips
  // just that byte, and the bytes after it are read again as leads. For example, a truncated
  // "\xE2\x82" gives two U+FFFD.
  ++position;
  if (lead < 0x80) return lead;
  int continuation = 0;
  char32_t code = 0;
  char32_t smallest = 0;
  // The lead ranges leave out 0xC0 and 0xC1, which could only start an overlong two-byte form.
  // They also leave out 0xF5 and above, which would exceed U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    continuation = 1, code = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    continuation = 2, code = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    continuation = 3, code = lead & 0x07, smallest = 0x10000;
  } else {
    return kReplacement;
  }
  if (text.size() - position < static_cast<std::size_t>(continuation)) return kReplacement;
  for (int index = 0; index < continuation; ++index) {
    const unsigned char next = byte_at(position + static_cast<std::size_t>(index));
    if ((next & 0xC0) != 0x80) return kReplacement;
    code = (code << 6) | (next & 0x3F);
  }
  // `smallest` catches the overlong forms that the lead ranges still allow. For example, E0 80 80
  // decodes to 0, which is below 0x800.
  if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return kReplacement;
  position += static_cast<std::size_t>(continuation);
  return code;
}

std::string decode_utf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t position = 0; position < bytes.size();) append_utf8(text, next_code_point(bytes, position));
  return text;
}

std::string decode_utf16(std::string_view bytes, bool big_endian) {
  const auto unit_at = [&](std::size_t index) -> char32_t {
    const auto first = static_cast<unsigned char>(bytes[index]);
    const auto second = static_cast<unsigned char>(bytes[index + 1]);
    return big_endian ? (first << 8) | second : (second << 8) | first;
  };
  std::string text;
  text.reserve(bytes.size());
  std::size_t index = 0;
  // A high surrogate pairs only when both bytes of the next unit exist and that unit is a low
  // surrogate. For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
  for (; index + 1 < bytes.size(); index += 2) {
    const char32_t unit = unit_at(index);
    if (unit >= 0xD800 && unit <= 0xDBFF && index + 3 < bytes.size()) {
      const char32_t low = unit_at(index + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        append_utf8(text, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        index += 2;
        continue;
      }
    }
    // An unpaired surrogate becomes U+FFFD, and the unit after an unpaired high surrogate is read
    // again on its own.
    append_utf8(text, unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit);
  }
  if (index < bytes.size()) append_utf8(text, kReplacement);  // an odd last byte
  return text;
}

std::string decode_windows_1252(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (const char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    append_utf8(text, code >= 0x80 && code <= 0x9F ? kHighControls[code - 0x80] : code);
  }
  return text;
}

char windows_1252_byte(char32_t code) {
  // Code points below 0x80 and from 0xA0 to 0xFF are their own byte. Other code points are
  // searched in the 32-entry table, where the found index plus 0x80 is the byte.
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
  for (std::size_t index = 0; index < kHighControls.size(); ++index) {
    if (kHighControls[index] == code) return static_cast<char>(0x80 + index);
  }
  return '?';
}

bool starts_with_bytes(std::string_view bytes, std::string_view mark) { return bytes.substr(0, mark.size()) == mark; }

}  // namespace

std::string decode_text(std::string_view bytes) {
  if (starts_with_bytes(bytes, "\xEF\xBB\xBF")) return decode_utf8(bytes.substr(3));
  if (starts_with_bytes(bytes, "\xFF\xFE")) return decode_utf16(bytes.substr(2), false);
  if (starts_with_bytes(bytes, "\xFE\xFF")) return decode_utf16(bytes.substr(2), true);
  // Without a recognised mark, every byte is a Windows-1252 character. So UTF-8 text that lacks
  // the mark decodes each non-ASCII character as several characters.
  return decode_windows_1252(bytes);
}

std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // For example, "a\r\n\nb\r" gives "a", "" and "b". CR LF counts as one break, the lone LF ends
  // an empty line, and nothing follows the final CR.
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

std::string windows_1252_bytes(std::string_view utf8) {
  std::string bytes;
  bytes.reserve(utf8.size());
  for (std::size_t position = 0; position < utf8.size();) bytes += windows_1252_byte(next_code_point(utf8, position));
  return bytes;
}

std::string encode_lines(std::span<const std::string> lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += windows_1252_bytes(line);
    // The last line is ended too. So split_lines gives back the same lines, as long as they hold
    // no line breaks and no characters outside the code page.
    bytes += "\r\n";
  }
  return bytes;
}

std::vector<std::string> read_text_lines(std::istream& in, std::size_t most_bytes) {
  std::string bytes;
  std::array<char, 64 * 1024> piece{};
  // One byte past the bound tells a stream that goes on beyond it.
  while (bytes.size() <= most_bytes && in.read(piece.data(), static_cast<std::streamsize>(piece.size()))) {
    bytes.append(piece.data(), piece.size());
  }
  // A short last read sets eof and fail together, while only bad marks a read error. The partial
  // piece is therefore appended only at the end of the stream.
  if (in.bad()) throw std::ios_base::failure("the file could not be read");
  if (in.eof()) bytes.append(piece.data(), static_cast<std::size_t>(in.gcount()));
  if (bytes.size() > most_bytes) throw std::ios_base::failure(too_large_reason(most_bytes));
  return split_lines(decode_text(bytes));
}

void write_text_lines(std::ostream& out, std::span<const std::string> lines) {
  const std::string bytes = encode_lines(lines);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The flush comes before the check, so an error left in the stream's buffer still fails the
  // call.
  out.flush();
  if (!out) throw std::ios_base::failure("the file could not be written");
}

std::vector<std::string> read_text_file(const std::filesystem::path& path) {
  return split_lines(decode_text(read_file(path, kMostTextFileBytes)));
}

void write_text_file(const std::filesystem::path& path, std::span<const std::string> lines) {
  write_file(path, encode_lines(lines));
}

}  // namespace vialtra
