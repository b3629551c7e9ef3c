// Control of the headless backend, for tests and the command-line tools.
//
// Input is a script: items are taken in order as the program polls for input. A mouse poll
// (mouse_state) takes moves, time steps, calls and quits at the head, and a click (pressed at
// one poll, released at the next); keys at the head are seen by kbhit/getch only. When the
// script is empty, a mouse poll or a waiting getch raises a quit request, so a program that
// has run out of input ends the way a closed window ends it.
//
// Time is virtual unless real time is asked for: it starts at 0 and moves only by delays,
// script time steps and the clock step of every tick_clock() call; the tick vector is called
// once for every tick the time passes.
#pragma once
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

const std::vector<Tone>& tones();
void clear_tones();

uint8_t pixel(int x, int y);     // palette index on the screen, pointer not included
// The screen in the current palette's colours; with_pointer draws the pointer if shown.
bool save_png(const std::string& path, bool with_pointer = false);

int mouse_show_counter();
bool mouse_visible();

}  // namespace headless
