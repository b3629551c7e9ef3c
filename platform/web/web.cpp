// The program on the page: it runs on the page's own thread and parks in its waits, so that
// the browser can draw, take input and keep the tab alive; only the search's other threads run
// in workers (isolation.js). When it ends, the page is told.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/system.h"
#include "platform/timer.h"
#include "platform/web/parts.h"

namespace {

// A wait for input looks again this often: the pointer follows the mouse on its own, a click
// is kept until it is read, and the clocks on the screen need no finer step.
constexpr unsigned kPollMs = 20;

EM_ASYNC_JS(void, web_store, (), {
  if (Module.storageless) return;
  await new Promise(resolve => FS.syncfs(false, error => {
    if (error && Module.onStorage) Module.onStorage('failed');
    resolve();
  }));
});

EM_JS(void, web_ended, (int status), {
  if (Module.onGameEnd) Module.onGameEnd(status);
});

void finish(int status) {
  std::fflush(stdout);
  web_store();
  web_ended(status);
}

}  // namespace

namespace backend {

bool open_display() { return true; }
void close_display() {}
bool display_available() { return true; }

void mouse_poll() { delay_ms(kPollMs); }

void wait_key() { delay_ms(kPollMs); }

}  // namespace backend

int platform_run(int (*program)()) {
  web::clock::start();
  web::video::start();
  web::input::start();
  const int status = program();
  finish(status);
  return status;
}

// A tab is closed without a word to the page's program.
bool platform_ends_unannounced() { return true; }

[[noreturn]] void platform_exit(int status) {
  finish(status);
  std::exit(status);
}
