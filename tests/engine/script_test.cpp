// Scripted input: load errors name the line; due commands run from ProcessEvents on the
// program's clock and reach the same polled state as real input.
#include "engine/platform/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/engine.h"
#include "engine/platform/input.h"
#include "engine/platform/system.h"

namespace {

// Each test loads a script from text, gets any load error back as a string, then moves a fake
// clock and calls ProcessEvents so that the due commands take effect. The results are read through
// the ordinary polling calls and an event hook. Script, input state and clock source are global to
// the platform layer, so the fixture sets them up and clears them around each test. Scripts have
// to be loaded before the clock moves, because their times are compared with it.
constexpr double kTickMs = 1000.0 / 30.0;

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ResetInput();
    // The lambda reads now through this on each call, so TearDown has to detach it before the
    // fixture is destroyed.
    plat::SetClockSource([this] { return now; });
  }
  void TearDown() override {
    plat::LoadScriptText("");
    plat::SetClockSource(nullptr);
    plat::ResetInput();
  }
  // ms is an absolute time, not a step. Every script here is loaded with the clock still at 0, so
  // it lines up with the times written in the script.
  void RunAt(double ms) {
    now = ms;
    plat::ProcessEvents();
  }
  double now = 0;
};

TEST_F(ScriptTest, BadLinesFailAtLoadWithTheirLineNumber) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"# jump\n\n100 down Left\n200 jump high\n", "script line 4: unknown command 'jump'"},
      {"abc down Left", "script line 1: bad time 'abc'"},
      {"-5 down Left", "script line 1: bad time '-5'"},
      {"10", "script line 1: missing command"},
      {"10 down Nokey", "script line 1: unknown key 'Nokey'"},
      {"10 press", "script line 1: unknown key ''"},
      {"10 type", "script line 1: nothing to type"},
      {"10 mouse 5", "script line 1: expected 2 arguments"},
      {"10 mouse 5 x", "script line 1: bad number 'x'"},
      {"10 mouse 640 0", "script line 1: bad number '640'"},
      {"10 click middle", "script line 1: expected left or right"},
      {"10 joy axis 2 0.5", "script line 1: bad number '2'"},
      {"10 joy axis 0 1.5", "script line 1: bad number '1.5'"},
      {"10 joy button 16 down", "script line 1: bad number '16'"},
      {"10 joy button 1 sideways", "script line 1: expected down or up"},
      {"10 joy hat 1 up", "script line 1: expected axis or button"},
      {"10 screenshot", "script line 1: no file name"},
      {"10 quit now", "script line 1: quit takes no arguments"},
      {"1 up Left\r\n2 Quit\r\n", "script line 2: unknown command 'Quit'"},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::LoadScriptText(c.text), c.error) << c.text;
  EXPECT_EQ(plat::LoadScript("/nonexistent/run.txt"),
            "cannot read script /nonexistent/run.txt: it does not exist");
}

TEST_F(ScriptTest, KeysAndTypingReachThePolledState) {
  // The lines mix LF and CRLF endings and stray spaces, and a key name may itself contain a space,
  // as Left Ctrl does.
  ASSERT_EQ(plat::LoadScriptText("# a run\n"
                                 "100 press Space\n"
                                 "150 type Hi \xC3\xA9!\n"
                                 "200 down Left Ctrl\r\n"
                                 "  300   up   Left Ctrl  \n"),
            "");
  RunAt(99);
  EXPECT_FALSE(plat::KeyDown(32));
  RunAt(100);
  EXPECT_TRUE(plat::KeyDown(32));
  EXPECT_EQ(plat::KeyHits(32), 1);
  // A press holds its key for one tick of 33.3 ms: still down at 132.3, released at 133.3.
  RunAt(100 + kTickMs - 1);
  EXPECT_TRUE(plat::KeyDown(32));
  RunAt(100 + kTickMs);
  EXPECT_FALSE(plat::KeyDown(32));
  RunAt(150);
  std::vector<int> typed;
  // GetChar returns 0 once nothing is left, which ends the loop. The two UTF-8 bytes C3 A9 arrive
  // as the single code 0xE9, and the earlier press of Space adds no character.
  for (int c; (c = plat::GetChar()) != 0;) typed.push_back(c);
  EXPECT_EQ(typed, (std::vector<int>{'H', 'i', ' ', 0xE9, '!'}));
  RunAt(250);
  EXPECT_TRUE(plat::KeyDown(162));
  EXPECT_TRUE(plat::KeyDown(17));
  RunAt(300);
  EXPECT_FALSE(plat::KeyDown(162));
}

TEST_F(ScriptTest, CommandsRunInTimeOrderEvenWhenALateFrameCatchesSeveral) {
  ASSERT_EQ(plat::LoadScriptText("50 down A\n10 down B\n10 up B\n30 press C\n"), "");
  // All four lines are due at once and run as 10, 10, 30, 50, although 50 comes first in the text.
  // The two lines at 10 keep their order in the text, or B would end up held.
  RunAt(1000);
  EXPECT_TRUE(plat::KeyDown('A'));
  EXPECT_FALSE(plat::KeyDown('B'));
  // The hit is counted even though B was released before anything polled it.
  EXPECT_EQ(plat::KeyHits('B'), 1);
  EXPECT_FALSE(plat::KeyDown('C'));  // its release was due too
  EXPECT_EQ(plat::KeyHits('C'), 1);
}

TEST_F(ScriptTest, MouseJoystickAndQuit) {
  LIBEngine::Init();
  Display::closeRequest = 0;
  std::vector<plat::Event> events;
  // The hook writes to the local events vector, so it must be removed before this test returns.
  const int hook = plat::AddEventHook([&](plat::Event e) { events.push_back(e); });
  ASSERT_EQ(plat::LoadScriptText("10 mouse 100 200\n"
                                 "10 click right\n"
                                 "20 joy axis 1 -0.5\n"
                                 "20 joy button 3 down\n"
                                 "40 quit\n"),
            "");
  // A script that uses the joystick plugs it in when it loads, centred.
  EXPECT_EQ(plat::JoyCount(), 1);
  EXPECT_EQ(plat::JoyAxis(1), 0.0f);
  RunAt(20);
  EXPECT_EQ(plat::MouseX(), 100);
  EXPECT_EQ(plat::MouseY(), 200);
  EXPECT_TRUE(plat::MouseDown(2));
  EXPECT_EQ(plat::MouseHits(2), 1);
  EXPECT_EQ(plat::JoyCount(), 1);
  EXPECT_FLOAT_EQ(plat::JoyAxis(1), -0.5f);
  EXPECT_TRUE(plat::JoyButton(3));
  EXPECT_TRUE(events.empty());
  // By 45 the click made at 10 has passed its release at 43.3, and the quit at 40 has arrived as a
  // window close event.
  RunAt(45);
  EXPECT_FALSE(plat::MouseDown(2));
  EXPECT_EQ(events, (std::vector<plat::Event>{plat::Event::WindowClose}));
  EXPECT_EQ(Display::closeRequest, 1);
  Display::closeRequest = 0;
  RunAt(100);
  EXPECT_EQ(events.size(), 1u);  // each command runs once
  plat::RemoveEventHook(hook);
}

TEST_F(ScriptTest, AFailedLoadKeepsTheScriptThatRuns) {
  ASSERT_EQ(plat::LoadScriptText("10 down Up\n"), "");
  EXPECT_NE(plat::LoadScriptText("10 down Up\n20 fly\n"), "");
  RunAt(10);
  EXPECT_TRUE(plat::KeyDown(38));
  EXPECT_EQ(plat::KeyHits(38), 1);
}

}  // namespace
