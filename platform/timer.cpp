#include "platform/timer.h"

#include <atomic>

#include "platform/ticks.h"

namespace {

// What was on the vector before the program hooked it: nothing to do, but something to
// chain to.
void default_tick() {}

std::atomic<TickHandler> vector{default_tick};

}  // namespace

namespace ticks {

void run(long count) {
  for (long i = 0; i < count; ++i) vector.load()();
}

void reset() { vector.store(default_tick); }

}  // namespace ticks

long peek_tick_clock() { return ticks::at_ms(backend::now_ms()); }

TickHandler get_tick_vector() { return vector.load(); }

void set_tick_vector(TickHandler handler) { vector.store(handler ? handler : default_tick); }
