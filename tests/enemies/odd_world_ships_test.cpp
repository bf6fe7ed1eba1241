// The enemies of the odd world's shooter level: the weird boss with its arms, blobs and pods,
// the blob, the swooping ship, the eyeball and its fan, the side hand and the side spikes.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/enemies/enemy_fixture.h"
#include "world/level_end.h"

namespace enemytest {
namespace {

GEnemyShape ShapeOf(const GEnemy* e, int i) {
  GEnemyShape shapes[GEnemy::kMaxShapes];
  EXPECT_GT(e->Shapes(shapes), i);
  return shapes[i];
}

class OddWorldShips : public AllAtOnceFixture {
 protected:
  static std::string PathOf(const LIBImage* image) { return image != nullptr ? image->path : ""; }
  static void RemoveKind(const char* kind) {
    const int k = GEnemy::KindOf(kind);
    GEnemy::state.list.Walk([&](GEnemy& e) {
      if (e.kind == k) GEnemy::Remove(&e);
      return false;
    });
  }
};

// ---- weirdboss ----

// After its entry the arms take turns within every 120 ticks: the left swings out and back
// during ticks 4-19, the right during 64-79, and they never swing together.
TEST_F(OddWorldShips, TheWeirdBossSwingsItsArmsInTurn) {
  GEnemy* boss = Spawn("weirdboss", 320, 1100);
  Tick(90);  // the entry
  const std::string swing = "00001111222211111111";
  for (int t = 1; t <= 240; ++t) {
    Tick();
    const int c = t % 120;
    const int left = ShapeOf(boss, 1).frame, right = ShapeOf(boss, 2).frame;
    SCOPED_TRACE(c);
    EXPECT_EQ(left, c < 20 ? swing[c] - '0' : 0);
    EXPECT_EQ(right, c >= 60 && c < 80 ? swing[c - 60] - '0' : 0);
  }
}

// While fighting it drops a blob from above the view every 90 ticks; weapon pods carrying
// pickup 6 fall every 450 ticks from age 150, already during the entry.
TEST_F(OddWorldShips, TheWeirdBossDropsBlobsAndPods) {
  Spawn("weirdboss", 320, 1100);
  int blobs = 0;
  std::vector<int> podAges;
  for (int age = 1; age <= 700; ++age) {
    const int before = CountKind("blob");
    const int pods = CountKind("weaponpod");
    Tick();
    if (CountKind("blob") > before) {
      ++blobs;
      const GEnemy* blob = FirstOfKind("blob");
      EXPECT_EQ((age - 90) % 90, 0) << age;
      EXPECT_GE(blob->x, 200);
      EXPECT_LT(blob->x, 440);
      RemoveKind("blob");
    }
    if (CountKind("weaponpod") > pods) podAges.push_back(age);
  }
  EXPECT_EQ(blobs, (700 - 90) / 90);
  EXPECT_EQ(podAges, (std::vector<int>{150, 600}));
  GEnemy* pod = FirstOfKind("weaponpod");
  ASSERT_NE(pod, nullptr);
  GPickup::state.list.Clear();
  GEnemy::Destroy(pod);
  ASSERT_EQ(GPickup::Count(), 1);
  EXPECT_EQ(GPickup::state.list.Find([](const GPickup&) { return true; })->kind, 6);
}

// A stage shows when the hit points come down to 900, 600 or 300 exactly (a hit of several
// points passes through it), with fireballs at both shoulders.
TEST_F(OddWorldShips, TheWeirdBossShowsItsDamageInStages) {
  const struct {
    int hp, damage, stage;
  } cases[] = {{1200, 1, 0}, {901, 1, 1}, {903, 5, 1}, {601, 1, 2}, {301, 1, 3}, {299, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hp << " -" << c.damage);
    GEnemy* boss = Spawn("weirdboss", 320, 1300);
    ClearEffects();
    boss->hp = c.hp;
    EXPECT_EQ(HitAt(boss->x, boss->y - 16, c.damage), 1);
    EXPECT_EQ(boss->hp, c.hp - c.damage);
    EXPECT_EQ(boss->frame, c.stage);
    EXPECT_EQ(PathOf(ShapeOf(boss, 0).image), manifest::PathOf(Pic::kWeirdboss, c.stage + 1));
    EXPECT_EQ(GExplosion::Count(), c.stage != 0 ? 2 : 0);
    Restart();
  }
}

TEST_F(OddWorldShips, DestroyingTheWeirdBossCompletesTheLevel) {
  GEnemy* boss = Spawn("weirdboss", 320, 1300);
  EXPECT_EQ(HitAt(boss->x + 100, boss->y + 40), 1);  // its right arm counts as its body
  EXPECT_EQ(boss->hp, 1199);
  boss->hp = 0;
  Tick();
  EXPECT_FALSE(Listed(boss));
  EXPECT_EQ(GPlayer::score, 50000);
  EXPECT_EQ(GLevelEnd::state.levelCompleteTicks, 1);
}

// The weird boss on the game's own pictures (no discs on disk), where the level hangs it: at
// the top of the view. How far its painted claws reach decides where the ship can fly.
class WeirdBossOnItsPictures : public EnemyFixture {
 public:
  static void SetUpTestSuite() { qextest::OpenHeadlessDisplay(); }
};

// Through a whole bob (120 ticks down and back up) a ship at the foot of the view is touched
// by a claw hanging over it only while the boss is at the bottom of the bob, and never
// between the arms: the strip there is the place to fight it from, and the boss's sinking
// says when to leave the claws' paths. The claws do reach it then: the arms stay a threat.
TEST_F(WeirdBossOnItsPictures, ItsClawsReachTheFootOfTheViewOnlyAtTheBottomOfItsBob) {
  GPlayer::Place(320, 1400);
  const LIBImage* ship = GPlayer::collisionImage;
  ASSERT_NE(ship, nullptr);
  const float top = GCamera::state.cameraY, shipY = top + 480 - 40;  // as low as it flies
  GEnemy* boss = Spawn("weirdboss", 320, top - 126);
  Tick(90);  // the entry
  std::vector<float> feet, touchedAt;
  for (int t = 0; t < 120; ++t) {
    Tick();
    feet.push_back(boss->y - top);
    const GEnemyShape left = ShapeOf(boss, 1), right = ShapeOf(boss, 2);
    for (const float x : {left.x, right.x})
      if (boss->Collides(ship, x, shipY, 0, 0, 1, 1) != 0) touchedAt.push_back(boss->y - top);
    EXPECT_EQ(boss->Collides(ship, boss->x, shipY, 0, 0, 1, 1), 0) << t;
  }
  const float lowest = *std::max_element(feet.begin(), feet.end());
  EXPECT_GT(lowest - *std::min_element(feet.begin(), feet.end()), 150);  // it does bob
  ASSERT_FALSE(touchedAt.empty());
  for (const float foot : touchedAt) EXPECT_GT(foot, lowest - 12);
}

// ---- blob ----

// A blob falls in from above, swings out to its own side of the level first, loops and
// falls away below the view.
TEST_F(OddWorldShips, ABlobLoopsOutToItsOwnSideFirst) {
  for (float x : {200.0f, 440.0f}) {
    SCOPED_TRACE(x);
    const std::shared_ptr<GEnemy> blob = Spawn("blob", x, 1000 - 80)->Weak().lock();
    int t = 0;
    while (blob->y <= 1000 - 20 && t < 100) Tick(), ++t;
    Tick(40);
    EXPECT_EQ(blob->x < x, x < 320);
    EXPECT_NE(blob->x, x);
    for (t = 0; t < 2000 && Listed(blob.get()); ++t) Tick();
    EXPECT_FALSE(Listed(blob.get()));
    EXPECT_GT(blob->y, 1000 + 480 + 128);
    Restart();
  }
}

// ---- fship ----

// Sweep 0 flies straight down level; a sweep bends the curve ever more to its side and banks
// the ship fully that way.
TEST_F(OddWorldShips, ASwoopingShipBendsTowardsItsSweep) {
  const struct {
    int sweep;
    int side, frame;
  } cases[] = {{0, 0, 2}, {2, 1, 4}, {-3, -1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sweep);
    GEnemy* ship = Spawn("fship", 320, 1000, {c.sweep, 30});
    float lastStep = 0;
    for (int t = 0; t < 40; ++t) {
      const float x = ship->x;
      Tick();
      const float step = ship->x - x;
      EXPECT_GE(step * c.side, lastStep * c.side);  // never bending back
      lastStep = step;
    }
    EXPECT_EQ(ship->x > 320, c.side > 0);
    EXPECT_EQ(ship->x < 320, c.side < 0);
    EXPECT_NEAR(ship->y, 1000 + 40 * 4.6f, 0.01f);
    EXPECT_EQ(ship->frame, c.frame);
    Restart();
  }
}

// Down to 3 hit points it shows its damaged picture; a straight one leaves below the view.
TEST_F(OddWorldShips, ASwoopingShipShowsDamageAndLeavesBelow) {
  GEnemy* ship = Spawn("fship", 320, 1200, {0, 0});
  EXPECT_EQ(PathOf(ShapeOf(ship, 0).image), manifest::PathOf(Pic::kFship1));
  HitAt(ship->x, ship->y, 2);
  EXPECT_EQ(PathOf(ShapeOf(ship, 0).image), manifest::PathOf(Pic::kFship1));
  HitAt(ship->x, ship->y);
  EXPECT_EQ(ship->hp, 3);
  EXPECT_EQ(PathOf(ShapeOf(ship, 0).image), manifest::PathOf(Pic::kFship2));
  Tick(80);
  EXPECT_FALSE(Listed(ship));
}

// ---- eyeball ----

class OddEyeball : public OddWorldShips {
 protected:
  void SetUp() override {
    OddWorldShips::SetUp();
    GShot::state.bulletImage = probe_;  // the probe counts as the player's shot
  }
  GEnemy* SpawnEye() { return Spawn("eyeball", 320, 1200, {0}); }
  // Hit once while open and ticked until the eye is shut.
  GEnemy* ShutEye() {
    GEnemy* eye = SpawnEye();
    EXPECT_EQ(Hit(eye), 1);
    for (int t = 0; t < 20 && eye->frame != 2; ++t) Tick();
    EXPECT_EQ(eye->frame, 2);
    return eye;
  }
  int Hit(GEnemy* eye, int damage = 1) { return HitAt(eye->x, eye->y, damage); }
};

// Eleven points of damage while the eye is open kill it, also when the last one lands on the
// tick before it would shut.
TEST_F(OddEyeball, ElevenHitsWhileOpenKillIt) {
  for (int lateTicks : {0, 8}) {
    SCOPED_TRACE(lateTicks);
    GPlayer::score = 0;
    GEnemy* eye = SpawnEye();
    EXPECT_EQ(Hit(eye), 1);
    Tick(lateTicks);
    EXPECT_NE(eye->frame, 2);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Hit(eye), 1);
    EXPECT_EQ(eye->hp, 0);
    Tick();
    EXPECT_FALSE(Listed(eye));
    EXPECT_EQ(GPlayer::score, 2000);
    Restart();
  }
}

// A hit blinks the eye: half shut after 4 ticks, shut from 9 to 38, open again at 44; hits
// while it is shut give their point back.
TEST_F(OddEyeball, AHitEyeBlinksAndShrugsOffShotsWhileShut) {
  GEnemy* eye = SpawnEye();
  Hit(eye);
  std::string frames;
  for (int t = 0; t < 46; ++t) {
    Tick();
    frames += static_cast<char>('0' + eye->frame);
  }
  EXPECT_EQ(frames, std::string(3, '0') + std::string(5, '1') + std::string(30, '2') +
                        std::string(5, '1') + std::string(3, '0'));
  Restart();
  eye = ShutEye();
  ClearEffects();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Hit(eye, 4), 1);
  EXPECT_EQ(eye->hp, 10);
  Tick();
  EXPECT_TRUE(Listed(eye));
}

