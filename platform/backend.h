// What each backend supplies to the common code.
#pragma once

namespace backend {

bool open_display();       // initgraph: false when no window (or renderer) can be made
void close_display();
bool display_available();  // detectgraph: could a screen be opened
// Before every function-3 read: lets input arrive. May wait up to 1 ms.
void mouse_poll();
// getch with nothing waiting: waits a while for a key or a quit request.
void wait_key();

}  // namespace backend
