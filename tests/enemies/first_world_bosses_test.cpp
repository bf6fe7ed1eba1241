// The bosses of the first worlds: the rock fortress with its hangar and fighters, the leaf
// giant with its launcher, leaves and vine hand.
#include <climits>

#include "tests/enemies/enemy_fixture.h"
#include "world/level_end.h"

namespace enemytest {
namespace {

class FirstWorldBosses : public AllAtOnceFixture {
 protected:
  void SetUp() override {
    AllAtOnceFixture::SetUp();
    savedBody_ = GPlayer::collisionImage;
  }
  void TearDown() override {
    GPlayer::collisionImage = savedBody_;
    AllAtOnceFixture::TearDown();
  }
  // A hit on the fortress's picture (a disc standing on the fortress's position).
  int HitFortress(const GEnemy* boss) const { return HitAt(boss->x, boss->y - 16); }

 private:
  LIBImage* savedBody_ = nullptr;
};

// Below 100 hit points shots pass through the fortress until its hangar is down; ramming it
// always counts.
TEST_F(FirstWorldBosses, TheRockFortressIsShieldedWhileItsHangarLives) {
  const struct {
    int hp;
    bool ram, hangarDown;
    int counted, hpAfter;
  } cases[] = {
      {150, false, false, 1, 149}, {100, false, false, 1, 99}, {99, false, false, 0, 99},
      {99, true, false, 1, 98},    {99, false, true, 1, 98},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.hp << (c.ram ? " ram" : "") << (c.hangarDown ? " down" : ""));
    GEnemy* boss = Spawn("rockboss", 320, 1300);
    GEnemy* hangar = FirstOfKind("rockbosshangar");
    ASSERT_NE(hangar, nullptr);
    if (c.hangarDown) {
      hangar->hp = 0;
      Tick();
      ASSERT_FALSE(Listed(hangar));
    }
    boss->hp = c.hp;
    GPlayer::collisionImage = c.ram ? probe_ : nullptr;
    EXPECT_EQ(HitFortress(boss), c.counted);
    EXPECT_EQ(boss->hp, c.hpAfter);
    Restart();
  }
}

// The boss's part dies with it in the same update pass, with its own score, and the level is
// complete; a vine hand still out is taken away with the leaf giant.
TEST_F(FirstWorldBosses, DestroyingABossTakesItsPartAndCompletesTheLevel) {
  const struct {
    const char *boss, *part;
    int score;
    bool lash;  // wait for a vine hand first
  } cases[] = {{"rockboss", "rockbosshangar", 20000, false},
               {"leafboss", "leafbosslauncher", 30000, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.boss);
    GPlayer::score = 0;
    GLevelEnd::state.levelCompleteTicks = 0;
    GEnemy* boss = Spawn(c.boss, 320, 1300);
    GEnemy* part = FirstOfKind(c.part);
    ASSERT_NE(part, nullptr);
    for (int t = 0; t < 2000 && c.lash && CountKind("vinehand") == 0; ++t) Tick();
    EXPECT_EQ(CountKind("vinehand") > 0, c.lash);
    boss->hp = 0;
    Tick();
    EXPECT_FALSE(Listed(boss));
    EXPECT_FALSE(Listed(part));
    EXPECT_EQ(CountKind("vinehand"), 0);
    EXPECT_EQ(GPlayer::score, c.score);
    EXPECT_EQ(GLevelEnd::state.levelCompleteTicks, 1);
    Restart();
  }
}

// A damage stage shows when the hit points come down to its value exactly, with its burst;
// a hit of several points passes through the stage.
TEST_F(FirstWorldBosses, DamageStagesChangeAtTheirHitPoints) {
  const struct {
    const char* kind;
    int hp, damage, frame;
  } cases[] = {
      {"rockboss", 250, 1, 0},         {"rockboss", 201, 1, 1},
      {"rockboss", 202, 3, 1},         {"rockboss", 101, 1, 2},
      {"rockbosshangar", 201, 1, 1},   {"rockbosshangar", 101, 1, 2},
      {"leafboss", 301, 1, 1},         {"leafboss", 201, 1, 2},
      {"leafboss", 101, 1, 3},         {"leafboss", 99, 1, 0},
      {"leafbosslauncher", 151, 1, 1}, {"leafbosslauncher", 101, 1, 2},
      {"leafbosslauncher", 51, 1, 3},  {"leafbosslauncher", 149, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.hp << " -" << c.damage);
    Spawn(c.kind[0] == 'r' ? "rockboss" : "leafboss", 320, 1300);
    GEnemy* e = FirstOfKind(c.kind);
    ASSERT_NE(e, nullptr);
    ClearEffects();
    e->hp = c.hp;
    for (int i = 0; i < c.damage; ++i) {  // as a hit takes its points, one at a time
      --e->hp;
      e->OnHit();
    }
    EXPECT_EQ(e->frame, c.frame);
    EXPECT_EQ(GExplosion::Count() > 0, c.frame != 0);
    Restart();
  }
}

// Every 750 ticks, first at 450, a pod falls straight in from above and leaves the boss's
// pickup when shot.
TEST_F(FirstWorldBosses, BossPodsFallStraightDownWithTheBossesPickup) {
  const struct {
    const char* boss;
    int pickup;
  } cases[] = {{"rockboss", 3}, {"leafboss", 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.boss);
    Spawn(c.boss, 320, 1300);
    Tick(449);
    EXPECT_EQ(CountKind("weaponpod"), 0);
    Tick();
    GEnemy* pod = FirstOfKind("weaponpod");
    ASSERT_NE(pod, nullptr);
    EXPECT_NEAR(pod->y, 1000 - 40, 5);  // released just above the view
    const float x = pod->x, y = pod->y;
    Tick();
    EXPECT_FLOAT_EQ(pod->x, x);
    EXPECT_FLOAT_EQ(pod->y, y + 5);
    GPickup::state.list.Clear();
    GEnemy::Destroy(pod);
    ASSERT_EQ(GPickup::Count(), 1);
    EXPECT_EQ(GPickup::state.list.Find([](const GPickup&) { return true; })->kind, c.pickup);
    Restart();
  }
}

// The hangar's launch clock starts when the fortress takes part: nothing comes out while the
// fortress waits above the view, and the first fighter leaves 270 ticks after it woke.
TEST_F(FirstWorldBosses, TheHangarLaunchesOnceItsFortressTakesPart) {
  GLevel::state.levelType = kLevelShooter;
  GEnemy* boss = Spawn("rockboss", 320, 700);  // 300 above the view
  Tick(600);
  EXPECT_EQ(boss->active, 0);
  EXPECT_EQ(CountKind("rockbossship"), 0);
  GCamera::state.cameraY = 700;
  int firstShip = 0;
  for (int t = 1; t <= 400 && firstShip == 0; ++t) {
    Tick();
    if (CountKind("rockbossship") > 0) firstShip = t;
  }
  EXPECT_EQ(firstShip, 270);
}

// A leaf leaves only past the edge it flies towards; an axis it does not move along tests
// nothing.
TEST_F(FirstWorldBosses, LeavesLeaveByTheEdgeTheyFlyTowards) {
  const struct {
    float x, y;
    int vx, vy;
    bool removed;
  } cases[] = {
      {320, 950, 0, 8, false},  {320, 950, 0, -8, true}, {-50, 1200, 5, 0, false},
      {-50, 1200, -5, 0, true}, {320, 1530, 0, 4, true}, {700, 1200, 0, 4, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.vx << "," << c.vy);
    GEnemy* leaf = Spawn("leaf", c.x, c.y, {c.vx, c.vy});
    Tick();
    EXPECT_EQ(Listed(leaf), !c.removed);
    Restart();
  }
}

// The parameters of every kind, at 0, negative and huge values, in both kinds of level, with
// the kinds shot at all the while: nothing crashes and nothing multiplies without end.
TEST_F(FirstWorldBosses, BadParamsNeverCrash) {
  const char* kinds[] = {"rockboss", "rockbosshangar",   "rockbossship", "vinehand",
                         "leafboss", "leafbosslauncher", "leaf"};
  const GParams params[] = {{}, {0}, {-1, -1, -1}, {INT_MAX, INT_MIN, INT_MAX}, {INT_MIN, INT_MAX}};
  for (int type : {kLevelShooter, kLevelWalker}) {
    GLevel::state.levelType = type;
    for (const char* kind : kinds) {
      for (const GParams& p : params) {
        SCOPED_TRACE(testing::Message() << kind << " type " << type << " p0 " << Param(p, 0));
        GLevelEnd::state.levelCompleteTicks = 0;
        ASSERT_NE(Spawn(kind, 320, 1200, p), nullptr);
        for (int t = 0; t < 400; ++t) {
          GCamera::state.cameraDY = type == kLevelShooter ? -1.0f : 0.0f;
          GCamera::state.cameraY += GCamera::state.cameraDY;
          HitAt(320, GCamera::state.cameraY + 300, 2);
          Tick();
        }
        EXPECT_LT(GEnemy::Count(), 200);
        GCamera::state.cameraY = 1000, GCamera::state.cameraDY = 0;
        Restart();
      }
    }
  }
}

}  // namespace
}  // namespace enemytest
