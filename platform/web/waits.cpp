// The page's thread waits by handing itself to the page: Atomics.waitAsync where the browser
// has it, else it looks again at each of the page's timer turns. Other threads block as
// anywhere else.
#include "platform/waits.h"
#include "platform/web/parts.h"

#include <emscripten.h>
#include <emscripten/threading.h>

#include <climits>

namespace {

// Until the word at word is no longer seen or ms have passed.
// clang-format off
EM_ASYNC_JS(void, wait_on_page, (const void* word, unsigned seen, double ms), {
  const memory = new Int32Array(wasmMemory.buffer);
  if (Atomics.waitAsync) {
    const waiting = Atomics.waitAsync(memory, word >> 2, seen, ms);
    if (waiting.async) await waiting.value;
  } else {
    const end = performance.now() + ms;
    while (Atomics.load(memory, word >> 2) === (seen | 0) && performance.now() < end)
      await new Promise(resolve => setTimeout(resolve, 1));
  }
});
// clang-format on

EM_JS(int, module_asking, (), { return Module.asking ? 1 : 0; });

bool hands_over() { return emscripten_is_main_browser_thread() && !web::page_is_asking(); }

// A lock held by another thread is tried again this often: its holder, which may have lost
// its core to the page's thread, gets it back meanwhile.
constexpr double kLockRetryMs = 0.1;
const std::atomic<unsigned> never_moves{0};

}  // namespace

bool web::page_is_asking() { return module_asking() != 0; }

void waits::raise(std::atomic<unsigned>& word) {
  word.fetch_add(1);
  emscripten_futex_wake(&word, INT_MAX);
}

void waits::wait(const std::atomic<unsigned>& word, unsigned seen, unsigned ms) {
  if (hands_over())
    wait_on_page(&word, seen, ms);
  else
    emscripten_futex_wait(const_cast<std::atomic<unsigned>*>(&word), seen, ms);
}

void waits::lock(std::unique_lock<std::mutex>& held) {
  if (!hands_over()) return held.lock();
  while (!held.try_lock()) wait_on_page(&never_moves, 0, kLockRetryMs);
}
