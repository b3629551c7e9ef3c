// The game binary itself in a real window: passes the intro with the space bar, plays by
// clicks at screen positions, ends with Esc or with a close request, and leaves TARVIK.DAT.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/scratch_folder.h"
#include "tests/window/close_request.h"
#include "tests/window/xwd.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string cesta_prikazu() {
  const char* path = std::getenv("PATH");
  return path ? path : "/usr/bin:/bin";
}

bool je_nainstalovan(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

std::string vystup(const std::string& prikaz) {
  std::string text;
  FILE* roura = popen(prikaz.c_str(), "r");
  if (!roura) return text;
  char kus[1024];
  size_t n;
  while ((n = fread(kus, 1, sizeof kus, roura)) > 0) text.append(kus, n);
  pclose(roura);
  return text;
}

// A child process in its own folder, killed if it still runs at the end. Its standard output
// and error go to the file named, or nowhere; the standard descriptors listed it gets closed.
class Proces {
 public:
  Proces(const std::vector<std::string>& argv, const std::vector<std::string>& prostredi,
         const std::filesystem::path& adresar, const std::filesystem::path& vystup = {},
         const std::vector<int>& zavrene = {}) {
    pid_ = fork();
    if (pid_ != 0) return;
    const int nula = open("/dev/null", O_RDWR);
    const int ven = vystup.empty() ? nula : open(vystup.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(nula, STDIN_FILENO);
    dup2(ven, STDOUT_FILENO);
    dup2(ven, STDERR_FILENO);
    for (const int d : zavrene) close(d);
    if (chdir(adresar.c_str()) != 0) _exit(126);
    std::vector<char*> args, env;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : prostredi) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    execvpe(args[0], args.data(), env.data());
    _exit(127);
  }
  Proces(const Proces&) = delete;
  Proces& operator=(const Proces&) = delete;
  ~Proces() {
    if (pid_ > 0 && !stav_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  pid_t pid() const { return pid_; }

  // Asked to end, as a session ends it, so that it removes what it made (a server its socket
  // and lock); killed if it does not end in time.
  void ukonci() {
    if (pid_ > 0 && !stav_) {
      kill(pid_, SIGTERM);
      cekej(std::chrono::seconds(10));
    }
  }

  // The exit status, or nothing if the process has not ended in time.
  std::optional<int> cekej(std::chrono::milliseconds limit) {
    const auto konec = Clock::now() + limit;
    while (!stav_) {
      int raw = 0;
      if (waitpid(pid_, &raw, WNOHANG) == pid_) {
        stav_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      } else if (Clock::now() > konec) {
        return std::nullopt;
      } else {
        std::this_thread::sleep_for(10ms);
      }
    }
    return stav_;
  }

  bool bezi() { return !cekej(0ms); }

 private:
  pid_t pid_ = -1;
  std::optional<int> stav_;
};

constexpr int ZACATEK_ZAZNAMU = 23;  // where the decimal length of the take-back record starts

// The board of a saved game: the bytes of elements 0..82 after the record's length.
std::vector<unsigned char> deska_souboru(const std::vector<unsigned char>& d, size_t cislic) {
  const size_t od = ZACATEK_ZAZNAMU + cislic + 2 + 6;
  if (d.size() < od + 83) return {};
  return {d.begin() + static_cast<long>(od), d.begin() + static_cast<long>(od + 83)};
}

std::vector<unsigned char> zakladni_deska() {
  std::vector<unsigned char> deska(83, 15);
  deska[82] = 0;
  for (int r = 0; r < 8; ++r)
    for (int f = 0; f < 8; ++f)
      if ((r + f) % 2 == 0) deska[9 + 8 * r + f] = r < 3 ? 1 : r > 4 ? 5 : 0;
  return deska;
}

// A game against the computer with two moves already recorded, so that its next answer is
// searched, and the longest thinking time.
std::vector<unsigned char> hra_se_zaznamem() {
  std::vector<unsigned char> d(14, 0);
  d[13] = 36;
  for (int v : {1, 0, 0, 11, 2, 11, 59, 0, 0}) d.push_back(static_cast<unsigned char>(v));
  for (char c : std::string("132")) d.push_back(static_cast<unsigned char>(c));
  d.insert(d.end(), {99, 99, 0, 0, 0, 0, 0, 0});
  const std::vector<unsigned char> deska = zakladni_deska();
  d.insert(d.end(), deska.begin(), deska.end());
  for (int strana : {2, 1}) {
    d.push_back(static_cast<unsigned char>(strana));
    d.push_back(0);
    d.insert(d.end(), deska.begin() + 9, deska.begin() + 73);
  }
  d.push_back(0);
  for (char c : std::string("-752")) d.push_back(static_cast<unsigned char>(c));
  return d;
}

// C3 and D4 in the board's screen places with White at the bottom.
constexpr int C3_X = 165, C3_Y = 305, D4_X = 215, D4_Y = 255;
constexpr int ROTACE_X = 535, ROTACE_Y = 174;  // the middle of the " rotace" button

class Okno : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const char* program : {"Xvfb", "xdotool"})
      if (!je_nainstalovan(program)) chybi_ = program;
    if (chybi_.empty()) displej_ = spust_server(server_);
  }

  // An Xvfb server of its own and its display, empty if it did not start. 1024x768 holds the
  // window at scale 1 only. Without -noreset the server starts afresh whenever its last client
  // leaves, and a game connecting just then finds no display.
  static std::string spust_server(std::optional<Proces>& server) {
    int roura[2];
    if (pipe(roura) != 0) return {};
    server.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(roura[1]), "-screen", "0",
                                            "1024x768x24", "-nolisten", "tcp", "-noreset"},
                   std::vector<std::string>{"PATH=" + cesta_prikazu()}, std::filesystem::temp_directory_path());
    close(roura[1]);
    std::string cislo;
    pollfd p{roura[0], POLLIN, 0};
    char c;
    while (poll(&p, 1, 10000) > 0 && read(roura[0], &c, 1) == 1 && c != '\n') cislo += c;
    close(roura[0]);
    return cislo.empty() ? std::string() : ":" + cislo;
  }
  static void TearDownTestSuite() {
    if (server_) server_->ukonci();
    server_.reset();
  }

  void SetUp() override {
    if (!chybi_.empty()) GTEST_SKIP() << chybi_ << " is not installed";
    ASSERT_FALSE(displej_.empty()) << "Xvfb did not start";
    displej_hry_ = displej_;
    ASSERT_FALSE(adresar_.empty()) << "no folder of the test's own";
  }
  void TearDown() override {
    hra_.reset();
    if (HasFailure()) std::cerr << "The game's output:\n" << vystup_hry() << "\n";
  }

  std::string vystup_hry() const {
    std::ifstream f(adresar_ / "vystup.txt");
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }

  // The game on displej_hry_, with the environment's settings given and the standard
  // descriptors listed closed.
  void spust(const std::vector<std::string>& nastaveni = {"SDL_AUDIODRIVER=dummy"},
             const std::vector<int>& zavrene = {}) {
    std::vector<std::string> env = {"PATH=" + cesta_prikazu(), "DISPLAY=" + displej_hry_,
                                    "XDG_DATA_HOME=" + adresar_.string()};
    env.insert(env.end(), nastaveni.begin(), nastaveni.end());
    for (const char* nechat : {"TSAN_OPTIONS", "ASAN_OPTIONS", "UBSAN_OPTIONS"})
      if (const char* hodnota = std::getenv(nechat)) env.push_back(std::string(nechat) + "=" + hodnota);
    // LeakSanitizer stops every thread of the windowed game at its exit to look for leaks, and
    // among SDL's, X's and the renderer's threads its tracer crashed now and then (about one
    // exit in 56 under load). The game's own code is checked for leaks by the headless suites.
    for (std::string& e : env)
      if (e.starts_with("ASAN_OPTIONS=")) e += ":detect_leaks=0";
    hra_ = std::make_unique<Proces>(std::vector<std::string>{DAMA_BINARY}, env, adresar_,
                                    adresar_ / "vystup.txt", zavrene);
    najdi_okno();
  }

  // The game's window and its size, once both can be had: a window that goes away between the
  // two (one the game replaced) is looked for again.
  void najdi_okno() {
    const auto konec = Clock::now() + 20s;
    int w = 0, h = 0;
    while (Clock::now() < konec) {
      const std::string nalezeno = xdotool("search --onlyvisible --pid " + std::to_string(hra_->pid()));
      okno_ = nalezeno.substr(0, nalezeno.find('\n'));
      const std::string geometrie = okno_.empty() ? std::string() : xdotool("getwindowgeometry " + okno_);
      const size_t g = geometrie.find("Geometry: ");
      if (g != std::string::npos && std::sscanf(geometrie.c_str() + g, "Geometry: %dx%d", &w, &h) == 2) break;
      okno_.clear();
      std::this_thread::sleep_for(50ms);
    }
    ASSERT_FALSE(okno_.empty()) << "no window";
    // The game's screen inside the window: the whole multiple of 640x480, letterboxed.
    meritko_ = std::max(1, std::min(w / 640, h / 480));
    posun_x_ = (w - 640 * meritko_) / 2;
    posun_y_ = (h - 480 * meritko_) / 2;
    xdotool("windowfocus --sync " + okno_);
  }

  std::string xdotool(const std::string& prikaz) {
    return vystup("DISPLAY=" + displej_hry_ + " xdotool " + prikaz + " 2>/dev/null");
  }

  void klik(int x, int y) {
    xdotool("mousemove --window " + okno_ + " " + std::to_string(posun_x_ + x * meritko_) + " " +
            std::to_string(posun_y_ + y * meritko_) + " click 1");
  }

  // The game's pixel at (x, y) of its 640x480 screen, as the window shows it.
  uint32_t bod(const Capture& c, int x, int y) const {
    return c.at(posun_x_ + x * meritko_, posun_y_ + y * meritko_);
  }

  // Waits until the window shows what the condition asks for: the game answers at its own
  // pace, slower by far under a sanitizer, so the test watches the screen instead of a clock.
  bool ukaze(const std::function<bool(const Capture&)>& podminka, std::chrono::seconds limit = 60s) {
    const auto konec = Clock::now() + limit;
    while (Clock::now() < konec) {
      const std::optional<Capture> c =
          parse_xwd(vystup("xwd -silent -display " + displej_hry_ + " -id " + okno_ + " 2>/dev/null"));
      if (c && c->width >= posun_x_ + 640 * meritko_ && c->height >= posun_y_ + 480 * meritko_ && podminka(*c))
        return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }

  // The area's pixels, to see when a click has been taken.
  std::vector<uint32_t> oblast(const Capture& c, int x1, int y1, int x2, int y2) const {
    std::vector<uint32_t> body;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) body.push_back(bod(c, x, y));
    return body;
  }

  // The pointer's place on the host, in the game's screen pixels.
  std::string misto(int x, int y) const {
    return std::to_string(posun_x_ + x * meritko_) + " " + std::to_string(posun_y_ + y * meritko_);
  }

  // Passes the intro and waits for the new game. White's move text is written in the lower
  // player line: the panel leaves it black, and the new game writes its "_" there as the last
  // step before the game waits for a click. The line as it is then.
  std::vector<uint32_t> nova_hra() {
    klavesa("space");
    std::vector<uint32_t> radek;
    EXPECT_TRUE(ukaze([&](const Capture& c) {
      radek = oblast(c, 532, 76, 589, 92);
      return std::any_of(radek.begin(), radek.end(), [](uint32_t b) { return b != 0; });
    })) << "the new game set up";
    return radek;
  }

  // Passes the intro and chooses C3 and then D4 by clicks, each taken before the next.
  void zahraj_c3_d4() {
    const std::vector<uint32_t> radek = nova_hra();
    ASSERT_FALSE(::testing::Test::HasFailure());
    klik(C3_X, C3_Y);
    ASSERT_TRUE(ukaze([&](const Capture& c) { return oblast(c, 532, 76, 589, 92) != radek; })) << "C3 chosen";
    klik(D4_X, D4_Y);
    ASSERT_TRUE(ukaze([&](const Capture& c) { return bod(c, D4_X, D4_Y) != 0xAA5500; })) << "a man on D4";
  }

  void klavesa(const char* jmeno) { xdotool("key " + std::string(jmeno)); }

  // The hand with its hot spot (1, 1) at (x, y): its row 8 is white, black, white, black
  // across the fingers.
  bool ruka(const Capture& c, int x, int y) const {
    return bod(c, x, y + 7) == 0xFFFFFF && bod(c, x + 2, y + 7) == 0 && bod(c, x + 3, y + 7) == 0xFFFFFF &&
           bod(c, x + 4, y + 7) == 0;
  }

  // The hand is drawn only while an event wait runs, and follows the host's pointer only when
  // that moves: the pointer is moved to and fro by two pixels at (x, y) until the hand shows
  // under it. The place where it showed.
  std::optional<std::pair<int, int>> ruka_pod_ukazatelem(int x, int y) {
    const auto konec = Clock::now() + 60s;
    for (int i = 0; Clock::now() < konec; ++i) {
      const int px = x + 2 * (i % 2), py = y + 2 * (i % 2);
      xdotool("mousemove --window " + okno_ + " " + misto(px, py));
      if (ukaze([&](const Capture& c) { return ruka(c, px, py); }, 1s)) return std::pair{px, py};
    }
    return std::nullopt;
  }

  // The game waits for the player again: the hand shows over an empty light square.
  bool ceka_na_hrace() { return ruka_pod_ukazatelem(60, 245).has_value(); }

  // What the saved game says about the move being entered: the chosen start square (99 for
  // none) and the first byte of the move text.
  static std::pair<int, int> vyber_souboru(const std::vector<unsigned char>& d, size_t cislic) {
    const size_t od = ZACATEK_ZAZNAMU + cislic;
    if (d.size() < od + 3) return {-1, -1};
    return {d[od], d[od + 2]};
  }

  // The saved game holds C3-D4 and the computer's answer, White to move.
  void ulozeno_po_c3_d4_a_odpovedi() const {
    const std::vector<unsigned char> d = soubor();
    ASSERT_GT(d.size(), 26u);
    EXPECT_EQ("132", std::string(d.begin() + ZACATEK_ZAZNAMU, d.begin() + ZACATEK_ZAZNAMU + 3)) << "two moves";
    EXPECT_EQ(1, d[14]) << "White to move";
    const std::vector<unsigned char> deska = deska_souboru(d, 3), zaklad = zakladni_deska();
    ASSERT_EQ(83u, deska.size());
    EXPECT_EQ(0, deska[27]) << "C3 is empty";
    EXPECT_EQ(1, deska[36]) << "a white man on D4";
    int cernych = 0, presunuto = 0;
    for (int s = 9; s <= 72; ++s) {
      cernych += deska[s] == 5;
      presunuto += (deska[s] == 5) != (zaklad[s] == 5);
    }
    EXPECT_EQ(12, cernych);
    EXPECT_EQ(2, presunuto) << "one black man has left its square for another";
  }

  // The computer's first answer is drawn, not searched: a man has left its square on rank 6.
  bool odpovedel_cerny(const Capture& c) const {
    for (int x : {115, 215, 315, 415})
      if (bod(c, x, 155) == 0xAA5500) return true;
    return false;
  }

  // C3-D4 played and the computer's answer on the board, the game waiting for White (a key
  // pressed during the computer's turn is thrown away at its end).
  void po_odpovedi() {
    ASSERT_NO_FATAL_FAILURE(zahraj_c3_d4());
    ASSERT_TRUE(ukaze([&](const Capture& c) { return odpovedel_cerny(c); })) << "Black's answer";
    ASSERT_TRUE(ceka_na_hrace()) << "the game waits for White";
  }

  // The lines of the game's output that hold the text.
  int radku_s(const std::string& text) const {
    std::istringstream vse(vystup_hry());
    int n = 0;
    for (std::string radek; std::getline(vse, radek);) n += radek.find(text) != std::string::npos;
    return n;
  }

  // A TARVIK.DAT in the game's folder, else the one in the user's data folder.
  std::vector<unsigned char> soubor() const {
    std::filesystem::path cesta = adresar_ / "TARVIK.DAT";
    if (!std::filesystem::exists(cesta)) cesta = adresar_ / "dama" / "TARVIK.DAT";
    std::ifstream f(cesta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }

  static inline std::string chybi_;
  static inline std::string displej_;
  std::string displej_hry_;
  static inline std::optional<Proces> server_;
  const ScratchFolder slozka_{"dama-okno"};
  const std::filesystem::path adresar_ = slozka_.path();
  std::unique_ptr<Proces> hra_;
  std::string okno_;
  int meritko_ = 1, posun_x_ = 0, posun_y_ = 0;
};