// Each player shot that strikes the shut eye fires a fan of five bullets on the fourth update
// after it, spread downwards; a shot during a fan starts no second one, and the eye stays
// shut as long as the fans keep coming.
TEST_F(OddEyeball, ShotsAtTheShutEyeFireFans) {
  GEnemy* eye = ShutEye();
  for (int fan = 0; fan < 8; ++fan) {
    SCOPED_TRACE(fan);
    RemoveKind("bullet");
    EXPECT_EQ(Hit(eye), 1);
    Tick(3);
    EXPECT_EQ(CountKind("bullet"), 0);
    EXPECT_EQ(Hit(eye), 1);  // during the fan
    Tick();
    EXPECT_EQ(CountKind("bullet"), 5);
    GEnemy::state.list.Each([&](GEnemy& e) {
      if (e.kind == GEnemy::KindOf("bullet")) {
        EXPECT_GT(e.y, eye->y);
      }
    });
    Tick(6);
    EXPECT_EQ(CountKind("bullet"), 5);
    EXPECT_EQ(eye->frame, 2);
    EXPECT_EQ(eye->hp, 10);
  }
  // Something other than a shot (the ship's body) starts no fan.
  RemoveKind("bullet");
  GShot::state.bulletImage = nullptr;
  Hit(eye);
  Tick(6);
  EXPECT_EQ(CountKind("bullet"), 0);
}

