// Two people at one board: moves, captures, take-back, the end of a game, the commands.
#include "display/sachovnice.h"
#include "display/zaznam.h"
#include "input/hodiny.h"
#include "input/ovladani.h"
#include "tests/game/hra.h"

namespace hra {
namespace {

constexpr int DOLE = 84, NAHORE = 49;  // the player lines' text rows

// White c3 takes d4 and then d6: two jumps, one move.
Zaznam dvojskok() {
  Zaznam z("W:Wc3:Bd4,d6,h8");
  z.mod = MOD_HRAC_HRAC;
  return z;
}

TEST_F(Hra, TwoPiecesTakenInOneMove) {
  zacni_z(dvojskok());
  klik("c3");
  az_ceka([] {
    EXPECT_EQ(index("c3"), odkud);
    EXPECT_TRUE(je_text(532, DOLE, "C3", 15));
  });
  klik("e5");
  az_ceka([] {
    // The same piece must go on: White is still to move, only from e5, and its landing
    // square stays marked until the board is next drawn.
    EXPECT_EQ(1, hrac);
    EXPECT_EQ(1, brani_3);
    EXPECT_EQ(index("e5"), odkud);
    EXPECT_EQ(PRAZDNE, pole[index("d4")]);
    EXPECT_EQ(7, barva_stredu("c7"));
    EXPECT_TRUE(je_text(532, DOLE, "E5", 15));
    EXPECT_EQ(66, u_vratit);
  });
  klik("c7");
  az_ceka([] {
    EXPECT_EQ(2, hrac);
    EXPECT_EQ(0, brani_3);
    EXPECT_EQ(BILY_K, pole[index("c7")]);
    EXPECT_EQ(PRAZDNE, pole[index("d6")]);
    EXPECT_EQ(PRAZDNE, pole[index("e5")]);
    EXPECT_EQ(66, u_vratit) << "a capture sequence is one snapshot";
    EXPECT_TRUE(je_text(532, DOLE, "E5xC7", 15));
    EXPECT_TRUE(je_text(532, NAHORE, "_", 15));
  });
  stiskni(VRAT_TAH);
  az_ceka([] {
    Zaznam pred = dvojskok();
    EXPECT_EQ(0, std::memcmp(pole + 9, pred.deska + 9, 64)) << "back before the first jump";
    EXPECT_EQ(1, hrac);
    EXPECT_EQ(0, u_vratit);
  });
  EXPECT_EQ(0, hraj());
}

TEST_F(Hra, TakeBackDuringACaptureCancelsTheChoiceThenTheWholeMove) {
  zacni_z(dvojskok());
  tah("c3", "e5");
  stiskni(VRAT_TAH);
  az_ceka([] {
    EXPECT_EQ(0, brani_3);
    EXPECT_EQ(1, hrac);
    EXPECT_EQ(BILY_K, pole[index("c3")]);
    EXPECT_EQ(CERNY_K, pole[index("d4")]);
    EXPECT_EQ(99, odkud);
  });
  EXPECT_EQ(0, hraj());
}

TEST_F(Hra, TakeBackOfOneMoveAndOfAChoice) {
  Zaznam z;
  z.mod = MOD_HRAC_HRAC;
  zacni_z(z);
  tah("c3", "d4");
  klik("f6");
  az_ceka([] { EXPECT_TRUE(je_text(532, NAHORE, "F6", 15)); });
  stiskni(VRAT_TAH);  // first only the half-chosen move goes
  az_ceka([] {
    EXPECT_EQ(99, odkud);
    EXPECT_EQ(2, hrac);
    EXPECT_EQ(66, u_vratit);
  });
  stiskni(VRAT_TAH);
  az_ceka([] {
    EXPECT_EQ(0, std::memcmp(pole, zakladni_postaveni, 83));
    EXPECT_EQ(1, hrac);
    EXPECT_EQ(0, u_vratit);
  });
  stiskni(VRAT_TAH);  // nothing left: the press sounds, the take-back does not
  EXPECT_EQ(0, hraj());
  EXPECT_EQ(3 + 3 + 2 + 1, pocet_tonu(5000, 50)) << "squares, presses, take-backs, konec";
}

TEST_F(Hra, TheRightButtonCancelsTheChoice) {
  Zaznam z;
  z.mod = MOD_HRAC_HRAC;
  zacni_z(z);
  klik("c3");
  klik("c3", 1, 2);
  az_ceka([] {
    EXPECT_EQ(99, odkud);
    EXPECT_EQ(0, tah_a[0]);
  });
  klik("e3");
  az_ceka([] { EXPECT_EQ(index("e3"), odkud); });
  EXPECT_EQ(0, hraj());
}

TEST_F(Hra, AWrongDestinationShowsWhereThePieceCanGo) {
  Zaznam z;
  z.mod = MOD_HRAC_HRAC;
  zacni_z(z);
  klik("c3");
  klik("c5");
  az_ceka([] {
    EXPECT_EQ(index("c3"), odkud);
    EXPECT_EQ(99, kam);
    EXPECT_EQ(0, std::memcmp(pole, zakladni_postaveni, 83)) << "the hint leaves the board as it was";
  });
  EXPECT_EQ(0, hraj());
  EXPECT_EQ(1, pocet_tonu(500, 10));
}

TEST_F(Hra, TheMiddleButtonDoesNothing) {
  Zaznam z;
  z.mod = MOD_HRAC_HRAC;
  zacni_z(z);
  klik("c3", 1, 4);
  az_ceka([] { EXPECT_EQ(99, odkud); });
  klik("c3");
  az_ceka([] { EXPECT_EQ(index("c3"), odkud); });
  EXPECT_EQ(0, hraj());
  EXPECT_EQ(1 + 1, pocet_tonu(5000, 50)) << "the left click's beep and konec's";
}

struct KonecHry {
  const char* nazev;
  int styl;
  int radek_viteze;
};

class KonecBezTahu : public Hra, public ::testing::WithParamInterface<KonecHry> {};

// White cannot move: in the normal style Black wins, in the zrava style White does.
TEST_P(KonecBezTahu, TheWinnerIsOnTheRightLine) {
  Zaznam z("W:Wa1:Bb2,c3,h8");
  z.mod = MOD_HRAC_HRAC;
  z.styl = GetParam().styl;
  zacni_z(z);
  const int radek = GetParam().radek_viteze, jiny = radek == DOLE ? NAHORE : DOLE;
  az_ceka([radek, jiny] {
    EXPECT_TRUE(je_text(484, 66, "konec!!!", 15));
    EXPECT_TRUE(je_text(532, radek, "VÍTĚZ", 15));
    EXPECT_EQ(0, pixelu_barvy(532, jiny - 8, 590, jiny + 8, 15));
    EXPECT_TRUE(je_text(482, NAHORE, "ČERNÝ:", 15));
    EXPECT_TRUE(je_text(482, DOLE, "BÍLÝ :", 15));
  });
  nic();  // waiting on: no second result
  EXPECT_EQ(0, hraj());
  EXPECT_EQ(1, tony_vysledku());
}

INSTANTIATE_TEST_SUITE_P(Styly, KonecBezTahu,
                         ::testing::Values(KonecHry{"normal", 11, NAHORE}, KonecHry{"zrava", 36, DOLE}),
                         [](const auto& i) { return std::string(i.param.nazev); });

TEST_F(Hra, AfterATakeBackTheGameEndsAgainAndShowsTheResultAgain) {
  Zaznam z("B:Wa1:Bb2,d4,h8");
  z.mod = MOD_HRAC_HRAC;
  zacni_z(z);
  tah("d4", "c3");  // now White cannot move
  az_ceka([] { EXPECT_TRUE(je_text(484, 66, "konec!!!", 15)); });
  stiskni(VRAT_TAH);
  az_ceka([] {
    EXPECT_EQ(2, hrac);
    EXPECT_EQ(0, vypis[0]);
  });
  tah("d4", "c3");
  EXPECT_EQ(0, hraj());
  EXPECT_EQ(2, tony_vysledku());
}

// Kings that go back and forth: the position is repeated once more than ten moves exist.
TEST_F(Hra, ARepeatedPositionIsADraw) {
  Zaznam z("W:WKc1:BKh8");
  z.mod = MOD_HRAC_HRAC;
  zacni_z(z);
  const char* tahy[4][2] = {{"c1", "d2"}, {"h8", "g7"}, {"d2", "c1"}, {"g7", "h8"}};
  for (int i = 0; i < 10; ++i) tah(tahy[i % 4][0], tahy[i % 4][1]);
  az_ceka([] {
    EXPECT_EQ(660, u_vratit);
    EXPECT_EQ(0, remiza);
  });
  tah(tahy[10 % 4][0], tahy[10 % 4][1]);
  az_ceka([] {
    EXPECT_EQ(20, remiza);
    EXPECT_TRUE(je_text(484, 66, "remíza!!!", 15));
    EXPECT_EQ(0, pixelu_barvy(532, NAHORE - 8, 590, NAHORE + 8, 15));
    EXPECT_EQ(0, pixelu_barvy(532, DOLE - 8, 590, DOLE + 8, 15));
  });
  EXPECT_EQ(0, hraj());
  EXPECT_EQ(1, tony_vysledku());
}

TEST_F(Hra, ANewGameAfterSomeMoves) {
  Zaznam z;
  z.mod = MOD_HRAC_HRAC;
  zacni_z(z);
  tah("c3", "d4");
  tah("f6", "e5");
  klik("d4");
  stiskni(NOVA_HRA);
  az_ceka([] {
    EXPECT_EQ(0, std::memcmp(pole, zakladni_postaveni, 83));
    EXPECT_EQ(1, hrac);
    EXPECT_EQ(0, u_vratit);
    EXPECT_EQ(99, odkud);
    EXPECT_EQ(0, tah_a[0]);
    EXPECT_TRUE(je_text(532, DOLE, "_", 15));
  });
  EXPECT_EQ(0, hraj());
}

TEST_F(Hra, TurningTurnsTheBoardAndItsLabels) {
  Zaznam z;
  z.mod = MOD_HRAC_HRAC;
  zacni_z(z);
  struct Ctverec {
    uint8_t px[50][50];
  };
  auto obraz = [](const char* sq, int otoceni) {
    Ctverec c;
    const auto [x, y] = bod(sq, otoceni);
    for (int dy = 0; dy < 50; ++dy)
      for (int dx = 0; dx < 50; ++dx) c.px[dy][dx] = headless::pixel(x - 25 + dx, y - 25 + dy);
    return c;
  };
  static Ctverec c3_predtim, h6_predtim;
  az_ceka([&] {
    c3_predtim = obraz("c3", 1);
    h6_predtim = obraz("h6", 1);
    EXPECT_TRUE(je_text(15, 400, "1", 15));
  });
  stiskni(ROTACE);
  klik("c3", -1);
  az_ceka([&] {
    EXPECT_EQ(-1, rotace);
    EXPECT_EQ(index("c3"), odkud) << "clicks follow the turned board";
    EXPECT_EQ(0, std::memcmp(&c3_predtim, obraz("c3", -1).px, sizeof c3_predtim));
    EXPECT_EQ(0, std::memcmp(&h6_predtim, obraz("h6", -1).px, sizeof h6_predtim));
    EXPECT_TRUE(je_text(15, 400, "8", 15));
    EXPECT_TRUE(je_text(60, 450, "H", 15));
    EXPECT_TRUE(je_text(532, NAHORE, "C3", 15)) << "White's line is now the upper one";
  });
  EXPECT_EQ(0, hraj());
}

TEST_F(Hra, TheTimeSettingGoesRound) {
  for (int i = 0; i < 9; ++i) stiskni(MENE);
  az_ceka([] { EXPECT_EQ(1, cas_n[0]); });
  stiskni(MENE);
  az_ceka([] { EXPECT_EQ(59, cas_n[0]); });
  stiskni(VICE);
  az_ceka([] { EXPECT_EQ(1, cas_n[0]); });
  headless::click(485, 270);  // below "<<" still counts as "<<"
  az_ceka([] { EXPECT_EQ(59, cas_n[0]); });
  EXPECT_EQ(0, hraj());
}

// Edges of the buttons and commands that are not available make no sound at all.
TEST_F(Hra, UnavailableCommandsStaySilent) {
  headless::click(480, 154);  // the edge of "nová hra"
  headless::click(590, 154);
  headless::click(500, 369);  // the edge of "hráč-hráč"
  stiskni(HRAC_PC);           // already selected
  stiskni(NORMAL);
  az_ceka([] { EXPECT_EQ(0, pocet_tonu(5000, 50)); });
  stiskni(TURNAJ);
  stiskni(VRAT_TAH);  // not in a tournament
  az_ceka([] {
    EXPECT_EQ(3, mod);
    EXPECT_EQ(1, pocet_tonu(5000, 50));
    EXPECT_TRUE(je_text(505, 193, "vrať tah", 8));
    EXPECT_TRUE(je_text(498, 226, "ČAS NA HRU", 11));
  });
  stiskni(ZRAVA);  // allowed while the clocks stand
  az_ceka([] { EXPECT_EQ(36, styl); });
  stiskni(HRAC_HRAC);
  az_ceka([] {
    EXPECT_EQ(1, mod);
    EXPECT_TRUE(je_text(505, 193, "vrať tah", 11));
    EXPECT_TRUE(je_text(498, 226, "ČAS NA TAH", 11));
  });
  EXPECT_EQ(0, hraj());
}

TEST_F(Hra, EscEndsTheGameAndSavesIt) {
  Zaznam z;
  z.mod = MOD_HRAC_HRAC;
  zacni_z(z);
  tah("c3", "d4");
  headless::key(27);
  klik("f6");  // never reached
  EXPECT_EQ(0, hraj());
  EXPECT_EQ(66, u_vratit);
  EXPECT_EQ(99, odkud);
  const std::vector<unsigned char> d = soubor();
  ASSERT_GT(d.size(), 25u);
  EXPECT_EQ('6', d[23]);
  EXPECT_EQ('6', d[24]);
}

}  // namespace
}  // namespace hra
