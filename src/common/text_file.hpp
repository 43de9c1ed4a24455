// Text files as lists of lines: byte-order-mark detection, Windows-1252, CR LF, whole-or-nothing saving.
#pragma once

#include <cstddef>
#include <filesystem>
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "file_error.hpp"

namespace vialtra {

/// The largest text file the program reads: an intersection file takes about a kilobyte, and a
/// text a thousand times longer would only fill the fields and the diagram with what nobody reads.
inline constexpr std::size_t kMostTextFileBytes = 1024 * 1024;

/// @brief A whole file's bytes as UTF-8 text: after a byte-order mark of UTF-8,
/// UTF-16 little-endian or UTF-16 big-endian decoded accordingly (the mark dropped),
/// otherwise as Windows-1252. Malformed sequences become U+FFFD.
std::string decode_text(std::string_view bytes);

/// @brief Splits text into lines at CR LF, a lone CR and a lone LF; a final line
/// break makes no empty last line, and an empty text has no lines.
std::vector<std::string> split_lines(std::string_view text);

/// @brief UTF-8 text as Windows-1252 bytes; a character the code page lacks
/// (and a malformed UTF-8 sequence) becomes "?".
std::string windows_1252_bytes(std::string_view utf8);

/// @brief The lines as Windows-1252 bytes, each ended by CR LF, the last one included.
std::string encode_lines(std::span<const std::string> lines);

/// @brief Reads a whole stream of at most `most_bytes` bytes as lines (decode_text, then split_lines).
/// @throws std::ios_base::failure when the stream fails before its end or goes on beyond the bound.
std::vector<std::string> read_text_lines(std::istream& in, std::size_t most_bytes = kMostTextFileBytes);

/// @brief Writes encode_lines(lines) to the stream and flushes it.
/// @throws std::ios_base::failure when the stream does not take every byte.
void write_text_lines(std::ostream& out, std::span<const std::string> lines);

/// @brief Reads a whole file of at most kMostTextFileBytes bytes as lines.
/// @throws FileError "Cannot open file "PATH". REASON" when it cannot be opened or read, or is larger.
std::vector<std::string> read_text_file(const std::filesystem::path& path);

/// @brief Writes encode_lines(lines) through the file writer: the target holds either its old
/// content or all the lines.
/// @throws FileError "Cannot create file "PATH". REASON"; the target is then untouched.
void write_text_file(const std::filesystem::path& path, std::span<const std::string> lines);

}  // namespace vialtra
