// Explosions, debris and smoke with the shipped pictures: lifetimes, motion per kind and level
// type, the pad bounce of engine smoke, dust colours, the space dust of the sky, and what a
// frame of them draws.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "effects/debris.h"
#include "effects/explosion.h"
#include "effects/smoke.h"
#include "engine/image.h"
#include "engine/platform/video.h"
#include "engine/random.h"
#include "engine/timer.h"
#include "game/game.h"
#include "support/headless.h"
#include "world/camera.h"
#include "world/level.h"
#include "world/sky.h"

namespace {

class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qextest::OpenHeadlessDisplay();
    GLevel::state.levelType = kLevelWalker;
    GLevel::state.levelNumber = 1;
    GLevel::state.levelTick = 0;
    GGame::InitFamilies(1);
    GCamera::state.cameraX = 1000;
    GCamera::state.cameraY = 1000;
    GTimer::tween = 1;
    SeedRnd(11);
  }
  void TearDown() override { GGame::End(); }

  // The middle of the view.
  static constexpr float kMidX = 1320, kMidY = 1240;

  template <typename T>
  static std::vector<T> Items(const GParticleList<T>& list) {
    std::vector<T> items;
    list.Each([&items](const T& item) { items.push_back(item); });
    return items;
  }
  static GDebris OnlyDebris() {
    const std::vector<GDebris> all = Items(GDebris::state.list);
    EXPECT_EQ(all.size(), 1u);
    return all.empty() ? GDebris() : all.front();
  }
  // Sets the one particle of the list to a known state.
  template <typename T, typename F>
  static void Adjust(GParticleList<T>& list, F change) {
    list.Walk([&change](T& item) {
      change(item);
      return false;
    });
  }
};

TEST_F(EffectsTest, ImagesLoadWithTheirFrames) {
  for (const LIBImage* image : GExplosion::state.images) ASSERT_NE(image, nullptr);
  ASSERT_NE(GDebris::state.shards, nullptr);
  EXPECT_EQ(GDebris::state.shards->frames, 14);
  for (const LIBImage* image : GDebris::state.chunks) {
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->frames, 8);
    EXPECT_EQ(image->width, 62);
  }
  ASSERT_NE(GSmoke::state.rocketImage, nullptr);
  EXPECT_EQ(GSmoke::state.rocketImage->frames, 7);
  ASSERT_NE(GSmoke::state.dustImage, nullptr);
  EXPECT_EQ(GSmoke::state.dustImage->frames, 7);
}

// A fireball drifts with its velocity, plays its twelve frames and is gone after the twelfth
// update; it throws out six slow shards. Kinds other than the fireball make nothing.
TEST_F(EffectsTest, ExplosionPlaysTwelveFramesWhileDrifting) {
  ASSERT_NE(GExplosion::Create(1, kMidX, kMidY, 0, 2), nullptr);
  EXPECT_EQ(GDebris::Count(), 6);
  for (const GDebris& d : Items(GDebris::state.list)) {
    EXPECT_EQ(d.kind, Chunk::kShard);
    EXPECT_EQ(d.x, kMidX);
  }
  for (int tick = 1; tick <= 11; ++tick) {
    GExplosion::UpdateAll();
    ASSERT_EQ(GExplosion::Count(), 1) << "tick " << tick;
    const GExplosion e = Items(GExplosion::state.list).front();
    EXPECT_EQ(GExplosion::FrameAt(e.age), tick);
    EXPECT_FLOAT_EQ(e.y, kMidY + 2.0f * tick);
  }
  GExplosion::UpdateAll();
  EXPECT_EQ(GExplosion::Count(), 0);

  EXPECT_EQ(GExplosion::FrameAt(-3), 0);
  EXPECT_EQ(GExplosion::FrameAt(40), 11);
  GDebris::Free();
  GDebris::Init();
  for (int kind : {0, 2, -1}) EXPECT_EQ(GExplosion::Create(kind, kMidX, kMidY, 0, 0), nullptr);
  EXPECT_EQ(GExplosion::Count(), 0);
  EXPECT_EQ(GDebris::Count(), 0);
}

