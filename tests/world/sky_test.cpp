// The sky backdrop with the shipped sky, planet and snow pictures: the scroll of the sky
// image, the star band, planets, and the two depths of snow.
#include "world/sky.h"

#include <gtest/gtest.h>

#include "effects/debris.h"
#include "engine/image.h"
#include "engine/random.h"
#include "engine/timer.h"
#include "services/config.h"
#include "support/headless.h"
#include "world/camera.h"
#include "world/level.h"

namespace {

class SkyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qextest::OpenHeadlessDisplay();
    GConfig::imageDepth = 32;
    GConfig::displayDepth = 32;
    SetLevel(kLevelMenu, 640, 480);
    GCamera::Init();
    GTimer::tween = 1;
    SeedRnd(3);
    GSky::Init();
  }
  // The sky of a shooter level drops debris, which goes with it.
  void TearDown() override {
    GSky::Free();
    GDebris::Free();
  }

  static void SetLevel(int type, float width, float height) {
    GLevel::state.levelType = type;
    GLevel::state.levelWidth = width;
    GLevel::state.levelHeight = height;
  }
};

// The sky shows its top with the view at the top of the level and its bottom with the view at
// the bottom; a level no higher than the view never scrolls it.
TEST_F(SkyTest, SkyOffsetFollowsTheViewThroughTheLevel) {
  GSky::state.skyRange = 1120;
  struct Case {
    float levelHeight, cameraY, expected;
  } cases[] = {
      {480, 0, 0},  {480, 300, 0},       {400, 50, 0},  // no higher than the view
      {5400, 0, 0}, {5400, 4920, -1120}, {5400, 2460, -560},
  };
  for (const Case& c : cases) {
    SetLevel(kLevelShooter, 640, c.levelHeight);
    GCamera::state.cameraY = c.cameraY;
    GCamera::state.cameraDY = 0;
    EXPECT_FLOAT_EQ(GSky::SkyOffset(), c.expected)
        << "height " << c.levelHeight << " cameraY " << c.cameraY;
  }
}

TEST_F(SkyTest, StarBandReachesDownToTheBottomOfTheSkyImage) {
  GSky::SetSky(3);
  ASSERT_NE(GSky::state.skyImage, nullptr);
  const float skyHeight = static_cast<float>(GSky::state.skyImage->height);
  EXPECT_FLOAT_EQ(GSky::state.skyRange, skyHeight - 480);
  GSky::SetStars(100, 125, 999999);
  EXPECT_EQ(GSky::state.starCount, 100);
  EXPECT_FLOAT_EQ(GSky::state.starTop, 125);
  EXPECT_FLOAT_EQ(GSky::state.starBottom, skyHeight);
  for (int i = 0; i < GSky::state.starCount; ++i) {
    EXPECT_GE(GSky::state.starY[i], 125);
    EXPECT_LT(GSky::state.starY[i], skyHeight);
    EXPECT_GE(GSky::state.starX[i], 0);
    EXPECT_LT(GSky::state.starX[i], 640);
  }
}

// In shooter levels the stars start in the lowest screenful of the band and, as the view
// climbs, a star that scrolls below the view goes back up one screenful until the top of the
// band is on screen.
TEST_F(SkyTest, ShooterStarsStartLowAndRepeatUpwards) {
  SetLevel(kLevelShooter, 640, 5400);
  GSky::SetSky(3);
  const float skyHeight = static_cast<float>(GSky::state.skyImage->height);
  GSky::SetStars(50, 0, 999999);
  for (int i = 0; i < GSky::state.starCount; ++i) EXPECT_GE(GSky::state.starY[i], skyHeight - 480);

  GCamera::CentreOn(320, 5500);  // the bottom of the level
  GCamera::state.cameraDY = 0;
  for (int t = 0; t < 3000; ++t) {
    GCamera::state.cameraY -= 1;
    GSky::Update();
    const float offset = GSky::SkyOffset();
    for (int i = 0; i < GSky::state.starCount; ++i) {
      if (offset < -GSky::state.starTop) {
        ASSERT_LE(offset + GSky::state.starY[i], 480 + 5) << "tick " << t;
      }
    }
  }
}

TEST_F(SkyTest, PlanetsKeepTheirNumberSizeAndBrightness) {
  GSky::AddPlanet(5, 130, 200, 50, 0, 0);
  GSky::AddPlanet(0, 10, 10, 100, 100, 0);
  GSky::AddPlanet(19, 10, 10, 100, 100, 0);
  GSky::AddPlanet(18, 300, 400, 0, 40, 30);
  ASSERT_EQ(GSky::state.planets.size(), 2u);
  const GPlanet& half = GSky::state.planets[0];
  EXPECT_EQ(half.image, 4);
  EXPECT_FLOAT_EQ(half.size, 0.5f);
  EXPECT_FLOAT_EQ(half.brightness, 1.0f);  // 0 means 100 %
  EXPECT_NE(GSky::state.planetImages[4], nullptr);
  const GPlanet& dim = GSky::state.planets[1];
  EXPECT_EQ(dim.image, 17);
  EXPECT_FLOAT_EQ(dim.size, 1.0f);
  EXPECT_FLOAT_EQ(dim.brightness, 0.4f);
  EXPECT_FLOAT_EQ(dim.rotation, 30);
  GSky::Draw();  // draws without disturbing the draw state for the next family
  EXPECT_FLOAT_EQ(plat::GetRotation(), 0);
  EXPECT_FLOAT_EQ(plat::GetAlpha(), 1);
}

