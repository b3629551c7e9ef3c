// The save at the end of the program under faults: killed at random moments while it saves,
// a folder it may not write, a disk that is full. The game saved before always survives whole.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <thread>

#include "core/stav.h"
#include "display/sachovnice.h"
#include "display/tahy.h"
#include "display/uvod.h"
#include "display/zaznam.h"
#include "game/ddama.h"
#include "input/hodiny.h"
#include "input/ovladani.h"
#include "tests/faults/poruchy.h"

namespace hra {
namespace {

using poruchy::v_potomkovi;

// Two games the saves alternate between: a new one, and one with a long take-back record
// whose save takes a while.
void hra(bool dlouha) {
  zakl_nast();
  hrac = dlouha ? 2 : 1;
  rotace = 1;
  mod = MOD_HRAC_PC;
  styl = STYL_NORMAL;
  cas_n[0] = 10;
  odkud = kam = 99;
  std::memset(tah_a, 0, 6);
  u_vratit = 0;
  if (!dlouha) return;
  for (; u_vratit < 300 * 66; u_vratit += 66) {
    vratit[u_vratit] = static_cast<unsigned char>(u_vratit / 66 % 2 + 1);
    vratit[u_vratit + 1] = 0;
    std::memcpy(vratit + u_vratit + 2, pole + 9, 64);
  }
}

TEST_F(Hra, AKillDuringTheSaveLeavesTheOldOrTheNewGameWhole) {
  vratit = static_cast<unsigned char*>(std::calloc(VELIKOST_VRATIT, 1));
  hra(true);
  zapis();
  const std::vector<unsigned char> b = soubor();
  hra(false);
  zapis();
  const std::vector<unsigned char> a = soubor();
  std::mt19937 nahoda(5);
  int behem_ukladani = 0, starych = 0, novych = 0;
  for (int pokus = 0; pokus < 40; ++pokus) {
    // A temporary file after the kill is then one the killed save had begun.
    for (const auto& f : std::filesystem::directory_iterator("."))
      if (f.path().filename().string().starts_with("TARVIK.DAT.")) std::filesystem::remove(f.path());
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      // The program's own shutdown, the farewell box with its save, over and over.
      vratit = static_cast<unsigned char*>(std::calloc(VELIKOST_VRATIT, 1));
      for (int i = 0;; ++i) {
        hra(i % 2 == 0);
        rozlouceni();
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(nahoda() % 20000));
    kill(pid, SIGKILL);
    int stav = 0;
    waitpid(pid, &stav, 0);
    ASSERT_TRUE(WIFSIGNALED(stav) && WTERMSIG(stav) == SIGKILL)
        << "the saving program ended by itself, status " << stav;
    behem_ukladani += docasny();
    const std::vector<unsigned char> d = soubor();
    ASSERT_TRUE(d == a || d == b) << "killed after " << pokus << " kills: a file of " << d.size()
                                  << " bytes that is neither game";
    (d == a ? starych : novych) += 1;
    ASSERT_TRUE(poruchy::ulozena_hra_se_cte());
  }
  EXPECT_GT(behem_ukladani, 0) << "no kill landed while a save was under way";
  RecordProperty("kills_during_a_save", behem_ukladani);
  RecordProperty("old_game_left", starych);
  RecordProperty("new_game_left", novych);
}

// The whole program in a child: the intro, C3-D4, the end with its save. The child's status is
// the program's, or 10 more when the main loop did not end as it should.
int hraj_c3_d4(Hra& hra) {
  tah("c3", "d4");
  const int stav = hra.hraj();
  return konec == 1 ? stav : stav + 10;
}

// The pictures beside the game, so that the program finds them whatever it may read.
void obrazky_sem() {
  std::filesystem::copy_file(DAMA_BINARY_DIR "/data/tarvik.obr", "tarvik.obr");
}

TEST_F(Hra, AReadOnlyFolderKeepsTheOldGameAndEndsNormally) {
  Zaznam z;
  z.mod = MOD_HRAC_HRAC;
  zacni_z(z);
  const std::vector<unsigned char> stara = soubor();
  obrazky_sem();
  ASSERT_EQ(0, chmod(".", 0555));
  const int stav = v_potomkovi([this] {
    // Root writes anywhere; as nobody the folder's permissions hold.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 77;
    if (access(".", W_OK) == 0) return 78;
    return hraj_c3_d4(*this);
  });
  chmod(".", 0755);
  ASSERT_TRUE(WIFEXITED(stav));
  if (WEXITSTATUS(stav) == 77 || WEXITSTATUS(stav) == 78) GTEST_SKIP() << "cannot take the write permission away";
  EXPECT_EQ(0, WEXITSTATUS(stav));
  EXPECT_EQ(stara, soubor());
  EXPECT_FALSE(docasny());
}

TEST_F(Hra, AFullDiskKeepsTheOldGameAndEndsNormally) {
  Zaznam z;
  z.mod = MOD_HRAC_HRAC;
  zacni_z(z);
  const std::vector<unsigned char> stara = soubor();
  const int stav = v_potomkovi([this] {
    // No file may grow past 150 bytes: the new game, 187 bytes, does not fit.
    const rlimit mez{150, 150};
    if (setrlimit(RLIMIT_FSIZE, &mez) != 0) return 77;
    signal(SIGXFSZ, SIG_IGN);
    return hraj_c3_d4(*this);
  });
  ASSERT_TRUE(WIFEXITED(stav));
  ASSERT_NE(77, WEXITSTATUS(stav)) << "cannot limit the size of files";
  EXPECT_EQ(0, WEXITSTATUS(stav));
  EXPECT_EQ(stara, soubor());
  EXPECT_FALSE(docasny());
}

}  // namespace
}  // namespace hra
