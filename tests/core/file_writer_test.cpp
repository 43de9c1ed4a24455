// The one file writer: whole or not at all, whatever produces the bytes and whatever the target is.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "file_writer.hpp"
#include "scratch_folder.hpp"

namespace vialtra {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
const std::string kNotRegular = "Not a regular file: a device, a pipe or a socket is never replaced";

// The three ways a file's content reaches the writer.
struct Producer {
  const char* what;
  std::function<void(const fs::path&, const std::string&)> write;
};

void write_in_pieces(const fs::path& path, const std::string& bytes) {
  write_file(path, [&](ByteSink& sink) {
    for (std::size_t at = 0; at < bytes.size(); at += 1000) sink.write(std::string_view(bytes).substr(at, 1000));
  });
}

// As a library that writes to a name would: it reports its own failures.
void write_by_name(const fs::path& path, const std::string& bytes) {
  write_file_through(path, [&](const fs::path& temporary) {
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    const bool written = file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int error = errno;
    if (file == nullptr || std::fclose(file) != 0 || !written) {
      throw std::system_error(written ? errno : error, std::generic_category(), "the library");
    }
  });
}

const Producer kProducers[] = {
    {"bytes in memory", [](const fs::path& path, const std::string& bytes) { write_file(path, bytes); }},
    {"streamed in pieces", write_in_pieces},
    {"written by name", write_by_name},
};

// The message of whatever the action throws, or "no error".
std::string failure_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "no error";
}

ino_t identity_of(const fs::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// For its scope, the effective user and group of an ordinary user: "nobody" when the test runs
// as root, who may write anywhere; the test's own otherwise.
class OrdinaryUser {
 public:
  OrdinaryUser() {
    if (::geteuid() != 0) return;
    switched_ = true;
    failed_ = ::setegid(kNobody) != 0 || ::seteuid(kNobody) != 0;
  }
  ~OrdinaryUser() {
    if (!switched_) return;
    static_cast<void>(::seteuid(0));
    static_cast<void>(::setegid(0));
  }
  OrdinaryUser(const OrdinaryUser&) = delete;
  OrdinaryUser& operator=(const OrdinaryUser&) = delete;
  bool failed() const { return failed_; }

 private:
  bool switched_ = false;
  bool failed_ = false;
};

std::string refusal(const fs::path& path, const std::string& reason) {
  return "Cannot create file \"" + path.string() + "\". " + reason;
}

class FileWriter : public testing::ScratchFolder {};

TEST_F(FileWriter, EachProducerWritesTheWholeFileAndLeavesNothingBeside) {
  const fs::path file = folder_ / "incrocio.sem";
  const fs::path created = folder_ / "nuovo.sem";
  for (const Producer& producer : kProducers) {
    SCOPED_TRACE(producer.what);
    write_bytes(file, std::string(5000, 'x'));
    fs::permissions(file, fs::perms(0640));
    const std::string content = std::string(2500, 'n') + "\r\n";
    producer.write(file, content);
    EXPECT_EQ(bytes_of(file), content);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640));
    producer.write(created, "");
    EXPECT_TRUE(fs::is_regular_file(created));
    EXPECT_EQ(bytes_of(created), "");
    EXPECT_EQ(files_in_folder(), 2u);
    fs::remove(created);
  }
}

TEST_F(FileWriter, AProducerThatFailsLeavesTheOldFile) {
  const fs::path file = folder_ / "fasi.png";
  write_bytes(file, "vecchio");
  const ByteProducer encoder_fails = [](ByteSink& sink) {
    sink.write("mezzo");
    throw std::runtime_error("the encoder");
  };
  const FileProducer library_fails = [](const fs::path& temporary) {
    write_bytes(temporary, "mezzo");
    throw std::runtime_error("the library");
  };
  const FileProducer leaves_nothing = [](const fs::path& temporary) { fs::remove(temporary); };
  EXPECT_EQ(failure_of([&] { write_file(file, encoder_fails); }), "the encoder");
  EXPECT_EQ(failure_of([&] { write_file_through(file, library_fails); }), "the library");
  EXPECT_EQ(message_of([&] { write_file_through(file, leaves_nothing); }), refusal(file, "No such file or directory"));
  EXPECT_EQ(bytes_of(file), "vecchio");
  EXPECT_EQ(files_in_folder(), 1u);
}

