// Where the game's save writes and what it keeps: a saved game it refuses is moved aside, not
// saved over; a link is written through only to a saved game or a file to be made, never
// replaced; nothing else at the name is touched; links planted beside the file and another
// game saving at the same moment change nothing of that.
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "core/stav.h"
#include "display/panel.h"
#include "game/hra_v_pameti.h"
#include "tests/faults/poruchy.h"
#include "tests/tool/spust.h"

namespace hra {
namespace {

namespace fs = std::filesystem;

// The file is a saved game the reader takes, read into globals of their own.
bool je_hra(const char* jmeno) {
  const HraVPameti hra;
  return cteni_z(jmeno).empty();
}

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
};

class Odlozena : public Hra, public ::testing::WithParamInterface<Rozbita> {};

// The game starts new, says so in one line, and moves the file aside before its first save,
// twice over: the second time beside the first, which stays.
TEST_P(Odlozena, ARefusedSavedGameIsKeptAsideAndANewGameSaved) {
  for (const char* kam : {"TARVIK.DAT.broken", "TARVIK.DAT.broken.1"}) {
    SCOPED_TRACE(kam);
    std::filesystem::copy_file(DAMA_BINARY_DIR "/data/tarvik.obr", "tarvik.obr", fs::copy_options::overwrite_existing);
    GetParam().zapis();
    const std::string puvodni = text_souboru("TARVIK.DAT");
    EXPECT_EQ(0, s_chybami([this] { return hraj_znovu([] {}); }));
    const std::string chyby = text_souboru("chyby");
    EXPECT_EQ(1, std::count(chyby.begin(), chyby.end(), '\n')) << chyby;
    EXPECT_NE(chyby.find(std::string("kept as \"") + kam + "\""), std::string::npos) << chyby;
    EXPECT_EQ(puvodni, text_souboru(kam));
    EXPECT_TRUE(fs::is_regular_file("TARVIK.DAT")) << "the new game takes the file's place";
    EXPECT_TRUE(poruchy::ulozena_hra_se_cte()) << "the new game was saved";
    fs::remove("TARVIK.DAT");
  }
  EXPECT_TRUE(fs::exists("TARVIK.DAT.broken"));
}

INSTANTIATE_TEST_SUITE_P(Poruchy, Odlozena, ::testing::ValuesIn(rozbite),
                         [](const auto& i) { return std::string(i.param.nazev); });

// Everything in the folder, links not followed: a name's kind and its bytes or link text.
std::map<std::string, std::string> obsah_slozky() {
  std::map<std::string, std::string> obsah;
  for (auto i = fs::recursive_directory_iterator("."); i != fs::recursive_directory_iterator(); ++i) {
    const fs::file_status stav = i->symlink_status();
    const std::string jmeno = i->path().lexically_normal().string();
    if (fs::is_symlink(stav)) obsah[jmeno] = "link " + fs::read_symlink(i->path()).string();
    else if (fs::is_regular_file(stav)) obsah[jmeno] = "file " + text_souboru(jmeno.c_str());
    else obsah[jmeno] = fs::is_directory(stav) ? "folder" : "other";
  }
  return obsah;
}

// What stands at the saved game's name, and where a save may write. A row with no reason
// writes its game to the file named, and to nothing else; a row with a reason is refused with
// one line holding it, and nothing at all changes.
struct Misto {
  const char* nazev;
  void (*priprav)();
  const char* zapsano;  // the file written, through the link
  const char* proc;     // or why nothing may be written
};

void hra_v(const char* jmeno) {
  Zaznam z;
  z.mod = MOD_HRAC_HRAC;
  Hra::uloz(z.bajty(), jmeno);
}

const Misto mista[] = {
    {"odkaz_na_hru", [] { fs::create_directory("jinde"); hra_v("jinde/hra.dat"); fs::create_symlink("jinde/hra.dat", "TARVIK.DAT"); },
     "jinde/hra.dat", nullptr},
    {"odkaz_na_novy", [] { fs::create_directory("jinde"); fs::create_symlink("jinde/novy.dat", "TARVIK.DAT"); },
     "jinde/novy.dat", nullptr},
    {"odkaz_do_zadne_slozky", [] { fs::create_symlink("nikde/novy.dat", "TARVIK.DAT"); }, nullptr,
     "leads into a folder that cannot be had"},
    {"odkaz_na_cizi", [] { std::ofstream("bashrc") << "the user's own file\n"; fs::create_symlink("bashrc", "TARVIK.DAT"); },
     nullptr, "bashrc\", which is not a saved game"},
    {"odkaz_na_slozku", [] { fs::create_directory("Documents"); fs::create_symlink("Documents", "TARVIK.DAT"); }, nullptr,
     "Documents\", which is a folder"},
    {"odkaz_na_fifo", [] { mkfifo("roura", 0600); fs::create_symlink("roura", "TARVIK.DAT"); }, nullptr,
     "roura\", which is not a regular file"},
    // A device of the test's own, as root may make one: the null device's numbers.
    {"odkaz_na_zarizeni",
     [] {
       if (mknod("null", S_IFCHR | 0600, makedev(1, 3)) != 0) fs::create_symlink("/dev/null", "null");
       fs::create_symlink("null", "TARVIK.DAT");
     },
     nullptr, "which is not a regular file"},
    {"smycka", [] { fs::create_symlink("B", "TARVIK.DAT"); fs::create_symlink("TARVIK.DAT", "B"); }, nullptr,
     "is a link loop"},
    // ".." after a linked folder is the system's: the folder above the link's end.
    {"zpet_za_odkazem",
     [] {
       fs::create_directories("real/dir");
       hra_v("real/T.DAT");
       hra_v("T.DAT");
       fs::create_symlink("real/dir", "linkdir");
       fs::create_symlink("linkdir/../T.DAT", "TARVIK.DAT");
     },
     "real/T.DAT", nullptr},
    {"zpet_za_odkazem_k_cizimu",
     [] {
       fs::create_directories("real/dir");
       std::ofstream("real/T.DAT") << "broken";
       hra_v("T.DAT");
       fs::create_symlink("real/dir", "linkdir");
       fs::create_symlink("linkdir/../T.DAT", "TARVIK.DAT");
     },
     nullptr, "T.DAT\", which is not a saved game"},
    // An empty file only names where the game is kept.
    {"prazdny", [] { std::ofstream("TARVIK.DAT").flush(); }, "TARVIK.DAT", nullptr},
    {"fifo", [] { mkfifo("TARVIK.DAT", 0600); }, nullptr, "it is not a regular file"},
    {"slozka", [] { fs::create_directory("TARVIK.DAT"); }, nullptr, "it is a folder"},
};

class Misto_ : public Hra, public ::testing::WithParamInterface<Misto> {
 protected:
  void SetUp() override {
    Hra::SetUp();
    fs::copy_file(DAMA_BINARY_DIR "/data/tarvik.obr", "tarvik.obr");
    GetParam().priprav();
    pred_ = obsah_slozky();
  }