TEST_F(Okno, AMoveAndTheComputersAnswerAreSaved) {
  ASSERT_NO_FATAL_FAILURE(spust());
  ASSERT_EQ(1, meritko_) << "1024x768 fits the window once";
  ASSERT_NO_FATAL_FAILURE(po_odpovedi());
  klavesa("Escape");
  ASSERT_EQ(std::optional<int>(0), hra_->cekej(20s));

  ulozeno_po_c3_d4_a_odpovedi();
}

TEST_F(Okno, ClosingTheWindowWhileThinkingSavesTheGame) {
  {
    std::ofstream f(adresar_ / "TARVIK.DAT", std::ios::binary);
    const std::vector<unsigned char> d = hra_se_zaznamem();
    f.write(reinterpret_cast<const char*>(d.data()), static_cast<std::streamsize>(d.size()));
  }
  ASSERT_NO_FATAL_FAILURE(spust());
  ASSERT_NO_FATAL_FAILURE(zahraj_c3_d4());
  // The computer has 59 seconds for this move; the message line shows its search depth.
  ASSERT_TRUE(ukaze([&](const Capture& c) {
    for (int x = 483; x <= 560; ++x)
      if (bod(c, x, 66) == 0xAAAAAA) return true;
    return false;
  })) << "the computer thinks";
  ASSERT_TRUE(hra_->bezi());
  ASSERT_TRUE(send_close_request(displej_hry_, std::stoul(okno_)));
  // A search that did not stop for the request would end only when its 59 s are up.
  ASSERT_EQ(std::optional<int>(0), hra_->cekej(45s)) << "the search stopped for the request";

  const std::vector<unsigned char> d = soubor();
  ASSERT_GT(d.size(), 26u);
  EXPECT_EQ("264", std::string(d.begin() + ZACATEK_ZAZNAMU, d.begin() + ZACATEK_ZAZNAMU + 3))
      << "the computer played its answer before the game ended";
  EXPECT_EQ(1, d[14]);
  const std::vector<unsigned char> deska = deska_souboru(d, 3);
  ASSERT_EQ(83u, deska.size());
  EXPECT_EQ(1, deska[36]);
}

