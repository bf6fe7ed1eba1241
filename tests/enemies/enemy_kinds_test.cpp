// The projectiles and the ships and rocks of the first worlds.
#include "tests/enemies/enemy_fixture.h"

namespace enemytest {
namespace {

class EnemyKinds : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    GLevel::state.levelType = kLevelWalker;  // everything starts at once
  }
};

struct FlightCase {
  const char* kind;
  GParams params;
  float dx, dy;  // per tick
};

TEST_F(EnemyKinds, ProjectilesFlyTheirDefaultCourses) {
  const FlightCase cases[] = {
      {"bullet", {0, 0}, 0, 12}, {"bullet", {3, -4}, 3, -4}, {"beam", {0}, 0, 12},
      {"beam", {-5}, 0, -5},     {"twirl", {}, 0, 12},       {"rocket", {}, 0, 8},
  };
  for (const FlightCase& c : cases) {
    SCOPED_TRACE(c.kind);
    GEnemy* e = Spawn(c.kind, 320, 1200, c.params);
    for (int t = 1; t <= 3; ++t) {
      Tick();
      EXPECT_FLOAT_EQ(e->x, 320 + c.dx * t);
      EXPECT_FLOAT_EQ(e->y, 1200 + c.dy * t);
    }
    Restart();
  }
}

TEST_F(EnemyKinds, ABulletLeavesSixteenPixelsOutsideTheView) {
  GEnemy* bullet = Spawn("bullet", 320, 1480 + 16 - 12, {0, 12});
  Tick();
  EXPECT_TRUE(Listed(bullet));  // exactly 16 below the view
  Tick();
  EXPECT_FALSE(Listed(bullet));
}

// A homing rocket steers, then blows up when its time is over, even in open space.
TEST_F(EnemyKinds, HomingRocketsBurnOut) {
  struct {
    int levelType;
    int lifetime;  // updates until it is destroyed
  } cases[] = {{kLevelShooter, 151}, {kLevelWalker, 121}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.levelType);
    GLevel::state.levelType = c.levelType;
    GExplosion::state.list.Clear();
    GEnemy* rocket = Spawn("rocket", 320, 1100, {0, 0, 1});
    GPlayer::x = 400, GPlayer::y = 1240;
    if (c.levelType == kLevelShooter) Tick();  // the tick it wakes in
    Tick(c.lifetime - 1);
    ASSERT_TRUE(Listed(rocket));
    EXPECT_NE(rocket->x, 320);  // it has been steering round the player
    Tick();
    EXPECT_FALSE(Listed(rocket));
    EXPECT_EQ(GExplosion::Count(), 1);
  }
}

// The player's shots fly through every projectile but the rocket, which one point downs,
// worth nothing.
TEST_F(EnemyKinds, ShotsPassThroughProjectilesButTheRocket) {
  GShot::state.bulletImage = probe_;
  const struct {
    const char* kind;
    int counted;
  } cases[] = {{"bullet", 0}, {"beam", 0}, {"twirl", 0}, {"seed", 0}, {"rocket", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    GPlayer::score = 0;
    GEnemy* e = Spawn(c.kind, 320, 1200, {0, 0, 1});
    EXPECT_EQ(HitAt(320, 1200), c.counted);
    GShot::state.bulletImage = nullptr;  // the same picture as the player's body
    EXPECT_EQ(HitAt(320, 1200), 1);
    GShot::state.bulletImage = probe_;
    Tick();
    EXPECT_EQ(Listed(e), c.counted == 0);
    EXPECT_EQ(GPlayer::score, 0);
    Restart();
  }
}

TEST_F(EnemyKinds, MeteorsOfDifferentVelocitiesSmashEachOther) {
  const struct {
    GParams a, b;
    bool smash;
  } cases[] = {{{1, 0, 1}, {1, 1, 0}, true}, {{1, 2, 1}, {1, 2, 1}, false}};
  for (const auto& c : cases) {
    GPlayer::score = 0;
    GEnemy* a = Spawn("meteor", 320, 1200, c.a);
    GEnemy* b = Spawn("meteor", 330, 1205, c.b);
    Tick();
    EXPECT_EQ(Listed(a), !c.smash);
    EXPECT_EQ(Listed(b), !c.smash);
    EXPECT_EQ(GPlayer::score, c.smash ? 200 : 0);
    Restart();
  }
}

TEST_F(EnemyKinds, MeteorSizesSetHitPoints) {
  const struct { int size, hp; } cases[] = {{1, 8}, {4, 2}, {0, 10}, {9, 2}};
  for (const auto& c : cases) {
    GEnemy* m = Spawn("meteor", 320, 1200, {c.size});
    EXPECT_EQ(m->hp, c.hp) << c.size;
    EXPECT_GE(m->frame, 0);
    EXPECT_LE(m->frame, 3);
  }
}

// Alone it scores nothing but leaves its pickup; in a wave it scores and leaves nothing.
TEST_F(EnemyKinds, ALoneWeaponPodDropsItsPickupInsteadOfScoring) {
  GEnemy* pod = Spawn("weaponpod", 320, 1200, {5, 0});
  Tick();
  EXPECT_FLOAT_EQ(pod->y, 1205);  // direction 0 falls straight down
  GEnemy::Destroy(pod);
  EXPECT_EQ(GPlayer::score, 0);
  ASSERT_EQ(GPickup::Count(), 1);
  EXPECT_EQ(GPickup::state.list.Find([](const GPickup&) { return true; })->kind, 5);

  GWave* wave = GWave::Launch(GEnemy::KindOf("weaponpod"), 0, 1200, 0, {5});
  Tick();
  GEnemy::Destroy(wave->members.front());
  EXPECT_EQ(GPlayer::score, 500);
  EXPECT_EQ(GPickup::Count(), 1);
}

TEST_F(EnemyKinds, EveryMeteorGunFiresOnTheSameTicks) {
  for (int i = 0; i < 3; ++i) Spawn("meteorgun", 100 + 200 * i, 1100 + 50 * i, {0, 0});
  GLevel::state.levelTick = 7;
  std::vector<int> fired;
  const int bullet = GEnemy::KindOf("bullet");
  for (int t = 0; t < 70; ++t) {
    Tick();
    int fresh = 0;  // bullets fired in this tick
    GEnemy::state.list.Each([&](GEnemy& e) { fresh += e.kind == bullet && e.age <= 1; });
    if (fresh != 0) {
      EXPECT_EQ(fresh, 3);
      fired.push_back(GLevel::state.levelTick - 1);
    }
  }
  EXPECT_EQ(fired, (std::vector<int>{30, 60}));
}

TEST_F(EnemyKinds, AFighterFiresOnlyAtItsFireAge) {
  for (int fireAge : {0, 5}) {
    Spawn("fighter", 320, 1000, {0, fireAge});
    int firedAt = 0;
    for (int t = 1; t <= 40; ++t) {
      Tick();
      if (firedAt == 0 && CountKind("beam") > 0) firedAt = t;
    }
    EXPECT_EQ(firedAt, fireAge) << fireAge;
    Restart();
  }
}

TEST_F(EnemyKinds, ATentacleShipFromBelowClimbsFromUnderTheView) {
  GCamera::state.cameraDY = -1;
  GEnemy* ship = Spawn("tentacleship", 320, 0, {1});
  Tick();
  EXPECT_FLOAT_EQ(ship->y, 1000 + 480 + 128 - 4);
  Tick();
  EXPECT_FLOAT_EQ(ship->y, 1000 + 480 + 128 - 8);
}

}  // namespace
}  // namespace enemytest
