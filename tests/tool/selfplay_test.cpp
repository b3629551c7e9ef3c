// dama-engine selfplay keeps to its own working folder: without one it stops before any game,
// a request to end removes the folder as a normal end does, and the folder of a killed soak is
// removed by the next.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/tool/spust.h"

namespace {

namespace fs = std::filesystem;

// The working folder of a running process, once it has gone there.
fs::path slozka_procesu(pid_t pid) {
  for (int i = 0; i < 500; ++i) {
    std::error_code chyba;
    const fs::path kde = fs::read_symlink("/proc/" + std::to_string(pid) + "/cwd", chyba);
    if (!chyba && kde.filename().string().starts_with("dama-selfplay-")) return kde;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return {};
}

TEST(Selfplay, ARequestToEndRemovesTheWorkingFolder) {
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) _exit(98);
      execl(DAMA_ENGINE, DAMA_ENGINE, "selfplay", "--games", "100000", "--threads", "1", static_cast<char*>(nullptr));
      _exit(97);
    }
    const fs::path slozka = slozka_procesu(pid);
    ASSERT_FALSE(slozka.empty()) << "the soak never went to its folder";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(pid, signal);
    int stav = 0;
    ASSERT_EQ(pid, waitpid(pid, &stav, 0));
    EXPECT_TRUE(WIFEXITED(stav) && WEXITSTATUS(stav) == 2) << stav;
    EXPECT_FALSE(fs::exists(slozka));
  }
}

// The file system where the working folder would be is full, of blocks or of files: the soak
// stops before any game with status 2 and one line, and the user's own saved game is left
// alone. It needs a file system of its own, so root.
TEST(Selfplay, WithoutAWorkingFolderNothingOfTheUsersIsTouched) {
  if (std::system("unshare -m true 2>/dev/null") != 0) GTEST_SKIP() << "no mount namespace to be had";
  struct Plny {
    const char* pripojeni;  // the mount on /dev/shm, filled
    const char* radek;      // how the line on standard error begins
  };
  const Plny pripady[] = {
      {"mount -t tmpfs -o size=64k tmpfs /dev/shm && "
       "{ dd if=/dev/zero of=/dev/shm/plno bs=4k 2>/dev/null; true; }",
       "dama-engine selfplay: no space for the working folder in /dev/shm\n"},
      {"mount -t tmpfs -o nr_inodes=2 tmpfs /dev/shm",
       "dama-engine selfplay: cannot write a saved game in the working folder "
       "/dev/shm/dama-selfplay-"},
  };
  for (const Plny& p : pripady) {
    SCOPED_TRACE(p.pripojeni);
    const ScratchFolder slozka("selfplay-data");
    ASSERT_FALSE(slozka.path().empty());
    const fs::path& data = slozka.path();
    fs::create_directories(data / "dama");
    std::ofstream(data / "dama" / "TARVIK.DAT") << "the user's game";
    const std::string prikaz = "unshare -m sh -c '" + std::string(p.pripojeni) +
                               " && XDG_DATA_HOME=" + data.string() + " " + DAMA_ENGINE +
                               " selfplay --games 1 --threads 1 >" + data.string() + "/vystup 2>" +
                               data.string() + "/chyby'";
    const int s = std::system(prikaz.c_str());
    EXPECT_TRUE(WIFEXITED(s) && WEXITSTATUS(s) == 2) << s;
    const std::string chyby = precti(data.string() + "/chyby");
    EXPECT_TRUE(chyby.starts_with(p.radek)) << chyby;
    EXPECT_EQ(1, std::count(chyby.begin(), chyby.end(), '\n')) << chyby;
    EXPECT_EQ("", precti(data.string() + "/vystup"));
    EXPECT_EQ("the user's game", precti((data / "dama" / "TARVIK.DAT").string()));
    EXPECT_EQ(1, std::distance(fs::directory_iterator(data / "dama"), fs::directory_iterator()));
  }
}

// A soak that was killed leaves its working folder behind; the next one removes it once its
// writer is gone (the process of the id in its name has ended; a folder of a name without an
// id has not changed for a day), and never the folder of a soak that runs, a link, or what
// is not the user's own.
TEST(Selfplay, TheFoldersOfKilledSoaksGoAndNoOtherOne) {
  if (!fs::is_directory("/dev/shm")) GTEST_SKIP() << "no /dev/shm";
  std::fflush(nullptr);
  const pid_t mrtvy = fork();
  if (mrtvy == 0) _exit(0);
  ASSERT_EQ(mrtvy, waitpid(mrtvy, nullptr, 0));
  const std::string predpona = "/dev/shm/dama-selfplay-";
  const std::string zivy = std::to_string(getpid()) + "-", mrtvy_id = std::to_string(mrtvy) + "-";
  const ScratchFolder cizi_cil("selfplay-cil");
  ASSERT_FALSE(cizi_cil.path().empty());
  enum class Druh { Slozka, Odkaz, Cizi };
  struct Pripad {
    const char* nazev;
    std::string id;  // after the prefix, before the random letters
    Druh druh;
    bool stara;  // unchanged for two days
    bool zustane;
    fs::path cesta = {};
  };
  std::vector<Pripad> pripady = {
      {"a dead writer's", mrtvy_id, Druh::Slozka, false, false},
      {"a live writer's, unchanged for long", zivy, Druh::Slozka, true, true},
      {"one without an id, unchanged for long", "", Druh::Slozka, true, false},
      {"one without an id, changed just now", "", Druh::Slozka, false, true},
      {"a link named as a dead writer's folder", mrtvy_id, Druh::Odkaz, false, true},
  };
  if (geteuid() == 0)
    pripady.push_back({"another user's, of a dead writer", mrtvy_id, Druh::Cizi, false, true});
  for (Pripad& p : pripady) {
    std::string vzor = predpona + p.id + "XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(vzor.data()));
    p.cesta = vzor;
    std::ofstream(p.cesta / "TARVIK.DAT") << "a soak's game";
    if (p.druh == Druh::Odkaz) {
      fs::remove_all(p.cesta);
      fs::create_directory_symlink(cizi_cil.path(), p.cesta);
    } else if (p.druh == Druh::Cizi) {
      ASSERT_EQ(0, chown(p.cesta.c_str(), 65534, 65534));
    }
    if (p.stara)
      fs::last_write_time(p.cesta, fs::file_time_type::clock::now() - std::chrono::hours(48));
  }
  std::ofstream(cizi_cil.path() / "TARVIK.DAT") << "kept";

  const Vysledek v = spust("selfplay --games 1 --threads 1");
  EXPECT_EQ(0, v.status) << v.chyby;
  for (const Pripad& p : pripady) {
    EXPECT_EQ(p.zustane, fs::exists(fs::symlink_status(p.cesta))) << p.nazev;
    std::error_code chyba;
    fs::remove_all(p.cesta, chyba);
  }
  EXPECT_EQ("kept", precti((cizi_cil.path() / "TARVIK.DAT").string())) << "the link was followed";
}

}  // namespace
