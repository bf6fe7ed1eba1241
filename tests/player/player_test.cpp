// The player's rules in a shooter level: the fly-in, the bounds, firing, extra lives, the easy
// shields, the cheat, the power-up clock, death and respawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/game_state.h"
#include "player/player_fixture.h"
#include "player/walker.h"
#include "world/level_end.h"

namespace {

using qextest::PlayerWorld;

class PlayerTest : public PlayerWorld {
 protected:
  void SetUp() override {
    PlayerWorld::SetUp();
    GPlayer::Place(320, kTop + 300);
  }
  static float Below() { return GPlayer::y - GCamera::state.cameraY; }
};

// During the first 60 ticks the controls do nothing and the ship climbs from below the view
// to 380 pixels below its top, keeping pace with the scrolling view afterwards.
TEST_F(PlayerTest, FliesInByItselfDuringTheFirstTicks) {
  GPlayer::Place(320, kTop + 560);
  GInput::axisX = 1;
  GInput::axisY = 1;
  GInput::fire = 1;
  float last = Below();
  for (int tick = 1; tick < 60; ++tick) {
    Tick();
    if (last > 380) {
      EXPECT_LT(Below(), last) << "tick " << tick;
    }
    last = Below();
  }
  EXPECT_LE(Below(), 380);
  EXPECT_GT(Below(), 365);
  EXPECT_EQ(GPlayer::x, 320);
  EXPECT_EQ(GShot::Count(), 0);
  EXPECT_EQ(GPlayer::started, 0);
  Ticks(2);
  EXPECT_GT(GPlayer::x, 320) << "the controls work from tick 60";
  EXPECT_EQ(GPlayer::started, 1);
  EXPECT_GT(GShot::Count(), 0);
}

TEST_F(PlayerTest, StaysInsideTheView) {
  struct Case {
    float h, v;
    float x, below;  // where the ship ends up, relative to the view
  };
  const Case cases[] = {
      {1, 0, 640 - 32, -1}, {-1, 0, 32, -1}, {0, -1, -1, 80}, {0, 1, -1, 480 - 40}};
  GCamera::scrollStep = 0;  // a still view, so the bounds read plainly
  for (const Case& c : cases) {
    GPlayer::Place(320, kTop + 300);
    SkipFlyIn();
    GInput::axisX = c.h;
    GInput::axisY = c.v;
    Ticks(40);
    if (c.x >= 0) {
      EXPECT_FLOAT_EQ(GPlayer::x - GCamera::state.cameraX, c.x) << c.h;
    }
    if (c.below >= 0) {
      EXPECT_FLOAT_EQ(Below(), c.below) << c.v;
    }
  }
}

// Held fire repeats at the weapon's delay; the standard gun fires on every new press.
TEST_F(PlayerTest, FiresAtTheWeaponsDelayOrAsFastAsTapped) {
  struct Case {
    int weapon;
    bool tap;
    int volleys;  // in 12 ticks
  };
  const Case cases[] = {{4, false, 2}, {4, true, 6}, {6, false, 1}, {6, true, 1}, {5, false, 3}};
  for (const Case& c : cases) {
    GShot::Free();
    GShot::Init();
    GPlayer::Place(320, kTop + 300);
    GPlayer::weapon = c.weapon;
    GPlayer::weaponTime = 1000;
    SkipFlyIn();
    for (int tick = 0; tick < 12; ++tick) {
      GInput::fire = !c.tap || tick % 2 == 0 ? 1 : 0;
      Tick();
    }
    const int perVolley = c.weapon == 5 ? 4 : 2;
    EXPECT_EQ(GShot::Count(), c.volleys * perVolley) << c.weapon << " tap " << c.tap;
  }
  GInput::fire = 0;
}

// One extra life per call that crosses a multiple of 100000, however many it crosses.
TEST_F(PlayerTest, GivesOneLifePerCrossingCall) {
  struct Case {
    int score, points, lives;
  };
  const Case cases[] = {{99990, 20, 1},     {99990, 200020, 1}, {0, 99999, 0},
                        {100000, 99999, 0}, {199999, 1, 1},     {0, 1000, 0}};
  for (const Case& c : cases) {
    GPlayer::score = c.score;
    GPlayer::lives = 3;
    GPlayer::AddScore(c.points, 0, 0, 0);
    EXPECT_EQ(GPlayer::score, c.score + c.points);
    EXPECT_EQ(GPlayer::lives, 3 + c.lives) << c.score << " + " << c.points;
  }
}

TEST_F(PlayerTest, PopsThePointsUpAboveThePlayer) {
  GPlayer::AddScore(250, 1, 0, 0);
  ASSERT_EQ(GMessage::Count(), 1);
  const GMessage& m = *GMessage::state.messages.front();
  EXPECT_EQ(m.text, "250");
  EXPECT_FLOAT_EQ(m.x, GPlayer::x);
  EXPECT_FLOAT_EQ(m.y, GPlayer::y - 50);
  EXPECT_EQ(m.ticks, 20);
}

// An enemy always on the ship: without the easy difficulty the first touch kills; with it
// three touches are absorbed, 60 ticks apart, and the fourth kills.
TEST_F(PlayerTest, EasyShieldsAbsorbThreeHitsSixtyTicksApart) {
  struct Case {
    int easy;
    int deathTick;
  };
  for (const Case& c : {Case{0, 1}, Case{1, 181}}) {
    GEnemy::Free();
    GEnemy::Init();
    qextest::ProbeEnemy* enemy = AddEnemy();
    GPlayer::Place(320, kTop + 300);
    GPlayer::shields = GPlayer::kShields;
    GConfig::difficultyEasy = c.easy;
    SkipFlyIn();
    int tick = 0;
    while (GPlayer::alive != 0 && tick < 400) {
      ++tick;
      Tick();
      if (GPlayer::alive == 0) break;
      EXPECT_EQ(GPlayer::invulnerable > 0, true) << "tick " << tick;
    }
    EXPECT_EQ(tick, c.deathTick) << "easy " << c.easy;
    EXPECT_EQ(GPlayer::shields, c.easy != 0 ? 0 : GPlayer::kShields);
    // While invulnerable the enemies are not even asked.
    EXPECT_EQ(static_cast<int>(enemy->probes.size()), c.easy != 0 ? 4 : 1);
  }
}

// The dead ship knows what killed it: the kind of the enemy it touched, or the ground; a new
// level forgets it.
TEST_F(PlayerTest, KnowsWhatKilledTheShip) {
  struct Case {
    const char* name;
    bool enemy, ground;
    const char* killer;
  };
  const Case cases[] = {{"a bullet", true, false, "bullet"},
                        {"a wall", false, true, "ground"},
                        {"both", true, true, "bullet"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GEnemy::Free();
    GEnemy::Init();
    GScenery::Free();
    GScenery::Init();
    if (c.enemy) AddEnemy()->kind = GEnemy::KindOf("bullet");
    if (c.ground) AddScenery();
    GPlayer::Place(320, kTop + 300);
    EXPECT_STREQ(GPlayer::hurtBy, "");
    SkipFlyIn();
    Ticks(1);
    EXPECT_EQ(GPlayer::alive, 0);
    EXPECT_STREQ(GPlayer::hurtBy, c.killer);
  }
}

TEST_F(PlayerTest, CheatMakesImmuneButPickupsAreTaken) {
  GConfig::cheatOn = 1;
  AddEnemy();
  AddScenery();
  GPickup::Create(GPickup::kBonus, GPlayer::x, GPlayer::y);
  GPickup::Create(3, GPlayer::x, GPlayer::y);
  SkipFlyIn();
  Ticks(3);
  GPlayer::Hit(5);
  EXPECT_EQ(GPlayer::alive, 1);
  EXPECT_EQ(GPlayer::score, 1000);
  EXPECT_EQ(GPlayer::weapon, 5) << "pickup kind 3 is the ship's 3-way";
  EXPECT_EQ(GPickup::Count(), 0);
}

// Each body takes its own weapon from a pickup, the counterpart (the same 3-way shot, beam or
// rocket) from one meant for the other body, and the lander none at all.
TEST_F(PlayerTest, PickupsGiveTheBodysOwnWeapon) {
  struct Case {
    int levelType;
    int weapons[6];  // from pickup kinds 1 to 6
  };
  const Case cases[] = {{kLevelShooter, {5, 6, 5, 6, 8, 8}},
                        {kLevelWalker, {2, 3, 2, 3, 7, 7}},
                        {kLevelLander, {0, 0, 0, 0, 0, 0}}};
  for (const Case& c : cases) {
    for (int kind = 1; kind <= 6; ++kind) {
      SetLevel(c.levelType);
      GPlayer::Place(320, kTop + 300);
      GPickup::Create(kind, GPlayer::x, GPlayer::y - 30);
      SkipFlyIn();
      Tick();
      EXPECT_EQ(GPickup::Count(), c.levelType == kLevelWalker ? 1 : 0) << "taken";
      EXPECT_EQ(GPlayer::weapon, c.weapons[kind - 1]) << c.levelType << " kind " << kind;
      EXPECT_EQ(GPlayer::weaponTime > 0, c.levelType != kLevelLander) << kind;
      GPickup::Free();
      GPickup::Init();
    }
  }
}

TEST_F(PlayerTest, PowerUpClock) {
  struct Case {
    std::vector<int> weapons;  // given in turn
    int weapon, time;
  };
  const Case cases[] = {
      {{5}, 5, 600},
      {{5, 5, 5, 5, 5}, 5, 2970},
      {{6, 5}, 5, 1200},  // the 3-way on top of the beam
      {{6, 4}, 4, 0},
  };
  for (const Case& c : cases) {
    GPlayer::Place(320, kTop + 300);
    for (int w : c.weapons) GPlayer::SetWeapon(w);
    EXPECT_EQ(GPlayer::weapon, c.weapon);
    EXPECT_EQ(GPlayer::weaponTime, c.time);
  }
  // It runs out into the standard gun.
  GPlayer::Place(320, kTop + 300);
  GPlayer::SetWeapon(6);
  SkipFlyIn();
  Ticks(599);
  EXPECT_EQ(GPlayer::weapon, 6);
  Tick();
  EXPECT_EQ(GPlayer::weapon, 4);
  EXPECT_EQ(GPlayer::weaponTime, 0);
}

// Dead for 60 ticks, back at tick 61 with 90 ticks of invulnerability, 400 pixels below the
// view's top with a fresh weapon and shields.
TEST_F(PlayerTest, RespawnsAtTick61) {
  SkipFlyIn();
  GPlayer::SetWeapon(6);
  GPlayer::shields = 1;
  GPlayer::x = 100;
  GPlayer::Die();
  EXPECT_EQ(GExplosion::Count(), 1);
  const int lives = GPlayer::lives;
  for (int tick = 1; tick <= 60; ++tick) {
    Tick();
    ASSERT_EQ(GPlayer::alive, 0) << "tick " << tick;
    EXPECT_EQ(GPlayer::deathTime, tick);
  }
  Tick();
  EXPECT_EQ(GPlayer::alive, 1);
  EXPECT_EQ(GPlayer::lives, lives - 1);
  EXPECT_EQ(GPlayer::invulnerable, 89) << "90, and this tick counted";
  EXPECT_NEAR(Below(), 400, 1);
  EXPECT_FLOAT_EQ(GPlayer::x, 320);
  EXPECT_EQ(GPlayer::weapon, 4);
  EXPECT_EQ(GPlayer::shields, GPlayer::kShields);
  EXPECT_EQ(GLevelEnd::state.gameOverTicks, 0);
}

TEST_F(PlayerTest, TheLastLifeEndsTheGame) {
  SkipFlyIn();
  GPlayer::lives = 1;
  GPlayer::Hit(1);
  EXPECT_EQ(GPlayer::alive, 0);
  EXPECT_EQ(GLevelEnd::state.gameOverTicks, 1);
  Ticks(61);
  EXPECT_EQ(GPlayer::alive, 0);
  EXPECT_EQ(GPlayer::lives, 0);
  Ticks(100);
  EXPECT_LT(GPlayer::deathTime, 0) << "frozen";
}

// A game after a game that ended in death, or in a walker level, starts from the same player state
// as the first game of the program, so that a replay of it verifies in a fresh program.
TEST_F(PlayerTest, ANewGameStartsAsTheFirstDid) {
  const auto playerHash = [] {
    const auto& parts = GGameState::Parts();
    const auto it = std::find_if(parts.begin(), parts.end(), [](const GStatePart& p) {
      return std::string(p.name) == "player";
    });
    return GGameState::Hashes()[static_cast<size_t>(it - parts.begin())];
  };
  GPlayer::NewGame();
  GPlayer::Place(320, kTop + 300);
  const uint64_t first = playerHash();
  SkipFlyIn();
  GPlayer::lives = 1;
  GPlayer::Die();
  Ticks(61);
  // as the man of a walker level leaves them
  GWalker::state.ground = 1;
  GWalker::state.manImage = GWalker::kShoot;
  GWalker::state.stepTime = GWalker::kStanding;
  GWalker::state.cursorX = 900;
  GPlayer::NewGame();
  GPlayer::Place(320, kTop + 300);
  EXPECT_EQ(playerHash(), first);
}

// Each level type places its body with its weapon and ram damage.
TEST_F(PlayerTest, PlacesTheLevelTypesWeaponAndRecord) {
  struct Case {
    int type, weapon, ramDamage;
    bool body;
  };
  const Case cases[] = {
      {kLevelShooter, 4, 1, true}, {kLevelLander, 0, 1, true}, {kLevelWalker, 1, 0, true}};
  for (const Case& c : cases) {
    SetLevel(c.type);
    GLevel::Execute(kCmdPlayer, {200, static_cast<int>(kTop) + 200});
    EXPECT_FLOAT_EQ(GPlayer::startX, 200);
    EXPECT_FLOAT_EQ(GPlayer::y, kTop + 200);
    EXPECT_EQ(GPlayer::weapon, c.weapon);
    EXPECT_EQ(GPlayer::ramDamage, c.ramDamage);
    EXPECT_EQ(GPlayer::fuel, GPlayer::kFuel);
    EXPECT_EQ(GPlayer::bodyImage != nullptr, c.body);
    EXPECT_EQ(GPlayer::collisionImage != nullptr, c.body);
  }
  // The camera follows the player where the view follows at all.
  float tx = 0, ty = 0;
  ASSERT_NE(GCamera::targetSource, nullptr);
  GCamera::targetSource(tx, ty);
  EXPECT_FLOAT_EQ(tx, GPlayer::x);
  EXPECT_FLOAT_EQ(ty, GPlayer::y);
}

}  // namespace
