#include <algorithm>
#include <memory>
#include <string_view>

#include "platform/graphics.h"
#include "platform/mouse_driver.h"
#include "platform/os.h"
#include "platform/screen.h"
#include "platform/sdl/parts.h"

namespace {

// Plain handles, closed by close() alone: a destructor might run after the display has gone
// or while the process ends, and SDL then loops for ever on the dead connection.
struct Video {
  bool subsystem = false;
  bool subsystem_failed = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  std::unique_ptr<screen::Frame> frame = std::make_unique<screen::Frame>();
  uint64_t shown_screen = ~0ull, shown_pointer = ~0ull;
  bool redraw = true;
};

Video state;

// The largest whole multiple of 640x480 that fits the desktop's usable area, at least 1.
int window_scale() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return std::max(1, std::min(usable.w / gfx::kWidth, usable.h / gfx::kHeight));
}

void toggle_full_screen() {
  const bool full = SDL_GetWindowFlags(state.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(state.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  state.redraw = true;
}

}  // namespace

namespace sdl::video {

// SDL falls back on drivers that show nothing; unless asked for by name, they count as no
// screen at all.
bool available() {
  if (sdl::display_loss::lost()) return false;
  if (!state.subsystem && !state.subsystem_failed) {
    sdl::quiet::video_drivers();
    sdl::identity::before_video();
    state.subsystem = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (state.subsystem && !SDL_getenv("SDL_VIDEODRIVER")) {
      const std::string_view driver = SDL_GetCurrentVideoDriver();
      if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetError("only SDL's \"%s\" driver, which shows nothing", driver.data());
        state.subsystem = false;
      }
    }
    state.subsystem_failed = !state.subsystem;
    if (state.subsystem_failed) failure_cause(sdl::quiet::display_failure());
  }
  return state.subsystem;
}

bool open() {
  if (state.window) return true;
  if (!available()) return false;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  const int scale = window_scale();
  state.window = SDL_CreateWindow(sdl::identity::title(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, gfx::kWidth * scale,
                                  gfx::kHeight * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (state.window) sdl::display_loss::watch(state.window);
  if (state.window) state.renderer = SDL_CreateRenderer(state.window, -1, 0);
  if (state.renderer) {
    state.texture = SDL_CreateTexture(state.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                      gfx::kWidth, gfx::kHeight);
  }
  if (!state.texture) {
    failure_cause(std::string("cannot make the game's window: ") + SDL_GetError());
    close();
    return false;
  }
  // Below 1x the whole-number scale would be 0: the window does not shrink past the screen.
  SDL_SetWindowMinimumSize(state.window, gfx::kWidth, gfx::kHeight);
  SDL_RenderSetLogicalSize(state.renderer, gfx::kWidth, gfx::kHeight);
  SDL_RenderSetIntegerScale(state.renderer, SDL_TRUE);
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  // Shown only now: making the renderer may replace the window by a new one, and a window
  // shown before that would flash up and go. The new one is the one to mark.
  sdl::identity::mark(state.window);
  SDL_ShowWindow(state.window);
  state.redraw = true;
  return true;
}

// Once the display has gone nothing of it is touched again: the handles are only forgotten.
void close() {
  if (!sdl::display_loss::lost()) {
    if (state.texture) SDL_DestroyTexture(state.texture);
    if (state.renderer) SDL_DestroyRenderer(state.renderer);
    if (state.window) SDL_DestroyWindow(state.window);
  }
  state.texture = nullptr;
  state.renderer = nullptr;
  state.window = nullptr;
}

void handle(const SDL_Event& event) {
  if (!state.window) return;
  if (event.type == SDL_WINDOWEVENT) {
    state.redraw = true;
  } else if (event.type == SDL_KEYDOWN && sdl::keymap::is_alt_enter(event.key.keysym)) {
    if (!event.key.repeat) toggle_full_screen();
  }
}

bool needs_present() {
  if (!state.window) return false;
  return state.redraw || screen::generation() != state.shown_screen ||
         mouse_driver::generation() != state.shown_pointer;
}

void present() {
  if (!state.window) return;
  const uint64_t screen_now = screen::generation();
  const uint64_t pointer_now = mouse_driver::generation();
  screen::Frame& frame = *state.frame;
  screen::snapshot(frame);
  mouse_driver::draw_pointer(frame.pixels, mouse_driver::pointer());
  void* locked;
  int pitch;
  if (SDL_LockTexture(state.texture, nullptr, &locked, &pitch) == 0) {
    for (int y = 0; y < gfx::kHeight; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked) + y * pitch);
      const uint8_t* source = &frame.pixels[y * gfx::kWidth];
      for (int x = 0; x < gfx::kWidth; ++x) row[x] = 0xFF000000u | frame.rgb[source[x]];
    }
    SDL_UnlockTexture(state.texture);
  }
  SDL_SetRenderDrawColor(state.renderer, 0, 0, 0, 255);
  SDL_RenderClear(state.renderer);
  SDL_RenderCopy(state.renderer, state.texture, nullptr, nullptr);
  SDL_RenderPresent(state.renderer);
  state.shown_screen = screen_now;
  state.shown_pointer = pointer_now;
  state.redraw = false;
}

void shutdown() {
  close();
  state.frame.reset();
}

}  // namespace sdl::video
