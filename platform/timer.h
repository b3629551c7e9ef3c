// The tick timer: a vector called 18.2 times a second, the tick clock and waits. The clock and
// the waits are the backend's; backend.h says on which thread the vector runs and what a
// routine on it may touch.
#pragma once
#include "platform/backend.h"

using TickHandler = void (*)();
constexpr double kTicksPerSecond = 18.2;

// The tick clock as it stands, read without letting time pass: a headless clock takes no
// step for it, so a look at the time changes nothing the program's own readings see.
long peek_tick_clock();

// The vector starts as a routine of the layer's own that does nothing, there to be chained
// to; setting nullptr puts it back.
TickHandler get_tick_vector();          // the routine called at every tick
void set_tick_vector(TickHandler handler);
