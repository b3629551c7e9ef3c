#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/sdl/parts.h"
#include "platform/ticks.h"
#include "platform/timer.h"

namespace {

using Steady = std::chrono::steady_clock;

// Time is measured from one start, so ticks follow elapsed time and cannot drift.
const Steady::time_point program_start = Steady::now();

uint64_t elapsed_ms() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - program_start).count());
}

// The first millisecond at which ticks::at_ms counts the tick.
Steady::time_point tick_time(long tick) {
  return program_start + std::chrono::milliseconds((static_cast<int64_t>(tick) * 10000 + 181) / 182);
}

std::mutex stop_mutex;
std::condition_variable stop_signal;
bool stopping = false;
std::thread ticker;

void run_ticker() {
  long done = ticks::at_ms(elapsed_ms());
  std::unique_lock guard(stop_mutex);
  while (!stopping) {
    if (stop_signal.wait_until(guard, tick_time(done + 1), [] { return stopping; })) break;
    const long due = ticks::at_ms(elapsed_ms());
    guard.unlock();
    ticks::run(due - done);
    done = due;
    guard.lock();
  }
}

}  // namespace

namespace sdl::clock {

void start() {
  std::lock_guard guard(stop_mutex);
  stopping = false;
  ticker = std::thread(run_ticker);
}

void stop() {
  {
    std::lock_guard guard(stop_mutex);
    stopping = true;
  }
  stop_signal.notify_all();
  if (ticker.joinable()) ticker.join();
}

}  // namespace sdl::clock

long tick_clock() { return ticks::at_ms(elapsed_ms()); }

void delay_ms(unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void sleep_s(unsigned seconds) { std::this_thread::sleep_for(std::chrono::seconds(seconds)); }

// The program has a thread of its own: nobody waits for a turn.
void give_turn() {}
