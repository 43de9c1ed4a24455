// The few POSIX file calls behind the file writer, the bounded reader and the checked output.
#include "posix_file.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace vialtra::posix {
namespace {

// A piece that keeps memory small and system calls few.
constexpr std::size_t kPieceBytes = 64 * 1024;

// Waits until a non-blocking descriptor takes bytes again; false when it cannot.
bool wait_until_writable(int descriptor) {
  // Waits with no timeout (−1) for POLLOUT; a signal that interrupts poll restarts the wait.
  pollfd watched{descriptor, POLLOUT, 0};
  while (::poll(&watched, 1, -1) < 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

}  // namespace

// A negative value means the object owns no descriptor.
Descriptor::~Descriptor() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  if (this != &other) {
    // The descriptor already held is closed before this object takes the other's, and release
    // leaves the other holding −1.
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = other.release();
  }
  return *this;
}

int Descriptor::release() {
  const int descriptor = descriptor_;
  descriptor_ = -1;
  return descriptor;
}

int Descriptor::close() {
  if (descriptor_ < 0) return EBADF;
  // Linux releases the descriptor even when close() reports an error: never close it twice.
  const int result = ::close(release());
  // EINTR counts as success because the descriptor is gone either way; any other failure returns
  // its error number.
  return result == 0 || errno == EINTR ? 0 : errno;
}

int write_all(int descriptor, std::string_view bytes) {
  // Loops over short writes until every byte is taken; returns 0 on success, else an error number.
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written == 0) {
      // A write that takes nothing from a non-empty piece would loop forever, so it is reported as
      // EIO.
      return EIO;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // A non-blocking descriptor that is full is waited on, then the same bytes are tried again.
      if (!wait_until_writable(descriptor)) return errno;
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

// The same loop with pwrite at an explicit offset, advanced by each short write; the descriptor's
// file position is never used.
int write_all_at(int descriptor, std::string_view bytes, long long offset) {
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(descriptor, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      offset += written;
    } else if (written == 0) {
      return EIO;
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

int read_up_to(int descriptor, std::string& bytes, std::size_t limit) {
  std::size_t room = limit;
  // The buffer is at most 64 KiB and at least one byte, even when the limit is zero.
  std::vector<char> piece(std::min(kPieceBytes, std::max<std::size_t>(limit, 1)));
  while (room > 0) {
    const ssize_t got = ::read(descriptor, piece.data(), std::min(piece.size(), room));
    // End of file ends with success; bytes keeps its earlier content with whatever arrived
    // appended.
    if (got == 0) return 0;
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.append(piece.data(), static_cast<std::size_t>(got));
    room -= static_cast<std::size_t>(got);
  }
  // Stops after exactly `limit` bytes, even if more remain to be read.
  return 0;
}

// Copies the first `size` bytes of `from` to the same offsets in `to`, using neither descriptor's
// file position.
int copy_at_start(int from, int to, long long size) {
  std::vector<char> piece(kPieceBytes);
  for (long long offset = 0; offset < size;) {
    const auto wanted = static_cast<std::size_t>(std::min<long long>(size - offset, kPieceBytes));
    const ssize_t got = ::pread(from, piece.data(), wanted, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    // A source that ends before `size` counts as an error, not as a short copy.
    if (got == 0) return EIO;
    if (const int error = write_all_at(to, std::string_view(piece.data(), static_cast<std::size_t>(got)), offset);
        error != 0) {
      return error;
    }
    offset += got;
  }
  return 0;
}

}  // namespace vialtra::posix
