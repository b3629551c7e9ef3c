#include "platform/system.h"

#include <termios.h>
#include <unistd.h>

#include <filesystem>

// The current directory first, then where an install puts the data (share/dama beside the
// program's bin folder), then the build's own data folder.
std::string resource_path(const char* name) {
  std::error_code error;
  if (std::filesystem::exists(name, error)) return name;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const auto installed = program.parent_path().parent_path() / "share" / "dama" / name;
    if (std::filesystem::exists(installed, error)) return installed.string();
  }
  return std::string(DAMA_DATA_DIR) + "/" + name;
}

// The terminal is put into its single-key mode for the one read, so the key needs no Enter.
void wait_console_key() {
  if (!isatty(STDIN_FILENO)) return;
  termios saved{};
  const bool have_mode = tcgetattr(STDIN_FILENO, &saved) == 0;
  if (have_mode) {
    termios raw = saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  char key;
  [[maybe_unused]] const ssize_t n = read(STDIN_FILENO, &key, 1);
  if (have_mode) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}
