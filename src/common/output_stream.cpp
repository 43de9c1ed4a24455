// Checked output on a descriptor (the runner's stdout and stderr), and a ByteSink over such a stream.
#include "output_stream.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "posix_file.hpp"

namespace vialtra {

// With `open` false the buffer starts out holding EBADF, so drain and xsputn refuse every byte
// from the first write on.
DescriptorBuffer::DescriptorBuffer(int descriptor, bool open) : descriptor_(descriptor), error_(open ? 0 : EBADF) {
  // The whole 64 KiB array is the put area, so bytes collect in it until overflow, xsputn or sync
  // drains them.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

bool DescriptorBuffer::drain() {
  const auto pending = static_cast<std::size_t>(pptr() - pbase());
  // After a failure the waiting bytes are not written, and error_ keeps the first error number.
  if (error_ == 0 && pending > 0) error_ = posix::write_all(descriptor_, std::string_view(pbase(), pending));
  // The put area is emptied whether or not the write succeeded, so bytes that wait after a failure
  // are dropped.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return error_ == 0;
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type character) {
  if (!drain()) return traits_type::eof();
  // An eof argument only asks for a flush: after draining, not_eof reports success without storing
  // a byte.
  if (traits_type::eq_int_type(character, traits_type::eof())) return traits_type::not_eof(character);
  *pptr() = traits_type::to_char_type(character);
  pbump(1);
  return character;
}

std::streamsize DescriptorBuffer::xsputn(const char* bytes, std::streamsize count) {
  if (error_ != 0) return 0;
  const auto room = static_cast<std::streamsize>(epptr() - pptr());
  // With 100 bytes of room, a 60-byte piece is only copied in, and a 200-byte piece takes the
  // direct path below.
  if (count <= room) {
    traits_type::copy(pptr(), bytes, static_cast<std::size_t>(count));
    pbump(static_cast<int>(count));
    return count;
  }
  // A piece larger than the room left goes straight through after what waits.
  if (!drain()) return 0;
  // The buffered bytes go out first, so byte order is kept and the large piece is not copied
  // through the array.
  error_ = posix::write_all(descriptor_, std::string_view(bytes, static_cast<std::size_t>(count)));
  // Returning 0 makes the ostream set badbit, which output_error then reports.
  return error_ == 0 ? count : 0;
}

// A failed drain returns -1, so flush sets badbit on the stream.
int DescriptorBuffer::sync() { return drain() ? 0 : -1; }

int output_error(const std::ostream& out) {
  // Only a DescriptorBuffer keeps a system error number; for any other buffer the stream state
  // decides.
  if (const auto* buffer = dynamic_cast<const DescriptorBuffer*>(out.rdbuf()); buffer != nullptr) {
    if (buffer->error() != 0) return buffer->error();
  }
  // EIO is used for a stream that failed without giving an error number.
  return out.good() ? 0 : EIO;
}

void check_output(const std::ostream& out) {
  if (const int error = output_error(out); error != 0) throw OutputError(error);
}

void StreamSink::write(std::string_view bytes) {
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  check_output(out_);
}

std::array<bool, 3> occupy_standard_descriptors() {
  std::array<bool, 3> open{};
  for (int descriptor = 0; descriptor < 3; ++descriptor) {
    // fcntl fails with EBADF only on a closed descriptor; any other result counts as open.
    open[static_cast<std::size_t>(descriptor)] = ::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF;
    if (open[static_cast<std::size_t>(descriptor)]) continue;
    // open() returns the lowest free descriptor: this one.
    const int placeholder = ::open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY);
    // If open returned some other descriptor, this one is still free, and the spare is closed
    // again.
    if (placeholder >= 0 && placeholder != descriptor) ::close(placeholder);
  }
  return open;
}

}  // namespace vialtra
