// The foes on foot and the jungle creatures: patrols that turn at their ends, things that fall
// and break on the ground, the traps' clocks, the buried head's tentacles, and the parameter
// lists of every kind at their extremes.
#include <climits>
#include <cmath>
#include <set>

#include "tests/enemies/enemy_fixture.h"

namespace enemytest {
namespace {

constexpr float kGroundY = 1300;

class JungleCreatures : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    GLevel::state.levelType = kLevelWalker;
    GPlayer::x = 5000, GPlayer::y = 1290;  // far off unless a case brings him near
  }
  static void AddGround() { FlatGround::Add(kGroundY); }
  // How many enemies of the kind joined the list since the last call.
  int Fresh(const char* kind) {
    const int k = GEnemy::KindOf(kind);
    int n = 0;
    GEnemy::state.list.Each([&](GEnemy& e) {
      if (e.kind != k) return;
      for (const auto& w : seen_)
        if (w.lock().get() == &e) return;
      seen_.push_back(e.Weak());
      ++n;
    });
    return n;
  }
  // Ticks until the enemy leaves the list (at most `limit`); the number of ticks it lasted.
  static int TicksUntilGone(const GEnemy* e, int limit) {
    for (int t = 1; t <= limit; ++t) {
      Tick();
      if (!Listed(e)) return t;
    }
    return -1;
  }

  std::vector<std::weak_ptr<GEnemy>> seen_;
};

// ---- troop ----

TEST_F(JungleCreatures, ATroopWalksBackHomeFirstThenPatrolsItsRange) {
  const struct {
    GParams params;
    float firstX;  // after one tick
    float range;
  } cases[] = {
      {{100, 100}, 600 - 3, 100},  // out of the door to the right: walks back left
      {{0, -50}, 450 + 3, 100},    // range 0 is 100
      {{-40}, 500 + 3, 40},        // a negative range counts by its size; at home he goes right
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    GEnemy* troop = Spawn("troop", 500, 1290, c.params);
    Tick();
    EXPECT_FLOAT_EQ(troop->x, c.firstX);
    float low = troop->x, high = troop->x;
    std::set<int> directions;
    for (int t = 0; t < 300; ++t) {
      Tick();
      low = std::min(low, troop->x), high = std::max(high, troop->x);
      directions.insert(troop->dx > 0 ? 1 : -1);
    }
    EXPECT_GE(low, 500 - c.range - 3);
    EXPECT_LE(high, std::max(c.firstX, 500 + c.range + 3));
    EXPECT_EQ(directions.size(), 2u);  // it turned at the ends
    Restart();
  }
}

// In front and at his height he stops and fires at 15, 45, ... ticks of aiming; behind him,
// or too high, he walks on.
TEST_F(JungleCreatures, ATroopFiresOnlyAtAPlayerInFrontOfHim) {
  const struct {
    float px, py;
    std::vector<int> shotAtAge;
    float x;  // after 90 ticks
  } cases[] = {
      {640, 1290, {25, 55, 85}, 530},  // facing right at him: aims from age 11, stands
      {380, 1290, {}, 770},            // behind him
      {640, 1200, {}, 770},            // in front but 90 pixels higher
  };
  const int bullet = GEnemy::KindOf("bullet");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.px);
    GPlayer::x = c.px, GPlayer::y = c.py;
    GEnemy* troop = Spawn("troop", 500, 1290, {400});
    std::vector<int> shots;
    for (int t = 1; t <= 90; ++t) {
      Tick();
      if (Fresh("bullet") == 0) continue;
      shots.push_back(troop->age);
      const GEnemy* shot = GEnemy::state.list.Find([&](GEnemy& e) { return e.kind == bullet; });
      EXPECT_FLOAT_EQ(shot->dx, 7);  // level at 7 a tick, the way he faces
      EXPECT_FLOAT_EQ(shot->dy, 0);
      EXPECT_FLOAT_EQ(shot->y, 1290 - 51);
    }
    EXPECT_EQ(shots, c.shotAtAge);
    EXPECT_FLOAT_EQ(troop->x, c.x);
    Restart();
  }
}

