// What ties the window to the game's desktop entry and shows it as the game's: the class (on
// Wayland the application id) that names the entry, the icon, and the title in both of X's
// title properties.
#include <cmath>
#include <vector>

#include "platform/os.h"
#include "platform/sdl/parts.h"
#include "platform/system.h"

#if DAMA_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace {

constexpr const char* kTitle = "dáma";

// The icon the build drew (square RGBA bytes); nothing if the file is missing, not a regular
// file (a FIFO there makes no wait) or not square.
std::vector<unsigned char> icon_pixels(int& size) {
  constexpr size_t kMost = 4 * 512 * 512;
  std::vector<unsigned char> pixels = read_regular_file(resource_path("ikona.rgba"), kMost).bytes;
  if (pixels.size() > kMost) pixels.clear();
  size = static_cast<int>(std::lround(std::sqrt(pixels.size() / 4.0)));
  if (size == 0 || static_cast<size_t>(size) * size * 4 != pixels.size()) pixels.clear();
  return pixels;
}

}  // namespace

namespace sdl::identity {

// Read by SDL when it makes the window; a class given from outside is left alone.
void before_video() {
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", DAMA_APP_ID, 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", DAMA_APP_ID, 0);
}

const char* title() { return kTitle; }

void mark(SDL_Window* window) {
  int size = 0;
  std::vector<unsigned char> pixels = icon_pixels(size);
  if (!pixels.empty()) {
    if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size, size, 32, size * 4,
                                                                SDL_PIXELFORMAT_RGBA32)) {
      SDL_SetWindowIcon(window, icon);
      SDL_FreeSurface(icon);
    }
  }
#if DAMA_X11
  // SDL writes WM_NAME in the locale's encoding, which in the C locale turns "á" into two
  // characters. The property's type STRING is Latin-1, which holds the title as it is.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  char* latin1 = SDL_iconv_string("ISO-8859-1", "UTF-8", kTitle, SDL_strlen(kTitle) + 1);
  if (!latin1) return;
  Display* display = info.info.x11.display;
  const ::Window x_window = info.info.x11.window;
  XTextProperty name;
  if (XStringListToTextProperty(&latin1, 1, &name) != 0) {
    XSetWMName(display, x_window, &name);
    XSetWMIconName(display, x_window, &name);
    XFree(name.value);
  }
  // The icon's title in UTF-8 as well, as SDL gives the window's.
  XChangeProperty(display, x_window, XInternAtom(display, "_NET_WM_ICON_NAME", False),
                  XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(kTitle), static_cast<int>(SDL_strlen(kTitle)));
  XFlush(display);
  SDL_free(latin1);
#endif
}

}  // namespace sdl::identity
