#include <windows.h>

#include <atomic>

#include "platform/os.h"

namespace {

std::atomic<void (*)()> stop_routine{nullptr};
std::atomic<bool> asked{false};

// The system calls this on a thread of its own. When the console closes, the process ends
// as soon as this returns, so it waits for the program to end in order (the system gives
// it a few seconds in all). A second request is left to the system, which ends the program.
BOOL WINAPI on_console_event(DWORD event) {
  const auto routine = stop_routine.load();
  if (!routine || (event != CTRL_CLOSE_EVENT && asked.exchange(true))) return FALSE;
  routine();
  if (event == CTRL_CLOSE_EVENT) Sleep(INFINITE);
  return TRUE;
}

}  // namespace

void on_stop_request(void (*routine)()) {
  stop_routine.store(routine);
  SetConsoleCtrlHandler(on_console_event, TRUE);
}

// A second request is the system's to end and says nothing, saved or not.
void note_end_saved() {}
