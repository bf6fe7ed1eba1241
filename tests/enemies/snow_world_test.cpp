// The enemies of the snow world: the big ship and the snow boss with their damage stages, the
// dome ship, the snow gun, the crusher, the land mine, the eskimo with his hook, the penguin,
// the camp fire and the steam jet.
#include <climits>
#include <cmath>
#include <set>

#include "player/walker.h"
#include "tests/enemies/enemy_fixture.h"
#include "world/level_end.h"

namespace enemytest {
namespace {

class SnowWorld : public AllAtOnceFixture {
 protected:
  void SetUp() override {
    AllAtOnceFixture::SetUp();
    GLevel::state.levelHeight = 2000;
    savedBody_ = GPlayer::collisionImage;
    GPlayer::collisionImage = nullptr;
  }
  void TearDown() override {
    GPlayer::collisionImage = savedBody_;
    AllAtOnceFixture::TearDown();
  }

  // The ticks (1-based) at which enemies of the kind were made during n ticks, with what the
  // check says about each newcomer (`before` runs ahead of every tick). Every enemy seen is
  // held, so no address is reused.
  std::vector<int> Births(const char* kind, int n,
                          const std::function<void(const GEnemy&)>& check = nullptr,
                          const std::function<void()>& before = nullptr) {
    const int k = GEnemy::KindOf(kind);
    std::vector<std::shared_ptr<GEnemy>> held;
    std::set<const GEnemy*> known;
    std::vector<int> ticks;
    GEnemy::state.list.Each([&](GEnemy& e) {
      if (e.kind == k) known.insert(&e), held.push_back(e.shared_from_this());
    });
    for (int t = 1; t <= n; ++t) {
      if (before) before();
      Tick();
      GEnemy::state.list.Each([&](GEnemy& e) {
        if (e.kind != k || !known.insert(&e).second) return;
        held.push_back(e.shared_from_this());
        ticks.push_back(t);
        if (check) check(e);
      });
    }
    return ticks;
  }

