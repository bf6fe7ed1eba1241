// The odd world's creatures: what each takes and gives when shot, the chicken's short life,
// the balloon's wrap and its falling pupils, the clocks of the hands, the spider and the
// dancer, the fish's leap, the teapot's pour, the pogo's hops and the green head that waits
// for the end of the level.
#include <climits>
#include <cmath>
#include <set>
#include <utility>

#include "engine/sound.h"
#include "services/gsound.h"
#include "tests/enemies/enemy_fixture.h"
#include "world/level_end.h"

namespace enemytest {
namespace {

constexpr float kGroundY = 1400;

class OddCreatures : public AllAtOnceFixture {
 protected:
  void SetUp() override {
    AllAtOnceFixture::SetUp();
    GPlayer::x = 5000, GPlayer::y = 1290;  // far off unless a case brings him near
  }
  static void AddGround() { FlatGround::Add(kGroundY); }
  // The enemies of the kind that joined the list since the last call.
  std::vector<GEnemy*> Fresh(const char* kind) {
    const int k = GEnemy::KindOf(kind);
    std::vector<GEnemy*> fresh;
    GEnemy::state.list.Each([&](GEnemy& e) {
      if (e.kind != k) return;
      for (const auto& w : seen_)
        if (w.lock().get() == &e) return;
      seen_.push_back(e.Weak());
      fresh.push_back(&e);
    });
    return fresh;
  }
  // Whether a shot at (x, y) finds something, without harming it.
  int TouchAt(float x, float y) const { return HitAt(x, y, 0); }