// The game sets its pointer back where the last click was taken at every wait for a click. A
// click with no motion since then acts there, where the hand is drawn, not where the desktop's
// hidden pointer went meanwhile; once the mouse moves, the hand is under the desktop's pointer.
TEST_F(Okno, AClickActsWhereTheHandIsDrawn) {
  ASSERT_NO_FATAL_FAILURE(spust());
  const std::vector<uint32_t> radek = nova_hra();
  ASSERT_FALSE(HasFailure());
  // The pointer moves on to D4 at once, in the pause after C3 is chosen.
  xdotool("mousemove --window " + okno_ + " " + misto(C3_X, C3_Y) + " click 1 mousemove --window " + okno_ + " " +
          misto(D4_X, D4_Y));
  ASSERT_TRUE(ukaze([&](const Capture& c) { return oblast(c, 532, 76, 589, 92) != radek; })) << "C3 chosen";
  ASSERT_TRUE(ukaze([&](const Capture& c) { return ruka(c, C3_X, C3_Y); })) << "the hand back on C3";
  // A click on the chosen man itself is a wrong destination: no move.
  xdotool("click 1");
  const auto d4 = ruka_pod_ukazatelem(D4_X, D4_Y);
  ASSERT_TRUE(d4) << "the hand under the moved pointer";
  xdotool("click 1");
  ASSERT_TRUE(ukaze([&](const Capture& c) { return bod(c, D4_X, D4_Y) != 0xAA5500; })) << "a man on D4";
  ASSERT_TRUE(ukaze([&](const Capture& c) { return odpovedel_cerny(c); })) << "Black's answer";
  ASSERT_TRUE(ceka_na_hrace());
  klavesa("Escape");
  ASSERT_EQ(std::optional<int>(0), hra_->cekej(20s));
  const std::vector<unsigned char> d = soubor();
  ASSERT_GT(d.size(), 26u);
  EXPECT_EQ("132", std::string(d.begin() + ZACATEK_ZAZNAMU, d.begin() + ZACATEK_ZAZNAMU + 3)) << "C3-D4 and the answer";
  EXPECT_EQ(std::pair(99, 0), vyber_souboru(d, 3)) << "no click left over to choose D4 again";
}

