// The man on foot: the late jump and the short hop, falling and landing, the death fall,
// shooting, the mouse cursor, riding lifts, and his touch on enemies.
#include "player/walker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>

#include "player/crystal.h"
#include "player/player_fixture.h"
#include "world/scenery_lift.h"

namespace {

using qextest::PlayerWorld;

// A solid box of terrain whose top-left corner stands at its position.
class Block : public GScenery {
 public:
  LIBImage* picture = nullptr;
  const LIBImage* Picture() const override { return picture; }
  void Draw(float, float, float) override {}
};

LIBImage* SolidRect(int w, int h) {
  plat::Pixmap pm;
  pm.width = w;
  pm.height = h;
  pm.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  LIBImage::Handle handle;
  handle.image = plat::Image::FromPixmap(pm, 0);
  return LIBImage::RegisterImage(std::move(handle), "", LIBImage::kSingle);
}

class WalkerTest : public PlayerWorld {
 protected:
  static constexpr float kFloor = 500;  // the floor's top
  static constexpr float kEdge = 400;   // and its right end

  void SetUp() override {
    PlayerWorld::SetUp();
    SetLevel(kLevelWalker);
    GLevel::state.levelWidth = 2000;
    GLevel::state.levelHeight = 1000;
    GCamera::state.cameraX = GCamera::state.cameraY = 0;
    method_ = GInput::controlMethod;
    GInput::controlMethod = 0;
    AddBlock(0, kFloor, static_cast<int>(kEdge), 100);
  }
  void TearDown() override {
    GInput::controlMethod = method_;
    PlayerWorld::TearDown();
  }

  static Block* AddBlock(float x, float y, int w, int h) {
    auto made = std::make_shared<Block>();
    made->solid = 1;
    made->x = made->homeX = x;
    made->y = made->homeY = y;
    made->picture = SolidRect(w, h);
    return GScenery::state.list.Append(made);
  }
  // The man's share of a game tick, with the scenery after him as in the game.
  static void Step() {
    GLevel::Tick();
    GShot::UpdateAll();
    GPlayer::Update();
    GScenery::UpdateAll();
    GCrystal::UpdateAll();
    GCamera::Update();
  }
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  // The man placed at (x, y) and left to settle.
  static void PlaceAt(float x, float y, int settle = 4) {
    GPlayer::Place(x, y);
    GLevel::state.levelTick = 0;
    GInput::axisX = GInput::axisY = 0;
    GInput::fire = GInput::jump = 0;
    Steps(settle);
  }
  static bool Standing() { return GWalker::state.ground == 1; }

