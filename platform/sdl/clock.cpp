#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/backend.h"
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

void stop_ticker(std::thread& thread) {
  {
    std::lock_guard guard(stop_mutex);
    stopping = true;
  }
  stop_signal.notify_all();
  if (thread.joinable()) thread.join();
}

// Stopped and joined however the process ends, so that no thread is joinable at its exit.
struct Ticker {
  std::thread thread;
  ~Ticker() { stop_ticker(thread); }
};
Ticker ticker;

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
  ticker.thread = std::thread(run_ticker);
}

void stop() { stop_ticker(ticker.thread); }

}  // namespace sdl::clock

long tick_clock() { return ticks::at_ms(elapsed_ms()); }

uint64_t backend::now_ms() { return elapsed_ms(); }

namespace {

// How much later than asked the waits have woken since the speaker last took the count, so
// that a tone is as long as the program asked and not as long as a busy machine made it.
std::atomic<int64_t> overslept_us{0};

void sleep_for(std::chrono::microseconds wanted) {
  const auto start = Steady::now();
  std::this_thread::sleep_for(wanted);
  const auto late = std::chrono::duration_cast<std::chrono::microseconds>(Steady::now() - start) - wanted;
  if (late.count() > 0) overslept_us.fetch_add(late.count());
}

}  // namespace

namespace sdl::clock {

int64_t take_overslept_us() { return overslept_us.exchange(0); }

}  // namespace sdl::clock

void delay_ms(unsigned ms) { sleep_for(std::chrono::milliseconds(ms)); }

void sleep_s(unsigned seconds) { sleep_for(std::chrono::seconds(seconds)); }

// The program has a thread of its own: nobody waits for a turn.
void give_turn() {}
