// The operating system's part: replacing a file whole, reading only a regular file, moving a
// file aside, private folders, the program's folder, a request to end.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/os.h"
#include "platform/system.h"
#include "tests/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> obsah(const fs::path& soubor) {
  std::ifstream f(soubor, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

class Os : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(slozka_.empty()) << "no folder of the test's own"; }
  const ScratchFolder scratch_{"platform-os"};
  const fs::path slozka_ = scratch_.path();
};

// Every byte value goes through unchanged, line ends included.
TEST_F(Os, ReplaceFileMakesAndReplacesWholeFiles) {
  const fs::path soubor = slozka_ / "TARVIK.DAT";
  std::vector<unsigned char> prvni(256);
  for (int i = 0; i < 256; ++i) prvni[i] = static_cast<unsigned char>(i);
  ASSERT_EQ("", replace_file(soubor, prvni));
  EXPECT_EQ(obsah(soubor), prvni);
  const std::vector<unsigned char> druhy{'\n', '\r', 0, 26};
  ASSERT_EQ("", replace_file(soubor, druhy)) << "a second save must replace the first";
  EXPECT_EQ(obsah(soubor), druhy);
  ASSERT_EQ("", replace_file(soubor, {}));
  EXPECT_EQ(fs::file_size(soubor), 0u);
  EXPECT_EQ(std::distance(fs::directory_iterator(slozka_), fs::directory_iterator()), 1)
      << "a temporary file was left beside the file";
}

TEST_F(Os, ReplaceFileReportsFailureAndLeavesWhatWasThere) {
  const std::vector<unsigned char> bajty{1, 2, 3};
  EXPECT_NE("", replace_file(slozka_ / "missing" / "TARVIK.DAT", bajty));
  EXPECT_FALSE(fs::exists(slozka_ / "missing"));

  const fs::path slozka_misto_souboru = slozka_ / "TARVIK.DAT";
  fs::create_directories(slozka_misto_souboru / "inside");
  EXPECT_NE("", replace_file(slozka_misto_souboru, bajty));
  EXPECT_TRUE(fs::is_directory(slozka_misto_souboru / "inside"));
  EXPECT_EQ(std::distance(fs::directory_iterator(slozka_), fs::directory_iterator()), 1)
      << "the temporary file of a failed replacement was left behind";
}

// Links planted at the names a temporary file could take lead nowhere the replacement writes:
// the other file keeps its bytes and the file is a file, not a link.
TEST_F(Os, ReplaceFileGoesThroughNoPlantedLink) {
  const fs::path soubor = slozka_ / "T.DAT";
  const fs::path obet = slozka_ / "victim";
  std::ofstream(obet) << "the other file";
  const char* nastrazene[] = {"T.DAT.tmp", "T.DAT~", "T.DAT.new", ".T.DAT.swp"};
  for (const char* jmeno : nastrazene) fs::create_symlink(obet, slozka_ / jmeno);
  for (int i = 0; i < 20; ++i) ASSERT_EQ("", replace_file(soubor, std::vector<unsigned char>(50, 'x')));
  EXPECT_EQ(obsah(obet), (std::vector<unsigned char>{'t', 'h', 'e', ' ', 'o', 't', 'h', 'e', 'r', ' ', 'f', 'i', 'l', 'e'}));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(soubor)));
  EXPECT_EQ(std::distance(fs::directory_iterator(slozka_), fs::directory_iterator()),
            static_cast<long>(std::size(nastrazene)) + 2);
}

