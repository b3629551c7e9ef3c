// Everything a backend supplies. The common layer (graphics, fonts, mouse driver, keyboard,
// tick vector) is built on these fifteen routines; a backend is one folder that defines each of
// them once: sdl/ (a desktop window), headless/ (tests and tools), web/ (a browser page).
// What the operating system supplies (files, paths, signals, the console) is in os.h.
//
// Threads
// - The program's flow (the game's main routine, everything it calls, the search) runs on
//   one thread, the program thread, which platform_run chooses; it may block for seconds.
//   Every routine below except platform_run and backend::now_ms is called on that thread.
// - The tick vector (timer.h) is called 18.2 times a second of the backend's time:
//     sdl:      on a tick thread of its own, concurrently with the program thread;
//     headless: inline, on the program thread, from within the routines here that let
//               time pass (delay_ms, sleep_s, tick_clock, mouse_poll, wait_key);
//     web:      on the page's one thread, which is also the program thread, from within
//               the routines that tell the time or wait, as headless does, in real time.
//   A tick routine therefore touches only what is safe from another thread and harmless
//   between any two instructions of the program: it adds to atomic counters and calls the
//   routine that was on the vector before it. It takes no lock, allocates nothing, draws
//   nothing, calls nothing of this header and returns at once.
// - Input, the window and presentation belong to the backend; they reach the program only
//   through the mouse driver's and the keyboard's own locked state (mouse_driver.h,
//   key_queue.h) and the screen lock (screen.h).
#pragma once
#include <cstdint>

// Running and ending. platform_run is called by main on the process's first thread; it
// returns the program's status once the program and the backend's own threads have ended.
int platform_run(int (*program)());
// Ends the program with a status from anywhere on the program thread, unwinding back to
// platform_run where the backend can end in order (headless throws headless::Exit).
[[noreturn]] void platform_exit(int status);
// True where the program can be ended at any moment with no chance to save (a browser tab
// closed): the game then keeps itself after every move, not only at its end.
bool platform_ends_unannounced();

// Time (timer.h): the tick clock counts ticks since the program started, 18.2 a second.
// The waits sleep; a backend never spins through them.
long tick_clock();
void delay_ms(unsigned ms);
void sleep_s(unsigned seconds);
// Called often by long computations (the key tests, the search's progress): a backend that
// shares its one thread with a page gives the page a turn when the program has held it for
// some milliseconds; the others return at once.
void give_turn();

// The speaker (speaker.h): a square wave at a frequency until it is turned off; a tone
// sounding is replaced, 0 is silence. No audio device is not an error: the backend is silent.
void sound(unsigned hz);
void nosound();

namespace backend {

// initgraph: false when no window (or renderer, or canvas) can be made. The backend makes
// it wherever it must (SDL: on its main thread) and returns once it is there or has failed.
bool open_display();
void close_display();
bool display_available();  // detectgraph: could a screen be opened
// Before every function-3 read of the mouse driver: lets input arrive. May wait up to 1 ms
// (in a browser, whose timers are coarser, 20 ms), so that a polling loop sleeps instead of
// spinning.
void mouse_poll();
// getch with nothing waiting: waits a while (up to about 50 ms) for a key or a quit request,
// then returns either way.
void wait_key();
// Milliseconds of the backend's time since the program started, for the mouse driver's
// repeat; unlike tick_clock it never lets headless time pass. Called on any thread.
uint64_t now_ms();

}  // namespace backend
