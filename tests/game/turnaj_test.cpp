// A tournament game on the two clocks.
#include "input/hodiny.h"
#include "input/ovladani.h"
#include "tests/game/hra.h"

namespace hra {
namespace {

bool hodiny(int y, const char* text) { return je_text(517, y, text, 7, gfx::kFontBitmap, 1); }
// The lower and upper clock lines; the board's rotation decides whose clock is on which.
constexpr int SPODNI = 255, HORNI = 245;

TEST_F(Hra, TheClocksRunFromTheFirstMove) {
  stiskni(TURNAJ);
  az_ceka([] {
    EXPECT_EQ(0, t_turnaj);
    EXPECT_TRUE(je_text(498, 226, "ČAS NA HRU", 11));
  });
  tah("c3", "d4");
  az_ceka([] {
    EXPECT_EQ(1, t_turnaj);
    EXPECT_EQ(1, hrac) << "the computer has answered";
    EXPECT_TRUE(hodiny(SPODNI, "10:00"));
    EXPECT_TRUE(hodiny(HORNI, "10:00"));
    EXPECT_TRUE(je_text(505, 133, "hraj PC", 8));
  });
  // At about 54.9 ms a tick, this and the 100 ms below make 18.2 ticks together, enough to take
  // one second off.
  headless::advance(900);  // 16 ticks: not yet a second
  nic();
  az_ceka([] { EXPECT_TRUE(hodiny(SPODNI, "10:00")); });
  headless::advance(100);  // 18 ticks
  nic();
  az_ceka([] {
    EXPECT_TRUE(hodiny(SPODNI, "09:59"));
    EXPECT_TRUE(hodiny(HORNI, "10:00")) << "only the side to move loses time";
  });
  // It is still White's move: its 09:59 goes to the upper line with the turned board.
  stiskni(ROTACE);
  az_ceka([] {
    EXPECT_TRUE(hodiny(HORNI, "09:59"));
    EXPECT_TRUE(hodiny(SPODNI, "10:00"));
  });
  stiskni(MENE);  // the setting is locked while the clocks run
  stiskni(ZRAVA);
  stiskni(HRAJ_PC);
  az_ceka([] {
    EXPECT_EQ(10, cas_n[0]);
    EXPECT_EQ(11, styl);
    EXPECT_EQ(0, zmena);
  });
  EXPECT_EQ(0, hraj());
}

// White is two seconds from losing on time. The bytes are digit characters with the seconds before
// the minutes: 1 and 2 are White's seconds, 3 and 4 its minutes, and 6 to 9 hold Black's the same
// way.
Zaznam dve_sekundy() {
  Zaznam z;
  z.mod = MOD_TURNAJ;
  z.t_turnaj = 1;
  z.hodiny[1] = '0';  // White 00:02
  z.hodiny[2] = '2';
  z.hodiny[3] = '0';
  z.hodiny[4] = '0';
  z.hodiny[6] = '3';  // Black 05:30
  z.hodiny[7] = '0';
  z.hodiny[9] = '5';
  z.hodiny[8] = '0';
  return z;
}

TEST_F(Hra, AFallenFlagEndsTheGame) {
  zacni_z(dve_sekundy());
  // Three seconds pass against White's two, so the clock must also stay at 00:00 once the flag is
  // down.
  for (int i = 0; i < 3; ++i) {
    headless::advance(1000);
    nic();
  }
  az_ceka([] {
    EXPECT_EQ(1, cas_konec_b);
    EXPECT_TRUE(hodiny(SPODNI, "00:00"));
    EXPECT_TRUE(hodiny(HORNI, "05:30"));
    EXPECT_TRUE(je_text(484, 66, "konec času!!!", 15));
    EXPECT_TRUE(je_text(532, 49, "VÍTĚZ", 15)) << "Black's line";
  });
  klik("c3");  // the board takes no clicks now
  az_ceka([] { EXPECT_EQ(99, odkud); });
  stiskni(NOVA_HRA);
  az_ceka([] {
    EXPECT_EQ(0, cas_konec_b);
    EXPECT_EQ(0, t_turnaj);
    EXPECT_EQ(36, muj_tah);
    EXPECT_EQ(0, std::memcmp(pole, zakladni_postaveni, 83));
    EXPECT_TRUE(je_text(505, 133, "hraj PC", 11));
  });
  EXPECT_EQ(0, hraj());
  EXPECT_EQ(1, tony_vysledku());
}

// Leaving the tournament drops the flag, the message and the running clocks but keeps the position
// and White's turn.
TEST_F(Hra, SwitchingToTwoPlayersAfterAFallenFlag) {
  zacni_z(dve_sekundy());
  for (int i = 0; i < 3; ++i) {
    headless::advance(1000);
    nic();
  }
  stiskni(HRAC_HRAC);
  az_ceka([] {
    EXPECT_EQ(1, mod);
    EXPECT_EQ(0, t_turnaj);
    EXPECT_EQ(0, cas_konec_b);
    EXPECT_EQ(0, vypis[0]);
    EXPECT_EQ(1, hrac);
  });
  tah("c3", "d4");  // the game goes on from its position
  az_ceka([] { EXPECT_EQ(2, hrac); });
  EXPECT_EQ(0, hraj());
}

TEST_F(Hra, ATournamentChosenDuringAGameTakesNoMoves) {
  Zaznam z;
  z.mod = MOD_HRAC_HRAC;
  zacni_z(z);
  tah("c3", "d4");
  stiskni(TURNAJ);
  // It is Black's turn and f6 holds a Black piece, so the refusal comes from the chosen tournament
  // and not from the square.
  klik("f6");
  az_ceka([] {
    EXPECT_EQ(99, odkud);
    EXPECT_TRUE(je_text(505, 133, "hraj PC", 8));
  });
  stiskni(HRAJ_PC);
  az_ceka([] { EXPECT_EQ(2, hrac) << "no computer move either"; });
  EXPECT_EQ(0, hraj());
}

}  // namespace
}  // namespace hra
