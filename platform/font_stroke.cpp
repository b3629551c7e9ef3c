// The stroked font. Glyphs are polylines on a grid whose unit is one pixel at size 4: x from
// 0 to the glyph's right edge, y from 0 (top of the capitals) to 6 (the baseline); lower case
// is 5 high (rows 2..6), descenders reach row 8, accents over capitals reach row -3.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "platform/font.h"

namespace font::stroke {

namespace {

constexpr int kMiddleRow = 3;    // the middle of the capitals is the text's vertical middle
constexpr int kTopRow = -3;      // top of an accented capital
constexpr int kBottomRow = 8;    // bottom of a descender
constexpr int kSpaceAdvance = 4;
constexpr int kGap = 2;          // advance = right edge + kGap: one free column at size 4

// Polylines separated by ';', points by ' ', each point "x,y". A single point is a dot.
struct Shape {
  char32_t code;
  const char* strokes;
};

constexpr Shape kShapes[] = {
    {U'!', "1,0 1,4;1,6"},
    {U'"', "0,0 0,1;2,0 2,1"},
    {U'#', "1,0 1,6;3,0 3,6;0,2 4,2;0,4 4,4"},
    {U'$', "4,1 1,1 0,2 1,3 3,3 4,4 3,5 0,5;2,0 2,6"},
    {U'%', "0,6 4,0;0,0 1,0 1,1 0,1 0,0;3,5 4,5 4,6 3,6 3,5"},
    {U'&', "4,6 0,2 0,1 1,0 2,0 3,1 0,4 0,5 1,6 2,6 4,4"},
    {U'\'', "0,0 0,1"},
    {U'(', "2,-1 0,1 0,5 2,7"},
    {U')', "0,-1 2,1 2,5 0,7"},
    {U'*', "2,1 2,5;0,2 4,4;4,2 0,4"},
    {U'+', "2,1 2,5;0,3 4,3"},
    {U',', "1,5 1,6 0,7"},
    {U'-', "0,4 3,4"},
    {U'.', "0,6"},
    {U'/', "0,7 4,-1"},
    {U'0', "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0"},
    {U'1', "1,1 2,0 2,6;1,6 3,6"},
    {U'2', "0,1 1,0 3,0 4,1 4,2 0,6 4,6"},
    {U'3', "0,1 1,0 3,0 4,1 4,2 3,3 2,3;3,3 4,4 4,5 3,6 1,6 0,5"},
    {U'4', "3,6 3,0 0,3 0,4 4,4"},
    {U'5', "4,0 0,0 0,3 3,3 4,4 4,5 3,6 1,6 0,5"},
    {U'6', "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,4 3,3 0,3"},
    {U'7', "0,0 4,0 4,1 1,4 1,6"},
    {U'8', "1,0 3,0 4,1 4,2 3,3 1,3 0,2 0,1 1,0;1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3"},
    {U'9', "0,5 1,6 3,6 4,5 4,1 3,0 1,0 0,1 0,2 1,3 4,3"},
    {U':', "0,2;0,6"},
    {U';', "1,2;1,5 1,6 0,7"},
    {U'<', "3,0 0,3 3,6"},
    {U'=', "0,2 4,2;0,4 4,4"},
    {U'>', "0,0 3,3 0,6"},
    {U'?', "0,1 1,0 3,0 4,1 4,2 2,4;2,6"},
    {U'@', "4,6 1,6 0,5 0,1 1,0 4,0 5,1 5,4 4,4 4,2 2,2 2,4 4,4"},
    {U'A', "0,6 0,2 2,0 3,0 5,2 5,6;0,4 5,4"},
    {U'B', "0,0 0,6 4,6 5,5 5,4 4,3 0,3;0,0 4,0 5,1 5,2 4,3"},
    {U'C', "5,1 4,0 1,0 0,1 0,5 1,6 4,6 5,5"},
    {U'D', "0,0 0,6 3,6 5,4 5,2 3,0 0,0"},
    {U'E', "5,0 0,0 0,6 5,6;0,3 4,3"},
    {U'F', "5,0 0,0 0,6;0,3 4,3"},
    {U'G', "5,1 4,0 1,0 0,1 0,5 1,6 4,6 5,5 5,3 3,3"},
    {U'H', "0,0 0,6;5,0 5,6;0,3 5,3"},
    {U'I', "0,0 2,0;1,0 1,6;0,6 2,6"},
    {U'J', "4,0 4,5 3,6 1,6 0,5"},
    {U'K', "0,0 0,6;5,0 2,3 5,6;0,3 2,3"},
    {U'L', "0,0 0,6 4,6"},
    {U'M', "0,6 0,0 3,3 6,0 6,6"},
    {U'N', "0,6 0,0 5,6 5,0"},
    {U'O', "1,0 4,0 5,1 5,5 4,6 1,6 0,5 0,1 1,0"},
    {U'P', "0,6 0,0 4,0 5,1 5,2 4,3 0,3"},
    {U'Q', "1,0 4,0 5,1 5,5 4,6 1,6 0,5 0,1 1,0;3,4 5,6 6,7"},
    {U'R', "0,6 0,0 4,0 5,1 5,2 4,3 0,3;2,3 5,6"},
    {U'S', "5,1 4,0 1,0 0,1 0,2 1,3 4,3 5,4 5,5 4,6 1,6 0,5"},
    {U'T', "0,0 6,0;3,0 3,6"},
    {U'U', "0,0 0,5 1,6 4,6 5,5 5,0"},
    {U'V', "0,0 0,2 3,6 6,2 6,0"},
    {U'W', "0,0 0,6 3,3 6,6 6,0"},
    {U'X', "0,0 0,1 2,3 4,5 4,6;4,0 4,1 2,3 0,5 0,6"},
    {U'Y', "0,0 0,1 2,3 4,1 4,0;2,3 2,6"},
    {U'Z', "0,0 4,0 4,1 0,5 0,6 4,6"},
    {U'[', "2,-1 0,-1 0,7 2,7"},
    {U'\\', "0,-1 4,7"},
    {U']', "0,-1 2,-1 2,7 0,7"},
    {U'^', "0,2 2,0 4,2"},
    {U'_', "0,7 4,7"},
    {U'`', "0,0 1,1"},
    {U'a', "1,2 3,2 4,3 4,6;4,4 1,4 0,5 1,6 4,6"},
    {U'b', "0,0 0,6 3,6 4,5 4,3 3,2 0,2"},
    {U'c', "4,2 1,2 0,3 0,5 1,6 4,6"},
    {U'd', "4,0 4,6 1,6 0,5 0,3 1,2 4,2"},
    {U'e', "0,4 4,4 4,3 3,2 1,2 0,3 0,5 1,6 4,6"},
    {U'f', "3,0 2,0 1,1 1,6;0,2 3,2"},
    {U'g', "4,6 1,6 0,5 0,3 1,2 4,2 4,7 3,8 0,8"},
    {U'h', "0,0 0,6;0,2 3,2 4,3 4,6"},
    {U'i', "0,0;0,2 0,6"},
    {U'j', "2,0;2,2 2,7 1,8 0,8"},
    {U'k', "0,0 0,6;4,2 2,4 0,4;2,4 4,6"},
    {U'l', "0,0 0,5 1,6"},
    {U'm', "0,6 0,2;0,3 1,2 2,2 3,3 3,6;3,3 4,2 5,2 6,3 6,6"},
    {U'n', "0,6 0,2;0,3 1,2 3,2 4,3 4,6"},
    {U'o', "1,2 3,2 4,3 4,5 3,6 1,6 0,5 0,3 1,2"},
    {U'p', "0,8 0,2 3,2 4,3 4,5 3,6 0,6"},
    {U'q', "4,8 4,2 1,2 0,3 0,5 1,6 4,6"},
    {U'r', "0,6 0,2;0,3 1,2 3,2"},
    {U's', "4,2 1,2 0,3 1,4 3,4 4,5 3,6 0,6"},
    {U't', "1,0 1,5 2,6 3,6;0,2 3,2"},
    {U'u', "0,2 0,5 1,6 3,6 4,5;4,2 4,6"},
    {U'v', "0,2 2,6 4,2"},
    {U'w', "0,2 0,5 1,6 2,6 3,5 3,4;3,5 4,6 5,6 6,5 6,2"},
    {U'x', "0,2 4,6;4,2 0,6"},
    {U'y', "0,2 0,5 1,6 4,6;4,2 4,7 3,8 0,8"},
    {U'z', "0,2 4,2 0,6 4,6"},
    {U'{', "2,-1 1,0 1,2 0,3 1,4 1,6 2,7"},
    {U'|', "0,-1 0,7"},
    {U'}', "0,-1 1,0 1,2 2,3 1,4 1,6 0,7"},
    {U'~', "0,4 1,3 2,4 3,4 4,3"},
    // Letters whose caron is a stroke beside the ascender.
    {U'ď', "4,0 4,6 1,6 0,5 0,3 1,2 4,2;6,-1 6,1"},
    {U'ť', "1,0 1,5 2,6 3,6;0,2 3,2;4,-1 4,0"},
};

// Accents, at x 0 upwards; centred over the letter they are put on.
constexpr const char* kAcuteLower = "0,0 1,-1";
constexpr const char* kCaronLower = "0,-1 1,0 2,-1";
constexpr const char* kRingLower = "1,-2 2,-1 1,0 0,-1 1,-2";
constexpr const char* kAcuteUpper = "0,-2 1,-3";
constexpr const char* kCaronUpper = "0,-3 1,-2 2,-3";
constexpr const char* kRingUpper = "1,-3 2,-2 1,-1 0,-2 1,-3";
constexpr const char* kDotlessI = "0,2 0,6";

struct Accented {
  char32_t code;
  const char* base;  // strokes of the letter, or nullptr for those of base_code
  char32_t base_code;
  const char* accent;
};

constexpr Accented kAccented[] = {
    {U'á', nullptr, U'a', kAcuteLower}, {U'č', nullptr, U'c', kCaronLower},
    {U'é', nullptr, U'e', kAcuteLower}, {U'ě', nullptr, U'e', kCaronLower},
    {U'í', kDotlessI, 0, kAcuteLower},  {U'ň', nullptr, U'n', kCaronLower},
    {U'ó', nullptr, U'o', kAcuteLower}, {U'ř', nullptr, U'r', kCaronLower},
    {U'š', nullptr, U's', kCaronLower}, {U'ú', nullptr, U'u', kAcuteLower},
    {U'ů', nullptr, U'u', kRingLower},  {U'ý', nullptr, U'y', kAcuteLower},
    {U'ž', nullptr, U'z', kCaronLower}, {U'Á', nullptr, U'A', kAcuteUpper},
    {U'Č', nullptr, U'C', kCaronUpper}, {U'Ď', nullptr, U'D', kCaronUpper},
    {U'É', nullptr, U'E', kAcuteUpper}, {U'Ě', nullptr, U'E', kCaronUpper},
    {U'Í', nullptr, U'I', kAcuteUpper}, {U'Ň', nullptr, U'N', kCaronUpper},
    {U'Ó', nullptr, U'O', kAcuteUpper}, {U'Ř', nullptr, U'R', kCaronUpper},
    {U'Š', nullptr, U'S', kCaronUpper}, {U'Ť', nullptr, U'T', kCaronUpper},
    {U'Ú', nullptr, U'U', kAcuteUpper}, {U'Ů', nullptr, U'U', kRingUpper},
    {U'Ý', nullptr, U'Y', kAcuteUpper}, {U'Ž', nullptr, U'Z', kCaronUpper},
};

struct Point {
  int x, y;
};
using Polyline = std::vector<Point>;

struct Glyph {
  std::vector<Polyline> lines;
  std::vector<Polyline> accent;  // at its own x from 0, put at accent_x
  int accent_x = 0;
  int right = 0;                 // largest x of any point
  int advance = kSpaceAdvance;
};

std::vector<Polyline> parse(const char* strokes) {
  std::vector<Polyline> lines(1);
  const char* p = strokes;
  while (*p) {
    if (*p == ';') {
      lines.emplace_back();
      ++p;
    } else if (*p == ' ') {
      ++p;
    } else {
      char* end = nullptr;
      const int x = static_cast<int>(std::strtol(p, &end, 10));
      const int y = static_cast<int>(std::strtol(end + 1, &end, 10));  // skips the ','
      lines.back().push_back({x, y});
      p = end;
    }
  }
  return lines;
}

int right_edge(const std::vector<Polyline>& lines) {
  int right = 0;
  for (const Polyline& line : lines)
    for (const Point& point : line) right = std::max(right, point.x);
  return right;
}

Glyph make_glyph(std::vector<Polyline> lines) {
  Glyph glyph;
  glyph.right = right_edge(lines);
  glyph.advance = glyph.right + kGap;
  glyph.lines = std::move(lines);
  return glyph;
}

std::map<char32_t, Glyph> build_glyphs() {
  std::map<char32_t, Glyph> glyphs;
  glyphs[U' '] = Glyph{};
  for (const Shape& shape : kShapes) glyphs[shape.code] = make_glyph(parse(shape.strokes));
  for (const Accented& letter : kAccented) {
    Glyph glyph = make_glyph(letter.base ? parse(letter.base) : glyphs.at(letter.base_code).lines);
    glyph.accent = parse(letter.accent);
    glyph.accent_x = (glyph.right - right_edge(glyph.accent) + 1) / 2;
    glyph.right = std::max(glyph.right, glyph.accent_x + right_edge(glyph.accent));
    glyph.advance = glyph.right + kGap;
    glyphs[letter.code] = std::move(glyph);
  }
  return glyphs;
}

const std::map<char32_t, Glyph>& glyphs() {
  static const std::map<char32_t, Glyph> table = build_glyphs();
  return table;
}

const Glyph& glyph_for(char32_t code) {
  const auto& table = glyphs();
  const auto found = table.find(code);
  return found != table.end() ? found->second : table.at(U'?');
}

// Grid units to pixels at a size, rounded to nearest (halves upwards).
int scale(int units, int size) {
  const int scaled = units * size + 2;
  return scaled >= 0 ? scaled / 4 : -((-scaled + 3) / 4);
}

// Rows from the text's middle. At size 3 plain scaling would merge two rows of the lower case
// and flatten the accents, so there the rows are laid out by hand: the lower case loses only
// the row under its top, everything else keeps its place relative to it.
int row(int grid_y, int size) {
  constexpr int kSize3[] = {-6, -5, -4, -3, -2, -1, -1, 0, 1, 2, 3, 4};  // rows -3..8
  if (size == 3) return kSize3[std::clamp(grid_y, kTopRow, kBottomRow) - kTopRow];
  return scale(grid_y - kMiddleRow, size);
}

// Strokes thicken with the size so that large lettering keeps its weight.
int pen(int size) { return std::max(1, (size + 2) / 4); }

// Below size 4 an accent keeps its shape of size 4 instead of losing columns.
int accent_column(const Glyph& glyph, int accent_x, int size) {
  const int left = scale(glyph.accent_x, size);
  return left + (size < 4 ? accent_x : scale(accent_x, size));
}

// A glyph's advance in pixels; small sizes keep at least one free column after the strokes.
int advance(const Glyph& glyph, int size) {
  if (glyph.lines.empty()) return scale(glyph.advance, size);
  int right = scale(glyph.right, size);
  if (!glyph.accent.empty())
    right = std::max(right, accent_column(glyph, right_edge(glyph.accent), size));
  return std::max(scale(glyph.advance, size), right + pen(size) + 1);
}

struct Canvas {
  int thickness;
  Plot plot;
  void* context;

