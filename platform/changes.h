// Inside the layer: a word to the presenting backend that the screen or the pointer changed,
// so that it need not wait for its next frame to notice.
#pragma once

namespace changes {

using Listener = void (*)();
void set_listener(Listener listener);  // called once after every arm(), at the next change
void arm();
void notify();                         // by the drawing calls and the mouse driver

}  // namespace changes
