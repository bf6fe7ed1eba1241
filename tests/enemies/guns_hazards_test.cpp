// The guns and wall creatures of the first worlds, the lander guards and the shooter hazards.
#include <climits>
#include <cmath>

#include "tests/enemies/enemy_fixture.h"
#include "world/message.h"

namespace enemytest {
namespace {

class GunsHazards : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    GLevel::state.levelType = kLevelWalker;  // everything starts at once
    savedBody_ = GPlayer::collisionImage;
  }
  void TearDown() override {
    GPlayer::collisionImage = savedBody_;
    EnemyFixture::TearDown();
  }
  // The newest enemy of a kind, or null.
  static GEnemy* LastOfKind(const char* kind) {
    const int k = GEnemy::KindOf(kind);
    GEnemy* last = nullptr;
    GEnemy::state.list.Each([&](GEnemy& e) {
      if (e.kind == k) last = &e;
    });
    return last;
  }
  // Runs n ticks; the enemies of a kind that appeared, with the tick (1-based) of each. They
  // are kept alive, so none is mistaken for another.
  struct Appeared {
    int tick;
    std::shared_ptr<GEnemy> enemy;
  };
  static std::vector<Appeared> Watch(const char* kind, int n) {
    const int k = GEnemy::KindOf(kind);
    std::vector<std::shared_ptr<GEnemy>> seen;
    std::vector<Appeared> out;
    auto look = [&](int tick) {
      GEnemy::state.list.Each([&](GEnemy& e) {
        if (e.kind != k) return;
        for (const auto& s : seen)
          if (s.get() == &e) return;
        seen.push_back(e.Weak().lock());
        if (tick > 0) out.push_back({tick, seen.back()});
      });
    };
    look(0);
    for (int t = 1; t <= n; ++t) {
      Tick();
      look(t);
    }
    return out;
  }
  static std::vector<int> SpawnTicks(const char* kind, int n) {
    std::vector<int> ticks;
    for (const Appeared& a : Watch(kind, n)) ticks.push_back(a.tick);
    return ticks;
  }
  static float Bearing(const GEnemy* e) { return std::fmod(e->angle + 720, 360.0f); }

  LIBImage* savedBody_ = nullptr;
};

// ---- junglegun ----

// With the limited flag the barrel stays in the upper half: a player straight below pins it at
// one end of its swing, and it still fires along the barrel.
TEST_F(GunsHazards, ALimitedJungleGunKeepsItsBarrelUp) {
  const struct {
    float playerDX;
    float bearing;
  } cases[] = {{0, 91}, {1, 269}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.playerDX);
    GEnemy* gun = Spawn("junglegun", 320, 1200, {0, 0, 0, 1});
    GPlayer::x = 320 + c.playerDX, GPlayer::y = 1300;
    Tick(80);  // 89 degrees at 1.5 a tick
    EXPECT_FLOAT_EQ(Bearing(gun), c.bearing);
    Tick(30);
    GEnemy* bullet = LastOfKind("bullet");
    ASSERT_NE(bullet, nullptr);
    const float s = std::sin(c.bearing * 3.14159265f / 180),
                k = std::cos(c.bearing * 3.14159265f / 180);
    EXPECT_EQ(bullet->dx, -static_cast<int>(7 * s));
    EXPECT_EQ(bullet->dy, static_cast<int>(7 * k));
    Restart();
  }
}

TEST_F(GunsHazards, AJungleGunFiresEveryThirtyTicksOnlyWhileThePlayerIsInRange) {
  GEnemy* gun = Spawn("junglegun", 320, 1200, {0, 0, 90});  // rests pointing right (270)
  GPlayer::x = 200, GPlayer::y = 1250;
  EXPECT_EQ(SpawnTicks("bullet", 70), (std::vector<int>{1, 31, 61}));
  GPlayer::x = 320 + 300;             // just out of range
  const float turned = Bearing(gun);  // 105 degrees round towards the player
  EXPECT_FLOAT_EQ(turned, 15);
  EXPECT_TRUE(SpawnTicks("bullet", 60).empty());
  EXPECT_FLOAT_EQ(Bearing(gun), turned - 60 * 1.5f + 360);
  Tick(20);
  EXPECT_FLOAT_EQ(Bearing(gun), 270);  // back at rest
}

