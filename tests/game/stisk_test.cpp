// How long a button is held down: a press acts once, however long; a button held on past half a
// second repeats as a held key does.
#include <algorithm>

#include "tests/game/hra.h"

namespace hra {
namespace {

int tonu(unsigned hz) {
  const auto& t = headless::tones();
  return static_cast<int>(std::count_if(t.begin(), t.end(), [hz](const headless::Tone& a) { return a.hz == hz; }));
}

// What the game has done by the time it waits again after the press.
struct Vysledek {
  int rotace, cas, vysokych, nizkych, odkud;
};

struct Pripad {
  const char* co;
  int x, y;
  uint64_t drzeno_ms;
  Vysledek ma_byt;
};

std::pair<int, int> stred(int tlacitko) {
  const Tlacitko& t = tlacitka[tlacitko];
  return {(t.x1 + t.x2) / 2, (t.y1 + t.y2) / 2};
}

// The press animation takes 250 ms, the hint on a wrong square 110 ms: a button held for a
// second acts at once, at 500 ms and at the next repeat due when the game looks again.
TEST_F(Hra, APressActsOnceAndAHeldButtonRepeatsOnlyAfterHalfASecond) {
  const auto [rx, ry] = stred(ROTACE);
  const auto [mx_, my_] = stred(MENE);
  const auto [vx, vy] = stred(VICE);
  const auto [px, py] = bod("d4");
  const auto [kx, ky] = bod("c3");
  const int c3 = index("c3");
  const Pripad pripady[] = {
      {"rotace 120 ms", rx, ry, 120, {-1, 10, 1, 0, 99}},
      {"rotace 300 ms", rx, ry, 300, {-1, 10, 1, 0, 99}},
      {"rotace 450 ms", rx, ry, 450, {-1, 10, 1, 0, 99}},
      {"rotace 700 ms: once more at 500 ms", rx, ry, 700, {1, 10, 2, 0, 99}},
      {"<< 120 ms", mx_, my_, 120, {1, 9, 1, 0, 99}},
      {"<< 300 ms", mx_, my_, 300, {1, 9, 1, 0, 99}},
      {"<< 1 s runs the setting", mx_, my_, 1000, {1, 7, 3, 0, 99}},
      {">> 300 ms", vx, vy, 300, {1, 11, 1, 0, 99}},
      {">> 1 s runs the setting", vx, vy, 1000, {1, 13, 3, 0, 99}},
      {"an empty square 120 ms blinks the pieces once", px, py, 120, {1, 10, 0, 1, 99}},
      {"an empty square 450 ms", px, py, 450, {1, 10, 0, 1, 99}},
      {"an empty square 1 s: at 0, 500, 700, 900 ms", px, py, 1000, {1, 10, 0, 4, 99}},
      {"a man held 450 ms is chosen and does not slide", kx, ky, 450, {1, 10, 1, 0, c3}},
  };
  for (const Pripad& p : pripady) {
    Vysledek pred{}, po{};
    std::filesystem::remove(cesta_ulozene_hry());  // each case a new game
    hraj_znovu([&] {
      az_ceka([&] { pred = {rotace, cas_n[0], tonu(5000), tonu(500), odkud}; });
      headless::press(p.x, p.y, p.drzeno_ms);
      az_ceka([&] { po = {rotace, cas_n[0], tonu(5000), tonu(500), odkud}; });
    });
    EXPECT_EQ(po.rotace, p.ma_byt.rotace) << p.co;
    EXPECT_EQ(po.cas, p.ma_byt.cas) << p.co;
    EXPECT_EQ(po.vysokych - pred.vysokych, p.ma_byt.vysokych) << p.co << ": high beeps";
    EXPECT_EQ(po.nizkych - pred.nizkych, p.ma_byt.nizkych) << p.co << ": low clicks";
    EXPECT_EQ(po.odkud, p.ma_byt.odkud) << p.co;
  }
}

}  // namespace
}  // namespace hra
