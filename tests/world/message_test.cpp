// Level hints, score pop-ups and the banners: colours, the pulse and edge fade, lifetimes, the
// walker "once" rule, which messages a banner hides, texts kept inside the view and hints that
// slide off the player.
#include "world/message.h"

#include <gtest/gtest.h>

#include "engine/display.h"
#include "engine/image.h"
#include "engine/platform/video.h"
#include "engine/timer.h"
#include "game/game.h"
#include "player/hud.h"
#include "player/player.h"
#include "services/gfont.h"
#include "support/headless.h"
#include "world/camera.h"
#include "world/level.h"
#include "world/level_end.h"
#include "world/scenery.h"

namespace {

class MessageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qextest::OpenHeadlessDisplay();
    savedWidth_ = Display::width;
    savedHeight_ = Display::height;
    Display::width = 640;
    Display::height = 480;
    GLevel::state.levelType = kLevelShooter;
    GTimer::paused = 0;
    GLevelEnd::Reset();
    GGame::InitFamilies(1);
  }
  void TearDown() override {
    GGame::End();
    GTimer::paused = 0;
    GLevelEnd::Reset();
    Display::width = savedWidth_;
    Display::height = savedHeight_;
  }

 private:
  int savedWidth_ = 0, savedHeight_ = 0;
};

TEST_F(MessageTest, BlackMeansLightYellowOtherColoursStay) {
  // After the text and position come the lifetime in ticks, red, green, blue and the once flag. A
  // lifetime of 0 makes a hint that does not expire by itself.
  const GMessage* yellow = GMessage::Add("Avoid Rocks!", 100, 100, 0, 0, 0, 0, 0);
  EXPECT_EQ(yellow->red, 255);
  EXPECT_EQ(yellow->green, 255);
  EXPECT_EQ(yellow->blue, 64);
  const GMessage* orange = GMessage::Add("WARNING - MINES!", 100, 100, 0, 255, 80, 40, 0);
  EXPECT_EQ(orange->red, 255);
  EXPECT_EQ(orange->green, 80);
  EXPECT_EQ(orange->blue, 40);
}

// At counter 45 the pulse |sin(2 * counter)| is at its peak, so the alpha is the edge fade.
TEST_F(MessageTest, ShooterHintsFadeOutNearTheTopAndBottomEdges) {
  const GMessage* hint = GMessage::Add("hint", 320, 0, 0, 0, 0, 0, 0);
  GMessage::state.counter = 45;
  struct Case {
    float sy, alpha;
  } cases[] = {{50, 0},  {100, 0},    {125, 0.5f}, {150, 1}, {240, 1},
               {330, 1}, {355, 0.5f}, {380, 0},    {470, 0}};
  for (const Case& c : cases) EXPECT_NEAR(hint->DrawAlpha(c.sy), c.alpha, 1e-5) << c.sy;

  GLevel::state.levelType = kLevelLander;  // only shooter levels fade at the edges
  EXPECT_NEAR(hint->DrawAlpha(50), 1, 1e-5);
}

TEST_F(MessageTest, HintsPulseEveryNinetyTicks) {
  const GMessage* hint = GMessage::Add("hint", 320, 240, 0, 0, 0, 0, 0);
  struct Case {
    int counter;
    float alpha;
  } cases[] = {{0, 0}, {15, 0.5f}, {45, 1}, {90, 0}, {105, 0.5f}, {135, 1}};
  for (const Case& c : cases) {
    GMessage::state.counter = c.counter;
    EXPECT_NEAR(hint->DrawAlpha(240), c.alpha, 1e-5) << "counter " << c.counter;
  }
  GMessage::state.counter = 0;
  GMessage::UpdateAll();
  EXPECT_EQ(GMessage::state.counter, 1);
}