// ---- sidehand ----

// The hand waits beyond its wall (half its 237-pixel width, in whole pixels, and 20 more) and
// reaches in fully at the middle of the view; it moves along the level only while the view
// scrolls.
TEST_F(OddWorldShips, ASideHandReachesInAtTheMiddleOfTheView) {
  const struct {
    int wall;
    float wallX;
    float reachX;  // where its middle is when fully out
  } cases[] = {{0, 0, 237 - 138}, {1, 640, 640 - 237 + 138}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wall);
    GEnemy* hand = Spawn("sidehand", c.wallX, 1240, {c.wall, 200});
    EXPECT_EQ(hand->frame, c.wall);
    EXPECT_EQ(HitAt(c.wallX + (c.wall == 0 ? 40 : -40), 1240), 0);  // still in the wall
    Tick(10);
    EXPECT_FLOAT_EQ(hand->y, 1240);
    EXPECT_FLOAT_EQ(hand->x, c.reachX);
    EXPECT_EQ(HitAt(c.wallX + (c.wall == 0 ? 40 : -40), 1240), 1);
    GCamera::state.cameraDY = -1;
    Tick(3);
    EXPECT_FLOAT_EQ(hand->y, 1240 + 3 * 20);
    EXPECT_FLOAT_EQ(hand->x, hand->homeX + (c.reachX - hand->homeX) * 0.4f);  // 60 off the middle
    GCamera::state.cameraDY = 0;
    Restart();
  }
}

