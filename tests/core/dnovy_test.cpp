// Move generation: the order of the lists and each capture rule.
#include <cstdint>
#include <cstring>

#include "core/dnovy.h"
#include "core/stav.h"
#include "tests/core/fixture.h"

namespace {

using Tahy = std::vector<std::string>;

TEST(Tah, StartPositionListsInScanAndDirectionOrder) {
  plocha dej;
  nastav("start");
  EXPECT_EQ(TAH(dej, 1, 0, 0), 0);
  EXPECT_EQ(brani, 0);
  EXPECT_EQ(texty(dej), (Tahy{"G3-F4", "G3-H4", "E3-D4", "E3-F4", "C3-B4", "C3-D4", "A3-B4"}));
  EXPECT_EQ(TAH(dej, 2, 0, 0), 0);
  EXPECT_EQ(texty(dej), (Tahy{"B6-C5", "B6-A5", "D6-E5", "D6-C5", "F6-G5", "F6-E5", "H6-G5"}));
}

struct Pripad {
  const char* co;
  const char* pozice;
  int brani;
  int zuzeno;
  Tahy tahy;
};

class Pravidla : public testing::TestWithParam<Pripad> {};

TEST_P(Pravidla, ListsExactlyTheseMoves) {
  const Pripad& p = GetParam();
  plocha dej;
  const int strana = nastav(p.pozice);
  plocha pred;
  std::memcpy(pred, pole, sizeof pole);
  EXPECT_EQ(TAH(dej, strana, 0, 0), p.zuzeno);
  EXPECT_EQ(brani, p.brani);
  EXPECT_EQ(texty(dej), p.tahy);
  EXPECT_EQ(std::memcmp(pred, pole, sizeof pole), 0) << "TAH left the board changed";
}

INSTANTIATE_TEST_SUITE_P(
    Tah, Pravidla,
    testing::Values(
        Pripad{"a man does not capture backwards", "W:Wd4:Bc3,e3", 0, 0, {"D4-C5", "D4-E5"}},
        Pripad{"a king captures from afar, nearest landing first", "W:WKa1:Bd4", 1, 0,
               {"A1xE5", "A1xF6", "A1xG7", "A1xH8"}},
        Pripad{"two pieces in a row block a king", "W:WKa1:Bc3,d4", 0, 0, {"A1-B2"}},
        Pripad{"a king's capture goes before a man's", "W:WKa1,g3:Bc3,f4", 1, 0,
               {"A1xD4", "A1xE5", "A1xF6", "A1xG7", "A1xH8"}},
        Pripad{"a capture that goes on goes first", "W:Wa3,e3:Bb4,d6,f4", 1, 1, {"A3xC5"}},
        Pripad{"no capture goes on: all of them stay", "W:Wa3,e3:Bb4,f4", 1, 0,
               {"E3xG5", "A3xC5"}},
        Pripad{"a man crowned by its capture is dropped by the narrowing", "W:Wf6,a3:Be7,b4,b6",
               1, 1, {"A3xC5"}},
        Pripad{"a crowning capture alone stays", "W:Wf6:Be7,c7", 1, 0, {"F6xD8"}},
        Pripad{"Black scans from rank 1 up", "B:Wc3,g3:Bd4,h4", 1, 0, {"D4xB2", "H4xF2"}},
        Pripad{"a side with no piece has an empty list", "W:W:Bd6", 0, 0, {}}),
    [](const testing::TestParamInfo<Pripad>& i) { return "case" + std::to_string(i.index); });

TEST(Tah, RestrictedModeLeavesOutTheStepBack) {
  plocha dej;
  nastav("W:WKd4:Bc5,e5,a3");
  EXPECT_EQ(TAH(dej, 1, 0, 0), 0);
  EXPECT_EQ(texty(dej), (Tahy{"D4xB6", "D4xA7", "D4xF6", "D4xG7", "D4xH8"}));
  stary_smer = 9;
  EXPECT_EQ(TAH(dej, 1, 1, 36), 0);
  EXPECT_EQ(texty(dej), (Tahy{"D4xB6", "D4xA7"}));
  // Only the piece named is generated, whatever else could move.
  nastav("W:WKd4,Ka1:Bc5");
  stary_smer = 0;
  EXPECT_EQ(TAH(dej, 1, 1, 9), 0);
  EXPECT_EQ(brani, 0);
  EXPECT_EQ(texty(dej), (Tahy{"A1-B2", "A1-C3"}));
}

// What a side of kings alone may play, counted square by square: every landing square of
// every capture when some king captures, else every square a king can reach.
int tahy_kralu(int strana) {
  const unsigned char muj = strana == 1 ? BILA_D : CERNA_D;
  auto nepritel = [&](unsigned char c) {
    return strana == 1 ? (c == CERNY_K || c == CERNA_D) : (c == BILY_K || c == BILA_D);
  };
  int kroky = 0, skoky = 0;
  for (unsigned char s : tmave_ctverce) {
    if (pole[s] != muj) continue;
    for (int smer : {7, 9, -7, -9}) {
      int p = s + smer;
      for (; pole[p] == PRAZDNE; p += smer) ++kroky;
      if (nepritel(pole[p]) && pole[p + smer] == PRAZDNE)
        for (p += smer; pole[p] == PRAZDNE; p += smer) ++skoky;
    }
  }
  return skoky > 0 ? skoky : kroky;
}

// The most crowded positions: no list may pass its end, and every move is listed.
TEST(Tah, CrowdedPositionsStayInsideTheListAndListEveryMove) {
  // The largest lists a search over positions found: 67 steps, and 37 captures.
  const char* const pripady[] = {
      "W:WKa1,Kg1,Kd2,Kh2,Ka3,Kh4,Ka5,Ka7,Kb8,Kd8,Kf8,Kh8:B",
      "W:WKa1,Kh2,Ka3,Kh4,Ka5,Kh6,Ka7,Kb8,Kh8:Bb2,g3,b4,g5,b6,g7",
      "W:WKb2,Kd2,Kf2,Kc3,Ke3,Kg3,Kb4,Kd4,Kf4,Kc5,Ke5,Kg5:B",
  };
  auto over = [](int strana, const std::string& co) {
    unsigned char seznam[400];
    std::memset(seznam, 0xEE, sizeof seznam);
    const unsigned char zuzeno = TAH(seznam, strana, 0, 0);
    int konec_seznamu = 0;
    while (seznam[konec_seznamu] != KONEC_SEZNAMU) konec_seznamu += 2;
    EXPECT_LE(konec_seznamu, 192) << co;
    // Moves dropped by a capture found later stay behind the end mark; a step is written
    // before it is known to count. All of it stays within 96 moves and one more pair.
    for (int i = 194; i < 400; ++i) EXPECT_EQ(seznam[i], 0xEE) << co << ": written at " << i;
    if (zuzeno == 0) {
      EXPECT_EQ(konec_seznamu / 2, tahy_kralu(strana)) << co;
    }
    return konec_seznamu / 2;
  };
  EXPECT_EQ(over(nastav(pripady[0]), pripady[0]), 67);
  EXPECT_EQ(over(nastav(pripady[1]), pripady[1]), 37);
  over(nastav(pripady[2]), pripady[2]);

  // Random crowds of kings against a few men, the same every run.
  uint32_t stav = 12345;
  auto nahoda = [&](uint32_t n) {
    stav = stav * 1103515245u + 12345u;
    return (stav >> 8) % n;
  };
  for (int kolo = 0; kolo < 20000; ++kolo) {
    nastav("W:W:B");
    const uint32_t kralu = 1 + nahoda(12), kamenu = nahoda(6);
    for (uint32_t k = 0; k < kralu + kamenu; ++k) {
      const unsigned char s = tmave_ctverce[nahoda(32)];
      if (pole[s] == PRAZDNE) pole[s] = k < kralu ? BILA_D : (s > 15 ? CERNY_K : CERNA_D);
    }
    over(1, "random crowd " + std::to_string(kolo));
  }
}

}  // namespace