TEST_F(MessageTest, PopUpFadesOverItsLastTwentyTicksAndGoesAfterTwentyUpdates) {
  const GMessage* popup = GMessage::Add("500", 320, 240, 20, 128, 192, 255, 0);
  EXPECT_FLOAT_EQ(popup->DrawAlpha(240), 1);
  for (int update = 1; update < 20; ++update) {
    GMessage::UpdateAll();
    // The count is asserted before popup is read, because the pointer is only good while the
    // message is in the list.
    ASSERT_EQ(GMessage::Count(), 1) << "update " << update;
    EXPECT_EQ(popup->ticks, 20 - update);
    // Each remaining tick is worth 0.05, so the first update leaves 19 ticks and an alpha of 0.95.
    // Pop-ups do not pulse.
    EXPECT_NEAR(popup->DrawAlpha(240), (20 - update) * 0.05f, 1e-5);
  }
  // The twentieth update takes the lifetime from 1 to 0 and removes the message.
  GMessage::UpdateAll();
  EXPECT_EQ(GMessage::Count(), 0);
}

TEST_F(MessageTest, WalkerOnceHintIsDroppedWhenTheViewIsWellPastAndStaysGone) {
  GLevel::state.levelType = kLevelWalker;
  GMessage::Add("once", 6520, 300, 0, 0, 0, 0, 1);
  GMessage::Add("always", 6520, 300, 0, 0, 0, 0, 0);
  GCamera::state.cameraX = 5560;  // 6520 - 1.5 * 640: not yet
  GMessage::UpdateAll();
  EXPECT_EQ(GMessage::Count(), 2);
  GCamera::state.cameraX = 5559;
  GMessage::UpdateAll();
  ASSERT_EQ(GMessage::Count(), 1);
  EXPECT_EQ(GMessage::state.messages.front()->text, "always");
  GCamera::state.cameraX = 6400;
  GMessage::UpdateAll();
  EXPECT_EQ(GMessage::Count(), 1);

  GLevel::state.levelType = kLevelShooter;  // the rule is the walker's only
  GMessage::Add("once", 6520, 300, 0, 0, 0, 0, 1);
  GCamera::state.cameraX = 0;
  GMessage::UpdateAll();
  EXPECT_EQ(GMessage::Count(), 2);
}

// A removal during the walk leaves the rest of the list intact.
TEST_F(MessageTest, ExpiringPopUpsAmongHintsLeaveTheOthers) {
  GMessage::Add("a", 0, 0, 1, 0, 0, 0, 0);
  GMessage::Add("b", 0, 0, 0, 0, 0, 0, 0);
  GMessage::Add("c", 0, 0, 1, 0, 0, 0, 0);
  GMessage::Add("d", 0, 0, 2, 0, 0, 0, 0);
  GMessage::UpdateAll();
  ASSERT_EQ(GMessage::Count(), 2);
  EXPECT_EQ(GMessage::state.messages.front()->text, "b");
  EXPECT_EQ(GMessage::state.messages.back()->text, "d");
}

// The first banner that applies wins; the pause banner hides every message, the others hide
// the positional hints only.
TEST_F(MessageTest, BannerPriorityAndWhatItHides) {
  struct Case {
    int paused, gameOver, levelComplete, end;
    GMessage::Banner banner;
    bool hintShown, popUpShown;
  } cases[] = {
      {0, 0, 0, 0, GMessage::kNoBanner, true, true},
      {1, 0, 0, 0, GMessage::kPausedBanner, false, false},
      {1, 5, 0, 0, GMessage::kPausedBanner, false, false},
      {0, 5, 0, 0, GMessage::kGameOverBanner, false, true},
      {0, 0, 5, 0, GMessage::kLevelCompleteBanner, false, true},
      {0, 0, 0, 5, GMessage::kEndBanner, false, true},
  };
  const GMessage* hint = GMessage::Add("hint", 320, 240, 0, 0, 0, 0, 0);
  const GMessage* popup = GMessage::Add("100", 320, 240, 20, 128, 192, 255, 0);
  for (const Case& c : cases) {
    GTimer::paused = c.paused;
    GLevelEnd::state.gameOverTicks = c.gameOver;
    GLevelEnd::state.levelCompleteTicks = c.levelComplete;
    GLevelEnd::state.endTicks = c.end;
    const GMessage::Banner banner = GMessage::CurrentBanner();
    EXPECT_EQ(banner, c.banner);
    EXPECT_EQ(hint->Visible(banner), c.hintShown) << "banner " << banner;
    EXPECT_EQ(popup->Visible(banner), c.popUpShown) << "banner " << banner;
  }
}