TEST_F(FileWriter, WhatIsNotARegularFileIsRefusedUnopened) {
  // Opening a pipe that has no reader would wait for one: the alarm ends a test that waits.
  ::alarm(60);
  const fs::path pipe = folder_ / "tubo";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const fs::path socket_path = folder_ / "presa";
  const int socket_descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socket_path.c_str(), sizeof(address.sun_path) - 1);
  ASSERT_EQ(::bind(socket_descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  std::vector<fs::path> targets = {pipe, socket_path};
  // A device node of the test's own, where it may make one (as root): the null device's numbers.
  const fs::path device = folder_ / "nulla";
  if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) targets.push_back(device);
  const fs::path link_to_pipe = folder_ / "collegamento";
  fs::create_symlink(pipe, link_to_pipe);
  targets.push_back(link_to_pipe);

  for (const fs::path& target : targets) {
    SCOPED_TRACE(target.filename().string());
    const fs::file_type type = fs::symlink_status(target).type();
    for (const Producer& producer : kProducers) {
      EXPECT_EQ(message_of([&] { producer.write(target, "x"); }), refusal(target, kNotRegular));
    }
    EXPECT_EQ(fs::symlink_status(target).type(), type);
  }
  EXPECT_EQ(files_in_folder(), targets.size());
  ::close(socket_descriptor);
  ::alarm(0);
}

TEST_F(FileWriter, LinksAreFollowedAndKept) {
  // A symbolic link: the file it points to is written; the link stays a link.
  const fs::path file = folder_ / "vero.sem";
  const fs::path symbolic = folder_ / "simbolico.sem";
  write_bytes(file, "vecchio");
  fs::create_symlink("vero.sem", symbolic);
  write_file(symbolic, "nuovo");
  EXPECT_TRUE(fs::is_symlink(symbolic));
  EXPECT_EQ(bytes_of(file), "nuovo");

  // A dangling link, through a second one in another folder: the file at their end is created.
  fs::create_directory(folder_ / "altrove");
  fs::create_symlink("altrove/primo.sem", folder_ / "pendente.sem");
  fs::create_symlink("secondo.sem", folder_ / "altrove" / "primo.sem");
  write_in_pieces(folder_ / "pendente.sem", "creato");
  EXPECT_TRUE(fs::is_symlink(folder_ / "pendente.sem"));
  EXPECT_EQ(bytes_of(folder_ / "altrove" / "secondo.sem"), "creato");

  const fs::path loop = folder_ / "anello.sem";
  fs::create_symlink("anello.sem", loop);
  EXPECT_EQ(message_of([&] { write_file(loop, "x"); }), refusal(loop, "Too many levels of symbolic links"));

  // A hard link: the file is written in place, so both names keep one file, longer or shorter.
  const fs::path second_name = folder_ / "stesso.sem";
  fs::create_hard_link(file, second_name);
  const ino_t identity = identity_of(file);
  for (const Producer& producer : kProducers) {
    SCOPED_TRACE(producer.what);
    for (const std::string& content : {std::string(3000, 'h'), std::string("corto")}) {
      producer.write(second_name, content);
      EXPECT_EQ(bytes_of(file), content);
      EXPECT_EQ(identity_of(second_name), identity);
    }
  }
  EXPECT_EQ(fs::hard_link_count(file), 2u);
  EXPECT_EQ(files_in_folder(), 6u);
}

TEST_F(FileWriter, TheLongestNameTheSystemAllows) {
  const fs::path file = folder_ / (std::string(251, 'n') + ".sem");
  write_file(file, "primo");
  write_file(file, "secondo");
  EXPECT_EQ(bytes_of(file), "secondo");
  EXPECT_EQ(files_in_folder(), 1u);
}