  std::vector<std::weak_ptr<GEnemy>> seen_;
};

// ---- what a shot does ----

// Shot the right number of times, a kind dies with its score; the china, the hands and the
// green head never die.
TEST_F(OddCreatures, EachKindTakesItsHitsAndGivesItsScore) {
  const struct {
    const char* kind;
    GParams params;
    float dx, dy;  // where the test pictures lie from the enemy's point
    int hp, score;
  } cases[] = {
      {"pogo", {}, 0, -42, 4, 2000},    {"angel", {}, 0, 0, 4, 1000},
      {"spider", {}, 0, 16, 3, 1000},   {"dancer", {}, 0, -49, 10, 3000},
      {"chicken", {}, 0, 0, 1, 0},      {"fish", {}, 0, 0, 1, 0},
      {"balloon", {}, -29, -129, 1, 0}, {"pupil", {}, 0, 0, 1, 0},
      {"tea", {100}, 0, 0, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    GPlayer::score = 0;
    GEnemy* e = Spawn(c.kind, 300, 1200, c.params);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->hp, c.hp);
    for (int i = 0; i < c.hp; ++i) ASSERT_EQ(HitAt(e->x + c.dx, e->y + c.dy), 1) << "hit " << i;
    EXPECT_EQ(e->hp, 0);
    Tick();
    EXPECT_FALSE(Listed(e));
    EXPECT_EQ(GPlayer::score, c.score);
    Restart();
  }
  for (const char* kind : {"teacup", "teapot", "hand", "greenheadend"}) {
    SCOPED_TRACE(kind);
    GEnemy* e = Spawn(kind, 300, 1200, {1, 90});
    for (int t = 0; t < 30; ++t) {
      HitAt(e->x, e->y - 16, 5);
      HitAt(e->x, e->y, 5);
      Tick();
    }
    EXPECT_TRUE(Listed(e));
    Restart();
  }
}

// ---- chicken ----

// It flutters after the player wherever he is, even right on top of it, and bursts by itself
// on its 91st tick with no points for the player.
TEST_F(OddCreatures, AChickenChasesThePlayerAndBurstsAfterNinetyTicksForNothing) {
  const struct {
    GParams params;
    float px, py;
    int firstFacing;  // +4 when it starts facing right
  } cases[] = {
      {{1}, 300, 1000, 4},   // let out to the right; the player above it
      {{0}, 300, 1400, 0},   // to the left; the player below
      {{-7}, 300, 1200, 0},  // right where it starts
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.py);
    GPlayer::x = c.px, GPlayer::y = c.py;
    GPlayer::score = 0;
    ClearEffects();
    GEnemy* chicken = Spawn("chicken", 300, 1200, c.params);
    Tick();
    EXPECT_GE(chicken->frame, c.firstFacing);
    EXPECT_LT(chicken->frame, c.firstFacing + 4);
    Tick(89);
    ASSERT_TRUE(Listed(chicken));
    EXPECT_TRUE(std::isfinite(chicken->x) && std::isfinite(chicken->y));
    EXPECT_LT(std::fabs(chicken->y - c.py), 120);  // it has closed in
    EXPECT_EQ(GDebris::Count(), 0);
    Tick();
    EXPECT_FALSE(Listed(chicken));
    EXPECT_GT(GDebris::Count(), 0);  // burst, not just gone
    EXPECT_EQ(GPlayer::score, 0);
    Restart();
  }
}

// The chicken box lets out a real chicken once the player comes within its reach.
TEST_F(OddCreatures, AChickenBoxLetsOutAChicken) {
  const std::vector<int32_t> r = GLevel::CompileText("ground, chickenbox, 500, 1300, 1, 100, 50");
  ASSERT_GE(r.size(), 10u);
  std::array<int, 9> args{};
  std::copy(r.begin() + 1, r.begin() + 10, args.begin());
  GLevel::Execute(r[0], args);
  GPlayer::x = 450, GPlayer::y = 1300;
  int chickens = 0;
  for (int t = 0; t < 20 && chickens == 0; ++t) {
    GScenery::UpdateAll();
    Tick();
    chickens = CountKind("chicken");
  }
  EXPECT_EQ(chickens, 1);
  const GEnemy* chicken = FirstOfKind("chicken");
  ASSERT_NE(chicken, nullptr);
  EXPECT_GT(chicken->x, 500);  // thrown out of the right side
}

// ---- balloon and pupil ----

// Past either side by 64 pixels it comes round at the other, and for two ticks it can neither
// be seen nor hit.
TEST_F(OddCreatures, ABalloonWrapsRoundTheLevelOutOfSightForTwoTicks) {
  GLevel::state.levelWidth = 640;
  const struct {
    float x;
    int vx;
    float comesRoundAt;
  } cases[] = {
      {-60, -10, 704},  // out of the left side
      {700, 10, -64},   // out of the right side
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vx);
    GEnemy* balloon = Spawn("balloon", c.x, 1200, {c.vx});
    const auto touched = [&] { return TouchAt(balloon->x - 29, balloon->y - 129); };
    EXPECT_EQ(touched(), 1);
    Tick();
    EXPECT_FLOAT_EQ(balloon->x, c.comesRoundAt);
    EXPECT_EQ(touched(), 0);
    Tick();
    EXPECT_FLOAT_EQ(balloon->x, c.comesRoundAt + c.vx);
    EXPECT_EQ(touched(), 0);
    Tick();
    EXPECT_EQ(touched(), 1);
    Restart();
  }
}

