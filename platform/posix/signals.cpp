#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "platform/os.h"

namespace {

std::atomic<void (*)()> stop_routine{nullptr};
std::atomic<bool> asked{false};
std::atomic<bool> saved{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the handler reads the flags");

// What the line on standard error says; write is all a signal handler may use to say it.
const char* cause(int signal) {
  switch (signal) {
    case SIGHUP: return "dama: the terminal hung up (SIGHUP); ending as when the window is closed\n";
    case SIGINT: return "dama: interrupted (SIGINT); ending as when the window is closed\n";
    default: return "dama: asked to stop (SIGTERM); ending as when the window is closed\n";
  }
}

// The second request finds the program still there, stuck where the first could not reach or
// on its way out after the save: the signal's own action, which ends it, is all that is left.
extern "C" void on_signal(int signal) {
  const bool again = asked.exchange(true);
  const char* line = !again        ? cause(signal)
                     : saved.load() ? "dama: asked again; already saved, ending now\n"
                                    : "dama: asked again; ending at once, unsaved\n";
  [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, line, std::strlen(line));
  if (again) {
    ::signal(signal, SIG_DFL);
    raise(signal);
    return;
  }
  if (auto routine = stop_routine.load()) routine();
}

}  // namespace

// A write to a closed pipe (an audio stream or an output nobody reads any more) fails with an
// error instead of ending the program unsaved.
void on_stop_request(void (*routine)()) {
  stop_routine.store(routine);
  struct sigaction action {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  for (int number : {SIGHUP, SIGINT, SIGTERM}) sigaction(number, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

void note_end_saved() { saved.store(true); }
