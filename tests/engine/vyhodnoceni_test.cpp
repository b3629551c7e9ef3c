// The static score, the move deltas, the leaf score and the fold.
#include <cstdint>
#include <random>

#include "core/dnovy.h"
#include "core/hraj.h"
#include "engine/hooky.h"
#include "engine/vyhodnoceni.h"
#include "tests/engine/priprava.h"

namespace {

TEST(Sila, StartPositionIsLevelInBothStyles) {
  priprav("start");
  unsigned char p, m;
  EXPECT_EQ(nsila(1, p, m), 128);
  EXPECT_EQ(p, 128);
  EXPECT_EQ(m, 24);
  EXPECT_EQ(zsila(1, p, m), 128);
  EXPECT_EQ(p, 128);
  EXPECT_EQ(m, 24);
}

TEST(Sila, ZravaCountsKingsOneAndTurnsTheSide) {
  priprav("W:WKc3,e3:Bf6", 36);
  unsigned char p, m;
  // For White the zrava score is Black's view: 128 + Black's 2 - White's 1 + 2.
  EXPECT_EQ(sila(1, p, m), 127);
  EXPECT_EQ(m, 2);
  styl = STYL_NORMAL;
  EXPECT_EQ(sila(1, p, m), 128 + 9 + 2 - 2);
  EXPECT_EQ(m, 11);
}

struct Delta {
  const char* pozice;
  int sht;
  unsigned char od, ka;
  int hh, pp;
};

TEST(Korekce, DeltaOfAMoveFromEitherSide) {
  const Delta pripady[] = {
      {"W:Wa7:B", 1, 57, 66, 7, -8},      // a step onto the promotion row
      {"W:Wa3:Bb4", 1, 25, 43, 2, 4},     // a capture
      {"B:W:Bb4", 1, 34, 25, 0, -2},      // the opponent's step, seen by White
      {"W:WKa1:Bd4", 1, 9, 54, 2, 3},     // a king's long capture: the man and a row
  };
  for (const Delta& d : pripady) {
    priprav(d.pozice);
    int16_t mm, hh, pp;
    NKOREKCE(d.sht, d.od, d.ka, mm, hh, pp);
    EXPECT_EQ(hh, d.hh) << d.pozice;
    EXPECT_EQ(pp, d.pp) << d.pozice;
    EXPECT_EQ(mm, hh) << d.pozice;
  }
}

TEST(KontDama, AThreatToCrownLowersTheScoreOnce) {
  unsigned char y = 100;
  priprav("W:Wc1:Bb2,f2");
  kont_dama(y, 1);
  EXPECT_EQ(y, 93);
  priprav("W:Wa1,c1:Bb2");
  y = 100;
  kont_dama(y, 1);
  EXPECT_EQ(y, 100);
  priprav("W:Wa7:Bb8");
  y = 100;
  kont_dama(y, 2);
  EXPECT_EQ(y, 100);
  priprav("W:Wc7:B");
  kont_dama(y, 2);
  EXPECT_EQ(y, 93);
}

TEST(CKorekce, LeafScoreIsTheBestDeltaAndAnEmptyListLeavesThePreset) {
  priprav("W:Wc7,a3:Bh6");
  unsigned char h = 0, p = 0, m = 0;
  plocha dej;
  TAH(dej, 1, 0, 0);
  C_KOREKCE_A(dej, h, p, m, 1);
  // C7-B8 or C7-D8 crowns: 128 + 4 - 2 + 7; no threat of Black crowning.
  EXPECT_EQ(h, 137);
  dej[0] = KONEC_SEZNAMU;
  h = p = m = 5;
  c_material2 = 1;
  C_KOREKCE_A(dej, h, p, m, 1);
  C_KOREKCE_B(dej, h, p, m, 1);
  EXPECT_EQ(trojice(h, p, m), trojice(5, 5, 5));
}

TEST(CKorekce, PenaltiesBelowAnOpposingCaptureInTheNormalStyleOnly) {
  priprav("W:Wa3:Bd6,f6");  // White is a man down against the root's level material
  c_hodnoceni = 128;
  c_material = 4;
  plocha dej;
  TAH(dej, 1, 0, 0);
  unsigned char h = 0, p = 0, m = 0;
  C_KOREKCE_A(dej, h, p, m, 1);
  const unsigned char bez = h;
  h = p = m = 0;
  c_material2 = 1;
  C_KOREKCE_A(dej, h, p, m, 1);
  EXPECT_EQ(h, bez - 20);
  styl = STYL_ZRAVA;
  h = p = m = 0;
  C_KOREKCE_A(dej, h, p, m, 1);
  unsigned char zh = 0, zp = 0, zm = 0;
  c_material2 = 0;
  C_KOREKCE_A(dej, zh, zp, zm, 1);
  EXPECT_EQ(trojice(h, p, m), trojice(zh, zp, zm));
}

// The material penalty leaves a score of 50 or less alone: a lone man against eight kings and
// three or four men scores 52 or 50 whatever it does.
TEST(CKorekce, TheMaterialPenaltySparesScoresOfFiftyAndLess) {
  struct Pripad {
    const char* pozice;
    unsigned char hodnoceni;
  } const pripady[] = {
      {"W:Wa1:BKc5,Ke5,Kg5,Kb6,Kd6,Kf6,Kh6,Ka7,c7,e7,g7", 52 - 20},
      {"W:Wa1:BKc5,Ke5,Kg5,Kb6,Kd6,Kf6,Kh6,Ka7,c7,e7,g7,b8", 50},
  };
  for (const Pripad& p : pripady) {
    priprav(p.pozice);
    c_hodnoceni = 128;
    c_material = 24;
    c_material2 = 1;
    plocha dej;
    TAH(dej, 1, 0, 0);
    unsigned char h = 0, z = 0, m = 0;
    C_KOREKCE_A(dej, h, z, m, 1);
    EXPECT_EQ(h, p.hodnoceni) << p.pozice;
  }
}

TEST(Vyhodnoceni, FoldTakesTheMoveBackAndCutsOnEquality) {
  priprav("W:Wa3:B");
  ulozeni a_p, b_p;
  HRAJ(25, 34, a_p, b_p);
  unsigned char h = 90, p = 0, m = 0;
  EXPECT_EQ(A_VYHODNOCENI(0, 100, 128, 24, h, p, m, 100, 128, 24, a_p, b_p), 1);
  EXPECT_EQ(trojice(h, p, m), trojice(100, 128, 24));
  EXPECT_EQ(pole[25], BILY_K);
  EXPECT_EQ(pole[34], PRAZDNE);
  const unsigned char nic[] = {KONEC_SEZNAMU};
  EXPECT_EQ(A_VYHODNOCENI(0, 100, 129, 0, h, p, m, 100, 128, 24, nic, nic), 0);
  EXPECT_EQ(A_VYHODNOCENI(1, 0, 0, 0, h, p, m, 100, 128, 24, nic, nic), 0);
  h = p = m = 200;
  EXPECT_EQ(B_VYHODNOCENI(0, 100, 128, 24, h, p, m, 100, 128, 24, nic, nic), 1);
  EXPECT_EQ(trojice(h, p, m), trojice(100, 128, 24));
  EXPECT_EQ(B_VYHODNOCENI(0, 100, 128, 23, h, p, m, 100, 128, 24, nic, nic), 0);
}

// While the game clocks run, every fold looks at the tick counter: past 17 ticks, about a
// second at 18.2 a second, the running clock loses a second and the count starts again.
TEST(Vyhodnoceni, FoldCountsAClockSecondEveryEighteenTicksWhileTheClocksRun) {
  struct Pripad {
    int tiku;
    bool hodiny;
    int sekund, tiku_po;
  } const pripady[] = {{17, true, 0, 17}, {18, true, 1, 0}, {30, true, 1, 0}, {18, false, 0, 18}};
  static int sekund;
  for (bool maximum : {true, false}) {
    for (const Pripad& p : pripady) {
      priprav("W:Wa3:B");
      hooky.sekunda = [] { ++sekund; };
      sekund = 0;
      cas_turnaj = static_cast<int8_t>(p.tiku);
      bezi_hodiny = p.hodiny;
      const unsigned char nic[] = {KONEC_SEZNAMU};
      unsigned char h = 128, z = 128, m = 128;
      (maximum ? A_VYHODNOCENI : B_VYHODNOCENI)(0, 0, 0, 0, h, z, m, 128, 128, 128, nic, nic);
      EXPECT_EQ(sekund, p.sekund) << p.tiku << " ticks, clocks " << p.hodiny;
      EXPECT_EQ(cas_turnaj.load(), p.tiku_po) << p.tiku << " ticks, clocks " << p.hodiny;
    }
  }
  bezi_hodiny = false;
}

}  // namespace

