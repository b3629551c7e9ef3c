// Collects what the fonts plot, for the tests to look at.
#pragma once
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/font.h"

struct Pixels {
  std::set<std::pair<int, int>> points;  // (x, y)
  long plots = 0;

  int left() const;
  int right() const;
  int top() const;
  int bottom() const;
};

Pixels draw_text(int font, int size, int x, int y, std::string_view utf8);

// Printable ASCII without the space, then the Czech letters.
std::u32string required_code_points();
std::string to_utf8(char32_t code_point);
