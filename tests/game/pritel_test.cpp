// A game with a friend elsewhere: the server's word given to the game as it waits, the friend's
// moves pressed on the board, the player's own moves handed on.
#include "game/pritel.h"

#include "tests/game/hra.h"

namespace hra {
namespace {

Cesta cesta(std::initializer_list<const char*> ctverce) {
  Cesta c;
  for (const char* s : ctverce) c.push_back(static_cast<unsigned char>(index(s)));
  return c;
}

StavPritele stav(int strana, const char* zacatek, std::vector<Cesta> tahy, int minuty = 0) {
  StavPritele s;
  s.strana = strana;
  s.styl = STYL_NORMAL;
  s.minuty = minuty;
  s.zacatek = zacatek;
  s.tahy = std::move(tahy);
  s.hodiny_ms[0] = s.hodiny_ms[1] = minuty * 60000L;
  return s;
}

struct Pritel : Hra {
  std::vector<std::pair<int, Cesta>> odeslane;
  void SetUp() override {
    Hra::SetUp();
    pritel_odesilej([this](int n, const Cesta& c) { odeslane.emplace_back(n, c); });
  }
  // Given as the game waits; the press on nothing after it lets the game take it up.
  static void dej(StavPritele s) {
    az_ceka([s] { pritel_stav(s); });
    nic();
  }
};

constexpr const char* POZICE = "W:Wc3,e3:Bf6,h8";

TEST_F(Pritel, TheFriendsMoveIsPlayedOnTheBoardAndThePlayersOwnIsHandedOn) {
  dej(stav(1, POZICE, {}));
  az_ceka([] {
    // The panel drawn anew for the game, its time row and style labels with it.
    EXPECT_TRUE(je_text(512, 302, " normál", 11));
    EXPECT_TRUE(je_text(512, 321, " žravá ", 11));
    EXPECT_EQ(MOD_HRAC_HRAC, mod);
    EXPECT_EQ(BILY_K, pole[index("c3")]);
    EXPECT_EQ(CERNY_K, pole[index("f6")]);
  });
  tah("c3", "d4");
  az_ceka([this] {
    ASSERT_EQ(1u, odeslane.size());
    EXPECT_EQ(1, odeslane[0].first);
    EXPECT_EQ(cesta({"c3", "d4"}), odeslane[0].second);
    EXPECT_EQ(0, zmena) << "no computer in a game with a friend";
  });
  // Black's pieces are the friend's: a press on them chooses nothing.
  klik("f6");
  az_ceka([] { EXPECT_EQ(99, odkud); });
  dej(stav(1, POZICE, {cesta({"c3", "d4"})}));  // the echo of the player's own move
  dej(stav(1, POZICE, {cesta({"c3", "d4"}), cesta({"f6", "g5"})}));
  az_ceka([this] {
    EXPECT_EQ(CERNY_K, pole[index("g5")]);
    EXPECT_EQ(PRAZDNE, pole[index("f6")]);
    EXPECT_EQ(1, hrac);
    EXPECT_EQ(2 * SNIMEK, u_vratit) << "played through the game's own record";
    EXPECT_EQ(1u, odeslane.size()) << "the friend's move is not sent back";
  });
  EXPECT_EQ(0, hraj());
}

TEST_F(Pritel, TheFriendsCaptureIsPressedJumpByJumpWithTheBoardTurned) {
  // The player holds Black and turns the board; White captures twice in one move.
  dej(stav(2, "W:Wc3:Bd4,d6,h8", {}));
  stiskni(ROTACE);
  dej(stav(2, "W:Wc3:Bd4,d6,h8", {cesta({"c3", "e5", "c7"})}));
  az_ceka([] {
    EXPECT_EQ(-1, rotace);
    EXPECT_EQ(BILY_K, pole[index("c7")]);
    EXPECT_EQ(PRAZDNE, pole[index("d4")]);
    EXPECT_EQ(PRAZDNE, pole[index("d6")]);
    EXPECT_EQ(2, hrac);
    EXPECT_EQ(0, brani_3);
  });
  EXPECT_EQ(0, hraj());
}

TEST_F(Pritel, OnlyTheBoardsTurnAndTheEndAreTheFriendGamesOfThePanel) {
  dej(stav(1, POZICE, {}));
  stiskni(NOVA_HRA);
  stiskni(HRAC_PC);
  stiskni(ZRAVA);
  az_ceka([] {
    EXPECT_EQ(BILY_K, pole[index("e3")]) << "no new game";
    EXPECT_EQ(MOD_HRAC_HRAC, mod);
    EXPECT_EQ(STYL_NORMAL, styl);
  });
  stiskni(ROTACE);
  az_ceka([] { EXPECT_EQ(-1, rotace); });
  EXPECT_EQ(0, hraj());
}

TEST_F(Pritel, AMoveTheServerNeverStoredIsSentAgainAndATakeBackSetsTheGameUpAnew) {
  dej(stav(1, POZICE, {}));
  tah("c3", "d4");
  // Back after a dropped line, the server without that move: sent again under its number.
  StavPritele znovu = stav(1, POZICE, {});
  znovu.pripojeni = true;
  dej(znovu);
  az_ceka([this] {
    ASSERT_EQ(2u, odeslane.size());
    EXPECT_EQ(odeslane[0], odeslane[1]);
    EXPECT_EQ(BILY_K, pole[index("d4")]);
  });
  dej(stav(1, POZICE, {cesta({"c3", "d4"}), cesta({"f6", "g5"})}));
  // Take-backs agreed: the friend's move is gone again, then the player's own, which is not
  // sent again.
  dej(stav(1, POZICE, {cesta({"c3", "d4"})}));
  az_ceka([this] {
    EXPECT_EQ(CERNY_K, pole[index("f6")]);
    EXPECT_EQ(BILY_K, pole[index("d4")]);
    EXPECT_EQ(2, hrac);
    EXPECT_EQ(SNIMEK, u_vratit);
  });
  dej(stav(1, POZICE, {}));
  az_ceka([this] {
    EXPECT_EQ(BILY_K, pole[index("c3")]);
    EXPECT_EQ(1, hrac);
    EXPECT_EQ(0, u_vratit);
    EXPECT_EQ(2u, odeslane.size());
  });
  EXPECT_EQ(0, hraj());
}

TEST_F(Pritel, ATournamentGameRunsTheClocksAndEndsWhenTheServerSaysTheTimeIsOut) {
  dej(stav(2, POZICE, {}, 5));
  dej(stav(2, POZICE, {cesta({"c3", "d4"})}, 5));
  az_ceka([] {
    EXPECT_EQ(MOD_TURNAJ, mod);
    EXPECT_EQ(1, t_turnaj) << "the clocks start with the first move";
    EXPECT_EQ(2, hrac);
  });
  tah("f6", "e5");
  az_ceka([] { EXPECT_EQ(0, zmena) << "the computer does not answer for the friend"; });
  StavPritele konec = stav(2, POZICE, {cesta({"c3", "d4"}), cesta({"f6", "e5"})}, 5);
  konec.hodiny_ms[0] = 0;
  konec.konec = true;
  konec.vysledek = "0-1";
  konec.duvod = "time";
  dej(konec);
  az_ceka([] {
    EXPECT_EQ(1, cas_konec_b);
    EXPECT_STREQ("konec času!!!", reinterpret_cast<const char*>(vypis));
  });
  EXPECT_EQ(0, hraj());
}

// A game with a friend is saved in a file of its own: the one-device game saved before it stays
// as it was, on the desktop and in a browser tab, which saves at every move.
TEST_F(Pritel, AGameWithAFriendIsSavedBesideTheSavedGameAndLeavesItAsItWas) {
  for (const bool bez_varovani : {false, true}) {
    SCOPED_TRACE(bez_varovani ? "a browser tab" : "the desktop");
    Zaznam z = se_zaznamem(Zaznam());
    z.mod = MOD_HRAC_PC;
    zacni_z(z);
    const std::vector<unsigned char> pred = soubor();
    ASSERT_FALSE(pred.empty());
    headless::set_ends_unannounced(bez_varovani);
    const auto partie = [] {
      dej(stav(1, POZICE, {}));
      tah("c3", "d4");
      dej(stav(1, POZICE, {cesta({"c3", "d4"}), cesta({"f6", "g5"})}));
    };
    EXPECT_EQ(0, hraj_znovu(partie));
    headless::set_ends_unannounced(false);
    EXPECT_EQ(pred, soubor());
    EXPECT_FALSE(docasny());
    const std::filesystem::path pritel = cesta_ulozene_hry().replace_filename("PRITEL.DAT");
    const std::vector<unsigned char> hra_s_pritelem = soubor(pritel);
    EXPECT_FALSE(hra_s_pritelem.empty());
    EXPECT_NE(pred, hra_s_pritelem);
    std::filesystem::remove(pritel);
  }
}

}  // namespace
}  // namespace hra