// What each kind starts with: speed range, start frame or start age, the strip frame drawn.
TEST_F(EffectsTest, DebrisKindsStartAsTheirKind) {
  struct Case {
    Chunk kind;
    float speedLow, speedHigh;
    int frameLow, frameHigh, ageLow, ageHigh;
    int drawnBase;
  } cases[] = {
      {Chunk::kShard, 1, 5, 0, 5, 0, 0, 0},     {Chunk::kPlate, 1, 5, 0, 7, 0, 0, 0},
      {Chunk::kPanel, 1, 5, 0, 7, 0, 0, 0},     {Chunk::kEmber, 1, 5, 0, 7, 0, 0, 0},
      {Chunk::kSpark, 1.5f, 2, 0, 0, 0, 10, 6}, {Chunk::kGlint, 1, 1.5f, 0, 0, 5, 10, 12},
  };
  for (const Case& c : cases) {
    GDebris::Free();
    GDebris::Init();
    GDebris::Create(c.kind, kMidX, kMidY, 200, 0.5f, 0);
    const int kind = static_cast<int>(c.kind);
    ASSERT_EQ(GDebris::Count(), 200) << "kind " << kind;
    for (const GDebris& d : Items(GDebris::state.list)) {
      const float speed = std::hypot(d.vx, d.vy);
      EXPECT_GE(speed, c.speedLow - 1e-4f) << "kind " << kind;
      EXPECT_LT(speed, c.speedHigh + 1e-4f) << "kind " << kind;
      EXPECT_GE(d.frame, c.frameLow);
      EXPECT_LE(d.frame, c.frameHigh);
      EXPECT_GE(d.age, c.ageLow);
      EXPECT_LE(d.age, c.ageHigh);
      EXPECT_GE(d.scale, 0.5f * 0.66f);
      EXPECT_LT(d.scale, 0.5f * 1.33f);
      EXPECT_EQ(d.DrawnFrame(), c.drawnBase + d.frame);
    }
  }
  GDebris::Free();
  GDebris::Init();
  // Numbers between and beyond the kinds have no look.
  for (int kind : {7, 10, 13, -1}) GDebris::Create(static_cast<Chunk>(kind), kMidX, kMidY, 3, 1, 0);
  EXPECT_EQ(GDebris::Count(), 0);
}

// Space dust in a shooter level streaks straight down at 12-20 pixels per tick without gravity
// and leaves once it is more than 10 pixels below the view.
TEST_F(EffectsTest, SpaceDustFallsStraightAndLeavesBelowTheView) {
  GLevel::state.levelType = kLevelShooter;
  GDebris::Create(Chunk::kShard, kMidX, GCamera::state.cameraY, 1, 1, 1);
  const GDebris start = OnlyDebris();
  EXPECT_NEAR(start.vx, 0, 1e-5f);
  EXPECT_GE(start.vy, 12);
  EXPECT_LT(start.vy, 20);
  float y = start.y;
  while (GDebris::Count() == 1) {
    const GDebris d = OnlyDebris();
    EXPECT_FLOAT_EQ(d.vy, start.vy);  // no gravity
    EXPECT_LE(d.y, GCamera::state.cameraY + 480 + 10);
    y = d.y;
    GDebris::UpdateAll();
  }
  EXPECT_GT(y + start.vy, GCamera::state.cameraY + 480 + 10);
}

// A chunk in a walker level falls with gravity 0.5 per tick, turns through its eight frames,
// fades from age 30 and ends after 60 ticks even while it stays in view.
TEST_F(EffectsTest, ChunkFallsTumblesFadesAndAgesOut) {
  GDebris::Create(Chunk::kPanel, kMidX, kMidY, 1, 1, 0);
  const GDebris start = OnlyDebris();
  int ticks = 0;
  GDebris last = start;
  while (GDebris::Count() == 1 && ticks < 100) {
    GDebris::UpdateAll();
    ++ticks;
    if (GDebris::Count() == 0) break;
    const GDebris d = OnlyDebris();
    EXPECT_FLOAT_EQ(d.vy, last.vy + 0.5f);
    EXPECT_EQ(d.frame, (last.frame + 1) % 8);
    last = d;
    // Keep the view on the chunk so only its age can end it.
    GCamera::state.cameraX = d.x - 320;
    GCamera::state.cameraY = d.y - 240;
  }
  EXPECT_EQ(ticks, 61);

  struct AlphaCase {
    int age;
    float alpha;
  } alphas[] = {{0, 1}, {30, 1}, {35, 0.5f}, {40, 0}, {60, 0}};
  for (const AlphaCase& c : alphas) EXPECT_NEAR(GDebris::AlphaAt(c.age), c.alpha, 1e-5f);
}

// In a shooter level a chunk keeps its vertical speed.
TEST_F(EffectsTest, ChunksFeelNoGravityInShooterLevels) {
  GLevel::state.levelType = kLevelShooter;
  GDebris::Create(Chunk::kRock, kMidX, kMidY, 1, 1, 0);
  const float vy = OnlyDebris().vy;
  GDebris::UpdateAll();
  EXPECT_FLOAT_EQ(OnlyDebris().vy, vy);
}

