// A word that threads of the program's own count up to tell the program thread that something
// changed, and the program thread's wait for it. A browser's page thread may not block: there
// the wait hands the thread to the page until the word moves or the time is over, where any
// other wait would spin and take a core from the threads it waits for. Elsewhere it blocks.
#pragma once
#include <atomic>

namespace wake {

void raise(std::atomic<unsigned>& word);  // counts the word up and wakes its waiter; any thread
// Returns once word is no longer seen, or after about ms milliseconds.
void wait(const std::atomic<unsigned>& word, unsigned seen, unsigned ms);

}  // namespace wake
