// Xlib's own answer to a lost connection is exit(1) from inside whichever call found it, which
// runs the static destructors on a dead display and loses the game. Here the call returns and
// the backend ends the program as a closed window does.
#include <atomic>

#include "platform/sdl/parts.h"

#if DAMA_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace {

std::atomic<bool> connection_lost{false};

#if DAMA_X11
int say_nothing(Display*) { return 0; }  // the backend says it in its own one line
void on_connection_lost(Display*, void*) { connection_lost.store(true); }
#endif

}  // namespace

namespace sdl::display_loss {

void watch([[maybe_unused]] SDL_Window* window) {
#if DAMA_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  XSetIOErrorHandler(say_nothing);
  XSetIOErrorExitHandler(info.info.x11.display, on_connection_lost, nullptr);
#endif
}

bool lost() { return connection_lost.load(); }

}  // namespace sdl::display_loss
