#include <vector>

#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "tests/platform/fixture.h"

namespace {

using Input = Platform;

struct Poll {
  int x, y, buttons;
  bool operator==(const Poll&) const = default;
};

Poll poll() {
  Poll p{};
  mouse_state(&p.x, &p.y, &p.buttons);
  return p;
}

TEST_F(Input, KeysArriveAsTheConsoleGaveThem) {
  headless::key(27);
  headless::key(' ');
  headless::key(13);
  headless::key(8);
  headless::extended_key(72);   // up arrow
  headless::extended_key(0x3B); // F1
  std::vector<int> codes;
  while (kbhit()) codes.push_back(getch());
  EXPECT_EQ(codes, (std::vector<int>{27, 32, 13, 8, 0, 72, 0, 0x3B}));
  EXPECT_FALSE(key_or_quit());
}

TEST_F(Input, QuitRequestOutlivesDiscardedKeys) {
  headless::key('a');
  headless::quit();
  EXPECT_TRUE(quit_requested());
  EXPECT_TRUE(kbhit());
  while (kbhit()) getch();
  EXPECT_FALSE(kbhit());
  EXPECT_TRUE(key_or_quit());
  EXPECT_TRUE(quit_requested());
  EXPECT_EQ(getch(), 27);  // a wait for a key ends, and the request stays
  EXPECT_TRUE(quit_requested());
}

TEST_F(Input, ClickIsPressedAtOnePollAndReleasedAtTheNext) {
  headless::move(200, 100);
  headless::click(300, 150, 1);
  headless::click(310, 160, 2);
  EXPECT_EQ(poll(), (Poll{300, 150, 1}));  // the move is taken on the way
  EXPECT_EQ(poll(), (Poll{300, 150, 0}));
  EXPECT_EQ(poll(), (Poll{310, 160, 2}));
  EXPECT_EQ(poll(), (Poll{310, 160, 0}));
  EXPECT_FALSE(quit_requested());
  EXPECT_TRUE(headless::script_empty());
  poll();
  EXPECT_TRUE(quit_requested());  // out of input: as if the window were closed
}

TEST_F(Input, ScriptRunsInOrderAtThePolls) {
  std::vector<int> seen;
  headless::call([&] { seen.push_back(1); });
  headless::advance(500);
  headless::click(10, 10);
  headless::key('x');
  headless::call([&] { seen.push_back(static_cast<int>(headless::now_ms())); });
  EXPECT_FALSE(kbhit());  // the key waits behind the click
  poll();
  EXPECT_EQ(seen, (std::vector<int>{1}));
  EXPECT_EQ(headless::now_ms(), 500u);
  EXPECT_TRUE(kbhit());   // now at the head of the script
  EXPECT_EQ(getch(), 'x');
  poll();                 // the release
  EXPECT_EQ(seen.size(), 1u);
  poll();
  EXPECT_EQ(seen, (std::vector<int>{1, 500}));
}

TEST_F(Input, IdleSwitchKeepsAnEmptyScriptQuiet) {
  headless::set_quit_when_idle(false);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(poll().buttons, 0);
  EXPECT_FALSE(quit_requested());
  headless::key('q');
  poll();
  EXPECT_FALSE(quit_requested());
  headless::set_quit_when_idle(true);
  poll();
  EXPECT_FALSE(quit_requested());  // a key still waits to be read
  EXPECT_EQ(getch(), 'q');
  poll();
  EXPECT_TRUE(quit_requested());
}

TEST_F(Input, WaitingGetchTakesTheScriptUpToTheKey) {
  headless::set_quit_when_idle(false);
  poll();  // the program has read the mouse, so the press below is kept
  headless::advance(40);
  headless::click(5, 6);
  headless::key('k');
  EXPECT_EQ(getch(), 'k');
  EXPECT_EQ(headless::now_ms(), 40u);
  EXPECT_EQ(poll(), (Poll{5, 6, 1}));  // the press is latched for the next read
}

}  // namespace
