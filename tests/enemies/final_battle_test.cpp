// The final boss: its appearances from the four edges of the view, its reach, the bullet shot it
// shrugs off, its death that ends the game, and the weapon pods it lets drift down.
#include <cmath>
#include <set>
#include <string>

#include "engine/random.h"
#include "tests/enemies/enemy_fixture.h"
#include "world/level_end.h"

namespace enemytest {
namespace {

constexpr int kCycle = 120;   // ticks of one appearance
constexpr int kFullyIn = 61;  // the tick of an appearance at which it stands furthest in

class FinalBattle : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    GLevel::state.levelNumber = 13;
    SeedRnd(13);
  }
  // The boss placed a little above the view (at 1000), woken by the first tick; `ticks` more
  // ticks are its first updates.
  GEnemy* Boss(int ticks) {
    GEnemy* boss = Spawn("finalboss", 100, 950);
    Tick();
    EXPECT_EQ(boss->active, 1);
    Tick(ticks);
    return boss;
  }
  // A hit on the middle of the head's picture (the fixture draws every picture as a 32 x 32
  // disc), which grows into the view from the head's foot.
  int HitHead(const GEnemy* boss, int damage = 1) const {
    const double a = boss->angle * 3.14159265358979 / 180;
    return HitAt(boss->x + 16 * static_cast<float>(std::sin(a)),
                 boss->y - 16 * static_cast<float>(std::cos(a)), damage);
  }
  static std::string PathOf(const LIBImage* image) { return image ? image->path : "(none)"; }
};

// Furthest in, the head stands on the edge it came from, turned to grow into the view, with an
// arm on either side; the first appearance comes from the top and later ones from every edge.
TEST_F(FinalBattle, AppearsOnTheEdgesOfTheView) {
  const struct {
    float angle, x, y;
    float armX[2], armY[2];
  } edges[] = {
      {180, 320, 999, {-200, 200}, {0, 0}},
      {0, 320, 1480, {200, -200}, {0, 0}},
      {90, -1, 1240, {0, 0}, {-150, 150}},
      {-90, 640, 1240, {0, 0}, {150, -150}},
  };
  GEnemy* boss = Boss(kFullyIn);
  std::set<float> seen;
  for (int appearance = 0; appearance < 24; ++appearance) {
    SCOPED_TRACE(testing::Message() << "appearance " << appearance);
    const auto* edge = std::find_if(std::begin(edges), std::end(edges),
                                    [&](const auto& e) { return e.angle == boss->angle; });
    ASSERT_NE(edge, std::end(edges)) << boss->angle;
    if (appearance == 0) {
      EXPECT_EQ(edge, std::begin(edges)) << "the first comes from the top";
    }
    seen.insert(edge->angle);
    EXPECT_FLOAT_EQ(boss->x, edge->x);
    EXPECT_FLOAT_EQ(boss->y, edge->y);
    GEnemyShape shapes[GEnemy::kMaxShapes];
    ASSERT_EQ(boss->Shapes(shapes), 3);
    EXPECT_EQ(PathOf(shapes[0].image), manifest::PathOf(Pic::kGreenhead, 1));
    for (int arm = 0; arm < 2; ++arm) {
      const GEnemyShape& s = shapes[arm + 1];
      EXPECT_FLOAT_EQ(s.x, edge->x + edge->armX[arm]) << "arm " << arm;
      EXPECT_FLOAT_EQ(s.y, edge->y + edge->armY[arm]) << "arm " << arm;
      EXPECT_FLOAT_EQ(s.angle, edge->angle);
      const int picture = 2 * arm + (boss->age / 6) % 2 + 1;  // the arms flap
      EXPECT_EQ(PathOf(s.image), manifest::PathOf(Pic::kGreenarm, picture));
    }
    EXPECT_EQ(HitHead(boss, 0), 1);
    Tick(kCycle);
  }
  EXPECT_EQ(seen.size(), 4u);
}