// Even flakes fall behind the scenery, odd ones in front, larger and faster; lander and walker
// levels scale the fall and the size down.
TEST_F(SkyTest, SnowFlakesAlternateDepthsAndScaleByLevelType) {
  struct Case {
    int type;
    float fall, scale;
  } cases[] = {{kLevelShooter, 1, 1}, {kLevelLander, 0.5f, 0.35f}, {kLevelWalker, 0.75f, 0.55f}};
  for (const Case& c : cases) {
    SetLevel(c.type, 6000, 600);
    GCamera::state.cameraX = 2000;
    GCamera::state.cameraY = 100;
    GSky::SetSnow(30);
    ASSERT_EQ(GSky::state.flakeCount, 30);
    ASSERT_NE(GSky::state.snowImage, nullptr);
    for (int i = 0; i < 30; ++i) {
      const int depth = i % 2;
      EXPECT_EQ(GSky::state.flakeDepth[i], depth);
      EXPECT_GE(GSky::state.flakeX[i], 2000);
      EXPECT_LT(GSky::state.flakeX[i], 2640);
      EXPECT_GE(GSky::state.flakeY[i], 100);
      EXPECT_LT(GSky::state.flakeY[i], 580);
      EXPECT_GE(GSky::state.flakeVY[i], 1.5f * (depth + 1) * c.fall * 0.999f);
      EXPECT_LT(GSky::state.flakeVY[i], 3.0f * (depth + 1) * c.fall);
      EXPECT_GE(GSky::state.flakeScale[i], 0.1f * (depth + 3) * c.scale * 0.999f);
      EXPECT_LT(GSky::state.flakeScale[i], 0.2f * (depth + 3) * c.scale);
    }
  }
}

TEST_F(SkyTest, FlakesLeavingTheViewReappearBeyondTheOppositeEdge) {
  SetLevel(kLevelWalker, 6000, 600);
  GCamera::state.cameraX = 1000;
  GCamera::state.cameraY = 60;
  GSky::SetSnow(2);
  GSky::state.flakeX[0] = 1000 - 40;  // well left of the view
  GSky::state.flakeY[0] = 300;
  GSky::state.flakeX[1] = 1300;
  GSky::state.flakeY[1] = 60 + 480 + 32 - GSky::state.flakeVY[1] + 0.5f;  // falls out at the bottom
  GSky::state.flakeSpin[1] = 5;
  GSky::state.flakeAngle[1] = 357;
  GSky::Update();
  EXPECT_FLOAT_EQ(GSky::state.flakeX[0], 1000 + 640 + 32);
  EXPECT_FLOAT_EQ(GSky::state.flakeY[1], 60 - 32);
  EXPECT_FLOAT_EQ(GSky::state.flakeAngle[1], 2);
}

TEST_F(SkyTest, StarsTwinkleBetweenGrey128AndWhiteOutOfPhase) {
  struct Case {
    int star, clock, grey;
  } cases[] = {{0, 0, 255}, {4, 0, 128}, {0, 128, 128}, {1, 0, 224}, {0, 64, 192}, {8, 0, 255}};
  for (const Case& c : cases)
    EXPECT_EQ(GSky::StarGrey(c.star, c.clock), c.grey) << c.star << " at " << c.clock;
  for (int t = 0; t < 512; t += 7) {
    const int g = GSky::StarGrey(3, t);
    EXPECT_GE(g, 128);
    EXPECT_LE(g, 255);
  }
}

// Counts from a level file are cut before anything is allocated.
TEST_F(SkyTest, LevelCommandsRunWhileTheSkyIsStartedAndBoundTheirCounts) {
  GLevel::Execute(kCmdSky, {2, 0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_NE(GSky::state.skyImage, nullptr);
  GLevel::Execute(kCmdStars, {2000000000, 0, 75, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(GSky::state.starCount, GSky::kMaxStars);
  GLevel::Execute(kCmdSnow, {-5, 0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(GSky::state.flakeCount, 0);
  GLevel::Execute(kCmdPlanet, {3, 10, 20, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(GSky::state.planets.size(), 1u);

  GSky::Free();
  EXPECT_EQ(GSky::state.skyImage, nullptr);
  EXPECT_TRUE(GSky::state.planets.empty());
  GLevel::Execute(kCmdPlanet, {3, 10, 20, 0, 0, 0, 0, 0, 0});
  EXPECT_TRUE(GSky::state.planets.empty());
  GSky::Init();
}

}  // namespace
