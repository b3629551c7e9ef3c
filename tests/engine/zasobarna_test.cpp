// The position store.
#include <cstring>

#include "engine/zasobarna.h"
#include "tests/engine/priprava.h"

namespace {

TEST(Zasobarna, PushWritesTheListsWithTheirEndsAndPopRestoresThem) {
  priprav("start");
  unsigned char dej[200] = {25, 43, 99, 7, 7}, a_p[20] = {25, 34, 43, 99}, b_p[20] = {1, 5, 0, 99};
  TAM_ZASOBARNA(dej, a_p, b_p);
  const unsigned char ocekavane[] = {25, 43, 99, 2, 25, 34, 43, 99, 3, 1, 5, 0, 99, 3};
  ASSERT_EQ(plavacek, 14);
  EXPECT_EQ(std::memcmp(zasobarna, ocekavane, 14), 0);
  unsigned char d2[200], a2[20], b2[20];
  std::memset(d2, 0xEE, sizeof d2);
  std::memset(a2, 0xEE, sizeof a2);
  std::memset(b2, 0xEE, sizeof b2);
  SEM_ZASOBARNA(d2, a2, b2);
  EXPECT_EQ(plavacek, 0);
  EXPECT_EQ(std::memcmp(d2, dej, 3), 0);
  EXPECT_EQ(d2[3], 0xEE) << "bytes after the 99 stay as they were";
  EXPECT_EQ(std::memcmp(a2, a_p, 4), 0);
  EXPECT_EQ(std::memcmp(b2, b_p, 4), 0);
}

TEST(Zasobarna, TheLongestCaptureListKeepsItsLengthByte) {
  priprav("W:WKa1,Kh2,Ka3,Kh4,Ka5,Kh6,Ka7,Kb8,Kh8:Bb2,g3,b4,g5,b6,g7");
  plocha dej;
  TAH(dej, 1, 0, 0);
  ulozeni a_p = {99}, b_p = {99};
  TAM_ZASOBARNA(dej, a_p, b_p);
  EXPECT_EQ(zasobarna[plavacek - 5], 74) << "37 captures: the 99 at 74";
  plocha zpet;
  SEM_ZASOBARNA(zpet, a_p, b_p);
  EXPECT_EQ(std::memcmp(zpet, dej, 75), 0);
}

}  // namespace
