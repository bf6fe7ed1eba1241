// The status line: the counting score and its eight digits, the lives with the fly-in of a
// won life, the power-up seconds, the fuel bar and the hearts of the easy difficulty.
#include "player/hud.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/platform/video.h"
#include "player/player.h"
#include "services/config.h"
#include "support/headless.h"
#include "world/level.h"

namespace {

class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qextest::OpenHeadlessDisplay();
    GLevel::state.levelType = kLevelShooter;
    GLevel::state.levelTick = 1;
    GConfig::difficultyEasy = 0;
    GPlayer::score = 0;
    GPlayer::lives = GPlayer::kNewGameLives;
    GPlayer::shields = GPlayer::kShields;
    GPlayer::weaponTime = 0;
    GHud::Init(1);
  }
  void TearDown() override {
    GHud::Free();
    GConfig::difficultyEasy = 0;
  }
};

// 20000 points count up by a tenth of what is left in whole hundreds, at least 100 a tick,
// and stop exactly at the score.
TEST_F(HudTest, ScoreCountsUp) {
  GPlayer::score = 20000;
  GHud::Update();
  EXPECT_EQ(GHud::state.shownScore, 2000);
  int last = GHud::state.shownScore;
  for (int tick = 0; tick < 200 && GHud::state.shownScore != GPlayer::score; ++tick) {
    GHud::Update();
    EXPECT_GE(GHud::state.shownScore - last, 100);
    last = GHud::state.shownScore;
  }
  EXPECT_EQ(GHud::state.shownScore, 20000);
  GPlayer::score = 20050;
  GHud::Update();
  EXPECT_EQ(GHud::state.shownScore, 20050) << "never past the score";
}

TEST_F(HudTest, ScoreShowsEightDigits) {
  struct Case {
    int score;
    const char* text;
  };
  const Case cases[] = {{0, "00000000"},
                        {123, "00000123"},
                        {99999999, "99999999"},
                        {100000000, "00000000"},
                        {123456789, "23456789"}};
  for (const Case& c : cases) EXPECT_EQ(GHud::ScoreText(c.score), c.text) << c.score;
}

TEST_F(HudTest, LivesLostShowAtOnceAndWonLivesFlyIn) {
  GPlayer::lives = 4;
  GHud::Update();
  EXPECT_EQ(GHud::state.shownLives, 4);
  GPlayer::lives = 5;
  for (int tick = 1; tick <= 20; ++tick) {
    GHud::Update();
    EXPECT_EQ(GHud::state.shownLives, 4) << "tick " << tick;
    EXPECT_GT(GHud::state.lifeAnim, 0);
  }
  GHud::Update();
  EXPECT_EQ(GHud::state.shownLives, 5);
  EXPECT_EQ(GHud::state.lifeAnim, 0);
  // A life won and lost again during its fly-in: the count shows the loss and the icon goes.
  GPlayer::lives = 6;
  for (int tick = 1; tick <= 5; ++tick) GHud::Update();
  EXPECT_GT(GHud::state.lifeAnim, 0);
  GPlayer::lives = 5;
  GHud::Update();
  EXPECT_EQ(GHud::state.shownLives, 5);
  EXPECT_EQ(GHud::state.lifeAnim, 0);
}

TEST_F(HudTest, PowerUpSecondsCountStartedSeconds) {
  struct Case {
    int ticks;
    const char* text;
  };
  const Case cases[] = {{31, "x2"},   {30, "x1"},    {1, "x1"},
                        {600, "x20"}, {2970, "x99"}, {6000, "x99"}};
  for (const Case& c : cases) EXPECT_EQ(GHud::SecondsText(c.ticks), c.text) << c.ticks;
}

TEST_F(HudTest, FuelBarIsFullAt600) {
  EXPECT_FLOAT_EQ(GHud::FuelBarWidth(600), 256);
  EXPECT_NEAR(GHud::FuelBarWidth(149), 63.57, 0.01);
  EXPECT_FLOAT_EQ(GHud::FuelBarWidth(0), 0);
}

// Drawn over black, the hearts light the right edge below the lives only on easy.
TEST_F(HudTest, HeartsOnlyOnEasy) {
  auto heartsLit = [] {
    plat::ResetDrawState();
    plat::SetClsColor(0, 0, 0);
    plat::Cls();
    GHud::Draw();
    const plat::Pixmap shot = plat::GrabBackBuffer(640 - 60, GHud::kTop + 30, 30, 100);
    int lit = 0;
    for (size_t i = 0; i < shot.rgba.size(); i += 4) {
      lit += shot.rgba[i] + shot.rgba[i + 1] + shot.rgba[i + 2] > 60 ? 1 : 0;
    }
    return lit;
  };
  EXPECT_EQ(heartsLit(), 0);
  EXPECT_EQ(GHud::HeartsShown(), 0);
  GConfig::difficultyEasy = 1;
  EXPECT_GT(heartsLit(), 0);
  EXPECT_EQ(GHud::HeartsShown(), 3);
}

}  // namespace
