// Against the computer: its answer, its search, draw offers, and a quit while it thinks.
#include <cstdlib>
#include <initializer_list>
#include <set>
#include <string>

#include "core/dnovy.h"
#include "display/zaznam.h"
#include "engine/dmysleni.h"
#include "engine/vlakno.h"
#include "engine/hooky.h"
#include "input/hodiny.h"
#include "input/ovladani.h"
#include "platform/key_queue.h"
#include "game/hrajeme.h"
#include "game/pocitac.h"
#include "platform/keyboard.h"
#include "platform/timer.h"
#include "tests/game/hra.h"

namespace hra {
namespace {

int kamenu(unsigned char a, unsigned char b) {
  int n = 0;
  for (int s = 9; s <= 72; ++s) n += pole[s] == a || pole[s] == b;
  return n;
}

std::string text_ctverce(int s) {
  return {static_cast<char>('a' + (s - 9) % 8), static_cast<char>('1' + (s - 9) / 8)};
}

// The move of a piece of side strana between two boards without a capture, as "c3-d4".
std::string tah_mezi(const unsigned char* pred, const unsigned char* po, int strana) {
  const auto jeho = [strana](unsigned char kod) {
    return strana == 1 ? kod == BILY_K || kod == BILA_D : kod == CERNY_K || kod == CERNA_D;
  };
  std::string od, na;
  for (int s = 9; s <= 72; ++s) {
    if (jeho(pred[s]) && po[s] == PRAZDNE) od = text_ctverce(s);
    if (pred[s] == PRAZDNE && jeho(po[s])) na = text_ctverce(s);
  }
  return od + "-" + na;
}

// The opening as a game from the start reaches it: no record for White's first move, and for
// Black's answer White's move made, with the snapshot of the start before it.
void zahajeni_po(const char* bily_tah) {
  // The game's record outside a game, which ddama_na_zacatek frees.
  if (vratit == nullptr) vratit = static_cast<unsigned char*>(std::calloc(VELIKOST_VRATIT, 1));
  ASSERT_NE(nullptr, vratit);
  std::memcpy(pole, zakladni_postaveni, 83);
  hrac = 1;
  u_vratit = 0;
  if (bily_tah == nullptr) return;
  hrac = 2;
  uloz_snimek();
  pole[index(bily_tah + 3)] = pole[index(bily_tah)];
  pole[index(bily_tah)] = PRAZDNE;
}

TEST_F(Hra, TheComputerAnswersAtRandomAndThenThinks) {
  headless::set_clock_step(300);  // every look at the clock costs 0.3 s
  tah("c3", "d4");
  static plocha po_odpovedi;
  az_ceka([] {
    EXPECT_EQ(1, hrac);
    EXPECT_EQ(132, u_vratit);
    EXPECT_EQ(12, kamenu(CERNY_K, CERNA_D));
    EXPECT_EQ('0', obtiz[0]) << "the first answer is drawn, not searched";
    std::memcpy(po_odpovedi, pole, sizeof po_odpovedi);
  });
  tah("b2", "c3");
  az_ceka([] {
    EXPECT_EQ(1, hrac);
    EXPECT_EQ(264, u_vratit);
    EXPECT_GT(obtiz[0], '0');
    EXPECT_NE(0, std::memcmp(po_odpovedi + 41, pole + 41, 32)) << "Black has moved";
    EXPECT_TRUE(je_text(483, 66, "POLOTAH:", 7));
    EXPECT_EQ(0, headless::mouse_show_counter()) << "shown once while the game waits, no more";
  });
  EXPECT_EQ(0, hraj());
}

TEST_F(Hra, HrajPcPlaysForTheSideToMove) {
  Zaznam z;
  z.mod = MOD_HRAC_HRAC;
  zacni_z(z);
  stiskni(HRAJ_PC);
  az_ceka([] {
    EXPECT_EQ(2, hrac);
    EXPECT_EQ(0, zmena);
    EXPECT_EQ(66, u_vratit);
    EXPECT_NE(0, std::memcmp(pole, zakladni_postaveni, 83)) << "White has moved";
  });
  EXPECT_EQ(0, hraj());
}

// After a3-b4 Black must take the last white man: the computer sees the win and says so.
TEST_F(Hra, AFoundWinIsAnnounced) {
  Zaznam z = se_zaznamem(Zaznam("W:Wa3:Bc5,h8"));
  zacni_z(z);
  tah("a3", "b4");
  az_ceka([] {
    EXPECT_EQ(5, remiza);
    EXPECT_TRUE(je_text(484, 66, "konec!!!", 15));
    EXPECT_TRUE(je_text(532, 49, "VÍTĚZ", 15));
  });
  EXPECT_EQ(0, hraj());
  EXPECT_EQ(4, pocet_tonu(6000, 200));
}

// After White's king goes to b8, any move of Black leaves one king each and no capture. The
// computer thinks about its answer, a set-up position's, so each test has every look at the
// clock cost 0.3 s, which ends the thought.
Zaznam nabidka() {
  Zaznam z("W:WKa7:BKh8,g7");
  return z;
}

TEST_F(Hra, ADrawOfferAccepted) {
  zacni_z(nabidka());
  headless::set_clock_step(300);
  tah("a7", "b8");
  az_ceka([] {
    EXPECT_EQ(10, remiza);
    EXPECT_TRUE(je_text(171, 183, "Nabízím ti remízu !", 7));
    EXPECT_TRUE(je_text(157, 217, "ANO", 15));
  });
  headless::click(168, 220);
  az_ceka([] {
    EXPECT_EQ(20, remiza);
    EXPECT_TRUE(je_text(484, 66, "remíza!!!", 15));
  });
  EXPECT_EQ(0, hraj());
  EXPECT_EQ(1, tony_vysledku());
}

TEST_F(Hra, ARefusedDrawOfferIsNotMadeAgain) {
  zacni_z(nabidka());
  headless::set_clock_step(300);
  tah("a7", "b8");
  headless::click(300, 300);  // not on a button: the offer stays
  az_ceka([] { EXPECT_EQ(10, remiza); });
  headless::click(307, 220);
  az_ceka([] {
    EXPECT_EQ(15, remiza);
    EXPECT_NE(7, headless::pixel(171, 183)) << "the board is drawn over the dialog";
    EXPECT_EQ(0, headless::mouse_show_counter()) << "shown once while the game waits, no more";
  });
  EXPECT_EQ(0, hraj());
  EXPECT_EQ(0, tony_vysledku());
}

// A window closed during the offer leaves it unanswered, and the game is saved as usual.
TEST_F(Hra, ClosingTheWindowDuringTheDrawOffer) {
  zacni_z(nabidka());
  headless::set_clock_step(300);
  tah("a7", "b8");
  EXPECT_EQ(0, hraj());
  EXPECT_EQ(10, remiza);
  const std::vector<unsigned char> d = soubor();
  ASSERT_GT(d.size(), 16u);
  EXPECT_EQ(10, d[15]);
  EXPECT_EQ(1, d[14]);
}

bool myslel = false;
TickHandler predchozi = nullptr;

// Closes the window as soon as the search is under way.
void zavri_pri_mysleni() {
  if (uzly > 0 && !myslel) {
    myslel = true;
    headless::quit();
  }
  if (predchozi) predchozi();
}

TEST_F(Hra, ClosingTheWindowWhileThinkingSavesTheGame) {
  zacni_z(se_zaznamem(Zaznam{}));
  headless::set_clock_step(1);
  myslel = false;
  predchozi = get_tick_vector();
  set_tick_vector(zavri_pri_mysleni);
  headless::set_quit_when_idle(false);
  tah("c3", "d4");
  EXPECT_EQ(0, hraj());
  EXPECT_TRUE(myslel);
  EXPECT_LT(obtiz[0], '0' + 16) << "the search stopped before its depth limit";
  EXPECT_EQ(1, hrac);
  EXPECT_EQ(132 + 132, u_vratit) << "the computer still played its move";
  const std::vector<unsigned char> d = soubor();
  ASSERT_GT(d.size(), 27u);
  EXPECT_EQ('2', d[23]);
  EXPECT_EQ('6', d[24]);
  EXPECT_EQ('4', d[25]);
  EXPECT_EQ(1, pocet_tonu(5000, 50) - 3) << "the konec press after the move's beeps";
}

TEST_F(Hra, ClosingTheWindowDuringTheIntro) {
  headless::reset();
  headless::quit();
  EXPECT_EQ(0, hraj());
  EXPECT_EQ(120u, soubor().size());
}

TEST_F(Hra, ClosingTheWindowAfterTheGameEnded) {
  Zaznam z("W:Wa1:Bb2,c3,h8");
  z.mod = MOD_HRAC_HRAC;
  zacni_z(z);
  EXPECT_EQ(0, hraj());
  EXPECT_EQ(1, tony_vysledku());
  EXPECT_EQ(1, pocet_tonu(5000, 50)) << "the konec press";
  EXPECT_EQ(1, soubor()[14]) << "the side to move is put back before saving";
}

// A saved game may pair a record whose snapshot is the start with any board: where the opening's
// rules then refuse every move (Black's only move is not from h6 while White holds f4), the draw
// still ends, with that move.
TEST_F(Hra, ARandomMoveIsTakenWhenEveryMoveIsRefused) {
  zahajeni_po("c3-d4");
  postav(*precti_pozici("B:Wf4:Ba7").pozice);
  styl = STYL_ZRAVA;
  TAH(dej_1a, 2, 0, 0);
  plocha hodnoceni;
  std::memset(hodnoceni, 128, sizeof hodnoceni);
  vyber(hodnoceni, 2);
  EXPECT_EQ(index("a7"), odkud);
  EXPECT_EQ(index("b6"), kam);
}

// "hraj PC" from a saved game, over several seeds: from the start the computer draws its move,
// so that the seeds give different ones; from W:Wc3,g1:Be5,h8 set up, with no record or with one
// snapshot (of the board before Black's f6-e5), it thinks from the first move on, and plays its
// search's choice whatever the seed, never c3-d4, which loses the man.
TEST_F(Hra, OnlyAGameFromTheStartDrawsItsOpeningMove) {
  struct Pripad {
    const char* pozice;
    const char* snimek;  // the board before the move that led to it; nullptr: no record
    bool nahodne;
  } const pripady[] = {
      {"start", nullptr, true},
      {"W:Wc3,g1:Be5,h8", nullptr, false},
      {"W:Wc3,g1:Be5,h8", "B:Wc3,g1:Bf6,h8", false},
  };
  for (const Pripad& p : pripady) {
    std::set<std::string> tahy;
    for (unsigned semeno = 1; semeno <= 6; ++semeno) {
      Zaznam z(p.pozice);
      z.mod = MOD_HRAC_HRAC;
      if (p.snimek != nullptr) {
        const Zaznam pred(p.snimek);
        z.snimky.push_back(static_cast<unsigned char>(z.hrac));  // the side to move after it
        z.snimky.push_back(0);
        z.snimky.insert(z.snimky.end(), pred.deska + 9, pred.deska + 73);
      }
      bool hledal = false;
      std::string tah;
      const int status = hraj_znovu([&] {
        zacni_z(z);
        pevne_semeno(semeno);
        headless::set_clock_step(300);
        stiskni(HRAJ_PC);
        az_ceka([&] {
          hledal = obtiz[0] != '0';
          tah = tah_mezi(z.deska, pole, z.hrac);
        });
      });
      EXPECT_EQ(0, status);
      EXPECT_EQ(hledal, !p.nahodne) << p.pozice << " seed " << semeno;
      tahy.insert(tah);
    }
    const std::string jmeno = std::string(p.pozice) + (p.snimek ? " with a snapshot" : "");
    if (p.nahodne) {
      EXPECT_GT(tahy.size(), 1u) << jmeno;
    } else {
      EXPECT_EQ(1u, tahy.size()) << jmeno;
      EXPECT_EQ(0u, tahy.count("c3-d4")) << jmeno;
    }
  }
}

// In a tournament game the computer thinks for its clock's remaining time over the moves it
// still budgets for, one fewer at each of its turns down to twelve; the time setting itself
// stays.
TEST_F(Hra, TheTournamentAllowanceIsTheClockOverTheMovesLeft) {
  struct Pripad {
    int tahu_pred, tahu_po, sekund;
  } const pripady[] = {{36, 35, 300 / 35}, {13, 12, 300 / 12}, {12, 12, 300 / 12}};
  static int videny_cas;
  for (const Pripad& p : pripady) {
    Zaznam z = se_zaznamem(Zaznam());
    z.mod = MOD_TURNAJ;
    z.t_turnaj = 1;
    z.hodiny[13] = static_cast<unsigned char>(p.tahu_pred);
    z.hodiny[8] = '0';  // Black, the computer, has 05:00
    z.hodiny[9] = '5';
    videny_cas = -1;
    const int status = hraj_znovu([&] {
      zacni_z(z);
      headless::set_clock_step(300);
      az_ceka([] { hooky.hloubka = [](unsigned char) { videny_cas = cas_n[0]; }; });
      tah("c3", "d4");
      az_ceka([p] {
        EXPECT_EQ(1, hrac);
        EXPECT_EQ(p.tahu_po, muj_tah);
        EXPECT_EQ(10, cas_n[0]);
      });
    });
    EXPECT_EQ(0, status);
    EXPECT_EQ(p.sekund, videny_cas) << "budget for " << p.tahu_pred << " moves";
  }
}

// A found win is announced with the number of moves to it, the scores of the plies that end
// a game counting down from 254 (normal) or up from 3 (zrava); any other score without one.
TEST_F(Hra, AFoundWinIsAnnouncedWithTheMovesToIt) {
  struct Pripad {
    int styl;
    unsigned char skore;
    const char* zprava;
  } const pripady[] = {
      {11, 254, "konec 1.tahem"}, {11, 252, "konec 2.tahem"}, {11, 238, "konec 9.tahem"},
      {11, 253, "konec tahem"},   {36, 3, "konec 1.tahem"},   {36, 19, "konec 9.tahem"},
      {36, 4, "konec tahem"},     {36, 1, "konec tahem"},
  };
  for (const Pripad& p : pripady) {
    postav(*precti_pozici("W:Wa3:Bc5,h8").pozice);
    styl = p.styl;
    u_vratit = 132;
    TAH(dej_1a, 1, 0, 0);
    plocha hodnoceni;
    std::memset(hodnoceni, 128, sizeof hodnoceni);
    hodnoceni[0] = p.skore;
    vyber(hodnoceni, 1);
    EXPECT_STREQ(p.zprava, reinterpret_cast<const char*>(vypis)) << "style " << p.styl << " score " << int{p.skore};
  }
}

// The opening's move is drawn at random among the moves no rule refuses, and every such move
// can be drawn: White's first move, and Black's answer to the White move given.
TEST_F(Hra, TheRandomOpeningMoveSkipsTheRefusedOnesAndOnlyThem) {
  const std::set<std::string> bile = {"a3-b4", "c3-b4", "c3-d4", "e3-d4",
                                      "e3-f4", "g3-f4", "g3-h4"};
  const std::set<std::string> cerne = {"b6-a5", "b6-c5", "d6-c5", "d6-e5",
                                       "f6-e5", "f6-g5", "h6-g5"};
  const auto bez = [](std::set<std::string> tahy, std::initializer_list<const char*> odmitnute) {
    for (const char* t : odmitnute) tahy.erase(t);
    return tahy;
  };
  struct Pripad {
    const char* bily_tah;  // nullptr: White's first move is drawn
    int styl;
    std::set<std::string> povolene;
  } const pripady[] = {
      {nullptr, 11, bile},
      {"g3-f4", 11, bez(cerne, {"h6-g5"})},  // not from h6 while f4 holds a white man
      {"c3-d4", 11, cerne},                  // and else anything
      {nullptr, 36, bez(bile, {"e3-f4", "g3-f4"})},  // White not to f4
      {"a3-b4", 36, bez(cerne, {"b6-c5", "d6-c5"})},  // Black not to c5
      {"e3-f4", 36, {"h6-g5"}},  // only from h6 while f4 holds a white man
      {"e3-d4", 36, bez(cerne, {"b6-c5", "d6-c5", "d6-e5"})},  // not d6-e5 while e3 is empty
      {"c3-d4", 36, bez(cerne, {"b6-c5", "d6-c5"})},
  };
  for (const Pripad& p : pripady) {
    std::set<std::string> vybrane;
    for (unsigned semeno = 0; semeno < 100; ++semeno) {
      zahajeni_po(p.bily_tah);
      styl = p.styl;
      pevne_semeno(semeno);
      TAH(dej_1a, hrac, 0, 0);
      plocha hodnoceni;
      std::memset(hodnoceni, 128, sizeof hodnoceni);
      vyber(hodnoceni, hrac);
      vybrane.insert(text_ctverce(odkud) + "-" + text_ctverce(kam));
    }
    EXPECT_EQ(vybrane, p.povolene)
        << (p.bily_tah ? p.bily_tah : "the start") << " style " << p.styl;
  }
}

// A key stops the thinking except in a tournament game; a quit request always does.
TEST_F(Hra, AKeyOrAQuitRequestStopsTheThinking) {
  struct Pripad {
    int mod;
    bool klavesa, zavreni, zastavi;
  };
  hooky_hry();
  for (const Pripad& p : {Pripad{2, false, false, false}, Pripad{2, true, false, true},
                          Pripad{3, true, false, false}, Pripad{3, false, true, true},
                          Pripad{1, false, true, true}}) {
    key_queue::reset();
    mod = p.mod;
    if (p.klavesa) key_queue::push('a');
    if (p.zavreni) key_queue::raise_quit();
    EXPECT_EQ(p.zastavi, hooky.zastavit()) << "mode " << p.mod << " key " << p.klavesa;
  }
  key_queue::reset();
}

}  // namespace
}  // namespace hra
