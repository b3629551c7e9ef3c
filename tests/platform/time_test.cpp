#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "platform/speaker.h"
#include "platform/system.h"
#include "platform/timer.h"
#include "tests/platform/fixture.h"
#include "tests/scratch_folder.h"

namespace {

using Time = Platform;

std::atomic<int> ticks_seen{0};
void count_tick() { ++ticks_seen; }

TEST_F(Time, TickVectorRunsOncePerTickPassed) {
  ticks_seen = 0;
  set_tick_vector(count_tick);
  delay_ms(54);
  EXPECT_EQ(ticks_seen, 0);  // the first tick falls at 54.9 ms
  delay_ms(1);
  EXPECT_EQ(ticks_seen, 1);
  delay_ms(945);
  EXPECT_EQ(ticks_seen, 18);
  sleep_s(9);
  EXPECT_EQ(ticks_seen, 182);
  EXPECT_EQ(tick_clock(), 182);
  EXPECT_EQ(headless::now_ms(), 10000u);
}

TEST_F(Time, TheLayersOwnVectorIsThereToChainTo) {
  const TickHandler original = get_tick_vector();
  ASSERT_NE(original, nullptr);
  original();  // does nothing, and is safe to call
  set_tick_vector(count_tick);
  EXPECT_EQ(get_tick_vector(), &count_tick);
  set_tick_vector(original);
  EXPECT_EQ(get_tick_vector(), original);
  set_tick_vector(count_tick);
  headless::reset();
  EXPECT_EQ(get_tick_vector(), original);
}

TEST_F(Time, ClockStepEndsATimedLoopWithoutRealTime) {
  headless::set_clock_step(10);
  const long start = tick_clock();
  int calls = 0;
  while (tick_clock() - start < 182) ++calls;  // ten seconds of the clock
  EXPECT_EQ(calls, 998);  // the call that reaches 10 s ends the loop
  EXPECT_EQ(headless::now_ms(), 10000u);
}

TEST_F(Time, RealTimeMovesByItself) {
  headless::use_real_time(true);
  const uint64_t start = headless::now_ms();
  delay_ms(30);
  EXPECT_GE(headless::now_ms(), start + 30);
}

TEST_F(Time, TonesAreRecordedWithStartAndLength) {
  delay_ms(100);
  sound(5000);
  delay_ms(50);
  nosound();
  nosound();       // nothing sounding: nothing recorded
  sound(500);
  delay_ms(10);
  sound(700);      // a new tone ends the one sounding
  delay_ms(5);
  sound(0);        // silence
  const std::vector<headless::Tone>& tones = headless::tones();
  ASSERT_EQ(tones.size(), 3u);
  EXPECT_EQ(tones[0].hz, 5000u);
  EXPECT_EQ(tones[0].start_ms, 100u);
  EXPECT_EQ(tones[0].length_ms, 50u);
  EXPECT_EQ(tones[1].hz, 500u);
  EXPECT_EQ(tones[1].length_ms, 10u);
  EXPECT_EQ(tones[2].hz, 700u);
  EXPECT_EQ(tones[2].start_ms, 160u);
  EXPECT_EQ(tones[2].length_ms, 5u);
  headless::clear_tones();
  EXPECT_TRUE(headless::tones().empty());
}

// A run that never ends (a self-play soak) keeps the latest tones, in order, and no more than
// twice the number kept, however many it sounds.
TEST_F(Time, TheToneRecordStaysBounded) {
  const unsigned kolik = 10 * headless::kTonesKept + 7;
  for (unsigned i = 1; i <= kolik; ++i) {
    sound(i);
    nosound();
    ASSERT_LE(headless::tones().size(), 2 * headless::kTonesKept);
  }
  const std::vector<headless::Tone>& tones = headless::tones();
  ASSERT_GE(tones.size(), headless::kTonesKept);
  EXPECT_EQ(tones.back().hz, kolik);
  EXPECT_EQ(tones.front().hz, kolik - tones.size() + 1) << "the latest tones, none lost between";
}

TEST_F(Time, ExitIsThrownAndResourcesAreFound) {
  try {
    platform_exit(3);
    FAIL();
  } catch (const headless::Exit& exit) {
    EXPECT_EQ(exit.status, 3);
  }
  const std::filesystem::path here = std::filesystem::current_path();
  const ScratchFolder scratch("platform-resource");
  ASSERT_FALSE(scratch.path().empty());
  std::filesystem::current_path(scratch.path());
  EXPECT_EQ(resource_path("probe.cfg"), std::string(DAMA_DATA_DIR) + "/probe.cfg");
  std::ofstream("probe.cfg") << "x";
  EXPECT_EQ(resource_path("probe.cfg"), "probe.cfg");
  std::filesystem::current_path(here);
  wait_console_key();  // standard input is no terminal under the test runner: returns at once
}

}  // namespace
