// Inside the layer: the mouse driver's state as the backends feed and draw it.
#pragma once
#include <array>
#include <cstdint>
#include "platform/screen.h"

namespace mouse_driver {

// The host's pointer position in screen pixels; the driver confines it to its limits. The
// same position again (a button event where the pointer already was) moves nothing.
void host_move(int x, int y);
// The buttons the host holds now. While the driver takes presses (mouse_state,
// mouse_ignore_presses), every newly pressed bit is kept, with the place of the press, until
// a function-3 read reports it; otherwise it is only held.
void host_buttons(int held);

struct Pointer {
  bool visible;
  int left, top;                  // the shape's top-left pixel: position less hot spot
  std::array<uint16_t, 32> masks;
};
Pointer pointer();
// Each pixel under the shape becomes (pixel AND screen mask) XOR cursor mask, on all four
// bit planes: a mask bit stands for 1111 in the pixel's colour number.
void draw_pointer(screen::Pixels& pixels, const Pointer& p);
uint64_t generation();          // changes whenever the drawn pointer could change

int show_counter();
bool taking_presses();           // the program waits for a press (mouse_state has begun taking)
void reset();                   // hidden, centred, whole-screen limits, the default arrow

}  // namespace mouse_driver
