// What a press does, by how long it is held and by when it is made: once however long, again
// past half a second only on the panel, once more when made while the game answers the last
// click, and not at all when made while the computer thinks.
#include <algorithm>
#include <optional>

#include "display/sachovnice.h"
#include "display/zaznam.h"
#include "game/pocitac.h"
#include "input/hodiny.h"
#include "input/mys1.h"
#include "platform/mouse_driver.h"
#include "platform/timer.h"
#include "tests/game/hra.h"

namespace hra {
namespace {

using Stisk = Hra;

int tonu(unsigned hz) {
  const auto& t = headless::tones();
  return static_cast<int>(std::count_if(t.begin(), t.end(), [hz](const headless::Tone& a) { return a.hz == hz; }));
}

std::pair<int, int> stred(const Tlacitko& t) { return {(t.x1 + t.x2) / 2, (t.y1 + t.y2) / 2}; }
std::pair<int, int> stred(int tlacitko) { return stred(tlacitka[tlacitko]); }

// A click of the player's own, made between two of the game's looks at the mouse. The
// script's last click is still held then: it is let go first.
void klik_mezi_pohledy(std::pair<int, int> kde) {
  mouse_driver::host_buttons(0);
  mouse_driver::host_move(kde.first, kde.second);
  mouse_driver::host_buttons(1);
  mouse_driver::host_buttons(0);
}

// What the game has done by the time it waits again after the press.
struct Vysledek {
  int rotace, cas, vysokych, nizkych, odkud;
};

struct Drzeni {
  const char* co;
  std::pair<int, int> kde;
  uint64_t drzeno_ms;
  Vysledek ma_byt;
};

// The press animation takes 250 ms, the hint on a wrong square 110 ms: a panel button held for
// a second acts at once, at 500 ms and at the next repeat due when the game looks again; on the
// board a press acts once however long it is held.
TEST_F(Stisk, APressActsOnceAndAHeldButtonRepeatsOnlyOnThePanel) {
  const int c3 = index("c3");
  const Drzeni pripady[] = {
      {"rotace 120 ms", stred(ROTACE), 120, {-1, 10, 1, 0, 99}},
      {"rotace 300 ms", stred(ROTACE), 300, {-1, 10, 1, 0, 99}},
      {"rotace 450 ms", stred(ROTACE), 450, {-1, 10, 1, 0, 99}},
      {"rotace 700 ms: once more at 500 ms", stred(ROTACE), 700, {1, 10, 2, 0, 99}},
      {"<< 120 ms", stred(MENE), 120, {1, 9, 1, 0, 99}},
      {"<< 300 ms", stred(MENE), 300, {1, 9, 1, 0, 99}},
      {"<< 1 s runs the setting", stred(MENE), 1000, {1, 7, 3, 0, 99}},
      {"<< held below its box, where it is hit too", {495, 270}, 1000, {1, 7, 3, 0, 99}},
      {">> 300 ms", stred(VICE), 300, {1, 11, 1, 0, 99}},
      {">> 1 s runs the setting", stred(VICE), 1000, {1, 13, 3, 0, 99}},
      {"an empty square 120 ms blinks the pieces once", bod("d4"), 120, {1, 10, 0, 1, 99}},
      {"an empty square 1 s blinks them once", bod("d4"), 1000, {1, 10, 0, 1, 99}},
      {"a man held 450 ms is chosen and does not slide", bod("c3"), 450, {1, 10, 1, 0, c3}},
      {"a man held 1 s is chosen and does not slide", bod("c3"), 1000, {1, 10, 1, 0, c3}},
      {"the panel's empty middle 1 s", {465, 225}, 1000, {1, 10, 0, 0, 99}},
  };
  for (const Drzeni& p : pripady) {
    Vysledek pred{}, po{};
    std::filesystem::remove(cesta_ulozene_hry());  // each case a new game
    hraj_znovu([&] {
      az_ceka([&] { pred = {rotace, cas_n[0], tonu(5000), tonu(500), odkud}; });
      headless::press(p.kde.first, p.kde.second, p.drzeno_ms);
      az_ceka([&] { po = {rotace, cas_n[0], tonu(5000), tonu(500), odkud}; });
    });
    EXPECT_EQ(po.rotace, p.ma_byt.rotace) << p.co;
    EXPECT_EQ(po.cas, p.ma_byt.cas) << p.co;
    EXPECT_EQ(po.vysokych - pred.vysokych, p.ma_byt.vysokych) << p.co << ": high beeps";
    EXPECT_EQ(po.nizkych - pred.nizkych, p.ma_byt.nizkych) << p.co << ": low clicks";
    EXPECT_EQ(po.odkud, p.ma_byt.odkud) << p.co;
  }
}

// A second click made at the first tick after the first click is taken: the game is then in the
// pauses of its answer (a beep, the press animation, the pause after a chosen piece).
std::optional<std::pair<int, int>> druhy_klik;
TickHandler predchozi_tik = nullptr;

void tik_s_druhym_klikem() {
  if (druhy_klik) {
    klik_mezi_pohledy(*druhy_klik);
    druhy_klik.reset();
  }
  if (predchozi_tik) predchozi_tik();
}

struct Dvojklik {
  const char* co;
  std::pair<int, int> prvni, druhy;
  int cas, vysokych, u_vratit;
};

TEST_F(Stisk, AClickMadeWhileTheGameAnswersTheLastOneCountsOnce) {
  const Dvojklik pripady[] = {
      {">> twice", stred(VICE), stred(VICE), 12, 2, 0},
      {"<< then >>", stred(MENE), stred(VICE), 10, 2, 0},
      {"a man, then where it goes", bod("c3"), bod("d4"), 10, 2, 66},
  };
  for (const Dvojklik& p : pripady) {
    Zaznam z;
    z.mod = MOD_HRAC_HRAC;
    std::filesystem::remove(cesta_ulozene_hry());
    int vysokych = 0, u = -1, cas = -1;
    hraj_znovu([&] {
      zacni_z(z);
      predchozi_tik = get_tick_vector();
      set_tick_vector(tik_s_druhym_klikem);
      az_ceka([&] {
        vysokych = tonu(5000);
        druhy_klik = p.druhy;
      });
      headless::click(p.prvni.first, p.prvni.second);
      az_ceka([&] {
        vysokych = tonu(5000) - vysokych;
        u = u_vratit;
        cas = cas_n[0];
      });
    });
    EXPECT_FALSE(druhy_klik) << p.co << ": the second click was made";
    EXPECT_EQ(cas, p.cas) << p.co;
    EXPECT_EQ(vysokych, p.vysokych) << p.co << ": high beeps";
    EXPECT_EQ(u, p.u_vratit) << p.co;
  }
}

// The intro reads only the keys: a click on it, made before the game first looks at the mouse,
// is not carried out on the board that follows.
TEST_F(Stisk, AClickOnTheIntroDoesNothingLater) {
  klik_mezi_pohledy(bod("c3"));
  int vysokych = -1, nizkych = -1, vybrano = -1;
  nic();
  az_ceka([&] {
    vysokych = tonu(5000);
    nizkych = tonu(500);
    vybrano = odkud;
  });
  EXPECT_EQ(0, hraj());
  EXPECT_EQ(vysokych, 0);
  EXPECT_EQ(nizkych, 0);
  EXPECT_EQ(vybrano, 99);
}

// A click made at the first tick at which the pointer has one of the computer's shapes: the
// hourglass while it thinks, or the tilted one, in the pause of the hourglass's turning over.
int tvar_ukazatele() {
  const mouse_driver::Pointer p = mouse_driver::pointer();
  for (int kod = 1; kod <= 8; ++kod)
    if (std::equal(p.masks.begin(), p.masks.end(), kurzory[kod - 1])) return kod;
  return 0;
}

constexpr int PRESYPACI_HODINY = 1, NAKLONENE_HODINY = 5, LEZICI_HODINY = 6;

struct KlikPriMysleni {
  std::pair<int, int> kde;
  int tvar_od, tvar_do;
};
std::optional<KlikPriMysleni> klik_pri_mysleni;
int kliku_pri_mysleni = 0;

void tik_pri_mysleni() {
  if (klik_pri_mysleni) {
    const int tvar = tvar_ukazatele();
    // Hurried: the hourglass moves on at the search's every look instead of once a second.
    if (tvar >= PRESYPACI_HODINY && tvar <= LEZICI_HODINY) count = 21;
    if (tvar >= klik_pri_mysleni->tvar_od && tvar <= klik_pri_mysleni->tvar_do) {
      klik_mezi_pohledy(klik_pri_mysleni->kde);
      klik_pri_mysleni.reset();
      ++kliku_pri_mysleni;
    }
  }
  if (predchozi_tik) predchozi_tik();
}

// A thought of a second that searches (see se_zaznamem).
Zaznam na_sekundu(Zaznam z) {
  z.cas = 1;
  return se_zaznamem(z);
}

struct PriMysleni {
  const char* co;
  bool nabidka;                            // the computer's answer brings the draw offer
  std::optional<KlikPriMysleni> klik;      // made while it thinks
  uint64_t cil_drzen_ms;                   // the move's last square held down so long, or clicked
};

// Whatever the player presses while the computer thinks, the game waits afterwards as if
// nothing had been pressed: the computer's move made, no square chosen, no command carried
// out, the draw offer still waiting for its answer.
TEST_F(Stisk, APressWhileTheComputerThinksDoesNothing) {
  constexpr int H = PRESYPACI_HODINY, L = LEZICI_HODINY;
  const PriMysleni pripady[] = {
      {"one of the player's men", false, KlikPriMysleni{bod("b2"), H, L}, 0},
      {"an empty square", false, KlikPriMysleni{bod("e5"), H, L}, 0},
      {"vrať tah", false, KlikPriMysleni{stred(VRAT_TAH), H, L}, 0},
      {"hraj PC", false, KlikPriMysleni{stred(HRAJ_PC), H, L}, 0},
      {" konec", false, KlikPriMysleni{stred(KONEC), H, L}, 0},
      {"a square, in the hourglass's turning over",
       false, KlikPriMysleni{bod("e5"), NAKLONENE_HODINY, NAKLONENE_HODINY}, 0},
      {"the move's last square held on through the thought", false, std::nullopt, 5000},
      {"where the offer's ANO comes", true, KlikPriMysleni{stred(ODPOVED_ANO), H, L}, 0},
      {"where the offer's NE comes", true, KlikPriMysleni{stred(ODPOVED_NE), H, L}, 0},
  };
  for (const PriMysleni& p : pripady) {
    struct {
      bool ceka = false;
      int vysokych = 0, nizkych = 0, u_vratit = 0, odkud = 0, konec = 0, remiza = 0, hrac = 0;
    } pred, po;
    std::filesystem::remove(cesta_ulozene_hry());
    kliku_pri_mysleni = 0;
    hraj_znovu([&] {
      headless::set_clock_step(100);
      zacni_z(na_sekundu(p.nabidka ? Zaznam("W:WKa7:BKh8,g7") : Zaznam{}));
      predchozi_tik = get_tick_vector();
      set_tick_vector(tik_pri_mysleni);
      az_ceka([&] {
        pred = {true, tonu(5000), tonu(500), u_vratit, odkud, konec, remiza, hrac};
        klik_pri_mysleni = p.klik;
      });
      klik(p.nabidka ? "a7" : "c3");
      const auto [x, y] = bod(p.nabidka ? "b8" : "d4");
      if (p.cil_drzen_ms) {
        headless::press(x, y, p.cil_drzen_ms);
      } else {
        headless::click(x, y);
      }
      // The turn's last look at the pointer already lets the move's click go: one more click
      // on nothing, so that the game has gone once round its loop when it is looked at.
      nic();
      az_ceka([&] { po = {true, tonu(5000), tonu(500), u_vratit, odkud, konec, remiza, hrac}; });
    });
    if (!po.ceka) {
      ADD_FAILURE() << p.co << ": the game never waited again";
      continue;
    }
    EXPECT_EQ(kliku_pri_mysleni, p.klik ? 1 : 0) << p.co << ": clicked while the computer thought";
    EXPECT_EQ(po.vysokych - pred.vysokych, 3) << p.co << ": the player's two beeps and the computer's";
    EXPECT_EQ(po.nizkych - pred.nizkych, 0) << p.co << ": low clicks";
    EXPECT_EQ(po.u_vratit - pred.u_vratit, 2 * 66) << p.co << ": the move and the answer";
    EXPECT_EQ(po.hrac, pred.hrac) << p.co << ": the player to move";
    EXPECT_EQ(po.odkud, 99) << p.co;
    EXPECT_EQ(po.konec, 0) << p.co;
    EXPECT_EQ(po.remiza, p.nabidka ? 10 : 0) << p.co;
  }
}

}  // namespace
}  // namespace hra
