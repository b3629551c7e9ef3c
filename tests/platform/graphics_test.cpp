#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "tests/platform/fixture.h"
#include "tests/scratch_folder.h"

namespace {

using Graphics = Platform;

int count_colour(int colour) {
  int n = 0;
  for (int y = 0; y < gfx::kHeight; ++y)
    for (int x = 0; x < gfx::kWidth; ++x) n += headless::pixel(x, y) == colour;
  return n;
}

struct LineCase {
  int x1, y1, x2, y2, pixels;
};

TEST_F(Graphics, LineIncludesBothEndsAndNothingBeyond) {
  const LineCase cases[] = {
      {10, 10, 20, 10, 11}, {20, 10, 10, 10, 11}, {5, 5, 5, 9, 5},  {31, 21, 39, 29, 9},
      {449, 21, 441, 29, 9}, {100, 100, 100, 100, 1}, {0, 0, 9, 3, 10}, {3, 0, 0, 9, 10},
  };
  for (const LineCase& c : cases) {
    headless::reset();
    setcolor(7);
    line(c.x1, c.y1, c.x2, c.y2);
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
    EXPECT_EQ(headless::pixel(c.x1, c.y1), 7);
    EXPECT_EQ(headless::pixel(c.x2, c.y2), 7);
    EXPECT_EQ(count_colour(7), c.pixels);
  }
}

TEST_F(Graphics, LineThatLeavesTheScreenKeepsItsPixelsOnIt) {
  setcolor(3);
  line(-100, -100, 700, 700);  // the main diagonal through the top-left corner
  EXPECT_EQ(count_colour(3), gfx::kHeight);
  EXPECT_EQ(headless::pixel(0, 0), 3);
  EXPECT_EQ(headless::pixel(479, 479), 3);
  headless::reset();
  setcolor(3);
  line(-5, 2, 5, 2);
  EXPECT_EQ(count_colour(3), 6);
}

TEST_F(Graphics, BarFillsBothCornersInTheFillColour) {
  setcolor(4);
  setfillstyle(gfx::kSolidFill, 2);
  bar(10, 20, 14, 22);
  EXPECT_EQ(count_colour(2), 15);
  EXPECT_EQ(headless::pixel(10, 20), 2);
  EXPECT_EQ(headless::pixel(14, 22), 2);
  EXPECT_EQ(headless::pixel(15, 22), 0);
  EXPECT_EQ(headless::pixel(14, 23), 0);
  setfillstyle(gfx::kSolidFill, 5);
  bar(14, 22, 10, 20);  // corners given the other way round
  EXPECT_EQ(count_colour(5), 15);
}

TEST_F(Graphics, RectangleIsTheOutlineOnly) {
  setcolor(8);
  rectangle(39, 29, 441, 431);
  EXPECT_EQ(count_colour(8), 2 * 403 + 2 * 401);
  EXPECT_EQ(headless::pixel(39, 29), 8);
  EXPECT_EQ(headless::pixel(441, 431), 8);
  EXPECT_EQ(headless::pixel(40, 30), 0);
}

TEST_F(Graphics, NoArgumentsWriteOffTheScreen) {
  // Under the address sanitizer a stray write is a failure; here the visible part is checked.
  setcolor(9);
  setfillstyle(gfx::kSolidFill, 9);
  bar(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(count_colour(9), gfx::kWidth * gfx::kHeight);
  cleardevice();
  EXPECT_EQ(count_colour(0), gfx::kWidth * gfx::kHeight);
  line(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  line(INT_MAX, INT_MIN, INT_MIN, INT_MAX);
  rectangle(INT_MIN, 5, INT_MAX, 10);
  bar(630, 470, 700, 500);
  putpixel(-1, 0, 9);
  putpixel(640, 479, 9);
  EXPECT_EQ(headless::pixel(0, 5), 9);
  EXPECT_EQ(headless::pixel(639, 10), 9);
  EXPECT_EQ(headless::pixel(639, 479), 9);
  EXPECT_EQ(getpixel(-1, -1), 0);
  EXPECT_EQ(getpixel(640, 0), 0);
}

TEST_F(Graphics, ImageRoundTripOfAnOddWidth) {
  for (int x = 0; x < 13; ++x)
    for (int y = 0; y < 5; ++y) putpixel(100 + x, 50 + y, (x + 3 * y) & 15);
  const unsigned size = imagesize(100, 50, 112, 54);
  EXPECT_EQ(size, 6u + 4u * 2u * 5u);
  std::vector<uint8_t> block(size);
  getimage(100, 50, 112, 54, block.data());
  EXPECT_EQ(block[0] | block[1] << 8, 12);
  EXPECT_EQ(block[2] | block[3] << 8, 4);
  cleardevice();
  putimage(300, 200, block.data(), gfx::kCopyPut);
  for (int x = -1; x <= 13; ++x)
    for (int y = -1; y <= 5; ++y) {
      const bool inside = x >= 0 && x < 13 && y >= 0 && y < 5;
      EXPECT_EQ(headless::pixel(300 + x, 200 + y), inside ? (x + 3 * y) & 15 : 0) << x << "," << y;
    }
}

TEST_F(Graphics, ImagePlanesComeRowByRowFromBitZero) {
  putpixel(0, 0, 5);   // bits 0 and 2
  putpixel(9, 1, 8);   // bit 3, second byte of its plane
  std::vector<uint8_t> block(imagesize(0, 0, 9, 1));
  getimage(0, 0, 9, 1, block.data());
  const uint8_t* data = block.data() + 4;
  const std::vector<uint8_t> expected = {0x80, 0, 0, 0, 0x80, 0, 0, 0,     // row 0: planes 0..3
                                         0, 0, 0, 0, 0, 0, 0, 0x40};       // row 1
  EXPECT_EQ(std::vector<uint8_t>(data, data + 16), expected);
}

TEST_F(Graphics, PutImageReadsOnlyWhatItsWordsPromiseAndClips) {
  // A 1x1 block without the padding: exactly 4 + 4 bytes. The sanitizer sees any read past.
  auto tiny = std::make_unique<uint8_t[]>(8);
  const uint8_t bytes[8] = {0, 0, 0, 0, 0x80, 0, 0x80, 0x80};
  std::copy(bytes, bytes + 8, tiny.get());
  putimage(639, 479, tiny.get(), gfx::kCopyPut);
  EXPECT_EQ(headless::pixel(639, 479), 13);
  // A block hanging over every edge keeps its on-screen part in place.
  std::vector<uint8_t> block(imagesize(0, 0, 19, 19));
  setfillstyle(gfx::kSolidFill, 6);
  bar(0, 0, 19, 19);
  getimage(0, 0, 19, 19, block.data());
  cleardevice();
  putimage(-10, -10, block.data(), gfx::kCopyPut);
  putimage(630, 470, block.data(), gfx::kCopyPut);
  EXPECT_EQ(count_colour(6), 2 * 100);
  EXPECT_EQ(headless::pixel(9, 9), 6);
  EXPECT_EQ(headless::pixel(630, 470), 6);
}

struct PaletteCase {
  int ega;
  uint32_t rgb;
};

TEST_F(Graphics, EgaColourNumbersTurnIntoRgb) {
  const PaletteCase cases[] = {{0, 0x000000},  {1, 0x0000AA},  {90, 0x00FF55},  {20, 0xAA5500},
                               {7, 0xAAAAAA},  {56, 0x555555}, {57, 0x5555FF},  {220, 0xAA5555},
                               {166, 0xFFAA00}, {108, 0xFF0055}, {62, 0xFFFF55}, {63, 0xFFFFFF}};
  for (const PaletteCase& c : cases) EXPECT_EQ(palette_rgb(c.ega), c.rgb) << c.ega;
}

TEST_F(Graphics, PaletteEntriesAndTheEndOfFileValue) {
  EXPECT_EQ(getpalette_entry(6), 20);  // the adapter's own start palette
  setpalette(2, 90);
  EXPECT_EQ(palette_rgb(getpalette_entry(2)), 0x00FF55u);
  setpalette(2, -1);
  EXPECT_EQ(palette_rgb(getpalette_entry(2)), 0x00FF55u);
  setpalette(16, 7);
  setpalette(-1, 7);
  EXPECT_EQ(getpalette_entry(15), 63);
  EXPECT_EQ(getpalette_entry(0), 0);
}

std::vector<uint8_t> read_png(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  return rgb;
}

TEST_F(Graphics, PngShowsTheCurrentPaletteColours) {
  setpalette(3, 166);
  setfillstyle(gfx::kSolidFill, 3);
  bar(10, 10, 20, 20);
  const ScratchFolder folder("platform-palette");
  ASSERT_FALSE(folder.path().empty());
  const std::string path = (folder.path() / "palette.png").string();
  ASSERT_TRUE(headless::save_png(path));
  const std::vector<uint8_t> rgb = read_png(path);
  ASSERT_EQ(rgb.size(), 640u * 480u * 3u);
  const size_t at = (15 * 640 + 15) * 3;
  EXPECT_EQ(rgb[at], 0xFF);
  EXPECT_EQ(rgb[at + 1], 0xAA);
  EXPECT_EQ(rgb[at + 2], 0x00);
  EXPECT_EQ(rgb[0] | rgb[1] | rgb[2], 0);
  EXPECT_FALSE(headless::save_png("/nonexistent-folder/x.png"));
}

TEST_F(Graphics, OpeningFailsWithoutAScreen) {
  int driver = 0, mode = 0;
  initgraph(&driver, &mode, "");
  EXPECT_EQ(graphresult(), 0);
  detectgraph(&driver, &mode);
  EXPECT_EQ(driver, gfx::kDriverVga);
  EXPECT_EQ(mode, gfx::kModeVgaHi);
  headless::fail_graphics(true);
  initgraph(&driver, &mode, "");
  EXPECT_LT(graphresult(), 0);
  EXPECT_EQ(graphresult(), 0);  // read once, then reset
  detectgraph(&driver, &mode);
  EXPECT_LT(driver, 0);
}

struct Box {
  int left = 640, top = 480, right = -1, bottom = -1, pixels = 0;
};

Box drawn(int colour) {
  Box box;
  for (int y = 0; y < gfx::kHeight; ++y)
    for (int x = 0; x < gfx::kWidth; ++x)
      if (headless::pixel(x, y) == colour) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
        ++box.pixels;
      }
  return box;
}

TEST_F(Graphics, TextStandsWhereItsJustificationSaysInTheDrawingColour) {
  settextstyle(gfx::kFontBitmap, gfx::kHorizontal, 2);
  setcolor(12);
  const int width = textwidth("HH");
  EXPECT_EQ(textheight("HH"), 16);
  struct Case {
    int horizontal, vertical, left, middle;
  } const cases[] = {{gfx::kJustLeft, 1, 200, 100},
                     {gfx::kJustCentre, 1, 200 - width / 2, 100},
                     {gfx::kJustRight, 1, 200 - width, 100},
                     {gfx::kJustLeft, gfx::kJustTop, 200, 108},
                     {gfx::kJustLeft, gfx::kJustBottom, 200, 92}};
  for (const Case& c : cases) {
    cleardevice();
    settextjustify(c.horizontal, c.vertical);
    outtextxy(200, 100, "HH");
    const Box box = drawn(12);
    SCOPED_TRACE(testing::Message() << c.horizontal << "/" << c.vertical);
    EXPECT_GT(box.pixels, 0);
    EXPECT_GE(box.left, c.left);
    EXPECT_LT(box.right, c.left + width);
    EXPECT_GE(box.top, c.middle - 8);
    EXPECT_LT(box.bottom, c.middle + 8);
  }
  cleardevice();
  settextjustify(gfx::kJustLeft, 1);
  outtextxy(-7, 2, "HH");    // cut by two edges: the rest is drawn, nothing else
  outtextxy(636, 478, "HH");
  outtextxy(0, 0, nullptr);
  EXPECT_GT(drawn(12).pixels, 0);
}

}  // namespace
