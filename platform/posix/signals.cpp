#include <signal.h>

#include <atomic>

#include "platform/os.h"

namespace {

std::atomic<void (*)()> stop_routine{nullptr};

extern "C" void on_signal(int) {
  if (auto routine = stop_routine.load()) routine();
}

}  // namespace

void on_stop_request(void (*routine)()) {
  stop_routine.store(routine);
  struct sigaction action {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}
