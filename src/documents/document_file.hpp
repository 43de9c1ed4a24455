// The bytes of a document file: read within a size limit, written whole or not at all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vialtra::documents {

/// A document larger than this is refused before it is read: a study of a thousand
/// signalized intersections takes about 6 MiB.
inline constexpr std::uintmax_t kMaxDocumentBytes = std::uintmax_t{32} << 20;

/// @brief The whole file's bytes. A file over `limit` bytes is refused as soon as that is
/// known (from its size, or after limit + 1 bytes read), so it is never read whole.
/// @throws DocumentError with the reason in Italian: missing, a folder, unreadable, too large.
std::string read_document_bytes(const std::filesystem::path& path, std::uintmax_t limit = kMaxDocumentBytes);

/// @brief Writes the bytes as the file's whole content: the file holds either its old content
/// or all the bytes. Every document is written through this one function.
/// @throws DocumentError with the reason in Italian; the file is then untouched.
void write_document_bytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace vialtra::documents