namespace {

// The static score as a plain walk of the board over the tables.
unsigned char sila_po_ctvercich(int sh, unsigned char& pozice, unsigned char& material) {
  const bool normal = styl == STYL_NORMAL;
  const int strana = normal ? sh : 3 - sh;
  const auto& pz = normal ? poz : zpoz;
  int muj = 0, tvuj = 0, z = 128;
  for (unsigned char s : tmave_ctverce) {
    const unsigned char c = pole[s];
    if (c == PRAZDNE) continue;
    const int hodnota = c == BILA_D || c == CERNA_D ? (normal ? 9 : 1) : 2;
    const bool moje = (c <= BILA_D) == (strana == 1);
    (moje ? muj : tvuj) += hodnota;
    z += moje ? pz[c][strana][s] : -pz[c][strana][s];
  }
  material = static_cast<unsigned char>(muj);
  pozice = static_cast<unsigned char>(z);
  return static_cast<unsigned char>(128 + muj - tvuj);
}

}  // namespace

// Positions of seeded random games, kings and thin endings among them: the static score from
// the sums against a walk of the board, the leaf score without the move list against the one
// over TAH's list, for both styles, both perspectives and both states of c_material2; and the
// masks and sums after each move as the search updates them against those of the new board.
TEST(CKorekce, ScoresFromTheMasksAgreeWithTheListOverRandomGames) {
  priprav("start");
  std::mt19937 los(7);
  int porovnano = 0;
  for (int hra = 0; hra < 150; ++hra) {
    nastav("start");
    for (int tah = 0, strana = 1; tah < 120; ++tah) {
      for (int styl_hry : {11, 36}) {
        styl = styl_hry;
        for (int sh : {1, 2}) {
          unsigned char p1, m1, p2, m2;
          const unsigned char h1 = sila(sh, p1, m1), h2 = sila_po_ctvercich(sh, p2, m2);
          ASSERT_EQ(trojice(h1, p1, m1), trojice(h2, p2, m2)) << "game " << hra << " move " << tah;
          plocha dej;
          TAH(dej, strana, 0, 0);
          ASSERT_EQ(muze_brat(Masky{pole}, strana), brani != 0);
          if (brani != 0) continue;
          for (unsigned char c2 : {0, 1}) {
            c_material2 = c2;
            for (bool max : {true, false}) {
              const unsigned char preset = max ? 5 : 250;
              unsigned char h = preset, p = preset, m = preset, hs = preset, ps = preset,
                            ms = preset;
              const bool umi = max ? c_korekce_masky<true>(Stin{pole}, strana, h, p, m, sh)
                                   : c_korekce_masky<false>(Stin{pole}, strana, h, p, m, sh);
              if (!umi) continue;
              (max ? C_KOREKCE_A : C_KOREKCE_B)(dej, hs, ps, ms, sh, Stin{pole});
              ASSERT_EQ(trojice(h, p, m), trojice(hs, ps, ms))
                  << "game " << hra << " move " << tah << " style " << styl_hry;
              ++porovnano;
            }
          }
        }
      }
      plocha dej;
      TAH(dej, strana, 0, 0);
      int n = 0;
      while (dej[2 * n] != KONEC_SEZNAMU) ++n;
      if (n == 0) break;
      const int k = static_cast<int>(los() % n);
      // The masks and sums the search carries to a child, against the board's own after the move.
      const unsigned char od = dej[2 * k], ka = dej[2 * k + 1];
      const Stin normal = (styl = STYL_NORMAL, Stin{pole}.po_tahu(od, ka));
      const Stin zrava = (styl = STYL_ZRAVA, Stin{pole}.po_tahu(od, ka));
      ulozeni a_p, b_p;
      HRAJ(od, ka, a_p, b_p);
      for (const Stin* po : {&normal, &zrava}) {
        styl = po == &normal ? STYL_NORMAL : STYL_ZRAVA;
        const Stin deska{pole};
        ASSERT_EQ(po->soucty, deska.soucty) << "game " << hra << " move " << tah;
        for (int c = 0; c < 7; ++c) ASSERT_EQ(po->kameny.kod[c], deska.kameny.kod[c]) << c;
      }
      strana = 3 - strana;  // a jump at a time is enough to reach every kind of position
    }
  }
  EXPECT_GT(porovnano, 10000);
}
