#include "platform/waits.h"

#include <chrono>
#include <condition_variable>

namespace {

// One program thread waits, so one pair serves every word.
std::mutex guard;
std::condition_variable moved;

}  // namespace

void waits::raise(std::atomic<unsigned>& word) {
  {
    const std::lock_guard<std::mutex> held(guard);
    word.fetch_add(1);
  }
  moved.notify_all();
}

void waits::wait(const std::atomic<unsigned>& word, unsigned seen, unsigned ms) {
  std::unique_lock<std::mutex> held(guard);
  moved.wait_for(held, std::chrono::milliseconds(ms), [&] { return word.load() != seen; });
}

void waits::lock(std::unique_lock<std::mutex>& held) { held.lock(); }
