// Time from the browser's clock, ticks computed from it. With no second thread, the tick
// vector runs whenever the program asks for time or waits, and at the search's key tests.
#include <emscripten.h>

#include "platform/backend.h"
#include "platform/ticks.h"
#include "platform/timer.h"
#include "platform/web/parts.h"

namespace {

// The search gives the page a turn this often: often enough for a smooth pointer and a
// prompt click, seldom enough to keep its speed.
constexpr double kSliceMs = 25;

double start_ms = 0;
long ticks_done = 0;
double last_turn_ms = 0;

double elapsed_ms() { return emscripten_get_now() - start_ms; }

// A turn with no delay: a message to ourselves queues behind the page's pending input and
// drawing, and is not slowed down the way nested zero timeouts are.
EM_ASYNC_JS(void, web_give_turn, (), {
  await new Promise(resolve => {
    if (!Module.turnChannel) {
      Module.turnChannel = new MessageChannel();
      Module.turnChannel.port1.onmessage = () => Module.turnWaiting();
    }
    Module.turnWaiting = resolve;
    Module.turnChannel.port2.postMessage(0);
  });
});

void sleep_for(double ms) {
  emscripten_sleep(static_cast<unsigned>(ms));
  last_turn_ms = elapsed_ms();
  web::clock::catch_up();
}

}  // namespace

namespace web::clock {

void start() {
  start_ms = emscripten_get_now();
  ticks_done = 0;
  last_turn_ms = 0;
}

void catch_up() {
  const long due = ticks::at_ms(static_cast<uint64_t>(elapsed_ms()));
  if (due > ticks_done) {
    ticks::run(due - ticks_done);
    ticks_done = due;
  }
}

}  // namespace web::clock

uint64_t backend::now_ms() { return static_cast<uint64_t>(elapsed_ms()); }

void give_turn() {
  if (elapsed_ms() - last_turn_ms < kSliceMs || web::page_is_asking()) return;
  web_give_turn();
  last_turn_ms = elapsed_ms();
  web::clock::catch_up();
}

long tick_clock() {
  web::clock::catch_up();
  return ticks::at_ms(static_cast<uint64_t>(elapsed_ms()));
}

void delay_ms(unsigned ms) { sleep_for(ms); }

void sleep_s(unsigned seconds) { sleep_for(seconds * 1000.0); }
