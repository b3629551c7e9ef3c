// Against the computer: its answer, its search, draw offers, and a quit while it thinks.
#include <set>
#include <string>

#include "core/dnovy.h"
#include "engine/dmysleni.h"
#include "engine/vlakno.h"
#include "engine/hooky.h"
#include "platform/key_queue.h"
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

// After White's king goes to b8, any move of Black leaves one king each and no capture.
Zaznam nabidka() {
  Zaznam z("W:WKa7:BKh8,g7");
  return z;
}

TEST_F(Hra, ADrawOfferAccepted) {
  zacni_z(nabidka());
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

// With the record started again empty every opening move may be refused; one is still taken.
TEST_F(Hra, ARandomMoveIsTakenWhenEveryMoveIsRefused) {
  const Pozice p = *precti_pozici("W:Wg3:Bh4").pozice;
  postav(p);
  styl = STYL_ZRAVA;  // White may not go to f4, and g3-f4 is its only move
  u_vratit = 0;
  TAH(dej_1a, 1, 0, 0);
  plocha hodnoceni;
  std::memset(hodnoceni, 128, sizeof hodnoceni);
  vyber(hodnoceni, 1);
  EXPECT_EQ(index("g3"), odkud);
  EXPECT_EQ(index("f4"), kam);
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
      az_ceka([] { hooky.hloubka = [] { videny_cas = cas_n[0]; }; });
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

// The computer's first move is drawn at random among the moves no rule refuses, and every
// such move can be drawn.
TEST_F(Hra, TheRandomOpeningMoveSkipsTheRefusedOnesAndOnlyThem) {
  struct Pripad {
    const char* pozice;
    int styl;
    std::set<std::string> povolene;
  } const pripady[] = {
      {"B:Wf4:Bh6,b6", 11, {"b6-a5", "b6-c5"}},           // not from h6 while f4 holds a white man
      {"B:Wa1:Bh6,b6", 11, {"b6-a5", "b6-c5", "h6-g5"}},  // and else anything
      {"W:Wg3,c3:Bh4", 36, {"c3-b4", "c3-d4"}},           // White not to f4
      {"B:Wa1:Bb6,h8", 36, {"b6-a5", "h8-g7"}},           // Black not to c5
      {"B:Wf4:Bh6,b6", 36, {"h6-g5"}},                    // only from h6 while f4 holds a white man
      {"B:Wd4:Bd6,h8", 36, {"h8-g7"}},                    // not d6-e5 while d4 is White's, e3 empty
      {"B:Wd4,e3:Bd6,h8", 36, {"d6-e5", "h8-g7"}},
  };
  const auto text = [](int s) {
    return std::string{static_cast<char>('a' + (s - 9) % 8), static_cast<char>('1' + (s - 9) / 8)};
  };
  for (const Pripad& p : pripady) {
    const Pozice pozice = *precti_pozici(p.pozice).pozice;
    std::set<std::string> vybrane;
    for (unsigned semeno = 0; semeno < 40; ++semeno) {
      postav(pozice);
      styl = p.styl;
      u_vratit = 0;
      pevne_semeno(semeno);
      TAH(dej_1a, pozice.strana, 0, 0);
      plocha hodnoceni;
      std::memset(hodnoceni, 128, sizeof hodnoceni);
      vyber(hodnoceni, pozice.strana);
      vybrane.insert(text(odkud) + "-" + text(kam));
    }
    EXPECT_EQ(vybrane, p.povolene) << p.pozice << " style " << p.styl;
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
