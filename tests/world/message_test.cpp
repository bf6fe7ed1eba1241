// Level hints, score pop-ups and the banners: colours, the pulse and edge fade, lifetimes, the
// walker "once" rule and which messages a banner hides.
#include "world/message.h"

#include <gtest/gtest.h>

#include "engine/display.h"
#include "engine/timer.h"
#include "world/camera.h"
#include "world/game.h"
#include "world/level.h"

namespace {

// Messages, camera, timer and game counters are all static state, so each test starts from a
// shooter level with no banner due and an empty message list. No recorder is installed here, so
// the level command test reaches the real message handler.
class MessageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedWidth_ = Display::width;
    savedHeight_ = Display::height;
    Display::width = 640;
    Display::height = 480;
    GLevel::levelType = kLevelShooter;
    GCamera::Init();
    GTimer::paused = 0;
    GGame::levelCompleteTicks = GGame::gameOverTicks = GGame::endTicks = 0;
    GMessage::Init();
  }
  void TearDown() override {
    GMessage::Free();
    GTimer::paused = 0;
    GGame::levelCompleteTicks = GGame::gameOverTicks = GGame::endTicks = 0;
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
  GMessage::counter = 45;
  struct Case {
    // The fade is a ramp 50 pixels long: 0 up to 100, full from 150, and mirrored at the bottom
    // between 330 and 380. At 125 it is (125 - 100) / 50 = 0.5.
    float sy, alpha;
  } cases[] = {{50, 0},  {100, 0},    {125, 0.5f}, {150, 1}, {240, 1},
               {330, 1}, {355, 0.5f}, {380, 0},    {470, 0}};
  for (const Case& c : cases) EXPECT_NEAR(hint->DrawAlpha(c.sy), c.alpha, 1e-5) << c.sy;

  // The level type is read when the alpha is asked for, so the same hint changes its behaviour at
  // once.
  GLevel::levelType = kLevelLander;  // only shooter levels fade at the edges
  EXPECT_NEAR(hint->DrawAlpha(50), 1, 1e-5);
}

TEST_F(MessageTest, HintsPulseEveryNinetyTicks) {
  const GMessage* hint = GMessage::Add("hint", 320, 240, 0, 0, 0, 0, 0);
  struct Case {
    int counter;
    // The angle is twice the counter in degrees: 15 gives sin 30 = 0.5 and 45 gives the peak. At
    // 135 the sine is -1, and the absolute value makes it a second peak. The height 240 keeps the
    // edge fade out of it.
    float alpha;
  } cases[] = {{0, 0}, {15, 0.5f}, {45, 1}, {90, 0}, {105, 0.5f}, {135, 1}};
  for (const Case& c : cases) {
    GMessage::counter = c.counter;
    EXPECT_NEAR(hint->DrawAlpha(240), c.alpha, 1e-5) << "counter " << c.counter;
  }
  GMessage::counter = 0;
  // The counter advances once per UpdateAll, not per message drawn.
  GMessage::UpdateAll();
  EXPECT_EQ(GMessage::counter, 1);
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
  GLevel::levelType = kLevelWalker;
  GMessage::Add("once", 6520, 300, 0, 0, 0, 0, 1);
  GMessage::Add("always", 6520, 300, 0, 0, 0, 0, 0);
  GCamera::cameraX = 5560;  // 6520 - 1.5 * 640: not yet
  GMessage::UpdateAll();
  EXPECT_EQ(GMessage::Count(), 2);
  // One less than the limit of 5560 is enough: the hint goes when the view is below it, not at it.
  GCamera::cameraX = 5559;
  GMessage::UpdateAll();
  ASSERT_EQ(GMessage::Count(), 1);
  EXPECT_EQ(GMessage::messages.front()->text, "always");
  // Back beside the hint's position, the dropped message must not return.
  GCamera::cameraX = 6400;
  GMessage::UpdateAll();
  EXPECT_EQ(GMessage::Count(), 1);

  GLevel::levelType = kLevelShooter;  // the rule is the walker's only
  GMessage::Add("once", 6520, 300, 0, 0, 0, 0, 1);
  // Far below the walker's limit, yet both the left-over "always" and the new "once" stay.
  GCamera::cameraX = 0;
  GMessage::UpdateAll();
  EXPECT_EQ(GMessage::Count(), 2);
}

// A removal during the walk leaves the rest of the list intact.
TEST_F(MessageTest, ExpiringPopUpsAmongHintsLeaveTheOthers) {
  GMessage::Add("a", 0, 0, 1, 0, 0, 0, 0);
  GMessage::Add("b", 0, 0, 0, 0, 0, 0, 0);
  GMessage::Add("c", 0, 0, 1, 0, 0, 0, 0);
  GMessage::Add("d", 0, 0, 2, 0, 0, 0, 0);
  // Removes the first entry and one from the middle in a single walk. "b" has no lifetime to run
  // down, and "d" still has one tick left.
  GMessage::UpdateAll();
  ASSERT_EQ(GMessage::Count(), 2);
  EXPECT_EQ(GMessage::messages.front()->text, "b");
  EXPECT_EQ(GMessage::messages.back()->text, "d");
}

// The first banner that applies wins; the pause banner hides every message, the others hide
// the positional hints only.
TEST_F(MessageTest, BannerPriorityAndWhatItHides) {
  // hintShown is for a message without a lifetime, popUpShown for one with ticks left. The row
  // with both pause and game over set shows that pause wins.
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
    // All four inputs are set for each case, so nothing carries over from the row before.
    GTimer::paused = c.paused;
    GGame::gameOverTicks = c.gameOver;
    GGame::levelCompleteTicks = c.levelComplete;
    GGame::endTicks = c.end;
    const GMessage::Banner banner = GMessage::CurrentBanner();
    EXPECT_EQ(banner, c.banner);
    EXPECT_EQ(hint->Visible(banner), c.hintShown) << "banner " << banner;
    EXPECT_EQ(popup->Visible(banner), c.popUpShown) << "banner " << banner;
  }
}

TEST_F(MessageTest, LevelCommandAddsAPositionalHintWithTheOffset) {
  GLevel::offsetX = 10;
  GLevel::offsetY = 400;
  // The offset is added when the command runs: 300 + 10 = 310 and 100 + 400 = 500. The three zeros
  // are the colour, which becomes light yellow, and the 1 after them is the once flag.
  GLevel::Execute(kCmdMessage, {300, 100, 40, 0, 0, 0, 1, 0, 0});
  // The fixture does not reset the offsets, so they are cleared here, before an assertion can end
  // the test early.
  GLevel::offsetX = GLevel::offsetY = 0;
  ASSERT_EQ(GMessage::Count(), 1);
  const GMessage& m = *GMessage::messages.front();
  EXPECT_FLOAT_EQ(m.x, 310);
  EXPECT_FLOAT_EQ(m.y, 500);
  EXPECT_EQ(m.ticks, 0);
  EXPECT_EQ(m.once, 1);
  EXPECT_EQ(m.blue, 64);
}

}  // namespace