  void dot(int x, int y) const {
    const int top = y - (thickness - 1) / 2;
    for (int dy = 0; dy < thickness; ++dy)
      for (int dx = 0; dx < thickness; ++dx) plot(x + dx, top + dy, context);
  }

  // Bresenham, both end points included.
  void line(int x1, int y1, int x2, int y2) const {
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
      dot(x1, y1);
      if (x1 == x2 && y1 == y2) break;
      const int twice = 2 * error;
      if (twice >= dy) error += dy, x1 += sx;
      if (twice <= dx) error += dx, y1 += sy;
    }
  }
};

}  // namespace

void draw(int size, int x, int y, std::u32string_view text, Plot plot, void* context) {
  const Canvas canvas{pen(size), plot, context};
  for (const char32_t code : text) {
    const Glyph& glyph = glyph_for(code);
    const auto strokes = [&](const std::vector<Polyline>& lines, auto px) {
      const auto py = [&](const Point& p) { return y + row(p.y, size); };
      for (const Polyline& line : lines) {
        if (line.size() == 1) canvas.dot(px(line[0]), py(line[0]));
        for (size_t i = 1; i < line.size(); ++i)
          canvas.line(px(line[i - 1]), py(line[i - 1]), px(line[i]), py(line[i]));
      }
    };
    strokes(glyph.lines, [&](const Point& p) { return x + scale(p.x, size); });
    strokes(glyph.accent, [&](const Point& p) { return x + accent_column(glyph, p.x, size); });
    x += advance(glyph, size);
  }
}

int width(int size, std::u32string_view text) {
  int total = 0;
  for (const char32_t code : text) total += advance(glyph_for(code), size);
  return total;
}

int height(int size) { return row(kBottomRow, size) - row(kTopRow, size) + pen(size); }

bool has_glyph(char32_t code_point) { return glyphs().contains(code_point); }

}  // namespace font::stroke
