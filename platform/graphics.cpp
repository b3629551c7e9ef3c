/*
 * Keeps the whole screen in memory as one colour number per pixel, with the palette, the drawing
 * colours and the text style beside it, all behind one mutex. A drawing call takes the lock,
 * changes the pixels through a helper ending in _locked, then calls touch_locked(), which raises
 * the generation and notifies the backend. The presenting side compares generations and copies the
 * picture with snapshot(), where colour numbers become RGB. initgraph() opens the display first
 * and resets this state only if that succeeded.
 */
#include "platform/graphics.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/changes.h"
#include "platform/screen.h"

namespace {

// The palette the adapter starts with, before the program sets its own.
constexpr std::array<int, 16> kStartPalette = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// Pixels hold palette entries 0..15, not colours, so a palette change recolours what is already
// drawn.
struct State {
  screen::Pixels pixels{};
  std::array<int, 16> palette = kStartPalette;
  int colour = 15;
  int fill_colour = 15;
  screen::TextStyle text{gfx::kFontBitmap, gfx::kHorizontal, 1, gfx::kJustLeft, gfx::kJustTop};
  uint64_t generation = 0;
};

// Not recursive: code that holds it must use the _locked helpers, since a public drawing call
// would lock again and deadlock.
std::mutex state_mutex;
State state;
int last_result = 0;

bool on_screen(long long x, long long y) { return x >= 0 && x < gfx::kWidth && y >= 0 && y < gfx::kHeight; }

// Takes the corners in either order, both included. Clipping is done in 64 bits before narrowing
// to int, so far-off coordinates neither wrap nor index outside the pixels.
void fill_locked(long long left, long long top, long long right, long long bottom, int colour) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const int x0 = static_cast<int>(std::max(left, 0LL));
  const int x1 = static_cast<int>(std::min(right, static_cast<long long>(gfx::kWidth - 1)));
  const int y0 = static_cast<int>(std::max(top, 0LL));
  const int y1 = static_cast<int>(std::min(bottom, static_cast<long long>(gfx::kHeight - 1)));
  // The rectangle lies wholly off the screen.
  if (x0 > x1 || y0 > y1) return;
  for (int y = y0; y <= y1; ++y) {
    std::fill_n(&state.pixels[y * gfx::kWidth + x0], x1 - x0 + 1, static_cast<uint8_t>(colour & 15));
  }
}

// Steps along the longer axis and rounds the other one to the nearest pixel, ties away from
// the start. Only the steps whose long-axis coordinate lies on the screen are walked, so a
// line of any length costs at most one screen width.
void line_locked(long long x1, long long y1, long long x2, long long y2, int colour) {
  const long long dx = x2 - x1, dy = y2 - y1;
  const bool x_major = std::llabs(dx) >= std::llabs(dy);
  const long long major0 = x_major ? x1 : y1, minor0 = x_major ? y1 : x1;
  const long long dmajor = x_major ? dx : dy, dminor = x_major ? dy : dx;
  const long long steps = std::llabs(dmajor);
  const long long smajor = dmajor < 0 ? -1 : 1, sminor = dminor < 0 ? -1 : 1;
  const long long limit = x_major ? gfx::kWidth - 1 : gfx::kHeight - 1;
  // Steps i with 0 <= major0 + smajor*i <= limit.
  long long lo = smajor > 0 ? -major0 : major0 - limit;
  // For a level line from x = -10 to 700, lo is 10 and hi is min(649, 710) = 649: exactly the 640
  // visible columns.
  long long hi = smajor > 0 ? limit - major0 : major0;
  lo = std::max(lo, 0LL);
  hi = std::min(hi, steps);
  // The products need more than 64 bits for ends far off the screen.
  const __int128 rise = std::llabs(dminor), run = steps;
  for (long long i = lo; i <= hi; ++i) {
    const long long major = major0 + smajor * i;
    // Adding run before dividing by 2 * run rounds to nearest. With run 4 and rise 2, step 1 gives
    // (4 + 4) / 8 = 1, so the tie at one half moves away from the start. A single point has run 0
    // and must not divide.
    const long long offset = run == 0 ? 0 : static_cast<long long>((2 * i * rise + run) / (2 * run));
    const long long minor = minor0 + sminor * offset;
    const long long x = x_major ? major : minor, y = x_major ? minor : major;
    // The step range bounds only the long axis; the other coordinate can still be off the screen.
    if (on_screen(x, y)) state.pixels[y * gfx::kWidth + x] = static_cast<uint8_t>(colour & 15);
  }
}

// Image blocks: word w-1, word h-1 (little endian), then row by row the four bit planes,
// plane 0 (colour bit 0, blue) first to plane 3 (bit 3, intensity) last, ceil(w/8) bytes
// each; in every byte bit 7 is the leftmost of its eight pixels. The last two bytes of the
// imagesize() are padding.
constexpr long long kMaxImageSide = 0x10000;