// A spark started at age 10 shows frame 7 of the shards strip and lives 10 more ticks.
TEST_F(EffectsTest, SparkStartedAtAge10ShowsFrame7AndLivesTenTicks) {
  GDebris::Create(Chunk::kSpark, kMidX, kMidY, 1, 1, 0);
  Adjust(GDebris::state.list, [](GDebris& d) {
    d.age = 10;
    d.vx = d.vy = 0;
  });
  GDebris::UpdateAll();
  EXPECT_EQ(OnlyDebris().DrawnFrame(), 7);
  for (int tick = 2; tick <= 9; ++tick) GDebris::UpdateAll();
  EXPECT_EQ(GDebris::Count(), 1);
  GDebris::UpdateAll();
  EXPECT_EQ(GDebris::Count(), 0);
}

// Smoke grows through its seven frames and is removed on its 14th update.
TEST_F(EffectsTest, SmokeAgesOutAfterFourteenUpdates) {
  ASSERT_NE(GSmoke::Create(1, kMidX, kMidY, 1, -1), nullptr);
  for (int tick = 1; tick <= 13; ++tick) {
    GSmoke::UpdateAll();
    ASSERT_EQ(GSmoke::Count(), 1) << "tick " << tick;
  }
  const GSmoke s = Items(GSmoke::state.list).front();
  EXPECT_FLOAT_EQ(s.x, kMidX + 13);
  EXPECT_EQ(GSmoke::FrameAt(s.age), 6);
  GSmoke::UpdateAll();
  EXPECT_EQ(GSmoke::Count(), 0);

  const int frames[][2] = {{0, 0}, {1, 0}, {2, 1}, {7, 3}, {12, 6}, {13, 6}};
  for (const auto& f : frames) EXPECT_EQ(GSmoke::FrameAt(f[0]), f[1]);
  for (int kind : {0, 3}) EXPECT_EQ(GSmoke::Create(kind, kMidX, kMidY, 0, 0), nullptr);
}

TEST_F(EffectsTest, PuffIsOneStillDustOrFiveSpreadingSideways) {
  GSmoke::Puff(kMidX, kMidY, 1);
  std::vector<GSmoke> puffs = Items(GSmoke::state.list);
  ASSERT_EQ(puffs.size(), 1u);
  EXPECT_EQ(puffs[0].kind, GSmoke::kDust);
  EXPECT_EQ(puffs[0].vx, 0);
  GSmoke::Free();
  GSmoke::Init();
  GSmoke::Puff(kMidX, kMidY, 0);
  puffs = Items(GSmoke::state.list);
  ASSERT_EQ(puffs.size(), 5u);
  const float spread[] = {-2, -0.8f, 0, 0.8f, 2};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(puffs[i].kind, GSmoke::kDust);
    EXPECT_FLOAT_EQ(puffs[i].vx, spread[i]);
    EXPECT_EQ(puffs[i].vy, 0);
  }
}

// Engine smoke falling onto a pad in a lander level spreads sideways and rises; elsewhere, or
// away from the pad, or rising already, it keeps its velocity.
TEST_F(EffectsTest, EngineSmokeBouncesOffPadsInLanderLevels) {
  GSmoke::padSource = [](int i, float& x, float& y) {
    if (i != 0) return 0;
    x = 1300;
    y = 1300;
    return 1;
  };
  struct Case {
    int levelType, kind;
    float x, y, vx, vy;
    float vxAfter, vyAfter;
  } cases[] = {
      {kLevelLander, 1, 1300, 1280, 2, 3, 3, 1},           // spreads and slows
      {kLevelLander, 1, 1250, 1295, -3, 0.5f, -4, -1.5f},  // spread capped at 4
      {kLevelLander, 1, 1300, 1280, 1, 6, 1.5f, 4},
      {kLevelLander, 1, 1300, 1280, 0, 0.2f, 0, -1.8f},
      {kLevelShooter, 1, 1300, 1280, 2, 3, 2, 3},   // only in lander levels
      {kLevelLander, 2, 1300, 1280, 2, 3, 2, 3},    // only engine smoke
      {kLevelLander, 1, 1300, 1280, 2, -1, 2, -1},  // only while falling
      {kLevelLander, 1, 1371, 1280, 2, 3, 2, 3},    // beside the pad
      {kLevelLander, 1, 1300, 1235, 2, 3, 2, 3},    // too far above
      {kLevelLander, 1, 1300, 1311, 2, 3, 2, 3},    // below its base
  };
  for (const Case& c : cases) {
    GSmoke::Free();
    GSmoke::Init();
    GLevel::state.levelType = c.levelType;
    GSmoke::Create(c.kind, c.x, c.y, c.vx, c.vy);
    GSmoke::UpdateAll();
    const GSmoke s = Items(GSmoke::state.list).front();
    EXPECT_FLOAT_EQ(s.vx, c.vxAfter) << "case at " << c.x << "," << c.y << " v " << c.vx;
    EXPECT_FLOAT_EQ(s.vy, c.vyAfter) << "case at " << c.x << "," << c.y << " v " << c.vy;
  }
}