// A temporary file a killed replacement left, whose writer no longer runs, goes at the next
// replacement; a running writer's, and everything else of a like name, stays.
TEST_F(Os, ReplaceFileRemovesOnlyTheTemporaryFilesOfWritersGone) {
  const fs::path soubor = slozka_ / "T.DAT";
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  ASSERT_GT(ended, 0);
  ASSERT_EQ(ended, waitpid(ended, nullptr, 0));
  const std::string gone = std::to_string(ended), here = std::to_string(getpid());
  std::ofstream(slozka_ / "elsewhere") << "x";
  const std::vector<std::string> zustanou = {"T.DAT." + here + ".a1B2c3", "T.DAT.broken", "T.DAT.abcdef",
                                             "T.DAT." + gone + ".abcdefg", "U.DAT." + gone + ".a1B2c3"};
  for (const std::string& jmeno : zustanou) std::ofstream(slozka_ / jmeno) << "x";
  std::ofstream(slozka_ / ("T.DAT." + gone + ".a1B2c3")) << "x";
  fs::create_symlink(slozka_ / "elsewhere", slozka_ / ("T.DAT." + gone + ".zzzzzz"));
  ASSERT_EQ("", replace_file(soubor, std::vector<unsigned char>{1}));
  EXPECT_FALSE(fs::exists(slozka_ / ("T.DAT." + gone + ".a1B2c3")));
  for (const std::string& jmeno : zustanou) EXPECT_TRUE(fs::exists(slozka_ / jmeno)) << jmeno;
  EXPECT_TRUE(fs::is_symlink(slozka_ / ("T.DAT." + gone + ".zzzzzz")));
}

