#include <deque>
#include <variant>

#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/headless/parts.h"
#include "platform/key_queue.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"

namespace {

struct Click { int x, y, buttons; };
struct Press { int x, y, buttons; uint64_t hold_ms; };
struct Move { int x, y; };
struct Key { int code; };
struct ExtendedKey { int scan; };
struct Advance { uint64_t ms; };
struct Call { std::function<void()> fn; };
struct Quit {};
using Item = std::variant<Click, Press, Move, Key, ExtendedKey, Advance, Call, Quit>;

struct Script {
  std::deque<Item> items;
  bool quit_when_idle = true;
  bool click_held = false;   // pressed at the last poll, released at the next
  bool press_held = false;   // a press held until its release time
  uint64_t release_ms = 0;
};

Script state;

// Keys and quit requests at the head reach the program at once, as a key pressed or a window
// closed would, without waiting for a mouse poll.
void deliver_head() {
  while (!state.items.empty()) {
    Item& head = state.items.front();
    if (auto* key = std::get_if<Key>(&head)) {
      key_queue::push(key->code);
    } else if (auto* extended = std::get_if<ExtendedKey>(&head)) {
      key_queue::push_extended(extended->scan);
    } else if (std::holds_alternative<Quit>(head)) {
      key_queue::raise_quit();
    } else {
      return;
    }
    state.items.pop_front();
  }
}

void append(Item item) {
  state.items.push_back(std::move(item));
  deliver_head();
}

// One poll's worth of the script: a release, or everything up to and including the next
// click. Returns false when there was nothing left to take.
bool step() {
  if (state.click_held) {
    state.click_held = false;
    mouse_driver::host_buttons(0);
    return true;
  }
  if (state.press_held) {
    if (headless::now_ms() >= state.release_ms) {
      state.press_held = false;
      mouse_driver::host_buttons(0);
    } else {
      headless::clock::pass(1);   // a polling loop's short sleep
    }
    return true;
  }
  deliver_head();
  if (state.items.empty()) return false;
  while (!state.items.empty()) {
    Item head = std::move(state.items.front());
    state.items.pop_front();
    if (auto* click = std::get_if<Click>(&head)) {
      mouse_driver::host_move(click->x, click->y);
      mouse_driver::host_buttons(click->buttons);
      state.click_held = true;
      deliver_head();
      return true;
    }
    if (auto* press = std::get_if<Press>(&head)) {
      mouse_driver::host_move(press->x, press->y);
      mouse_driver::host_buttons(press->buttons);
      state.press_held = true;
      state.release_ms = headless::now_ms() + press->hold_ms;
      deliver_head();
      return true;
    }
    if (auto* move = std::get_if<Move>(&head)) mouse_driver::host_move(move->x, move->y);
    if (auto* advance = std::get_if<Advance>(&head)) headless::clock::pass(advance->ms);
    if (auto* call = std::get_if<Call>(&head)) call->fn();
    deliver_head();
  }
  return true;
}

}  // namespace

namespace headless::script {

void reset() { state = Script{}; }

}  // namespace headless::script

namespace backend {

void mouse_poll() {
  headless::clock::follow();
  if (!step() && state.quit_when_idle && !kbhit()) key_queue::raise_quit();
}

// Nothing blocks here: with the script used up the wait ends in a quit request, whatever the
// idle switch says, since no key could ever come.
void wait_key() {
  headless::clock::follow();
  if (!step()) key_queue::raise_quit();
}

}  // namespace backend

namespace headless {

void click(int x, int y, int buttons) { append(Click{x, y, buttons}); }
void press(int x, int y, uint64_t hold_ms, int buttons) { append(Press{x, y, buttons, hold_ms}); }
void move(int x, int y) { append(Move{x, y}); }
void key(int code) { append(Key{code}); }
void extended_key(int scan) { append(ExtendedKey{scan}); }
void advance(uint64_t ms) { append(Advance{ms}); }
void call(std::function<void()> fn) { append(Call{std::move(fn)}); }
void quit() { append(Quit{}); }
bool script_empty() { return state.items.empty() && !state.click_held && !state.press_held; }
void set_quit_when_idle(bool on) { state.quit_when_idle = on; }

}  // namespace headless
