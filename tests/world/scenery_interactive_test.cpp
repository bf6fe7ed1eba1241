// The scenery kinds with behaviour: the lift's travel and the ride it gives the man's feet, the
// eruption cycles of the geyser and the volcano, the hut's door and its troops one at a time,
// the vine gate, the chicken box, and every kind surviving nonsense arguments.
//
// The enemy kinds these create may or may not be built; where one is, a test kills it at once
// (as a quick player would), so the timings tested are the same either way.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "effects/smoke.h"
#include "enemies/enemy.h"
#include "engine/image.h"
#include "engine/platform/video.h"
#include "engine/timer.h"
#include "game/game.h"
#include "manifest/pictures.h"
#include "player/player.h"
#include "services/config.h"
#include "services/gsound.h"
#include "support/headless.h"
#include "support/temp_dir.h"
#include "world/camera.h"
#include "world/level.h"
#include "world/level_tables.h"
#include "world/scenery.h"
#include "world/scenery_dwellings.h"
#include "world/scenery_machines.h"

namespace {

plat::Pixmap Solid(int w, int h) {
  plat::Pixmap pm;
  pm.width = w;
  pm.height = h;
  pm.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  return pm;
}

// Every enemy picture of the manifest as a small square (strips in their cells), made once: the
// enemy kinds that scenery creates load them from the working folder, whatever the embedded
// store holds yet.
struct EnemyPictures {
  EnemyPictures() {
    std::filesystem::create_directories(dir + "/data/enemies");
    for (const GPicture& p : kPictureManifest) {
      if (std::string(p.pattern).rfind("data/enemies/", 0) != 0) continue;
      const int w = p.cellW > 0 ? p.cellW * p.frames : 8, h = p.cellW > 0 ? p.cellH : 8;
      for (const std::string& path : manifest::Paths(p))
        plat::SavePng(Solid(w, h), dir + "/" + path, 1);
    }
  }
  TempFolder folder{"qex_interactive"};
  const std::string dir = folder.path();
};

// An enemy that stands for a troop the hut is waiting for.
class Troop : public GEnemy {};

class InteractiveScenery : public ::testing::Test {
 protected:
  void SetUp() override {
    qextest::OpenHeadlessDisplay();
    plat::ResetDrawState();
    GConfig::imageDepth = 32;
    GLevel::state.levelType = kLevelWalker;
    GLevel::state.levelWidth = 8000;
    GLevel::state.levelHeight = 2000;
    GLevel::state.levelTick = 0;
    GLevel::state.offsetX = GLevel::state.offsetY = 0;
    GGame::InitFamilies(1);
    GTimer::tween = 1;
    GPlayer::x = GPlayer::y = -100000;  // far from everything
    static const EnemyPictures enemies;
    std::filesystem::create_directories("data/enemies");
    for (const auto& entry : std::filesystem::directory_iterator(enemies.dir + "/data/enemies")) {
      const std::string path = "data/enemies/" + entry.path().filename().string();
      std::filesystem::create_hard_link(entry.path(), path);
      written_.insert(path);
    }
  }
  void TearDown() override {
    GGame::End();
    for (LIBImage* image : std::vector<LIBImage*>(LIBImage::Cached()))
      if (written_.count(image->path) != 0) image->Release();
    plat::ResetDrawState();
  }

