#include <png.h>

#include <unistd.h>

#include <array>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/mouse_driver.h"
#include "tests/platform/fixture.h"

namespace {

using Mouse = Platform;

// The palette index the pointer leaves on each pixel, found through the PNG's colours.
std::vector<uint8_t> screen_with_pointer() {
  // A name of this process's own: test runs side by side would read each other's pictures.
  const std::string path = ::testing::TempDir() + "platform_pointer_" + std::to_string(::getpid()) + ".png";
  std::vector<uint8_t> index(640 * 480);
  EXPECT_TRUE(headless::save_png(path, true));
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  const bool read = png_image_begin_read_from_file(&image, path.c_str()) != 0;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(3 * index.size());
  const bool whole = read && PNG_IMAGE_SIZE(image) == rgb.size() &&
                     png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
  EXPECT_TRUE(whole) << path;
  std::remove(path.c_str());
  for (size_t i = 0; i < index.size(); ++i) {
    const uint32_t colour = rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2];
    for (int entry = 15; entry >= 0; --entry)
      if (palette_rgb(getpalette_entry(entry)) == colour) index[i] = static_cast<uint8_t>(entry);
  }
  return index;
}

TEST_F(Mouse, PointerGoesThroughBothMasksOnAllPlanes) {
  std::array<uint16_t, 32> masks{};
  masks.fill(0xFFFF);
  for (int row = 16; row < 32; ++row) masks[row] = 0;
  masks[0] = 0x3FFF;   // columns 0 and 1 cleared by the screen mask
  masks[16] = 0x5000;  // cursor mask on columns 1 and 3
  mouse_set_shape(1, 1, masks.data());
  mouse_set_position(101, 51);  // the shape's top left at (100, 50)
  setfillstyle(gfx::kSolidFill, 10);
  bar(90, 40, 130, 80);
  mouse_show();
  const std::vector<uint8_t> shown = screen_with_pointer();
  auto at = [&](int x, int y) { return shown[y * 640 + x]; };
  EXPECT_EQ(at(100, 50), 0);   // 0/0: black
  EXPECT_EQ(at(101, 50), 15);  // 0/1: white
  EXPECT_EQ(at(102, 50), 10);  // 1/0: unchanged
  EXPECT_EQ(at(103, 50), 5);   // 1/1: inverted, 1010 -> 0101
  EXPECT_EQ(at(100, 51), 10);
  EXPECT_EQ(headless::pixel(100, 50), 10);  // the screen itself is untouched
  mouse_hide();
  EXPECT_EQ(screen_with_pointer()[50 * 640 + 100], 10);
}

TEST_F(Mouse, ShowCounterStartsHiddenAndNeverRisesAboveZero) {
  EXPECT_EQ(headless::mouse_show_counter(), -1);
  EXPECT_FALSE(headless::mouse_visible());
  mouse_hide();
  mouse_show();
  EXPECT_FALSE(headless::mouse_visible());  // hide then show: still hidden
  mouse_show();
  EXPECT_TRUE(headless::mouse_visible());
  mouse_show();
  EXPECT_EQ(headless::mouse_show_counter(), 0);
  mouse_hide();
  EXPECT_FALSE(headless::mouse_visible());
  mouse_show();
  mouse_hide();
  mouse_show();
  EXPECT_TRUE(headless::mouse_visible());   // hide then show: still shown
}

TEST_F(Mouse, PositionStaysWithinTheLimits) {
  mouse_limit_x(30, 620);
  mouse_limit_y(440, 20);  // either order
  struct Case {
    int x, y, want_x, want_y;
  } const cases[] = {{600, 210, 600, 210}, {0, 0, 30, 20}, {639, 479, 620, 440}, {-5000, 100000, 30, 440}};
  for (const Case& c : cases) {
    mouse_set_position(c.x, c.y);
    int x = -1, y = -1, buttons = -1;
    headless::set_quit_when_idle(false);
    mouse_state(&x, &y, &buttons);
    EXPECT_EQ(x, c.want_x);
    EXPECT_EQ(y, c.want_y);
    EXPECT_EQ(buttons, 0);
  }
}

TEST_F(Mouse, ButtonBitsAndPressesBetweenPolls) {
  headless::set_quit_when_idle(false);
  int x, y, buttons;
  mouse_driver::host_buttons(1);
  mouse_driver::host_buttons(0);  // pressed and let go before the program looked
  mouse_state(&x, &y, &buttons);
  EXPECT_EQ(buttons, 1);
  mouse_state(&x, &y, &buttons);
  EXPECT_EQ(buttons, 0);  // reported once
  mouse_driver::host_buttons(2);
  mouse_state(&x, &y, &buttons);
  EXPECT_EQ(buttons, 2);
  mouse_driver::host_buttons(2 | 4);
  mouse_state(&x, &y, &buttons);
  EXPECT_EQ(buttons, 6);  // held right, middle newly pressed
  mouse_driver::host_buttons(0);
  mouse_state(&x, &y, &buttons);
  EXPECT_EQ(buttons, 0);
}

}  // namespace
