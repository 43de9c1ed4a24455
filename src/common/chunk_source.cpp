// Inputs read in pieces, never whole: a file of any length, or a text in memory cut where a test likes.
#include "chunk_source.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "file_error.hpp"

namespace vialtra {

FileChunks::FileChunks(const std::filesystem::path& path)
    : path_(path), file_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY)) {
  if (!file_.is_open()) throw cannot_open(path, error_reason(errno));
  struct stat status {};
  if (::fstat(file_.get(), &status) != 0) throw cannot_open(path, error_reason(errno));
  if (S_ISDIR(status.st_mode)) throw cannot_open(path, error_reason(EISDIR));
}

std::size_t FileChunks::read(std::span<char> buffer) {
  while (true) {
    const ssize_t count = ::read(file_.get(), buffer.data(), buffer.size());
    if (count >= 0) return static_cast<std::size_t>(count);
    if (errno != EINTR) throw cannot_open(path_, error_reason(errno));
  }
}

std::size_t TextChunks::read(std::span<char> buffer) {
  const std::size_t count = std::min({buffer.size(), piece_, text_.size() - position_});
  std::memcpy(buffer.data(), text_.data() + position_, count);
  position_ += count;
  return count;
}

}  // namespace vialtra
