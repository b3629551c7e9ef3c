/*
 * Keeps the headless backend's time in milliseconds, virtual or tied to the wall clock. Reads of
 * the time call follow() first to catch up with the wall; pass() alone moves time forward and runs
 * the ticks crossed.
 */
#include <chrono>
#include <thread>

#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/headless/parts.h"
#include "platform/ticks.h"
#include "platform/timer.h"

namespace {

using Steady = std::chrono::steady_clock;

struct Clock {
  uint64_t now = 0;            // ms since start
  uint64_t step = 0;           // added by every tick_clock()
  bool real = false;
  Steady::time_point real_base{};
  uint64_t now_at_base = 0;
};

Clock state;

}  // namespace

namespace headless::clock {

// Real time moves by itself: the ticks it passed are run when the program next asks.
void follow() {
  if (!state.real) return;
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - state.real_base);
  const uint64_t target = state.now_at_base + static_cast<uint64_t>(elapsed.count());
  // A pass() in real time can put the clock ahead of the wall: with now at 600 and a target of 300
  // it stands still, and the unsigned difference cannot wrap.
  if (target > state.now) pass(target - state.now);
}

void pass(uint64_t ms) {
  // Subtracting two absolute tick counts lets steps shorter than a tick add up.
  const long before = ticks::at_ms(state.now);
  state.now += ms;
  ticks::run(ticks::at_ms(state.now) - before);
}

void reset() { state = Clock{}; }

}  // namespace headless::clock

namespace headless {

void use_real_time(bool on) {
  headless::clock::follow();
  state.real = on;
  state.real_base = Steady::now();
  // Taken after follow(), so switching modes makes no jump in time.
  state.now_at_base = state.now;
}

void set_clock_step(uint64_t ms) { state.step = ms; }

uint64_t now_ms() {
  headless::clock::follow();
  return state.now;
}

}  // namespace headless

uint64_t backend::now_ms() { return headless::now_ms(); }

long tick_clock() {
  headless::clock::follow();
  headless::clock::pass(state.step);
  return ticks::at_ms(state.now);
}

void delay_ms(unsigned ms) {
  if (state.real) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    headless::clock::follow();
  } else {
    headless::clock::pass(ms);
  }
}

void sleep_s(unsigned seconds) { delay_ms(seconds * 1000u); }

void give_turn() {}
