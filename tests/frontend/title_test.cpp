// The title menu: its rows and what choosing them does, the result codes, the joystick's one
// row per push, and the idle time-out that shows the high scores.
#include "frontend/title.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/video.h"
#include "frontend/scripted_run.h"
#include "services/config.h"
#include "services/gfont.h"
#include "services/ginput.h"
#include "support/headless.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

using frontendtest::At;
using frontendtest::kNext;
using frontendtest::kTitle;

class TitleMenuTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    qextest::OpenHeadlessDisplay();
    GFont::Init();
  }
  static void TearDownTestSuite() { GFont::Free(); }
  void SetUp() override {
    GConfig::Defaults();
    GTitle::start = GTitle::exit = GTitle::restart = GTitle::keyConfiguration = 0;
    GTitle::options = 0;
  }
  void TearDown() override { GConfig::Defaults(); }
};

TEST_F(TitleMenuTest, TheCheatRowExistsOnlyWithTheCheatFile) {
  struct Case {
    int cheatAvailable;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {0,
       {"START GAME", "Difficulty NORMAL", "Controls MOUSE", "Configure Keys", "Display 32-BIT",
        "Music ON", "OPTIONS", "EXIT"}},
      {1,
       {"START GAME", "Difficulty NORMAL", "Controls MOUSE", "Configure Keys", "Display 32-BIT",
        "Music ON", "Cheat OFF", "OPTIONS", "EXIT"}},
  };
  for (const Case& c : cases) {
    GConfig::cheatAvailable = c.cheatAvailable;
    std::vector<std::string> rows;
    for (int i = 0; i < static_cast<int>(c.rows.size()); ++i) rows.push_back(GTitle::RowText(i));
    EXPECT_EQ(rows, c.rows) << "cheat available " << c.cheatAvailable;
    EXPECT_EQ(GTitle::OptionAt(static_cast<int>(c.rows.size()) - 1), GTitle::kExit);
  }
}

TEST_F(TitleMenuTest, ToggleRowsChangeTheirSettingAndText) {
  GConfig::cheatAvailable = 1;
  GConfig::musicOn = 0;  // so that choosing it does not need the music service
  struct Case {
    int row;
    std::string after;
  };
  const Case cases[] = {
      {1, "Difficulty EASY"}, {1, "Difficulty NORMAL"}, {6, "Cheat ON"}, {6, "Cheat OFF"}};
  for (const Case& c : cases) {
    GTitle::Activate(c.row);
    EXPECT_EQ(GTitle::RowText(c.row), c.after);
  }
  EXPECT_EQ(GTitle::Code(), 0);  // none of them ends the screen
}

// Keyboard, joystick, mouse in turn; the two-button mouse of the settings file moves on to the
// joystick.
TEST_F(TitleMenuTest, ControlsCycleThroughThreeMethods) {
  const struct {
    int from, to;
    const char* text;
  } cases[] = {{2, 0, "Controls KEYBOARD"},
               {0, 1, "Controls JOYSTICK"},
               {1, 2, "Controls MOUSE"},
               {3, 1, "Controls JOYSTICK"}};
  for (const auto& c : cases) {
    GInput::controlMethod = c.from;
    GTitle::Activate(GTitle::kControls);
    EXPECT_EQ(GInput::controlMethod, c.to) << "from " << c.from;
    EXPECT_EQ(GTitle::RowText(GTitle::kControls), c.text);
  }
}

TEST_F(TitleMenuTest, TheDisplayRowSwapsTheDepthAndAsksForARestart) {
  GTitle::Activate(GTitle::kDisplay);
  EXPECT_EQ(GConfig::displayDepth, 16);
  EXPECT_EQ(GTitle::RowText(GTitle::kDisplay), "Display 16-BIT");
  EXPECT_EQ(GTitle::Code(), -2);
  GTitle::Activate(GTitle::kDisplay);
  EXPECT_EQ(GConfig::displayDepth, 32);
}

