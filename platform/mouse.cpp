#include "platform/mouse.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/backend.h"
#include "platform/changes.h"
#include "platform/mouse_driver.h"

namespace {

// An arrow up and to the left, white with a black rim, until the program sets its own.
constexpr std::array<uint16_t, 32> default_shape() {
  std::array<uint16_t, 32> masks{};
  for (int row = 0; row < 16; ++row) {
    const int length = row < 11 ? row + 2 : 0;   // the rim's width on this row
    uint16_t screen_mask = 0xFFFF, cursor_mask = 0;
    for (int col = 0; col < length; ++col) {
      screen_mask &= static_cast<uint16_t>(~(0x8000 >> col));
      const bool inner = col > 0 && col < length - 1 && row < 10;
      if (inner) cursor_mask |= static_cast<uint16_t>(0x8000 >> col);
    }
    masks[row] = screen_mask;
    masks[16 + row] = cursor_mask;
  }
  return masks;
}

// A held button is reported again as a held key repeats: first after this long, then at most
// this often.
constexpr uint64_t kRepeatDelayMs = 500;
constexpr uint64_t kRepeatIntervalMs = 200;
constexpr int kButtons = 3;   // bits 1, 2 and 4

struct Driver {
  int counter = -1;
  int x = gfx::kWidth / 2, y = gfx::kHeight / 2;
  int min_x = 0, max_x = gfx::kWidth - 1, min_y = 0, max_y = gfx::kHeight - 1;
  int held = 0;
  // Presses are taken only from a read of the buttons on: one made while the program is busy
  // elsewhere would act on what the player has not yet seen.
  bool taking = false;
  int pressed = 0;                // presses not yet reported
  int press_x = 0, press_y = 0;   // where the first of them was made
  std::array<uint64_t, kButtons> repeat_at{};
  // The area each held button was pressed in; none for one that does not repeat.
  std::array<std::optional<MouseArea>, kButtons> repeat_in{};
  std::vector<MouseArea> repeat_areas;
  // Where the host's pointer was last seen: the driver's position follows it only when it
  // moves, so that a position the program set stays the place a press acts.
  bool host_seen = false;
  int host_x = 0, host_y = 0;
  int hot_x = 0, hot_y = 0;
  std::array<uint16_t, 32> masks = default_shape();
  uint64_t generation = 0;
};

std::mutex driver_mutex;
Driver driver;

void confine_locked() {
  driver.x = std::clamp(driver.x, driver.min_x, driver.max_x);
  driver.y = std::clamp(driver.y, driver.min_y, driver.max_y);
}

bool inside(const MouseArea& a, int x, int y) {
  return x >= a.left && x <= a.right && y >= a.top && y <= a.bottom;
}

std::optional<MouseArea> repeat_area_at(int x, int y) {
  for (const MouseArea& a : driver.repeat_areas)
    if (inside(a, x, y)) return a;
  return std::nullopt;
}

// The driver keeps its limits on the screen, in either order of the two ends.
void set_limits(int& low, int& high, int a, int b, int size) {
  low = std::clamp(std::min(a, b), 0, size - 1);
  high = std::clamp(std::max(a, b), 0, size - 1);
}

}  // namespace

namespace mouse_driver {

void host_move(int x, int y) {
  std::lock_guard guard(driver_mutex);
  if (driver.host_seen && x == driver.host_x && y == driver.host_y) return;
  driver.host_seen = true;
  driver.host_x = x;
  driver.host_y = y;
  driver.x = x;
  driver.y = y;
  confine_locked();
  ++driver.generation;
  changes::notify();
}

void host_buttons(int held) {
  const uint64_t now = backend::now_ms();
  std::lock_guard guard(driver_mutex);
  const int new_presses = held & ~driver.held;
  if (driver.taking) {
    if (new_presses && !driver.pressed) {
      driver.press_x = driver.x;
      driver.press_y = driver.y;
    }
    driver.pressed |= new_presses;
  }
  for (int i = 0; i < kButtons; ++i) {
    if (!(new_presses & (1 << i))) continue;
    driver.repeat_at[i] = now + kRepeatDelayMs;
    driver.repeat_in[i] = driver.taking ? repeat_area_at(driver.x, driver.y) : std::nullopt;
  }
  driver.held = held;
}

Pointer pointer() {
  std::lock_guard guard(driver_mutex);
  return Pointer{driver.counter >= 0, driver.x - driver.hot_x, driver.y - driver.hot_y, driver.masks};
}

void draw_pointer(screen::Pixels& pixels, const Pointer& p) {
  if (!p.visible) return;
  for (int row = 0; row < 16; ++row) {
    const int y = p.top + row;
    if (y < 0 || y >= gfx::kHeight) continue;
    for (int col = 0; col < 16; ++col) {
      const int x = p.left + col;
      if (x < 0 || x >= gfx::kWidth) continue;
      const uint16_t bit = static_cast<uint16_t>(0x8000 >> col);
      const uint8_t and_mask = (p.masks[row] & bit) ? 0x0F : 0x00;
      const uint8_t xor_mask = (p.masks[16 + row] & bit) ? 0x0F : 0x00;
      uint8_t& pixel = pixels[y * gfx::kWidth + x];
      pixel = static_cast<uint8_t>((pixel & and_mask) ^ xor_mask);
    }
  }
}

uint64_t generation() {
  std::lock_guard guard(driver_mutex);
  return driver.generation;
}

int show_counter() {
  std::lock_guard guard(driver_mutex);
  return driver.counter;
}

bool taking_presses() {
  std::lock_guard guard(driver_mutex);
  return driver.taking;
}

void reset() {
  std::lock_guard guard(driver_mutex);
  const uint64_t generation = driver.generation + 1;
  driver = Driver{};
  driver.generation = generation;
}

}  // namespace mouse_driver

