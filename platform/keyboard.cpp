#include "platform/keyboard.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/backend.h"
#include "platform/key_queue.h"

namespace {

// The keys waiting and the quit request in one word, so that the search's test is a single
// atomic read: the low bits count the codes waiting, the top bit is the quit request.
constexpr uint32_t kQuitBit = 0x80000000u;
constexpr uint32_t kCountMask = ~kQuitBit;
// A full console buffer dropped further keys; so does this one, without the console's beep.
constexpr size_t kMaxCodes = 256;

std::atomic<uint32_t> pending{0};
std::mutex queue_mutex;
std::condition_variable queue_changed;
std::deque<int> codes;

void publish_locked() {
  const uint32_t quit = pending.load() & kQuitBit;
  pending.store(quit | static_cast<uint32_t>(codes.size()));
  queue_changed.notify_all();
}

}  // namespace

namespace key_queue {

void push(int code) {
  std::lock_guard guard(queue_mutex);
  if (codes.size() >= kMaxCodes) return;
  codes.push_back(code & 0xFF);
  publish_locked();
}

void push_extended(int scan) {
  std::lock_guard guard(queue_mutex);
  if (codes.size() + 2 > kMaxCodes) return;
  codes.push_back(0);
  codes.push_back(scan & 0xFF);
  publish_locked();
}

void raise_quit() {
  std::lock_guard guard(queue_mutex);
  pending.fetch_or(kQuitBit);
  queue_changed.notify_all();
}

void wait(std::chrono::milliseconds timeout) {
  std::unique_lock guard(queue_mutex);
  queue_changed.wait_for(guard, timeout, [] { return pending.load() != 0; });
}

void reset() {
  std::lock_guard guard(queue_mutex);
  codes.clear();
  pending.store(0);
}

}  // namespace key_queue

int kbhit() {
  give_turn();
  return (pending.load(std::memory_order_relaxed) & kCountMask) != 0;
}

bool quit_requested() { return (pending.load() & kQuitBit) != 0; }

bool key_or_quit() {
  give_turn();
  return pending.load(std::memory_order_relaxed) != 0;
}

int getch() {
  for (;;) {
    {
      std::lock_guard guard(queue_mutex);
      if (!codes.empty()) {
        const int code = codes.front();
        codes.pop_front();
        publish_locked();
        return code;
      }
      if (pending.load() & kQuitBit) return 27;
    }
    backend::wait_key();
  }
}
