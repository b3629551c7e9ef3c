// Inside the layer: the indexed screen as the text routines, the pointer and the backends see it.
#pragma once
#include <array>
#include <cstdint>
#include <mutex>
#include "platform/graphics.h"

namespace screen {

using Pixels = std::array<uint8_t, gfx::kWidth * gfx::kHeight>;

struct Frame {
  Pixels pixels;                  // palette indices
  std::array<uint32_t, 16> rgb;   // 0xRRGGBB of each palette entry
};

// The program draws on its own thread while the window's thread presents: every access to
// the pixels and the palette goes through this lock.
std::unique_lock<std::mutex> lock();
// With the lock held: one pixel, dropped outside the screen.
void plot_locked(int x, int y, int colour);
// With the lock held: marks the screen changed.
void touch_locked();

void snapshot(Frame& out);
uint64_t generation();          // changes with every drawing call and palette change

struct TextStyle {
  int font, direction, size, horizontal, vertical;
};
TextStyle text_style();

void reset();                   // blank screen, start palette, default drawing state

}  // namespace screen
