// The search driver: one depth of the root search, the iterative deepening with its time
// control, and the root sorts.
#include <cstring>
#include <utility>
#include <vector>

#include "core/dnovy.h"
#include "engine/dmysleni.h"
#include "engine/hledani.h"
#include "engine/hooky.h"
#include "engine/retez.h"
#include "engine/vlakna.h"
#include "platform/key_queue.h"
#include "tests/engine/priprava.h"

namespace {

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

TEST(Mysleni, LeavesBoardStoreDepthBraniAndBackStepAsItFoundThem) {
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
        stary_smer = -7;
        hledej(hloubka, h, p, m);
        EXPECT_EQ(std::memcmp(pred, pole, sizeof pole), 0) << text;
        EXPECT_EQ(plavacek, 0) << text;
        EXPECT_EQ(obtiz[0], '0' + hloubka - 1) << text;
        EXPECT_EQ(brani, b) << text;
        EXPECT_EQ(stary_smer, -7) << text;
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

// The root moves searched at each depth of the computer's thinking, every look at the clock
// costing krok_ms of virtual time.
std::vector<int> tahu_v_hloubkach(int cas, uint64_t krok_ms, int max_pulty = 99) {
  Zadani zadani{pole, hrac, styl};
  zadani.sekundy = cas;
  zadani.max_pulty = max_pulty;
  headless::set_clock_step(krok_ms);
  std::vector<int> tahu;
  uint64_t pohledu = headless::now_ms() / krok_ms + 1;  // and the look that starts the clock
  prohledej(zadani, [&](const Iterace&) {
    const uint64_t ted = headless::now_ms() / krok_ms;
    tahu.push_back(static_cast<int>(ted - pohledu) - 1);  // one look after each root move, one after the depth
    pohledu = ted;
  });
  headless::set_clock_step(0);
  return tahu;
}

// Six captures at the root, none of them going on, and a game that goes on after them.
constexpr const char* SEST_ZAJETI = "W:Wa1,c1,e1,g1,a3,c3,e3,g3:Bb4,d4,f4,h4,b8,d8,f8,h8";

// The clock is looked at after every root move and after every depth; the time is up once
// the ticks since the start, 18.2 a second, pass the thinking time, or a quarter of it when
// the root moves are captures. Within a depth the time counts only once a root move has
// reached the previous depth's best score, which in the normal style the first one does.
TEST(Premysleni, StopsAtTheFirstLookPastTheTimeAndAQuarterOfItForCaptures) {
  struct Pripad {
    const char* pozice;
    int cas;
    uint64_t krok_ms;
    std::vector<int> tahu;
  } const pripady[] = {
      // A quarter second is 4.55 ticks: the 3rd move of the 2nd depth ends at 275 ms, 5 ticks.
      {SEST_ZAJETI, 1, 25, {6, 3}},
      // The same with four seconds: past one second at 1100 ms, 20 ticks.
      {SEST_ZAJETI, 4, 100, {6, 3}},
      // No capture: a whole second, past at 1100 ms again.
      {"start", 1, 100, {7, 2}},
  };
  // On several threads the clock is looked at as each root move is committed, in order.
  for (int vlaken : {1, 4}) {
    nastav_vlakna(vlaken);
    for (const Pripad& p : pripady) {
      priprav(p.pozice);
      EXPECT_EQ(tahu_v_hloubkach(p.cas, p.krok_ms), p.tahu)
          << p.pozice << " time " << p.cas << ", " << vlaken << " threads";
    }
  }
  nastav_vlakna(1);
}

// Without a time limit the deepest depth is 17 plies in the normal style and 18 in the zrava
// one: the whole chain of ply routines.
TEST(Premysleni, TheDeepestDepthIsTheWholeChainOfTheStyle) {
  for (auto [styl_hry, pulty] : {std::pair{11, 17}, std::pair{36, 18}}) {
    priprav("W:Wa1:Bh8", styl_hry);
    prohledej({pole, hrac, styl});
    EXPECT_EQ(obtiz[0] - '0' + 1, pulty) << "style " << styl_hry;
  }
}

struct Koren {
  unsigned char dej[200];
  unsigned char h[200], p[200], m[200];
};

TEST(Prehazeni, SortsByTheWholeTripleAndCarriesTheMoves) {
  Koren k{{9, 18, 11, 20, 13, 22, 99}, {100, 0, 100, 0, 120}, {128, 0, 130, 0, 0}, {20, 0, 10, 0, 0}};
  nprehazeni(k.dej, k.h, k.m, k.p, 6);
  const unsigned char dej[] = {13, 22, 11, 20, 9, 18, 99};
  EXPECT_EQ(std::memcmp(k.dej, dej, 7), 0);
  EXPECT_EQ(k.h[0], 120);
  EXPECT_EQ(k.p[2], 130);
  EXPECT_EQ(k.m[4], 20);
  zprehazeni(k.dej, k.h, k.m, k.p, 6);
  const unsigned char vzestupne[] = {9, 18, 11, 20, 13, 22, 99};
  EXPECT_EQ(std::memcmp(k.dej, vzestupne, 7), 0);
  EXPECT_EQ(k.h[4], 120);
}

TEST(Prehazeni, MaterialBreaksTiesOfHodnoceniAndPozice) {
  Koren k{{9, 18, 11, 20, 13, 22, 99}, {100, 0, 100, 0, 100}, {128, 0, 128, 0, 128}, {5, 0, 5, 0, 6}};
  nprehazeni(k.dej, k.h, k.m, k.p, 6);
  const unsigned char dej[] = {13, 22, 11, 20, 9, 18, 99};
  EXPECT_EQ(std::memcmp(k.dej, dej, 7), 0);
  EXPECT_EQ(k.m[0], 6);
}

}  // namespace
