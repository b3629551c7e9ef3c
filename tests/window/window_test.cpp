// Runs the probe program in a window on a private Xvfb server and looks at it from outside:
// the pixels through xwd, the window found with xdotool, the close as a window manager sends it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/scratch_folder.h"
#include "tests/window/close_request.h"
#include "tests/window/xwd.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

bool on_path(const std::string& tool) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    const size_t end = dirs.find(':', start);
    const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!dir.empty() && access((dir + "/" + tool).c_str(), X_OK) == 0) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

// A child process with its standard output on a pipe; killed if still running at the end.
class Child {
 public:
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char*> args, env;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : environment) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), env.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    out_ = out[0];
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
  }

  pid_t pid() const { return pid_; }

  // Asked to end, as a session ends it, so that it removes what it made (a server its socket
  // and lock); killed if it does not end in time.
  void end() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGTERM);
      wait(std::chrono::seconds(10));
    }
  }

  // The next line of output, or nothing if none comes in time.
  std::optional<std::string> line(std::chrono::milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    for (;;) {
      const size_t newline = buffer_.find('\n');
      if (newline != std::string::npos) {
        std::string text = buffer_.substr(0, newline);
        buffer_.erase(0, newline + 1);
        return text;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
      if (left <= 0ms) return std::nullopt;
      pollfd p{out_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char chunk[256];
      const ssize_t n = read(out_, chunk, sizeof chunk);
      if (n <= 0) return std::nullopt;
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }

  // The exit status, or nothing if the child has not ended in time (or died of a signal).
  std::optional<int> wait(std::chrono::milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    while (!status_) {
      int raw = 0;
      const pid_t done = waitpid(pid_, &raw, WNOHANG);
      if (done == pid_) {
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      } else if (Clock::now() > end) {
        return std::nullopt;
      } else {
        std::this_thread::sleep_for(10ms);
      }
    }
    return status_;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string buffer_;
  std::optional<int> status_;
};

std::string run_output(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char chunk[4096];
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, n);
  pclose(pipe);
  return output;
}

// The game's palette, as it must look on screen.
constexpr std::array<uint32_t, 16> kExpected = {0x000000, 0x0000AA, 0x00FF55, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                                0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0xAA5555, 0xFFAA00,
                                                0xFF0055, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

class Window : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const char* tool : {"Xvfb", "xwd", "xdotool", "xprop"})
      if (!on_path(tool)) missing_ = tool;
    if (!missing_.empty()) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    // Without -noreset the server starts afresh whenever its last client leaves, and a probe
    // connecting just then finds no display.
    server_ = new Child({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                         "-noreset"},
                        {"PATH=" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")});
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  static void TearDownTestSuite() {
    if (server_) server_->end();
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    if (!missing_.empty()) GTEST_SKIP() << missing_ << " is not installed";
    ASSERT_FALSE(display_.empty()) << "Xvfb did not start";
  }

  static std::vector<std::string> environment(bool with_display, const std::string& audio = "SDL_AUDIODRIVER=dummy") {
    std::vector<std::string> env = {"PATH=" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin"),
                                    audio};
    if (with_display) env.push_back("DISPLAY=" + display_);
    for (const char* keep : {"TSAN_OPTIONS", "ASAN_OPTIONS", "UBSAN_OPTIONS"})
      if (const char* value = std::getenv(keep)) env.push_back(std::string(keep) + "=" + value);
    // As for the windowed game: LeakSanitizer's tracer crashes now and then among SDL's and X's
    // threads at exit; the leaks of our own code are the headless suites' to find.
    for (std::string& e : env)
      if (e.starts_with("ASAN_OPTIONS=")) e += ":detect_leaks=0";
    return env;
  }

  // The probe's window id, once xdotool sees it.
  static std::string window_of(pid_t pid) {
    const auto end = Clock::now() + 10s;
    while (Clock::now() < end) {
      const std::string found = run_output("DISPLAY=" + display_ + " xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null");
      const size_t newline = found.find('\n');
      if (newline != std::string::npos && newline > 0) return found.substr(0, newline);
      std::this_thread::sleep_for(50ms);
    }
    return {};
  }

  static std::optional<Capture> capture(const std::string& window) {
    return parse_xwd(run_output("xwd -silent -display " + display_ + " -id " + window + " 2>/dev/null"));
  }

  // Puts the host's pointer over screen pixel (100, 50) and waits until the probe's pointer
  // is drawn there: from then on the window has the input.
  static void take_input(const std::string& window) {
    run_output("DISPLAY=" + display_ + " xdotool mousemove --window " + window + " 200 100");
    const auto end = Clock::now() + 10s;
    std::optional<Capture> shot;
    do {
      shot = capture(window);
    } while (!(shot && shot->width >= 640 && shot->at(108 * shot->width / 640, 58 * shot->width / 640) == 0xFFFFFF) &&
             Clock::now() < end);
  }

  static void keys(const std::string& names) { run_output("DISPLAY=" + display_ + " xdotool key " + names); }

  static inline std::string missing_;
  static inline std::string display_;
  static inline Child* server_ = nullptr;
};

// The stripes, and the pointer's white block with its top left at (404, 310).
bool picture_shown(const Capture& c) {
  const int scale = c.width / 640;
  if (scale < 1 || c.height < 480 * scale) return false;
  for (int entry = 0; entry < 16; ++entry)
    if (c.at((40 * entry + 20) * scale, 100 * scale) != kExpected[entry]) return false;
  return c.at(412 * scale, 318 * scale) == 0xFFFFFF;
}

TEST_F(Window, PixelsCarryThePaletteColoursAndThePointer) {
  Child probe({WINDOW_PROBE}, environment(true));
  ASSERT_EQ(probe.line(20s), "ready");
  const std::string window = window_of(probe.pid());
  ASSERT_FALSE(window.empty());
  // The host's pointer moves the driver's: window pixel (808, 620) is screen pixel (404, 310).
  run_output("DISPLAY=" + display_ + " xdotool mousemove --window " + window + " 808 620");
  std::optional<Capture> shot;
  const auto end = Clock::now() + 10s;
  do {
    shot = capture(window);
  } while (!(shot && picture_shown(*shot)) && Clock::now() < end);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width, 1280);  // the largest whole multiple that fits 1280x1024
  EXPECT_EQ(shot->height, 960);
  const int scale = shot->width / 640;
  for (int entry = 0; entry < 16; ++entry)
    EXPECT_EQ(shot->at((40 * entry + 20) * scale, 100 * scale), kExpected[entry]) << "entry " << entry;
  EXPECT_EQ(shot->at(404 * scale, 310 * scale), 0xFFFFFFu);  // the pointer, drawn through its masks
  EXPECT_EQ(shot->at(419 * scale, 325 * scale), 0xFFFFFFu);
  EXPECT_EQ(shot->at(420 * scale, 318 * scale), kExpected[10]);
  EXPECT_EQ(shot->at(403 * scale, 318 * scale), kExpected[10]);
  kill(probe.pid(), SIGTERM);
  EXPECT_EQ(probe.wait(10s), 42);
}

TEST_F(Window, ResizedWindowScalesByWholePixelsInABlackFrame) {
  Child probe({WINDOW_PROBE}, environment(true));
  ASSERT_EQ(probe.line(20s), "ready");
  const std::string window = window_of(probe.pid());
  ASSERT_FALSE(window.empty());
  // 1000x700 holds the screen once, not 1.46 times: 640x480, centred with bars of 180 and 110.
  run_output("DISPLAY=" + display_ + " xdotool windowsize " + window + " 1000 700");
  auto framed = [](const Capture& c) {
    return c.width == 1000 && c.height == 700 && c.at(259, 210) == kExpected[1] && c.at(260, 210) == kExpected[2];
  };
  std::optional<Capture> shot;
  const auto end = Clock::now() + 10s;
  do {
    shot = capture(window);
  } while (!(shot && framed(*shot)) && Clock::now() < end);
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width, 1000);
  ASSERT_EQ(shot->height, 700);
  EXPECT_EQ(shot->at(259, 210), kExpected[1]);  // the edge between two stripes, sharp
  EXPECT_EQ(shot->at(260, 210), kExpected[2]);
  EXPECT_EQ(shot->at(819, 589), kExpected[15]);
  for (const auto& [x, y] : {std::pair{179, 300}, {820, 300}, {500, 109}, {500, 590}, {0, 0}, {999, 699}})
    EXPECT_EQ(shot->at(x, y), 0u) << x << "," << y;
  kill(probe.pid(), SIGTERM);
  EXPECT_EQ(probe.wait(10s), 42);
}

TEST_F(Window, ClosingTheWindowMakesAQuitRequest) {
  Child probe({WINDOW_PROBE}, environment(true));
  ASSERT_EQ(probe.line(20s), "ready");
  const std::string window = window_of(probe.pid());
  ASSERT_FALSE(window.empty());
  ASSERT_TRUE(send_close_request(display_, std::stoul(window)));
  EXPECT_EQ(probe.wait(10s), 42);
}

TEST_F(Window, KeysAndClicksArriveAsTheConsoleAndDriverGaveThem) {
  Child probe({WINDOW_PROBE}, environment(true));
  ASSERT_EQ(probe.line(20s), "ready");
  const std::string window = window_of(probe.pid());
  ASSERT_FALSE(window.empty());
  take_input(window);
  // A click as short as the server can make it; Alt+Enter is the window's own and never
  // reaches the program.
  run_output("DISPLAY=" + display_ + " xdotool click 1 key Escape a space Return BackSpace Up F1 alt+Return Delete");
  const std::vector<std::string> expected = {"buttons 1 at 100,50", "key 27", "key 97", "key 32", "key 13",
                                             "key 8", "key 0", "key 72", "key 0", "key 59", "key 0", "key 83"};
  std::vector<std::string> seen;
  while (seen.size() < expected.size()) {
    std::optional<std::string> line = probe.line(10s);
    if (!line) break;
    seen.push_back(*line);
  }
  EXPECT_EQ(seen, expected);
  kill(probe.pid(), SIGTERM);
  EXPECT_EQ(probe.wait(10s), 42);
}

// SDL's disk audio driver writes the stream to a file in real time: the speaker's output,
// as float samples at 48 kHz.
struct Burst {
  size_t start, length;
};

std::vector<Burst> bursts(const std::vector<float>& samples) {
  std::vector<Burst> found;
  size_t quiet = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    if (std::fabs(samples[i]) < 1e-4f) {
      ++quiet;
      continue;
    }
    if (found.empty() || quiet > 100) found.push_back({i, 0});
    found.back().length = i + 1 - found.back().start;
    quiet = 0;
  }
  return found;
}

