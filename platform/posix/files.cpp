#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "platform/os.h"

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

}  // namespace

// The temporary file lies beside the file, so that the rename stays within one file system.
bool replace_file(const std::filesystem::path& file, std::span<const unsigned char> bytes) {
  const std::string temporary = file.string() + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = write_all(fd, bytes) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temporary.c_str(), file.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  sync_folder(file.parent_path());
  return true;
}

std::filesystem::path make_private_folder(const std::filesystem::path& base, std::string_view prefix) {
  std::string pattern = (base / prefix).string() + "XXXXXX";
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}