TEST_F(EffectsTest, DustTakesTheColourOfTheLevel) {
  struct Case {
    int level, red, green, blue;
  } cases[] = {{1, 255, 255, 255}, {3, 130, 85, 60},  {6, 130, 85, 60},
               {9, 224, 224, 224}, {12, 130, 60, 85}, {13, 255, 255, 255}};
  for (const Case& c : cases) {
    const GSmoke::Colour colour = GSmoke::DustColour(c.level);
    EXPECT_EQ(colour.red, c.red) << "level " << c.level;
    EXPECT_EQ(colour.green, c.green) << "level " << c.level;
    EXPECT_EQ(colour.blue, c.blue) << "level " << c.level;
  }
}

// The sky lets one space dust particle into the top of the view every sixth tick of a shooter
// level, and none in the other level types.
TEST_F(EffectsTest, SkyReleasesSpaceDustEverySixthShooterTick) {
  struct Case {
    int levelType, expected;
  } cases[] = {{kLevelShooter, 10}, {kLevelLander, 0}, {kLevelWalker, 0}, {kLevelMenu, 0}};
  for (const Case& c : cases) {
    GDebris::Free();
    GDebris::Init();
    GLevel::state.levelType = c.levelType;
    for (GLevel::state.levelTick = 0; GLevel::state.levelTick < 60; ++GLevel::state.levelTick)
      GSky::Update();
    EXPECT_EQ(GDebris::Count(), c.expected) << "level type " << c.levelType;
    for (const GDebris& d : Items(GDebris::state.list)) {
      EXPECT_EQ(d.kind, Chunk::kShard);
      EXPECT_EQ(d.y, GCamera::state.cameraY);
      EXPECT_GE(d.x, GCamera::state.cameraX);
      EXPECT_LT(d.x, GCamera::state.cameraX + 640);
      EXPECT_GE(d.vy, 12);
    }
  }
}

// Drawn over black, a fireball, a glowing chunk and a smoke puff light the view where they
// are, and each family leaves the draw state as it found it.
TEST_F(EffectsTest, DrawingLightsTheViewAndRestoresTheDrawState) {
  GExplosion::Create(1, 1100, 1100, 0, 0);
  GDebris::Free();
  GDebris::Init();
  GDebris::Create(Chunk::kEmber, 1320, 1240, 1, 1, 0);
  Adjust(GDebris::state.list, [](GDebris& d) { d.vx = d.vy = 0; });
  GSmoke::Create(2, 1540, 1380, 0, 0);
  plat::SetClsColor(0, 0, 0);
  plat::Cls();
  GExplosion::DrawAll();
  GSmoke::DrawAll();
  GDebris::DrawAll();
  float sx = 0, sy = 0;
  plat::GetScale(&sx, &sy);
  EXPECT_EQ(plat::GetAlpha(), 1);
  EXPECT_EQ(plat::GetRotation(), 0);
  EXPECT_EQ(sx, 1);
  EXPECT_EQ(plat::GetBlend(), 3);
  const plat::Pixmap shot = plat::GrabBackBuffer(0, 0, 640, 480);
  auto litNear = [&shot](int cx, int cy) {
    int lit = 0;
    for (int y = cy - 6; y <= cy + 6; ++y) {
      for (int x = cx - 6; x <= cx + 6; ++x) {
        const uint8_t* p = shot.At(x, y);
        lit += p[0] + p[1] + p[2] > 60 ? 1 : 0;
      }
    }
    return lit;
  };
  EXPECT_GT(litNear(100, 100), 0) << "explosion";
  EXPECT_GT(litNear(320, 240), 0) << "chunk";
  EXPECT_GT(litNear(540, 380), 0) << "dust";
  EXPECT_EQ(litNear(540, 100), 0) << "empty corner";
}

}  // namespace
