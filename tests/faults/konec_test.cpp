// A quit request (a closed window, SIGINT, SIGTERM) at the worst moments: during the intro,
// while the computer thinks, during the draw offer, after the game has ended. The program
// always ends normally and leaves a saved game that the next start takes.
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/stav.h"
#include "display/zaznam.h"
#include "engine/dmysleni.h"
#include "engine/vlakno.h"
#include "input/ovladani.h"
#include "platform/headless.h"
#include "platform/os.h"
#include "platform/timer.h"
#include "tests/faults/poruchy.h"

namespace hra {
namespace {

// The request comes from the tick routine as soon as the moment is there.
bool (*chvile)() = nullptr;
bool pozadano = false;
TickHandler predchozi = nullptr;

void hlidka() {
  if (!pozadano && chvile()) {
    pozadano = true;
    headless::quit();
  }
  if (predchozi) predchozi();
}

struct Moment {
  const char* nazev;
  Zaznam (*hra)();
  void (*skript)();  // the player's part, after the space bar that ends the intro
  bool (*je_tu)();   // the moment of the request, seen from the tick routine
};

const Moment momenty[] = {
    {"uvod", [] { return se_zaznamem(Zaznam{}); },
     [] { headless::reset(); },  // no space bar: the intro waits its time
     [] { return headless::now_ms() > 300; }},
    {"mysleni", [] { return se_zaznamem(Zaznam{}); },
     [] {
       headless::set_clock_step(1);
       tah("c3", "d4");
     },
     [] { return uzly > 0; }},
    // The computer thinks about its answer, which every look at the clock brings to its end.
    {"nabidka", [] { return Zaznam("W:WKa7:BKh8,g7"); },
     [] {
       headless::set_clock_step(300);
       tah("a7", "b8");
     },
     [] { return remiza == 10; }},
};

class Konec : public Hra, public ::testing::WithParamInterface<Moment> {};

TEST_P(Konec, LeavesASavedGameTheNextStartTakes) {
  zacni_z(GetParam().hra());
  GetParam().skript();
  headless::set_quit_when_idle(false);
  chvile = GetParam().je_tu;
  pozadano = false;
  predchozi = get_tick_vector();
  set_tick_vector(hlidka);
  EXPECT_EQ(0, hraj());
  EXPECT_TRUE(pozadano) << "the moment never came";
  EXPECT_EQ(1, konec);
  EXPECT_TRUE(poruchy::ulozena_hra_se_cte());
}

INSTANTIATE_TEST_SUITE_P(Poruchy, Konec, ::testing::ValuesIn(momenty),
                         [](const auto& i) { return std::string(i.param.nazev); });

// A finished game waits in the control loop with no side to move; the request comes at its
// first look at the mouse, and the side to move is saved, not the 0 of the wait.
TEST_F(Hra, KonecAfterTheEndLeavesASavedGameTheNextStartTakes) {
  Zaznam z("W:Wa1:Bb2,c3,h8");
  z.mod = MOD_HRAC_HRAC;
  zacni_z(z);
  static int strana_pri_pozadavku = -1;
  headless::call([] {
    strana_pri_pozadavku = hrac;
    headless::quit();
  });
  headless::set_quit_when_idle(false);
  EXPECT_EQ(0, hraj());
  EXPECT_EQ(0, strana_pri_pozadavku) << "the request came while the finished game waited";
  EXPECT_TRUE(poruchy::ulozena_hra_se_cte());
  EXPECT_EQ(1, soubor()[14]);
}

void nic_nedelej() {}

// A second request to end finds the game before its save or after it, and its line says
// which: "unsaved" only where the game is not saved, as where the save failed.
TEST_F(Hra, ASecondRequestToEndSaysWhetherTheGameIsSaved) {
  struct Pripad {
    const char* nazev;
    bool hrat;          // the game is played to its end, which saves it, before the requests
    bool jen_ke_cteni;  // the saved game may not be replaced
    const char* radek;  // the last line on standard error
  };
  const Pripad pripady[] = {
      {"before the end", false, false, "dama: asked again; ending at once, unsaved"},
      {"after the save", true, false, "dama: asked again; already saved, ending now"},
      {"after a failed save", true, true, "dama: asked again; ending at once, unsaved"},
  };
  namespace fs = std::filesystem;
  for (const Pripad& p : pripady) {
    SCOPED_TRACE(p.nazev);
    zacni_z(Zaznam{});
    if (p.jen_ke_cteni) fs::permissions("TARVIK.DAT", fs::perms::owner_read);
    const int stav = poruchy::v_potomkovi([&] {
      if (!std::freopen("chyby", "w", stderr)) return 98;
      on_stop_request(nic_nedelej);
      if (p.hrat && hraj() != 0) return 97;
      raise(SIGTERM);
      raise(SIGTERM);  // ends the program
      return 96;
    });
    EXPECT_TRUE(WIFSIGNALED(stav) && WTERMSIG(stav) == SIGTERM) << stav;
    std::ifstream chyby("chyby");
    std::string radek, posledni;
    while (std::getline(chyby, radek)) posledni = radek;
    EXPECT_EQ(p.radek, posledni);
    fs::permissions("TARVIK.DAT", fs::perms::owner_write, fs::perm_options::add);
  }
}

}  // namespace
}  // namespace hra
