// The two built-in fonts: an 8x8 bitmap font and a small stroked font, with the Czech letters.
#pragma once
#include <cstdint>
#include <string_view>

namespace font {

// Decodes UTF-8 text into code points; a malformed byte becomes '?'.
// Calls back for every pixel of the text drawn with its left end at x and its vertical
// middle at y (the justification the game uses); the caller clips.
using Plot = void (*)(int x, int y, void* context);
void draw(int font, int size, int x, int y, std::string_view utf8, Plot plot, void* context);
int width(int font, int size, std::string_view utf8);   // pixels from the left end
int height(int font, int size);                          // pixels of a line
bool has_glyph(int font, char32_t code_point);           // printable ASCII and the Czech letters

}  // namespace font
