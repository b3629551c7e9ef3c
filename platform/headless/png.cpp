/*
 * Reads the screen back, as one palette index or as a whole PNG file in 8-bit RGB.
 */
#include <memory>
#include <vector>

#include "platform/headless.h"
#include "platform/mouse_driver.h"
#include "platform/png/png_file.h"
#include "platform/screen.h"

namespace headless {

uint8_t pixel(int x, int y) { return static_cast<uint8_t>(getpixel(x, y)); }

bool save_png(const std::string& path, bool with_pointer) {
  auto frame = std::make_unique<screen::Frame>();
  screen::snapshot(*frame);
  // Drawn on the copied indices before the palette is applied, so the pointer's XOR yields palette
  // colours and the screen itself keeps its pixels.
  if (with_pointer) mouse_driver::draw_pointer(frame->pixels, mouse_driver::pointer());
  std::vector<uint8_t> rgb(frame->pixels.size() * 3);
  for (size_t i = 0; i < frame->pixels.size(); ++i) {
    const uint32_t colour = frame->rgb[frame->pixels[i]];
    rgb[3 * i] = static_cast<uint8_t>(colour >> 16);
    rgb[3 * i + 1] = static_cast<uint8_t>(colour >> 8);
    rgb[3 * i + 2] = static_cast<uint8_t>(colour);
  }
  return png_file::write(path, {gfx::kWidth, gfx::kHeight, 3, rgb});
}

}  // namespace headless
