#include <chrono>
#include <thread>

#include "platform/backend.h"
#include "platform/key_queue.h"
#include "platform/mouse_driver.h"
#include "platform/sdl/parts.h"

namespace {

// Main-thread state: the buttons the host holds.
int held = 0;

// No input is taken while another window has the focus.
bool focused() { return SDL_GetKeyboardFocus() != nullptr; }

int button_bit(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
  }
}

void lose_focus() {
  held = 0;
  mouse_driver::host_buttons(0);
}

void key_down(const SDL_Keysym& key) {
  if (sdl::keymap::is_alt_enter(key)) return;  // the window's own
  if (const int scan = sdl::keymap::extended_scan(key.sym)) {
    key_queue::push_extended(scan);
  } else if (const int code = sdl::keymap::control_code(key.sym)) {
    key_queue::push(code);
  }
}

// Ordinary characters come as text, so the keyboard layout and Shift are the desktop's.
// Only ASCII has a code the program knows.
void text(const char* utf8) {
  for (const char* c = utf8; *c; ++c) {
    const auto byte = static_cast<unsigned char>(*c);
    if (byte >= 32 && byte < 127) key_queue::push(byte);
  }
}

}  // namespace

namespace sdl::input {

bool handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      key_queue::raise_quit();
      return true;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) key_queue::raise_quit();
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) lose_focus();
      return false;  // the window redraws too
    case SDL_MOUSEMOTION:
      if (focused()) mouse_driver::host_move(event.motion.x, event.motion.y);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (!focused()) return true;
      mouse_driver::host_move(event.button.x, event.button.y);
      if (event.type == SDL_MOUSEBUTTONDOWN) held |= button_bit(event.button.button);
      else held &= ~button_bit(event.button.button);
      mouse_driver::host_buttons(held);
      return true;
    case SDL_KEYDOWN:
      if (focused()) key_down(event.key.keysym);
      return !sdl::keymap::is_alt_enter(event.key.keysym);
    case SDL_TEXTINPUT:
      if (focused()) text(event.text.text);
      return true;
    default:
      return false;
  }
}

}  // namespace sdl::input

namespace backend {

// Input arrives on the main thread; a short sleep keeps a polling loop from spinning.
void mouse_poll() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

void wait_key() { key_queue::wait(std::chrono::milliseconds(50)); }

}  // namespace backend
