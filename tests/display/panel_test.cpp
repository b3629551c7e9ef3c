// The control panel: its start-up look, the lamps, the time row in both looks.
#include <tuple>

#include "display/panel.h"
#include "display/zaznam.h"
#include "input/hodiny.h"
#include "input/ovladani.h"
#include "tests/display/obrazovka.h"

namespace {

// A button of the panel, or a label in a place of its own.
using Napis = Tlacitko;

const Napis& NAPIS_MOD_1 = tlacitka[HRAC_HRAC];
const Napis& NAPIS_MOD_2 = tlacitka[HRAC_PC];
const Napis& NAPIS_MOD_3 = tlacitka[TURNAJ];
const Napis& NAPIS_NORMAL = tlacitka[NORMAL];
const Napis& NAPIS_ZRAVA = tlacitka[ZRAVA];
const Napis& NAPIS_KONEC = tlacitka[KONEC];
const Napis& NAPIS_HRAJ_PC = tlacitka[HRAJ_PC];
const Napis& NAPIS_NOVA_HRA = tlacitka[NOVA_HRA];
const Napis& NAPIS_ROTACE = tlacitka[ROTACE];
const Napis& NAPIS_VRAT_TAH = tlacitka[VRAT_TAH];
const Napis& NAPIS_ZPET = tlacitka[MENE];
const Napis& NAPIS_VPRED = tlacitka[VICE];
const Napis NAPIS_CAS_TAH{471, 219, 599, 233, 498, 226, "ČAS NA TAH"};
const Napis NAPIS_CAS_HRA{471, 219, 599, 233, 498, 226, "ČAS NA HRU"};

// Inside the button's edges, which are drawn in the grey of a greyed label too.
::testing::AssertionResult napsano(const Napis& n, int barva) {
  return ukazuje_text(n.x1 + 2, n.y1 + 1, n.x2 - 2, n.y2 - 2, gfx::kFontSmall, 4, n.tx, n.ty, n.popis, barva);
}

// The lamp beside a button: the middle of its face.
int ledka(int y) { return headless::pixel(485, y + 3); }

class Panel : public Obrazovka {
 protected:
  void SetUp() override {
    Obrazovka::SetUp();
    mod = MOD_HRAC_PC;
    styl = STYL_NORMAL;
    t_turnaj = 0;
    u_vratit = 0;
    cas_n[0] = 10;
  }
};

}  // namespace

TEST_F(Panel, TheStartUpLookWithTheInitialSettings) {
  ovl_panel(mod);
  casovy_panel(t_turnaj);
  ledky(mod);
  for (const Napis& n : {NAPIS_MOD_1, NAPIS_MOD_2, NAPIS_MOD_3, NAPIS_NORMAL, NAPIS_ZRAVA,
                         NAPIS_KONEC, NAPIS_HRAJ_PC, NAPIS_NOVA_HRA, NAPIS_ROTACE, NAPIS_VRAT_TAH,
                         NAPIS_ZPET, NAPIS_VPRED, NAPIS_CAS_TAH}) {
    EXPECT_TRUE(napsano(n, 11)) << n.popis;
  }
  EXPECT_EQ(ledka(366), 12);
  EXPECT_EQ(ledka(386), 2);
  EXPECT_EQ(ledka(405), 12);
  EXPECT_EQ(ledka(300), 2);
  EXPECT_EQ(ledka(319), 12);
  EXPECT_TRUE(ukazuje_text(512, 239, 534, 259, gfx::kFontBitmap, 2, 518, 250, "1", 11));
  EXPECT_TRUE(ukazuje_text(535, 239, 558, 259, gfx::kFontBitmap, 2, 538, 250, "0", 11));
  EXPECT_EQ(headless::pixel(465, 35), 6) << "the inner area";
  EXPECT_EQ(pocet(480, 40, 590, 59, 0), 111 * 20) << "the upper player line is empty";
  EXPECT_EQ(pocet(482, 60, 588, 73, 8), 107 * 14) << "the message line";
  EXPECT_GT(pocet(350, 460, 639, 479, 2), 100) << "the credits line";

  EXPECT_TRUE(headless::save_png(snimek("panel.png")));
}

TEST_F(Panel, InTournamentModeTheCaptionChangesAndTakeBackIsGrey) {
  mod = MOD_TURNAJ;
  ovl_panel(mod);
  casovy_panel(t_turnaj);
  ledky(mod);
  EXPECT_TRUE(napsano(NAPIS_CAS_HRA, 11));
  EXPECT_TRUE(napsano(NAPIS_VRAT_TAH, 8));
  EXPECT_TRUE(napsano(NAPIS_HRAJ_PC, 11)) << "no move made yet";
  EXPECT_EQ(ledka(405), 2);
  EXPECT_EQ(ledka(386), 12);

  u_vratit = 66;
  ovl_panel(mod);
  casovy_panel(t_turnaj);
  EXPECT_TRUE(napsano(NAPIS_HRAJ_PC, 8));
}

TEST_F(Panel, RunningClocksGreyTheTimeRowAndTheStyles) {
  b_min_1 = '1', b_min_2 = '0', b_sec_1 = '0', b_sec_2 = '0';
  c_min_1 = '0', c_min_2 = '9', c_sec_1 = '5', c_sec_2 = '9';
  casovy_panel(1);
  for (const Napis& n : {NAPIS_ZPET, NAPIS_VPRED, NAPIS_NORMAL, NAPIS_ZRAVA})
    EXPECT_TRUE(napsano(n, 8)) << n.popis;
  EXPECT_TRUE(ukazuje_text(517, 251, 557, 259, gfx::kFontBitmap, 1, 517, 255, "10:00", 7));
  EXPECT_TRUE(ukazuje_text(517, 240, 557, 248, gfx::kFontBitmap, 1, 517, 245, "09:59", 7));

  casovy_panel(0);
  for (const Napis& n : {NAPIS_ZPET, NAPIS_VPRED, NAPIS_NORMAL, NAPIS_ZRAVA})
    EXPECT_TRUE(napsano(n, 11)) << n.popis;
}

TEST_F(Panel, TheTimeSettingIsShownWithTwoDigits) {
  for (auto [n, desitky, jednotky] : {std::tuple{5, "0", "5"}, {59, "5", "9"}, {1, "0", "1"}}) {
    cas_n[0] = n;
    tisk_obtiz();
    EXPECT_TRUE(ukazuje_text(512, 239, 534, 259, gfx::kFontBitmap, 2, 518, 250, desitky, 11)) << n;
    EXPECT_TRUE(ukazuje_text(535, 239, 558, 259, gfx::kFontBitmap, 2, 538, 250, jednotky, 11)) << n;
  }
}

TEST_F(Panel, LampsAreDrawnOnlyForKnownModesAndStyles) {
  mod = 0;
  styl = STYL_ZRAVA;
  ledky(mod);
  EXPECT_EQ(ledka(366), 0);
  EXPECT_EQ(ledka(300), 12);
  EXPECT_EQ(ledka(319), 2);
}
