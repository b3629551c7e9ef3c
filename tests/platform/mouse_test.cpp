#include <png.h>

#include <unistd.h>

#include <array>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/mouse_driver.h"
#include "platform/timer.h"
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

struct Read {
  int x, y, buttons;
};

Read read_driver() {
  Read r{};
  mouse_state(&r.x, &r.y, &r.buttons);
  return r;
}

void click_on_host(int x, int y) {
  mouse_driver::host_move(x, y);
  mouse_driver::host_buttons(1);
  mouse_driver::host_buttons(0);
}

TEST_F(Mouse, EachPressIsReportedOnceWithTheButtonsAndWhereItWasMade) {
  headless::set_quit_when_idle(false);
  read_driver();  // the program reads the mouse: presses are taken from here on
  mouse_driver::host_move(100, 100);
  mouse_driver::host_buttons(1);
  mouse_driver::host_buttons(0);  // pressed and let go before the program looked
  mouse_driver::host_move(300, 200);
  Read r = read_driver();
  EXPECT_EQ(r.buttons, 1);
  EXPECT_EQ(r.x, 100) << "where it was pressed";
  EXPECT_EQ(r.y, 100);
  EXPECT_EQ(mouse_driver::pointer().left, 100) << "and drawn there";
  EXPECT_EQ(read_driver().buttons, 0) << "reported once";
  mouse_driver::host_buttons(2);
  EXPECT_EQ(read_driver().buttons, 2);
  mouse_driver::host_buttons(2 | 4);
  EXPECT_EQ(read_driver().buttons, 4) << "the middle one new, the right one still held";
  mouse_driver::host_buttons(0);
  EXPECT_EQ(read_driver().buttons, 0);
  int x = -1, y = -1;
  mouse_driver::host_buttons(1);
  mouse_state(&x, &y, nullptr);
  EXPECT_EQ(read_driver().buttons, 1) << "a read of the position alone leaves the press";
}

// The times at which the program, reading every millisecond and busy for a while after each
// press it is told of, hears of a button held for so long, pressed at (100, 100) with one
// repeat area around it, in it or beside it, and perhaps moved away while held.
TEST_F(Mouse, AHeldButtonRepeatsOnlyAfterADelayAsAKeyDoesAndOnlyInItsArea) {
  constexpr MouseArea around{90, 90, 110, 110}, beside{120, 90, 140, 110};
  constexpr uint64_t kNever = 10000;
  struct Case {
    uint64_t held_ms, busy_ms;
    std::vector<uint64_t> heard;
    std::vector<MouseArea> areas = {around};
    uint64_t moved_at = kNever;
    int moved_to_x = 0;
  } const cases[] = {
      {10, 1, {0}},
      {120, 1, {0}},
      {300, 1, {0}},
      {499, 1, {0}},
      {501, 1, {0, 500}},
      {1000, 1, {0, 500, 700, 900}},
      {1000, 250, {0, 500, 750}},       // as long as a panel button's press takes
      {1000, 800, {0, 800}},            // a late reader hears one repeat, not those it missed
      {1000, 1, {0}, {}},               // no area: a press acts once however long
      {1000, 1, {0}, {beside}},         // pressed outside every area
      {1000, 1, {0, 500, 700, 900}, {beside, around}},
      {1000, 1, {0, 500}, {around}, 600, 200},   // moved off its area: the repeat stops
      {1000, 1, {0, 500}, {around, beside}, 600, 130},  // and into another: the same
      {1000, 1, {0, 500, 700, 900}, {around}, 600, 105},  // moved within it
  };
  for (const Case& c : cases) {
    headless::reset();
    headless::set_quit_when_idle(false);
    mouse_repeat_areas(c.areas.data(), static_cast<int>(c.areas.size()));
    read_driver();
    std::vector<uint64_t> heard;
    uint64_t next_read = 0;
    mouse_driver::host_move(100, 100);
    mouse_driver::host_buttons(1);
    for (uint64_t t = 0; t < 1500; ++t) {
      if (t == c.held_ms) mouse_driver::host_buttons(0);
      if (t == c.moved_at) mouse_driver::host_move(c.moved_to_x, 100);
      if (t >= next_read) {
        next_read = t + 1;
        if (read_driver().buttons) {
          heard.push_back(t);
          next_read = t + c.busy_ms;
        }
      }
      delay_ms(1);
    }
    EXPECT_EQ(heard, c.heard) << "held " << c.held_ms << " ms, busy " << c.busy_ms << " ms, "
                              << c.areas.size() << " areas, moved at " << c.moved_at << " to x " << c.moved_to_x;
  }
}