 private:
  int method_ = 0;
};

// He can still jump during the first three ticks after walking off an edge, never later.
TEST_F(WalkerTest, JumpsForAFewTicksAfterWalkingOffAnEdge) {
  for (const auto& [late, jumps] :
       {std::pair{1, true}, {2, true}, {3, true}, {4, false}, {5, false}}) {
    PlaceAt(kEdge - 30, kFloor - 1);
    ASSERT_TRUE(Standing());
    GInput::axisX = 1;
    int guard = 0;
    while (GWalker::state.ground > 0 && ++guard < 60) Step();
    ASSERT_EQ(GWalker::state.ground, 0) << "walked off the edge";
    GInput::axisX = 0;
    Steps(late - 1);
    GInput::jump = 1;
    Step();
    EXPECT_EQ(GPlayer::vy < 0, jumps) << late << " ticks after the edge";
    GInput::jump = 0;
  }
}

// Letting go of JUMP early cuts the jump short; UP jumps as JUMP does.
TEST_F(WalkerTest, ShortPressMakesAShortHop) {
  struct Case {
    int heldTicks;
    bool up;  // UP on the axis instead of JUMP
  };
  float lastRise = 0;
  for (const Case c : {Case{1, false}, Case{6, false}, Case{30, false}, Case{30, true}}) {
    PlaceAt(200, kFloor - 1);
    const float ground = GPlayer::y;
    float top = ground;
    for (int tick = 0; tick < 60; ++tick) {
      const bool held = tick < c.heldTicks;
      GInput::jump = held && !c.up ? 1 : 0;
      GInput::axisY = held && c.up ? -1.0f : 0.0f;
      Step();
      top = std::min(top, GPlayer::y);
    }
    const float rise = ground - top;
    if (c.up) {
      EXPECT_FLOAT_EQ(rise, lastRise) << "UP jumps as high as JUMP";
    } else {
      EXPECT_GT(rise, lastRise * 1.1f) << "held " << c.heldTicks;
    }
    EXPECT_TRUE(Standing()) << "back on the ground";
    lastRise = rise;
  }
}

// A fall faster than 6 pixels per tick lands with a cloud of five dust puffs; the fall never
// gets faster than 12 pixels per tick; he ends standing on the floor.
TEST_F(WalkerTest, HardLandingRaisesDust) {
  for (const auto& [drop, puffs] : {std::pair{8.0f, 0}, {16.0f, 0}, {120.0f, 5}, {450.0f, 5}}) {
    GSmoke::Free();
    GSmoke::Init();
    PlaceAt(200, kFloor - 1 - drop, 0);
    float fastest = 0;
    int guard = 0;
    do {
      Step();
      fastest = std::max(fastest, GPlayer::vy);
    } while (!Standing() && ++guard < 120);
    ASSERT_TRUE(Standing()) << drop;
    EXPECT_EQ(GSmoke::Count(), puffs) << drop;
    EXPECT_LE(fastest, 12) << drop;
    Steps(3);
    EXPECT_NEAR(GPlayer::y, kFloor - 1, 1) << drop;
    EXPECT_EQ(GPlayer::vy, 0) << drop;
  }
}

// Killed in the air, the body falls onto the floor and lies there; he comes back where it lies.
TEST_F(WalkerTest, DeadBodyFallsAndHeRespawnsWhereItLies) {
  PlaceAt(150, 300, 2);
  const int lives = GPlayer::lives;
  GPlayer::Die();
  Steps(59);
  EXPECT_EQ(GPlayer::alive, 0);
  EXPECT_EQ(GWalker::state.manImage, GWalker::kDieLeft);
  EXPECT_EQ(GPlayer::frame, 3);
  EXPECT_NEAR(GPlayer::y, kFloor, 12) << "lies on the floor";
  EXPECT_FLOAT_EQ(GPlayer::x, 150);
  Steps(1);
  EXPECT_EQ(GPlayer::alive, 0) << "dead for 60 ticks";
  Steps(1);
  EXPECT_EQ(GPlayer::alive, 1);
  EXPECT_EQ(GPlayer::lives, lives - 1);
  EXPECT_EQ(GPlayer::invulnerable, 89);
  Steps(3);
  EXPECT_TRUE(Standing());
  EXPECT_NEAR(GPlayer::y, kFloor - 1, 1);
  EXPECT_FLOAT_EQ(GPlayer::x, 150);
}

// Held FIRE: the first tick turns him and does not fire; then the gun fires at its rate in
// his facing, from his muzzle, while he stands still.
TEST_F(WalkerTest, ShootsWhereHeFacesAndStandsStill) {
  for (const auto& [h, facing] : {std::pair{0.0f, -1}, {1.0f, 1}, {-1.0f, -1}}) {
    GShot::Free();
    GShot::Init();
    PlaceAt(200, kFloor - 1);
    GInput::fire = 1;
    GInput::axisX = h;
    Step();
    EXPECT_EQ(GShot::Count(), 0) << h;
    EXPECT_EQ(GPlayer::lean, facing) << h;
    Step();
    const float x = GPlayer::x;
    ASSERT_EQ(GShot::Count(), 1) << h;
    GShot shot;
    GShot::state.list.Each([&shot](const GShot& s) { shot = s; });
    EXPECT_EQ(shot.dir, facing) << h;
    EXPECT_GT((shot.x - x) * static_cast<float>(facing), 40) << h;
    EXPECT_NEAR(shot.y, GPlayer::y - 50, 1) << h;
    int volleys = 0;
    for (int tick = 0; tick < 20; ++tick) {
      Step();
      if (GPlayer::fireCooldown == GShot::kFireDelay[1]) ++volleys;
    }
    EXPECT_EQ(volleys, 2) << "every 10 ticks";
    EXPECT_NEAR(GPlayer::x, x, 2) << h;
    EXPECT_EQ(GWalker::state.manImage, GWalker::kShoot) << h;
  }
}

// Shooting in the air does not stop him.
TEST_F(WalkerTest, ShootingInTheAirKeepsHimMoving) {
  PlaceAt(100, kFloor - 1);
  GInput::jump = 1;
  GInput::axisX = 1;
  Step();
  GInput::fire = 1;
  const float x = GPlayer::x;
  Steps(6);
  EXPECT_GT(GPlayer::x - x, 25);
  EXPECT_GT(GShot::Count(), 0);
}

// With a mouse control method the man walks towards the cursor, stops when it is closer than
// 10 pixels while it creeps onto him, and a quick upward flick jumps where a slow one does not.
TEST_F(WalkerTest, FollowsTheMouseCursor) {
  GInput::controlMethod = 2;
  PlaceAt(200, kFloor - 1);
  EXPECT_FLOAT_EQ(GWalker::state.cursorX, 200);
  GInput::axisX = 1;
  Steps(3);  // 60 pixels out
  GInput::axisX = 0;
  EXPECT_FLOAT_EQ(GWalker::state.cursorX, 260);
  EXPECT_GT(GPlayer::vx, 0);
  Steps(30);
  EXPECT_NEAR(GPlayer::x, 250, 6) << "stopped short of the cursor";
  EXPECT_LT(std::abs(GPlayer::vx), 0.5f);
  EXPECT_LT(std::abs(GWalker::state.cursorX - GPlayer::x), 10) << "the cursor crept onto him";

  for (const auto& [pull, ticks, jumps] : {std::tuple{-0.4f, 20, false}, {-1.0f, 5, true}}) {
    PlaceAt(200, kFloor - 1);
    float top = GPlayer::y;
    GInput::axisY = pull;
    for (int i = 0; i < 40; ++i) {
      if (i == ticks) GInput::axisY = 0;
      Step();
      top = std::min(top, GPlayer::y);
    }
    EXPECT_EQ(GPlayer::y - top > 30, jumps) << pull;
  }
}

// A lift with an in-memory platform picture (top-centre handle) in place of the kind's files.
class TestLift : public GSceneryLift {
 public:
  LIBImage* picture = nullptr;
  const LIBImage* Picture() const override { return picture; }
  void Draw(float, float, float) override {}
};

// A man standing on a lift moves with it, one step per tick, and stays put while it rests;
// on a lift showing picture 3 he is not carried: it slides away beneath him, and he falls
// behind it on its way down.
TEST_F(WalkerTest, LiftCarriesHimUnlessItShowsPicture3) {
  struct Case {
    int picture;
    float travelX, travelY;
    bool carried;
  };
  constexpr int kSteps = 20, kPause = 10;
  for (const Case c : {Case{1, 60, 0, true}, Case{3, 60, 0, false}, Case{1, 0, 100, true},
                       Case{3, 0, 100, false}}) {
    GScenery::state.list.Clear();
    auto made = std::make_shared<TestLift>();
    made->solid = 1;
    made->x = made->homeX = 1000;
    made->y = made->homeY = 300;
    made->picture = SolidRect(96, 16);
    made->picture->SetHandle(48, 0);
    const GParams params = {c.picture, static_cast<int>(c.travelX), static_cast<int>(c.travelY),
                            kSteps, kPause};
    made->Setup(params);
    TestLift* lift = GScenery::state.list.Append(made);
    PlaceAt(1000, 297, 0);
    // Settled on the lift before it moves off.
    lift->step = 0, lift->wait = 3;
    Steps(3);
    ASSERT_TRUE(Standing()) << c.picture;
    const float x0 = GPlayer::x, y0 = GPlayer::y;
    bool keptFooting = true;
    // The lift's movement of a tick carries him on the next (one more tick to catch up).
    for (int tick = 0; tick <= kSteps; ++tick) {
      Step();
      keptFooting = keptFooting && Standing();
    }
    const float ridX = GPlayer::x - x0, ridY = GPlayer::y - y0;
    if (c.carried) {
      EXPECT_NEAR(ridX, c.travelX, 0.01f) << c.picture;
      EXPECT_NEAR(ridY, c.travelY, 1) << c.picture;
      EXPECT_TRUE(keptFooting) << c.picture;
      Steps(kPause - 2);
      EXPECT_NEAR(GPlayer::x - x0, c.travelX, 0.01f) << "still while it rests";
      EXPECT_NEAR(GPlayer::y - y0, c.travelY, 1) << "still while it rests";
    } else {
      EXPECT_NEAR(ridX, 0, 0.01f) << c.picture;
      if (c.travelY > 0) {
        EXPECT_FALSE(keptFooting) << "falls behind the lift";
      }
    }
  }
}

// The man touching an enemy dies, and does it no harm.
TEST_F(WalkerTest, TouchingAnEnemyHurtsOnlyHim) {
  PlaceAt(200, kFloor - 1);
  qextest::ProbeEnemy* enemy = AddEnemy();
  Step();
  EXPECT_EQ(GPlayer::alive, 0);
  EXPECT_EQ(enemy->hp, 100);
}

}  // namespace
