// The mouse layer, the pointer shapes and the tick hook.
#include <algorithm>
#include <tuple>
#include <vector>

#include "platform/key_queue.h"
#include "platform/mouse.h"
#include "platform/mouse_driver.h"
#include "platform/timer.h"
#include "tests/display/obrazovka.h"

namespace {

// The code 1..8 of the shape the pointer has, 0 for none of them.
int tvar() {
  auto p = mouse_driver::pointer();
  for (int kod = 1; kod <= 8; ++kod) {
    // The codes start at 1 and the table at 0, hence kod - 1. The shape is known by its masks
    // alone, not by what moje_mys was last told.
    if (std::equal(p.masks.begin(), p.masks.end(), kurzory[kod - 1])) return kod;
  }
  return 0;
}

// The shapes seen at the ticks while the hourglass turns, each change once.
std::vector<int> videne;
void zaznamenej_tvar() {
  // Runs as the tick routine, so it sees only shapes that are up at a tick; one that stays for
  // many ticks is entered once.
  if (videne.empty() || videne.back() != tvar()) videne.push_back(tvar());
}

int predchozich;
void predchozi() { ++predchozich; }

using Mys = Obrazovka;

}  // namespace

TEST_F(Mys, TheHourglassTurnsOverAtTheFourthStep) {
  // The step counter and the shape are set separately and must agree, since otoc_mys goes on from
  // count_2.
  count_2 = 1;
  moje_mys(1);
  for (int ocekavany : {2, 3, 4}) {
    otoc_mys();
    EXPECT_EQ(tvar(), ocekavany);
    EXPECT_EQ(count_2, ocekavany);
  }
  EXPECT_EQ(headless::now_ms(), 0u) << "only the turn-over pauses";

  videne.clear();
  // Put in only now, so that the list holds just the turn-over. The final shape 1 is missing from
  // it because it is set after the last tick of the pause.
  set_tick_vector(zaznamenej_tvar);
  otoc_mys();
  EXPECT_EQ(headless::now_ms(), 500u);
  EXPECT_EQ(videne, (std::vector<int>{5, 6})) << "shown while it turns";
  EXPECT_EQ(tvar(), 1);
  EXPECT_EQ(count_2, 1);
  EXPECT_EQ(otoc_mys(), 0);
  EXPECT_EQ(tvar(), 2);
}

TEST_F(Mys, MojeMysSetsTheShapeWithItsHotSpotAndLeavesTheCounter) {
  mouse_set_position(100, 100);
  moje_mys(8);
  auto p = mouse_driver::pointer();
  EXPECT_EQ(tvar(), 8);
  // The picture starts one pixel left of and above the pointer's position: its hot spot is at (1,
  // 1), so 100 gives 99.
  EXPECT_EQ(p.left, 99);
  EXPECT_EQ(p.top, 99);
  EXPECT_EQ(headless::mouse_show_counter(), -1);
  moje_mys(9);
  EXPECT_EQ(tvar(), 8) << "an unknown code changes nothing";
}

TEST_F(Mys, SipkaCountsShowsAndHides) {
  EXPECT_FALSE(headless::mouse_visible());
  sipka(1);
  EXPECT_TRUE(headless::mouse_visible());
  sipka(2);
  sipka(1);
  EXPECT_TRUE(headless::mouse_visible()) << "a hide and a show leave it as it was";
  // The counter starts at -1 and the pointer shows at 0. Two hides from 0 give -2, and one show
  // brings it back only to -1, still hidden.
  sipka(2);
  sipka(2);
  sipka(1);
  EXPECT_FALSE(headless::mouse_visible());
}

TEST_F(Mys, DefmouseConfinesThePointer) {
  defmouse(30, 20, 620, 440);
  int x = 0, y = 0;
  // Each axis is held to its own range: (700, 5) passes the right and the top edge and becomes
  // (620, 20), while (300, 200) lies inside and stays.
  for (auto [kam_x, kam_y, ex, ey] : {std::tuple{700, 5, 620, 20}, {0, 479, 30, 440}, {300, 200, 300, 200}}) {
    headless::move(kam_x, kam_y);
    souradnice_mysi(&x, &y);
    EXPECT_EQ(x, ex);
    EXPECT_EQ(y, ey);
  }
}