 private:
  LIBImage* savedBody_ = nullptr;
};

// ---- the damage stages ----

// A stage shows when the hit points come down to its value, however many points the hit
// takes, and bursts exactly once (two fireballs for the boss, debris only for the big ship).
TEST_F(SnowWorld, DamageStagesShowOncePerStage) {
  const struct {
    const char* kind;
    int hp, damage, frame, fireballs;
  } cases[] = {
      {"snowboss", 901, 2, 1, 2}, {"snowboss", 901, 1, 1, 2}, {"snowboss", 902, 1, 0, 0},
      {"snowboss", 603, 5, 2, 2}, {"snowboss", 301, 1, 3, 2}, {"snowboss", 899, 1, 0, 0},
      {"bship", 76, 1, 1, 0},     {"bship", 52, 3, 2, 0},     {"bship", 26, 1, 3, 0},
      {"bship", 74, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.hp << " -" << c.damage);
    GEnemy* e = Spawn(c.kind, 320, 1300);
    ASSERT_NE(e, nullptr);
    e->hp = c.hp;
    ClearEffects();
    const int debrisBefore = GDebris::Count();
    EXPECT_EQ(HitAt(e->x, e->y - 16, c.damage), 1);
    EXPECT_EQ(e->hp, c.hp - c.damage);
    EXPECT_EQ(e->frame, c.frame);
    EXPECT_EQ(GExplosion::Count(), c.fireballs);
    EXPECT_EQ(GDebris::Count() > debrisBefore, c.frame != 0);
    Restart();
  }
}

// The boss's first weapon pod comes at age 150 and the next every 450 ticks, whatever it is
// doing, each from above the view.
TEST_F(SnowWorld, TheSnowBossLetsAPodFallAtAge150AndEvery450After) {
  Spawn("snowboss", 320, 1100);
  const std::vector<int> pods = Births("weaponpod", 1100, [&](const GEnemy& pod) {
    EXPECT_GE(pod.x, 40);
    EXPECT_LE(pod.x, 600);
    EXPECT_LT(pod.y, GCamera::state.cameraY);  // it drifts in from above
  });
  EXPECT_EQ(pods, (std::vector<int>{150, 600, 1050}));
}

// The boss slides in for 90 ticks, then sways 200 pixels either side of home, bobbing in
// place; ice falls only on a player near it, every 60 ticks at most.
TEST_F(SnowWorld, TheSnowBossEntersThenSwaysAndDropsIceOnlyNearThePlayer) {
  GEnemy* boss = Spawn("snowboss", 320, 1100);
  Tick(90);
  const float arrived = boss->y;
  EXPECT_GT(arrived, 1100 + 90);  // slid down faster than a pixel a tick
  GPlayer::x = 5000;              // far away: no ice
  EXPECT_TRUE(Births("ice", 200).empty());
  GPlayer::x = 320;
  const std::vector<int> ice = Births("ice", 300, [&](const GEnemy& chunk) {
    EXPECT_LT(std::fabs(chunk.x - 20 - GPlayer::x), 250 + 12);
  });
  EXPECT_FALSE(ice.empty());
  for (size_t i = 1; i < ice.size(); ++i) EXPECT_EQ((ice[i] - ice[0]) % 60, 0);
  float left = 1e9f, right = -1e9f;
  for (int t = 0; t < 200; ++t) {
    Tick();
    left = std::min(left, boss->x), right = std::max(right, boss->x);
    EXPECT_GE(boss->y, arrived - 1);  // it bobs, but holds its height
    EXPECT_LE(boss->y, arrived + 100);
  }
  EXPECT_NEAR(left, 320 - 200, 1);
  EXPECT_NEAR(right, 320 + 200, 1);
}

// Destroying the boss scores and completes the level at once.
TEST_F(SnowWorld, DestroyingTheSnowBossCompletesTheLevel) {
  GEnemy* boss = Spawn("snowboss", 320, 1300);
  boss->hp = 1;
  HitAt(boss->x, boss->y - 16);
  Tick();
  EXPECT_FALSE(Listed(boss));
  EXPECT_EQ(GPlayer::score, 40000);
  EXPECT_EQ(GLevelEnd::state.levelCompleteTicks, 1);
}

// The big ship shadows the player for 300 ticks, firing down at him only while he is below
// and near, then sinks out of the view.
TEST_F(SnowWorld, TheBigShipShadowsThePlayerThenSinksAway) {
  GPlayer::x = 320, GPlayer::y = 1400;
  GEnemy* ship = Spawn("bship", 200, 1100);
  std::vector<int> bullets = Births("bullet", 300);
  ASSERT_FALSE(bullets.empty());
  EXPECT_GT(bullets.front(), 60);
  for (int t : bullets) EXPECT_EQ(t % 15, 0);
  EXPECT_NEAR(ship->x, GPlayer::x, 60);
  GPlayer::y = ship->y;  // level with it: no more bullets
  EXPECT_TRUE(Births("bullet", 100).empty());
  std::shared_ptr<GEnemy> held = ship->shared_from_this();
  for (int t = 0; t < 400 && Listed(ship); ++t) Tick();
  EXPECT_FALSE(Listed(ship));
  EXPECT_GT(held->y, GCamera::state.cameraY + 480 + 192);
}

// ---- the lander level ----

// The dome ship fires only while fully turned to a side, to that side; turning towards the
// player shows frames 1 to 3 on the way.
TEST_F(SnowWorld, TheDomeShipFiresOnlyWhenFullyTurned) {
  GLevel::state.levelType = kLevelLander;
  GPlayer::x = 320, GPlayer::y = 1300;
  GEnemy* dome = Spawn("domeship", 320, 1300, {200, 300, 200, 200});
  ASSERT_EQ(dome->frame, 4);  // its box reaches farther right: it starts facing right
  std::set<int> framesSeen;
  int fired = 0, facing = 4;  // the frame it fired with: the one it showed before the tick
  for (int leg = 0; leg < 4; ++leg) {
    GPlayer::x = leg % 2 == 0 ? 150 : 480;  // to the left, then the right, inside the box
    Births(
        "bullet", 200,
        [&](const GEnemy& b) {
          ++fired;
          EXPECT_TRUE(facing == 0 || facing == 4) << facing;
          EXPECT_EQ(b.x < dome->x, facing == 0);
        },
        [&] { facing = dome->frame, framesSeen.insert(facing); });
  }
  EXPECT_GT(fired, 2);
  EXPECT_EQ(framesSeen, (std::set<int>{0, 1, 2, 3, 4}));
  GPlayer::x = 2000;  // out of the box: it goes home and holds its fire
  EXPECT_TRUE(Births("bullet", 300).empty());
  EXPECT_NEAR(dome->x, dome->homeX, 12);
}

// A snow gun cannot be destroyed in a lander level but can in a walker level; a shot that
// hits it is spent either way.
TEST_F(SnowWorld, ASnowGunIsArmouredOnlyInLanderLevels) {
  for (int type : {kLevelLander, kLevelWalker}) {
    SCOPED_TRACE(type);
    GLevel::state.levelType = type;
    GPlayer::score = 0;
    GEnemy* gun = Spawn("snowgun", 320, 1300);
    Tick();
    EXPECT_EQ(HitAt(gun->x, gun->y, 5), 1);
    Tick();
    EXPECT_EQ(Listed(gun), type == kLevelLander);
    EXPECT_EQ(GPlayer::score, type == kLevelLander ? 0 : 2000);
    Restart();
  }
}

// A floor gun (up only) never fires at a player below it and keeps its aim in the upper half;
// a ceiling gun (down only) keeps its aim in the lower half.
TEST_F(SnowWorld, FloorAndCeilingGunsKeepToTheirHalf) {
  const struct {
    const char* name;
    GParams params;
    float lowest, highest;  // allowed aim, in degrees of (angle + 720) mod 360
    bool belowOnly;
  } cases[] = {{"floor", {0, 0, 0, 1, 0}, 91, 269, false},
               {"ceiling", {0, 0, -180, 0, 1}, 0, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GEnemy* gun = Spawn("snowgun", 320, 1300, c.params);
    int firedBelow = 0;
    for (int step = 0; step < 40; ++step) {
      const float a = step * 37.0f;  // the player circles the gun
      GPlayer::x = 320 + 150 * std::cos(a * 3.14159f / 180);
      GPlayer::y = 1300 + 35 + 150 * std::sin(a * 3.14159f / 180);
      const bool below = GPlayer::y - 35 > 1300;
      firedBelow += below ? static_cast<int>(Births("bullet", 40).size()) : 0;
      if (!below) Births("bullet", 40);
      const float aim = std::fmod(gun->angle + 720, 360.0f);
      if (c.belowOnly) {
        EXPECT_FALSE(aim > 89.5f && aim < 270.5f) << aim;
      } else {
        EXPECT_GE(aim, c.lowest - 0.5f);
        EXPECT_LE(aim, c.highest + 0.5f);
      }
    }
    if (c.belowOnly) {
      EXPECT_GT(firedBelow, 0);
    } else {
      EXPECT_EQ(firedBelow, 0);
    }
    Restart();
  }
}

// A gun turns back to its rest angle with the player away; a rest angle far beyond a turn
// rests where the same angle within one does.
TEST_F(SnowWorld, ASnowGunRestsAtItsAngleHoweverFarBeyondATurn) {
  GPlayer::x = 5000, GPlayer::y = 1300;  // out of range
  const struct {
    int rest, same;  // from the level file; both point the barrel the same way
  } cases[] = {{2147483640, 120}, {-2147483640, -120}, {INT_MIN, -128}, {INT_MAX, 127}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rest);
    GEnemy* far = Spawn("snowgun", 320, 1300, {0, 0, c.rest});
    GEnemy* near = Spawn("snowgun", 520, 1300, {0, 0, c.same});
    Tick(5);
    EXPECT_FLOAT_EQ(std::fmod(far->angle + 720, 360.0f), std::fmod(near->angle + 720, 360.0f));
    Restart();
  }
}

// Shots are stopped by a low plunger (0 < cycle < 20) and pass a raised one; the ship is hurt
// by it always. Its anvil hurts the ship only.
TEST_F(SnowWorld, ShotsPassARaisedPlungerButNotALowOne) {
  GLevel::state.levelType = kLevelLander;
  for (int c : {0, 5, 12, 19, 20, 40}) {
    SCOPED_TRACE(c);
    GEnemy* plunger = Spawn("plunger", 320, 1300, {90, c - 1});
    Tick();
    EXPECT_EQ(static_cast<int>(std::lround(1300 - plunger->y) > 0), c < 10 || c >= 15);
    const float footY = plunger->y - 20;
    GPlayer::collisionImage = nullptr;
    EXPECT_EQ(HitAt(plunger->x, footY), c > 0 && c < 20 ? 1 : 0);
    GPlayer::collisionImage = probe_;
    EXPECT_EQ(HitAt(plunger->x, footY), 1);
    Restart();
  }
  GEnemy* plunger = Spawn("plunger", 320, 1300);
  const GEnemy* anvil = FirstOfKind("plungerbase");
  ASSERT_NE(anvil, nullptr);
  EXPECT_EQ(anvil->y, plunger->y - 10);
  GPlayer::collisionImage = nullptr;
  EXPECT_EQ(HitAt(anvil->x, anvil->y + 20), 0);
  GPlayer::collisionImage = probe_;
  EXPECT_EQ(HitAt(anvil->x, anvil->y + 20), 1);
}

// ---- the walker level ----

// A land mine can never be shot; once the man steps near it jumps, and only in the tick
// before it bursts (trigger 15) does its blast touch anything.
TEST_F(SnowWorld, ALandMineHurtsOnlyJustBeforeItBursts) {
  GEnemy* mine = Spawn("landmine", 320, 1300);
  GPlayer::x = 600, GPlayer::y = 1300;
  for (int t = 0; t < 30; ++t) {
    Tick();
    EXPECT_EQ(HitAt(mine->x, mine->y - 4), 0);
  }
  GPlayer::x = 330;
  std::shared_ptr<GEnemy> held = mine->shared_from_this();
  std::vector<int> touching;
  for (int t = 1; t <= 30 && Listed(mine); ++t) {
    Tick();
    if (!Listed(mine)) {
      EXPECT_EQ(t, 16);  // set off in the first tick, 15 more, then the burst
      break;
    }
    if (HitAt(mine->x, mine->y) != 0) touching.push_back(t);
  }
  EXPECT_EQ(touching, std::vector<int>{15});
  EXPECT_FALSE(Listed(mine));
  EXPECT_LT(held->y, 1300);  // it jumped before bursting
  EXPECT_GT(GExplosion::Count(), 0);
}

// The eskimo casts for 40 ticks and reels in for 121, again and again. When he dies his hook
// stops following the rod, falls and is removed below the level.
TEST_F(SnowWorld, TheEskimosHookFallsAwayWhenHeDies) {
  GEnemy* eskimo = Spawn("eskimo", 320, 1300, {1});
  GEnemy* hook = FirstOfKind("hook");
  ASSERT_NE(hook, nullptr);
  int casting = 0;
  for (int t = 0; t < 2 * 161; ++t) {
    Tick();
    casting += eskimo->frame == 3;  // facing right, casting
    EXPECT_TRUE(eskimo->frame == 2 || eskimo->frame == 3);
  }
  EXPECT_EQ(casting, 80);
  EXPECT_LT(std::fabs(hook->x - eskimo->x), 200);  // reeled in near the rod
  std::shared_ptr<GEnemy> held = hook->shared_from_this();
  eskimo->hp = 0;
  Tick();
  EXPECT_FALSE(Listed(eskimo));
  ASSERT_TRUE(Listed(hook));
  Tick(20);  // whatever it was doing, it is falling now
  for (int t = 0; t < 2000 && Listed(hook); ++t) {
    const float before = hook->y;
    Tick();
    if (Listed(hook)) {
      EXPECT_GT(hook->y, before);  // no more pull towards the rod
    }
  }
  EXPECT_FALSE(Listed(hook));
  EXPECT_GT(held->y, GLevel::state.levelHeight + 64);
}

// A penguin stopped against the end of its patrol stands in frame 5; walking it waddles
// through 4, 5 and 6.
TEST_F(SnowWorld, APenguinStandingStillShowsFrameFive) {
  GPlayer::x = 5000;  // far away: it only patrols
  GEnemy* penguin = Spawn("penguin", 320, 1300, {40});
  int stood = 0;
  std::set<int> frames;
  for (int t = 0; t < 300; ++t) {
    const float before = penguin->x;
    Tick();
    frames.insert(penguin->frame);
    if (penguin->x == before) {
      ++stood;
      EXPECT_EQ(penguin->frame, 5);
    }
    EXPECT_GE(penguin->x, 280);
    EXPECT_LE(penguin->x, 360);
  }
  EXPECT_GT(stood, 0);
  EXPECT_EQ(frames, (std::set<int>{4, 5, 6}));
}

// Near the player it turns to him, throws a snowball 12 ticks into the throw and jumps.
TEST_F(SnowWorld, APenguinThrowsSnowballsAtThePlayer) {
  GPlayer::x = 150, GPlayer::y = 1300;
  GEnemy* penguin = Spawn("penguin", 320, 1300, {40});
  float highest = penguin->y;
  const std::vector<int> balls = Births("cannonball", 200, [&](const GEnemy& b) {
    EXPECT_LT(b.x, penguin->x + 2);
    highest = std::min(highest, penguin->y);
  });
  for (int t = 0; t < 50; ++t) Tick(), highest = std::min(highest, penguin->y);
  ASSERT_GE(balls.size(), 2u);
  EXPECT_LT(highest, 1300 - 50);  // it jumped
}

// The camp fire burns only the man; shots fly through it.
TEST_F(SnowWorld, ACampFireBurnsOnlyTheMan) {
  GEnemy* fire = Spawn("campfire", 320, 1300);
  EXPECT_EQ(HitAt(fire->x, fire->y - 16), 0);
  LIBImage* saved = GWalker::pictures.images[0];
  GWalker::pictures.images[0] = probe_;
  EXPECT_EQ(HitAt(fire->x, fire->y - 16), 1);
  EXPECT_EQ(HitAt(fire->x, fire->y - 64), 1);
  EXPECT_EQ(HitAt(fire->x + 50, fire->y - 64), 0);  // only the middle two thirds burn
  GWalker::pictures.images[0] = saved;
  EXPECT_TRUE(Listed(fire));
}

// The steam jet blows to the side it faces and ends after its life.
TEST_F(SnowWorld, ASteamJetBlowsToItsSideForItsLife) {
  for (int facing : {-1, 0, 1}) {
    SCOPED_TRACE(facing);
    GEnemy* jet = Spawn("hsteam", 320, 1300, {20, facing});
    const float side = facing > 0 ? 1.0f : -1.0f;
    EXPECT_EQ(HitAt(320 + side * 12, 1300), 1);
    EXPECT_EQ(HitAt(320 - side * 12, 1300), 0);
    Tick(19);
    EXPECT_TRUE(Listed(jet));
    Tick();
    EXPECT_FALSE(Listed(jet));
    Restart();
  }
}

// The cannon lobs a ball to its side every 60 ticks, 20 ticks into each period, and cannot be
// destroyed.
TEST_F(SnowWorld, ACannonLobsABallEverySixtyTicks) {
  for (int facing : {-1, 1}) {
    SCOPED_TRACE(facing);
    GEnemy* cannon = Spawn("cannon", 320, 1300, {facing});
    const std::vector<int> balls = Births("cannonball", 150, [&](const GEnemy& b) {
      EXPECT_EQ(b.x - b.dx, 320 + 70 * facing);  // where it left the muzzle
      EXPECT_EQ(b.y - b.dy, 1300 - 40);
    });
    EXPECT_EQ(balls, (std::vector<int>{20, 80, 140}));
    EXPECT_EQ(HitAt(cannon->x, cannon->y - 16, 50), 1);
    Tick();
    EXPECT_TRUE(Listed(cannon));
    Restart();
  }
}

}  // namespace
}  // namespace enemytest
