// The board layout every diagonal walk relies on.
#include "core/deska.h"
#include "tests/core/fixture.h"

namespace {

TEST(Deska, InitialPositionCounts) {
  int bili = 0, cerni = 0, prazdne = 0, mimo = 0;
  // Each of the squares 0 to 81 falls under exactly one count: 12 + 12 + 8 + 50 = 82.
  for (int i = 0; i < 82; ++i) {
    const unsigned char c = zakladni_postaveni[i];
    bili += c == BILY_K;
    cerni += c == CERNY_K;
    prazdne += c == PRAZDNE;
    mimo += c == MIMO;
  }
  EXPECT_EQ(bili, 12);
  EXPECT_EQ(cerni, 12);
  EXPECT_EQ(prazdne, 8);
  EXPECT_EQ(mimo, 50);
  EXPECT_EQ(zakladni_postaveni[82], 0);
}

TEST(Deska, EveryDiagonalWalkStopsOnTheRimAndKrokyGivesItsStep) {
  for (unsigned char s : tmave_ctverce) {
    for (int smer : {7, 9, -7, -9}) {
      int p = s;
      int kroku = 0;
      while (true) {
        p += smer;
        ASSERT_GE(p, 0);
        ASSERT_LE(p, 81);
        if (zakladni_postaveni[p] == MIMO) break;
        ++kroku;
        // Two board squares differ by at most 63 (A1 is 9, H8 is 72), so adding 63 keeps the index
        // within 0 to 126.
        EXPECT_EQ(KROKY[p - s + 63], smer);
        EXPECT_EQ(std::abs((p - 9) % 8 - (s - 9) % 8), kroku) << "wrapped from file to file";
      }
    }
  }
  // From A3 (25) a step of -9 gives 16, which is H1: a light square, marked MIMO, so the walk ends
  // there instead of wrapping.
  EXPECT_EQ(zakladni_postaveni[25 - 9], MIMO);
  EXPECT_EQ(zakladni_postaveni[24 + 9], MIMO);
  EXPECT_EQ(text_ctverce(9), "A1");
  EXPECT_EQ(text_ctverce(38), "F4");
  EXPECT_EQ(text_ctverce(72), "H8");
}

}  // namespace
