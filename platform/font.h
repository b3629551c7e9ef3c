// The two built-in fonts: an 8x8 bitmap font and a small stroked font, with the Czech letters.
//
// Font 0 is the bitmap font: size n draws every pixel of the 8x8 cell as an n x n block, so a
// character is 8n x 8n and the text's vertical middle is the middle of the cell (its top is
// y - 4n). Capitals and digits stand on the cell's rows 0..6, descenders use row 7.
//
// Every other font number is the stroked font, drawn from line segments on a small grid that
// maps one to one onto pixels at size 4; size n scales it by n/4 (size 3 lays its rows out
// by hand so that no two strokes merge), with thicker strokes from size 6. Its vertical
// middle is the middle of the capitals. Advances are proportional. At size 4 a text reaches
// 6 pixels above its middle (accents on capitals) and 5 below it (descenders).
//
// Sizes below 1 count as 1, sizes above 10 as 10.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace font {

constexpr int kBitmap = 0;
constexpr int kStroke = 2;

// Decodes UTF-8 text into code points. Each malformed byte sequence (a stray continuation
// byte, a cut-off sequence, an overlong form, a surrogate, a value past U+10FFFF) becomes one
// '?'; decoding then goes on at the first byte that was not part of it.
std::u32string decode_utf8(std::string_view utf8);

// Calls back for every pixel of the text drawn with its left end at x and its vertical
// middle at y (the justification the game uses); the caller clips. A code point without a
// glyph is drawn as '?'.
using Plot = void (*)(int x, int y, void* context);
void draw(int font, int size, int x, int y, std::string_view utf8, Plot plot, void* context);
// Pixels from the left end to the end of the last advance; every pixel draw() plots lies in
// [x, x + width).
int width(int font, int size, std::string_view utf8);
// Pixels of a line: the bitmap cell, or for the stroked font from the top of an accented
// capital to the bottom of a descender.
int height(int font, int size);
bool has_glyph(int font, char32_t code_point);  // printable ASCII and the Czech letters

// The fonts themselves, on decoded text with the size already in range.
namespace bitmap {
void draw(int size, int x, int y, std::u32string_view text, Plot plot, void* context);
int width(int size, std::u32string_view text);
int height(int size);
bool has_glyph(char32_t code_point);
}  // namespace bitmap

namespace stroke {
void draw(int size, int x, int y, std::u32string_view text, Plot plot, void* context);
int width(int size, std::u32string_view text);
int height(int size);
bool has_glyph(char32_t code_point);
}  // namespace stroke

}  // namespace font
