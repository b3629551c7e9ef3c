// Inside the SDL backend: how its files reach each other. Everything here but the key map
// runs on the main thread, which owns SDL.
#pragma once
#include <SDL.h>

#include <string>

namespace sdl::video {
bool open();        // the window, its renderer and texture; false if any fails
void close();
bool available();   // the video subsystem can be started
void handle(const SDL_Event& event);  // window events and Alt+Enter
bool needs_present();  // the screen or the pointer changed, or the window needs it
void present();        // the screen with the pointer, letterboxed
void shutdown();
}  // namespace sdl::video

// The display's connection lost for good (the X server ended): from then on nothing calls
// SDL's video, which would loop for ever on the dead connection.
namespace sdl::display_loss {
void watch(SDL_Window* window);  // after the window is made
bool lost();                     // any thread
}  // namespace sdl::display_loss

namespace sdl::input {
bool handle(const SDL_Event& event);  // mouse, keys, focus, close; true if taken
}  // namespace sdl::input

namespace sdl::keymap {
int extended_scan(SDL_Keycode key);  // PC scan code of an extended key, else 0
int control_code(SDL_Keycode key);   // Esc, Enter, Backspace, Tab; else 0
bool is_alt_enter(const SDL_Keysym& key);  // the window's full-screen key, never the game's
}  // namespace sdl::keymap

namespace sdl::audio {
void open();        // silent when there is no device
void close();
bool handle(const SDL_Event& event);  // the device gone: silent from then on; true if taken
}  // namespace sdl::audio

// The window as the game's own: its class, icon and title.
namespace sdl::identity {
void before_video();            // before the video subsystem starts
const char* title();
void mark(SDL_Window* window);  // once the window is made
}  // namespace sdl::identity

// Keeping the libraries under SDL from printing in ordinary cases, and saying what they failed at.
namespace sdl::quiet {
void audio_library();         // before the audio subsystem starts
void video_drivers();         // before the video subsystem starts
std::string display_failure();  // after it failed: the cause, in words for the user
}  // namespace sdl::quiet

namespace sdl::clock {
void start();       // the tick thread
void stop();
// How much later than asked delay_ms and sleep_s have woken since the last call, in µs.
int64_t take_overslept_us();
}  // namespace sdl::clock
