// What the display and input tests share: a start like the program's and ways to read the
// screen back.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/stav.h"
#include "display/grutiny.h"
#include "display/sachovnice.h"
#include "display/zaznam.h"
#include "input/hodiny.h"
#include "input/mys1.h"
#include "input/ovladani.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "tests/scratch_folder.h"

// Graphics open with the game's palette and text style, every global as at program start, and
// a working directory of the test's own, so that no palette file or saved game of another run
// is seen (the picture file is then found where the build put it).
class Obrazovka : public ::testing::Test {
 protected:
  void SetUp() override {
    puvodni_ = std::filesystem::current_path();
    ASSERT_FALSE(slozka_.empty()) << "no folder of the test's own";
    std::filesystem::current_path(slozka_);
    setenv("XDG_DATA_HOME", (slozka_ / "data").c_str(), 1);  // the user's data folder too
    headless::reset();
    stav_na_zacatek();
    sachovnice_na_zacatek();
    zaznam_na_zacatek();
    mys1_na_zacatek();
    hodiny_na_zacatek();
    ovladani_na_zacatek();
    int driver = gfx::kDriverVga, mode = gfx::kModeVgaHi;
    initgraph(&driver, &mode, "");
    settextstyle(gfx::kFontSmall, gfx::kHorizontal, 4);
    settextjustify(gfx::kJustLeft, 1);
    for (int i = 0; i < 16; ++i) setpalette(i, vestavena_paleta[i]);
  }

  void TearDown() override {
    for (unsigned char** obr : {&white_k, &white_d, &black_k, &black_d, &rub}) {
      std::free(*obr);
      *obr = nullptr;
    }
    closegraph();
    unsetenv("XDG_DATA_HOME");
    std::filesystem::current_path(puvodni_);
  }

  const ScratchFolder vlastni_{"dama-test"};
  std::filesystem::path puvodni_, slozka_ = vlastni_.path();
};

// Pixels of the given colour in the rectangle, both corners included.
inline int pocet(int left, int top, int right, int bottom, int barva) {
  int n = 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) n += headless::pixel(x, y) == barva;
  }
  return n;
}

inline std::vector<uint8_t> vysek(int left, int top, int right, int bottom) {
  std::vector<uint8_t> v;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) v.push_back(headless::pixel(x, y));
  }
  return v;
}

// The image block of a screen area, to compare with a picture.
inline std::vector<unsigned char> blok(int left, int top, int right, int bottom) {
  std::vector<unsigned char> b(imagesize(left, top, right, bottom));
  getimage(left, top, right, bottom, b.data());
  return b;
}

inline std::vector<unsigned char> blok_obrazku(const unsigned char* obr) {
  return {obr, obr + imagesize(0, 0, 49, 49)};
}

// The pixels a text covers, with its left end and vertical middle at (x, y).
inline std::set<std::pair<int, int>> body_textu(int font, int size, int x, int y,
                                                 const std::string& text) {
  std::set<std::pair<int, int>> body;
  font::draw(font, size, x, y, text,
             [](int px, int py, void* c) {
               static_cast<std::set<std::pair<int, int>>*>(c)->insert({px, py});
             },
             &body);
  return body;
}

// True when, inside the area, exactly the text's pixels carry its colour.
inline ::testing::AssertionResult ukazuje_text(int left, int top, int right, int bottom, int font,
                                               int size, int x, int y, const std::string& text,
                                               int barva) {
  auto body = body_textu(font, size, x, y, text);
  if (body.empty()) return ::testing::AssertionFailure() << "\"" << text << "\" draws nothing";
  for (int py = top; py <= bottom; ++py) {
    for (int px = left; px <= right; ++px) {
      bool textu = body.count({px, py}) != 0;
      if (textu != (headless::pixel(px, py) == barva)) {
        return ::testing::AssertionFailure()
               << "\"" << text << "\" in colour " << barva << ": pixel (" << px << "," << py
               << ") is " << int(headless::pixel(px, py));
      }
    }
  }
  for (auto [px, py] : body) {
    if (px < left || px > right || py < top || py > bottom) {
      return ::testing::AssertionFailure()
             << "\"" << text << "\" reaches (" << px << "," << py << ") outside its area";
    }
  }
  return ::testing::AssertionSuccess();
}

// Where test pictures of the screen go, for a person to look at.
inline std::string snimek(const std::string& name) {
  std::filesystem::path dir = std::filesystem::path(DAMA_BINARY_DIR) / "test-screens";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}