// A third of a second is a normal click: the board turns once and stays turned.
TEST_F(Okno, AClickHeldForAThirdOfASecondTurnsTheBoardOnce) {
  ASSERT_NO_FATAL_FAILURE(spust());
  nova_hra();
  ASSERT_FALSE(HasFailure());
  // A press is taken only while the game waits for one.
  ASSERT_TRUE(ceka_na_hrace()) << "the game waits for White";
  xdotool("mousemove --window " + okno_ + " " + misto(ROTACE_X, ROTACE_Y) + " mousedown 1 sleep 0.3 mouseup 1");
  ASSERT_TRUE(ceka_na_hrace());
  // Turned, White's men are at the top: the middle of the top row's second square.
  ASSERT_TRUE(ukaze([&](const Capture& c) { return bod(c, 115, 55) == 0xFFFFFF; })) << "a white man top left";
  klavesa("Escape");
  ASSERT_EQ(std::optional<int>(0), hra_->cekej(20s));
  const std::vector<unsigned char> d = soubor();
  ASSERT_GT(d.size(), 17u);
  EXPECT_EQ(-1 + 10, d[17]) << "saved turned";
}

// Losing the display is a request to end: the game saves as at Esc and ends by itself, without
// waiting for anything of the display's.
TEST_F(Okno, LosingTheDisplayEndsTheGameAndSavesIt) {
  std::optional<Proces> vlastni;
  displej_hry_ = spust_server(vlastni);
  ASSERT_FALSE(displej_hry_.empty()) << "Xvfb did not start";
  ASSERT_NO_FATAL_FAILURE(spust());
  ASSERT_NO_FATAL_FAILURE(po_odpovedi());
  vlastni.reset();  // the server killed, as a crashed session ends it
  // What the killed server could not remove.
  const std::string cislo = displej_hry_.substr(1);
  std::filesystem::remove("/tmp/.X11-unix/X" + cislo);
  std::filesystem::remove("/tmp/.X" + cislo + "-lock");
  ASSERT_EQ(std::optional<int>(0), hra_->cekej(60s)) << "the game ended by itself";
  ulozeno_po_c3_d4_a_odpovedi();
  EXPECT_EQ(1, radku_s("display")) << vystup_hry();
}

