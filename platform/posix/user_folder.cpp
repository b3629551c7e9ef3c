#include "platform/os.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace {

bool absolute(const char* path) { return path && path[0] == '/'; }

// $HOME, else the password database's entry: a program started by a service may have no HOME.
std::filesystem::path home_folder() {
  if (const char* home = std::getenv("HOME"); absolute(home)) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      absolute(found->pw_dir))
    return found->pw_dir;
  return {};
}

}  // namespace

std::filesystem::path user_data_folder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); absolute(data))
    return std::filesystem::path(data) / "dama";
  const std::filesystem::path home = home_folder();
  if (home.empty()) return {};
  return home / ".local" / "share" / "dama";
}