  // One line holding the reason, or none; the folder as before but for the file written.
  void over(const std::string& chyby) {
    const Misto& m = GetParam();
    std::map<std::string, std::string> po = obsah_slozky();
    if (m.zapsano) {
      EXPECT_EQ("", chyby);
      EXPECT_NE(pred_[m.zapsano], po[m.zapsano]) << "the game was written";
      EXPECT_TRUE(je_hra(m.zapsano)) << "a saved game was written";
      pred_.erase(m.zapsano);
      po.erase(m.zapsano);
    } else {
      EXPECT_EQ(1, std::count(chyby.begin(), chyby.end(), '\n')) << chyby;
      EXPECT_NE(chyby.find(m.proc), std::string::npos) << chyby;
    }
    po.erase("chyby");
    EXPECT_EQ(pred_, po);
  }

  std::map<std::string, std::string> pred_;
};

TEST_P(Misto_, TheGamesSaveWritesOnlyASavedGame) {
  EXPECT_EQ(0, s_chybami([this] {
              tah("c3", "d4");
              return hraj();
            }));
  over(text_souboru("chyby"));
}

TEST_P(Misto_, DatWritesOnlyASavedGame) {
  const Vysledek v = spust("dat W:Wc3:Bf6 -o " + (adresar / "TARVIK.DAT").string());
  EXPECT_EQ(GetParam().zapsano ? 0 : 2, v.status);
  over(v.chyby);
}

INSTANTIATE_TEST_SUITE_P(Poruchy, Misto_, ::testing::ValuesIn(mista),
                         [](const auto& i) { return std::string(i.param.nazev); });

// A regular file that is not a saved game: dat leaves it and says --force would replace it;
// with --force it does. A missing folder is not made.
TEST_F(Hra, DatReplacesAFileThatIsNoGameOnlyWhenForced) {
  std::ofstream("notes.txt") << "the user's notes";
  Vysledek v = spust("dat W:Wc3:Bf6 -o " + (adresar / "notes.txt").string());
  EXPECT_EQ(2, v.status);
  EXPECT_NE(v.chyby.find("it is not a saved game: its length and its check number do not agree; --force replaces it"),
            std::string::npos)
      << v.chyby;
  EXPECT_EQ("the user's notes", text_souboru("notes.txt"));
  v = spust("dat W:Wc3:Bf6 --force -o " + (adresar / "notes.txt").string());
  EXPECT_EQ(0, v.status) << v.chyby;
  EXPECT_TRUE(je_hra("notes.txt"));

  v = spust("dat W:Wc3:Bf6 -o " + (adresar / "typo/deep/x.dat").string());
  EXPECT_EQ(2, v.status);
  EXPECT_NE(v.chyby.find("typo/deep\" does not exist"), std::string::npos) << v.chyby;
  EXPECT_FALSE(fs::exists("typo"));
}

// Another user's saved game, in a folder of one's own, is not one's to replace, though the
// folder would let it be renamed over: the system's judgement of who may write, not the owner's
// write bit. And a saved game one may not read is said to be so, and left where it is. Run as
// the user nobody, set up by root.
TEST_F(Hra, AFileOfAnotherUserOrUnreadableIsLeftAlone) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to set up another user's file";
  constexpr uid_t NIKDO = 65534;
  fs::permissions(adresar, fs::perms::owner_all | fs::perms::others_exec);
  fs::copy_file(DAMA_BINARY_DIR "/data/tarvik.obr", "tarvik.obr");
  for (const char* slozka : {"cizi", "necitelny"}) {
    fs::create_directory(slozka);
    fs::copy_file("tarvik.obr", std::string(slozka) + "/tarvik.obr");
    hra_v((std::string(slozka) + "/TARVIK.DAT").c_str());
    ASSERT_EQ(0, chown(slozka, NIKDO, NIKDO));
  }
  ASSERT_EQ(0, chown("necitelny/TARVIK.DAT", NIKDO, NIKDO));
  fs::permissions("necitelny/TARVIK.DAT", fs::perms::owner_write);
  const std::map<std::string, std::string> pred = obsah_slozky();
  for (const char* slozka : {"cizi", "necitelny"}) {
    SCOPED_TRACE(slozka);
    // The game, then dat, as that user in that folder.
    for (bool hra : {true, false}) {
      const int stav = poruchy::v_potomkovi([&] {
        if (chdir(slozka) != 0 || setgid(NIKDO) != 0 || setuid(NIKDO) != 0) return 90;
        if (!hra) return spust("dat W:Wc3:Bf6 -o TARVIK.DAT").status;
        tah("c3", "d4");
        return hraj();
      });
      EXPECT_TRUE(WIFEXITED(stav) && WEXITSTATUS(stav) == (hra ? 0 : 2)) << stav;
      EXPECT_EQ(pred, obsah_slozky());
    }
  }
}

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
  EXPECT_NE(text_souboru("chyby").find("could not be saved to \"TARVIK.DAT\": the file is read-only"), std::string::npos);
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
