// Checked output on a descriptor (the runner's stdout and stderr): every byte reaches it or the
// failure and its reason are kept, and a ByteSink that writes into such a stream in place.
#pragma once

#include <array>
#include <ostream>
#include <streambuf>
#include <string_view>
#include <system_error>

#include "file_writer.hpp"

namespace vialtra {

/// A stream buffer over a descriptor. Every write(2) is checked; after the first failure it
/// takes nothing more and keeps that failure's error number.
class DescriptorBuffer final : public std::streambuf {
 public:
  /// With `open` false the descriptor was closed when the program started: every write fails with EBADF.
  explicit DescriptorBuffer(int descriptor, bool open = true);
  DescriptorBuffer(const DescriptorBuffer&) = delete;
  DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;
  /// The error number of the first failed write; 0 while every write succeeded.
  int error() const { return error_; }

 protected:
  int_type overflow(int_type character) override;
  std::streamsize xsputn(const char* bytes, std::streamsize count) override;
  int sync() override;

 private:
  bool drain();

  int descriptor_;
  int error_ = 0;
  std::array<char, 64 * 1024> buffer_{};
};

/// An output stream that no longer takes bytes.
class OutputError : public std::system_error {
 public:
  explicit OutputError(int error_number) : std::system_error(error_number, std::generic_category()) {}
};

/// @brief Why the stream stopped taking bytes: its DescriptorBuffer's error number, an
/// input/output error for another buffer, 0 while the stream is good.
int output_error(const std::ostream& out);

/// @brief Throws OutputError when the stream has stopped taking bytes.
void check_output(const std::ostream& out);

/// Writes a file's bytes in place into an open stream (standard output, for "-"), checked after each piece.
class StreamSink final : public ByteSink {
 public:
  explicit StreamSink(std::ostream& out) : out_(out) {}
  /// @throws OutputError when the stream does not take the bytes.
  void write(std::string_view bytes) override;

 private:
  std::ostream& out_;
};

/// @brief Makes sure that descriptors 0, 1 and 2 are open, opening "/dev/null" on any that was
/// closed, so that no file the program opens later takes the place of stdin, stdout or stderr.
/// Returns, for each of the three, whether it was open.
std::array<bool, 3> occupy_standard_descriptors();

}  // namespace vialtra