  void Write(const std::string& path, const plat::Pixmap& pm) {
    std::filesystem::remove(path);  // never through a link to the shared pictures
    TempWorkDir::Write(path, {});   // makes the folders
    ASSERT_TRUE(plat::SavePng(pm, path, 1)) << path;
    written_.insert(path);
  }
  // The object a level record creates.
  template <typename Kind>
  static Kind* Place(const std::string& record) {
    const std::vector<int32_t> r = GLevel::CompileText(record);
    std::array<int, 9> args{};
    std::copy(r.begin() + 1, r.begin() + 10, args.begin());
    GLevel::Execute(r[0], args);
    GScenery* last = nullptr;
    GScenery::state.list.Each([&](GScenery& s) { last = &s; });
    return dynamic_cast<Kind*>(last);
  }
  // One tick of the level: the clock, then every scenery object.
  static void Tick() {
    ++GLevel::state.levelTick;
    GScenery::UpdateAll();
  }
  // Kills every enemy the scenery created, as soon as it appears.
  static int KillEnemies() {
    int n = 0;
    GEnemy::state.list.Each([&n](GEnemy& e) {
      if (e.hp > 0) ++n;
      e.hp = 0;
    });
    return n;
  }
  static void QuietLoops() { GSound::state.steamLevel = GSound::state.eruptionLevel = 0; }

  TempWorkDir dir_;
  std::set<std::string> written_;
};

// A lift with travel (0, -250), 90 steps and pause 60 climbs 250 pixels in 90 ticks, rests 60,
// comes back and rests again; the man's feet on it go with it exactly, resting when it rests.
// Picture 3 never carries, nor does a touch by any other sensor.
TEST_F(InteractiveScenery, LiftTravelsRestsAndCarriesTheFeetOnIt) {
  Write(manifest::PathOf(Pic::kLift, 1), Solid(40, 10));
  Write(manifest::PathOf(Pic::kLift, 3), Solid(40, 10));
  // The sensor strip: four 8x8 cells, the feet in cell 2, hanging from the bottom centre.
  const std::string feet = manifest::PathOf(GSceneryLift::kFeetSensor);
  Write(feet, Solid(32, 8));
  LIBImage* sensor = LIBImage::LoadAnimImage(feet, 8, 8, 0, 4, 0);
  ASSERT_NE(sensor, nullptr);
  sensor->SetHandle(4, 8);

  const float kStep = 250.0f / 90;
  struct Case {
    const char* record;
    int sensorFrame;
    bool carried;
  } cases[] = {
      {"ground, lift, 300, 400, 1, 0, -250, 90, 60", GSceneryLift::kFeetSensorFrame, true},
      {"ground, lift, 300, 400, 3, 0, -250, 90, 60", GSceneryLift::kFeetSensorFrame, false},
      {"ground, lift, 300, 400, 1, 0, -250, 90, 60", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.record) + " sensor frame " + std::to_string(c.sensorFrame));
    GScenery::Free();
    GScenery::Init();
    GLevel::state.levelTick = 0;
    GSceneryLift* lift = Place<GSceneryLift>(c.record);
    ASSERT_NE(lift, nullptr);
    float manX = 300, manY = 400;
    for (int t = 1; t <= 300; ++t) {
      const float liftBefore = lift->y, manBefore = manY;
      ++GLevel::state.levelTick;
      // The man's tick: his sensor tests the lift (2 pixels above its picture), then he
      // rides; then the scenery moves.
      const int touched = GScenery::CollideAll(sensor, manX, manY, c.sensorFrame, 0, 1, 1);
      if (c.carried) {
        ASSERT_EQ(touched, 1) << "tick " << t;
      }
      GSceneryLift::Carry(manX, manY);
      GScenery::UpdateAll();
      const bool climbing = t <= 90, restingTop = t > 90 && t <= 150;
      const bool descending = t > 150 && t <= 240, restingHome = t > 240 && t <= 300;
      const float moved = lift->y - liftBefore;
      if (climbing) {
        EXPECT_NEAR(moved, -kStep, 1e-3) << "tick " << t;
      }
      if (descending) {
        EXPECT_NEAR(moved, kStep, 1e-3) << "tick " << t;
      }
      if (restingTop || restingHome) {
        EXPECT_EQ(moved, 0) << "tick " << t;
      }
      if (t == 90 || restingTop) {
        EXPECT_NEAR(lift->y, 150, 1e-3) << "tick " << t;
      }
      if (t == 240 || restingHome) {
        EXPECT_NEAR(lift->y, 400, 1e-3) << "tick " << t;
      }
      EXPECT_NEAR(manY - manBefore, c.carried ? moved : 0, 1e-3) << "tick " << t;
      EXPECT_EQ(manX, 300);
    }
  }

