// The error of a file that cannot be opened or created: its message is what the error box shows.
#pragma once

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

namespace vialtra {

/// A file that cannot be opened or created; what() is the message the error box shows.
class FileError : public std::runtime_error {
 public:
  explicit FileError(const std::string& message, std::string reason = {})
      : std::runtime_error(message), reason_(std::move(reason)) {}
  /// The operating system's reason alone, for messages of other forms.
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

/// The operating system's text for an error number; 0 stands for an input/output error.
inline std::string error_reason(int error_number) {
  return std::generic_category().message(error_number == 0 ? EIO : error_number);
}

/// "Cannot open file "PATH". REASON"
inline FileError cannot_open(const std::filesystem::path& path, const std::string& reason) {
  return FileError("Cannot open file \"" + path.string() + "\". " + reason, reason);
}

/// "Cannot create file "PATH". REASON"
inline FileError cannot_create(const std::filesystem::path& path, const std::string& reason) {
  return FileError("Cannot create file \"" + path.string() + "\". " + reason, reason);
}

}  // namespace vialtra
