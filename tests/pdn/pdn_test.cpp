// The saved game printed as PDN by dama-engine pdn, and PDN turned back into a saved game by
// dama-engine dat: the round trip through a game really played, the record's oldest position,
// results, and the inputs that must be refused without writing anything.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/stav.h"
#include "display/sachovnice.h"
#include "display/zaznam.h"
#include "game/soubor.h"
#include "input/hodiny.h"
#include "input/ovladani.h"
#include "tests/game/hra.h"
#include "tests/tool/spust.h"

namespace hra {
namespace {

std::string text(const std::vector<std::string>& radky) {
  std::string t;
  for (const std::string& r : radky) t += r + '\n';
  return t;
}

// The moves and the result: what follows the blank line after the tags.
std::string tahy(const Vysledek& v) {
  const std::string t = text(v.radky);
  return t.substr(t.find("\n\n") + 2);
}

void napis(const std::filesystem::path& soubor, const std::string& obsah) {
  std::ofstream(soubor, std::ios::binary) << obsah;
}

// Fields 0, 5 and 10 are the clocks' tick counters of the moment of saving; the game reads
// them only in a tournament game, and a PDN has no such moment.
std::vector<unsigned char> bez_tiku(std::vector<unsigned char> d) {
  for (size_t i : {0u, 5u, 10u})
    if (i < d.size()) d[i] = 0;
  return d;
}

class Pdn : public Hra {
 protected:
  std::string cesta(const char* jmeno) const { return (adresar / jmeno).string(); }
};

// Two players, a capture each and a White recapture; saved at the end, printed, and turned
// back: the same file, which the game continues and takes back move by move.
TEST_F(Pdn, APlayedGameThereAndBackGivesTheSameFile) {
  stiskni(HRAC_HRAC);
  for (const auto& [od, kam] : std::vector<std::pair<const char*, const char*>>{
           {"c3", "d4"}, {"f6", "e5"}, {"d4", "f6"}, {"g7", "e5"}, {"b2", "c3"}, {"h6", "g5"},
           {"c3", "d4"}, {"e5", "c3"}, {"d2", "b4"}})
    tah(od, kam);
  ASSERT_EQ(0, hraj());
  const std::vector<unsigned char> ulozena = soubor();
  ASSERT_EQ(1, ulozena[18]) << "two players";

  const Vysledek pdn = spust("pdn " + cesta_ulozene_hry().string());
  ASSERT_EQ(0, pdn.status) << pdn.chyby;
  const std::string t = text(pdn.radky);
  for (const char* znacka : {"[Event ", "[Site ", "[Date ", "[Round ", "[White \"Player\"]",
                             "[Black \"Player\"]", "[Result \"*\"]", "[GameType \"29,W,8,8,A0,0\"]"})
    EXPECT_NE(t.find(znacka), std::string::npos) << znacka << " in\n" << t;
  EXPECT_EQ(t.find("[FEN"), std::string::npos);
  EXPECT_EQ("1. c3-d4 f6-e5 2. d4xf6 g7xe5 3. b2-c3 h6-g5 4. c3-d4 e5xc3 5. d2xb4 *\n", tahy(pdn));

  napis(cesta("hra.pdn"), t);
  const Vysledek dat = spust("dat " + cesta("hra.pdn") + " -o " + cesta("znovu.dat"));
  ASSERT_EQ(0, dat.status) << dat.chyby;
  EXPECT_EQ(bez_tiku(ulozena), bez_tiku(soubor(adresar / "znovu.dat")));

  std::filesystem::copy_file(adresar / "znovu.dat", "TARVIK.DAT");
  EXPECT_EQ(0, hraj_znovu([] {
    az_ceka([] {
      EXPECT_EQ(1, c_s);
      EXPECT_EQ(9 * 66, u_vratit);
      EXPECT_EQ(2, hrac);
    });
    stiskni(VRAT_TAH);
    az_ceka([] { EXPECT_EQ(1, pole[index("d2")]) << "d2xb4 taken back"; });
  }));
}

// The oldest position the record keeps is not the start (a game set up, or a record that has
// started again after its bound): the PDN begins with it.
TEST_F(Pdn, ARecordWithoutTheStartBeginsWithItsPosition) {
  napis(cesta("a.pdn"),
        "[GameType \"29\"]\n[SetUp \"1\"]\n[FEN \"B:Wa1,g1:Bb2,d4,h8.\"]\n1... h8-g7 2. a1xc3xe5 *\n");
  const Vysledek dat = spust("dat " + cesta("a.pdn") + " -o " + cesta("a.dat"));
  ASSERT_EQ(0, dat.status) << dat.chyby;
  const Vysledek pdn = spust("pdn " + cesta("a.dat"));
  ASSERT_EQ(0, pdn.status) << pdn.chyby;
  const std::string t = text(pdn.radky);
  EXPECT_NE(t.find("[SetUp \"1\"]\n[FEN \"B:Wa1,g1:Bb2,d4,h8\"]\n"), std::string::npos) << t;
  EXPECT_EQ("1... h8-g7 2. a1xc3xe5 *\n", tahy(pdn));

  const Vysledek postaveni = spust("dat W:Wc3:Bf6 -o " + cesta("b.dat"));
  ASSERT_EQ(0, postaveni.status) << postaveni.chyby;
  const std::string b = text(spust("pdn " + cesta("b.dat")).radky);
  EXPECT_NE(b.find("[FEN \"W:Wc3:Bf6\"]"), std::string::npos) << b;
}

// Saved with a capture under way: the moves end before it, and a comment gives its jumps.
TEST_F(Pdn, ACaptureUnderWay) {
  Zaznam z("W:Wa1:Bb2,d4,h8");
  z.mod = MOD_HRAC_HRAC;
  zacni_z(z);
  tah("a1", "c3");
  ASSERT_EQ(0, hraj());
  ASSERT_EQ(1, soubor()[16]) << "saved in the middle of the capture";
  const Vysledek pdn = spust("pdn " + cesta_ulozene_hry().string());
  ASSERT_EQ(0, pdn.status) << pdn.chyby;
  EXPECT_EQ("{the capture a1xc3 is under way} *\n", tahy(pdn));
  EXPECT_NE(text(pdn.radky).find("[FEN \"W:Wa1:Bb2,d4,h8\"]"), std::string::npos);

  // The record started again at the capture's first jump, which it no longer holds.
  Zaznam bez_zaznamu("W:Wc3:Bd4,h8");
  bez_zaznamu.brani_3 = 1;
  bez_zaznamu.vvv = index("c3");
  uloz(bez_zaznamu.bajty(), cesta("bez.dat").c_str());
  const Vysledek bez = spust("pdn " + cesta("bez.dat"));
  ASSERT_EQ(0, bez.status) << bez.chyby;
  EXPECT_EQ("{a capture is under way with the piece on c3} *\n", tahy(bez));
}

// The result as the game would show it: no move left loses in the normal style and wins in
// the zrava one; a draw agreed ends the game, and so does a tournament game lost on time; a
// game won otherwise goes on. A Result tag gives the result of moves that end without one.
TEST_F(Pdn, TheResultOfTheGame) {
  struct Pripad {
    const char* znacky;
    const char* tahy;
    const char* vysledek;
  };
  for (const Pripad& p : {Pripad{"", "1. c3xe5 *", "1-0"}, Pripad{"[Style \"zrava\"]", "1. c3xe5 *", "0-1"},
                          Pripad{"", "1. c3xe5 e7-f6 1/2-1/2", "1/2-1/2"},
                          Pripad{"[Result \"1/2-1/2\"]", "1. c3xe5 e7-f6", "1/2-1/2"},
                          Pripad{"[Result \"1-1\"]", "1. c3xe5 e7-f6 1/2-1/2", "1/2-1/2"},
                          Pripad{"[White \"Computer\"][TimeControl \"600\"]", "1. c3xe5 e7-f6 0-1", "0-1"},
                          Pripad{"[White \"Computer\"]", "1. c3xe5 e7-f6 0-1", "*"}}) {
    SCOPED_TRACE(std::string(p.znacky) + p.tahy);
    napis(cesta("v.pdn"), std::string("[GameType \"29\"][FEN \"W:Wc3:Bd4") +
                              (std::strstr(p.tahy, "e7") ? ",e7" : "") + "\"]" + p.znacky + "\n" + p.tahy);
    ASSERT_EQ(0, spust("dat " + cesta("v.pdn") + " -o " + cesta("v.dat")).status);
    const std::string t = text(spust("pdn " + cesta("v.dat")).radky);
    EXPECT_NE(t.find(std::string("[Result \"") + p.vysledek + "\"]"), std::string::npos) << t;
    EXPECT_EQ(t.substr(t.size() - std::strlen(p.vysledek) - 1), std::string(p.vysledek) + "\n");
  }
}

// Who played and on what clocks, read into the mode, the board's turn and the time setting,
// and given back the same way. A time control not known or none gives no clocks, and so does
// any in a game of two players, who have none.
TEST_F(Pdn, ThePlayersAndTheClocksGoThereAndBack) {
  struct Pripad {
    const char* znacky;
    int mod, rotace, cas;
    const char* zpet;
  };
  for (const Pripad& p : {
           Pripad{"[White \"Player\"][Black \"Player\"]", 1, 1, 10, "[White \"Player\"]\n[Black \"Player\"]"},
           Pripad{"[White \"Player\"][Black \"Computer\"]", 2, 1, 10, "[White \"Player\"]\n[Black \"Computer\"]"},
           Pripad{"[White \"Computer\"][Black \"Player\"]", 2, -1, 10, "[White \"Computer\"]\n[Black \"Player\"]"},
           Pripad{"[White \"Computer\"][Black \"Player\"][TimeControl \"300\"]", 3, -1, 5,
                  "[TimeControl \"300\"]"},
           Pripad{"[White \"Computer\"][Black \"Player\"][TimeControl \"?\"]", 2, -1, 10,
                  "[Black \"Player\"]"},
           Pripad{"[White \"Player\"][Black \"Computer\"][TimeControl \"-\"]", 2, 1, 10,
                  "[Black \"Computer\"]"},
           Pripad{"[White \"Player\"][Black \"Player\"][TimeControl \"300+5\"]", 1, 1, 10,
                  "[Black \"Player\"]"},
       }) {
    SCOPED_TRACE(p.znacky);
    napis(cesta("h.pdn"), std::string("[GameType \"29\"]") + p.znacky + "\n1. c3-d4 *");
    ASSERT_EQ(0, spust("dat " + cesta("h.pdn") + " -o " + cesta("h.dat")).status);
    const std::vector<unsigned char> d = soubor(adresar / "h.dat");
    ASSERT_GT(d.size(), 20u);
    EXPECT_EQ(p.mod, d[18]);
    EXPECT_EQ(p.rotace + 10, d[17]);
    EXPECT_EQ(p.cas, d[20]);
    const std::string t = text(spust("pdn " + cesta("h.dat")).radky);
    EXPECT_NE(t.find(p.zpet), std::string::npos) << t;
  }
}

// What other programs write: a byte order mark before the first tag, the next game after the
// result, the game type with its board's attributes, a variation holding a comment to the end
// of its line, whose ) closes nothing, and lines ended by CR alone.
TEST_F(Pdn, TextsOfOtherProgramsAreTaken) {
  struct Pripad {
    const char* text;
    const char* tahy;
  };
  const Pripad pripady[] = {
      {"\xEF\xBB\xBF[GameType \"29\"]\n1. c3-d4 *\n", "1. c3-d4 *\n"},
      {"[GameType \"29\"]\n1. c3-d4 * {over}\n\n[GameType \"29\"]\n1. e3-f4 *\n", "1. c3-d4 *\n"},
      {"[GameType \"29\"][FEN \"B:Wc3:B\"]\n1-0", "1-0\n"},
      {"[GameType \"29,W,8,8,A0,0\"]\n1. c3-d4 *", "1. c3-d4 *\n"},
      {"[GameType \"29,W,8,8,A0\"]\n1. c3-d4 *", "1. c3-d4 *\n"},
      {"[GameType \"29\"]\n1. c3-d4 (1. e3-f4 ; or 1. e3-d4)\nf6-g5) f6-e5 *",
       "1. c3-d4 f6-e5 *\n"},
      {"[GameType \"29\"]\r1. c3-d4 ; to the end of the line\rf6-e5 *", "1. c3-d4 f6-e5 *\n"},
  };
  for (const Pripad& p : pripady) {
    SCOPED_TRACE(p.text);
    napis(cesta("o.pdn"), p.text);
    const Vysledek v = spust("dat " + cesta("o.pdn") + " -o " + cesta("o.dat"));
    ASSERT_EQ(0, v.status) << v.chyby;
    EXPECT_EQ(p.tahy, tahy(spust("pdn " + cesta("o.dat"))));
  }
}

// The style --style names takes the place of the file's Style tag before the moves are played,
// so the result is judged under it: after c3xe5 Black has no move, which wins in the zrava style.
TEST_F(Pdn, TheStyleOfTheCommandLineJudgesTheGame) {
  struct Pripad {
    const char* znacka;
    const char* styl;
    const char* vysledek;
    int status;
  };
  for (const Pripad& p : {Pripad{"", "zrava", "1-0", 2}, Pripad{"", "zrava", "0-1", 0},
                          Pripad{"[Style \"zrava\"]", "normal", "1-0", 0},
                          Pripad{"[Style \"zrava\"]", "normal", "0-1", 2},
                          Pripad{"[Style \"italian\"]", "zrava", "0-1", 0}}) {
    SCOPED_TRACE(std::string(p.znacka) + " --style " + p.styl + " " + p.vysledek);
    napis(cesta("s.pdn"), std::string("[GameType \"29\"][FEN \"W:Wc3:Bd4\"]") + p.znacka +
                              "\n1. c3xe5 " + p.vysledek);
    const Vysledek v =
        spust("dat " + cesta("s.pdn") + " -o " + cesta("s.dat") + " --style " + p.styl);
    ASSERT_EQ(p.status, v.status) << v.chyby;
    if (p.status == 2) {
      const std::string zprava =
          "line 2: the result \"" + std::string(p.vysledek) + "\" is not the position's";
      EXPECT_NE(v.chyby.find(zprava), std::string::npos) << v.chyby;
      continue;
    }
    const std::string t = text(spust("pdn " + cesta("s.dat")).radky);
    EXPECT_NE(t.find(std::string("[Style \"") + p.styl + "\"]"), std::string::npos) << t;
    EXPECT_EQ(std::string("1. c3xe5 ") + p.vysledek + "\n", tahy(spust("pdn " + cesta("s.dat"))));
  }
}

// Of a collection longer than the most dat reads, the first game is read; a first game that
// does not end within that much is refused, naming the line where the reading stopped.
TEST_F(Pdn, OnlyTheFirstGameOfALongCollectionIsRead) {
  const std::string hra = "[GameType \"29\"]\n[Event \"one of many\"]\n\n1. c3-d4 f6-e5 *\n\n";
  std::string sbirka;
  while (sbirka.size() < 1800000) sbirka += hra;
  napis(cesta("sbirka.pdn"), sbirka);
  const Vysledek v = spust("dat " + cesta("sbirka.pdn") + " -o " + cesta("s.dat"));
  ASSERT_EQ(0, v.status) << v.chyby;
  EXPECT_EQ("1. c3-d4 f6-e5 *\n", tahy(spust("pdn " + cesta("s.dat"))));

  std::string dlouha = "[GameType \"29\"]\n";
  while (dlouha.size() < 1100000) dlouha += "1. c3-d4 f6-e5 {a comment} 2. d4-c5 (2. e3-f4)\n";
  dlouha += "*\n";
  const std::string radek =
      std::to_string(1 + std::count(dlouha.begin(), dlouha.begin() + (1 << 20), '\n'));
  napis(cesta("dlouha.pdn"), dlouha);
  const std::vector<unsigned char> stary = soubor(cesta("s.dat"));
  const Vysledek d = spust("dat " + cesta("dlouha.pdn") + " -o " + cesta("s.dat"));
  EXPECT_EQ(2, d.status);
  EXPECT_EQ(1, std::count(d.chyby.begin(), d.chyby.end(), '\n')) << d.chyby;
  const std::string zprava = ": the first game is longer than the 1048576 bytes a game may take";
  EXPECT_NE(d.chyby.find("line " + radek + zprava), std::string::npos) << d.chyby;
  EXPECT_EQ(stary, soubor(cesta("s.dat")));
}

// -o names what a saved game must not replace: the status is 2, one line says why, and it is
// left as it was. Through a link it writes the file the link leads to.
TEST_F(Pdn, WhereDatWillNotWrite) {
  napis(cesta("hra.pdn"), "[GameType \"29\"]\n1. c3-d4 *");
  napis(cesta("jen_cist.dat"), "the old file");
  std::filesystem::permissions(cesta("jen_cist.dat"), std::filesystem::perms::owner_read);
  ASSERT_EQ(0, mkfifo(cesta("fifo").c_str(), 0600));
  std::filesystem::create_directory(cesta("slozka"));
  struct Pripad {
    std::string cil, zprava;
  };
  const Pripad pripady[] = {
      {"/dev/null", "it is not a regular file"},
      {cesta("fifo"), "it is not a regular file"},
      {cesta("slozka"), "it is a folder"},
      {cesta("jen_cist.dat"), "the file is read-only"},
      {cesta("hra.pdn"), "it is the source itself"},
      {"''", "-o names no file"},
  };
  for (const Pripad& p : pripady) {
    SCOPED_TRACE(p.cil);
    const Vysledek v = spust("dat " + cesta("hra.pdn") + " -o " + p.cil);
    EXPECT_EQ(2, v.status);
    EXPECT_NE(v.chyby.find(p.zprava), std::string::npos) << v.chyby;
    EXPECT_EQ(1, std::count(v.chyby.begin(), v.chyby.end(), '\n')) << v.chyby;
  }
  EXPECT_EQ("the old file", precti(cesta("jen_cist.dat")));
  EXPECT_EQ(std::filesystem::perms::owner_read,
            std::filesystem::status(cesta("jen_cist.dat")).permissions() & std::filesystem::perms::all);
  EXPECT_TRUE(std::filesystem::is_fifo(cesta("fifo")));
  EXPECT_EQ("[GameType \"29\"]\n1. c3-d4 *", precti(cesta("hra.pdn")));

  // Nor is anything but a regular file read, and a FIFO does not make it wait for a writer.
  for (const std::string& cteni : {"pdn " + cesta("fifo"), "dat " + cesta("fifo") + " -o " + cesta("x.dat")}) {
    const Vysledek v = spust(cteni);
    EXPECT_EQ(2, v.status) << cteni;
    EXPECT_NE(v.chyby.find("fifo is not a regular file"), std::string::npos) << v.chyby;
  }

  std::filesystem::create_symlink("slozka/hra.dat", cesta("odkaz.dat"));
  ASSERT_EQ(0, spust("dat " + cesta("hra.pdn") + " -o " + cesta("odkaz.dat")).status);
  EXPECT_TRUE(std::filesystem::is_symlink(cesta("odkaz.dat")));
  EXPECT_EQ(120u + 66 + 1, soubor(adresar / "slozka" / "hra.dat").size());
}

// Three dat commands writing one file at once: each succeeds, and the file is one of them whole.
TEST_F(Pdn, DatCommandsAtOnceLeaveOneWholeFile) {
  const std::string t = cesta("t.dat");
  std::vector<std::vector<unsigned char>> cele;
  for (const char* pozice : {"start", "W:Wc3:Bf6", "B:Wc3:Bf6"}) {
    ASSERT_EQ(0, spust(std::string("dat ") + pozice + " -o " + cesta("vzor.dat")).status);
    cele.push_back(soubor(adresar / "vzor.dat"));
  }
  const std::string jeden = std::string(DAMA_ENGINE) + " dat ";
  const std::string prikaz = "cd " + adresar.string() + " && for i in $(seq 40); do (" + jeden + "start -o t.dat || echo x) & (" +
                             jeden + "W:Wc3:Bf6 -o t.dat || echo x) & (" + jeden + "B:Wc3:Bf6 -o t.dat || echo x) & wait; " +
                             "cat t.dat > kopie_$i.dat; done > selhani 2>&1";
  ASSERT_EQ(0, std::system(prikaz.c_str()));
  EXPECT_EQ("", precti(cesta("selhani")));
  for (int i = 1; i <= 40; ++i)
    EXPECT_NE(cele.end(), std::find(cele.begin(), cele.end(), soubor(adresar / ("kopie_" + std::to_string(i) + ".dat")))) << i;
}

// A tournament game from a PDN with moves has its clocks running, as after those moves in the
// game: the player can go on at once.
TEST_F(Pdn, ATournamentGameWithMovesGoesOn) {
  napis(cesta("t.pdn"), "[GameType \"29\"][White \"Computer\"][Black \"Player\"][TimeControl \"300\"]\n1. c3-d4 *");
  ASSERT_EQ(0, spust("dat " + cesta("t.pdn") + " -o TARVIK.DAT").status);
  const std::vector<unsigned char> d = soubor();
  ASSERT_GT(d.size(), 21u);
  EXPECT_EQ(1, d[21]) << "the clocks run";
  EXPECT_EQ(std::string("0500"), std::string({static_cast<char>(d[3]), static_cast<char>(d[4]),
                                              static_cast<char>(d[1]), static_cast<char>(d[2])}));
  EXPECT_EQ(0, hraj_znovu([] {
    headless::set_clock_step(200);  // the computer's answer in a few readings of the clock
    tah("h6", "g5", -1);
    az_ceka([] {
      EXPECT_EQ(CERNY_K, pole[index("g5")]) << "Black's move was played";
      EXPECT_EQ(PRAZDNE, pole[index("h6")]);
      EXPECT_EQ(1, t_turnaj);
    });
  }));
}

// Whatever is wrong, the status is 2, one message names the fault, and the file named by -o
// is left as it was.
TEST_F(Pdn, BadInputWritesNothing) {
  struct Pripad {
    const char* pdn;
    const char* zprava;
  };
  const Pripad pripady[] = {
      {"[GameType \"20\"]\n1. 32-28 *", "line 1: GameType \"20\" is not Czech draughts"},
      {"1. c3-d4 *", "no GameType tag"},
      {"[GameType \"29\"]\n1. c3-d4 f6-e5\n2. c3-b4 *", "line 3, move 2. \"c3-b4\": not a legal move for White"},
      {"[GameType \"29\"]\n1. c3-d4 f6-e5 2. d4-c5 *", "move 2. \"d4-c5\": not a legal move"},
      {"[GameType \"29\"]\n[Event \"Open", "line 2: the file ends inside the tag [Event"},
      {"[GameType \"29\"]\n1. c3-d4 {a comment", "ends inside the comment begun on line 2"},
      {"[GameType \"29\"]\n1. c3-d4 (1. e3-f4", "ends inside the variation"},
      {"[GameType \"29\"]\n1. c3-d4 hello *", "move 1... \"hello\": neither a move nor a result"},
      {"[GameType \"29\"]\n1. c3-d4\n) *", "line 3: a stray \")\""},
      {"[GameType \"29\"]\n[FEN \"W:Wa9:Bb2\"]\n*", "line 2: FEN \"W:Wa9:Bb2\": square a9 does not exist"},
      {"[GameType \"29\"]\n[FEN \"W:Wc3:Bd4\"]\n1. c3xe5 e5-d6 *", "move 1... \"e5-d6\": the game is over, Black has no move"},
      {"[GameType \"29\"]\n[FEN \"W:Wa1:Bb2,d4\"]\n1. a1xc3 *", "move 1. \"a1xc3\": not a legal move"},
      {"[GameType \"29\"]\n[Style \"italian\"]\n*", "line 2: the style is normal or zrava"},
      {"[GameType \"29\"]\n[White \"Computer\"]\n[TimeControl \"90\"]\n*", "line 3: TimeControl \"90\""},
      {"[GameType \"29\"]\n1. c3-d4 * 2. zz-qq garbage", "line 2: \"2.\" after the game's result"},
      {"[GameType \"29\"]\n1. c3-d4 *\n{fine} (1. e3-f4) *", "line 3: \"(\" after the game's result"},
      {"[GameType \"29\"]\n[FEN \"W:Wc3:Bd4\"]\n1. c3xe5 0-1", "line 3: the result \"0-1\" is not the position's, 1-0"},
      {"[GameType \"29\"]\n[FEN \"W:Wc3:Bd4\"]\n[Style \"zrava\"]\n1. c3xe5 1-0", "the result \"1-0\" is not the position's, 0-1"},
      {"[GameType \"29\"]\n[FEN \"W:Wc3:B\"]\n*", "line 2: FEN \"W:Wc3:B\": Black, who moved last, has no piece"},
      {"[GameType \"29\"]\n1. c3-d4\x1b" "c *",
       "move 1. \"c3-d4\\x1Bc\": neither a move nor a result"},
      // Another board, and a tag given twice: the reader would guess which value holds.
      {"[GameType \"29,B,10,10,N2,0\"]\n*",
       "line 1: GameType \"29,B,10,10,N2,0\" is not the board of Czech"},
      {"[GameType \"29,W,8,8,N2,0\"]\n*", "line 1: GameType \"29,W,8,8,N2,0\" is not the board"},
      {"[GameType \"29\"]\n[GameType \"20\"]\n*",
       "line 2: the tag [GameType is given again (first on line 1)"},
      {"[GameType \"29\"]\n[FEN \"W:Wc3:Bd4\"]\n[FEN \"W:Wc3:Bd6\"]\n*",
       "line 3: the tag [FEN is given again"},
      // The Result tag against the result the moves end with, or against the position.
      {"[GameType \"29\"]\n[Result \"1-0\"]\n1. c3-d4 0-1",
       "line 3: the result \"0-1\" is not the one of the Result tag on line 2, \"1-0\""},
      {"[GameType \"29\"]\n[Result \"*\"]\n1. c3-d4 1/2-1/2",
       "the result \"1/2-1/2\" is not the one of the Result tag"},
      {"[GameType \"29\"]\n[Result \"won\"]\n1. c3-d4 *", "line 2: Result \"won\" is not a result"},
      {"[GameType \"29\"]\n[FEN \"W:Wc3:Bd4\"]\n[Result \"0-1\"]\n1. c3xe5",
       "line 3: the result \"0-1\" is not the position's, 1-0"},
      // The next game's tags before this one's result.
      {"[GameType \"29\"]\n1. c3-d4\n[Event \"next\"]\n1. e3-f4 *",
       "line 3: a tag among the moves, before their result"},
      // A time control not of PDN's forms, or one the game's clocks cannot keep.
      {"[GameType \"29\"]\n[White \"Computer\"]\n[TimeControl \"600garbage\"]\n*",
       "line 3: TimeControl \"600garbage\" is not a time control"},
      {"[GameType \"29\"]\n[White \"Computer\"]\n[TimeControl \"600.9\"]\n*",
       "TimeControl \"600.9\" is not a time control"},
      {"[GameType \"29\"]\n[TimeControl \"300 \"]\n*",
       "line 2: TimeControl \"300 \" is not a time control"},
      {"[GameType \"29\"]\n[White \"Computer\"]\n[TimeControl \"300+5\"]\n*",
       "line 3: TimeControl \"300+5\": the game's clocks start with 1 to 59 whole minutes for the "
       "whole game, with nothing added a move"},
      {"[GameType \"29\"]\n[White \"Computer\"]\n[TimeControl \"40/7200:3600\"]\n*",
       "TimeControl \"40/7200:3600\": the game's clocks"},
      {"[GameType \"29\"]\n[White \"Computer\"]\n[TimeControl \"*180\"]\n*",
       "TimeControl \"*180\": the game's clocks"},
      {"[GameType \"29\"]\n[White \"Computer\"]\n[TimeControl \"18446744073709551676\"]\n*",
       "TimeControl \"18446744073709551676\": the game's clocks"},
  };
  // The file -o names is a saved game, which a good game would replace.
  const std::vector<unsigned char> stary = Zaznam().bajty();
  for (const Pripad& p : pripady) {
    SCOPED_TRACE(p.pdn);
    napis(cesta("s.pdn"), p.pdn);
    uloz(stary, cesta("s.dat").c_str());
    const Vysledek v = spust("dat " + cesta("s.pdn") + " -o " + cesta("s.dat"));
    EXPECT_EQ(2, v.status);
    EXPECT_NE(v.chyby.find(p.zprava), std::string::npos) << v.chyby;
    EXPECT_EQ(1, std::count(v.chyby.begin(), v.chyby.end(), '\n')) << v.chyby;
    EXPECT_EQ(stary, soubor(cesta("s.dat")));
  }

  // Lines end with LF, CR or CR LF, in a comment too: the fault is on line 5 each way.
  for (const char* konec : {"\n", "\r", "\r\n"}) {
    SCOPED_TRACE(testing::PrintToString(konec));
    const std::string k = konec;
    napis(cesta("s.pdn"),
          "[GameType \"29\"]" + k + "{one" + k + "two}" + k + "1. c3-d4 f6-e5" + k + "2. c3-b4 *");
    const Vysledek v = spust("dat " + cesta("s.pdn") + " -o " + cesta("s.dat"));
    EXPECT_EQ(2, v.status);
    EXPECT_NE(v.chyby.find("line 5, move 2. \"c3-b4\": not a legal move"), std::string::npos)
        << v.chyby;
    napis(cesta("s.pdn"), "[GameType \"29\"]" + k + k + "[Event \"open");
    const Vysledek tag = spust("dat " + cesta("s.pdn") + " -o " + cesta("s.dat"));
    EXPECT_NE(tag.chyby.find("line 3: the file ends inside the tag [Event"), std::string::npos)
        << tag.chyby;
  }

  // A token of a megabyte is quoted by its first bytes and its length.
  napis(cesta("s.pdn"), "[GameType \"29\"]\n1. " + std::string(1000000, 'a') + " *");
  const Vysledek dlouhy = spust("dat " + cesta("s.pdn") + " -o " + cesta("s.dat"));
  EXPECT_EQ(2, dlouhy.status);
  EXPECT_LT(dlouhy.chyby.size(), 400u);
  EXPECT_NE(dlouhy.chyby.find("aaa...\" (1000000 bytes): neither a move nor a result"), std::string::npos) << dlouhy.chyby;

  // A position in which the side that moved last has nothing.
  for (const char* pozice : {"W:W:B", "W:Wc3:B", "B:W:Bd6"}) {
    const Vysledek v = spust(std::string("dat ") + pozice + " -o " + cesta("s.dat"));
    EXPECT_EQ(2, v.status) << pozice;
    EXPECT_NE(v.chyby.find("who moved last, has no piece"), std::string::npos) << v.chyby;
  }
  EXPECT_EQ(stary, soubor(cesta("s.dat")));

  // A saved game that is not one, and one whose record is not a game.
  napis(cesta("zkraceny.dat"), "0123456789");
  Vysledek v = spust("pdn " + cesta("zkraceny.dat"));
  EXPECT_EQ(2, v.status);
  EXPECT_NE(v.chyby.find("is not a saved game"), std::string::npos) << v.chyby;
  EXPECT_TRUE(v.radky.empty());

  Zaznam z;
  z.hrac = 2;
  z.snimky.assign(66, 0);
  z.snimky[0] = 2;
  std::memcpy(z.snimky.data() + 2, zakladni_postaveni + 9, 64);  // a "move" that moved nothing
  uloz(z.bajty(), cesta("nehra.dat").c_str());
  v = spust("pdn " + cesta("nehra.dat"));
  EXPECT_EQ(2, v.status);
  EXPECT_NE(v.chyby.find("step 1: no move of White leads to the board after it"), std::string::npos) << v.chyby;

  v = spust("pdn " + cesta("chybi.dat"));
  EXPECT_EQ(2, v.status);
  EXPECT_NE(v.chyby.find("no saved game at"), std::string::npos) << v.chyby;
}

}  // namespace
}  // namespace hra
