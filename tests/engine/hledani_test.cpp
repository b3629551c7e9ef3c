// The search's one entry: the request becomes the rules' state of the thought, the caller may
// keep the root moves from being searched, and the iterations stop at the plies asked for.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/notace.h"
#include "engine/hledani.h"
#include "tests/engine/priprava.h"

namespace {

// The moves of a list as text, in order.
std::string tahy(const unsigned char* dej) {
  std::string t;
  for (int x = 0; dej[x] != KONEC_SEZNAMU; x += 2)
    t += text_ctverce(dej[x]) + text_ctverce(dej[x + 1]) + ' ';
  return t;
}

// The position, side, style and capture under way come from the request, whatever the rules'
// state held before; the root moves are those of that position.
TEST(Prohledej, TheRequestIsThePositionSearched) {
  struct Pripad {
    const char* pozice;
    int styl;
    const char* pokracovat;
    int zpet;
    const char* koreny;  // sorted
  } const pripady[] = {
      {"W:Wc3,e3:Bh8", STYL_NORMAL, nullptr, 0, "C3B4 C3D4 E3D4 E3F4 "},
      {"B:Wc3,e3:Bh8", STYL_ZRAVA, nullptr, 0, "H8G7 "},
      // A king in the middle of a capture: only its jumps, away from where it came from.
      {"W:WKd2:BKa1,d4,f4,e5", STYL_NORMAL, "d2", 7, nullptr},
  };
  for (const Pripad& p : pripady) {
    const int strana = priprav(p.pozice, p.styl);
    plocha deska;
    std::memcpy(deska, pole, sizeof deska);
    priprav("B:Wa1:Bh8", p.styl == STYL_NORMAL ? STYL_ZRAVA : STYL_NORMAL);  // another game
    Zadani z{deska, strana, p.styl};
    if (p.pokracovat != nullptr) z.pokracovat = precti_ctverec(p.pokracovat);
    z.zpet = p.zpet;
    z.max_pulty = 2;
    int iteraci = 0;
    prohledej(z, [&](const Iterace& it) {
      ++iteraci;
      EXPECT_EQ(it.brani, p.pokracovat != nullptr) << p.pozice;
    });
    EXPECT_EQ(std::memcmp(pole, deska, sizeof deska), 0) << p.pozice;
    EXPECT_EQ(hrac, strana) << p.pozice;
    EXPECT_EQ(styl, p.styl) << p.pozice;
    EXPECT_EQ(brani_3, p.pokracovat != nullptr ? 1 : 0) << p.pozice;
    EXPECT_EQ(stary_smer, p.zpet) << p.pozice;
    if (p.koreny != nullptr) {
      std::vector<std::string> t;
      for (int x = 0; dej_1a[x] != KONEC_SEZNAMU; x += 2)
        t.push_back(text_ctverce(dej_1a[x]) + text_ctverce(dej_1a[x + 1]) + ' ');
      std::sort(t.begin(), t.end());
      std::string serazene;
      for (const std::string& s : t) serazene += s;
      EXPECT_EQ(serazene, p.koreny) << p.pozice;
    }
    EXPECT_EQ(iteraci, 1) << p.pozice;
  }
}

// Asked not to search, the entry lists the root moves, asks once, and leaves every triple
// level; asked to, it searches up to the plies given.
TEST(Prohledej, TheCallerDecidesOnceTheRootMovesAreListedWhetherToSearch) {
  for (bool hledat : {false, true}) {
    priprav("start");
    Zadani z{pole, hrac, styl};
    z.max_pulty = 4;
    int dotazu = 0;
    std::string videne;
    std::vector<int> pulty;
    const VysledekHledani v = prohledej(
        z, [&](const Iterace& it) { pulty.push_back(it.pulty); },
        [&] {
          ++dotazu;
          videne = tahy(dej_1a);
          return hledat;
        });
    EXPECT_EQ(dotazu, 1);
    EXPECT_EQ(videne, "G3F4 G3H4 E3D4 E3F4 C3B4 C3D4 A3B4 ") << "the root moves before the search";
    EXPECT_EQ(pulty, (hledat ? std::vector<int>{2, 3, 4} : std::vector<int>{}));
    if (!hledat) {
      for (int x = 0; x < 14; x += 2) EXPECT_EQ(v.hodnoceni[x], ROVNO) << "move " << x / 2;
    }
  }
}

}  // namespace
