// Inside the layer: the keys waiting for the program and the quit request.
#pragma once
#include <chrono>

namespace key_queue {

void push(int code);             // an ordinary key
void push_extended(int scan);    // 0 then the scan code, as one event
void raise_quit();               // kept until reset
// Waits until a key waits or a quit request is pending, at most for the timeout.
void wait(std::chrono::milliseconds timeout);
void reset();

}  // namespace key_queue