double frequency(const std::vector<float>& samples, const Burst& b) {
  int crossings = 0;
  for (size_t i = b.start + 1; i < b.start + b.length; ++i)
    crossings += (samples[i - 1] < 0) != (samples[i] < 0);
  return crossings / 2.0 / (b.length / 48000.0);
}

std::vector<float> read_samples(const std::string& file) {
  std::vector<float> samples;
  if (FILE* in = std::fopen(file.c_str(), "rb")) {
    float chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, sizeof(float), 4096, in)) > 0) samples.insert(samples.end(), chunk, chunk + n);
    std::fclose(in);
  }
  return samples;
}

TEST_F(Window, SpeakerPlaysWholeTonesWithoutClicks) {
  const ScratchFolder folder("window");
  ASSERT_FALSE(folder.path().empty());
  const std::string file = (folder.path() / "speaker.raw").string();
  std::vector<std::string> env = environment(true, "SDL_AUDIODRIVER=disk");
  env.push_back("SDL_DISKAUDIOFILE=" + file);
  Child probe({WINDOW_PROBE}, env);
  ASSERT_EQ(probe.line(20s), "ready");
  const std::string window = window_of(probe.pid());
  ASSERT_FALSE(window.empty());
  take_input(window);
  keys("b");
  EXPECT_EQ(probe.line(10s), "key 98");
  keys("c");
  EXPECT_EQ(probe.line(10s), "key 99");
  // The disk driver writes the stream at its own pace, ahead of the clock or behind it: wait
  // until the file holds both tones and a tenth of a second of the silence after them, which
  // tells that both have ended. Only a stream that stopped reaches the bound.
  bool both_written = false;
  for (const auto end = Clock::now() + 60s; !both_written && Clock::now() < end;) {
    const std::vector<float> written = read_samples(file);
    const std::vector<Burst> found = bursts(written);
    both_written = found.size() >= 2 && written.size() >= found.back().start + found.back().length + 4800;
    if (!both_written) std::this_thread::sleep_for(50ms);
  }
  kill(probe.pid(), SIGTERM);
  ASSERT_EQ(probe.wait(10s), 42);

  const std::vector<float> samples = read_samples(file);
  ASSERT_TRUE(both_written) << "the stream did not bring both tones: " << samples.size() << " samples";
  const std::vector<Burst> found = bursts(samples);
  ASSERT_EQ(found.size(), 2u) << samples.size() << " samples";
  // 50 ms and 10 ms, less than one audio buffer, each with its fades.
  EXPECT_NEAR(found[0].length / 48.0, 50, 8);
  EXPECT_NEAR(found[1].length / 48.0, 10, 5);
  EXPECT_NEAR(frequency(samples, found[0]), 5000, 250);
  EXPECT_NEAR(frequency(samples, found[1]), 500, 100);
  for (const Burst& b : found) {
    float peak = 0, onset = 0, fade = 0;
    for (size_t i = 0; i < b.length; ++i) peak = std::max(peak, std::fabs(samples[b.start + i]));
    for (size_t i = 0; i < 24; ++i) {
      onset = std::max(onset, std::fabs(samples[b.start + i]));
      fade = std::max(fade, std::fabs(samples[b.start + b.length - 1 - i]));
    }
    EXPECT_LT(peak, 0.25f);          // a comfortable level
    EXPECT_LT(onset, peak * 0.35f);  // faded in and out over the first and last half ms
    EXPECT_LT(fade, peak * 0.35f);
  }
}

