// The tick timer: a vector called 18.2 times a second, the tick clock and waits.
#pragma once

using TickHandler = void (*)();
constexpr double kTicksPerSecond = 18.2;

// The vector starts as a routine of the layer's own that does nothing, there to be chained
// to; setting nullptr puts it back.
TickHandler get_tick_vector();          // the routine called at every tick
void set_tick_vector(TickHandler handler);
long tick_clock();                      // ticks since the program started (18.2 a second)
void delay_ms(unsigned ms);
void sleep_s(unsigned seconds);