// Every 60 ticks, from the 40th, its pupil drops out, unless the balloon floats more than 150
// pixels above the view; the pupil cracks on the ground.
TEST_F(OddCreatures, ABalloonDropsItsPupilEverySixtyTicksWhereItCanBeSeen) {
  AddGround();
  const struct {
    float y;
    std::vector<int> drops;
  } cases[] = {
      {1100, {40, 100, 160}},
      {900, {40, 100, 160}},  // above the view, but not far
      {800, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    ClearEffects();
    GEnemy* balloon = Spawn("balloon", 300, c.y, {0});
    std::vector<int> drops;
    for (int t = 1; t <= 170; ++t) {
      Tick();
      for (GEnemy* pupil : Fresh("pupil")) {
        drops.push_back(t);
        EXPECT_EQ(pupil->homeX, 300);
        EXPECT_EQ(pupil->homeY, GEnemy::Pixel(balloon->y));
      }
    }
    EXPECT_EQ(drops, c.drops);
    if (!c.drops.empty()) {
      EXPECT_GT(GDebris::Count(), 0);  // the first ones cracked by now
    }
    Restart();
  }
}

// ---- fish ----

// One arc from end to end of its patrol, its peak over home; 0 in the params takes the
// default, negative values count by their size.
TEST_F(OddCreatures, AFishLeapsInArcsAlongItsPatrol) {
  const struct {
    GParams params;
    float range, height;
  } cases[] = {
      {{}, 200, 100},
      {{0, 0, 0}, 200, 100},
      {{-60, -40, -3}, 60, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    GEnemy* fish = Spawn("fish", 500, 1300, c.params);
    float low = 1e9f, high = -1e9f, top = 1e9f, bottom = -1e9f, tilt = 0;
    std::set<int> frames;
    int shown = fish->frame;
    for (int t = 0; t < 400; ++t) {
      Tick();
      if (t > 0) {
        EXPECT_EQ(shown, fish->dx > 0 ? 1 : 0);  // it faced the way it swam next
      }
      shown = fish->frame;
      low = std::min(low, fish->x), high = std::max(high, fish->x);
      top = std::min(top, fish->y), bottom = std::max(bottom, fish->y);
      tilt = std::max(tilt, std::fabs(fish->angle));
      frames.insert(fish->frame);
    }
    EXPECT_NEAR(low, 500 - c.range, 7);
    EXPECT_NEAR(high, 500 + c.range, 7);
    EXPECT_NEAR(top, 1300 - c.height, 1);
    EXPECT_NEAR(bottom, 1300, c.height * 0.1f);
    EXPECT_NEAR(tilt, 30, 1.5);
    EXPECT_EQ(frames.size(), 2u);
    Restart();
  }
}

// ---- hand ----

// Out for the first 30% of each period (reaching, snapping, drawing back) and neither seen nor
// harmful for the rest; a negative phase runs the same clock.
TEST_F(OddCreatures, AWallHandIsOutOnlyForTheFirstThirtyPercentOfItsPeriod) {
  const struct {
    GParams params;
    int period;
    int firstOut;  // the first age at which it is out
  } cases[] = {
      {{0, 100, 0}, 100, 1},       // out at once
      {{1, 0, 0}, 90, 1},          // period 0 is 90
      {{0, -90, 45}, 90, 45},      // a negative period counts by its size
      {{1, 90, -10}, 90, 10},      // started 10 ticks late
      {{7, 90, INT_MIN}, 90, 38},  // side 7 is the right wall
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firstOut);
    GEnemy* hand = Spawn("hand", 300, 1200, c.params);
    const float reach = Param(c.params, 0) >= 1 ? -128 : 128;
    std::vector<int> out;
    for (int t = 1; t <= c.period; ++t) {
      Tick();
      const bool touches = TouchAt(hand->x + reach, hand->y) != 0;
      EXPECT_EQ(touches, hand->frame >= 0) << "age " << hand->age;
      if (touches) out.push_back(hand->age);
    }
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(static_cast<int>(out.size()), c.period * 3 / 10);
    EXPECT_EQ(out.front() % c.period, c.firstOut % c.period);
    Restart();
  }
}

TEST_F(OddCreatures, AWallHandReachesSnapsAndDrawsBack) {
  GEnemy* hand = Spawn("hand", 300, 1200, {0, 100, 0});
  EXPECT_EQ(hand->frame, -1);
  std::vector<int> frames;
  for (int t = 0; t < 100; ++t) {
    Tick();
    frames.push_back(hand->frame);
  }
  // Ages 1-100: t = age / 100 (age 100 is t = 0 again).
  for (int age = 1; age <= 100; ++age) {
    const int m = age % 100;
    const int expected = m < 8 ? 0 : m < 22 ? 1 : m < 30 ? 0 : -1;
    EXPECT_EQ(frames[age - 1], expected) << "age " << age;
  }
}

// ---- the china ----

// The drip sounds at the pot, wherever its spout is.
TEST_F(OddCreatures, ATeapotTipsTowardsItsSpoutAndPoursSixDropsThere) {
  GSound::drip = LIBSound::LoadSound("data/sound/drip.wav", 0, 1);
  ASSERT_NE(GSound::drip, nullptr);
  const float listenerX = GSound::listenerX, listenerY = GSound::listenerY;
  GSound::SetListener(300, 800);  // 300 pixels above the pot
  const struct {
    int sideParam;
    int variant;
    float side;
  } cases[] = {
      {-1, 0, -1},
      {1, 1, 1},
      {0, 0, -1},  // the variant shown decides the side it pours to
      {5, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sideParam);
    GEnemy* pot = Spawn("teapot", 300, 1100, {c.sideParam, -50});
    EXPECT_EQ(pot->frame, c.variant);
    struct Drop {
      int tick;
      float x, y;
    };
    std::vector<Drop> drops;
    for (int t = 1; t <= 125; ++t) {
      Tick();
      EXPECT_GE(pot->angle * c.side, 0) << "tick " << t;  // only ever towards the spout
      if (t == 29) {
        EXPECT_FLOAT_EQ(pot->angle, 58 * c.side);  // fully tipped
      }
      for (GEnemy* tea : Fresh("tea")) drops.push_back({t, tea->homeX, tea->homeY});
    }
    EXPECT_FLOAT_EQ(pot->angle, 0);  // upright again at the end of the cycle
    ASSERT_EQ(drops.size(), 6u);
    for (size_t i = 0; i < drops.size(); ++i) {
      EXPECT_EQ(drops[i].tick, 30 + 10 * static_cast<int>(i));
      EXPECT_EQ(drops[i].x, 300 + 65 * c.side);
      EXPECT_EQ(drops[i].y, 1182);
    }
    EXPECT_FLOAT_EQ(GSound::drip->volume, GSound::Audibility(300, 1100));
    Restart();
  }
  LIBSound::ReleaseSound(GSound::drip);
  GSound::drip = nullptr;
  GSound::SetListener(listenerX, listenerY);
}

// A drop falls its distance and is gone, or sooner once it is more than 64 pixels below the
// view (whose bottom is at 1480).
TEST_F(OddCreatures, TeaFallsItsDistanceOrOutOfTheViewAndGoes) {
  const struct {
    float from;
    int fall;
    float end;  // the lowest it is seen
  } cases[] = {{1100, 50, 1150}, {1100, -120, 1220}, {1400, 1000, 1544}, {1600, 10, 1600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fall);
    GEnemy* tea = Spawn("tea", 300, static_cast<int>(c.from), {c.fall});
    float last = tea->y;
    while (Listed(tea) && tea->age < 200) {
      last = tea->y;
      Tick();
    }
    EXPECT_FALSE(Listed(tea));
    EXPECT_LE(last, c.end);
    EXPECT_GT(last, c.end - 8);
    Restart();
  }
}

TEST_F(OddCreatures, ATeacupStandsStillAsTheVariantItNames) {
  const struct { int param, variant; } cases[] = {{0, 0}, {1, 0}, {2, 1}, {9, 1}, {INT_MIN, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.param);
    GEnemy* cup = Spawn("teacup", 300, 1300, {c.param});
    Tick(50);
    EXPECT_EQ(cup->frame, c.variant);
    EXPECT_EQ(cup->x, 300);
    EXPECT_EQ(cup->y, 1300);
    Restart();
  }
}

// ---- the walkers ----

// Hops 120 pixels every 30 ticks, landing with a puff of dust; it heads home first, and for
// a player near enough.
TEST_F(OddCreatures, APogoHopsEveryThirtyTicksAndHeadsForANearPlayer) {
  const struct {
    GParams params;
    float px;
    int heading;  // the way it is moving after 20 ticks
  } cases[] = {
      {{300}, 5000, 1},        // at home: to the right
      {{300, 100}, 5000, -1},  // started right of home: back to the left
      {{300}, 400, -1},        // the player close on the left
      {{300, 100}, 700, 1},    // and on the right
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.px);
    GPlayer::x = c.px;
    GEnemy* pogo = Spawn("pogo", 500, 1290, c.params);
    for (int t = 1; t <= 30; ++t) {
      const int puffs = GSmoke::Count();
      Tick();
      if (t == 15) {
        EXPECT_FLOAT_EQ(pogo->y, 1290 - 120);
      }
      if (t == 20) {
        EXPECT_EQ(pogo->dx > 0 ? 1 : -1, c.heading);
      }
      EXPECT_EQ(GSmoke::Count() - puffs, t == 30 ? 5 : 0) << "tick " << t;
    }
    EXPECT_FLOAT_EQ(pogo->y, 1290);
    Restart();
  }
}