TEST_F(FileWriter, AReadOnlyFolderKeepsItsWritableFilesWritable) {
  // State: a folder where the user may create nothing, holding a file the user may write; a
  // writable folder holding a file the user protected. Root, who may do anything, acts as nobody.
  const fs::path shut = folder_ / "chiusa";
  const fs::path file = shut / "incrocio.sem";
  const fs::path open = folder_ / "aperta";
  const fs::path protected_file = open / "protetto.sem";
  fs::create_directories(shut);
  fs::create_directories(open);
  write_bytes(file, "vecchio");
  write_bytes(protected_file, "intatto");
  fs::permissions(protected_file, fs::perms(0444));
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(open.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(protected_file.c_str(), kNobody, kNobody), 0);
  } else {
    fs::permissions(shut, fs::perms(0555));
  }
  const ino_t identity = identity_of(file);
  {
    const OrdinaryUser user;
    if (user.failed()) GTEST_SKIP() << "root cannot act as an ordinary user here";
    // Action: save the writable file, a new file beside it, the protected file.
    write_file(file, "nuovo");
    EXPECT_EQ(message_of([&] { write_file(shut / "nuovo.sem", "x"); }),
              refusal(shut / "nuovo.sem", "Permission denied"));
    EXPECT_EQ(message_of([&] { write_file(protected_file, "x"); }), refusal(protected_file, "Permission denied"));
  }
  // Expected: the writable file written in place, nothing created, the protected file as it was.
  EXPECT_EQ(bytes_of(file), "nuovo");
  EXPECT_EQ(identity_of(file), identity);
  EXPECT_EQ(files_in(shut), 1u);
  EXPECT_EQ(bytes_of(protected_file), "intatto");
  fs::permissions(shut, fs::perms(0755));
}

TEST_F(FileWriter, RootSavingOverAnotherUsersFileLeavesItTheirs) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may save over another user's file";
  const fs::path file = folder_ / "altrui.sem";
  write_bytes(file, "vecchio");
  ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
  fs::permissions(file, fs::perms(0640));
  write_file(file, "nuovo");
  struct stat status {};
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, kNobody);
  EXPECT_EQ(status.st_gid, kNobody);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(bytes_of(file), "nuovo");
}

class FullDisk : public testing::TinyFileSystem {};

TEST_F(FullDisk, ASaveThatDoesNotFitLeavesTheOldFileWhole) {
  // State: an old file on a 64 KB file system with about 8 KB left. Action: save 40 KB over it.
  // Expected: the error, the old file as it was, nothing left beside it.
  const fs::path file = folder_ / "fasi.png";
  const std::string old_bytes(1000, 'v');
  write_bytes(file, old_bytes);
  fill_leaving(8 * 1024);
  const std::string large(40 * 1024, 'n');
  for (const Producer& producer : kProducers) {
    SCOPED_TRACE(producer.what);
    const std::string failure = failure_of([&] { producer.write(file, large); });
    EXPECT_NE(failure.find("No space left on device"), std::string::npos) << failure;
    EXPECT_EQ(bytes_of(file), old_bytes);
    EXPECT_EQ(files_in_folder(), 2u);  // the file and the filler
  }
  // A producer that swallows the sink's failure cannot make the cut file pass for a whole one.
  const ByteProducer swallows = [&](ByteSink& sink) {
    try {
      sink.write(large);
    } catch (const std::system_error&) {
    }
  };
  EXPECT_EQ(message_of([&] { write_file(file, swallows); }), refusal(file, "No space left on device"));

  // In place (a second name): the space is reserved before the first byte changes.
  const fs::path second_name = folder_ / "altro.png";
  fs::create_hard_link(file, second_name);
  for (const Producer& producer : kProducers) {
    SCOPED_TRACE(producer.what);
    EXPECT_NE(failure_of([&] { producer.write(second_name, large); }).find("No space left on device"),
              std::string::npos);
    EXPECT_EQ(bytes_of(file), old_bytes);
  }
  EXPECT_EQ(files_in_folder(), 3u);
}

}  // namespace
}  // namespace vialtra
