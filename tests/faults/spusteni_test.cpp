// Start-up failures: no picture file, no display. Each gives its message, a failure's exit
// status and one line on standard error naming the cause, without a crash or a hang, and leaves
// the saved game as it was. A palette file that cannot be read. The real program's few
// arguments.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "display/grutiny.h"
#include "display/panel.h"
#include "tests/faults/poruchy.h"

namespace hra {
namespace {

constexpr const char* ZPRAVA_OBRAZKU = "Chyba pri nacteni dat ze souboru TARVIK.OBR";
constexpr const char* ZPRAVA_GRAFIKY = "Chyba: nedostupny soubor egavga.bgi\nzmackni cokoliv:\n";

std::string precti(const char* jmeno) {
  std::ifstream f(jmeno, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// fn in a child whose standard input is empty (a failure message then waits for no key), whose
// standard output goes to "vystup" and standard error to "chyby"; gives fn's exit status, or -1
// after a crash or a hang, which ends the child after 60 seconds.
int v_potomkovi_s_vystupem(const std::function<int()>& fn) {
  const int stav = poruchy::v_potomkovi([&fn] {
    alarm(60);
    if (!std::freopen("/dev/null", "r", stdin) || !std::freopen("vystup", "w", stdout) ||
        !std::freopen("chyby", "w", stderr)) {
      return 98;
    }
    return fn();
  });
  return WIFEXITED(stav) ? WEXITSTATUS(stav) : -1;
}

struct Selhani {
  const char* nazev;
  void (*priprav)();
  int status;
  const char* zprava;
  const char* pricina;
};

const Selhani selhani[] = {
    // A picture file here that holds nothing hides the one the build made.
    {"obrazky_bez_dat", [] { std::ofstream("tarvik.obr"); }, 1, ZPRAVA_OBRAZKU,
     "dama: tarvik.obr is damaged: the picture at byte 0 has no size\n"},
    {"obrazky_useknute",
     [] {
       const std::string cely = precti(DAMA_BINARY_DIR "/data/tarvik.obr");
       std::ofstream("tarvik.obr", std::ios::binary) << cely.substr(0, 3000);
     },
     1, ZPRAVA_OBRAZKU, "dama: tarvik.obr is damaged: the picture at byte 2816 is cut short\n"},
    // A FIFO would keep the opening waiting for a writer: it is refused as no file.
    {"obrazky_fifo", [] { ASSERT_EQ(0, mkfifo("tarvik.obr", 0600)); }, 1, ZPRAVA_OBRAZKU,
     "dama: tarvik.obr is not a regular file\n"},
    // The headless backend has no cause to tell.
    {"bez_displeje", [] { headless::fail_graphics(true); }, 1, ZPRAVA_GRAFIKY, ""},
};

class Spusteni : public Hra, public ::testing::WithParamInterface<Selhani> {};

TEST_P(Spusteni, MessageStatusAndSavedGameUnchanged) {
  Zaznam z;
  z.mod = MOD_HRAC_HRAC;
  zacni_z(z);
  const std::vector<unsigned char> stara = soubor();
  GetParam().priprav();
  EXPECT_EQ(GetParam().status, v_potomkovi_s_vystupem([this] { return hraj(); }));
  EXPECT_EQ(GetParam().zprava, precti("vystup"));
  EXPECT_EQ(GetParam().pricina, precti("chyby"));
  EXPECT_EQ(stara, soubor());
}

INSTANTIATE_TEST_SUITE_P(Poruchy, Spusteni, ::testing::ValuesIn(selhani),
                         [](const auto& i) { return std::string(i.param.nazev); });

// The palette file is optional: a FIFO in its place, which would keep the opening waiting for a
// writer, is passed over as a missing one is, and the game plays the move and saves it.
TEST_F(Hra, AFifoInPlaceOfThePaletteFileIsPassedOver) {
  ASSERT_EQ(0, mkfifo("setpal.cfg", 0600));
  Zaznam z;
  z.mod = MOD_HRAC_HRAC;
  zacni_z(z);
  tah("c3", "d4");
  EXPECT_EQ(0, v_potomkovi_s_vystupem([this] { return hraj(); }));
  EXPECT_EQ("", precti("chyby"));
  EXPECT_EQ(120u + 66 + 1, soubor().size()) << "the game with its move";
}

// A picture file that is not there at all: the loader's own path, as the program would take
// it if the build had not made one.
TEST_F(Hra, MissingPicturesGiveAMessageAndStatus1) {
  EXPECT_EQ(1, v_potomkovi_s_vystupem([] {
    try {
      obraz("zadny_takovy.obr", 0);
    } catch (const headless::Exit& e) {
      return e.status;
    }
    return 97;
  }));
  EXPECT_EQ(ZPRAVA_OBRAZKU, precti("vystup"));
  EXPECT_EQ("dama: zadny_takovy.obr does not exist\n", precti("chyby"));
}

// The real program with no display to open a window on, and no sound card or session either:
// the cause in one line, and nothing from the libraries below.
TEST_F(Hra, TheRealProgramWithoutADisplay) {
  const char* program = DAMA_BINARY_DIR "/dama";
  if (!std::filesystem::exists(program)) GTEST_SKIP() << "no windowed game in this build";
  Zaznam z;
  z.mod = MOD_HRAC_HRAC;
  zacni_z(z);
  const std::vector<unsigned char> stara = soubor();
  const int stav = v_potomkovi_s_vystupem([program] {
    for (const char* promenna : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR"}) unsetenv(promenna);
    execl(program, program, static_cast<char*>(nullptr));
    return 96;
  });
  EXPECT_EQ(1, stav) << "-1 is a crash";
  EXPECT_EQ(ZPRAVA_GRAFIKY, precti("vystup"));
  EXPECT_EQ("dama: no display: DISPLAY is not set, nor WAYLAND_DISPLAY\n", precti("chyby"));
  EXPECT_EQ(stara, soubor());
}

// DAMA_THREADS that is no number of threads is said in one line and passed over; a good one
// says nothing. The program then goes on as ever, here to the missing display.
TEST_F(Hra, ABadThreadCountIsSaidOnceAndPassedOver) {
  const char* program = DAMA_BINARY_DIR "/dama";
  if (!std::filesystem::exists(program)) GTEST_SKIP() << "no windowed game in this build";
  const std::pair<const char*, bool> hodnoty[] = {{"0", true},  {"abc", true}, {"-5", true}, {"3x", true},
                                                  {" 2", true}, {"2", false},  {"1", false}, {"99999999999999999999", false}};
  for (const auto& [hodnota, spatna] : hodnoty) {
    SCOPED_TRACE(hodnota);
    const int stav = v_potomkovi_s_vystupem([program, hodnota] {
      if (!std::freopen("chyby", "w", stderr)) return 95;
      setenv("DAMA_THREADS", hodnota, 1);
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      setenv("SDL_VIDEODRIVER", "x11", 1);
      execl(program, program, static_cast<char*>(nullptr));
      return 96;
    });
    EXPECT_EQ(1, stav);
    const std::string chyby = precti("chyby");
    const std::string varovani = std::string("dama: DAMA_THREADS is a number of threads from 1 up, not \"") + hodnota + "\"";
    EXPECT_EQ(spatna, chyby.find(varovani) != std::string::npos) << chyby;
    size_t radku = 0;
    for (size_t i = chyby.find("DAMA_THREADS"); i != std::string::npos; i = chyby.find("DAMA_THREADS", i + 1)) ++radku;
    EXPECT_EQ(spatna ? 1u : 0u, radku) << chyby;
  }
}

// Without arguments the game continues; --help and --version answer and end; --host and
// --join need an address that leads to a game; anything else is refused.
TEST_F(Hra, TheRealProgramsArguments) {
  const char* program = DAMA_BINARY_DIR "/dama";
  if (!std::filesystem::exists(program)) GTEST_SKIP() << "no windowed game in this build";
  struct Pripad {
    std::vector<const char*> argumenty;
    int status;
    const char* vystup_zacina;
    const char* chyby_zacinaji;
  };
  const Pripad pripady[] = {
      {{"--help"}, 0, "usage: dama [--help | --version | --host URL | --join LINK]\n", ""},
      {{"--version"}, 0, "dama " DAMA_VERSION "\n", ""},
      {{"--hlep"}, 2, "", "dama: unknown argument \"--hlep\"\nusage: dama"},
      {{"TARVIK.DAT"}, 2, "", "dama: unknown argument \"TARVIK.DAT\"\nusage: dama"},
      {{"--join"}, 2, "", "dama: unknown argument \"--join\"\nusage: dama"},
      {{"--join", "ftp://example.org/#game=00"}, 2, "", "dama: not an http:// or https:// address"},
      {{"--join", "http://127.0.0.1:1/"}, 2, "", "dama: the link names no game (#game=...)"},
      {{"--join", "http://127.0.0.1:1/#game=../x"}, 2, "",
       "dama: the link names no game (#game=...)"},
      // Port 1 of the loopback: nothing listens there.
      {{"--join", "http://127.0.0.1:1/#game=00ff"}, 2, "", "dama: cannot reach the server"},
      {{"--join", "https://127.0.0.1:1/#game=00ff"}, 2, "", "dama: cannot reach the server"},
      {{"--host", "http://127.0.0.1:1/"}, 2, "", "dama: the server made no game"},
  };
  for (const Pripad& p : pripady) {
    const int stav = v_potomkovi_s_vystupem([program, &p] {
      unsetenv("DISPLAY");  // should the game start after all, it ends at once
      std::vector<char*> argv{const_cast<char*>(program)};
      for (const char* a : p.argumenty) argv.push_back(const_cast<char*>(a));
      argv.push_back(nullptr);
      execv(program, argv.data());
      return 96;
    });
    const std::string jak = p.argumenty.back();
    EXPECT_EQ(p.status, stav) << jak;
    EXPECT_TRUE(precti("vystup").starts_with(p.vystup_zacina)) << jak << ": " << precti("vystup");
    const std::string chyby = precti("chyby");
    EXPECT_TRUE(*p.chyby_zacinaji ? chyby.starts_with(p.chyby_zacinaji) : chyby.empty())
        << jak << ": " << chyby;
  }
}

}  // namespace
}  // namespace hra
