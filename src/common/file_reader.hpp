// The bounded file reader: a file's whole content, refused before it is read when it is too large.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "file_error.hpp"

namespace vialtra {

/// @brief The whole content of the file at `path`, of at most `most_bytes` bytes. A regular
/// file's size is checked before anything is read; a device or a pipe is read up to the bound.
/// @throws FileError "Cannot open file "PATH". REASON" when it cannot be opened or read, when it
/// is a folder, and "Cannot open file "PATH". File too large (more than N bytes)" beyond the bound.
std::string read_file(const std::filesystem::path& path, std::size_t most_bytes);

/// The reason given for a file beyond the bound.
std::string too_large_reason(std::size_t most_bytes);

}  // namespace vialtra