  // Off the lift, the ride goes on for two more ticks and stops on the third.
  GScenery::Free();
  GScenery::Init();
  GLevel::state.levelTick = 0;
  ASSERT_NE(Place<GSceneryLift>("ground, lift, 300, 400, 1, 0, -250, 90, 60"), nullptr);
  GScenery::UpdateAll();
  float x = 300, y = 400;
  ASSERT_EQ(GScenery::CollideAll(sensor, x, y, GSceneryLift::kFeetSensorFrame, 0, 1, 1), 1);
  for (int later = 0; later < 5; ++later) {
    const float before = y;
    GSceneryLift::Carry(x, y);
    EXPECT_NEAR(y - before, later < GSceneryLift::kCarryTicks ? -kStep : 0, 1e-4) << later;
    ++GLevel::state.levelTick;
  }
  // A level that follows starts with no ride left over, even at an earlier tick.
  GScenery::Free();
  GScenery::Init();
  GLevel::state.levelTick = 0;
  y = 400;
  GSceneryLift::Carry(x, y);
  EXPECT_EQ(y, 400);
}

// A geyser with period 120 smokes on every tenth tick of 1..119, sends up its steam at 120,
// erupts (steam sound, and with boulders the eruption sound and a boulder every tenth tick)
// until 239, and starts again at 240.
TEST_F(InteractiveScenery, GeyserSmokesSendsSteamThenErupts) {
  GSound::SetListener(500, 400);
  const bool steamBuilt = EnemyKind(GEnemy::KindOf("steam")).create != nullptr;
  const bool bouldersBuilt = EnemyKind(GEnemy::KindOf("boulder")).create != nullptr;
  for (const int boulders : {0, 1}) {
    SCOPED_TRACE(boulders ? "with boulders" : "without boulders");
    GScenery::Free();
    GScenery::Init();
    GLevel::state.levelTick = 0;
    ASSERT_NE(
        Place<GSceneryGeyser>("ground, geyser, 500, 400, 120, 0, " + std::to_string(boulders)),
        nullptr);
    for (int t = 1; t <= 260; ++t) {
      const int smokes = GSmoke::Count();
      QuietLoops();
      Tick();
      const bool erupting = t > 120 && t < 240;
      const bool smoking = !erupting && t != 120 && t % 10 == 0;
      EXPECT_EQ(GSmoke::Count() - smokes, smoking ? 1 : 0) << "tick " << t;
      EXPECT_EQ(GSound::state.steamLevel > 0, erupting) << "tick " << t;
      EXPECT_EQ(GSound::state.eruptionLevel > 0, erupting && boulders == 1) << "tick " << t;
      const int made = KillEnemies();
      const int expected = (t == 120 && steamBuilt ? 1 : 0) +
                           (erupting && boulders && bouldersBuilt && t % 10 == 0 ? 1 : 0);
      EXPECT_EQ(made, expected) << "tick " << t;
    }
  }
}

