// The real window under an X server (Xvfb): it opens at 640x480 in a window, and what the X
// server shows is what the game drew and what a scripted screenshot saved.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/display.h"
#include "engine/engine.h"
#include "engine/platform/script.h"
#include "engine/platform/system.h"
#include "engine/platform/video.h"
#include "support/temp_dir.h"
#include "support/x_server.h"

namespace {

using qextest::HaveCommand;

// Counts pixels of `a` that differ from `b` by more than `tolerance` in some channel.
int DifferentPixels(const plat::Pixmap& a, const plat::Pixmap& b, int tolerance) {
  if (a.width != b.width || a.height != b.height) return a.width * a.height + 1;
  int n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      for (int c = 0; c < 3; ++c)
        if (std::abs(a.At(x, y)[c] - b.At(x, y)[c]) > tolerance) {
          ++n;
          break;
        }
  return n;
}

// True when the pixel and its eight neighbours have one colour (a scaled view may filter edges).
bool Inside(const plat::Pixmap& p, int x, int y) {
  if (x < 1 || y < 1 || x >= p.width - 1 || y >= p.height - 1) return false;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (!std::equal(p.At(x, y), p.At(x, y) + 3, p.At(x + dx, y + dy))) return false;
  return true;
}

// Counts pixels of the view `drawn` that differ on `screen`, where the view is scaled to fit the
// screen, aspect kept and centred. Scaled, each pixel away from an edge is compared at the
// centre of its block; 1:1, every pixel is.
int DifferentOnScreen(const plat::Pixmap& screen, const plat::Pixmap& drawn, int tolerance) {
  const int s = std::min(screen.width / drawn.width, screen.height / drawn.height);
  if (s < 1) return drawn.width * drawn.height + 1;
  const int ox = (screen.width - drawn.width * s) / 2, oy = (screen.height - drawn.height * s) / 2;
  int n = 0;
  for (int y = 0; y < drawn.height; ++y)
    for (int x = 0; x < drawn.width; ++x) {
      if (s > 1 && !Inside(drawn, x, y)) continue;
      const uint8_t* a = screen.At(ox + x * s + s / 2, oy + y * s + s / 2);
      const uint8_t* b = drawn.At(x, y);
      for (int c = 0; c < 3; ++c)
        if (std::abs(a[c] - b[c]) > tolerance) {
          ++n;
          break;
        }
    }
  return n;
}

// A picture with edges and colours, so a scaled or shifted window would not match.
void DrawPattern() {
  plat::SetClsColor(20, 30, 60);
  plat::Cls();
  plat::ResetDrawState();
  plat::SetBlend(2);
  const int colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
  for (int i = 0; i < 4; ++i) {
    plat::SetColor(colours[i][0], colours[i][1], colours[i][2]);
    plat::DrawRect(40.0f + 140 * i, 60.0f + 50 * i, 100, 300 - 50.0f * i, true);
  }
  plat::SetColor(255, 255, 255);
  for (int x = 0; x < 640; x += 8) plat::Plot(static_cast<float>(x), 470);
}

}  // namespace

// Runs inside the X server only (started by the test below with QEX_WINDOW_CHILD set).
TEST(WindowChild, DrawsWhatTheScreenShows) {
  const char* mode = std::getenv("QEX_WINDOW_CHILD");
  if (!mode) GTEST_SKIP() << "runs under the X server test only";
  const bool fullscreen = std::string(mode) == "fullscreen";
  plat::Options options;
  options.headless = false;
  options.fullscreen = fullscreen;
  ASSERT_EQ(plat::Init(options), "");
  LIBEngine::Init();
  ASSERT_EQ(Display::Init(640, 480, fullscreen ? 0 : 1, 32, 100, "", 1), 1);
  EXPECT_EQ(Display::width, 640);
  EXPECT_EQ(Display::height, 480);
  EXPECT_EQ(Display::depth, fullscreen ? 32 : 0);  // depth 0 is a window
  ASSERT_EQ(plat::LoadScriptText("0 screenshot shot.png\n"), "");
  plat::ProcessEvents();
  DrawPattern();
  const plat::Pixmap drawn = plat::GrabBackBuffer(0, 0, 640, 480);
  plat::Flip(false);              // the screenshot is taken after this present
  for (int i = 0; i < 10; ++i) {  // let the X server settle on the last frame
    plat::ProcessEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  ASSERT_EQ(std::system("import -window root screen.png"), 0);
  plat::Pixmap shot, screen;
  ASSERT_TRUE(plat::LoadPixmap("shot.png", shot));
  ASSERT_TRUE(plat::LoadPixmap("screen.png", screen));
  EXPECT_EQ(DifferentPixels(shot, drawn, 0), 0);
  EXPECT_EQ(DifferentOnScreen(screen, drawn, 2), 0);
  Display::Close();
  plat::Shutdown();
}

// The game's view on an X server: in a 640x480 window it is shown 1:1; full screen on a
// 1280x1024 desktop it is doubled and letterboxed.
TEST(Window, ShowsWhatWasDrawnInAWindowAndFullScreen) {
  if (!HaveCommand("Xvfb") || !HaveCommand("import")) GTEST_SKIP() << "needs Xvfb and imagemagick";
  const struct {
    const char* screen;
    const char* mode;
  } cases[] = {{"640x480x24", "window"}, {"1280x1024x24", "fullscreen"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    TempWorkDir dir;
    const qextest::XServer server(c.screen);
    ASSERT_TRUE(server.Started());
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string cmd = server.Environment() + " QEX_WINDOW_CHILD=" + c.mode + " '" + self +
                            "' --gtest_filter=WindowChild.DrawsWhatTheScreenShows > child.log 2>&1";
    const int status = std::system(cmd.c_str());
    const std::vector<unsigned char> log = TempWorkDir::Read("child.log");
    EXPECT_EQ(status, 0) << std::string(log.begin(), log.end());
  }
}
