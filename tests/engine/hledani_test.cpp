// The ply chain and the search driver.
#include <cstring>

#include "core/dnovy.h"
#include "engine/hooky.h"
#include "engine/retez.h"
#include "engine/vyhodnoceni.h"
#include "platform/key_queue.h"
#include "tests/engine/priprava.h"

namespace {

constexpr int kZtah = 0, kTah1b = 1, kTah3a = 4, kTah9b = 17;

unsigned char ply(int i, int sh) {
  unsigned char z, m;
  return retez_tahu[i](sh, &z, &m, 0, 0);
}

TEST(Retez, ASideWithoutAMoveKeepsItsStartScoreOrItsZravaValue) {
  struct Pripad {
    int ply, styl, skore;
  } const pripady[] = {
      {kTah1b, 11, 254}, {kTah1b, 36, 3},   {kTah3a, 11, 5},
      {kTah3a, 36, 251}, {kZtah, 36, 254},  {kTah9b, 11, 238},
      {kTah9b, 36, 19},
  };
  for (const Pripad& p : pripady) {
    priprav("W:Wa1:B", p.styl);
    obtiz[0] = 70;
    EXPECT_EQ(ply(p.ply, 2), p.skore) << "ply " << p.ply << " style " << p.styl;
  }
}

TEST(Retez, CapturesAreExpandedBelowTheDepthAndLeavesAreNot) {
  priprav("B:Wc3:Bd4,h8");
  obtiz[0] = 50;  // below every threshold
  uzly = 0;
  unsigned char z, m;
  // Black must capture D4xB2; White then has no piece: a win for Black, who is the computer.
  tah_1b(2, &z, &m, 0, 0);
  EXPECT_GT(uzly, 1u);
  priprav("B:Wc3:Bd6,h8");
  obtiz[0] = 50;
  uzly = 0;
  tah_1b(2, &z, &m, 0, 0);
  EXPECT_EQ(uzly, 1u);
}

TEST(Retez, TheFirstReplyPlySetsCMaterial2FromItsCaptures) {
  unsigned char z, m;
  priprav("B:Wc3:Bd4,h8");
  obtiz[0] = 50;
  tah_1b(2, &z, &m, 0, 0);
  EXPECT_EQ(c_material2, 1);
  priprav("B:Wc3:Bd6,h8");
  obtiz[0] = 50;
  tah_1b(2, &z, &m, 0, 0);
  EXPECT_EQ(c_material2, 0);
}

// One call of mysleni as the computer turn makes it, from the position on the board.
unsigned char hledej(int hloubka, unsigned char* hodnoceni, unsigned char* pozice,
                     unsigned char* material) {
  TAH(dej_1a, hrac, brani_3, static_cast<unsigned char>(vvv));
  std::memset(hodnoceni, 128, 83);
  std::memset(pozice, 128, 83);
  std::memset(material, 128, 83);
  obtiz[0] = static_cast<unsigned char>('0' + hloubka - 1);
  return mysleni(hodnoceni, hrac, pozice, material);
}

TEST(Mysleni, ASingleMoveIsSearchedAndAReplyLessBoardScores254) {
  priprav("W:Wa1,e3:Bf4,h8");
  plocha h, p, m;
  // The capture E3xG5 is White's only move.
  EXPECT_EQ(hledej(2, h, p, m), 2);
  EXPECT_EQ(dej_1a[0], 29);
  EXPECT_EQ(dej_1a[1], 47);
  EXPECT_EQ(h[2], 10);
  priprav("W:Wc3:Bd4");
  EXPECT_EQ(hledej(2, h, p, m), 2);
  EXPECT_EQ(h[0], 254);
  EXPECT_EQ(oznacka_h, 254);
  priprav("W:Wc3:Bd4", 36);
  hledej(2, h, p, m);
  EXPECT_EQ(h[0], 254) << "in the zrava style the computer loses by taking the last piece";
}

TEST(Mysleni, LeavesBoardStoreDepthAndBraniAsItFoundThem) {
  const char* const pozice[] = {
      "start",
      "W:Wa1,c1,e1,g1,f2,c3,e3,g3:Bh4,a5,e5,g5,d6,f6,f8,h8",
      "W:Wa3,e3:Bb4,d6,f4,h8",          // a root capture that goes on: qmys, zqmys
      "B:WKc3,e5,a1:Bf6,Kh8,b8",
      "W:Wc1,b2,h4,Ke5,h6:Ba5,Kc5,f8",
  };
  for (int styl_hry : {11, 36}) {
    for (const char* text : pozice) {
      priprav(text, styl_hry);
      plocha pred;
      std::memcpy(pred, pole, sizeof pole);
      plocha h, p, m;
      for (int hloubka = 2; hloubka <= 7; ++hloubka) {
        TAH(dej_1a, hrac, 0, 0);
        const int b = brani;
        hledej(hloubka, h, p, m);
        EXPECT_EQ(std::memcmp(pred, pole, sizeof pole), 0) << text;
        EXPECT_EQ(plavacek, 0) << text;
        EXPECT_EQ(obtiz[0], '0' + hloubka - 1) << text;
        EXPECT_EQ(brani, b) << text;
      }
    }
  }
}

TEST(Mysleni, AStopHookEndsTheSearchAfterTheRootMoveUnderWay) {
  priprav("start");
  hooky.zastavit = [] { return true; };
  plocha h, p, mm;
  EXPECT_EQ(hledej(6, h, p, mm), 2);
  priprav("start");
  key_queue::push('a');  // alone the search hears no keys
  key_queue::raise_quit();
  EXPECT_EQ(hledej(4, h, p, mm), 14);
}

}  // namespace
