/*
 * Joins the parts of the headless backend: one reset for all of them, a display that is no more
 * than a flag, and a program exit that is an exception.
 */
#include "platform/headless.h"

#include "platform/backend.h"
#include "platform/headless/parts.h"
#include "platform/key_queue.h"
#include "platform/mouse_driver.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "platform/ticks.h"

namespace {

bool graphics_fail = false;
bool ends_unannounced = false;

}  // namespace

namespace backend {

bool open_display() { return !graphics_fail; }
void close_display() {}
bool display_available() { return !graphics_fail; }

}  // namespace backend

namespace headless {

void reset() {
  screen::reset();
  mouse_driver::reset();
  key_queue::reset();
  ticks::reset();
  clock::reset();
  script::reset();
  speaker::reset();
  graphics_fail = false;
  ends_unannounced = false;
}

void fail_graphics(bool on) { graphics_fail = on; }
void set_ends_unannounced(bool on) { ends_unannounced = on; }

int mouse_show_counter() { return mouse_driver::show_counter(); }
bool mouse_visible() { return mouse_driver::show_counter() >= 0; }

}  // namespace headless

// An Exit thrown inside the program passes through uncaught, so the caller has to catch it to get
// the status; a plain return comes back as the result.
int platform_run(int (*program)()) { return program(); }

bool platform_ends_unannounced() { return ends_unannounced; }

[[noreturn]] void platform_exit(int status) { throw headless::Exit{status}; }
