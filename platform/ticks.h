// Inside the layer: running the tick vector and turning time into ticks.
#pragma once
#include <cstdint>

namespace ticks {

// Ticks passed at a time since start: 18.2 a second, the first one at 1000/18.2 ms.
constexpr long at_ms(uint64_t ms) { return static_cast<long>(ms * 182 / 10000); }
void run(long count);            // calls the tick vector that many times
void reset();                    // the layer's own no-op routine as the vector

}  // namespace ticks