// An appearance slides in over 30 ticks, holds, and slides out; while it is out of sight (the
// first and last ticks of each appearance, and while it waits above the view) shots pass it by.
TEST_F(FinalBattle, ShotsPassItByWhileItIsOutOfSight) {
  const struct {
    int ticks;  // updates since it woke
    bool reached;
    float y;  // of the head's foot, on the top edge
  } cases[] = {
      {1, false, 1000 - 600 - 1},
      {2, true, 1000 - 580 - 1},
      {16, true, 1000 - 300 - 1},
      {31, true, 999},
      {91, true, 999},
      {92, true, 1000 - 20 - 1},
      {118, true, 1000 - 540 - 1},
      {119, false, 1000 - 560 - 1},
      {120, false, 1000 - 580 - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ticks << " ticks");
    GEnemy* boss = Boss(c.ticks);
    EXPECT_FLOAT_EQ(boss->angle, 180);
    EXPECT_FLOAT_EQ(boss->x, 320);
    EXPECT_NEAR(boss->y, c.y, 0.01);
    EXPECT_EQ(HitHead(boss), c.reached ? 1 : 0);
    EXPECT_EQ(boss->hp, c.reached ? 399 : 400);
    Restart();
  }
}

// The bullet shot is spent on it but takes nothing; 400 points of any other shot destroy it,
// score 100000 and start the end of the game.
TEST_F(FinalBattle, OnlyShotsOtherThanTheBulletHurtIt) {
  GShot::state.bulletImage = DiscImage(8, 8);
  const struct {
    bool bullet;
    int damage, hits;
  } cases[] = {
      {true, 5, 100},  {false, 1, 399}, {false, 1, 400},
      {false, 400, 1}, {false, 3, 133}, {false, 3, 134},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << (c.bullet ? "bullet " : "shot ") << c.damage << " x " << c.hits);
    GPlayer::score = 0;
    GLevelEnd::state.endTicks = 0;
    GEnemy* boss = Boss(20);  // sliding in from the top, before the first weapon pod comes
    const float hx = boss->x, hy = boss->y + 16;
    const LIBImage* shot = c.bullet ? GShot::state.bulletImage : probe_;
    int counted = 0;
    for (int i = 0; i < c.hits; ++i) counted += GEnemy::HitAll(c.damage, shot, hx, hy, 0, 0, 1, 1);
    EXPECT_EQ(counted, c.hits) << "every hit spends its shot";
    const int taken = c.bullet ? 0 : c.damage * c.hits;
    EXPECT_EQ(boss->hp, 400 - taken);
    Tick();
    const bool dead = taken >= 400;
    EXPECT_EQ(Listed(boss), !dead);
    EXPECT_EQ(GPlayer::score, dead ? 100000 : 0);
    EXPECT_EQ(GLevelEnd::state.endTicks, dead ? 1 : 0);
    EXPECT_EQ(GLevelEnd::state.levelCompleteTicks, 0);
    if (dead) {
      EXPECT_GE(GExplosion::Count(), 5);
    }
    Restart();
  }
  GShot::state.bulletImage->Release();
}

// A weapon pod carrying pickup 3 drifts down from just above the view every 300 ticks, the
// first 30 ticks after the boss woke, whatever the boss is doing.
TEST_F(FinalBattle, WeaponPodsDriftDownEveryTenSeconds) {
  GEnemy* boss = Boss(29);
  EXPECT_EQ(CountKind("weaponpod"), 0);
  Tick();
  GEnemy* pod = FirstOfKind("weaponpod");
  ASSERT_NE(pod, nullptr);
  EXPECT_FLOAT_EQ(pod->y, 960);
  EXPECT_GE(pod->x, 40);
  EXPECT_LE(pod->x, 600);
  GPickup::state.list.Clear();
  GEnemy::Destroy(pod);
  ASSERT_EQ(GPickup::Count(), 1);
  EXPECT_EQ(GPickup::state.list.Find([](const GPickup&) { return true; })->kind, 3);
  for (int wave = 1; wave <= 3; ++wave) {
    Tick(299);
    EXPECT_EQ(CountKind("weaponpod"), 0) << "only pods drift down here: " << wave;
    GCamera::state.cameraY -= 7;  // the view climbs: the pod starts above it wherever it is
    Tick();
    pod = FirstOfKind("weaponpod");
    ASSERT_NE(pod, nullptr);
    EXPECT_FLOAT_EQ(pod->y, std::trunc(GCamera::state.cameraY - 40));
    GEnemy::Remove(pod);
  }
  EXPECT_EQ(boss->age, 930);
}

}  // namespace
}  // namespace enemytest
