// The caption screen and the fade that ends every screen.
#include "services/caption.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/display.h"
#include "engine/platform/system.h"
#include "engine/platform/video.h"
#include "engine/timer.h"
#include "services/gfont.h"
#include "support/headless.h"

namespace {

class CaptionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    qextest::OpenHeadlessDisplay();
    GFont::Init();
    GTimer::Init();
  }
  static void TearDownTestSuite() {
    GTimer::Free();
    GFont::Free();
  }
  void TearDown() override {
    plat::SetClockSource(nullptr);
    plat::ResetDrawState();
  }
  // Pixels of the back buffer inside the box whose colour passes the test.
  static int Count(int x0, int y0, int x1, int y1, const std::function<bool(const uint8_t*)>& f) {
    const plat::Pixmap pm = plat::GrabBackBuffer(x0, y0, x1 - x0, y1 - y0);
    int n = 0;
    for (int y = 0; y < pm.height; ++y)
      for (int x = 0; x < pm.width; ++x) n += f(pm.At(x, y)) ? 1 : 0;
    return n;
  }
  static bool Yellow(const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] < 100; }
  static bool White(const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }
  static bool Black(const uint8_t* p) { return p[0] == 0 && p[1] == 0 && p[2] == 0; }
};

TEST_F(CaptionTest, ShowEndsOnTheFullCaptionWithLoadingInTheCorner) {
  GCaption::Show("LEVEL 1-1", 0);  // 0 ticks behaves as 1
  const int w = Display::width, h = Display::height;
  EXPECT_GT(Count(w / 2 - 100, h / 2 - 12, w / 2 + 100, h / 2 + 12, Yellow), 100);
  const int loadingWidth = GFont::LineWidth(GCaption::kLoadingLine);
  EXPECT_GT(Count(w - loadingWidth, h - 23, w, h, White), 50);
  EXPECT_EQ(Count(0, 0, w, h / 2 - 30, Black), w * (h / 2 - 30));  // nothing else on screen
}

TEST_F(CaptionTest, HoldAndFadeEndsOnABlackScreen) {
  GCaption::Show("LEVEL 4-X", 1);
  GCaption::HoldAndFade(30, 20);
  EXPECT_EQ(Count(0, 0, Display::width, Display::height, Black), Display::width * Display::height);
}

// The last frame is drawn just before the time is up: what is left of the picture is faint.
TEST_F(CaptionTest, FadeOutEndsOnTheColour) {
  plat::SetClsColor(255, 255, 255);
  plat::Cls();
  LIBFader::FadeOut(500, 0, 0, 255);
  EXPECT_EQ(Count(0, 0, Display::width, Display::height,
                  [](const uint8_t* p) { return p[0] < 16 && p[1] < 16 && p[2] == 255; }),
            Display::width * Display::height);
  EXPECT_EQ(LIBFader::screen, nullptr);
}

// Progress follows the clock; a clock that goes back restarts the fade instead of jumping.
TEST_F(CaptionTest, FadeProgressFollowsTheClockAndRestartsWhenItGoesBack) {
  double now = 1000;
  plat::SetClockSource([&now] { return now; });
  LIBFader::StartFade(500, 0, 0, 0);
  const struct {
    double now;
    float progress;
    int done;
  } steps[] = {{1000, 0, 0}, {1250, 0.5f, 0}, {900, 0, 0}, {1150, 0.5f, 0}, {1400, 1, 1}};
  for (const auto& s : steps) {
    now = s.now;
    EXPECT_EQ(LIBFader::FadeProgress(), s.done) << s.now;
    EXPECT_FLOAT_EQ(LIBFader::progress, s.progress) << s.now;
  }
  LIBFader::EndFade();
}

}  // namespace