// ---- falling things ----

TEST_F(JungleCreatures, FallingThingsBreakOnTheGroundOrDropOutBelow) {
  AddGround();
  const struct {
    const char* kind;
    GParams params;
    bool breaks;  // on the ground; else it falls through and leaves below the view
    bool hatches;
  } cases[] = {
      {"boulder", {0, 0, 1}, true, false},
      {"boulder", {3, -20, 9}, true, false},    // a random variant, thrown up first
      {"boulder", {0, 0, 2, 1}, false, false},  // behind the ground: it never breaks
      {"coconut", {2, -14}, true, false},
      {"egg", {}, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    ClearEffects();
    GEnemy* e = Spawn(c.kind, 320, 1100, c.params);
    const int lasted = TicksUntilGone(e, 400);
    ASSERT_GT(lasted, 0);
    EXPECT_EQ(GDebris::Count() > 0, c.breaks);
    EXPECT_EQ(CountKind("parrot"), c.hatches ? 1 : 0);
    if (c.hatches) {
      const GEnemy* chick = FirstOfKind("parrot");
      EXPECT_LT(chick->y, kGroundY);
      EXPECT_EQ(chick->score, 0);  // a chick flies through: it scores nothing
    }
    Restart();
  }
}

TEST_F(JungleCreatures, AnEggShotInTheAirHatchesToo) {
  GEnemy* egg = Spawn("egg", 320, 1100);
  Tick();
  EXPECT_EQ(HitAt(egg->x, egg->y), 1);
  Tick();
  EXPECT_FALSE(Listed(egg));
  EXPECT_EQ(CountKind("parrot"), 1);
}

// ---- the big parrot ----

TEST_F(JungleCreatures, TheBigParrotDropsEggsBelowItSpitsSeedsLeftAndIsNeverHit) {
  const struct {
    float px;
    GParams params;
    int eggs, seeds;  // in 100 ticks
  } cases[] = {
      {300, {}, 2, 0},      // below it: an egg at once and one 91 ticks later
      {300, {0, 1}, 0, 0},  // no eggs
      {100, {}, 0, 6},      // 220 to its left: seeds, twice (each spit rests 60 ticks)
      {100, {1, 0}, 0, 0},  // no seeds
      {5000, {}, 0, 0},     // far off
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.px);
    GPlayer::x = c.px;
    GEnemy* bird = Spawn("bigparrot", 320, 1290, c.params);
    int eggs = 0, seeds = 0;
    for (int t = 0; t < 100; ++t) {
      Tick();
      eggs += Fresh("egg"), seeds += Fresh("seed");
      EXPECT_EQ(bird->Collides(probe_, bird->x, bird->y - 16, 0, 0, 1, 1), 0);
    }
    EXPECT_EQ(eggs, c.eggs);
    EXPECT_EQ(seeds, c.seeds);
    Restart();
  }
}

// ---- monkey, worm, bug, parrot ----

TEST_F(JungleCreatures, AMonkeyThrowsAtANearPlayerEverySixtyTicks) {
  const struct {
    float px, py;
    int throws;  // in 130 ticks
  } cases[] = {{500, 1290, 2}, {700, 1290, 0}, {500, 1100, 0}};
  for (const auto& c : cases) {
    GPlayer::x = c.px, GPlayer::y = c.py;
    GEnemy* monkey = Spawn("monkey", 320, 1150, {});
    int throws = 0;
    for (int t = 0; t < 130; ++t) {
      Tick();
      if (Fresh("coconut") == 0) continue;
      ++throws;
      EXPECT_EQ(monkey->age % 60, 0);
      EXPECT_FLOAT_EQ(FirstOfKind("coconut")->homeX, 315);  // from beside his throwing hand
    }
    EXPECT_EQ(throws, c.throws) << c.px << "," << c.py;
    Restart();
  }
}

