// The view's rules per level type, its clamping to the level and the interpolated conversion.
#include "world/camera.h"

#include <gtest/gtest.h>

#include "engine/display.h"
#include "engine/random.h"
#include "engine/timer.h"
#include "world/level.h"

namespace {

// The camera, level and timer values are static, so every test starts from a 640x480 view, a tween
// of 1 and a scroll step of 1, and sets its own level after that.
class Camera : public ::testing::Test {
 protected:
  void SetUp() override {
    Display::width = 640;
    Display::height = 480;
    GTimer::tween = 1;
    GCamera::Init();
    GCamera::scrollStep = 1;
    GCamera::targetSource = nullptr;
  }
  void TearDown() override { GCamera::targetSource = nullptr; }

  static void SetLevel(int type, float width, float height) {
    GLevel::state.levelType = type;
    GLevel::state.levelWidth = width;
    GLevel::state.levelHeight = height;
  }
  // In a 700x500 level the view may lie at 0 to 60 across and 0 to 20 down. A level smaller than
  // the view has the upper bound 0, which leaves 0 as the one legal position.
  static void ExpectInsideLevel() {
    EXPECT_GE(GCamera::state.cameraX, 0);
    EXPECT_GE(GCamera::state.cameraY, 0);
    EXPECT_LE(GCamera::state.cameraX, std::max(0.0f, GLevel::state.levelWidth - 640));
    EXPECT_LE(GCamera::state.cameraY, std::max(0.0f, GLevel::state.levelHeight - 480));
  }
};

TEST_F(Camera, ShooterClimbsFromTheBottomToTheTopAndStops) {
  SetLevel(kLevelShooter, 640, 5400);
  // Centring alone would give 5500 - 240 = 5260, but the lowest position is 5400 - 480 = 4920, so
  // the view is held there.
  GCamera::CentreOn(320, 5500);  // the player starts below the level
  EXPECT_EQ(GCamera::state.cameraX, 0);
  EXPECT_EQ(GCamera::state.cameraY, 5400 - 480);
  GCamera::targetX = 9000;  // the player's position has no say in a shooter level
  GCamera::Update();
  EXPECT_EQ(GCamera::state.cameraY, 5400 - 481);
  EXPECT_EQ(GCamera::state.cameraDY, -1);
  EXPECT_EQ(GCamera::state.cameraDX, 0);
  GCamera::scrollStep = 5;
  GCamera::Update();
  EXPECT_EQ(GCamera::state.cameraY, 5400 - 486);
  EXPECT_EQ(GCamera::state.cameraDY, -5);
  // At 5 a tick the remaining 4914 are used up after 983 updates; the rest check that the view
  // stays at 0 and that the movement drops to 0 too.
  for (int i = 0; i < 2000; ++i) GCamera::Update();
  EXPECT_EQ(GCamera::state.cameraY, 0);
  EXPECT_EQ(GCamera::state.cameraDY, 0);
  EXPECT_EQ(GCamera::state.cameraX, 0);
}

TEST_F(Camera, MenuStaysCentredOnTheLevel) {
  const struct {
    float width, height, x, y;
  } cases[] = {{640, 480, 0, 0}, {1000, 800, 180, 160}, {300, 200, 0, 0}};
  for (const auto& c : cases) {
    SetLevel(kLevelMenu, c.width, c.height);
    GCamera::state.cameraX = 37;
    GCamera::state.cameraDX = 4;
    GCamera::Update();
    EXPECT_EQ(GCamera::state.cameraX, c.x) << c.width;
    EXPECT_EQ(GCamera::state.cameraY, c.y) << c.height;
    EXPECT_EQ(GCamera::state.cameraDX, 0);
    EXPECT_EQ(GCamera::state.cameraDY, 0);
  }
}

TEST_F(Camera, LanderAndWalkerFollowTheTargetWithSmoothing) {
  for (const int type : {kLevelLander, kLevelWalker}) {
    SetLevel(type, 7000, 600);
    GCamera::Init();
    GCamera::targetX = 1000;
    GCamera::targetY = 400;
    GCamera::Update();
    // Each tick covers a fifth of the way to the wanted position. Across that is 1000 - 320 = 680,
    // so the first step from 0 is 136; down it is 400 - 240 = 160, so the step is 32.
    EXPECT_FLOAT_EQ(GCamera::state.cameraX, (1000 - 320) * 0.2f) << type;
    EXPECT_FLOAT_EQ(GCamera::state.cameraY, (400 - 240) * 0.2f) << type;
    EXPECT_FLOAT_EQ(GCamera::state.cameraDX, 136) << type;
    EXPECT_FLOAT_EQ(GCamera::state.cameraDY, 32) << type;
    // Held at the level's edge: the bottom of a 600-high level is 120.
    for (int i = 0; i < 200; ++i) GCamera::Update();
    // Across, the view only closes in on 680 by ever smaller steps, hence the tolerance. Down, the
    // wanted 160 lies past the edge at 120, so the clamp gives an exact value.
    EXPECT_NEAR(GCamera::state.cameraX, 680, 0.01) << type;
    EXPECT_EQ(GCamera::state.cameraY, 120) << type;
    EXPECT_NEAR(GCamera::state.cameraDX, 0, 0.01) << type;
  }
}

// The lambda below captures nothing, so it reads the target from here, where the test can change
// it between updates.
float sourceX = 0, sourceY = 0;

TEST_F(Camera, TargetSourceIsAskedEveryTick) {
  SetLevel(kLevelLander, 640, 4550);
  GCamera::targetSource = [](float& x, float& y) {
    x = sourceX;
    y = sourceY;
  };
  sourceX = 320;
  sourceY = 2240;
  GCamera::state.cameraY = 2000;
  GCamera::Update();
  EXPECT_EQ(GCamera::targetY, 2240);
  // The view already stands at 2240 - 240 = 2000, so nothing moves. With the source at 2740 the
  // wanted position is 2500, and a fifth of the missing 500 gives 2100.
  EXPECT_FLOAT_EQ(GCamera::state.cameraY, 2000);
  sourceY = 2740;
  GCamera::Update();
  EXPECT_FLOAT_EQ(GCamera::state.cameraY, 2100);
  EXPECT_FLOAT_EQ(GCamera::state.cameraDY, 100);
}

TEST_F(Camera, OtherLevelTypesLeaveTheViewAlone) {
  SetLevel(7, 5000, 5000);
  GCamera::state.cameraX = 10;
  GCamera::state.cameraY = 20;
  GCamera::state.cameraDX = 3;
  GCamera::Update();
  EXPECT_EQ(GCamera::state.cameraX, 10);
  EXPECT_EQ(GCamera::state.cameraY, 20);
  EXPECT_EQ(GCamera::state.cameraDX, 3);
}

TEST_F(Camera, CentreOnClampsAndPinsSmallLevels) {
  // In the first row 6900 - 320 = 6580 is cut to 7000 - 640 = 6360, and 524 - 240 = 284 to 600 -
  // 480 = 120. The last row meets no edge: 1000 - 320 = 680 and 900 - 240 = 660.
  const struct {
    float width, height, x, y, cx, cy;
  } cases[] = {
      {7000, 600, 6900, 524, 6360, 120},  // near the far end of a walker level
      {7000, 600, 100, 10, 0, 0},         // near its start
      {640, 4550, 320, -30, 0, 0},        // lander start above the top edge
      {400, 300, 200, 150, 0, 0},         // smaller than the view
      {2000, 2000, 1000, 900, 680, 660},
  };
  for (const auto& c : cases) {
    SetLevel(kLevelWalker, c.width, c.height);
    // Centring is a jump, so movement left from before must be cleared, or ToScreen would shift
    // the picture by it.
    GCamera::state.cameraDX = 5;
    GCamera::CentreOn(c.x, c.y);
    EXPECT_EQ(GCamera::state.cameraX, c.cx) << c.x;
    EXPECT_EQ(GCamera::state.cameraY, c.cy) << c.y;
    EXPECT_EQ(GCamera::state.cameraDX, 0);
  }
}

TEST_F(Camera, ShakeNeverLeavesTheLevel) {
  SeedRnd(7);
  // This level leaves only 60 by 20 of room, so shakes of up to 30 run into its edges.
  SetLevel(kLevelWalker, 700, 500);
  GCamera::state.cameraDX = 2;
  for (int i = 0; i < 200; ++i) {
    GCamera::Shake(30);
    ExpectInsideLevel();
  }
  EXPECT_EQ(GCamera::state.cameraDX, 2);  // the shake is not movement to interpolate

  // Here there is room on all sides, so the clamp can't hide the size of the shake: each axis
  // moves by at least -2.5 and less than 2.5.
  SetLevel(kLevelWalker, 7000, 600);
  GCamera::state.cameraX = 1000;
  GCamera::state.cameraY = 60;
  GCamera::Shake(2.5f);
  EXPECT_GE(GCamera::state.cameraX, 997.5f);
  EXPECT_LT(GCamera::state.cameraX, 1002.5f);
  EXPECT_GE(GCamera::state.cameraY, 57.5f);
  EXPECT_LT(GCamera::state.cameraY, 62.5f);
}

TEST_F(Camera, ToScreenInterpolatesTheLastMovement) {
  GCamera::state.cameraX = 100;
  GCamera::state.cameraY = 2000;
  GCamera::state.cameraDX = 4;
  GCamera::state.cameraDY = -1;
  // The result is the position less the camera less the movement times (1 - tween). At 0.5 that is
  // 300 - 100 - 2 = 198 and 2500 - 2000 + 0.5 = 500.5; at 1 the movement drops out.
  const struct { float tween, x, y; } cases[] = {{1, 200, 500}, {0, 196, 501}, {0.5f, 198, 500.5f}};
  for (const auto& c : cases) {
    GTimer::tween = c.tween;
    float x = 300, y = 2500;
    GCamera::ToScreen(x, y);
    EXPECT_FLOAT_EQ(x, c.x) << c.tween;
    EXPECT_FLOAT_EQ(y, c.y) << c.tween;
  }
}

}  // namespace
