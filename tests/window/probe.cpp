// A small program on the SDL backend for the window tests: it opens the screen, draws the
// sixteen palette entries as stripes and a white pointer block, says "ready", and waits in a
// mouse-poll loop until a quit request comes, telling every key code ("key 27") and every
// change of the buttons to a pressed state ("buttons 1 at 100,200"). The key "b" sounds
// 5000 Hz for 50 ms, "c" 500 Hz for 10 ms. Exit status 42 after a quit, 3 without a screen.
#include <array>
#include <cstdint>
#include <cstdio>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/speaker.h"
#include "platform/system.h"
#include "platform/timer.h"

namespace {

constexpr std::array<int, 16> kPalette = {0, 1, 90, 3, 4, 5, 20, 7, 56, 57, 220, 166, 108, 61, 62, 63};

int probe() {
  int driver = gfx::kDriverVga, mode = gfx::kModeVgaHi;
  initgraph(&driver, &mode, "");
  if (graphresult() != 0) {
    std::puts("no screen");
    return 3;
  }
  for (int entry = 0; entry < 16; ++entry) setpalette(entry, kPalette[entry]);
  for (int entry = 0; entry < 16; ++entry) {
    setfillstyle(gfx::kSolidFill, entry);
    bar(40 * entry, 0, 40 * entry + 39, 479);
  }
  std::array<uint16_t, 32> white{};
  for (int row = 16; row < 32; ++row) white[row] = 0xFFFF;
  mouse_set_shape(0, 0, white.data());
  mouse_set_position(400, 300);  // over stripe 10
  mouse_show();
  std::puts("ready");
  std::fflush(stdout);
  int x, y, buttons, last_buttons = 0;
  while (!quit_requested()) {
    mouse_state(&x, &y, &buttons);
    if (buttons && buttons != last_buttons) std::printf("buttons %d at %d,%d\n", buttons, x, y);
    last_buttons = buttons;
    while (kbhit()) {
      const int code = getch();
      std::printf("key %d\n", code);
      if (code == 'b' || code == 'c') {
        sound(code == 'b' ? 5000 : 500);
        delay_ms(code == 'b' ? 50 : 10);
        nosound();
      }
    }
    std::fflush(stdout);
  }
  closegraph();
  return 42;
}

}  // namespace

int main() { return platform_run(probe); }
