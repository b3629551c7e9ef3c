/*
 * Keeps one listener and a one-shot flag in atomics, so arming and notifying need no lock between
 * threads.
 */
#include "platform/changes.h"

#include <atomic>

namespace {

std::atomic<changes::Listener> listener{nullptr};
std::atomic<bool> armed{false};

}  // namespace

namespace changes {

void set_listener(Listener l) { listener.store(l); }
void arm() { armed.store(true); }

void notify() {
  // The plain load keeps unarmed calls cheap; the exchange lets a single concurrent caller through
  // per arm().
  if (!armed.load(std::memory_order_relaxed) || !armed.exchange(false)) return;
  if (const Listener l = listener.load()) l();
}

}  // namespace changes
