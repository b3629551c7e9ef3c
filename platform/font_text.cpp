/*
 * Passes each text call to one of the two fonts, after decoding the UTF-8 and bringing the size
 * into range. draw() and width() prepare their arguments alike, so a measured width fits the text
 * drawn.
 */
#include <algorithm>

#include "platform/font.h"

namespace font {

namespace {

// The fonts expect a size already in range: 0 becomes 1 and 12 becomes 10.
int clamp_size(int size) { return std::clamp(size, 1, 10); }

}  // namespace

void draw(int font, int size, int x, int y, std::string_view utf8, Plot plot, void* context) {
  const std::u32string text = decode_utf8(utf8);
  if (font == kBitmap)
    bitmap::draw(clamp_size(size), x, y, text, plot, context);
  else
    stroke::draw(clamp_size(size), x, y, text, plot, context);
}

int width(int font, int size, std::string_view utf8) {
  const std::u32string text = decode_utf8(utf8);
  return font == kBitmap ? bitmap::width(clamp_size(size), text)
                         : stroke::width(clamp_size(size), text);
}

int height(int font, int size) {
  return font == kBitmap ? bitmap::height(clamp_size(size)) : stroke::height(clamp_size(size));
}

bool has_glyph(int font, char32_t code_point) {
  return font == kBitmap ? bitmap::has_glyph(code_point) : stroke::has_glyph(code_point);
}

}  // namespace font
