// The few POSIX file calls behind the file writer, the bounded reader and the checked output: each
// returns the error number it met (0 for none), so that callers can name the reason.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vialtra::posix {

/// An open file descriptor, closed when it goes out of scope (unchecked: call close() to check).
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  ~Descriptor();
  Descriptor(Descriptor&& other) noexcept : descriptor_(other.release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return descriptor_; }
  bool is_open() const { return descriptor_ >= 0; }
  int release();
  /// Closes the descriptor; returns the error number close() reported (0 for none).
  int close();

 private:
  int descriptor_ = -1;
};

/// @brief Writes every byte, after partial writes, interruptions and (for a descriptor set
/// non-blocking by someone else) waits until it takes more; returns 0 or the error number.
/// A write that takes nothing without an error counts as an input/output error.
int write_all(int descriptor, std::string_view bytes);

/// @brief Like write_all, at the given offset of a regular file.
int write_all_at(int descriptor, std::string_view bytes, long long offset);

/// @brief Appends to `bytes` what the descriptor gives until its end, but at most `limit`
/// bytes in all; returns 0 or the error number. Stops at the limit without reading further.
int read_up_to(int descriptor, std::string& bytes, std::size_t limit);

/// @brief Copies the first `size` bytes of `from` (read from its offset 0) to `to` from its
/// offset 0, in pieces; returns 0 or the error number (EIO when `from` ends early).
int copy_at_start(int from, int to, long long size);

}  // namespace vialtra::posix
