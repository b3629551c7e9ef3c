// Glyph sheets to look at: every glyph of the stroked font at sizes 3, 4 and 6 and of the
// bitmap font at sizes 1 and 2, with some of the game's texts, written to font-sheets/ in the
// build folder, each also magnified four times. A sheet shows each glyph in a cell of its own
// and every text whole, or the test fails: a glyph that strays into its neighbour's cell or
// off the sheet would hide what the sheet is for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fixture.h"
#include "platform/font.h"
#include "platform/png/png_file.h"

namespace {

constexpr uint8_t kPaper = 0, kInk = 1, kGuide = 2;
constexpr uint8_t kRgb[][3] = {{255, 255, 255}, {0, 0, 0}, {190, 215, 255}};

struct Image {
  int width, height;
  std::vector<uint8_t> pixels;
  int clipped = 0;  // plots that fell off the sheet

  Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, kPaper) {}

  void set(int x, int y, uint8_t colour) {
    if (x >= 0 && y >= 0 && x < width && y < height)
      pixels[static_cast<size_t>(y) * width + x] = colour;
    else
      ++clipped;
  }

  void text(int font, int size, int x, int y, const std::string& utf8) {
    set(x - 3, y, kGuide);  // a tick at the text's vertical middle
    set(x - 2, y, kGuide);
    font::draw(font, size, x, y, utf8,
               [](int px, int py, void* self) { static_cast<Image*>(self)->set(px, py, kInk); },
               this);
  }
};

bool write_png(const std::string& path, const Image& image, int zoom) {
  const int width = image.width * zoom, height = image.height * zoom;
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint8_t* colour = kRgb[image.pixels[static_cast<size_t>(y / zoom) * image.width + x / zoom]];
      std::copy(colour, colour + 3, &rgb[(static_cast<size_t>(y) * width + x) * 3]);
    }
  }
  return png_file::write(path, {width, height, 3, rgb});
}

Image sheet(int font, int size) {
  const std::u32string codes = required_code_points();
  const int cell = font::width(font, size, "W") + 3 * size;
  const int line = font::height(font, size) + 2 * size + 2;
  constexpr int kPerRow = 32;
  const int rows = static_cast<int>(codes.size() + kPerRow - 1) / kPerRow;
  const char* samples[] = {"hráč-hráč  hráč-PC  turnaj  normál  žravá  konec  hraj PC",
                           "nová hra  rotace  vrať tah  ČAS NA TAH  STYL  MÓD  << >>",
                           "ČERNÝ: C3xE5  BÍLÝ : C3-D4  VÍTĚZ  POLOTAH: 12  59:08",
                           "konec času!!!  remíza!!!  Nabízím ti remízu !  ANO  NE",
                           "Příliš žluťoučký kůň úpěl ďábelské ódy. ŤUHÝ ŇADROVÝ ĎAS",
                           "The quick brown fox jumps over the lazy dog 0123456789"};
  int width = kPerRow * cell + 8;
  for (const char* sample : samples) width = std::max(width, font::width(font, size, sample) + 8);
  Image image(width, (rows + 6) * line + 8);
  for (size_t i = 0; i < codes.size(); ++i) {
    const int x = 4 + static_cast<int>(i % kPerRow) * cell;
    const int y = 4 + line / 2 + static_cast<int>(i / kPerRow) * line;
    image.text(font, size, x, y, to_utf8(codes[i]));
    const Pixels ink = draw_text(font, size, x, y, to_utf8(codes[i]));
    EXPECT_TRUE(ink.left() >= x && ink.right() < x + cell - 3 && ink.top() > y - line / 2 &&
                ink.bottom() < y + line / 2)
        << "glyph U+" << std::hex << static_cast<uint32_t>(codes[i]) << " leaves its cell";
  }
  for (int i = 0; i < 6; ++i) image.text(font, size, 4, 4 + line / 2 + (rows + i) * line, samples[i]);
  return image;
}

TEST(GlyphSheet, ShowsEveryGlyphInACellOfItsOwnAtTheSizesTheGameUses) {
  const std::filesystem::path folder = std::filesystem::path(DAMA_BINARY_DIR) / "font-sheets";
  std::filesystem::create_directories(folder);
  const struct {
    int font, size;
    const char* name;
  } sheets[] = {{font::kStroke, 3, "stroke-3"}, {font::kStroke, 4, "stroke-4"},
                {font::kStroke, 6, "stroke-6"}, {font::kBitmap, 1, "bitmap-1"},
                {font::kBitmap, 2, "bitmap-2"}};
  for (const auto& s : sheets) {
    const Image image = sheet(s.font, s.size);
    EXPECT_EQ(image.clipped, 0) << s.name;
    EXPECT_TRUE(write_png((folder / (std::string(s.name) + ".png")).string(), image, 1));
    EXPECT_TRUE(write_png((folder / (std::string(s.name) + "-x4.png")).string(), image, 4));
  }
}

}  // namespace