// ---- treelauncher ----

// A period too short for the rocket's nine ticks in the crown still lets every rocket go.
TEST_F(GunsHazards, ATreeLauncherFiresNineTicksAfterThePlayerComesAndThenOncePerPeriod) {
  const struct {
    int period;
    std::vector<int> ticks;
  } cases[] = {{30, {10, 41}},
               {1, {10, 20, 30, 40}},
               {8, {10, 20, 30, 40}},
               {9, {10, 20, 30, 40}},
               {10, {10, 21, 32, 43}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.period);
    Spawn("treelauncher", 320, 1300, {0, 0, c.period});
    GPlayer::x = 380, GPlayer::y = 1200;  // above it, within range
    EXPECT_EQ(SpawnTicks("rocket", 45), c.ticks);
    Restart();
  }
  Spawn("treelauncher", 320, 1300, {0, 0, 30});
  GPlayer::x = 320, GPlayer::y = 1400;  // below its foot: out of the zone
  EXPECT_TRUE(SpawnTicks("rocket", 80).empty());
}

// ---- sidetentacle ----

TEST_F(GunsHazards, ASideTentacleCreepsOnlyWhileTheViewScrolls) {
  const struct { float cameraDY, y; } cases[] = {{0, 1200}, {-1, 1200 + 10 * 2.5f}};
  for (const auto& c : cases) {
    GCamera::state.cameraDY = c.cameraDY;
    GEnemy* t = Spawn("sidetentacle", 0, 1200, {0, 25});
    Tick(10);
    EXPECT_FLOAT_EQ(t->y, c.y) << c.cameraDY;
    Restart();
  }
}

// It lashes once every 90 ticks: frames 1, 2, 3, 2, 1, then rest.
TEST_F(GunsHazards, ASideTentacleLashesEveryThreeSeconds) {
  GEnemy* t = Spawn("sidetentacle", 640, 1200, {1});
  EXPECT_FLOAT_EQ(t->angle, 180);
  std::vector<int> fullStretch;
  for (int tick = 1; tick <= 180; ++tick) {
    Tick();
    if (t->frame == 3) fullStretch.push_back(tick);
  }
  EXPECT_EQ(fullStretch, (std::vector<int>{10, 11, 12, 13, 14, 100, 101, 102, 103, 104}));
}

// ---- greenhead, greenhead2 ----

// Where a hit lands on a head standing on its neck at (x, y), leaning by its angle (the test
// pictures are 32-pixel discs).
void HeadCentre(const GEnemy* head, float* hx, float* hy) {
  const float a = head->angle * 3.14159265f / 180;
  *hx = head->x + 16 * std::sin(a), *hy = head->y - 16 * std::cos(a);
}

TEST_F(GunsHazards, AGreenHeadOffScreenIgnoresShotsButWithdrawsOnceIn) {
  GEnemy* head = Spawn("greenhead", 0, 1100, {-1});
  ASSERT_FLOAT_EQ(head->x, 320 - 540);
  Tick(30);  // it slides in once 150 below the top of the view
  float hx, hy;
  HeadCentre(head, &hx, &hy);
  ASSERT_LT(head->x, -40);
  EXPECT_EQ(HitAt(hx, hy), 1);  // counted, but too far out to care
  for (int t = 0; t < 20 && head->x < -40; ++t) Tick();
  ASSERT_FLOAT_EQ(head->x, -40);  // still sliding in: the hit out there did nothing
  HeadCentre(head, &hx, &hy);
  EXPECT_EQ(HitAt(hx, hy), 1);
  Tick();
  EXPECT_FLOAT_EQ(head->x, -54);  // back out, 14 a tick
  Tick();
  EXPECT_FLOAT_EQ(head->x, -68);
  EXPECT_TRUE(Listed(head));
}

