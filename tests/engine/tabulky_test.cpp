// The evaluation tables.
#include "engine/tabulky.h"
#include "tests/engine/priprava.h"

namespace {

TEST(Tabulky, ValuesByCodeSideAndRow) {
  priprav("start");
  EXPECT_EQ(mat[1][1][66], 9);
  EXPECT_EQ(mat[5][2][9], 9);
  EXPECT_EQ(mat[1][1][57], 2);
  EXPECT_EQ(zpoz[5][1][18], -8);
  EXPECT_EQ(zpoz[1][2][57], -8);
  for (int x = 0; x < 75; ++x) {
    EXPECT_EQ(zpoz[2][1][x], 0);
    EXPECT_EQ(poz[1][1][x], poz[1][2][x]);
    EXPECT_EQ(mat[0][1][x] | mat[3][1][x] | mat[1][0][x], 0);
  }
  for (int x : {16, 17, 73, 74})
    for (int c = 0; c < 7; ++c) EXPECT_EQ(mat[c][1][x] | poz[c][1][x] | zmat[c][2][x], 0);
  EXPECT_EQ(poz[1][1][25], poz[1][1][31]);
}

}  // namespace
