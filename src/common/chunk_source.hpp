// Inputs read in pieces, never whole: a file of any length, or a text in memory cut where a test likes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>

#include "posix_file.hpp"

namespace vialtra {

/// Where an input comes from, piece by piece.
class ChunkSource {
 public:
  virtual ~ChunkSource() = default;
  /// @brief Puts the next bytes into `buffer`; returns how many, 0 at the end.
  /// @throws FileError when they cannot be read.
  virtual std::size_t read(std::span<char> buffer) = 0;
};

/// A file read in pieces (a regular file, a device or a pipe).
class FileChunks final : public ChunkSource {
 public:
  /// @throws FileError "Cannot open file "PATH". REASON", a folder among them.
  explicit FileChunks(const std::filesystem::path& path);
  /// @throws FileError "Cannot open file "PATH". REASON" when a read fails.
  std::size_t read(std::span<char> buffer) override;

 private:
  std::filesystem::path path_;
  posix::Descriptor file_;
};

/// A text in memory, given in pieces of at most `piece` bytes.
class TextChunks final : public ChunkSource {
 public:
  explicit TextChunks(std::string text, std::size_t piece = 64 * 1024) : text_(std::move(text)), piece_(piece) {}
  std::size_t read(std::span<char> buffer) override;

 private:
  std::string text_;
  std::size_t piece_;
  std::size_t position_ = 0;
};

}  // namespace vialtra