// The program reads the mouse, and while it is busy without reading it tells the driver so:
// what is pressed meanwhile is not kept for the next read.
TEST_F(Mouse, PressesAreTakenOnlyFromAReadOfTheButtonsUntilTheProgramIsBusy) {
  headless::set_quit_when_idle(false);
  constexpr MouseArea everywhere{0, 0, 639, 479};
  mouse_repeat_areas(&everywhere, 1);
  click_on_host(100, 100);
  EXPECT_EQ(read_driver().buttons, 0) << "made before the program ever read the buttons";
  click_on_host(110, 100);
  EXPECT_EQ(read_driver().buttons, 1) << "made after a read: kept";

  click_on_host(120, 100);
  mouse_ignore_presses();
  EXPECT_EQ(read_driver().buttons, 0) << "not yet reported when the program turned busy";

  mouse_ignore_presses();
  click_on_host(130, 100);
  int x = 0, y = 0;
  mouse_state(&x, &y, nullptr);
  EXPECT_EQ(x, 130) << "the position is read";
  click_on_host(140, 100);
  EXPECT_EQ(read_driver().buttons, 0) << "made while busy, the position read meanwhile or not";
  click_on_host(150, 100);
  Read r = read_driver();
  EXPECT_EQ(r.buttons, 1) << "the read ended the busy time";
  EXPECT_EQ(r.x, 150);

  // Held from before the busy time, and pressed during it: neither acts nor repeats until
  // let go and pressed again.
  for (bool pressed_before : {true, false}) {
    if (pressed_before) mouse_driver::host_buttons(1);
    mouse_ignore_presses();
    if (!pressed_before) mouse_driver::host_buttons(1);
    for (int ms = 0; ms < 1500; ++ms) {
      ASSERT_EQ(read_driver().buttons, 0) << ms << " ms, pressed before: " << pressed_before;
      delay_ms(1);
    }
    mouse_driver::host_buttons(0);
    mouse_driver::host_buttons(1);
    EXPECT_EQ(read_driver().buttons, 1) << "pressed before: " << pressed_before;
    mouse_driver::host_buttons(0);
  }
}

TEST_F(Mouse, APressActsWhereThePointerIsDrawnUntilTheHostsPointerMoves) {
  headless::set_quit_when_idle(false);
  read_driver();
  mouse_driver::host_move(300, 200);
  mouse_set_position(50, 60);  // the program puts the pointer back where it was
  EXPECT_EQ(mouse_driver::pointer().left, 50);
  // A button event comes with the host's position, which has not changed.
  mouse_driver::host_move(300, 200);
  mouse_driver::host_buttons(1);
  Read r = read_driver();
  EXPECT_EQ(r.buttons, 1);
  EXPECT_EQ(r.x, 50) << "acts where the pointer is drawn";
  EXPECT_EQ(r.y, 60);
  mouse_driver::host_buttons(0);
  mouse_driver::host_move(301, 200);
  EXPECT_EQ(mouse_driver::pointer().left, 301) << "once it moves, the drawn pointer is the host's";
  mouse_driver::host_buttons(1);
  r = read_driver();
  EXPECT_EQ(r.x, 301);
  EXPECT_EQ(r.y, 200);
}

}  // namespace
