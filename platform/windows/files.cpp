#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <string>

#include "platform/os.h"
#include "platform/temporary_file.h"

namespace {

bool write_all(HANDLE file, std::span<const unsigned char> bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes = bytes.subspan(written);
  }
  return true;
}

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }
  bool close() {
    const bool closed = CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

// Six letters and digits from the system's random source, as mkstemp draws them.
std::wstring random_letters() {
  static constexpr wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<size_t> letter(0, std::size(kLetters) - 2);
  std::wstring name;
  for (int i = 0; i < 6; ++i) name += kLetters[letter(random)];
  return name;
}

// What the system said of its last failure, after what failed.
std::string system_words(const char* what) {
  const DWORD code = GetLastError();
  char text[256] = "";
  const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, code, 0, text, sizeof text, nullptr);
  std::string words(text, n);
  while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == '.'))
    words.pop_back();
  return std::string(what) + ": " + (words.empty() ? "error " + std::to_string(code) : words);
}

}  // namespace

// CREATE_NEW fails on any name that is there, a link included, so no two writers share the
// temporary file. A rename onto an existing file fails here; MoveFileExW replaces it, and
// returns only once the move is on the disk.
std::string replace_file(const std::filesystem::path& file, std::span<const unsigned char> bytes) {
  remove_stale_temporaries(file);
  const std::wstring prefix = temporary_prefix(file).wstring();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::wstring temporary = prefix + random_letters();
    Handle handle(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (handle.get() == INVALID_HANDLE_VALUE) {
      if (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS) continue;
      return system_words("no file can be made beside it");
    }
    std::string failure;
    if (!write_all(handle.get(), bytes) || !FlushFileBuffers(handle.get()))
      failure = system_words("it cannot be written");
    if (!handle.close() && failure.empty())
      failure = system_words("it cannot be written to the disk");
    if (failure.empty() && !MoveFileExW(temporary.c_str(), file.c_str(),
                                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      failure = system_words("it cannot take its name");
    if (!failure.empty()) DeleteFileW(temporary.c_str());
    return failure;
  }
  return "no file can be made beside it: every name tried is taken";
}

// The system's own judgement for this user, the read-only attribute included.
std::string write_refusal(const std::filesystem::path& file) {
  if (_waccess(file.c_str(), 2) == 0) return {};
  return std::strerror(errno);
}

// A named pipe or a device answers to another file type than the disk's; opening one does
// not wait here, and the type is looked at again on what was opened.
FileBytes read_regular_file(const std::filesystem::path& file, size_t limit) {
  FileBytes read;
  const DWORD attributes = GetFileAttributesW(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    read.error = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                     ? "does not exist"
                     : system_words("cannot be read");
    return read;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    read.error = "is not a regular file";
    return read;
  }
  Handle handle(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (handle.get() == INVALID_HANDLE_VALUE) {
    read.error = system_words("cannot be read");
    return read;
  }
  if (GetFileType(handle.get()) != FILE_TYPE_DISK) {
    read.error = "is not a regular file";
    return read;
  }
  // Room for what the file holds and one byte more, grown should it grow while it is read.
  const size_t most = limit + 1;
  LARGE_INTEGER size{};
  const size_t held = GetFileSizeEx(handle.get(), &size) && size.QuadPart >= 0
                          ? std::min(static_cast<size_t>(size.QuadPart), limit)
                          : limit;
  read.bytes.resize(held + 1);
  size_t got = 0;
  for (;;) {
    if (got == read.bytes.size()) {
      if (got == most) break;
      read.bytes.resize(std::min(2 * got, most));
    }
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(read.bytes.size() - got, 1u << 30));
    DWORD n = 0;
    if (!ReadFile(handle.get(), read.bytes.data() + got, chunk, &n, nullptr)) {
      read.bytes.clear();
      read.error = system_words("cannot be read");
      return read;
    }
    if (n == 0) break;
    got += n;
  }
  read.bytes.resize(got);
  return read;
}

// MoveFileExW without MOVEFILE_REPLACE_EXISTING never replaces what is there.
std::filesystem::path move_aside(const std::filesystem::path& file, std::string_view suffix) {
  for (int n = 0; n < 1000; ++n) {
    std::wstring name = file.wstring() + std::filesystem::path(suffix).wstring();
    if (n > 0) name += L"." + std::to_wstring(n);
    if (MoveFileExW(file.c_str(), name.c_str(), MOVEFILE_WRITE_THROUGH)) return name;
    if (GetLastError() != ERROR_ALREADY_EXISTS && GetLastError() != ERROR_FILE_EXISTS) return {};
  }
  return {};
}

// A folder in the user's own temporary folder is the user's by the folder's inherited rights.
std::filesystem::path make_private_folder(const std::filesystem::path& base, std::string_view prefix) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path folder = base / (std::filesystem::path(prefix).wstring() + random_letters());
    if (CreateDirectoryW(folder.c_str(), nullptr)) return folder;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return {};
  }
  return {};
}

// The folders are made in the user's own temporary folder, which no other user may write.
bool own_folder(const std::filesystem::path& folder) {
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
         !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool own_regular_file(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::symlink_status(file, error).type() == std::filesystem::file_type::regular;
}
