// The intro and the farewell box.
#include "display/uvod.h"
#include "platform/key_queue.h"
#include "platform/keyboard.h"
#include "platform/timer.h"
#include "tests/display/obrazovka.h"

namespace {

// What the screen showed at the first tick of the wait, taken from the tick vector.
std::vector<uint8_t> behem;
int tiku;

void pri_tiku() {
  if (tiku++ == 0) behem = vysek(0, 0, gfx::kWidth - 1, gfx::kHeight - 1);
}

class Uvod : public Obrazovka {
 protected:
  void SetUp() override {
    Obrazovka::SetUp();
    obr_pxm();
    behem.clear();
    tiku = 0;
    set_tick_vector(pri_tiku);
  }
};

bool prazdna_obrazovka() { return pocet(0, 0, gfx::kWidth - 1, gfx::kHeight - 1, 0) == gfx::kWidth * gfx::kHeight; }

}  // namespace

TEST_F(Uvod, TheSpaceBarEndsTheIntroAtOnceAndTheScreenIsCleared) {
  headless::key('x');
  headless::extended_key(72);
  headless::key(' ');
  headless::key('y');
  uvod();
  cekej_uvod();
  EXPECT_LT(headless::now_ms(), 100u);
  EXPECT_TRUE(prazdna_obrazovka());
  ASSERT_TRUE(kbhit());
  EXPECT_EQ(getch(), 'y') << "the keys before the space are read, the ones after are left";
}

TEST_F(Uvod, OtherKeysAreReadAndTheIntroStaysAboutTwoSeconds) {
  headless::key('a');
  headless::extended_key(80);
  uvod();
  cekej_uvod();
  EXPECT_FALSE(kbhit());
  EXPECT_GE(headless::now_ms(), 1900u);
  EXPECT_LE(headless::now_ms(), 2200u);
  EXPECT_TRUE(prazdna_obrazovka());
}

TEST_F(Uvod, AQuitRequestEndsTheIntroAtOnce) {
  key_queue::raise_quit();
  uvod();
  cekej_uvod();
  EXPECT_LT(headless::now_ms(), 100u);
  EXPECT_TRUE(quit_requested()) << "the request stays for the program to see";
}

TEST_F(Uvod, ThePlateWithTheEmblemAndTheMenStandsDuringTheWait) {
  uvod();
  cekej_uvod();
  ASSERT_FALSE(behem.empty());
  auto bod = [](int x, int y) { return behem[y * gfx::kWidth + x]; };
  EXPECT_EQ(bod(135, 200), 7);
  EXPECT_EQ(bod(140, 55), 8) << "a bevel";
  EXPECT_EQ(bod(505, 390), 8);
  EXPECT_EQ(bod(292, 127), 14) << "the emblem's outline";
  EXPECT_EQ(bod(343, 178), 14);
  EXPECT_EQ(bod(210, 285), 15) << "the middle of the white man";
  EXPECT_EQ(bod(430, 285), 0) << "the middle of the black man";
  EXPECT_EQ(bod(170, 200), 10) << "the plate's face";
  EXPECT_EQ(bod(0, 0), 0);

  // For a person to look at.
  for (int y = 0; y < gfx::kHeight; ++y) {
    for (int x = 0; x < gfx::kWidth; ++x) putpixel(x, y, bod(x, y));
  }
  EXPECT_TRUE(headless::save_png(snimek("uvod.png")));
}

TEST_F(Uvod, TheFarewellBoxLeavesNoTrace) {
  for (int y = 0; y < gfx::kHeight; ++y) {
    for (int x = 0; x < gfx::kWidth; ++x) putpixel(x, y, (x / 7 + y / 5) % 16);
  }
  auto pred = vysek(0, 0, gfx::kWidth - 1, gfx::kHeight - 1);
  ASSERT_TRUE(konec_tisk());
  smaz_konec();

  ASSERT_FALSE(behem.empty());
  auto bod = [](int x, int y) { return behem[y * gfx::kWidth + x]; };
  EXPECT_EQ(bod(102, 102), 7);
  EXPECT_EQ(bod(498, 198), 8);
  EXPECT_EQ(bod(112, 112), 8);
  EXPECT_EQ(bod(100, 100), pred[100 * gfx::kWidth + 100]) << "the area's own edge is not drawn";

  EXPECT_EQ(vysek(0, 0, gfx::kWidth - 1, gfx::kHeight - 1), pred);
  EXPECT_GE(headless::now_ms(), 1500u);
}
