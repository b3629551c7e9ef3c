// dama-engine selfplay keeps to its own working folder: without one it stops before any game,
// and a request to end removes the folder as a normal end does.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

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

// The folder where the working folder would be is full: the soak stops with status 2 and the
// user's own saved game is left alone. It needs a file system of its own, so root.
TEST(Selfplay, WithoutAWorkingFolderNothingOfTheUsersIsTouched) {
  if (std::system("unshare -m true 2>/dev/null") != 0) GTEST_SKIP() << "no mount namespace to be had";
  const ScratchFolder slozka("selfplay-data");
  ASSERT_FALSE(slozka.path().empty());
  const fs::path& data = slozka.path();
  fs::create_directories(data / "dama");
  std::ofstream(data / "dama" / "TARVIK.DAT") << "the user's game";
  const std::string prikaz = "unshare -m sh -c 'mount -t tmpfs -o size=64k,nr_inodes=2 tmpfs /dev/shm && "
                             "XDG_DATA_HOME=" + data.string() + " " + DAMA_ENGINE +
                             " selfplay --games 1 --threads 1 >/dev/null 2>" + data.string() + "/chyby'";
  const int s = std::system(prikaz.c_str());
  EXPECT_TRUE(WIFEXITED(s) && WEXITSTATUS(s) == 2) << s;
  EXPECT_NE(precti(data.string() + "/chyby").find("working folder"), std::string::npos) << precti(data.string() + "/chyby");
  EXPECT_EQ("the user's game", precti((data / "dama" / "TARVIK.DAT").string()));
  EXPECT_EQ(1, std::distance(fs::directory_iterator(data / "dama"), fs::directory_iterator()));
}

}  // namespace