// Lunges out when the player comes near, holds, withdraws, rests; with repeat 0 it then
// leaves, otherwise it waits for the next lunge (one cycle is 28 ticks with a hold of 10).
TEST_F(GunsHazards, AGreenHeadTwoLungesOnceUnlessItRepeats) {
  for (int repeat : {0, 1}) {
    SCOPED_TRACE(repeat);
    const std::shared_ptr<GEnemy> head =
        Spawn("greenhead2", 100, 1200, {-1, 0, 0, 10, repeat})->Weak().lock();
    GPlayer::x = 250, GPlayer::y = 1210;
    int lunges = 0;
    bool out = false;
    for (int t = 0; t < 100 && Listed(head.get()); ++t) {
      Tick();
      if (head->dx > 0 && !out) ++lunges;
      out = head->dx > 0;
      EXPECT_LE(head->x, 100 + 180);
    }
    EXPECT_EQ(Listed(head.get()), repeat != 0);
    EXPECT_EQ(lunges, repeat != 0 ? 4 : 1);
    Restart();
  }
}

// ---- copter ----

TEST_F(GunsHazards, ACopterSweepsFromItsSignedRange) {
  const struct {
    int range;
    float firstDX, reach;
  } cases[] = {{-50, -2, 50}, {50, 2, 50}, {0, 2, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    GEnemy* copter = Spawn("copter", 320, 1200, {c.range});
    Tick();
    EXPECT_FLOAT_EQ(copter->dx, c.firstDX);
    float low = 320, high = 320;
    for (int t = 0; t < 600; ++t) {
      Tick();
      low = std::min(low, copter->x), high = std::max(high, copter->x);
    }
    // It eases round just past either end (2 a tick, slowing by 0.2 a tick).
    EXPECT_NEAR(high - 320, c.reach + 10, 2);
    EXPECT_NEAR(320 - low, c.reach + 10, 2);
    Restart();
  }
}

// ---- gunpod, gunpodbullet ----

TEST_F(GunsHazards, AGunPodFiresOncePerPeriodOfAtLeastSixty) {
  const struct {
    GParams params;
    std::vector<int> ticks;
    float slugX, slugDX;
  } cases[] = {
      {{0, 30}, {40, 100, 160}, 320 - 24, -12},
      {{1, 0}, {40, 100, 160}, 320 + 24, 12},
      {{1, 90}, {70, 160}, 320 + 24, 12},
      {{0, 90, 30}, {40, 130}, 320 - 24, -12},  // a phase of 30 brings the first shot forward
  };
  for (const auto& c : cases) {
    Spawn("gunpod", 320, 1200, c.params);
    std::vector<int> ticks;
    for (const Appeared& a : Watch("gunpodbullet", 180)) {
      ticks.push_back(a.tick);
      EXPECT_FLOAT_EQ(a.enemy->homeX, c.slugX);
      EXPECT_FLOAT_EQ(a.enemy->homeY, 1200 - 6);
      EXPECT_EQ(a.enemy->frame, c.slugDX > 0 ? 1 : 0);
      EXPECT_FLOAT_EQ(a.enemy->dx, c.slugDX);
    }
    EXPECT_EQ(ticks, c.ticks);
    Restart();
  }
}

TEST_F(GunsHazards, AGunPodSlugCanBeShotForNothing) {
  GEnemy* slug = Spawn("gunpodbullet", 320, 1200, {1});
  EXPECT_EQ(HitAt(320, 1200), 1);
  Tick();
  EXPECT_FALSE(Listed(slug));
  EXPECT_EQ(GPlayer::score, 0);
}

// ---- ice ----

TEST_F(GunsHazards, IceSplitsIntoTwoSmallerFasterChunksTurnedApart) {
  const struct {
    int size;
    int pieces;
    int smallest, largest;  // sizes of the pieces
    float turn;
  } cases[] = {{1, 2, 4, 5, 25}, {4, 2, 6, 7, 15}, {6, 0, 0, 0, 0}, {7, 0, 0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    GEnemy* ice = Spawn("ice", 320, 1200, {c.size, 3, 40});
    GEnemy::Destroy(ice);
    EXPECT_EQ(GPlayer::score, 100);
    ASSERT_EQ(CountKind("ice"), c.pieces);
    std::vector<GEnemy*> pieces;
    GEnemy::state.list.Each([&](GEnemy& e) { pieces.push_back(&e); });
    Tick();
    for (size_t i = 0; i < pieces.size(); ++i) {
      GEnemy* p = pieces[i];
      EXPECT_GE(p->frame + 1, c.smallest);
      EXPECT_LE(p->frame + 1, c.largest);
      const float heading = (40 + (i == 0 ? -c.turn : c.turn)) * 3.14159265f / 180;
      EXPECT_NEAR(p->dx, 4 * std::sin(heading), 1e-4);
      EXPECT_NEAR(p->dy, 4 * std::cos(heading), 1e-4);
    }
    GPlayer::score = 0;
    Restart();
  }
}

TEST_F(GunsHazards, FreshIceNeitherHitsNorIsHitForSixTicks) {
  GEnemy* ice = Spawn("ice", 320, 1200, {7});
  for (int t = 1; t <= 6; ++t) {
    Tick();
    EXPECT_EQ(HitAt(ice->x, ice->y, 0), t >= 6 ? 1 : 0) << t;
  }
}

// ---- mine, minefrag ----

TEST_F(GunsHazards, AMineBurstsIntoTwelveFragmentsThatOnlyTheShipMeets) {
  GLevel::state.levelType = kLevelShooter;
  GEnemy* mine = Spawn("mine", 320, 1200, {0, 0});
  EXPECT_FLOAT_EQ(mine->angle, 1200 * 9.31f + 320 * 13.67f);
  GMessage::state.messages.clear();
  GEnemy::Destroy(mine);
  EXPECT_EQ(GPlayer::score, 1000);
  ASSERT_EQ(GMessage::Count(), 1);  // its points pop up where it was
  EXPECT_EQ(GMessage::state.messages.back()->text, "1000");
  EXPECT_FLOAT_EQ(GMessage::state.messages.back()->x, 320);
  EXPECT_FLOAT_EQ(GMessage::state.messages.back()->y, 1200);
  GMessage::state.messages.clear();
  std::vector<GEnemy*> frags;
  GEnemy::state.list.Each([&](GEnemy& e) { frags.push_back(&e); });
  ASSERT_EQ(frags.size(), 12u);
  Tick(2);  // they wake, then move
  for (size_t i = 0; i < frags.size(); ++i) {
    const float a = 30.0f * i * 3.14159265f / 180;
    EXPECT_NEAR(frags[i]->x, 320 + 8 * std::cos(a), 1e-3) << i;
    EXPECT_NEAR(frags[i]->y, 1200 + 8 * std::sin(a), 1e-3) << i;
  }
  const float fx = frags[0]->x, fy = frags[0]->y;
  EXPECT_EQ(HitAt(fx, fy, 5), 0);  // shots pass
  GPlayer::collisionImage = probe_;
  EXPECT_GT(HitAt(fx, fy, 5), 0);  // the ship does not
  Tick();
  EXPECT_EQ(CountKind("minefrag"), 12);  // and nothing kills them
}

TEST_F(GunsHazards, MinesAtOnePointLookAlike) {
  GEnemy* a = Spawn("mine", 100, 1100, {2, 1});
  GEnemy* b = Spawn("mine", 100, 1100, {-3, 0});
  Tick(5);
  EXPECT_FLOAT_EQ(a->angle, b->angle);
  EXPECT_FLOAT_EQ(a->dAngle, 0);
}

// ---- railgun ----

TEST_F(GunsHazards, RailGunsFireTogetherByTheLevelClockAndTheShipPassesThem) {
  GLevel::state.levelTick = 10;
  GEnemy* first = Spawn("railgun", 200, 1100);
  Tick(7);
  Spawn("railgun", 400, 1100);
  std::vector<int> volleys;  // the level ticks that beams were fired in
  for (const Appeared& a : Watch("beam", 70)) {
    volleys.push_back(10 + 7 + a.tick - 1);
    EXPECT_FLOAT_EQ(a.enemy->homeY, 1100 + 100);
  }
  EXPECT_EQ(volleys, (std::vector<int>{30, 30, 60, 60}));
  // The test picture is a 32-pixel disc hung from (35, 28).
  const float cx = first->x - 35 + 16, cy = first->y - 28 + 16;
  GPlayer::collisionImage = probe_;
  EXPECT_EQ(HitAt(cx, cy), 0);
  GPlayer::collisionImage = nullptr;
  EXPECT_EQ(HitAt(cx, cy), 1);
}

// The rail carries its gun sideways while the view scrolls; the gun fires from where the rail
// is taking it, and straight below itself while the view (and so the rail) stands.
TEST_F(GunsHazards, ARailCarriesItsGunAndTheGunLeadsItsBeams) {
  const struct {
    float cameraDY;
    float beamX, gunX;
  } cases[] = {{-1, 320 + 3 * 5 + 3, 320 + 3 * 10},  // five steps taken, one ahead
               {0, 320, 320}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cameraDY);
    Restart();
    GScenery::Init();
    GScenery::Spawn(std::stoi(GScenery::KindNumber("rail")), 1, 0, 320, 1100, {3, 0});
    GEnemy* gun = FirstOfKind("railgun");
    ASSERT_NE(gun, nullptr);
    GCamera::state.cameraDY = c.cameraDY;
    GLevel::state.levelTick = 25;
    std::vector<Appeared> beams;
    for (int t = 0; t < 10; ++t) {
      const std::vector<Appeared> fresh = Watch("beam", 1);
      beams.insert(beams.end(), fresh.begin(), fresh.end());
      GScenery::UpdateAll();
    }
    ASSERT_EQ(beams.size(), 1u);
    EXPECT_FLOAT_EQ(beams[0].enemy->homeX, c.beamX);
    EXPECT_FLOAT_EQ(gun->x, c.gunX);
    GScenery::Free();
  }
  GCamera::state.cameraDY = 0;
}

// ---- bad parameters ----

// Level records with parameters at 0, negative and huge values give defaults or clamps and
// never crash or hang, whether the kinds are left alone, hit, or destroyed (ice and mines then
// make their children from those values).
TEST_F(GunsHazards, BadParametersNeverCrashOrHang) {
  const char* kinds[] = {"junglegun",  "treelauncher", "sidetentacle", "greenhead",
                         "greenhead2", "copter",       "gunpod",       "gunpodbullet",
                         "ice",        "railgun",      "mine",         "minefrag"};
  const GParams odd[] = {{},
                         {0, 0, 0, 0, 0},
                         {-1, -1, -1, -1, -1},
                         {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                         {INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
                         {INT_MIN, INT_MAX, -100000, 100000, 1}};
  GPlayer::collisionImage = probe_;
  for (int type : {kLevelShooter, kLevelLander, kLevelWalker}) {
    GLevel::state.levelType = type;
    for (const char* kind : kinds) {
      SCOPED_TRACE(kind);
      for (const GParams& p : odd) {
        GEnemy* e = Spawn(kind, 320, 1200, p);
        ASSERT_NE(e, nullptr);
        EXPECT_GE(e->frame, 0);
      }
      for (int t = 0; t < 120; ++t) {
        GCamera::state.cameraDY = t % 2 == 0 ? -1.0f : 0.0f;
        Tick();
        HitAt(320, 1200, 3);
        GPlayer::x = 320 + (t % 7 - 3) * 60.0f, GPlayer::y = 1150 + (t % 5) * 20.0f;
        GEnemy::DrawAll(0);
        GEnemy::DrawAll(1);
      }
      for (int round = 0; round < 4; ++round)  // children of children too
        GEnemy::state.list.Walk([](GEnemy& e) {
          GEnemy::Destroy(&e);
          return false;
        });
      EXPECT_LT(GEnemy::Count(), 1000);
      Restart();
    }
  }
}

}  // namespace
}  // namespace enemytest