// A hut with 4 troops opens its door 30 ticks after the player comes near, lets a troop out at
// the door's eighth tick and shuts; it opens again only when the troop is dead and its clock is
// at a multiple of 30; after the fourth troop it stays shut.
TEST_F(InteractiveScenery, HutReleasesOneTroopAtATime) {
  GSceneryHut* hut = Place<GSceneryHut>("ground, hut, 1000, 500, 4, 300, 100, 20");
  ASSERT_NE(hut, nullptr);
  // Far away the hut waits.
  GPlayer::x = 1000 - 300;
  for (int t = 0; t < 100; ++t) Tick();
  EXPECT_EQ(hut->ticks, 0);
  EXPECT_EQ(hut->door, 0);

  GPlayer::x = 1000 - 299;
  std::vector<int> opened, released, shut;
  for (int t = 1; t <= 400; ++t) {
    const int left = hut->troopsLeft, door = hut->door;
    Tick();
    if (door == 0 && hut->door == 1) opened.push_back(hut->ticks);
    if (hut->troopsLeft < left) released.push_back(hut->ticks);
    if (door != 0 && hut->door == 0) shut.push_back(hut->ticks);
    KillEnemies();
    // The door runs 1..19, then -20..-1 back to closed.
    EXPECT_TRUE(hut->door >= -20 && hut->door <= 19) << hut->door;
  }
  EXPECT_EQ(opened, (std::vector<int>{30, 90, 150, 210}));
  EXPECT_EQ(released, (std::vector<int>{37, 97, 157, 217}));
  EXPECT_EQ(shut, (std::vector<int>{69, 129, 189, 249}));
  EXPECT_EQ(hut->troopsLeft, 0);
  EXPECT_TRUE(hut->Done());

  // While its troop lives the hut stays shut, however long; once it dies the door opens at the
  // next multiple of 30 of the hut's clock.
  GSceneryHut* second = Place<GSceneryHut>("ground, hut, 1000, 500, 2, 300, 100, 20");
  ASSERT_NE(second, nullptr);
  auto troop = std::make_shared<Troop>();
  troop->hp = 4;
  second->troop.Keep(troop->Weak());
  for (int t = 0; t < 200; ++t) Tick();
  EXPECT_EQ(second->door, 0);
  EXPECT_EQ(second->troopsLeft, 2);
  EXPECT_FALSE(second->Done());
  troop->hp = 0;
  int waited = 0;
  while (second->door == 0 && waited < 100) Tick(), ++waited;
  EXPECT_EQ(second->ticks % GSceneryHut::kOpenEvery, 0);
  EXPECT_EQ(second->ticks, 210);
}

// A vine gate with trigger -130 rises 10 pixels per tick once the player is more than 130
// pixels to its left, up to its rise, and sinks back 5 per tick once the hut's last troop has
// died.
TEST_F(InteractiveScenery, VinegateRisesPastItsTriggerAndSinksWhenTheHutIsDone) {
  // The gate comes first in the list, so it sees the hut as the tick before left it.
  GSceneryVinegate* gate = Place<GSceneryVinegate>("ground, vinegate, 1000, 500, -130, -200");
  GSceneryHut* hut = Place<GSceneryHut>("ground, hut, 3000, 500, 1, 50, 100, 0");
  ASSERT_NE(hut, nullptr);
  ASSERT_NE(gate, nullptr);
  GSound::SetListener(1000, 400);

  GPlayer::x = 1000 - 130;  // not yet more than 130 to its left
  for (int t = 0; t < 10; ++t) Tick();
  EXPECT_EQ(gate->y, 500);
  EXPECT_EQ(gate->triggered, 0);

  GPlayer::x = 1000 - 131;
  for (int t = 1; t <= 30; ++t) {
    QuietLoops();
    Tick();
    EXPECT_EQ(gate->y, std::max(300, 500 - 10 * t)) << "tick " << t;
    EXPECT_EQ(GSound::state.eruptionLevel > 0, t <= 20) << "tick " << t;
  }
  EXPECT_EQ(gate->hut, hut);
  EXPECT_EQ(gate->closing, 0);

  // The player goes to the hut: its one troop comes out at its 37th tick and dies.
  GPlayer::x = 3000;
  int t = 0;
  while (hut->troopsLeft > 0 && t < 100) Tick(), KillEnemies(), ++t;
  ASSERT_EQ(hut->ticks, 37);
  EXPECT_EQ(gate->y, 300);
  for (int k = 1; k <= 45; ++k) {
    QuietLoops();
    Tick();
    EXPECT_EQ(gate->closing, 1);
    EXPECT_EQ(gate->y, std::min(500, 300 + 5 * (k - 1))) << "tick " << k;
    EXPECT_EQ(GSound::state.eruptionLevel > 0, k >= 2 && k <= 41) << "tick " << k;
  }
}