TEST_F(Mys, MouseWaitsForOneEventAndHidesThePointerAgain) {
  struct Pripad {
    const char* co;
    void (*skript)();
    int znak_1, znak_2, button, x, y;
  };
  // znak_1 tells the kind of event: 1 for a plain key with its character in znak_2, 2 for an
  // extended key with its scan code, 0 for a button. Keys leave x and y as passed in; a click
  // replaces them with its own place.
  const Pripad pripady[] = {
      {"a key", [] { headless::key('n'); }, 1, 'n', 0, 200, 150},
      {"an extended key", [] { headless::extended_key(72); }, 2, 72, 0, 200, 150},
      {"a left click", [] { headless::click(320, 240); }, 0, 0, 1, 320, 240},
      {"a right click", [] { headless::click(100, 50, 2); }, 0, 0, 2, 100, 50},
      {"a closed window, as Esc", [] { key_queue::raise_quit(); }, 1, 27, 0, 200, 150},
  };
  for (const Pripad& p : pripady) {
    // Each case starts afresh, so that no key or button left from the last one can end this wait.
    headless::reset();
    int x = 200, y = 150, znak_1 = -1, znak_2 = -1, button = -1;
    p.skript();
    mouse(&x, &y, &znak_1, &znak_2, &button);
    EXPECT_EQ(znak_1, p.znak_1) << p.co;
    EXPECT_EQ(znak_2, p.znak_2) << p.co;
    EXPECT_EQ(button, p.button) << p.co;
    EXPECT_EQ(x, p.x) << p.co;
    EXPECT_EQ(y, p.y) << p.co;
    EXPECT_EQ(headless::mouse_show_counter(), -1) << p.co;
  }
}

// The draw offer's wait: its answers are not the panel's, and a button held on one of them acts
// once, whatever areas the control loop's wait left for repeats.
TEST_F(Mys, MouseDoesNotRepeatAHeldButton) {
  constexpr MouseArea vsude{0, 0, 639, 479};
  // The area covers the whole screen, so the held button would repeat wherever it is pressed if
  // mouse() heeded the areas.
  mouse_repeat_areas(&vsude, 1);
  headless::press(168, 220, 1000);
  int x = 0, y = 0, znak_1 = -1, znak_2 = -1, button = -1;
  mouse(&x, &y, &znak_1, &znak_2, &button);
  EXPECT_EQ(button, 1);
  // The button is still down past the half second at which a repeat falls due, so a repeat would
  // end this wait before the quit request does.
  mouse(&x, &y, &znak_1, &znak_2, &button);
  EXPECT_EQ(znak_2, 27) << "only the quit request at the script's end";
  EXPECT_GE(headless::now_ms(), 1000u) << "the button was held all the while";
}

TEST_F(Mys, MousePutsThePointerWhereTheCallerSays) {
  int x = 123, y = 321, znak_1, znak_2, button;
  // A key ends the wait without moving the pointer, so the position read back can only come from
  // the x and y passed in.
  headless::key(' ');
  mouse(&x, &y, &znak_1, &znak_2, &button);
  int px, py;
  souradnice_mysi(&px, &py);
  EXPECT_EQ(px, 123);
  EXPECT_EQ(py, 321);
}

TEST_F(Mys, TheTickRoutineCountsWrapsAndChainsToThePreviousOne) {
  predchozich = 0;
  // Must come before init_otoc, which saves the routine it finds as oldhandler, to be called on
  // each tick and put back at the end.
  set_tick_vector(predchozi);
  init_otoc();
  EXPECT_EQ(oldhandler, &predchozi);
  // Both counters start at their type's largest value, 16 and 8 bits signed, so a single tick must
  // wrap each to its smallest.
  count = 32767;
  cas_turnaj = 127;
  handler();
  EXPECT_EQ(count.load(), -32768);
  EXPECT_EQ(cas_turnaj.load(), -128);
  EXPECT_EQ(predchozich, 1);

  count = 0;
  cas_turnaj = 0;
  delay_ms(1000);
  EXPECT_EQ(count.load(), 18) << "18.2 ticks a second";
  EXPECT_EQ(cas_turnaj.load(), 18);
  // One call from the direct handler() above and 18 from the ticks of the delay.
  EXPECT_EQ(predchozich, 19);

  zrus_otoc();
  EXPECT_EQ(get_tick_vector(), &predchozi);
}