// The driver's counter never rises above 0: showing a shown pointer changes nothing.
void mouse_show() {
  std::lock_guard guard(driver_mutex);
  if (driver.counter < 0) ++driver.counter;
  ++driver.generation;
  changes::notify();
}

void mouse_hide() {
  std::lock_guard guard(driver_mutex);
  --driver.counter;
  ++driver.generation;
  changes::notify();
}

// A press is reported once, where it was made; the driver's pointer goes there too, so that
// what is drawn next agrees with where the press acted. A button still held is reported again
// only when its repeat is due and the pointer is still in the area it was pressed in; a late
// reader gets one repeat, not the ones it missed. The presses are taken from before the poll,
// which may bring one in.
void mouse_state(int* x, int* y, int* buttons) {
  if (buttons) {
    std::lock_guard guard(driver_mutex);
    driver.taking = true;
  }
  backend::mouse_poll();
  const uint64_t now = backend::now_ms();
  std::lock_guard guard(driver_mutex);
  if (buttons) {
    int report = driver.pressed;
    for (int i = 0; i < kButtons; ++i) {
      const int bit = 1 << i;
      const std::optional<MouseArea>& area = driver.repeat_in[i];
      if ((driver.held & bit) && !(report & bit) && area && inside(*area, driver.x, driver.y) &&
          now >= driver.repeat_at[i]) {
        report |= bit;
        driver.repeat_at[i] = std::max(driver.repeat_at[i] + kRepeatIntervalMs, now);
      }
    }
    if (driver.pressed && (driver.x != driver.press_x || driver.y != driver.press_y)) {
      driver.x = driver.press_x;
      driver.y = driver.press_y;
      ++driver.generation;
      changes::notify();
    }
    driver.pressed = 0;
    *buttons = report;
  }
  if (x) *x = driver.x;
  if (y) *y = driver.y;
}

void mouse_ignore_presses() {
  std::lock_guard guard(driver_mutex);
  driver.taking = false;
  driver.pressed = 0;
  driver.repeat_in.fill(std::nullopt);
}

void mouse_repeat_areas(const MouseArea* areas, int count) {
  std::lock_guard guard(driver_mutex);
  driver.repeat_areas.assign(areas, areas + (areas ? std::max(count, 0) : 0));
}

void mouse_set_position(int x, int y) {
  std::lock_guard guard(driver_mutex);
  driver.x = x;
  driver.y = y;
  confine_locked();
  ++driver.generation;
  changes::notify();
}

void mouse_limit_x(int min_x, int max_x) {
  std::lock_guard guard(driver_mutex);
  set_limits(driver.min_x, driver.max_x, min_x, max_x, gfx::kWidth);
  confine_locked();
  ++driver.generation;
  changes::notify();
}

void mouse_limit_y(int min_y, int max_y) {
  std::lock_guard guard(driver_mutex);
  set_limits(driver.min_y, driver.max_y, min_y, max_y, gfx::kHeight);
  confine_locked();
  ++driver.generation;
  changes::notify();
}

void mouse_set_shape(int hot_x, int hot_y, const uint16_t masks[32]) {
  if (!masks) return;
  std::lock_guard guard(driver_mutex);
  driver.hot_x = std::clamp(hot_x, -128, 127);
  driver.hot_y = std::clamp(hot_y, -128, 127);
  std::copy_n(masks, 32, driver.masks.begin());
  ++driver.generation;
  changes::notify();
}