TEST_F(MessageTest, LevelCommandAddsAPositionalHintWithTheOffset) {
  GLevel::state.offsetX = 10;
  GLevel::state.offsetY = 400;
  GLevel::Execute(kCmdMessage, {300, 100, 40, 0, 0, 0, 1, 0, 0});
  GLevel::state.offsetX = GLevel::state.offsetY = 0;
  ASSERT_EQ(GMessage::Count(), 1);
  const GMessage& m = *GMessage::state.messages.front();
  EXPECT_FLOAT_EQ(m.x, 310);
  EXPECT_FLOAT_EQ(m.y, 500);
  EXPECT_EQ(m.ticks, 0);
  EXPECT_EQ(m.once, 1);
  EXPECT_EQ(m.blue, 64);
}

// Hints drawn with the game's font on a headless display, with a player of a given size.
class HintPlacementTest : public MessageTest {
 protected:
  static void SetUpTestSuite() {
    qextest::OpenHeadlessDisplay();
    GFont::Init();
  }
  static void TearDownTestSuite() { GFont::Free(); }
  void SetUp() override {
    MessageTest::SetUp();
    GLevel::state.levelType = kLevelLander;  // no edge fade
    saved_ = {GPlayer::bodyImage, GPlayer::alive, GPlayer::x, GPlayer::y};
    GPlayer::alive = 0;
    GMessage::state.counter = 45;  // the pulse at its peak
  }
  void TearDown() override {
    GPlayer::bodyImage = saved_.body, GPlayer::alive = saved_.alive;
    GPlayer::x = saved_.x, GPlayer::y = saved_.y;
    if (body_ != nullptr) body_->Release();
    MessageTest::TearDown();
  }
  // A w x h player standing centred on (x, y).
  void PlacePlayer(int w, int h, float x, float y) {
    if (body_ == nullptr) {
      plat::Pixmap pm;
      pm.width = w, pm.height = h;
      pm.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
      LIBImage::Handle handle;
      handle.image = plat::Image::FromPixmap(pm, 0);
      body_ = LIBImage::RegisterImage(std::move(handle), "", LIBImage::kSingle);
      body_->MidHandle();
    }
    GPlayer::bodyImage = body_, GPlayer::alive = 1;
    GPlayer::x = x, GPlayer::y = y;
  }
  // The box of the lit pixels of the messages drawn on black (empty when nothing shows).
  static GBox Drawn() {
    plat::SetClsColor(0, 0, 0);
    plat::Cls();
    GMessage::DrawAll();
    const plat::Pixmap pm = plat::GrabBackBuffer(0, 0, 640, 480);
    GBox box{640, 480, 0, 0};
    for (int y = 0; y < pm.height; ++y)
      for (int x = 0; x < pm.width; ++x) {
        if (pm.At(x, y)[0] < 64) continue;
        box.left = std::min(box.left, static_cast<double>(x));
        box.top = std::min(box.top, static_cast<double>(y));
        box.right = std::max(box.right, static_cast<double>(x + 1));
        box.bottom = std::max(box.bottom, static_cast<double>(y + 1));
      }
    return box;
  }
  static double Width(const GBox& b) { return b.right - b.left; }

 private:
  struct Saved {
    LIBImage* body;
    int alive;
    float x, y;
  } saved_{};
  LIBImage* body_ = nullptr;
};