// Rounds up to whole bytes: 8 pixels take 1 byte, 9 take 2.
long long plane_bytes(long long width) { return (width + 7) / 8; }

}  // namespace

namespace screen {

std::unique_lock<std::mutex> lock() { return std::unique_lock(state_mutex); }

// Leaves the generation alone, so a caller that plots many pixels can announce them with one
// touch_locked().
void plot_locked(int x, int y, int colour) {
  if (on_screen(x, y)) state.pixels[y * gfx::kWidth + x] = static_cast<uint8_t>(colour & 15);
}

// The listener runs with the screen lock held, so it must not take that lock itself.
void touch_locked() {
  ++state.generation;
  changes::notify();
}

// Pixels and palette are copied under one lock, so the frame never mixes two states.
void snapshot(Frame& out) {
  auto guard = lock();
  out.pixels = state.pixels;
  for (int i = 0; i < 16; ++i) out.rgb[i] = palette_rgb(state.palette[i]);
}

uint64_t generation() {
  auto guard = lock();
  return state.generation;
}

TextStyle text_style() {
  auto guard = lock();
  return state.text;
}

// The generation is carried over and raised, not restarted at 0; otherwise a reader comparing it
// with an earlier value could miss the reset.
void reset() {
  auto guard = lock();
  const uint64_t generation = state.generation + 1;
  state = State{};
  state.generation = generation;
  last_result = 0;
}

}  // namespace screen

int registerbgifont(int font) { return font; }
int registerbgidriver(int driver) { return driver; }

// The driver and mode passed in are overwritten, not read. On failure the screen state stays as it
// was and graphresult() reports -2.
void initgraph(int* driver, int* mode, const char*) {
  if (driver) *driver = gfx::kDriverVga;
  if (mode) *mode = gfx::kModeVgaHi;
  if (!backend::open_display()) {
    last_result = -2;
    return;
  }
  screen::reset();
}

// Reading clears the result: after a failed initgraph() the first call returns -2, the next 0.
int graphresult() {
  const int result = last_result;
  last_result = 0;
  return result;
}

const char* grapherrormsg(int code) {
  switch (code) {
    case 0: return "No error";
    case -2: return "Graphics hardware not detected";
    default: return "Unknown graphics error";
  }
}

void detectgraph(int* driver, int* mode) {
  const bool available = backend::display_available();
  if (driver) *driver = available ? gfx::kDriverVga : -2;
  if (mode) *mode = available ? gfx::kModeVgaHi : 0;
}

void closegraph() { backend::close_display(); }

void cleardevice() {
  auto guard = screen::lock();
  state.pixels.fill(0);
  screen::touch_locked();
}

// A bad entry or colour -1 changes nothing. Other colours keep their low six bits, the range
// palette_rgb() understands.
void setpalette(int entry, int colour) {
  if (entry < 0 || entry > 15 || colour == -1) return;
  auto guard = screen::lock();
  state.palette[entry] = colour & 63;
  screen::touch_locked();
}

int getpalette_entry(int entry) {
  if (entry < 0 || entry > 15) return 0;
  auto guard = screen::lock();
  return state.palette[entry];
}

// Bits 0..2 add AA to blue, green and red, bits 3..5 add 55 to the same channels, so each channel
// is 00, 55, AA or FF. Colour 20 = 16 + 4 gives AA5500.
uint32_t palette_rgb(int colour) {
  uint32_t rgb = 0;
  if (colour & 1) rgb += 0x0000AA;
  if (colour & 2) rgb += 0x00AA00;
  if (colour & 4) rgb += 0xAA0000;
  if (colour & 8) rgb += 0x000055;
  if (colour & 16) rgb += 0x005500;
  if (colour & 32) rgb += 0x550000;
  return rgb;
}

// Affects later drawing only; no pixel changes, so the generation stays.
void setcolor(int colour) {
  auto guard = screen::lock();
  state.colour = colour & 15;
}

int getcolor() {
  auto guard = screen::lock();
  return state.colour;
}

// Every fill is solid: the program uses no other pattern.
void setfillstyle(int, int colour) {
  auto guard = screen::lock();
  state.fill_colour = colour & 15;
}

void putpixel(int x, int y, int colour) {
  auto guard = screen::lock();
  screen::plot_locked(x, y, colour);
  screen::touch_locked();
}

int getpixel(int x, int y) {
  if (!on_screen(x, y)) return 0;
  auto guard = screen::lock();
  return state.pixels[y * gfx::kWidth + x];
}

void bar(int left, int top, int right, int bottom) {
  auto guard = screen::lock();
  fill_locked(left, top, right, bottom, state.fill_colour);
  screen::touch_locked();
}

void line(int x1, int y1, int x2, int y2) {
  auto guard = screen::lock();
  line_locked(x1, y1, x2, y2, state.colour);
  screen::touch_locked();
}