TEST_F(Window, InterruptMakesAQuitRequest) {
  Child probe({WINDOW_PROBE}, environment(true));
  ASSERT_EQ(probe.line(20s), "ready");
  kill(probe.pid(), SIGINT);
  EXPECT_EQ(probe.wait(10s), 42);
}

// What a dock or a window list reads: the class that names the desktop entry, both titles in
// their own encodings (printed here in UTF-8), and an icon of the build's own.
TEST_F(Window, BelongsToItsDesktopEntryWithTitlesAndIcon) {
  Child probe({WINDOW_PROBE}, environment(true));
  ASSERT_EQ(probe.line(20s), "ready");
  const std::string window = window_of(probe.pid());
  ASSERT_FALSE(window.empty());
  const std::string xprop = "LC_ALL=C.UTF-8 xprop -display " + display_ + " -id " + window;
  EXPECT_EQ(run_output(xprop + " WM_CLASS WM_NAME _NET_WM_NAME WM_ICON_NAME _NET_WM_ICON_NAME"),
            "WM_CLASS(STRING) = \"" DAMA_APP_ID "\", \"" DAMA_APP_ID "\"\n"
            "WM_NAME(STRING) = \"dáma\"\n"
            "_NET_WM_NAME(UTF8_STRING) = \"dáma\"\n"
            "WM_ICON_NAME(STRING) = \"dáma\"\n"
            "_NET_WM_ICON_NAME(UTF8_STRING) = \"dáma\"\n");
  // The icon's first words: its size, then its top left corner, clear outside the rounding.
  EXPECT_EQ(run_output(xprop + " -notype -f _NET_WM_ICON 32c '=$0, $1, $2\\n' _NET_WM_ICON"), "_NET_WM_ICON=64, 64, 0\n");
  kill(probe.pid(), SIGTERM);
  EXPECT_EQ(probe.wait(10s), 42);
}

TEST_F(Window, NoDisplayIsAFailedOpenNotACrash) {
  Child probe({WINDOW_PROBE}, environment(false));
  EXPECT_EQ(probe.line(20s), "no screen");
  EXPECT_EQ(probe.wait(10s), 3);
}

}  // namespace
