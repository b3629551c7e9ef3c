// Where the game's save writes and what it keeps: a saved game it refuses is moved aside, not
// saved over; a link is written through, never replaced; links planted beside the file and
// another game saving at the same moment change nothing of that.
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/stav.h"
#include "tests/faults/poruchy.h"

namespace hra {
namespace {

namespace fs = std::filesystem;

std::string text_souboru(const char* jmeno) {
  std::ifstream f(jmeno, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// fn in a child whose standard error goes to "chyby"; a child that hangs is ended after 20
// seconds. fn's exit status, or -1 when the child did not end by itself.
int s_chybami(const std::function<int()>& fn) {
  const int stav = poruchy::v_potomkovi([&fn] {
    alarm(20);
    if (!std::freopen("chyby", "w", stderr)) return 98;
    return fn();
  });
  return WIFEXITED(stav) ? WEXITSTATUS(stav) : -1;
}

struct Rozbita {
  const char* nazev;
  void (*zapis)();  // puts the refused saved game in place as TARVIK.DAT
};

const Rozbita rozbite[] = {
    {"zkracena",
     [] {
       std::vector<unsigned char> d = Zaznam().bajty();
       d.pop_back();
       Hra::uloz(d);
     }},
    {"nemozne_hodnoty",
     [] {
       Zaznam z;
       z.mod = 9;
       Hra::uloz(z.bajty());
     }},
    // A chosen piece that has no move: the reader's check of the move being entered.
    {"kamen_bez_tahu",
     [] {
       Zaznam z;
       z.odkud = index("a1");
       z.tah_a[0] = 'A';
       z.tah_a[1] = '1';
       Hra::uloz(z.bajty());
     }},
    {"fifo", [] { ASSERT_EQ(0, mkfifo("TARVIK.DAT", 0600)); }},
};

class Odlozena : public Hra, public ::testing::WithParamInterface<Rozbita> {};

// The game starts new, says so in one line, and moves the file aside before its first save,
// twice over: the second time beside the first, which stays.
TEST_P(Odlozena, ARefusedSavedGameIsKeptAsideAndANewGameSaved) {
  for (const char* kam : {"TARVIK.DAT.broken", "TARVIK.DAT.broken.1"}) {
    SCOPED_TRACE(kam);
    std::filesystem::copy_file(DAMA_BINARY_DIR "/data/tarvik.obr", "tarvik.obr", fs::copy_options::overwrite_existing);
    GetParam().zapis();
    const bool fifo = fs::is_fifo("TARVIK.DAT");
    const std::string puvodni = fifo ? "" : text_souboru("TARVIK.DAT");
    EXPECT_EQ(0, s_chybami([this] { return hraj_znovu([] {}); }));
    const std::string chyby = text_souboru("chyby");
    EXPECT_EQ(1, std::count(chyby.begin(), chyby.end(), '\n')) << chyby;
    EXPECT_NE(chyby.find(std::string("kept as ") + kam), std::string::npos) << chyby;
    EXPECT_EQ(fifo, fs::is_fifo(kam));
    if (!fifo) {
      EXPECT_EQ(puvodni, text_souboru(kam));
    }
    EXPECT_TRUE(fs::is_regular_file("TARVIK.DAT")) << "the new game takes the file's place";
    EXPECT_TRUE(poruchy::ulozena_hra_se_cte()) << "the new game was saved";
    fs::remove("TARVIK.DAT");
  }
  EXPECT_TRUE(fs::exists("TARVIK.DAT.broken"));
}

INSTANTIATE_TEST_SUITE_P(Poruchy, Odlozena, ::testing::ValuesIn(rozbite),
                         [](const auto& i) { return std::string(i.param.nazev); });

// A saved game kept elsewhere through a link stays a link, and the file it leads to holds the
// game; links planted where a temporary file might be leave their files alone.
TEST_F(Hra, TheSaveWritesThroughTheLinkAndNoPlantedOne) {
  fs::create_directory("jinde");
  Zaznam z;
  z.mod = MOD_HRAC_HRAC;
  uloz(z.bajty(), "jinde/hra.dat");
  fs::create_symlink("jinde/hra.dat", "TARVIK.DAT");
  std::ofstream("obet") << "another file";
  for (const char* nastrazeny : {"TARVIK.DAT.tmp", "jinde/hra.dat.tmp"}) fs::create_symlink(fs::absolute("obet"), nastrazeny);
  tah("c3", "d4");
  EXPECT_EQ(0, hraj());
  EXPECT_TRUE(fs::is_symlink("TARVIK.DAT"));
  EXPECT_EQ(120u + 66 + 1, soubor("jinde/hra.dat").size());
  EXPECT_EQ("another file", text_souboru("obet"));
}

// A read-only saved game is the player's to keep: the game says it could not save, and ends
// normally.
TEST_F(Hra, AReadOnlySavedGameIsNotReplaced) {
  Zaznam z;
  z.mod = MOD_HRAC_HRAC;
  zacni_z(z);
  fs::permissions("TARVIK.DAT", fs::perms::owner_read | fs::perms::group_read);
  tah("c3", "d4");
  EXPECT_EQ(0, s_chybami([this] { return hraj(); }));
  EXPECT_EQ(z.bajty(), soubor());
  EXPECT_NE(text_souboru("chyby").find("could not be saved to TARVIK.DAT: the file is read-only"), std::string::npos);
}

// Two programs saving over and over at once: each save succeeds, and the file is always one of
// the two games whole, as each wrote it alone first.
TEST_F(Hra, TwoGamesSavingAtOnceLeaveOneWhole) {
  Zaznam a, b("W:Wc3:Bf6");
  a.mod = b.mod = MOD_HRAC_HRAC;
  zacni_z(a);
  std::vector<pid_t> deti;
  for (const char* jmeno : {"a", "b"}) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      if (!std::freopen((std::string("chyby_") + jmeno).c_str(), "w", stderr)) _exit(98);
      vratit = static_cast<unsigned char*>(std::calloc(VELIKOST_VRATIT, 1));
      uloz((*jmeno == 'a' ? a : b).bajty(), "hra.dat");
      if (!cteni_z("hra.dat").empty() || !zapis_do(std::string("vzor_") + jmeno).empty()) _exit(97);
      for (int i = 0; i < 300; ++i) zapis();
      _exit(0);
    }
    deti.push_back(pid);
  }
  std::vector<std::vector<unsigned char>> videne;
  for (bool bezi = true; bezi;) {
    int stav = 0;
    bezi = waitpid(deti[0], &stav, WNOHANG) == 0 || waitpid(deti[1], &stav, WNOHANG) == 0;
    std::vector<unsigned char> d = soubor("TARVIK.DAT");
    if (std::find(videne.begin(), videne.end(), d) == videne.end()) videne.push_back(std::move(d));
  }
  for (pid_t pid : deti) {
    int stav = 0;
    waitpid(pid, &stav, 0);
    EXPECT_TRUE(WIFEXITED(stav) && WEXITSTATUS(stav) == 0) << stav;
  }
  const std::vector<std::vector<unsigned char>> cele = {a.bajty(), soubor("vzor_a"), soubor("vzor_b")};
  for (const std::vector<unsigned char>& d : videne)
    EXPECT_NE(cele.end(), std::find(cele.begin(), cele.end(), d)) << d.size() << " bytes";
  EXPECT_EQ("", text_souboru("chyby_a") + text_souboru("chyby_b"));
  EXPECT_FALSE(docasny());
}

}  // namespace
}  // namespace hra
