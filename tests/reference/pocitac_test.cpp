// The game's own computer turn, in whole games on the headless backend, against the reference's
// choice: each press of "hraj PC" must leave the board, the side to move, the capture under way
// and the take-back record's length as the reference's turn from the same position leaves them,
// jumps that go on included, the opening's moves drawn as the reference draws them, and the
// message line with the forced win the reference finds announced.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "core/stav.h"
#include "display/zaznam.h"
#include "engine/dmysleni.h"
#include "engine/hooky.h"
#include "engine/vlakna.h"
#include "display/tahy.h"
#include "input/ovladani.h"
#include "tests/game/hra.h"
#include "tests/reference/korpus.h"
#include "tests/reference/reference.h"

namespace hra {
namespace {

// The calls of mysleni of each turn that searched since the last look, in order. The game's
// clock runs by a step at every look, so the turn stops deepening after a number of depths
// that depends on its moves; the reference is told that number.
std::vector<int> hloubky;
void (*hloubka_hry)(unsigned char) = nullptr;

void hloubka(unsigned char obtiz_) {
  hloubka_hry(obtiz_);
  if (obtiz_ == '0' + 2) hloubky.push_back(0);
  hloubky.back() = obtiz_ - '0' - 1;
  // No root move reaches it, so the time ends the thinking only between depths: a depth cut
  // short keeps scores of the depth before, which the reference, without a clock, never does.
  oznacka_h = styl == STYL_NORMAL ? 255 : 0;
}

vzor::Uloha stav_hry() {
  vzor::Uloha u;
  std::memcpy(u.deska, pole, 83);
  u.hrac = hrac;
  u.styl = styl;
  u.brani_3 = brani_3;
  u.vvv = brani_3 != 0 ? vvv : 0;
  u.stary_smer = stary_smer;
  u.snimku = u_vratit / SNIMEK;
  if (u_vratit != 0) std::memcpy(u.prvni_snimek, vratit, SNIMEK);
  return u;
}

// The seed the game's draw starts from at every turn.
constexpr unsigned SEMENO = 7;

// What the message line shows after a turn whose last step found the score skore at its root:
// a forced win is announced with the moves it takes ("konec 3.tahem"); anything else leaves the
// line empty.
std::string ohlaseni(int styl_hry, int skore) {
  const bool vyhra = styl_hry == 11 ? skore > 237 : skore < 20;
  if (!vyhra) return "";
  const int tahu = styl_hry == 11 ? (254 - skore) / 2 + 1 : (skore - 3) / 2 + 1;
  const bool zname = styl_hry == 11 ? skore % 2 == 0 : skore % 2 == 1 && skore >= 3;
  return std::string("konec ") + (zname ? std::to_string(tahu) + "." : "") + "tahem";
}

// The position with its capture state, as dama-engine takes it.
std::string popis(const vzor::Uloha& u) {
  std::string t = korpus::text(u);
  if (u.brani_3 != 0) t += " --continue " + korpus::ctverec(u.vvv);
  return t + " --back-step " + std::to_string(u.stary_smer);
}

struct Partie {
  const char* jmeno;  // the test's name
  const char* pozice;
  int styl;
  const char* pokracovat;  // the square of a capture under way, or nullptr
  int tahu;                // presses of "hraj PC"
};

void PrintTo(const Partie& p, std::ostream* os) { *os << p.jmeno; }

struct Vysledky {
  int tahu = 0, hledanych = 0, nahodnych = 0, bez_hledani = 0, pokracovani = 0, nejhloubeji = 0;
  std::string chyby;
};

class PocitacHry : public Hra, public ::testing::WithParamInterface<Partie> {
 protected:
  static inline Vysledky v;
  static inline vzor::Uloha pred;
  static inline int zbyva = 0;
  static inline int cekani = 0;  // looks at which the turn was not over
  static inline bool stisknuto = false;  // "hraj PC" pressed, its turn not yet checked

  // The reference's turn from pred, jumps that go on included, and the game's state after it.
  static void porovnej() {
    vzor::Uloha u = pred;
    size_t k = 0;
    std::string tahy, zprava;
    for (;;) {
      u.max_pulty = k < hloubky.size() ? hloubky[k] + 1 : 2;
      const vzor::Volba volba = vzor::pocitac(u, SEMENO);
      zprava = volba.hledal ? ohlaseni(u.styl, volba.iterace.back().trojice[0].hodnoceni) : "";
      v.nahodnych += volba.nahodny;
      if (volba.hledal) {
        ++v.hledanych;
        v.nejhloubeji = std::max(v.nejhloubeji, u.max_pulty);
        if (k++ >= hloubky.size()) {
          v.chyby += std::string("  ") + popis(u) + ": the game did not search\n";
          return;
        }
      } else if (!volba.nahodny) {
        ++v.bez_hledani;
      }
      if (volba.odkud == 99) break;
      tahy += ' ' + korpus::ctverec(volba.odkud) + '-' + korpus::ctverec(volba.kam);
      const int strana = u.hrac;
      korpus::hraj(u, volba.odkud, volba.kam);
      if (u.brani_3 == 0 || u.hrac != strana) break;
      ++v.pokracovani;
    }
    const vzor::Uloha hra = stav_hry();
    const bool stejne =
        std::memcmp(u.deska + 9, hra.deska + 9, 64) == 0 && u.snimku == hra.snimku &&
        (hrac == 0 || (u.hrac == hra.hrac && u.brani_3 == hra.brani_3 && u.vvv == hra.vvv));
    // A finished game shows its result instead.
    const std::string radek(reinterpret_cast<const char*>(vypis));
    if (hrac != 0 && radek != zprava)
      v.chyby += std::string("  ") + popis(pred) + ": the reference announces \"" + zprava +
                 "\", the game shows \"" + radek + "\"\n";
    if (!stejne || k != hloubky.size())
      v.chyby += std::string("  ") + popis(pred) +
                 (pred.styl == STYL_NORMAL ? " (normal)" : " (zrava)") +
                 ": the reference plays" + tahy + " to " + popis(u) + ", the game to " + popis(hra) +
                 " after " + std::to_string(hloubky.size()) + " searches\n";
  }

