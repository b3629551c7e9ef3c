// Draws the five 50x50 pictures of the game (two men, two kings, the intro's emblem) and
// writes them as the picture file: each record is the width and height bytes followed by the
// image block exactly as getimage makes it, at the offsets the game reads.
//
//   obrazky <tarvik.obr> [preview.png]
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "display/grutiny.h"
#include "platform/graphics.h"
#include "platform/headless.h"

namespace {

constexpr int kSize = 50;
constexpr long kFileSize = 7096;

// Palette indices of the game's built-in palette.
enum Colour : uint8_t {
  kBlack = 0,
  kDarkRed = 4,
  kBrown = 6,  // the dark square
  kGrey = 7,
  kDarkGrey = 8,
  kLightBlue = 9,
  kOrange = 11,  // the light square
  kYellow = 14,
  kWhite = 15,
};

using Picture = std::array<uint8_t, kSize * kSize>;

struct Piece {
  uint8_t rim, shade, body, light, groove_dark, groove_light;
};

constexpr Piece kWhitePiece = {kDarkGrey, kGrey, kWhite, kWhite, kGrey, kWhite};
constexpr Piece kBlackPiece = {kDarkGrey, kBlack, kBlack, kDarkGrey, kBlack, kDarkGrey};

void set(Picture& p, int x, int y, uint8_t c) {
  if (x >= 0 && x < kSize && y >= 0 && y < kSize) p[y * kSize + x] = c;
}

// A round piece seen from above, lit from the upper left: a shadow cast to the lower right,
// a dark rim, a body that darkens away from the light, a turned groove and a glint.
Picture piece(const Piece& c) {
  Picture p;
  p.fill(kBrown);
  constexpr double cx = 24.5, cy = 24.5, r = 21.0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      double dx = x - cx, dy = y - cy;
      double d = std::hypot(dx, dy);
      double sd = std::hypot(dx - 2.5, dy - 2.5);
      if (d > r) {
        if (sd <= r) set(p, x, y, kBlack);
        continue;
      }
      // How far the surface faces the light: -1 away, 1 towards it.
      double facing = d > 0 ? -(dx + dy) / (d * std::sqrt(2.0)) : 0.0;
      uint8_t colour = c.body;
      if (d > r - 1.6) {
        colour = c.rim;
      } else if (d > r - 5.0) {
        colour = facing > 0.2 ? c.light : (facing < -0.35 ? c.shade : c.body);
      } else if (d > 12.5 && d <= 14.0) {
        colour = facing > 0 ? c.groove_dark : c.groove_light;
      } else if (d > 14.0 && d <= 15.2) {
        colour = facing > 0 ? c.groove_light : c.groove_dark;
      }
      set(p, x, y, colour);
    }
  }
  // The glint of the light on the upper left of the dome.
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (std::hypot(x - 15.0, y - 15.0) <= 1.8) set(p, x, y, kWhite);
    }
  }
  return p;
}

// A three-pointed crown, 21 pixels wide, drawn with its outline in `edge`.
constexpr const char* kCrown[] = {
    "..........#..........",
    ".#.......###.......#.",
    "###.......#.......###",
    ".#.......###.......#.",
    ".##.....#####.....##.",
    ".###...#######...###.",
    ".####.#########.####.",
    ".###################.",
    ".###################.",
    ".##.###.#####.###.##.",
    ".###################.",
    ".###################.",
};

void crown(Picture& p, int top, uint8_t fill, uint8_t edge, uint8_t jewel) {
  constexpr int w = 21, h = 12, left = 25 - w / 2 - 1;
  auto inside = [&](int x, int y) {
    return x >= 0 && x < w && y >= 0 && y < h && kCrown[y][x] != '.';
  };
  for (int y = -1; y <= h; ++y) {
    for (int x = -1; x <= w; ++x) {
      if (inside(x, y)) {
        set(p, left + x, top + y, fill);
      } else if (inside(x - 1, y) || inside(x + 1, y) || inside(x, y - 1) || inside(x, y + 1)) {
        set(p, left + x, top + y, edge);
      }
    }
  }
  for (int x : {3, 7, 13, 17}) set(p, left + x, top + 9, jewel);
  set(p, left + 10, top + 9, kLightBlue);
}

