/*
 * Gathers the pixels the font code plots through a callback, so tests can measure the ink, and
 * builds the UTF-8 text they draw.
 */
#include "fixture.h"

#include <algorithm>

namespace {

void collect(int x, int y, void* context) {
  auto* pixels = static_cast<Pixels*>(context);
  pixels->points.insert({x, y});
  // Counts repeats too, so plots exceeds the size of the set when a pixel is plotted twice.
  ++pixels->plots;
}

}  // namespace

// Pairs sort by x first, so the set's ends give the extreme x, while y needs a scan; all four need
// at least one point.
int Pixels::left() const { return points.begin()->first; }
int Pixels::right() const { return points.rbegin()->first; }
int Pixels::top() const {
  return std::min_element(points.begin(), points.end(),
                          [](auto& a, auto& b) { return a.second < b.second; })->second;
}
int Pixels::bottom() const {
  return std::max_element(points.begin(), points.end(),
                          [](auto& a, auto& b) { return a.second < b.second; })->second;
}

Pixels draw_text(int font, int size, int x, int y, std::string_view utf8) {
  Pixels pixels;
  font::draw(font, size, x, y, utf8, collect, &pixels);
  return pixels;
}

std::u32string required_code_points() {
  std::u32string codes;
  for (char32_t c = 33; c <= 126; ++c) codes.push_back(c);
  return codes + U"áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ";
}

std::string to_utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // For example á, U+00E1, becomes C3 A1.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // Three bytes reach only to U+FFFF, so c must not be higher.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}
