/*
 * Checks how Display picks a mode and a driver, what it reports on failure and what it leaves
 * behind when closed. The list of modes, the missing drivers and a failing open are set through
 * the video seam, then SetMode or Init is called and Display's static fields are read back.
 * SetMode returns its error text, empty on success, while Init returns 1 or 0 and tries the second
 * driver itself. The fields and the seam are shared by the whole process, so the fixture resets
 * both around its tests.
 */
#include "engine/display.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "engine/platform/script.h"
#include "engine/platform/system.h"
#include "engine/platform/video.h"
#include "support/headless.h"

namespace {

using plat::Mode;

// The machine stands in through the video seam; the mode that opens is still a real
// (headless) window, so the read-back values are what the platform reports.
class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qextest::StartHeadless();
    Display::Close();
    Seam().Reset();
    Seam().active = true;
    // Both depths at 60 and at 75 Hz: this is why the tests that ask for 32 bits at 100 Hz expect
    // 32 at 75 unless they replace the list.
    Seam().modes = {{640, 480, 16, 60}, {640, 480, 32, 60}, {640, 480, 16, 75}, {640, 480, 32, 75}};
  }
  void TearDown() override {
    Display::Close();
    Seam().Reset();
  }
  static plat::VideoTestSeam& Seam() { return plat::VideoTestSeam::Get(); }
};

// The integers from width to hz are the arguments of SetMode; only depth and refresh may come back
// different, so only they have expected values of their own.
struct ModeCase {
  const char* name;
  std::vector<Mode> modes;
  int width, height, windowed, depth, hz;
  int expectDepth, expectHz;
};

TEST_F(DisplayTest, ChoosesDepthAndRefreshFromTheModeList) {
  // The refresh is settled before the depth. Asked for 100 Hz, 75 is 25 away and 60 is 40 away, so
  // 75 wins, and if only 16 bits exist there, 16 is the answer. At 70 Hz, 60 and 80 are equally
  // near and the earlier stays. Asked for 10 Hz, 75 is 65 away, not below the limit of 11, so 60
  // comes out though the list lacks it. A window reads back depth 0.
  const ModeCase cases[] = {
      {"nearest refresh", {{640, 480, 32, 60}, {640, 480, 32, 75}}, 640, 480, 0, 32, 100, 32, 75},
      {"first of equally near",
       {{640, 480, 32, 60}, {640, 480, 32, 80}},
       640,
       480,
       0,
       32,
       70,
       32,
       60},
      {"only 16 bits listed",
       {{640, 480, 16, 60}, {640, 480, 16, 75}},
       640,
       480,
       0,
       32,
       100,
       16,
       75},
      {"depth must exist at the chosen refresh",
       {{640, 480, 16, 75}, {640, 480, 32, 60}},
       640,
       480,
       0,
       32,
       100,
       16,
       75},
      {"smallest depth when none asked",
       {{640, 480, 32, 60}, {640, 480, 16, 60}},
       640,
       480,
       0,
       0,
       60,
       16,
       60},
      {"no refresh nearer than hz + 1", {{640, 480, 32, 75}}, 640, 480, 0, 32, 10, 32, 60},
      {"other sizes are ignored",
       {{800, 600, 32, 100}, {640, 480, 32, 60}},
       640,
       480,
       0,
       32,
       100,
       32,
       60},
      {"unlisted size opens a 60 Hz window", {{640, 480, 32, 75}}, 320, 240, 0, 32, 100, 0, 60},
      {"windowed", {{640, 480, 32, 75}}, 640, 480, 1, 32, 100, 0, 60},
  };
  for (const ModeCase& c : cases) {
    Seam().modes = c.modes;
    EXPECT_EQ(Display::SetMode(c.width, c.height, c.windowed, c.depth, c.hz, "DirectX7"), "")
        << c.name;
    // Depth and refresh are what was opened, not what was asked; size and the windowed flag must
    // come back as passed, even for the unlisted size that opens as a window.
    EXPECT_EQ(Display::depth, c.expectDepth) << c.name;
    EXPECT_EQ(Display::hz, c.expectHz) << c.name;
    EXPECT_EQ(Display::width, c.width) << c.name;
    EXPECT_EQ(Display::height, c.height) << c.name;
    EXPECT_EQ(Display::windowed, c.windowed) << c.name;
    Display::Close();
  }
}

// The failure text carries the values tried, not the request: 100 Hz shows as the listed 75, and a
// window shows depth 0 and -1 Hz although a window that opens reads back 60. The driver named is
// the one that was tried last.
TEST_F(DisplayTest, SetModeReportsEveryFailureAsText) {
  const struct {
    const char* name;
    bool directX7Missing, openGLMissing, openFails;
    int windowed;
    const char* driver;
    std::string expect;
  } cases[] = {
      {"no driver at all", true, true, false, 0, "DirectX7", "Unable to find a graphics driver."},
      {"full screen fails", false, false, true, 0, "DirectX7",
       "Unable to set graphics mode: (DirectX7)\n640 x 480 x 32 @ 75Hz"},
      {"window fails", false, false, true, 1, "DirectX7",
       "Unable to set graphics mode: (DirectX7)\n640 x 480 x 0 @ -1Hz"},
      {"fails on the fallback driver", true, false, true, 0, "DirectX7",
       "Unable to set graphics mode: (OpenGL)\n640 x 480 x 32 @ 75Hz"},
  };
  for (const auto& c : cases) {
    // All three flags are written in each case, so a failure set by one case cannot leak into the
    // next.
    Seam().directX7Missing = c.directX7Missing;
    Seam().openGLMissing = c.openGLMissing;
    Seam().openFails = c.openFails;
    EXPECT_EQ(Display::SetMode(640, 480, c.windowed, 32, 100, c.driver), c.expect) << c.name;
    EXPECT_FALSE(plat::GraphicsOpen()) << c.name;
    EXPECT_EQ(Display::width, 0) << c.name;
  }
}