TEST_F(Okno, AHangUpEndsTheGameAndSavesIt) {
  ASSERT_NO_FATAL_FAILURE(spust());
  ASSERT_NO_FATAL_FAILURE(po_odpovedi());
  kill(hra_->pid(), SIGHUP);
  ASSERT_EQ(std::optional<int>(0), hra_->cekej(20s));
  ulozeno_po_c3_d4_a_odpovedi();
  EXPECT_EQ(1, radku_s("SIGHUP")) << vystup_hry();
}

// Started with standard descriptors closed, the game opens its display connection on none of
// them: a stop request's line goes nowhere instead of into the connection, and the game saves
// and ends.
TEST_F(Okno, ClosedStandardDescriptorsAreNotTheDisplaysConnection) {
  for (const std::vector<int>& zavrene : {std::vector<int>{2}, std::vector<int>{0, 1, 2}}) {
    SCOPED_TRACE(zavrene.size());
    std::filesystem::remove(adresar_ / "dama" / "TARVIK.DAT");
    ASSERT_NO_FATAL_FAILURE(spust({"SDL_AUDIODRIVER=dummy"}, zavrene));
    nova_hra();
    ASSERT_FALSE(HasFailure());
    kill(hra_->pid(), SIGTERM);
    ASSERT_EQ(std::optional<int>(0), hra_->cekej(20s));
    EXPECT_FALSE(soubor().empty()) << "saved";
  }
}