TEST_F(OddCreatures, AnAngelSwoopsOnANearPlayerAndHoversAtHomeOtherwise) {
  GEnemy* angel = Spawn("angel", 300, 1200, {100, 100});
  float farthest = 0;
  for (int t = 0; t < 300; ++t) {
    Tick();
    farthest = std::max(farthest, std::hypot(angel->x - 300, angel->y - 1200));
  }
  EXPECT_LT(farthest, 60);              // drifting about home
  GPlayer::x = 370, GPlayer::y = 1290;  // his chest at (370, 1255), inside its range
  Tick(150);
  EXPECT_LT(std::hypot(angel->x - 370, angel->y - 1255), 25);
}

// Lowest, `drop` below home, at the start of each period and back at home halfway through.
TEST_F(OddCreatures, ASpiderBobsOnItsThread) {
  const struct {
    GParams params;
    int period, lowestAt;
    float drop;
  } cases[] = {
      {{}, 90, 90, 300},
      {{100, 60, 0, 200}, 60, 60, 100},
      {{-100, -60, -15}, 60, 45, 100},  // sizes; started 15 ticks into its period
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lowestAt);
    GEnemy* spider = Spawn("spider", 300, 1000, c.params);
    for (int age = 1; age <= c.period; ++age) {
      Tick();
      if (age == c.lowestAt) {
        EXPECT_FLOAT_EQ(spider->y, 1000 + c.drop);
      }
      if ((age + c.period / 2) % c.period == c.lowestAt % c.period) {
        EXPECT_NEAR(spider->y, 1000, 0.01);
      }
      EXPECT_GE(spider->y, 1000 - 0.01f);
      EXPECT_LE(spider->y, 1000 + c.drop);
    }
    Restart();
  }
}

