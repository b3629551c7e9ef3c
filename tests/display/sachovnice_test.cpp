// The board on screen: frame, squares from either side, markers, labels and player lines.
#include <cstring>

#include "core/deska.h"
#include "display/sachovnice.h"
#include "tests/display/obrazovka.h"

namespace {

class Sachovnice : public Obrazovka {
 protected:
  void SetUp() override {
    Obrazovka::SetUp();
    obr_pxm();
    std::memcpy(pole, zakladni_postaveni, sizeof zakladni_postaveni);
  }
};

std::vector<unsigned char> ctverec(int left, int top) { return blok(left, top, left + 49, top + 49); }

}  // namespace

TEST_F(Sachovnice, TheFrameIsARaisedBoxWithBevelsAndARectangleAroundTheSquares) {
  sachovnice();
  EXPECT_EQ(headless::pixel(30, 20), 7);
  EXPECT_EQ(headless::pixel(450, 440), 8);
  EXPECT_EQ(headless::pixel(34, 200), 10);
  for (auto [x, y] : {std::pair{35, 25}, {445, 25}, {35, 435}, {445, 435}}) {
    EXPECT_EQ(headless::pixel(x, y), 8) << x << "," << y;
  }
  for (auto [x, y] : {std::pair{39, 29}, {441, 431}, {200, 29}, {441, 200}}) {
    EXPECT_EQ(headless::pixel(x, y), 8) << x << "," << y;
  }
}

TEST_F(Sachovnice, TheStartingPositionFromBothSides) {
  tisk();
  EXPECT_EQ(ctverec(40, 380), blok_obrazku(white_k));
  EXPECT_EQ(pocet(40, 30, 89, 79, 11), 2500);
  EXPECT_EQ(pocet(90, 230, 139, 279, 6), 2500) << "B4 is dark and empty";

  rotace = -1;
  tisk();
  EXPECT_EQ(ctverec(40, 380), blok_obrazku(black_k));
  EXPECT_EQ(ctverec(390, 30), blok_obrazku(white_k));
}

TEST_F(Sachovnice, EachSquareGoesWhereTheRotationPutsIt) {
  struct Pripad {
    int rotace, index, left, top;
  };
  const Pripad pripady[] = {
      {1, 9, 40, 380},   // A1 bottom left
      {1, 16, 390, 380}, // H1 bottom right
      {1, 72, 390, 30},  // H8 top right
      {-1, 9, 390, 30},  // A1 top right
      {-1, 16, 40, 30},  // H1 top left
      {-1, 72, 40, 380}, // H8 bottom left
  };
  for (const Pripad& p : pripady) {
    std::memcpy(pole, zakladni_postaveni, sizeof zakladni_postaveni);
    unsigned char puvodni = pole[p.index];
    pole[p.index] = BILA_D;
    rotace = p.rotace;
    tisk();
    EXPECT_EQ(ctverec(p.left, p.top), blok_obrazku(white_d)) << p.rotace << " " << p.index;
    pole[p.index] = puvodni;
  }
}

TEST_F(Sachovnice, AMarkedSquareShowsTheMarkerUntilTheCodeIsReset) {
  pole[9 + 8 * 3 + 1] = ZNACKA;  // B4: screen column 1, row 4
  tisk();
  const int left = 90, top = 230;
  EXPECT_EQ(pocet(left + 14, top + 14, left + 35, top + 35, 7), 22 * 22);
  EXPECT_EQ(pocet(left, top, left + 49, top + 49, 6), 2500 - 22 * 22);

  pole[9 + 8 * 3 + 1] = PRAZDNE;
  tisk();
  EXPECT_EQ(pocet(left, top, left + 49, top + 49, 6), 2500);
}

TEST_F(Sachovnice, ASquareWithAnUnknownCodeKeepsItsPixels) {
  setfillstyle(gfx::kSolidFill, 13);
  bar(90, 230, 139, 279);
  pole[9 + 8 * 3 + 1] = 3;
  tisk();
  EXPECT_EQ(pocet(90, 230, 139, 279, 13), 2500);
}

TEST_F(Sachovnice, TheLabelsFollowTheRotation) {
  struct Pripad {
    int rotace;
    const char *dole, *nahore, *vlevo, *vpravo;
  };
  for (Pripad p : {Pripad{1, "1", "8", "A", "H"}, Pripad{-1, "8", "1", "H", "A"}}) {
    rotace = p.rotace;
    oznac();
    EXPECT_TRUE(ukazuje_text(10, 390, 29, 410, gfx::kFontSmall, 4, 15, 400, p.dole, 15));
    EXPECT_TRUE(ukazuje_text(10, 40, 29, 60, gfx::kFontSmall, 4, 15, 50, p.nahore, 15));
    EXPECT_TRUE(ukazuje_text(55, 444, 80, 460, gfx::kFontSmall, 4, 60, 450, p.vlevo, 15));
    EXPECT_TRUE(ukazuje_text(405, 444, 430, 460, gfx::kFontSmall, 4, 410, 450, p.vpravo, 15));
  }
}

TEST_F(Sachovnice, OznacExchangesThePlayerLinesEveryTime) {
  setfillstyle(gfx::kSolidFill, 3);
  bar(480, 40, 590, 59);
  setcolor(15);
  line(480, 40, 590, 59);
  setfillstyle(gfx::kSolidFill, 5);
  bar(480, 74, 590, 93);
  auto horni = vysek(480, 40, 590, 59);
  auto dolni = vysek(480, 74, 590, 93);

  oznac();
  EXPECT_EQ(vysek(480, 40, 590, 59), dolni);
  EXPECT_EQ(vysek(480, 74, 590, 93), horni);
  oznac();
  EXPECT_EQ(vysek(480, 40, 590, 59), horni);
  EXPECT_EQ(vysek(480, 74, 590, 93), dolni);
}
