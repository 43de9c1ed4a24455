// The one checked file writer: every file the program writes is written whole or not at all.
#include "file_writer.hpp"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#include "posix_file.hpp"

namespace vialtra {
namespace {

namespace fs = std::filesystem;
using posix::Descriptor;

// As many links as the system itself follows before it gives up with ELOOP.
constexpr int kMostLinkHops = 40;
// Short, so that a target's name of the longest length the system allows can still be saved.
constexpr std::string_view kNewFilePrefix = ".vialtra-";
constexpr std::size_t kNewFileLetters = 8;

constexpr const char* kNotRegular = "Not a regular file: a device, a pipe or a socket is never replaced";
constexpr const char* kStandardStream = "It is the program's own standard output or error, which is never replaced";
constexpr const char* kReplacedMeanwhile = "Another file took its place while it was being saved";

// The file to write, as the caller named it and as it is on disk.
struct Target {
  fs::path shown;                       // for messages
  fs::path destination;                 // the file to replace or create, links followed
  std::optional<struct stat> existing;  // the destination's status, when it exists
};

[[noreturn]] void fail(const Target& target, int error) { throw cannot_create(target.shown, error_reason(error)); }
[[noreturn]] void fail(const Target& target, const char* reason) { throw cannot_create(target.shown, reason); }

fs::path folder_of(const fs::path& file) {
  fs::path folder = file.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

bool same_file(const struct stat& first, const struct stat& second) {
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// A file renamed over while it is the program's stdout or stderr would swallow their later lines.
bool is_standard_stream(const struct stat& status) {
  for (const int descriptor : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat stream {};
    if (::fstat(descriptor, &stream) == 0 && S_ISREG(stream.st_mode) && same_file(stream, status)) return true;
  }
  return false;
}

// The file a dangling symbolic link points to, through any further links: the file to create.
fs::path dangling_link_target(const Target& target) {
  fs::path link = target.shown;
  for (int hop = 0; hop < kMostLinkHops; ++hop) {
    struct stat status {};
    if (::lstat(link.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return link;
    std::error_code error;
    const fs::path next = fs::read_symlink(link, error);
    if (error) fail(target, error.value());
    link = next.is_absolute() ? next : link.parent_path() / next;
  }
  fail(target, ELOOP);
}

// Looks at what the name stands for before anything is opened: a pipe is never opened, so
// that a save cannot wait for a reader, and a device is never replaced by a regular file.
Target classify(const fs::path& path) {
  Target target{path, path, std::nullopt};
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    if (errno != ENOENT) fail(target, errno);
    target.destination = dangling_link_target(target);
    return target;
  }
  if (S_ISDIR(status.st_mode)) fail(target, EISDIR);
  if (!S_ISREG(status.st_mode)) fail(target, kNotRegular);
  if (is_standard_stream(status)) fail(target, kStandardStream);
  struct stat link_status {};
  if (::lstat(path.c_str(), &link_status) == 0 && S_ISLNK(link_status.st_mode)) {
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    if (!resolved) fail(target, errno);
    target.destination = resolved.get();
  }
  // A file the user protected from writing is not replaced by a rename either.
  if (::faccessat(AT_FDCWD, target.destination.c_str(), W_OK, AT_EACCESS) != 0) fail(target, errno);
  target.existing = status;
  return target;
}

std::string random_letters(std::size_t count) {
  static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device entropy;
  std::string letters;
  for (std::size_t index = 0; index < count; ++index) letters += kLetters[entropy() % kLetters.size()];
  return letters;
}

// A new, empty file with a short name of its own; `error` says why there is none.
struct NewFile {
  Descriptor descriptor;
  fs::path name;
  int error = 0;
};

NewFile create_file_in(const fs::path& folder, mode_t mode) {
  NewFile file;
  for (int attempt = 0; attempt < 64; ++attempt) {
    file.name = folder / (std::string(kNewFilePrefix) + random_letters(kNewFileLetters));
    const int descriptor = ::open(file.name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (descriptor >= 0) {
      file.descriptor = Descriptor(descriptor);
      file.error = 0;
      return file;
    }
    file.error = errno;
    if (file.error != EEXIST) break;
  }
  return file;
}

// Removes a file made on the way unless it was put in place.
class RemovedUnlessKept {
 public:
  explicit RemovedUnlessKept(fs::path name) : name_(std::move(name)) {}
  ~RemovedUnlessKept() {
    if (!name_.empty()) ::unlink(name_.c_str());
  }
  RemovedUnlessKept(const RemovedUnlessKept&) = delete;
  RemovedUnlessKept& operator=(const RemovedUnlessKept&) = delete;
  void keep() { name_.clear(); }

 private:
  fs::path name_;
};

// The new file takes the permissions, owner and group of the file it replaces. Giving it
// another owner, or a group the program is not in, is allowed to root only.
int keep_owner_and_mode(int descriptor, const Target& target) {
  if (!target.existing) return 0;
  struct stat now {};
  if (::fstat(descriptor, &now) != 0) return errno;
  const struct stat& old = *target.existing;
  if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(descriptor, old.st_uid, old.st_gid) != 0) {
    return errno;
  }
  return ::fchmod(descriptor, old.st_mode & 07777) == 0 ? 0 : errno;
}

int sync_descriptor(int descriptor) {
  while (::fsync(descriptor) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

// Makes the rename itself durable. A folder the program may not read cannot be synced, and
// some file systems cannot sync a folder: neither is a failure of the save.
int sync_folder(const fs::path& folder) {
  Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!directory.is_open()) return 0;
  const int error = sync_descriptor(directory.get());
  if (error != 0 && error != EINVAL && error != ENOTSUP) return error;
  return directory.close();
}

// A sink over a descriptor; it remembers its failure, so that a producer that swallows the
// exception cannot make a cut file pass for a whole one.
class DescriptorSink final : public ByteSink {
 public:
  explicit DescriptorSink(int descriptor) : descriptor_(descriptor) {}
  void write(std::string_view bytes) override {
    if (error_ == 0) error_ = posix::write_all(descriptor_, bytes);
    if (error_ != 0) throw std::system_error(error_, std::generic_category());
  }
  int error() const { return error_; }

 private:
  int descriptor_;
  int error_ = 0;
};

// What produces the new content: bytes in memory, pieces streamed, or a file written by name.
class Production {
 public:
  virtual ~Production() = default;
  /// The whole content, when it is in memory already.
  virtual std::optional<std::string_view> in_memory() const { return std::nullopt; }
  /// Fills the new, empty file `file` named `name`, and leaves `file` open on what `name`
  /// then holds. Returns 0 or the error number of what failed; a producer's exception goes through.
  virtual int fill(Descriptor& file, const fs::path& name) = 0;
};

class BytesProduction final : public Production {
 public:
  explicit BytesProduction(std::string_view bytes) : bytes_(bytes) {}
  std::optional<std::string_view> in_memory() const override { return bytes_; }
  int fill(Descriptor& file, const fs::path&) override { return posix::write_all(file.get(), bytes_); }

 private:
  std::string_view bytes_;
};

class StreamedProduction final : public Production {
 public:
  explicit StreamedProduction(const ByteProducer& produce) : produce_(produce) {}
  int fill(Descriptor& file, const fs::path&) override {
    DescriptorSink sink(file.get());
    try {
      produce_(sink);
    } catch (const std::system_error&) {
      if (sink.error() != 0) return sink.error();
      throw;
    }
    return sink.error();
  }

 private:
  const ByteProducer& produce_;
};

class NamedFileProduction final : public Production {
 public:
  explicit NamedFileProduction(const FileProducer& produce) : produce_(produce) {}
  int fill(Descriptor& file, const fs::path& name) override {
    if (const int error = file.close(); error != 0) return error;
    produce_(name);
    // The producer may have written the file it found or put another in its place.
    file = Descriptor(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (!file.is_open()) return errno;
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return errno;
    return S_ISREG(status.st_mode) ? 0 : EINVAL;
  }

 private:
  const FileProducer& produce_;
};

// The new content once it is complete: in memory or in a file.
struct ReadyContent {
  std::string_view bytes;
  int descriptor = -1;
  long long size = 0;
};

// Space for the whole new content, before the first byte of the file changes.
int reserve_space(int descriptor, long long size) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      static_cast<unsigned long long>(size) > limit.rlim_cur) {
    return EFBIG;
  }
#ifdef __linux__
  if (size > 0 && ::fallocate(descriptor, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) != 0 &&
      errno != EOPNOTSUPP && errno != ENOSYS) {
    return errno;
  }
#else
  static_cast<void>(descriptor);
#endif
  return 0;
}

// Overwrites the existing target with the ready content, keeping its identity.
void overwrite(const Target& target, const ReadyContent& content) {
  Descriptor file(::open(target.destination.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK));
  if (!file.is_open()) fail(target, errno);
  struct stat opened {};
  if (::fstat(file.get(), &opened) != 0) fail(target, errno);
  if (!S_ISREG(opened.st_mode) || !target.existing || !same_file(opened, *target.existing)) {
    fail(target, kReplacedMeanwhile);
  }
  if (const int error = reserve_space(file.get(), content.size); error != 0) fail(target, error);
  int error = content.descriptor >= 0 ? posix::copy_at_start(content.descriptor, file.get(), content.size)
                                      : posix::write_all_at(file.get(), content.bytes, 0);
  if (error == 0 && ::ftruncate(file.get(), static_cast<off_t>(content.size)) != 0) error = errno;
  if (error == 0) error = sync_descriptor(file.get());
  if (error == 0) error = file.close();
  if (error != 0) fail(target, error);
}

long long size_of(int descriptor, int& error) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) {
    error = errno;
    return 0;
  }
  return static_cast<long long>(status.st_size);
}

// In place: the content is made complete first, in memory or in the system's temporary folder.
void write_in_place(const Target& target, Production& production) {
  if (const std::optional<std::string_view> bytes = production.in_memory()) {
    overwrite(target, ReadyContent{*bytes, -1, static_cast<long long>(bytes->size())});
    return;
  }
  std::error_code no_folder;
  fs::path folder = fs::temp_directory_path(no_folder);
  if (no_folder) folder = "/tmp";
  NewFile staging = create_file_in(folder, 0600);
  if (!staging.descriptor.is_open()) fail(target, staging.error);
  const RemovedUnlessKept removed(staging.name);
  int error = production.fill(staging.descriptor, staging.name);
  const long long size = error == 0 ? size_of(staging.descriptor.get(), error) : 0;
  if (error != 0) fail(target, error);
  overwrite(target, ReadyContent{{}, staging.descriptor.get(), size});
}

// The ready new file is put in place of the target by a rename; the folder is synced after it.
void replace_by_rename(const Target& target, NewFile& file, Production& production) {
  RemovedUnlessKept removed(file.name);
  int error = production.fill(file.descriptor, file.name);
  if (error == 0) error = keep_owner_and_mode(file.descriptor.get(), target);
  if (error == 0) error = sync_descriptor(file.descriptor.get());
  if (error == 0) error = file.descriptor.close();
  if (error != 0) fail(target, error);
  if (::rename(file.name.c_str(), target.destination.c_str()) != 0) fail(target, errno);
  removed.keep();
  if (const int sync_error = sync_folder(folder_of(target.destination)); sync_error != 0) fail(target, sync_error);
}

void write_with(const fs::path& path, Production& production) {
  const Target target = classify(path);
  // Other hard links keep seeing the file only when it is written in place.
  const bool linked = target.existing && target.existing->st_nlink > 1;
  if (!linked) {
    const mode_t mode = target.existing ? (target.existing->st_mode & 0777) : 0666;
    NewFile file = create_file_in(folder_of(target.destination), mode);
    if (file.descriptor.is_open()) {
      if (keep_owner_and_mode(file.descriptor.get(), target) == 0) return replace_by_rename(target, file, production);
      ::unlink(file.name.c_str());
    } else if (!target.existing || (file.error != EACCES && file.error != EPERM)) {
      fail(target, file.error);
    }
  }
  write_in_place(target, production);
}

}  // namespace

void write_file(const std::filesystem::path& path, std::string_view bytes) {
  BytesProduction production(bytes);
  write_with(path, production);
}

void write_file(const std::filesystem::path& path, const ByteProducer& produce) {
  StreamedProduction production(produce);
  write_with(path, production);
}

void write_file_through(const std::filesystem::path& path, const FileProducer& produce) {
  NamedFileProduction production(produce);
  write_with(path, production);
}

}  // namespace vialtra