// A hint placed where it would hang over a side edge of the view is drawn wholly inside,
// uncut; one nearing the top (the status line) or the bottom is faded out before either would
// cut it; one that fits stays where it was placed.
TEST_F(HintPlacementTest, AHintNearTheViewsEdgeIsDrawnWhollyInside) {
  const char* text = "Collect 3 Power Crystals";
  GMessage::Add(text, 320, 240, 0, 255, 255, 255, 0);
  const GBox middle = Drawn();
  ASSERT_FALSE(middle.Empty());
  EXPECT_NEAR((middle.left + middle.right) / 2, 320, 12) << "placed where it fits";
  GMessage::Free();

  const struct {
    const char* where;
    float x, y;
    bool shown;
  } cases[] = {{"left", 40, 240, true},
               {"right", 600, 240, true},
               {"far left", -20, 240, true},
               {"top", 320, 6, false},
               {"under the status line", 320, 50, false},
               {"below it", 320, 80, true},
               {"bottom", 320, 476, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    GMessage::Init();
    GMessage::state.counter = 45;
    GMessage::Add(text, c.x, c.y, 0, 255, 255, 255, 0);
    const GBox b = Drawn();
    ASSERT_EQ(!b.Empty(), c.shown);
    if (!c.shown) continue;
    EXPECT_GE(b.left, 1);
    EXPECT_LE(b.right, 639);
    EXPECT_GE(b.top, GHud::kTop + 30.0f) << "below the status line";
    EXPECT_LE(b.bottom, 479);
    EXPECT_EQ(Width(b), Width(middle)) << "drawn whole";
    GMessage::Free();
  }
}

// A block of hints over the lander slides aside together until it clears it, and comes back
// once the lander has gone; the man's hints go up instead. A block with no room beside the
// player dims over it.
TEST_F(HintPlacementTest, HintsOverThePlayerSlideOffOrDimAndComeBack) {
  enum Expected { kLeft, kUp, kDimmed };
  const struct {
    const char* what;
    int levelType;
    const char* lines[2];
    Expected expected;
  } cases[] = {
      {"lander", kLevelLander, {"Avoid Rocks!", "Land Softly"}, kLeft},
      {"man", kLevelWalker, {"Avoid Rocks!", "Land Softly"}, kUp},
      {"too wide", kLevelLander, {"Land Softly on Pad to Re-Fuel Ship", "Avoid Rocks!"}, kDimmed},
  };
  const GBox player{330 - 31, 240 - 38.5f, 330 + 31, 240 + 38.5f};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GLevel::state.levelType = c.levelType;
    GMessage::Init();
    GMessage::Add(c.lines[0], 320, 225, 0, 255, 255, 255, 0);
    GMessage::Add(c.lines[1], 320, 255, 0, 255, 255, 255, 0);
    GMessage::state.counter = 44;  // the pulse at its peak after the next update
    PlacePlayer(62, 77, 330, 240);
    for (int tick = 0; tick < 30; ++tick) GMessage::UpdateAll();
    GTimer::tween = 1;
    for (const auto& m : GMessage::state.messages) {
      float sx = 0, sy = 0, fade = 0;
      m->DrawnAt(1, sx, sy, fade);
      const GBox b = m->TextBox(sx, sy);
      EXPECT_GE(b.left, GMessage::kEdgeRoom) << m->text;
      EXPECT_LE(b.right, 640 - GMessage::kEdgeRoom) << m->text;
      switch (c.expected) {
        case kLeft:
          EXPECT_LT(b.right, player.left) << m->text;
          break;
        case kUp:
          EXPECT_LT(b.bottom, player.top) << m->text;
          break;
        case kDimmed:
          EXPECT_NEAR(fade, 0.25f, 0.01f) << m->text;
          break;
      }
    }

    GPlayer::x = 320, GPlayer::y = 420;  // gone by
    for (int tick = 0; tick < 60; ++tick) GMessage::UpdateAll();
    const GBox back = Drawn();
    EXPECT_NEAR((back.left + back.right) / 2, 320, 12);
    EXPECT_NEAR((back.top + back.bottom) / 2, 240, 12);
    GMessage::Free();
  }
}

}  // namespace
