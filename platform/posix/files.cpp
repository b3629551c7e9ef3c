#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/os.h"
#include "platform/temporary_file.h"

namespace {

bool write_all(int fd, std::span<const unsigned char> bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n <= 0) return false;
    bytes = bytes.subspan(static_cast<size_t>(n));
  }
  return true;
}

// The rename is on the disk only once the folder is; a folder that cannot be opened or
// synced (some file systems refuse) does not make the replacement a failure.
void sync_folder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

std::string system_words(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

// The temporary file lies beside the file, so that the rename stays within one file system;
// mkostemp makes it with O_CREAT|O_EXCL, which no link passes, and mode 0600.
std::string replace_file(const std::filesystem::path& file, std::span<const unsigned char> bytes) {
  remove_stale_temporaries(file);
  std::string temporary = temporary_prefix(file).string() + "XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return system_words("no file can be made beside it");
  struct stat old {};
  std::string failure;
  if (::stat(file.c_str(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0)
    failure = system_words("its permissions cannot be kept");
  if (failure.empty() && !write_all(fd, bytes)) failure = system_words("it cannot be written");
  if (failure.empty() && ::fsync(fd) != 0)
    failure = system_words("it cannot be written to the disk");
  if (::close(fd) != 0 && failure.empty())
    failure = system_words("it cannot be written to the disk");
  if (failure.empty() && ::rename(temporary.c_str(), file.c_str()) != 0)
    failure = system_words("it cannot take its name");
  if (!failure.empty()) {
    ::unlink(temporary.c_str());
    return failure;
  }
  sync_folder(file.parent_path());
  return {};
}

std::string write_refusal(const std::filesystem::path& file) {
  if (::access(file.c_str(), W_OK) == 0) return {};
  return std::strerror(errno);
}

FileBytes read_regular_file(const std::filesystem::path& file, size_t limit) {
  FileBytes read;
  struct stat before {};
  if (::stat(file.c_str(), &before) != 0) {
    read.error = errno == ENOENT ? "does not exist" : system_words("cannot be read");
    return read;
  }
  if (!S_ISREG(before.st_mode)) {
    read.error = "is not a regular file";
    return read;
  }
  // Swapped for a FIFO between the look and the opening, it still makes no wait.
  const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat after {};
  if (fd.get() < 0 || ::fstat(fd.get(), &after) != 0) {
    read.error = system_words("cannot be read");
    return read;
  }
  if (!S_ISREG(after.st_mode)) {
    read.error = "is not a regular file";
    return read;
  }
  // Room for what the file holds and one byte more, grown should it grow while it is read.
  const size_t most = limit + 1;
  read.bytes.resize(std::min(static_cast<size_t>(after.st_size), limit) + 1);
  size_t got = 0;
  for (;;) {
    if (got == read.bytes.size()) {
      if (got == most) break;
      read.bytes.resize(std::min(2 * got, most));
    }
    const ssize_t n = ::read(fd.get(), read.bytes.data() + got, read.bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      read.bytes.clear();
      read.error = system_words("cannot be read");
      return read;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  read.bytes.resize(got);
  return read;
}

// A hard link made under the new name fails where anything is there already; a file system
// without hard links gets a rename after a look, which only a writer racing it could defeat.
std::filesystem::path move_aside(const std::filesystem::path& file, std::string_view suffix) {
  for (int n = 0; n < 1000; ++n) {
    std::string name = file.string() + std::string(suffix);
    if (n > 0) {
      name += '.';
      name += std::to_string(n);
    }
    if (::link(file.c_str(), name.c_str()) == 0) {
      if (::unlink(file.c_str()) == 0) return name;
      ::unlink(name.c_str());
      return {};
    }
    if (errno == EEXIST) continue;
    struct stat there {};
    if (::lstat(name.c_str(), &there) == 0) continue;
    return ::rename(file.c_str(), name.c_str()) == 0 ? std::filesystem::path(name) : std::filesystem::path();
  }
  return {};
}

std::filesystem::path make_private_folder(const std::filesystem::path& base, std::string_view prefix) {
  std::string pattern = (base / prefix).string() + "XXXXXX";
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

bool own_regular_file(const std::filesystem::path& file) {
  struct stat there {};
  return ::lstat(file.c_str(), &there) == 0 && S_ISREG(there.st_mode) &&
         there.st_uid == ::geteuid();
}

bool own_folder(const std::filesystem::path& folder) {
  struct stat there {};
  return ::lstat(folder.c_str(), &there) == 0 && S_ISDIR(there.st_mode) &&
         there.st_uid == ::geteuid();
}
