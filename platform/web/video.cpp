// The screen with the pointer drawn through its masks, copied into the page's canvas at the
// next frame after either has changed. A screen that stays as it is asks for no frames, so a
// waiting page costs next to nothing.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <vector>

#include "platform/changes.h"
#include "platform/graphics.h"
#include "platform/mouse_driver.h"
#include "platform/screen.h"
#include "platform/web/parts.h"

namespace {

struct Video {
  std::unique_ptr<screen::Frame> frame = std::make_unique<screen::Frame>();
  std::vector<uint32_t> rgba = std::vector<uint32_t>(gfx::kWidth * gfx::kHeight);
  uint64_t shown_screen = ~0ull, shown_pointer = ~0ull;
  bool frame_asked = false;
  bool pointer_hidden = false;  // a finger leaves no pointer behind where it tapped
};

Video state;

EM_JS(void, web_put_frame, (const uint32_t* rgba, int width, int height), {
  const canvas = Module.canvas;
  if (!canvas) return;
  if (!Module.canvasContext) {
    Module.canvasContext = canvas.getContext('2d', {alpha: false});
    Module.canvasPixels = new ImageData(width, height);
  }
  // Copied: an ImageData may not look into memory shared with the search's threads.
  Module.canvasPixels.data.set(HEAPU8.subarray(rgba, rgba + width * height * 4));
  Module.canvasContext.putImageData(Module.canvasPixels, 0, 0);
});

bool changed() {
  return screen::generation() != state.shown_screen || mouse_driver::generation() != state.shown_pointer;
}

void present() {
  const uint64_t screen_now = screen::generation();
  const uint64_t pointer_now = mouse_driver::generation();
  screen::Frame& frame = *state.frame;
  screen::snapshot(frame);
  if (!state.pointer_hidden) mouse_driver::draw_pointer(frame.pixels, mouse_driver::pointer());
  // ImageData is bytes R, G, B, A: little-endian words 0xAABBGGRR.
  for (size_t i = 0; i < frame.pixels.size(); ++i) {
    const uint32_t rgb = frame.rgb[frame.pixels[i]];
    state.rgba[i] = 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
  }
  web_put_frame(state.rgba.data(), gfx::kWidth, gfx::kHeight);
  state.shown_screen = screen_now;
  state.shown_pointer = pointer_now;
}

EM_BOOL on_frame(double, void*);

void ask_for_frame() {
  if (state.frame_asked) return;
  state.frame_asked = true;
  emscripten_request_animation_frame(on_frame, nullptr);
}

// Armed after the copy, then looked at again: a change in between is not missed.
EM_BOOL on_frame(double, void*) {
  state.frame_asked = false;
  if (changed()) present();
  changes::arm();
  if (changed()) ask_for_frame();
  return EM_FALSE;
}

}  // namespace

// The page hides the pointer after a tap and shows it again when the mouse or the keys move it.
extern "C" EMSCRIPTEN_KEEPALIVE void web_hide_pointer(int hidden) {
  if (state.pointer_hidden == (hidden != 0)) return;
  state.pointer_hidden = hidden != 0;
  state.shown_pointer = ~0ull;
  ask_for_frame();
}

namespace web::video {

void start() {
  changes::set_listener(ask_for_frame);
  changes::arm();
  ask_for_frame();
}

}  // namespace web::video
