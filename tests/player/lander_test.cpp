// The lander: touchdown speeds, refuelling, the free hover before the first input, the fuel
// warning, what the hull may touch, and where a lost ship starts again.
#include "player/lander.h"

#include <gtest/gtest.h>

#include "engine/platform/audio.h"
#include "engine/platform/system.h"
#include "engine/sound.h"
#include "player/hud.h"
#include "player/pad.h"
#include "player/player_fixture.h"
#include "services/gsound.h"
#include "world/level_end.h"

namespace {

using qextest::PlayerWorld;

constexpr float kPadX = 320, kPadY = 3000;

class LanderTest : public PlayerWorld {
 protected:
  void SetUp() override {
    PlayerWorld::SetUp();
    SetLevel(kLevelLander);
    GLevel::state.levelHeight = 4000;
    GPlayer::Place(320, -30);
    SkipFlyIn();
  }

  // The ship's height at which its touchdown foot (or its hull) first meets a pad's deck, at x.
  static float FirstTouch(float x, int frame) {
    const GPad* pad = GPad::state.list.Find([](const GPad&) { return true; });
    for (float y = pad->y - 200; y < pad->y; y += 1) {
      if (ImagesOverlap(GPad::state.maskImage, pad->x, pad->y, 0, 0, 1, 1, GPlayer::collisionImage,
                        x, y, frame, 0, 1, 1) != 0)
        return y;
    }
    ADD_FAILURE() << "the lander never meets the pad";
    return 0;
  }
  // The lander flying with its engine off, standing with its foot on the first pad.
  static void StandOnPad() {
    GPlayer::started = 1;
    GPlayer::x = kPadX;
    GPlayer::y = FirstTouch(kPadX, 1);
    GPlayer::vx = GPlayer::vy = 0;
  }
};

// The speed is the one the ship has when its foot meets the pad, after this tick's gravity.
TEST_F(LanderTest, TouchdownUpTo425PixelsPerTickLands) {
  struct Case {
    int type;
    float vy, vx;
    bool lands;
  };
  const Case cases[] = {
      {GPad::kLanding, 4.25f, 0, true},   {GPad::kLanding, 4.3f, 0, false},
      {GPad::kRefuel, 4.25f, 0, true},    {GPad::kRefuel, 4.3f, 0, false},
      {GPad::kLanding, 1, 4.2f, true},    {GPad::kLanding, 1, -4.3f, false},
      {GPad::kRefuel, 0.5f, 4.3f, false},
  };
  for (const Case& c : cases) {
    GPad::Free();
    GPad::Init();
    GPad::Add(kPadX, kPadY, c.type);
    GPlayer::Place(320, -30);
    GPlayer::score = 0;
    GLevelEnd::state.levelCompleteTicks = 0;
    StandOnPad();
    GPlayer::vy = c.vy / 0.98f - 0.2f;
    GPlayer::vx = c.vx / 0.98f;
    ASSERT_EQ((GPlayer::vy + 0.2f) * 0.98f, c.vy);
    Tick();
    const bool landingPad = c.type == GPad::kLanding;
    const char* what = landingPad ? "landing pad" : "refuel pad";
    EXPECT_EQ(GPlayer::alive, c.lands ? 1 : 0) << what << " at " << c.vy << ", " << c.vx;
    EXPECT_EQ(GLevelEnd::state.levelCompleteTicks, c.lands && landingPad ? 1 : 0) << what;
    // The landing pad's first touch scores, however hard it was.
    EXPECT_EQ(GPlayer::score, landingPad ? GPad::kLandingPoints : 0) << what;
    EXPECT_EQ(GPad::state.lastPad, GPad::state.list.Find([](const GPad&) { return true; }));
    if (c.lands) {
      EXPECT_EQ(GPlayer::vx, 0);
      EXPECT_LE(GPlayer::vy, 0);
    }
  }
}

TEST_F(LanderTest, RefuellingFills600In120Ticks) {
  GPad::Add(kPadX, kPadY, GPad::kRefuel);
  StandOnPad();
  GPlayer::fuel = 0;
  Tick();
  EXPECT_EQ(GPlayer::fuel, 5);
  EXPECT_EQ(GPlayer::lowFuel, 0) << "a ship on a pad is not low on fuel";
  Ticks(118);
  EXPECT_EQ(GPlayer::fuel, 595);
  Tick();
  EXPECT_EQ(GPlayer::fuel, 600);
  Tick();
  EXPECT_EQ(GPlayer::fuel, 600);
  EXPECT_EQ(GPlayer::alive, 1);
  EXPECT_EQ(GPlayer::score, 0) << "touching the same pad again scores nothing";
}

// A start placed above the view puts the ship where the weakening engine holds it, a third
// of the way to full power (y = 111), clear of the fuel gauge; a lower start stays as placed.
TEST_F(LanderTest, StartsClearOfTheFuelGauge) {
  const struct { float placed, start; } cases[] = {{-30, 111}, {0, 111}, {111, 111}, {500, 500}};
  for (const auto& c : cases) {
    GPlayer::Place(320, c.placed);
    EXPECT_FLOAT_EQ(GPlayer::startY, c.start) << c.placed;
    EXPECT_FLOAT_EQ(GPlayer::y, c.start) << c.placed;
  }
  GPlayer::Place(320, -30);
  const float gaugeBottom = GHud::kTop + 32;  // the fuel box, label and life icon
  const float halfHeight = 77 / 2.0f;
  for (int tick = 0; tick < 60; ++tick) {
    Ticks(1);
    ASSERT_GT(GPlayer::y - halfHeight, gaugeBottom) << "tick " << tick;
  }
}

// Until the first input the engine runs by itself for nothing: the ship hangs where the
// weakening engine holds it (y = 111).
TEST_F(LanderTest, HoversForFreeUntilTheFirstInput) {
  GLevel::state.levelTick = 0;
  GInput::fire = 1;  // held from the start: the controls are locked for 60 ticks
  Ticks(59);
  EXPECT_EQ(GPlayer::started, 0);
  EXPECT_EQ(GPlayer::fuel, 600);
  GInput::fire = 0;
  Ticks(600);
  EXPECT_EQ(GPlayer::started, 0);
  EXPECT_EQ(GPlayer::fuel, 600);
  EXPECT_NEAR(GPlayer::y, 111, 2);
  EXPECT_NEAR(GPlayer::vy, 0, 0.05);
  // A tilt is an input too; from then on the engine burns only while fire is held.
  GInput::axisX = 0.5f;
  Ticks(10);
  EXPECT_EQ(GPlayer::started, 1);
  EXPECT_EQ(GPlayer::fuel, 600);
  EXPECT_GT(GPlayer::vy, 0) << "falling";
  GInput::fire = 1;
  Ticks(10);
  EXPECT_EQ(GPlayer::fuel, 590);
}

// The warning flag follows the tank at the start of each tick; an empty tank stops the engine
// unless the cheat is on.
TEST_F(LanderTest, LowFuelWarnsAndAnEmptyTankFalls) {
  GPlayer::started = 1;
  GPlayer::y = 2000;
  GPlayer::fuel = 151;
  GInput::fire = 1;
  const int expected[] = {0, 0, 1, 1};  // after the ticks with 151, 150, 149, 148
  for (int want : expected) {
    Tick();
    EXPECT_EQ(GPlayer::lowFuel, want) << "fuel now " << GPlayer::fuel;
  }
  struct Case {
    int cheat;
    bool climbs;
  };
  for (const Case& c : {Case{0, false}, Case{1, true}}) {
    GConfig::cheatOn = c.cheat;
    GPlayer::fuel = 0;
    GPlayer::vy = 0;
    Ticks(5);
    EXPECT_EQ(GPlayer::vy < 0, c.climbs) << "cheat " << c.cheat;
    EXPECT_EQ(GPlayer::fuel, 0);
    EXPECT_EQ(GPlayer::lowFuel, 1);
  }
}

// The status line sounds the warning every 20 ticks while the tank is low, and not after the
// ship refuelled.
TEST_F(LanderTest, WarningSoundsEvery20TicksWhileLow) {
  double now = 0;
  plat::SetClockSource([&now] { return now; });
  plat::MixerUpdate();
  GSound::Init();
  GPad::Add(kPadX, kPadY, GPad::kRefuel);
  GPlayer::started = 1;
  GPlayer::fuel = 100;
  GLevel::state.levelTick = 99;
  auto warningsIn = [&](int ticks) {
    int starts = 0;
    for (int i = 0; i < ticks; ++i) {
      const int was = GSound::warning->IsPlaying(1);
      Tick();
      GHud::Update();
      starts += was == 0 && GSound::warning->IsPlaying(1) != 0 ? 1 : 0;
      now += 1000.0 / 30;
    }
    return starts;
  };
  ASSERT_NE(GSound::warning, nullptr);
  EXPECT_EQ(warningsIn(60), 3) << "at ticks 100, 120 and 140";
  StandOnPad();
  EXPECT_EQ(warningsIn(60), 0);
  GSound::Free();
  plat::SetClockSource(nullptr);
}

// The hull beside a pad, clear of its foot: enemies and terrain hit, the landing pad takes one
// hit off the count, a refuel pad's side is a hit; the pads and terrain count while the ship is
// invulnerable, the enemies do not; the cheat tests nothing.
TEST_F(LanderTest, HullTouches) {
  struct Case {
    int pad;  // 0: none
    bool enemy, scenery;
    int invulnerable, cheat;
    bool survives;
  };
  const Case cases[] = {
      {0, true, false, 0, 0, false},
      {GPad::kLanding, true, false, 0, 0, true},
      {GPad::kLanding, false, false, 0, 0, true},
      {GPad::kRefuel, false, false, 0, 0, false},
      {0, true, false, 50, 0, true},
      {0, false, true, 50, 0, false},
      {GPad::kRefuel, false, false, 50, 0, false},
      {GPad::kRefuel, true, true, 0, 1, true},
  };
  for (const Case& c : cases) {
    GPad::Free();
    GPad::Init();
    GEnemy::Free();
    GEnemy::Init();
    GScenery::Free();
    GScenery::Init();
    GPad::Add(kPadX, kPadY, c.pad != 0 ? c.pad : GPad::kRefuel);
    GPlayer::Place(320, -30);
    GPlayer::started = 1;
    // Left of the deck's end, at deck height: the hull reaches in, the foot does not.
    const float x = kPadX - 85;
    GPlayer::x = x;
    GPlayer::y = kPadY - 38;
    ASSERT_NE(ImagesOverlap(GPad::state.maskImage, kPadX, kPadY, 0, 0, 1, 1,
                            GPlayer::collisionImage, x, GPlayer::y, 0, 0, 1, 1),
              0);
    ASSERT_EQ(ImagesOverlap(GPad::state.maskImage, kPadX, kPadY, 0, 0, 1, 1,
                            GPlayer::collisionImage, x, GPlayer::y, 1, 0, 1, 1),
              0);
    if (c.pad == 0) GPad::state.list.Clear();
    if (c.enemy) AddEnemy();
    if (c.scenery) AddScenery();
    GPlayer::invulnerable = c.invulnerable;
    GConfig::cheatOn = c.cheat;
    Tick();
    EXPECT_EQ(GPlayer::alive == 1, c.survives)
        << "pad " << c.pad << " enemy " << c.enemy << " scenery " << c.scenery << " invulnerable "
        << c.invulnerable << " cheat " << c.cheat;
  }
}

// A lost ship starts again 80 pixels above the last pad it touched, flying; with none touched
// at the level's start, hovering.
TEST_F(LanderTest, RespawnsAboveTheLastPadTouched) {
  struct Case {
    int padsTouched;
    float x, y;
    int started;
  };
  const Case cases[] = {
      {0, 320, GLander::kHoverY, 0}, {1, 200, 2000 - 80, 1}, {2, kPadX, kPadY - 80, 1}};
  for (const Case& c : cases) {
    GPad::Free();
    GPad::Init();
    GPad::Add(200, 2000, GPad::kRefuel);
    GPad::Add(kPadX, kPadY, GPad::kLanding);
    GPlayer::Place(320, -30);
    GPlayer::lives = 3;
    int n = 0;
    GPad::state.list.Walk([&](GPad& pad) {
      if (n++ < c.padsTouched) GPad::state.lastPad = &pad;
      return false;
    });
    GPlayer::Die();
    Ticks(61);
    EXPECT_EQ(GPlayer::alive, 1);
    EXPECT_FLOAT_EQ(GPlayer::startX, 320);
    EXPECT_EQ(GPlayer::started, c.started) << c.padsTouched;
    EXPECT_EQ(GPlayer::fuel, 600);
    // Where it was put, moved by one tick.
    EXPECT_NEAR(GPlayer::x, c.x, 1) << c.padsTouched;
    EXPECT_NEAR(GPlayer::y, c.y, 1) << c.padsTouched;
  }
}

}  // namespace