// A new file is its owner's alone; a replaced one keeps what its owner gave it.
TEST_F(Os, ReplaceFileKeepsThePermissionsOfTheFile) {
  const fs::path novy = slozka_ / "new.dat", stary = slozka_ / "old.dat";
  ASSERT_EQ("", replace_file(novy, std::vector<unsigned char>{1}));
  EXPECT_EQ(fs::status(novy).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  std::ofstream(stary) << "x";
  const fs::perms dane = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(stary, dane);
  ASSERT_EQ("", replace_file(stary, std::vector<unsigned char>{2}));
  EXPECT_EQ(fs::status(stary).permissions(), dane);
}

// Writers at once each have their own temporary file: every one succeeds, the file is always
// one writer's whole, and nothing is left beside it.
TEST_F(Os, WritersAtOnceLeaveOneWholeFile) {
  const fs::path soubor = slozka_ / "TARVIK.DAT";
  constexpr int kPisaru = 4, kZapisu = 100;
  std::vector<std::vector<unsigned char>> obsahy;
  for (int p = 0; p < kPisaru; ++p) obsahy.emplace_back(2000 + 500 * p, static_cast<unsigned char>('a' + p));
  std::vector<int> selhani(kPisaru, 0);
  std::vector<std::thread> pisari;
  for (int p = 0; p < kPisaru; ++p)
    pisari.emplace_back([&, p] {
      for (int i = 0; i < kZapisu; ++i) selhani[p] += !replace_file(soubor, obsahy[p]).empty();
    });
  int celych = 0;
  for (int i = 0; i < 200; ++i) {
    const std::vector<unsigned char> ted = obsah(soubor);
    celych += ted.empty() || std::find(obsahy.begin(), obsahy.end(), ted) != obsahy.end();
  }
  for (std::thread& t : pisari) t.join();
  EXPECT_EQ(celych, 200) << "a reader saw a file no writer wrote";
  EXPECT_EQ(selhani, std::vector<int>(kPisaru, 0));
  EXPECT_NE(std::find(obsahy.begin(), obsahy.end(), obsah(soubor)), obsahy.end());
  EXPECT_EQ(std::distance(fs::directory_iterator(slozka_), fs::directory_iterator()), 1);
}

// Only a regular file is read, and nothing else makes the reader wait: a FIFO with no writer
// answers at once.
TEST_F(Os, ReadRegularFileReadsFilesAndRefusesTheRest) {
  std::ofstream(slozka_ / "file") << "abcdef";
  ASSERT_EQ(0, mkfifo((slozka_ / "fifo").c_str(), 0600));
  fs::create_directory(slozka_ / "folder");
  fs::create_symlink(slozka_ / "file", slozka_ / "link");
  struct Pripad {
    fs::path cesta;
    size_t mez;
    const char* chyba;
    const char* bajty;
  };
  const Pripad pripady[] = {
      {slozka_ / "file", 100, "", "abcdef"},
      {slozka_ / "file", 3, "", "abcd"},  // one byte more than the limit tells a longer file
      {slozka_ / "link", 100, "", "abcdef"},
      {slozka_ / "missing", 100, "does not exist", ""},
      {slozka_ / "fifo", 100, "is not a regular file", ""},
      {slozka_ / "folder", 100, "is not a regular file", ""},
      {"/dev/null", 100, "is not a regular file", ""},
  };
  for (const Pripad& p : pripady) {
    SCOPED_TRACE(p.cesta.string());
    std::future<FileBytes> vysledek = std::async(std::launch::async, read_regular_file, p.cesta, p.mez);
    if (vysledek.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
      ADD_FAILURE() << "the read waits for a writer";
      close(open((slozka_ / "fifo").c_str(), O_WRONLY | O_NONBLOCK));  // which lets it go
    }
    const FileBytes cteni = vysledek.get();
    EXPECT_EQ(cteni.error, p.chyba);
    EXPECT_EQ(std::string(cteni.bytes.begin(), cteni.bytes.end()), p.bajty);
  }
}

// A file moved aside takes the first free name and never replaces an earlier one.
TEST_F(Os, MoveAsideTakesTheFirstFreeName) {
  const fs::path soubor = slozka_ / "TARVIK.DAT";
  for (const char* cekane : {"TARVIK.DAT.broken", "TARVIK.DAT.broken.1", "TARVIK.DAT.broken.2"}) {
    std::ofstream(soubor) << cekane;
    EXPECT_EQ(move_aside(soubor, ".broken"), slozka_ / cekane);
    EXPECT_FALSE(fs::exists(soubor));
  }
  for (const char* jmeno : {"TARVIK.DAT.broken", "TARVIK.DAT.broken.1", "TARVIK.DAT.broken.2"}) {
    const std::vector<unsigned char> d = obsah(slozka_ / jmeno);
    EXPECT_EQ(std::string(d.begin(), d.end()), jmeno) << "an earlier file was replaced";
  }
  EXPECT_TRUE(move_aside(slozka_ / "missing", ".broken").empty());
}

void nic_nedelej() {}

// The first request goes to the routine, which here does nothing, as a program stuck in a wait
// would; the second ends the program by the signal itself.
TEST_F(Os, ASecondStopRequestEndsTheProgram) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    int trubka[2];
    ASSERT_EQ(0, pipe(trubka));
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      on_stop_request(nic_nedelej);
      if (!std::freopen("/dev/null", "w", stderr)) _exit(3);
      [[maybe_unused]] const ssize_t n = write(trubka[1], "r", 1);
      for (int i = 0; i < 100; ++i) sleep(1);
      _exit(4);
    }
    char r = 0;
    ASSERT_EQ(1, read(trubka[0], &r, 1));
    close(trubka[0]);
    close(trubka[1]);
    kill(pid, signal);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    int stav = 0;
    EXPECT_EQ(0, waitpid(pid, &stav, WNOHANG)) << "the first request ended the program";
    kill(pid, signal);
    ASSERT_EQ(pid, waitpid(pid, &stav, 0));
    EXPECT_TRUE(WIFSIGNALED(stav) && WTERMSIG(stav) == signal) << stav;
  }
}

TEST_F(Os, PrivateFoldersAreNewAndTheOwnersOnly) {
  const fs::path a = make_private_folder(slozka_, "probe-");
  const fs::path b = make_private_folder(slozka_, "probe-");
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  EXPECT_NE(a, b);
  EXPECT_EQ(a.parent_path(), slozka_);
  EXPECT_EQ(a.filename().string().rfind("probe-", 0), 0u);
  EXPECT_TRUE(fs::is_empty(a));
  EXPECT_EQ(fs::status(a).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
  EXPECT_TRUE(make_private_folder(slozka_ / "missing", "probe-").empty());
}

// An unpacked archive keeps the resource files beside the program.
TEST_F(Os, ResourcesAreFoundBesideTheProgram) {
  const fs::path folder = program_folder();
  ASSERT_TRUE(fs::exists(folder / "test_platform")) << folder;
  const fs::path probe = folder / "probe-beside.cfg";
  std::ofstream(probe) << "x";
  const fs::path here = fs::current_path();
  fs::current_path(slozka_);
  EXPECT_EQ(fs::path(resource_path("probe-beside.cfg")), probe);
  fs::current_path(here);
  fs::remove(probe);
}

}  // namespace