// SDL's disk driver writes the stream into a pipe the test reads; once the test stops reading,
// the device is gone, and the game goes on without sound.
TEST_F(Okno, LosingTheAudioDeviceLeavesTheGameSilent) {
  const std::filesystem::path roura = adresar_ / "zvuk";
  ASSERT_EQ(0, mkfifo(roura.c_str(), 0600));
  int cteni = open(roura.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);  // the game holds no reader of its own
  ASSERT_GE(cteni, 0);
  ASSERT_NO_FATAL_FAILURE(spust({"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + roura.string()}));
  // The stream flows while the intro is read past.
  char kus[65536];
  size_t precteno = 0;
  for (const auto konec = Clock::now() + 20s; precteno < 48000 * sizeof(float) && Clock::now() < konec;) {
    const ssize_t n = read(cteni, kus, sizeof kus);
    if (n > 0) precteno += static_cast<size_t>(n);
    else std::this_thread::sleep_for(10ms);
  }
  ASSERT_GE(precteno, 48000 * sizeof(float)) << "a second of the stream";
  close(cteni);
  const auto konec = Clock::now() + 20s;
  while (radku_s("audio device") == 0 && Clock::now() < konec) std::this_thread::sleep_for(50ms);
  ASSERT_EQ(1, radku_s("audio device")) << vystup_hry();
  ASSERT_NO_FATAL_FAILURE(po_odpovedi());  // with its beeps, now silent
  klavesa("Escape");
  ASSERT_EQ(std::optional<int>(0), hra_->cekej(20s));
  ulozeno_po_c3_d4_a_odpovedi();
}

// A display name is outside text: the line that says it cannot be opened shows it escaped,
// no control code of it reaching the terminal, and a long one cut.
TEST_F(Okno, ADisplayThatCannotBeOpenedIsNamedSafely) {
  struct Pripad {
    std::string displej, ukazka;
  };
  const Pripad pripady[] = {{"\x1b]0;x\a:1", "\"\\x1B]0;x\\x07:1\""},
                            {std::string(10000, 'x'), "\"" + std::string(40, 'x') + "...\" (10000 bytes)"}};
  for (const Pripad& p : pripady) {
    SCOPED_TRACE(p.ukazka);
    Proces hra({DAMA_BINARY}, {"PATH=" + cesta_prikazu(), "DISPLAY=" + p.displej, "XDG_DATA_HOME=" + adresar_.string()},
               adresar_, adresar_ / "vystup.txt");
    ASSERT_TRUE(hra.cekej(60s).has_value());
    const std::string vystup = vystup_hry();
    EXPECT_NE(vystup.find("cannot open the display " + p.ukazka + ": "), std::string::npos) << vystup;
    EXPECT_EQ(vystup.find('\x1b'), std::string::npos);
    EXPECT_LT(vystup.size(), 1000u);
  }
}

// The window's icon is read as the other files are: a FIFO in its place makes no wait, and the
// game comes up and ends as ever.
TEST_F(Okno, AFifoInPlaceOfTheIconIsPassedOver) {
  ASSERT_EQ(0, mkfifo((adresar_ / "ikona.rgba").c_str(), 0600));
  ASSERT_NO_FATAL_FAILURE(spust());
  nova_hra();
  ASSERT_FALSE(HasFailure());
  klavesa("Escape");
  EXPECT_EQ(std::optional<int>(0), hra_->cekej(60s));
}

}  // namespace