// A chicken box throws its chicken 9 ticks after the tick the player came within reach, its lid
// turning 12 degrees a tick open and shut again over the next 9, and rests 120 ticks before it
// can open again.
TEST_F(InteractiveScenery, ChickenboxOpensThrowsClosesAndRests) {
  for (const int facing : {1, -1}) {
    SCOPED_TRACE(facing > 0 ? "facing right" : "facing left");
    GScenery::Free();
    GScenery::Init();
    GSceneryChickenbox* box = Place<GSceneryChickenbox>(
        "ground, chickenbox, 500, 300, " + std::to_string(facing > 0 ? 1 : 0) + ", 100, 50");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->frame, facing > 0 ? 1 : 0);
    GPlayer::x = 400, GPlayer::y = 300;  // just out of reach across
    Tick();
    EXPECT_EQ(box->state, 0);
    GPlayer::x = 401;
    Tick();  // the tick he comes within reach
    EXPECT_EQ(box->state, 1);
    EXPECT_EQ(box->angle, 0);
    const float lean = -12.0f * static_cast<float>(facing);
    for (int k = 1; k <= 140; ++k) {
      Tick();
      float angle = 0;
      if (k <= 8) angle = lean * static_cast<float>(k + 1);
      if (k == 9) angle = lean * 9;  // the chicken goes out
      if (k >= 10 && k <= 18) angle = lean * static_cast<float>(20 - (k + 1));
      EXPECT_FLOAT_EQ(box->angle, angle) << "tick " << k;
      if (k == 9) {
        EXPECT_EQ(box->state, 10);
      }
      if (k >= 19 && k <= 138) {
        EXPECT_LE(box->state, 0) << "tick " << k;
      }
    }
    // Rested, with the player still in reach, it opens again.
    EXPECT_EQ(box->state, 1);
    Tick();
    EXPECT_FLOAT_EQ(box->angle, lean * 2);
  }
}

// A volcano with period 60 erupts while the phase is below 60 (the first cycle from phase 1)
// and is quiet from 60 to 119; its lava rises 10 a tick to 100 and sinks over the last 14
// ticks of the eruption; the lava shown is solid above the crater, and the mountain always is.
TEST_F(InteractiveScenery, VolcanoEruptsOnItsCycleWithRisingLava) {
  Write("data/scenery/volcano.png", Solid(100, 50));
  for (int n = 1; n <= 4; ++n)
    Write("data/scenery/volcanolava" + std::to_string(n) + ".png", Solid(20, 40));
  Write("probe.png", Solid(2, 2));
  const LIBImage* probe = LIBImage::LoadImage("probe.png", 0);
  GSceneryVolcano* v = Place<GSceneryVolcano>("ground, volcano, 500, 400, 60, 0");
  ASSERT_NE(v, nullptr);
  GSound::SetListener(500, 400);
  float height = 0;
  for (int t = 1; t <= 240; ++t) {
    const int smokes = GSmoke::Count();
    QuietLoops();
    Tick();
    const int phase = t % 120;
    const bool erupting = phase < 60;
    if (erupting && phase < 15) height = std::min(100.0f, height + 10);
    if (erupting && phase > 45) height = std::max(0.0f, height - 10);
    EXPECT_EQ(v->lavaFrame >= 0, erupting) << "tick " << t;
    if (erupting) {
      EXPECT_EQ(v->lavaFrame, (t / 2) % 4) << "tick " << t;
    }
    EXPECT_EQ(v->lavaHeight, height) << "tick " << t;
    EXPECT_EQ(GSound::state.eruptionLevel > 0, erupting) << "tick " << t;
    EXPECT_EQ(GSound::state.steamLevel > 0, erupting) << "tick " << t;
    EXPECT_EQ(GSmoke::Count() - smokes, !erupting && t % 10 == 0 ? 1 : 0) << "tick " << t;
    // The top of the full lava column, 100 + 5 + 35 above the foot; the mountain's middle.
    EXPECT_EQ(GScenery::CollideAll(probe, 480, 400 - 140, 0, 0, 1, 1),
              erupting && height == 100 ? 1 : 0)
        << "tick " << t;
    EXPECT_EQ(GScenery::CollideAll(probe, 500, 380, 0, 0, 1, 1), 1) << "tick " << t;
  }
}

