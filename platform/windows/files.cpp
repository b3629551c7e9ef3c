#include <windows.h>

#include <algorithm>
#include <random>
#include <string>

#include "platform/os.h"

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

}  // namespace

// A rename onto an existing file fails here; MoveFileExW replaces it, and returns only once
// the move is on the disk.
bool replace_file(const std::filesystem::path& file, std::span<const unsigned char> bytes) {
  const std::wstring temporary = file.wstring() + L".tmp";
  const HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool written = write_all(handle, bytes) && FlushFileBuffers(handle);
  const bool closed = CloseHandle(handle);
  if (!written || !closed ||
      !MoveFileExW(temporary.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(temporary.c_str());
    return false;
  }
  return true;
}

// A folder in the user's own temporary folder is the user's by the folder's inherited rights.
std::filesystem::path make_private_folder(const std::filesystem::path& base, std::string_view prefix) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<size_t> letter(0, sizeof kLetters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name(prefix);
    for (int i = 0; i < 6; ++i) name += kLetters[letter(random)];
    const std::filesystem::path folder = base / name;
    if (CreateDirectoryW(folder.c_str(), nullptr)) return folder;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return {};
  }
  return {};
}
