#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os.h"

int process_id() { return static_cast<int>(getpid()); }

// A signal of 0 is only looked at: refused (another user's process) or not, the process is
// there; only "no such process" says it is gone. No id up to 0 names one process.
bool process_runs(int id) {
  return id <= 0 || kill(static_cast<pid_t>(id), 0) == 0 || errno != ESRCH;
}