  // At each look the game lets the script have: the last turn checked once the game waits for
  // the player again, a draw offer declined, the next turn asked for. The game looks in the
  // middle of a turn too, while it shows the squares a jump goes on to; it waits with the
  // pointer shown, which a turn hides.
  static void krok() {
    if (hooky.hloubka != hloubka) {
      hloubka_hry = hooky.hloubka;
      hooky.hloubka = hloubka;
    } else if (remiza == 10) {
      headless::click(307, 220);  // "NE"
      az_ceka(krok);
      return;
    } else if (stisknuto) {
      const bool ceka = zmena == 0 && headless::mouse_visible();
      const bool beze_zmeny = hrac == pred.hrac && std::memcmp(pole, pred.deska, 83) == 0;
      if (!ceka || beze_zmeny) {
        if (++cekani > 1000) {
          v.chyby += std::string("  ") + popis(pred) + ": the game does not play\n";
          return;
        }
        // A click on nothing: a look takes the script up to a click, so a call queued alone
        // would be taken by this same look.
        nic();
        az_ceka(krok);
        return;
      }
      ++v.tahu;
      porovnej();
      stisknuto = false;
      if (cekani > 0) {
        // The mouse keeps a click made while the turn went on for the game's next look, which
        // would take the next press for part of it: one more click on nothing goes first.
        cekani = 0;
        nic();
        az_ceka(krok);
        return;
      }
    }
    if (hrac == 0 || zbyva-- == 0) return;
    pred = stav_hry();
    hloubky.clear();
    stisknuto = true;
    stiskni(HRAJ_PC);
    az_ceka(krok);
  }
};

TEST_P(PocitacHry, PlaysTheMovesTheReferenceChooses) {
  const Partie& p = GetParam();
  Zaznam z(p.pozice);
  z.mod = MOD_HRAC_HRAC;
  z.styl = p.styl;
  z.cas = 10;
  if (p.pokracovat != nullptr) {
    z.brani_3 = 1;
    z.vvv = index(p.pokracovat);
  }
  // No record: a game from the start draws its opening, a set-up position is searched from
  // its first move on.
  zacni_z(z);
  pevne_semeno(SEMENO);
  v = {};
  zbyva = p.tahu;
  stisknuto = false;
  cekani = 0;
  hloubky.clear();
  // One thread: the program's thread waiting for others looks at the clock as often as they
  // take, which would make the depths, and so the games, differ from run to run.
  nastav_vlakna(1);
  // Every look at the clock costs 0.4 s: a turn thinks a few depths, fewer with many moves or
  // with captures (a quarter of the time).
  headless::set_clock_step(400);
  az_ceka(krok);
  EXPECT_EQ(0, hraj());
  headless::set_clock_step(0);
  std::printf("%d turns, %d searches (the deepest %d plies), %d drawn, %d jumps without one, "
              "%d jumps going on\n",
              v.tahu, v.hledanych, v.nejhloubeji, v.nahodnych, v.bez_hledani, v.pokracovani);
  EXPECT_EQ(v.chyby, "");
  EXPECT_GT(v.hledanych, 0);
  EXPECT_EQ(v.nahodnych, std::string(p.pozice) == "start" ? 2 : 0) << "the opening's two moves";
}

INSTANTIATE_TEST_SUITE_P(
    Partie, PocitacHry,
    ::testing::Values(
        Partie{"StartNormal", "start", 11, nullptr, 60},
        Partie{"StartZrava", "start", 36, nullptr, 60},
        Partie{"KingGoingOn", "B:Wg1,d2,f2,h2,h6:BKc3,b6,d6,a7,g7,b8,f8,h8", 11, "c3", 40},
        Partie{"MidgameZrava",
               "W:Wa1,c1,e1,g1,b2,d2,a3,c3,e3,g3,d4,h4:Be5,g5,b6,d6,f6,h6,a7,e7,b8,d8,f8,h8", 36,
               nullptr, 60},
        Partie{"KingCaptures", "W:WKa1,e3,g3:Bc3,f4,h6,Kh8", 11, nullptr, 40},
        // White's one capture goes on, and is played without a search.
        Partie{"OneJumpGoesOn", "W:Wa3,g1:Bb4,d6,f8,h8", 11, nullptr, 10}),
    [](const ::testing::TestParamInfo<Partie>& p) { return std::string(p.param.jmeno); });

}  // namespace
}  // namespace hra