TEST_F(TitleMenuTest, CodesFollowTheirPriority) {
  struct Case {
    int keys, restart, exit, start, code;
  };
  const Case cases[] = {
      {1, 1, 1, 1, -3}, {0, 1, 1, 1, -2}, {0, 0, 1, 1, -1}, {0, 0, 0, 1, 1}, {0, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    GTitle::keyConfiguration = c.keys;
    GTitle::restart = c.restart;
    GTitle::exit = c.exit;
    GTitle::start = c.start;
    EXPECT_EQ(GTitle::Code(), c.code);
  }
}

class TitleRunTest : public ::testing::Test {
 protected:
  qextest::ProgramResult Run(const std::string& script) {
    return qextest::RunGame(dir_.path(), script);
  }
  TempWorkDir dir_;
};

// Escape or B on the title asks first: a second one quits, any other key stays.
TEST_F(TitleRunTest, EscapeOrBAsksBeforeQuitting) {
  const std::string shot = std::string(QEX_BUILD_DIR) + "/title-asks.png";
  const struct Case {
    const char* name;
    std::string script;
    bool quits;
  } cases[] = {
      {"Escape twice",
       At(kTitle, "press Escape") + At(kTitle + 100, "screenshot " + shot) +
           At(kTitle + 200, "press Escape"),
       true},
      {"B twice",
       At(kTitle, "joy button 1 down") + At(kTitle + 50, "joy button 1 up") +
           At(kTitle + 200, "joy button 1 down") + At(kTitle + 250, "joy button 1 up"),
       true},
      {"Escape, then Down", At(kTitle, "press Escape") + At(kTitle + 200, "press Down"), false},
  };
  for (const Case& c : cases) {
    const qextest::ProgramResult r =
        Run(c.script + At(kTitle + 3100, "press Return") + At(kTitle + 5000, "quit"));
    ASSERT_EQ(r.exitCode, 0) << c.name << r.output;
    // A title that stayed took the Return three seconds later and went on to the level select
    // (the Down that answered the question did not move the selection).
    const std::vector<std::string> screens = frontendtest::ScreensWithoutCaptions(r);
    const bool selected = std::count(screens.begin(), screens.end(), "levelselect") > 0;
    EXPECT_EQ(!selected, c.quits) << c.name;
  }
}

// A stick held down moves one row however long it is held; back in the middle and down again
// moves one more. The button then chooses that row.
TEST_F(TitleRunTest, JoystickMovesOneRowPerPushAndItsButtonChooses) {
  const std::string script = At(kTitle, "joy axis 1 1") + At(kTitle + 400, "joy axis 1 0") +
                             At(kTitle + 700, "joy axis 1 1") + At(kTitle + 1200, "joy axis 1 0") +
                             At(kTitle + 1400, "joy button 0 down") +
                             At(kTitle + 1500, "joy button 0 up") +
                             At(kTitle + 1700, "press Escape") + At(kTitle + 1800, "press Escape");
  const qextest::ProgramResult r = Run(script);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  ASSERT_TRUE(frontendtest::LoadSavedConfig(dir_.path()));
  EXPECT_EQ(GInput::controlMethod, 0);  // the controls row moved from mouse to keyboard
  EXPECT_EQ(GConfig::difficultyEasy, 0);
}

TEST_F(TitleRunTest, AJoystickButtonOnStartGameSwitchesToTheJoystick) {
  const std::string script = At(kTitle, "joy button 0 down") + At(kTitle + 100, "joy button 0 up") +
                             At(kTitle + kNext, "press Escape") + At(kTitle + 2 * kNext, "quit");
  const qextest::ProgramResult r = Run(script);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(frontendtest::ScreensWithoutCaptions(r),
            (std::vector<std::string>{"splash", "title", "levelselect", "title"}));
  ASSERT_TRUE(frontendtest::LoadSavedConfig(dir_.path()));
  EXPECT_EQ(GInput::controlMethod, 1);
}

// The display row closes the display and every service and opens them again in the other
// depth; the title comes back.
TEST_F(TitleRunTest, TheDisplayRowRestartsInTheOtherDepth) {
  std::string script;
  for (int i = 0; i < 4; ++i) script += At(kTitle + 100 * i, "press Down");
  script += At(kTitle + 500, "press Return") + At(kTitle + 2 * kNext, "quit");
  const qextest::ProgramResult r = Run(script);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(frontendtest::Screens(r),
            (std::vector<std::string>{"splash", "caption", "title", "caption", "title"}));
  ASSERT_TRUE(frontendtest::LoadSavedConfig(dir_.path()));
  EXPECT_EQ(GConfig::displayDepth, 16);
}

// A close during the publisher's splash ends the program there: no title follows.
TEST_F(TitleRunTest, AQuitDuringTheSplashEndsTheProgram) {
  const qextest::ProgramResult r = Run(At(500, "quit"));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(frontendtest::Screens(r), std::vector<std::string>{"splash"});
}

// A key, a click or a pad button during the splash skips it, and the title never sees it: the
// Return does not start a game. A second later the title is up where the splash would still
// hold its logo.
TEST_F(TitleRunTest, AnyPressSkipsTheSplashAndIsUsedUp) {
  const std::string shot = dir_.path() + "/early.png";
  for (const char* press : {"press Return", "click left", "joy button 0 down"}) {
    const qextest::ProgramResult r =
        Run(At(300, press) + At(2300, "screenshot " + shot) + At(4000, "quit"));
    ASSERT_EQ(r.exitCode, 0) << press << r.output;
    EXPECT_EQ(frontendtest::ScreensWithoutCaptions(r),
              (std::vector<std::string>{"splash", "title"}))
        << press;
    plat::Pixmap pm;
    ASSERT_TRUE(plat::LoadPixmap(shot, pm));
    int white = 0;
    for (int y = 0; y < pm.height; ++y)
      for (int x = 0; x < pm.width; ++x) white += pm.At(x, y)[0] > 235 && pm.At(x, y)[2] > 235;
    EXPECT_LT(white, pm.width * pm.height / 4) << press;  // no longer the white splash
  }
}

// Twenty seconds without a change show the high scores; a change of selection starts the
// count again.
TEST_F(TitleRunTest, IdleTitleShowsTheHighScoresAfterTwentySeconds) {
  const int quit = kTitle + 21000;
  struct Case {
    std::string script;
    std::vector<std::string> screens;
  };
  const Case cases[] = {
      {At(quit, "quit"), {"splash", "title", "highscores"}},
      {At(kTitle + 15000, "press Down") + At(quit, "quit"), {"splash", "title"}},
  };
  for (const Case& c : cases) {
    const qextest::ProgramResult r = Run(c.script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(frontendtest::ScreensWithoutCaptions(r), c.screens) << c.script;
  }
}

}  // namespace
