// The one checked file writer: every file the program writes is written whole or not at all.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "file_error.hpp"

namespace vialtra {

/// Takes a file's bytes in order, as a producer streams them.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  /// @throws std::system_error when the bytes cannot all be written.
  virtual void write(std::string_view bytes) = 0;
};

/// Streams a file's whole content into the sink, piece by piece (for outputs too large for memory).
using ByteProducer = std::function<void(ByteSink& sink)>;

/// Writes a file's whole content itself, at the path it is given (for a library that writes to a name).
using FileProducer = std::function<void(const std::filesystem::path& temporary)>;

// How each of the three calls below writes, whatever produces the bytes:
// - A new file or a file with one name: the content goes into a new file with a short name of its own
//   in the target's folder; every write, the sync and the close are checked; the new file takes the
//   old one's permissions, owner and group, and is then renamed over the target (the folder synced).
// - A symbolic link: the file it points to is written (created when the link dangles); the link stays.
// - A file with other hard links, a folder where no file can be created, an owner or group the program
//   may not give to a new file: the file is written in place, so that it keeps its links, its owner and
//   its identity. The whole new content is ready first (in memory, or in a file of the system's
//   temporary folder); the space is reserved before the first byte changes, so that a full disk, a
//   quota or a size limit leave the file as it was; then it is overwritten, cut to its new length and
//   synced. Only a device that fails during those writes can leave it partly written.
// - A folder, a device, a pipe, a socket, or the program's own standard output or error: refused,
//   never opened, never replaced.
// On any failure the new file is removed, the target keeps its old content, and a FileError
// "Cannot create file "PATH". REASON" is thrown, PATH as the caller gave it.

/// @brief Writes `bytes` as the whole content of the file at `path`.
/// @throws FileError when the file cannot be written whole; it is then as it was.
void write_file(const std::filesystem::path& path, std::string_view bytes);

/// @brief Writes what `produce` streams into its sink as the whole content of the file at `path`.
/// An exception from the producer ends the save with the target untouched and goes on to the caller.
/// @throws FileError when the file cannot be written whole; it is then as it was.
void write_file(const std::filesystem::path& path, const ByteProducer& produce);

/// @brief Lets `produce` write a file at a temporary path, then puts that file in place of `path`.
/// An exception from the producer ends the save with the target untouched and goes on to the caller.
/// @throws FileError when the file cannot be written whole; it is then as it was.
void write_file_through(const std::filesystem::path& path, const FileProducer& produce);

}  // namespace vialtra