// Every argument of every interactive kind at 0, -1, the extremes and mixed: the kinds keep to
// their defaults and bounds, and neither update nor draw nor collide goes wrong, near the
// player and away from him, while the view moves.
TEST_F(InteractiveScenery, NonsenseArgumentsAreSurvived) {
  Write("probe.png", Solid(16, 16));
  const LIBImage* probe = LIBImage::LoadImage("probe.png", 0);
  const char* kinds[] = {"lift", "stickwheel", "geyser",   "landslide", "hut",        "vinegate",
                         "rail", "pipe",       "barracks", "face",      "chickenbox", "volcano"};
  const std::vector<std::array<int, 6>> argLists = {
      {0, 0, 0, 0, 0, 0},
      {-1, -1, -1, -1, -1, -1},
      {INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {INT_MAX, INT_MIN, 1, INT_MAX, INT_MIN, 7},
      {2, 30, 1, 1, 0, 0},
  };
  for (const char* kind : kinds) {
    for (const auto& a : argLists) {
      for (const int command : {kCmdGround, kCmdFront}) {
        SCOPED_TRACE(std::string(kind) + " " + std::to_string(a[0]) + "," + std::to_string(a[1]));
        GScenery::Free();
        GScenery::Init();
        GEnemy::Free();
        GEnemy::Init();
        GLevel::state.levelTick = 0;
        const int number = kSceneryKindTable.Find(kind);
        ASSERT_GT(number, 0);
        GLevel::Execute(command, {number, 400, 300, a[0], a[1], a[2], a[3], a[4], a[5]});
        ASSERT_EQ(GScenery::Count(), 1);
        GScenery* s = nullptr;
        GScenery::state.list.Each([&s](GScenery& o) { s = &o; });
        for (int t = 0; t < 150; ++t) {
          GPlayer::x = t % 50 < 25 ? 400 : 90000;
          GPlayer::y = 300;
          GCamera::state.cameraY = 100 - t, GCamera::state.cameraDY = -1;
          Tick();
          KillEnemies();
          GScenery::CollideAll(probe, 400, 300, 0, 0, 1, 1);
          GScenery::DrawAll(s->depth);
          ASSERT_TRUE(std::isfinite(s->x) && std::isfinite(s->y) && std::isfinite(s->angle));
        }
      }
    }
  }
  // The lift's steps: 0 means 30, fewer than 10 are 10.
  const struct {
    const char* record;
    int steps, pause;
  } lifts[] = {{"ground, lift, 0, 0, 1, 0, 90, 0, -5", 30, 0},
               {"ground, lift, 0, 0, 1, 0, 90, -7, 3", 10, 3},
               {"ground, lift, 0, 0, 1, 0, 90, 4, 0", 10, 0}};
  for (const auto& l : lifts) {
    GSceneryLift* lift = Place<GSceneryLift>(l.record);
    ASSERT_NE(lift, nullptr) << l.record;
    EXPECT_EQ(lift->steps, l.steps) << l.record;
    EXPECT_EQ(lift->pause, l.pause) << l.record;
  }
  // Cycles: a period of 0 or less is 60, a start below 0 is 0.
  GSceneryVolcano* v = Place<GSceneryVolcano>("ground, volcano, 0, 0, -5, -9");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->cycle.period, 60);
  EXPECT_EQ(v->cycle.t, 0);
  GSceneryPipe* pipe = Place<GSceneryPipe>("ground, pipe, 0, 0, 0, 0, 0");
  ASSERT_NE(pipe, nullptr);
  EXPECT_EQ(pipe->facing, -1);
  EXPECT_EQ(pipe->frame, 0);
}

}  // namespace
