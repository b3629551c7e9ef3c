#include <string_view>

#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/screen.h"

namespace {

struct Pen {
  int colour;
};

void plot(int x, int y, void* context) { screen::plot_locked(x, y, static_cast<Pen*>(context)->colour); }

}  // namespace

// The fonts place text by its left end and vertical middle; the other justifications are
// offsets from there.
void outtextxy(int x, int y, const char* utf8) {
  if (!utf8) return;
  const std::string_view text(utf8);
  const screen::TextStyle style = screen::text_style();
  Pen pen{getcolor()};
  const int width = font::width(style.font, style.size, text);
  const int height = font::height(style.font, style.size);
  if (style.horizontal == gfx::kJustCentre) x -= width / 2;
  if (style.horizontal == gfx::kJustRight) x -= width;
  if (style.vertical == gfx::kJustTop) y += height / 2;
  if (style.vertical == gfx::kJustBottom) y -= height / 2;
  auto guard = screen::lock();
  font::draw(style.font, style.size, x, y, text, plot, &pen);
  screen::touch_locked();
}

int textwidth(const char* utf8) {
  if (!utf8) return 0;
  const screen::TextStyle style = screen::text_style();
  return font::width(style.font, style.size, utf8);
}

int textheight(const char* utf8) {
  if (!utf8) return 0;
  const screen::TextStyle style = screen::text_style();
  return font::height(style.font, style.size);
}
