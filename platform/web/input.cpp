// Mouse and keys from the page. Positions are the canvas's CSS pixels mapped back to screen
// pixels, whatever the scale; the right button is the game's, not the browser's menu.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <string_view>

#include "platform/graphics.h"
#include "platform/key_queue.h"
#include "platform/mouse_driver.h"
#include "platform/web/parts.h"

namespace {

constexpr const char* kCanvas = "#screen";

int held = 0;

int button_bit(unsigned short button) {
  switch (button) {
    case 0: return 1;
    case 2: return 2;
    case 1: return 4;
    default: return 0;
  }
}

void move_to(const EmscriptenMouseEvent& event) {
  double width = 0, height = 0;
  emscripten_get_element_css_size(kCanvas, &width, &height);
  if (width <= 0 || height <= 0) return;
  mouse_driver::host_move(static_cast<int>(event.targetX * gfx::kWidth / width),
                          static_cast<int>(event.targetY * gfx::kHeight / height));
}

EM_BOOL on_move(int, const EmscriptenMouseEvent* event, void*) {
  move_to(*event);
  return EM_TRUE;
}

EM_BOOL on_press(int, const EmscriptenMouseEvent* event, void*) {
  web::audio::unlock();
  move_to(*event);
  held |= button_bit(event->button);
  mouse_driver::host_buttons(held);
  return EM_TRUE;
}

// Released anywhere on the page, so that a button let go beside the canvas is not held for ever.
EM_BOOL on_release(int, const EmscriptenMouseEvent* event, void*) {
  held &= ~button_bit(event->button);
  mouse_driver::host_buttons(held);
  return EM_FALSE;
}

EM_BOOL on_blur(int, const EmscriptenFocusEvent*, void*) {
  held = 0;
  mouse_driver::host_buttons(0);
  return EM_FALSE;
}

// PC scan codes of the extended keys, by the browser's key names. The function keys stay the
// browser's (reload, full screen): the game has no use for them.
int extended_scan(std::string_view key) {
  struct Name {
    std::string_view key;
    int scan;
  };
  static constexpr Name names[] = {
      {"Home", 0x47},     {"ArrowUp", 0x48},   {"PageUp", 0x49}, {"ArrowLeft", 0x4B},
      {"ArrowRight", 0x4D}, {"End", 0x4F},     {"ArrowDown", 0x50}, {"PageDown", 0x51},
      {"Insert", 0x52},   {"Delete", 0x53},
  };
  for (const Name& name : names)
    if (name.key == key) return name.scan;
  return 0;
}

int control_code(std::string_view key) {
  if (key == "Escape") return 27;
  if (key == "Enter") return 13;
  if (key == "Backspace") return 8;
  return 0;
}

EM_JS(void, web_toggle_full_screen, (), {
  if (document.fullscreenElement) document.exitFullscreen();
  else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen();
});

// The game hears the keys while it has the focus, or nothing on the page has: keys typed into
// the page's own controls are theirs, and Tab (which the game has no use for) moves on to them.
EM_JS(int, web_keys_are_the_games, (), {
  const active = document.activeElement;
  return !active || active === document.body || active === Module.canvas;
});

// Keys the game has no code for stay the browser's (reload, its own full screen, ...).
EM_BOOL on_key(int, const EmscriptenKeyboardEvent* event, void*) {
  if (!web_keys_are_the_games()) return EM_FALSE;
  web::audio::unlock();
  const std::string_view key = event->key;
  if (event->altKey && key == "Enter") {
    if (!event->repeat) web_toggle_full_screen();
    return EM_TRUE;
  }
  if (event->ctrlKey || event->metaKey || event->altKey) return EM_FALSE;
  if (const int scan = extended_scan(key)) {
    key_queue::push_extended(scan);
    return EM_TRUE;
  }
  if (const int code = control_code(key)) {
    key_queue::push(code);
    return EM_TRUE;
  }
  // Only ASCII has a code the program knows.
  if (key.size() == 1 && key[0] >= 32 && key[0] < 127) {
    key_queue::push(key[0]);
    return EM_TRUE;
  }
  return EM_FALSE;
}

}  // namespace

// Whether the program waits for a press now (not in the intro, nor while the computer thinks):
// the page then plays keys as presses of the pointer.
extern "C" EMSCRIPTEN_KEEPALIVE int web_takes_presses() {
  return mouse_driver::taking_presses() ? 1 : 0;
}

namespace web::input {

void start() {
  emscripten_set_mousemove_callback(kCanvas, nullptr, EM_FALSE, on_move);
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, on_press);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, on_release);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, on_blur);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, on_key);
}

}  // namespace web::input
