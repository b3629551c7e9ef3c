// The two game clocks: the one-second step with its flag, and where each clock is drawn.
#include <string>

#include "display/panel.h"
#include "display/sachovnice.h"
#include "input/hodiny.h"
#include "tests/display/obrazovka.h"

namespace {

// Skips cas[2], the colon: 05:30 gives the characters 0, 5, 3 and 0.
void nastav(char& m1, char& m2, char& s1, char& s2, const char* cas) {
  m1 = cas[0], m2 = cas[1], s1 = cas[3], s2 = cas[4];
}
std::string cas(char m1, char m2, char s1, char s2) { return {m1, m2, ':', s1, s2}; }

std::string bile() { return cas(b_min_1, b_min_2, b_sec_1, b_sec_2); }
std::string cerne() { return cas(c_min_1, c_min_2, c_sec_1, c_sec_2); }

::testing::AssertionResult dole(const std::string& text) {
  // This area starts at row 250 and the upper one ends at row 248, so neither check sees the other
  // clock's line.
  return ukazuje_text(517, 250, 557, 259, gfx::kFontBitmap, 1, 517, 255, text, 7);
}
::testing::AssertionResult nahore(const std::string& text) {
  return ukazuje_text(517, 240, 557, 248, gfx::kFontBitmap, 1, 517, 245, text, 7);
}

class Hodiny : public Obrazovka {
 protected:
  void SetUp() override {
    Obrazovka::SetUp();
    nastav(b_min_1, b_min_2, b_sec_1, b_sec_2, "10:00");
    nastav(c_min_1, c_min_2, c_sec_1, c_sec_2, "10:00");
  }
};

}  // namespace

TEST_F(Hodiny, OneSecondOffTheSideToMoveWithBorrowAndTheFlagAtZero) {
  struct Pripad {
    const char *pred, *po;
    int vlajka;
  };
  // 10:00 borrows through all four digits, 01:00 stops at the minutes' units, 00:10 at the tens of
  // seconds. Only 00:01 arrives at zero and drops the flag.
  const Pripad pripady[] = {
      {"10:00", "09:59", 0}, {"01:00", "00:59", 0}, {"00:10", "00:09", 0},
      {"59:00", "58:59", 0}, {"00:01", "00:00", 1},
  };
  for (int strana : {1, 2}) {
    for (const Pripad& p : pripady) {
      hrac = strana;
      // No case leads to 07:07, so a second taken from the wrong clock would show.
      nastav(b_min_1, b_min_2, b_sec_1, b_sec_2, strana == 1 ? p.pred : "07:07");
      nastav(c_min_1, c_min_2, c_sec_1, c_sec_2, strana == 2 ? p.pred : "07:07");
      casovy_limit();
      EXPECT_EQ(strana == 1 ? bile() : cerne(), p.po) << strana << " " << p.pred;
      EXPECT_EQ(strana == 1 ? cerne() : bile(), "07:07") << "the other clock stands";
      EXPECT_EQ(strana == 1 ? cas_konec_b : cas_konec_c, p.vlajka) << strana << " " << p.pred;
      EXPECT_EQ(strana == 1 ? cas_konec_c : cas_konec_b, 0);
      // The 00:01 case leaves a flag set; kept, White's would fail the check above in the rounds
      // for Black.
      cas_konec_b = cas_konec_c = 0;
    }
  }
}

TEST_F(Hodiny, AFallenFlagStopsTheClockAndItShowsZero) {
  hrac = 1;
  nastav(b_min_1, b_min_2, b_sec_1, b_sec_2, "00:01");
  casovy_limit();
  ASSERT_EQ(cas_konec_b, 1);
  // A step from 00:00 must not borrow: the flag is already down, so the digits stay.
  casovy_limit();
  EXPECT_EQ(bile(), "00:00");
  EXPECT_EQ(cas_konec_b, 1);
  EXPECT_TRUE(dole("00:00"));
}

TEST_F(Hodiny, TheStepRedrawsOnlyTheLineOfTheSideToMove) {
  struct Pripad {
    int rotace, hrac;
    bool dolni;
  };
  // White's clock is below when rotace is 1 and above when it is -1; Black's is opposite.
  for (Pripad p : {Pripad{1, 1, true}, Pripad{1, 2, false}, Pripad{-1, 1, false}, Pripad{-1, 2, true}}) {
    cleardevice();
    nastav(b_min_1, b_min_2, b_sec_1, b_sec_2, "10:00");
    nastav(c_min_1, c_min_2, c_sec_1, c_sec_2, "10:00");
    rotace = p.rotace;
    hrac = p.hrac;
    casovy_limit();
    EXPECT_TRUE(p.dolni ? dole("09:59") : nahore("09:59")) << p.rotace << " " << p.hrac;
    // 41 columns, 517 to 557, by 9 rows make 369 pixels, still in colour 0 after cleardevice.
    EXPECT_EQ(p.dolni ? pocet(517, 240, 557, 248, 0) : pocet(517, 251, 557, 259, 0), 41 * 9)
        << "the other line is untouched";
    EXPECT_EQ(headless::mouse_show_counter(), -1) << "the pointer as it was";
  }
}

TEST_F(Hodiny, WhileAFinishedGameWaitsNothingIsCountedOrDrawn) {
  hrac = 0;
  casovy_limit();
  EXPECT_EQ(bile(), "10:00");
  EXPECT_EQ(cerne(), "10:00");
  // 81 columns by 41 rows take in both clock lines with a margin.
  EXPECT_EQ(pocet(500, 230, 580, 270, 0), 81 * 41);
}

TEST_F(Hodiny, LimitTiskPutsEachClockOnItsSideOfTheBoard) {
  nastav(b_min_1, b_min_2, b_sec_1, b_sec_2, "05:30");
  nastav(c_min_1, c_min_2, c_sec_1, c_sec_2, "09:59");
  rotace = 1;
  limit_tisk();
  EXPECT_TRUE(dole("05:30"));
  EXPECT_TRUE(nahore("09:59"));
  rotace = -1;
  // Drawn over the first pair with no clearing between, so the new digits must replace the old
  // ones completely.
  limit_tisk();
  EXPECT_TRUE(dole("09:59"));
  EXPECT_TRUE(nahore("05:30"));
  EXPECT_EQ(headless::mouse_show_counter(), -1);
}