// ---- sidespike ----

// The spikes shoot out of the wall and back over 120 ticks, each a quarter of the way behind
// the one above it; the base stays where it is.
TEST_F(OddWorldShips, SideSpikesShootOutInATravellingWave) {
  const struct {
    int wall;
    float wallX, inward;
  } cases[] = {{0, 0, 1}, {1, 640, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wall);
    GEnemy* spikes = Spawn("sidespike", c.wallX, 1400, {c.wall, 0});
    // Whether spike i touches where it lies when retracted by s (0 fully out, 1 in the wall).
    const auto spikeAt = [&](int i, float s) {
      return HitAt(c.wallX + c.inward * (16 - s * 640), 1400 - 365 + 110 * i);
    };
    EXPECT_EQ(spikeAt(0, 0), 0);  // all in the wall
    Tick(60);
    EXPECT_FLOAT_EQ(spikes->x, 0);
    const float lag[4] = {0, 0.25f, 0.5f, 0.75f};
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(spikeAt(i, lag[i]), 1);
      if (i > 0) {
        EXPECT_EQ(spikeAt(i, 0), 0);
      }
    }
    EXPECT_EQ(HitAt(c.wallX + c.inward * 16, 1400 - 200), 1);  // the base
    Tick(60);
    EXPECT_FLOAT_EQ(spikes->x, 1);
    EXPECT_EQ(spikeAt(0, 0), 0);
    EXPECT_TRUE(Listed(spikes));
    Restart();
  }
}

}  // namespace
}  // namespace enemytest
