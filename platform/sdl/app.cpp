// Threads: the main thread owns SDL (events, the window, presentation); the program runs on
// a thread of its own and asks the main thread for the window; a tick thread runs the tick
// vector; SDL's audio thread plays the speaker.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/backend.h"
#include "platform/changes.h"
#include "platform/key_queue.h"
#include "platform/os.h"
#include "platform/sdl/parts.h"
#include "platform/system.h"

// For builds with the leak checker: the session bus library that SDL opens for input methods
// keeps a few blocks until the process ends. They are not the program's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

enum class Request { Open, Close, Probe };

// The program's thread asks, the main thread answers.
struct Requests {
  std::mutex mutex;
  std::condition_variable answered;
  std::optional<Request> pending;
  bool answer = false;
  uint32_t wake_event = 0;
};

Requests requests;
std::atomic<bool> program_done{false};
std::atomic<bool> signal_seen{false};
std::atomic<bool> loop_running{false};
thread_local bool on_program_thread = false;

struct ProgramExit {
  int status;
};

void on_stop() { signal_seen.store(true); }

void wake_main_thread() {
  SDL_Event event{};
  event.type = requests.wake_event;
  SDL_PushEvent(&event);
}

// Without the main loop there is nobody to make a window.
bool ask(Request request) {
  if (!loop_running.load()) return false;
  std::unique_lock guard(requests.mutex);
  requests.answered.wait(guard, [] { return !requests.pending; });
  requests.pending = request;
  wake_main_thread();
  requests.answered.wait(guard, [] { return !requests.pending; });
  return requests.answer;
}

void answer_requests() {
  std::lock_guard guard(requests.mutex);
  if (!requests.pending) return;
  switch (*requests.pending) {
    case Request::Open: requests.answer = sdl::video::open(); break;
    case Request::Close: sdl::video::close(); requests.answer = true; break;
    case Request::Probe: requests.answer = sdl::video::available(); break;
  }
  requests.pending.reset();
  requests.answered.notify_all();
}

constexpr uint32_t kFrameMs = 16;   // at most one frame in this time
constexpr int kIdleMs = 50;         // how often a quiet loop looks for a signal

// Without a display nothing of SDL's video may run again; the program is asked to end, as by
// a closed window, and is served without a window until it has saved and ended.
void serve_without_display() {
  std::fputs("dama: the connection to the display was lost; ending as when the window is closed\n", stderr);
  key_queue::raise_quit();
  sdl::video::close();
  while (!program_done.load()) {
    answer_requests();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// A change to a screen that has just been presented is shown at once; changes that follow
// quickly wait for the next frame, so a busy program costs at most 60 frames a second.
void main_loop() {
  changes::set_listener(wake_main_thread);
  uint32_t last_present = SDL_GetTicks() - kFrameMs;
  while (!program_done.load()) {
    if (sdl::display_loss::lost()) {
      serve_without_display();
      break;
    }
    bool pending = sdl::video::needs_present();
    if (!pending) {
      changes::arm();
      pending = sdl::video::needs_present();  // a change just before the arm
    }
    const uint32_t since = SDL_GetTicks() - last_present;
    if (pending && since >= kFrameMs) {
      sdl::video::present();
      last_present = SDL_GetTicks();
      continue;
    }
    const int wait = pending ? static_cast<int>(kFrameMs - since) : kIdleMs;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, wait)) {
      do {
        if (!sdl::input::handle(event) && !sdl::audio::handle(event)) sdl::video::handle(event);
      } while (SDL_PollEvent(&event));
    }
    if (signal_seen.exchange(false)) key_queue::raise_quit();
    answer_requests();
  }
  changes::set_listener(nullptr);
}

}  // namespace

namespace backend {

bool open_display() { return ask(Request::Open); }
void close_display() { ask(Request::Close); }
bool display_available() { return ask(Request::Probe); }

}  // namespace backend

int platform_run(int (*program)()) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  on_stop_request(on_stop);
  SDL_SetMainReady();
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    failure_cause(std::string("cannot start SDL: ") + SDL_GetError());
    show_failure();
    return 1;
  }
  requests.wake_event = SDL_RegisterEvents(1);
  sdl::audio::open();
  sdl::clock::start();
  int status = 0;
  loop_running.store(true);
  std::thread runner([&] {
    on_program_thread = true;
    try {
      status = program();
    } catch (const ProgramExit& exit) {
      status = exit.status;
    }
    program_done.store(true);
    wake_main_thread();
  });
  main_loop();
  runner.join();
  loop_running.store(false);
  sdl::clock::stop();
  sdl::audio::close();
  sdl::video::shutdown();
  // The window is gone; the video subsystem is left to the process's end. Quitting it would
  // unload the session bus library, whose blocks the leak checker then could no longer tell
  // apart from ours.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (status != 0) show_failure();
  return status;
}

// A closed window asks the program to end, and it saves on its way out.
bool platform_ends_unannounced() { return false; }

// On the program's thread the exit unwinds to platform_run, which ends the process in order.
[[noreturn]] void platform_exit(int status) {
  if (on_program_thread) throw ProgramExit{status};
  std::exit(status);
}
