#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/os.h"

// The descriptors below a closed one are open by then, so the null device takes its number.
void prepare_standard_streams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    if (open("/dev/null", O_RDONLY) != fd) break;  // no null device to be had
  }
  signal(SIGPIPE, SIG_IGN);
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

void failure_message(const char* text) {
  std::fputs(text, stdout);
  std::fflush(stdout);
}

void failure_cause(const std::string& cause) { std::fprintf(stderr, "dama: %s\n", cause.c_str()); }

void show_failure() {}