TEST_F(JungleCreatures, AWormTurnsOnlyWithItsLoopGatheredUp) {
  for (int range : {40, -40, 0}) {
    SCOPED_TRACE(range);
    GEnemy* worm = Spawn("worm", 500, 1290, {range});
    const float reach = range != 0 ? 40 : 100;
    float lastDx = 0;
    int lastFrame = 0, turns = 0;
    for (int t = 0; t < 600; ++t) {
      Tick();
      if (lastDx != 0 && (worm->dx > 0) != (lastDx > 0)) {
        ++turns;
        EXPECT_EQ(lastFrame, 4);
      }
      EXPECT_LE(std::fabs(worm->x - 500), reach + 31);  // at most one loop past its end
      lastDx = worm->dx, lastFrame = worm->frame;
    }
    EXPECT_GT(turns, 2);
    Restart();
  }
}

TEST_F(JungleCreatures, ABugHomesOnANearPlayerAndKeepsToItsHomeOtherwise) {
  const struct {
    float px;
    GParams params;
    bool homes;
  } cases[] = {{560, {}, true}, {900, {}, false}, {560, {200}, false}};
  for (const auto& c : cases) {
    GPlayer::x = c.px, GPlayer::y = 1235;
    GEnemy* bug = Spawn("bug", 320, 1200, c.params);
    Tick(100);
    float sum = 0;  // where it hangs about over the next 150 ticks
    for (int t = 0; t < 150; ++t) Tick(), sum += bug->x;
    EXPECT_EQ(sum / 150 > 440, c.homes) << c.px;
    Restart();
  }
}

TEST_F(JungleCreatures, AParrotKeepsToItsRoostUnlessItFliesThrough) {
  GEnemy* roosting = Spawn("parrot", 320, 1200, {2, 60, 20, 0});
  GEnemy* passing = Spawn("parrot", 320, 1200, {2, 40, -30, 1});
  EXPECT_EQ(roosting->score, 500);
  EXPECT_EQ(passing->score, 0);
  EXPECT_GT(TicksUntilGone(passing, 600), 0);
  EXPECT_TRUE(Listed(roosting));
  EXPECT_LT(std::fabs(roosting->x - 320), 60 + 150);
  EXPECT_LT(std::fabs(roosting->y - 1200), 20 + 150);
}

// ---- traps ----

// A spear's clock: out in an eighth of its period, held to the half, back by five eighths.
// The fixture's spear pictures are 32 wide, so drawn in it stands 32 behind its tip.
TEST_F(JungleCreatures, ASpearShootsOutAndBackOnItsClock) {
  const struct {
    GParams params;
    int tick;
    float x;
  } cases[] = {
      {{1, 0, 0, 0, 0}, 30, 300 - 1},   // period 0 is 90; reach 0 is the width less one
      {{1, 0, 0, 0, 0}, 60, 300 - 32},  // back in
      {{1, 0, 0, 0, 0}, 95, 300 - 32 + 31 * 5 / 11.25f},  // coming out again a period later
      {{2, 0, 20, 40, 0}, 10, 300 - 12},                  // reach 20, period 40: out at tick 10
      {{2, 0, 20, -40, 0}, 10, 300 - 12},                 // a negative period counts by its size
      {{3, 0, 20, 40, 0}, 30, 300 - 32},                  // in again from tick 25
      {{4, 0, 20, 40, 35}, 13, 300 - 12},                 // started 35 ticks into its period
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tick);
    GEnemy* spear = Spawn("spear", 300, 1200, c.params);
    EXPECT_FLOAT_EQ(spear->x, 300 - 32);
    Tick(c.tick);
    EXPECT_NEAR(spear->x, c.x, 1e-3);
    EXPECT_EQ(spear->layer, 1);
    Restart();
  }
}

TEST_F(JungleCreatures, SteamScaldsForItsLifeAndCannotBeDestroyed) {
  GEnemy* steam = Spawn("steam", 320, 1300, {20});
  for (int t = 1; t < 20; ++t) {
    Tick();
    EXPECT_EQ(HitAt(320, 1290, 100), 1);
  }
  EXPECT_TRUE(Listed(steam));
  Tick();
  EXPECT_FALSE(Listed(steam));
  EXPECT_GT(GSmoke::Count(), 0);
}