// One lock and one touch cover all four sides, so no snapshot catches a half-drawn frame.
void rectangle(int left, int top, int right, int bottom) {
  auto guard = screen::lock();
  line_locked(left, top, right, top, state.colour);
  line_locked(left, bottom, right, bottom, state.colour);
  line_locked(left, top, left, bottom, state.colour);
  line_locked(right, top, right, bottom, state.colour);
  screen::touch_locked();
}

// 0 when a side is longer than the two words can tell.
unsigned imagesize(int left, int top, int right, int bottom) {
  // Both corners belong to the image, hence the + 1; the subtraction is in 64 bits so that distant
  // corners cannot overflow.
  const long long width = std::llabs(static_cast<long long>(right) - left) + 1;
  const long long height = std::llabs(static_cast<long long>(bottom) - top) + 1;
  if (width > kMaxImageSide || height > kMaxImageSide) return 0;
  // Four bytes of header and two of padding make the 6. A 10 x 10 image needs 6 + 4 * 2 * 10 = 86
  // bytes. The largest allowed image gives 2^31 + 6, which still fits unsigned.
  return static_cast<unsigned>(6 + 4 * plane_bytes(width) * height);
}

// The caller's buffer must hold imagesize() bytes for the same corners; when that is 0, nothing is
// written.
void getimage(int left, int top, int right, int bottom, void* image) {
  if (imagesize(left, top, right, bottom) == 0) return;
  const int x0 = std::min(left, right), y0 = std::min(top, bottom);
  const long long width = std::llabs(static_cast<long long>(right) - left) + 1;
  const long long height = std::llabs(static_cast<long long>(bottom) - top) + 1;
  const long long row_bytes = plane_bytes(width);
  auto* out = static_cast<uint8_t*>(image);
  out[0] = static_cast<uint8_t>((width - 1) & 0xFF);
  out[1] = static_cast<uint8_t>((width - 1) >> 8);
  out[2] = static_cast<uint8_t>((height - 1) & 0xFF);
  out[3] = static_cast<uint8_t>((height - 1) >> 8);
  uint8_t* data = out + 4;
  // The loop below only sets bits, so the planes must start at zero; the + 2 clears the padding
  // too.
  std::memset(data, 0, 4 * row_bytes * height + 2);
  auto guard = screen::lock();
  for (long long row = 0; row < height; ++row) {
    for (long long col = 0; col < width; ++col) {
      const long long x = x0 + col, y = y0 + row;
      // Parts of the area off the screen are stored as colour 0, which keeps the image at its full
      // size.
      const int colour = on_screen(x, y) ? state.pixels[y * gfx::kWidth + x] : 0;
      const uint8_t bit = static_cast<uint8_t>(0x80 >> (col & 7));
      for (int plane = 0; plane < 4; ++plane) {
        if (colour & (1 << plane)) data[(row * 4 + plane) * row_bytes + col / 8] |= bit;
      }
    }
  }
}

// Only the copy mode is drawn; any other mode draws nothing.
void putimage(int left, int top, const void* image, int op) {
  if (op != gfx::kCopyPut) return;
  const auto* in = static_cast<const uint8_t*>(image);
  // The header stores each side less one, so 65536 fits in a word.
  const long long width = (in[0] | in[1] << 8) + 1;
  const long long height = (in[2] | in[3] << 8) + 1;
  const long long row_bytes = plane_bytes(width);
  const uint8_t* data = in + 4;
  // Clipping picks the image's visible columns and rows up front: left = -5 starts at column 5,
  // and left = 600 with width 100 ends at column 40. An image wholly outside gives an empty range,
  // so the pixel write below needs no check.
  const long long first_col = std::max(0LL, -static_cast<long long>(left));
  const long long end_col = std::min(width, gfx::kWidth - static_cast<long long>(left));
  const long long first_row = std::max(0LL, -static_cast<long long>(top));
  const long long end_row = std::min(height, gfx::kHeight - static_cast<long long>(top));
  auto guard = screen::lock();
  for (long long row = first_row; row < end_row; ++row) {
    for (long long col = first_col; col < end_col; ++col) {
      const uint8_t bit = static_cast<uint8_t>(0x80 >> (col & 7));
      int colour = 0;
      for (int plane = 0; plane < 4; ++plane) {
        if (data[(row * 4 + plane) * row_bytes + col / 8] & bit) colour |= 1 << plane;
      }
      // Colour 0 is written like any other, so an image has no transparent pixels.
      state.pixels[(top + row) * gfx::kWidth + left + col] = static_cast<uint8_t>(colour);
    }
  }
  screen::touch_locked();
}

// Values are stored unchecked; text_style() hands them out as they were given.
void settextstyle(int font, int direction, int size) {
  auto guard = screen::lock();
  state.text.font = font;
  state.text.direction = direction;
  state.text.size = size;
}

void settextjustify(int horizontal, int vertical) {
  auto guard = screen::lock();
  state.text.horizontal = horizontal;
  state.text.vertical = vertical;
}