TEST_F(DisplayTest, InitFallsBackToTheOtherDriver) {
  const struct {
    const char* asked;
    bool directX7Missing, openGLMissing;
    const char* opened;
  } cases[] = {
      {"", false, false, "DirectX7"},       // "" means DirectX7 first
      {"", true, false, "OpenGL"},          // no DirectX7: OpenGL within the same SetMode
      {"OpenGL", false, false, "OpenGL"},   // OpenGL first
      {"OpenGL", false, true, "DirectX7"},  // then the second SetMode with DirectX7
      {"opengl", false, true, "DirectX7"},  // the choice ignores case
  };
  for (const auto& c : cases) {
    // There is no Close between the cases, so from the second one on Init runs while the previous
    // mode is still open and has to replace it.
    Seam().directX7Missing = c.directX7Missing;
    Seam().openGLMissing = c.openGLMissing;
    EXPECT_EQ(Display::Init(640, 480, 1, 32, 100, c.asked, 1), 1) << c.asked;
    EXPECT_EQ(Display::driverName, c.opened) << c.asked;
    EXPECT_EQ(Display::width, 640) << c.asked;
  }
}

// The last argument of 1 makes a failure quiet: Init returns 0 where the next test, passing 0,
// expects the process to end.
TEST_F(DisplayTest, QuietInitFailureReturnsZeroAndLeavesItClosed) {
  Seam().openFails = true;
  EXPECT_EQ(Display::Init(640, 480, 0, 32, 100, "", 1), 0);
  EXPECT_FALSE(plat::GraphicsOpen());
  EXPECT_EQ(Display::width, 0);
  EXPECT_EQ(Display::height, 0);
}

TEST_F(DisplayTest, InitFailureIsFatalWithBothMessages) {
  // In this style the child runs the test binary again from the start, so it repeats SetUp and the
  // openFails line below before it reaches Init.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Seam().openFails = true;
  // The child must exit by itself with a non-zero code; death by a signal would not match. The
  // text is searched in its stderr and holds one message for each driver, in the order tried.
  EXPECT_EXIT(
      Display::Init(640, 480, 0, 32, 100, "", 0),
      [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; },
      ::testing::HasSubstr("Error!\n"
                           "Unable to set graphics mode: (DirectX7)\n"
                           "640 x 480 x 32 @ 75Hz\n"
                           "Unable to set graphics mode: (OpenGL)\n"
                           "640 x 480 x 32 @ 75Hz\n"
                           "Display.Init()"));
}

TEST_F(DisplayTest, CloseResetsEveryValue) {
  ASSERT_EQ(Display::Init(640, 480, 0, 32, 100, "", 1), 1);
  EXPECT_EQ(Display::depth, 32);
  EXPECT_FALSE(Display::modes.empty());
  // Set by hand so that the 0 expected below can only come from Close, not from a value that never
  // changed.
  Display::closeRequest = 1;
  Display::Close();
  EXPECT_EQ(Display::width, 0);
  EXPECT_EQ(Display::height, 0);
  EXPECT_EQ(Display::depth, 0);
  EXPECT_EQ(Display::hz, 0);
  EXPECT_EQ(Display::windowed, 0);
  EXPECT_EQ(Display::closeRequest, 0);
  EXPECT_EQ(Display::driverName, "");
  EXPECT_TRUE(Display::modes.empty());
  EXPECT_FALSE(plat::GraphicsOpen());
  Display::Close();  // closing twice is harmless
  EXPECT_EQ(Display::width, 0);
}

TEST_F(DisplayTest, CloseRequestFollowsTheWindowAndAWindowedModeClearsIt) {
  ASSERT_EQ(Display::Init(640, 480, 0, 32, 100, "", 1), 1);
  // The script stands in for the user closing the window; the request shows up only once
  // ProcessEvents has run.
  ASSERT_EQ(plat::LoadScriptText("0 quit\n"), "");
  plat::ProcessEvents();
  EXPECT_EQ(Display::closeRequest, 1);
  // A full-screen mode keeps the request; a windowed one starts afresh.
  EXPECT_EQ(Display::SetMode(640, 480, 0, 32, 100, "DirectX7"), "");
  EXPECT_EQ(Display::closeRequest, 1);
  EXPECT_EQ(Display::SetMode(640, 480, 1, 32, 100, "DirectX7"), "");
  EXPECT_EQ(Display::closeRequest, 0);
  // Puts an empty script in place of the quit line, since TearDown loads none.
  ASSERT_EQ(plat::LoadScriptText(""), "");
}

// Runs without the fixture, so the seam is reset but given no modes. Refresh rates are left open;
// 640 x 480 has to be listed in both depths.
TEST(DisplayModes, TheRealMachineAlwaysListsTheGamesMode) {
  qextest::StartHeadless();
  plat::VideoTestSeam::Get().Reset();
  const std::vector<Mode> modes = plat::ListModes();
  for (int depth : {16, 32}) {
    bool listed = false;
    for (const Mode& m : modes) listed |= m.width == 640 && m.height == 480 && m.depth == depth;
    EXPECT_TRUE(listed) << depth;
  }
}

}  // namespace
