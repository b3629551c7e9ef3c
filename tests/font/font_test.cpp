#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "fixture.h"
#include "platform/font.h"

namespace {

constexpr int kFonts[] = {font::kBitmap, font::kStroke};

TEST(Glyphs, EveryRequiredCharacterHasItsOwnGlyphInBothFonts) {
  for (const int f : kFonts) {
    std::map<std::set<std::pair<int, int>>, char32_t> seen;
    for (const char32_t c : required_code_points()) {
      SCOPED_TRACE("font " + std::to_string(f) + " U+" + std::to_string(static_cast<uint32_t>(c)));
      EXPECT_TRUE(font::has_glyph(f, c));
      const Pixels pixels = draw_text(f, f == font::kBitmap ? 1 : 4, 0, 0, to_utf8(c));
      EXPECT_FALSE(pixels.points.empty());
      const auto [where, fresh] = seen.emplace(pixels.points, c);
      EXPECT_TRUE(fresh) << "looks the same as U+" << static_cast<uint32_t>(where->second);
    }
    EXPECT_TRUE(font::has_glyph(f, U' '));
    EXPECT_TRUE(draw_text(f, 4, 0, 0, " ").points.empty());
    EXPECT_FALSE(font::has_glyph(f, U'ü'));
    EXPECT_FALSE(font::has_glyph(f, U'\n'));
  }
}

struct Fit {
  const char* text;
  int font, size, x, y;
  int left, top, right, bottom;  // the box every pixel must stay in, both ends included
};

// The texts where the game puts them, in the box they must not leave. For the texts whose
// wording is free, the widest letters or capitals with accents stand in.
constexpr Fit kFits[] = {
    // buttons: the face inside the two-pixel edge
    {"hráč-hráč", 2, 4, 508, 368, 502, 362, 588, 376},
    {" hráč-PC", 2, 4, 508, 387, 502, 381, 588, 395},
    {"  turnaj", 2, 4, 505, 406, 502, 400, 588, 414},
    {" normál", 2, 4, 512, 302, 502, 296, 588, 310},
    {" žravá ", 2, 4, 512, 321, 502, 315, 588, 329},
    {" konec", 2, 4, 505, 113, 482, 107, 588, 121},
    {"hraj PC", 2, 4, 505, 133, 482, 127, 588, 141},
    {"nová hra", 2, 4, 505, 153, 482, 147, 588, 161},
    {" rotace", 2, 4, 505, 173, 482, 167, 588, 181},
    {"vrať tah", 2, 4, 505, 193, 482, 187, 588, 201},
    {"ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ", 2, 4, 0, 368, 0, 362, 639, 376},
    {"<<", 2, 4, 488, 248, 482, 240, 508, 258},
    {">>", 2, 4, 569, 248, 562, 240, 588, 258},
    {"ANO", 2, 4, 157, 217, 155, 207, 181, 233},
    {"NE", 2, 4, 300, 217, 294, 207, 320, 233},
    // player lines: the name ends before the move text
    {"ČERNÝ:", 2, 4, 482, 49, 480, 40, 531, 59},
    {"BÍLÝ :", 2, 4, 482, 84, 480, 74, 531, 93},
    {"C3xE5", 2, 4, 532, 49, 532, 40, 570, 59},
    {"C3-D4", 2, 4, 532, 84, 532, 74, 570, 93},
    {"VÍTĚZ", 2, 4, 532, 49, 532, 40, 590, 59},
    // message line
    {"konec času!!!", 2, 4, 484, 66, 482, 60, 588, 73},
    {"remíza!!!", 2, 4, 484, 66, 482, 60, 588, 73},
    {"konec 9.tahem", 2, 4, 484, 66, 482, 60, 588, 73},
    {"POLOTAH:", 2, 4, 483, 66, 482, 60, 545, 73},
    {"1", 2, 4, 546, 66, 546, 60, 555, 73},
    {"9", 2, 4, 556, 66, 556, 60, 588, 73},
    // captions, in the gaps of their frames
    {"ČAS NA HRU", 2, 4, 498, 226, 495, 208, 582, 243},
    {"ČAS NA TAH", 2, 4, 498, 226, 495, 208, 582, 243},
    {" STYL", 2, 4, 512, 283, 512, 268, 557, 293},
    {" MÓD ", 2, 4, 515, 351, 515, 336, 555, 361},
    {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 2, 4, 350, 470, 350, 462, 639, 479},
    // draw offer
    {"Nabízím ti remízu !", 2, 4, 171, 183, 155, 177, 320, 191},
    // intro plate, inside its inner area; the farewell box
    {"ŽWWWWWWW", 2, 6, 211, 231, 147, 62, 494, 378},
    {"ŽWWWWWWWWWWWW", 2, 3, 231, 351, 147, 62, 494, 378},
    {"- dobře se bavte -", 2, 4, 246, 76, 147, 62, 494, 378},
    {"dáma v.3.00 TARVIK", 2, 4, 246, 91, 147, 62, 494, 378},
    {"ŽWWWWWWWWWWWWWWWWWWWWWWWWW", 2, 4, 216, 106, 147, 62, 494, 378},
    {"ŽWWWWWWWWWWWWWWWWW", 2, 4, 125, 150, 114, 114, 484, 184},
    // time setting and clocks in the bitmap font
    {"0", 0, 2, 518, 250, 512, 239, 558, 259},
    {"9", 0, 2, 538, 250, 512, 239, 558, 259},
    {"59:08", 0, 1, 517, 255, 517, 251, 557, 259},
    {"59:08", 0, 1, 517, 245, 517, 240, 557, 247},
};

TEST(Glyphs, GameTextsFitTheirBoxes) {
  for (const Fit& fit : kFits) {
    SCOPED_TRACE(std::string(fit.text) + " size " + std::to_string(fit.size));
    const Pixels pixels = draw_text(fit.font, fit.size, fit.x, fit.y, fit.text);
    ASSERT_FALSE(pixels.points.empty());
    EXPECT_GE(pixels.left(), fit.left);
    EXPECT_LE(pixels.right(), fit.right);
    EXPECT_GE(pixels.top(), fit.top);
    EXPECT_LE(pixels.bottom(), fit.bottom);
  }
}

TEST(Glyphs, StrokedFontStaysWithinItsLineAroundTheMiddle) {
  std::string all;
  for (const char32_t c : required_code_points()) all += to_utf8(c);
  const Pixels pixels = draw_text(font::kStroke, 4, 0, 100, all);
  EXPECT_EQ(pixels.top(), 100 - 6);
  EXPECT_EQ(pixels.bottom(), 100 + 5);
  EXPECT_EQ(font::height(font::kStroke, 4), 12);
  // the middle of the capitals is the given y
  const Pixels capital = draw_text(font::kStroke, 4, 0, 100, "H");
  EXPECT_EQ(capital.top() + capital.bottom(), 2 * 100);
}

TEST(Glyphs, BitmapFontFillsItsCellFromTheMiddle) {
  std::string all;
  for (const char32_t c : required_code_points()) all += to_utf8(c);
  for (const int size : {1, 2, 3}) {
    const Pixels pixels = draw_text(font::kBitmap, size, 10, 100, all);
    EXPECT_EQ(pixels.top(), 100 - 4 * size);
    EXPECT_EQ(pixels.bottom(), 100 + 4 * size - 1);
    EXPECT_EQ(font::height(font::kBitmap, size), 8 * size);
    // every bitmap pixel is a size x size block
    EXPECT_EQ(pixels.points.size() % (size * size), 0u);
  }
  EXPECT_EQ(draw_text(font::kBitmap, 2, 0, 0, "8").points.size(),
            4 * draw_text(font::kBitmap, 1, 0, 0, "8").points.size());
}

TEST(Width, AgreesWithThePixelsDrawn) {
  const char* texts[] = {"hráč-hráč", "W", "i", "!", "ČERNÝ:", "konec času!!!", "Ť ď ť"};
  for (const int f : kFonts)
    for (int size = 1; size <= 10; ++size)
      for (const char* text : texts) {
        SCOPED_TRACE(std::string(text) + " font " + std::to_string(f) + " size " +
                     std::to_string(size));
        const int width = font::width(f, size, text);
        const Pixels pixels = draw_text(f, size, 50, 50, text);
        EXPECT_GE(pixels.left(), 50);
        EXPECT_LT(pixels.right(), 50 + width);
        if (f == font::kBitmap)  // monospaced: a cell a character
          EXPECT_EQ(width, 8 * size * static_cast<int>(font::decode_utf8(text).size()));
        else  // no more than the gap after the last glyph is left over
          EXPECT_LE(50 + width - (pixels.right() + 1), size / 2 + 1);
      }
  EXPECT_EQ(font::width(font::kBitmap, 2, "59:08"), 5 * 16);
  EXPECT_EQ(font::width(font::kStroke, 4, ""), 0);
  // a space is as wide as its advance, though it draws nothing
  EXPECT_EQ(font::width(font::kStroke, 4, "  "), 2 * font::width(font::kStroke, 4, " "));
  EXPECT_GT(font::width(font::kStroke, 4, " "), 0);
  // proportional: an i is narrower than an m
  EXPECT_LT(font::width(font::kStroke, 4, "i"), font::width(font::kStroke, 4, "m"));
}

TEST(Width, SizesOutsideOneToTenAreClamped) {
  for (const int f : kFonts) {
    EXPECT_EQ(draw_text(f, 0, 0, 0, "Ab").points, draw_text(f, 1, 0, 0, "Ab").points);
    EXPECT_EQ(draw_text(f, -5, 0, 0, "Ab").points, draw_text(f, 1, 0, 0, "Ab").points);
    EXPECT_EQ(draw_text(f, 1000, 0, 0, "Ab").points, draw_text(f, 10, 0, 0, "Ab").points);
    EXPECT_EQ(font::width(f, 1000, "Ab"), font::width(f, 10, "Ab"));
    EXPECT_EQ(font::height(f, -1), font::height(f, 1));
  }
  // every font number but the bitmap font's is the stroked font
  EXPECT_EQ(draw_text(1, 4, 0, 0, "Ab").points, draw_text(font::kStroke, 4, 0, 0, "Ab").points);
}

TEST(Utf8, DecodesAndReplacesEachMalformedSequenceByOneQuestionMark) {
  const struct {
    std::string bytes;
    std::u32string decoded;
  } cases[] = {
      {"hráč", U"hráč"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"a\x80z", U"a?z"},                      // stray continuation byte
      {"\xC3", U"?"},                          // cut off at the end
      {"\xC3(", U"?("},                        // cut off by an ordinary byte
      {"\xE2\x82", U"?"},
      {"\xF0\x9F\x98z", U"?z"},
      {"\xC0\xAF", U"?"},                      // overlong '/'
      {"\xE0\x80\xAF", U"?"},
      {"\xED\xA0\x80", U"?"},                  // surrogate
      {"\xF4\x90\x80\x80", U"?"},              // past U+10FFFF
      {"\xFF\xFE", U"??"},
      {std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(font::decode_utf8(c.bytes), c.decoded);
  }
}

TEST(Utf8, MalformedOrUnknownCharactersDrawAsQuestionMarks) {
  for (const int f : kFonts) {
    const Pixels question = draw_text(f, 4, 0, 0, "??");
    for (const char* text : {"\xFF\xC3", "\xE2\x82?", "ü\n", "\xF0\x9F\x98\x80\t"})
      EXPECT_EQ(draw_text(f, 4, 0, 0, text).points, question.points) << text;
    EXPECT_EQ(font::width(f, 4, "\xFF\xC3"), font::width(f, 4, "??"));
  }
}

TEST(Utf8, AnyBytesStayWithinTheTextsWidthAndLine) {
  std::mt19937 random(2024);
  for (int round = 0; round < 300; ++round) {
    std::string bytes(random() % 24, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() % 256);
    for (const int f : kFonts)
      for (const int size : {1, 3, 4, 6, 10}) {
        const Pixels pixels = draw_text(f, size, 0, 0, bytes);
        if (pixels.points.empty()) continue;
        const int height = font::height(f, size);
        EXPECT_GE(pixels.left(), 0);
        EXPECT_LT(pixels.right(), font::width(f, size, bytes));
        EXPECT_GE(pixels.top(), -(height + 1) / 2);
        EXPECT_LE(pixels.bottom(), height / 2);
      }
  }
}

}  // namespace
