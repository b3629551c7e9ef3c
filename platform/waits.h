// The program thread's waits for threads of the program's own: for a word they count up to
// say that something changed, and for a lock they hold. A browser's page thread may not block:
// there each wait hands the thread to the page until it is over, where a blocking wait would
// spin and take a core from the very threads it waits for. Elsewhere they block.
#pragma once
#include <atomic>
#include <mutex>

namespace waits {

void raise(std::atomic<unsigned>& word);  // counts the word up and wakes its waiter; any thread
// Returns once word is no longer seen, or after about ms milliseconds.
void wait(const std::atomic<unsigned>& word, unsigned seen, unsigned ms);
// Takes the mutex of held, which holds none.
void lock(std::unique_lock<std::mutex>& held);

}  // namespace waits