// At tick 84 of each 116-tick dance a ring of ten bullets, all different ways at the same
// speed, and the arms up.
TEST_F(OddCreatures, ADancerEndsEachDanceWithARingOfTenBullets) {
  GEnemy* dancer = Spawn("dancer", 300, 1290);
  std::vector<int> rings;
  for (int t = 1; t <= 200; ++t) {
    Tick();
    const std::vector<GEnemy*> fresh = Fresh("bullet");
    if (fresh.empty()) continue;
    rings.push_back(t);
    EXPECT_EQ(fresh.size(), 10u);
    EXPECT_EQ(dancer->frame, 0);
    Tick();
    ++t;
    std::set<std::pair<int, int>> ways;
    for (GEnemy* b : fresh) {
      ways.insert({static_cast<int>(b->dx), static_cast<int>(b->dy)});
      EXPECT_NEAR(std::hypot(b->dx, b->dy), 7.6, 0.7);
    }
    EXPECT_EQ(ways.size(), 10u);
  }
  EXPECT_EQ(rings, (std::vector<int>{84, 200}));
}

// ---- green head ----

// Buried and out of reach until the level-complete or end countdown runs; from its 40th tick
// it rises 10 pixels a tick until it stands on its home point. Shots never find it.
TEST_F(OddCreatures, TheGreenHeadRisesOnlyOnceTheLevelIsWon) {
  for (int* countdown : {&GLevelEnd::state.levelCompleteTicks, &GLevelEnd::state.endTicks}) {
    GEnemy* head = Spawn("greenheadend", 300, 1300);
    EXPECT_EQ(head->y, 1332);  // the test picture is 32 high
    Tick(100);
    EXPECT_EQ(head->y, 1332);
    *countdown = 200;
    Tick(39);
    EXPECT_EQ(head->y, 1332);
    std::vector<float> heights;
    for (int t = 0; t < 6; ++t) {
      Tick();
      heights.push_back(head->y);
      EXPECT_EQ(TouchAt(head->x, head->y - 16), 0);
    }
    EXPECT_EQ(heights, (std::vector<float>{1322, 1312, 1302, 1300, 1300, 1300}));
    *countdown = 0;
    Tick(10);
    EXPECT_EQ(head->y, 1300);  // it stays up
    Restart();
  }
}

}  // namespace
}  // namespace enemytest
