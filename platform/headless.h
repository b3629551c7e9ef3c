// Control of the headless backend, for tests and the command-line tools.
//
// Input is a script: items are taken in order as the program polls for input. A mouse poll
// (mouse_state) takes the moves, time steps and calls at the head up to and including the
// next click, which is pressed at that poll and released at the next (a press: once its time
// has passed). Keys and quit requests
// reach the program as soon as they are at the head, without a poll, as a key press or a
// closed window would. When the script is empty and no key waits, a mouse poll raises a quit
// request (unless switched off), so a program that has run out of input ends the way a
// closed window ends it. A getch with no key waiting works through the script as polls do
// until a key comes; with the script used up it always raises the quit request, since it
// would wait for ever.
//
// Time is virtual unless real time is asked for: it starts at 0 and moves only by delays,
// script time steps and the clock step of every tick_clock() call; the tick vector is called
// once for every tick the time passes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace headless {

struct Exit {  // thrown by platform_exit
  int status;
};

struct Tone {
  unsigned hz;
  uint64_t start_ms;
  uint64_t length_ms;
};

// Puts every piece of platform state back as at program start: screen, palette, graphics
// state, mouse driver, script, time, tones, tick vector, quit request, failure switches.
void reset();

void click(int x, int y, int buttons = 1);
// Pressed at the poll that takes it and let go at the first poll once hold_ms of time has
// passed; while it is held each poll lets 1 ms pass, as the window's polling loop sleeps.
void press(int x, int y, uint64_t hold_ms, int buttons = 1);
void move(int x, int y);
void key(int code);              // an ordinary key
void extended_key(int scan);     // 0 then the scan code
void advance(uint64_t ms);       // time passes while the program waits
void call(std::function<void()> fn);
void quit();                     // a quit request (window closed, SIGINT, SIGTERM)
bool script_empty();
void set_quit_when_idle(bool on);  // default on

void use_real_time(bool on);     // delays really wait; the clock is the wall clock
void set_clock_step(uint64_t ms);  // virtual ms added by every tick_clock() call (default 0)
uint64_t now_ms();

void fail_graphics(bool on);     // initgraph fails as if no window could be created
void set_ends_unannounced(bool on);  // as a browser tab: platform_ends_unannounced() is true

// The tones ended so far, in order; a program that runs for ever keeps only the latest
// kTonesKept or more of them, so that a long run does not grow.
constexpr size_t kTonesKept = 4096;
const std::vector<Tone>& tones();
void clear_tones();

uint8_t pixel(int x, int y);     // palette index on the screen, pointer not included
// The screen in the current palette's colours; with_pointer draws the pointer if shown.
bool save_png(const std::string& path, bool with_pointer = false);

int mouse_show_counter();
bool mouse_visible();

}  // namespace headless
