// The libraries under SDL print lines of their own in cases that are ordinary for the game:
// ALSA one for each step of looking for a sound card that is not there, Wayland's client one
// for a session it guesses at when the environment names none. The game says what matters
// itself (no display, a device gone), so these are kept off standard error.
#include <string_view>

#include "platform/quote.h"
#include "platform/sdl/parts.h"

#if defined(__linux__)
#include <dlfcn.h>

extern "C" {
// ALSA's error handler, which takes the place of its printing one.
static void silent_alsa(const char*, int, const char*, int, const char*, ...) {}
}

namespace {

bool named(const char* variable) {
  const char* value = SDL_getenv(variable);
  return value && *value;
}

}  // namespace
#endif

namespace sdl::quiet {

void audio_library() {
#if defined(__linux__)
  // Only if SDL brought the library in: the handler is set in the one copy SDL calls.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(silent_alsa);
  dlclose(alsa);
#endif
}

void video_drivers() {
#if defined(__linux__)
  // Without WAYLAND_DISPLAY there is no Wayland session to join; SDL would still try its
  // default socket, and the Wayland library complain of the runtime folder. A driver asked
  // for by name is left to SDL.
  if (!named("SDL_VIDEODRIVER") && !named("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
#endif
}

// What stood in the way of a display, for the line on standard error.
std::string display_failure() {
  const std::string error = SDL_GetError();
  const std::string said = error.empty() ? "" : " (" + error + ")";
#if defined(__linux__)
  if (!named("SDL_VIDEODRIVER")) {
    if (!named("DISPLAY") && !named("WAYLAND_DISPLAY")) return "no display: DISPLAY is not set, nor WAYLAND_DISPLAY";
    if (!named("WAYLAND_DISPLAY")) {
      return "cannot open the display " + quoted_token(SDL_getenv("DISPLAY")) +
             ": the X server is not there or refused the connection";
    }
  }
#endif
  return "cannot open a display" + said;
}

}  // namespace sdl::quiet