Picture king(const Piece& c, uint8_t edge) {
  Picture p = piece(c);
  crown(p, 18, kYellow, edge, kDarkRed);
  return p;
}

// The intro's emblem: a corner of the board under a white and a black man in a gold ring.
Picture emblem() {
  Picture p;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      bool dark = ((x / 10) + (y / 10)) % 2 == 0;
      set(p, x, y, dark ? kBrown : kOrange);
    }
  }
  constexpr double cx = 24.5, cy = 24.5;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      double d = std::hypot(x - cx, y - cy);
      if (d <= 21.5 && d > 19.5) set(p, x, y, kYellow);
      else if (d <= 19.5) set(p, x, y, kDarkRed);
      else if (d <= 22.5) set(p, x, y, kBlack);
    }
  }
  // Two small men side by side, the white one in front.
  auto small_man = [&](double mx, double my, const Piece& c) {
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        double dx = x - mx, dy = y - my;
        double d = std::hypot(dx, dy);
        if (d > 8.0) continue;
        double facing = d > 0 ? -(dx + dy) / (d * std::sqrt(2.0)) : 0.0;
        uint8_t colour = c.body;
        if (d > 7.0) colour = c.rim;
        else if (d > 4.5) colour = facing > 0.2 ? c.light : (facing < -0.35 ? c.shade : c.body);
        else if (d > 3.5) colour = facing > 0 ? c.groove_dark : c.groove_light;
        set(p, x, y, colour);
      }
    }
  };
  small_man(29.5, 31.5, kBlackPiece);
  small_man(19.5, 33.5, kWhitePiece);
  crown(p, 9, kYellow, kBlack, kDarkRed);
  return p;
}

// Puts a picture on the screen at (left, top) and takes it back as an image block.
std::vector<unsigned char> image_block(const Picture& p, int left, int top) {
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) putpixel(left + x, top + y, p[y * kSize + x]);
  }
  std::vector<unsigned char> block(imagesize(0, 0, kSize - 1, kSize - 1));
  getimage(left, top, left + kSize - 1, top + kSize - 1, block.data());
  return block;
}

void enlarged(const Picture& p, int left, int top, int scale) {
  for (int y = 0; y < kSize * scale; ++y) {
    for (int x = 0; x < kSize * scale; ++x) putpixel(left + x, top + y, p[(y / scale) * kSize + x / scale]);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: obrazky <tarvik.obr> [preview.png]\n");
    return 2;
  }
  headless::reset();
  int driver = gfx::kDriverVga, mode = gfx::kModeVgaHi;
  initgraph(&driver, &mode, "");
  if (graphresult() != 0) {
    std::fprintf(stderr, "obrazky: no screen to draw on\n");
    return 1;
  }
  const int game_palette[16] = {0, 1, 90, 3, 4, 5, 20, 7, 56, 57, 220, 166, 108, 61, 62, 63};
  for (int i = 0; i < 16; ++i) setpalette(i, game_palette[i]);

  const Picture pictures[5] = {piece(kWhitePiece), king(kWhitePiece, kBlack), piece(kBlackPiece),
                               king(kBlackPiece, kBlack), emblem()};
  std::vector<unsigned char> file(kFileSize, 0);
  for (int i = 0; i < 5; ++i) {
    std::vector<unsigned char> block = image_block(pictures[i], 20 + 60 * i, 20);
    file[MISTA_OBRAZKU[i]] = kSize;
    file[MISTA_OBRAZKU[i] + 1] = kSize;
    std::copy(block.begin(), block.end(), file.begin() + MISTA_OBRAZKU[i] + 2);
  }

  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "obrazky: cannot write %s\n", argv[1]);
    return 1;
  }
  if (argc == 3) {
    // The preview shows them as drawn and three times as large, on a light square's colour.
    setfillstyle(gfx::kSolidFill, kOrange);
    bar(0, 90, gfx::kWidth - 1, gfx::kHeight - 1);
    for (int i = 0; i < 5; ++i) enlarged(pictures[i], 20 + 160 * (i % 3), 100 + 160 * (i / 3), 3);
  }
  if (argc == 3 && !headless::save_png(argv[2])) {
    std::fprintf(stderr, "obrazky: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
