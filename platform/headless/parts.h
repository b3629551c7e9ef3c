// Inside the headless backend: how its files reach each other.
#pragma once
#include <cstdint>

namespace headless::clock {
void pass(uint64_t ms);   // time passes now; the tick vector runs for every tick passed
void follow();            // in real time: catches up with the wall clock
void reset();
}  // namespace headless::clock

namespace headless::script {
void reset();
}  // namespace headless::script

namespace headless::speaker {
void reset();
}  // namespace headless::speaker
