// Inside the browser backend: how its files reach each other. Everything runs on the page's
// own thread; the program's waits give the browser its turn (ASYNCIFY), and the callbacks
// here run while the program is parked in one of those waits.
#pragma once

namespace web {
// While the page asks the program something (Module.asking), the answer runs to its end: a
// turn given then would park the page's own call. In waits.cpp, which the tool's browser
// build takes too.
bool page_is_asking();
}  // namespace web

namespace web::clock {
void start();
void catch_up();   // runs the tick vector for every tick the browser's clock has passed
}  // namespace web::clock

namespace web::video {
void start();      // presents the screen at the browser's frame rate
}  // namespace web::video

namespace web::input {
void start();      // mouse and keyboard listeners on the canvas and the window
}  // namespace web::input

namespace web::audio {
void unlock();     // browsers allow sound only from a click or a key
}  // namespace web::audio