// ---- the buried head ----

class TentacleBoss : public JungleCreatures {
 protected:
  static constexpr float kHomeX = 2000, kHomeY = 1300;
  // A probe in the middle of the inner left tentacle when it stands out of the ground.
  int ProbeTentacle() const { return HitAt(boss_->x - 110, boss_->y - 50, 1000); }
  GEnemy* boss_ = nullptr;
  float risen_ = 0;
};

TEST_F(TentacleBoss, SleepsBuriedUntilThePlayerComesNear) {
  boss_ = Spawn("tentacleboss", kHomeX, kHomeY);
  const float buried = boss_->y - kHomeY;
  EXPECT_GT(buried, 0);
  GPlayer::x = kHomeX - 300;
  Tick(100);
  EXPECT_FLOAT_EQ(boss_->y, kHomeY + buried);
  EXPECT_EQ(ProbeTentacle(), 0);
  GPlayer::x = kHomeX - 250;
  Tick();  // wakes
  Tick(14);
  EXPECT_EQ(boss_->frame, 3);  // rising with its mouth open
  EXPECT_NEAR(boss_->y, kHomeY + buried * 0.5f, 1e-3);
}

TEST_F(TentacleBoss, RisesThenLashesAndSnapsOnItsCycle) {
  boss_ = Spawn("tentacleboss", kHomeX, kHomeY);
  risen_ = (boss_->y - kHomeY) / 30;  // the last step of the rise
  GPlayer::x = kHomeX;
  Tick();  // wakes
  // Cycle step c comes c + 29 ticks after waking.
  const struct {
    int cycle;
    int frame;
    bool tentacleOut;
  } steps[] = {{0, 0, false},   {9, 0, true},    {30, 1, true},   {32, 2, true},   {34, 1, true},
               {36, 0, true},   {79, 0, true},   {95, 0, false},  {120, 1, false}, {150, 3, false},
               {174, 3, false}, {175, 0, false}, {180, 0, false}, {190, 0, true}};
  int cycle = -29;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.cycle);
    Tick(s.cycle - cycle);
    cycle = s.cycle;
    EXPECT_EQ(boss_->frame, s.frame);
    EXPECT_EQ(ProbeTentacle(), s.tentacleOut ? 1 : 0);
    EXPECT_EQ(HitAt(boss_->x, boss_->y - 140, 1000), 0);  // the head is never hit
    EXPECT_NEAR(boss_->y, kHomeY + risen_, 15);           // risen, wobbling
  }
  Tick();
  EXPECT_TRUE(Listed(boss_));  // tentacle hits count but never destroy it
}

// ---- every kind's parameters at their extremes ----

TEST_F(JungleCreatures, ExtremeParametersNeitherCrashNorHang) {
  const char* kinds[] = {"steam",  "boulder",   "spear", "monkey", "coconut", "bug",
                         "parrot", "bigparrot", "egg",   "worm",   "troop",   "tentacleboss"};
  const GParams lists[] = {
      {},
      {0, 0, 0, 0, 0},
      {-1, -1, -1, -1, -1},
      {INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {INT_MAX, INT_MIN, 7, INT_MIN, INT_MAX},
  };
  AddGround();
  GPlayer::x = 330;
  for (const char* kind : kinds) {
    for (const GParams& params : lists) {
      SCOPED_TRACE(kind);
      GEnemy* e = Spawn(kind, 320, 1250, params);
      ASSERT_NE(e, nullptr);
      for (int t = 0; t < 200; ++t) {
        Tick();
        HitAt(320, 1250);
        ASSERT_LT(GEnemy::Count(), 400);
      }
      GEnemy::state.list.Each([](GEnemy& other) {
        EXPECT_FALSE(std::isnan(other.x));
        EXPECT_FALSE(std::isnan(other.y));
      });
      Restart();
    }
  }
}

}  // namespace
}  // namespace enemytest
