// A fresh folder of its own for each file test, with the small helpers the file tests share, and a
// file system of 64 KB mounted on it where the machine allows, to fill it up.
#pragma once

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

#include "file_error.hpp"

namespace vialtra::testing {

class ScratchFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of its own: the suites of several builds may run at the same time.
    folder_ =
        std::filesystem::temp_directory_path() / ("vialtra_files_" + std::to_string(std::random_device()()) + "_" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  static std::string bytes_of(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  static void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::size_t files_in(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
  }
  std::size_t files_in_folder() const { return files_in(folder_); }
  // The message of the FileError the action throws, or "no error".
  static std::string message_of(const std::function<void()>& action) {
    try {
      action();
    } catch (const FileError& error) {
      return error.what();
    }
    return "no error";
  }

  std::filesystem::path folder_;
};

/// The scratch folder holds a tmpfs of 64 KB of its own; the test is skipped, with the reason,
/// where the machine does not let it mount one (only root may).
class TinyFileSystem : public ScratchFolder {
 protected:
  void SetUp() override {
    ScratchFolder::SetUp();
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0) {
      GTEST_SKIP() << "a 64 KB tmpfs cannot be mounted here: " << std::strerror(errno);
    }
    mounted_ = true;
  }
  void TearDown() override {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    ScratchFolder::TearDown();
  }

  /// Fills the file system with a file "filler" but for about `room` bytes.
  void fill_leaving(std::size_t room) {
    struct statvfs space {};
    ASSERT_EQ(::statvfs(folder_.c_str(), &space), 0);
    const std::size_t free_bytes = static_cast<std::size_t>(space.f_bavail) * space.f_frsize;
    ASSERT_GT(free_bytes, room);
    write_bytes(folder_ / "filler", std::string(free_bytes - room, 'f'));
  }

 private:
  bool mounted_ = false;
};

}  // namespace vialtra::testing
