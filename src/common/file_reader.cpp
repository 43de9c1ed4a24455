// The bounded file reader: a file's whole content, refused before it is read when it is too large.
#include "file_reader.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include "posix_file.hpp"

namespace vialtra {

std::string too_large_reason(std::size_t most_bytes) {
  return "File too large (more than " + std::to_string(most_bytes) + " bytes)";
}

std::string read_file(const std::filesystem::path& path, std::size_t most_bytes) {
  const posix::Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  if (!file.is_open()) throw cannot_open(path, error_reason(errno));
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) throw cannot_open(path, error_reason(errno));
  if (S_ISDIR(status.st_mode)) throw cannot_open(path, error_reason(EISDIR));
  if (S_ISREG(status.st_mode) && static_cast<unsigned long long>(status.st_size) > most_bytes) {
    throw cannot_open(path, too_large_reason(most_bytes));
  }
  std::string bytes;
  if (S_ISREG(status.st_mode)) bytes.reserve(static_cast<std::size_t>(status.st_size));
  // One byte past the bound tells a file that grew, a device or a pipe beyond it.
  if (const int error = posix::read_up_to(file.get(), bytes, most_bytes + 1); error != 0) {
    throw cannot_open(path, error_reason(error));
  }
  if (bytes.size() > most_bytes) throw cannot_open(path, too_large_reason(most_bytes));
  return bytes;
}

}  // namespace vialtra
