// The enemy family: the kind table, the waiting ahead of the view, the update walk, drawing,
// the damage model and bad level records.
#include <climits>

#include "tests/enemies/enemy_fixture.h"
#include "tests/support/kind_rows.h"
#include "world/level_tables.h"

namespace enemytest {
namespace {

// Every group file's built kinds are rows of the kind table at their keyword's number, each
// class named after its keyword.
TEST(EnemyKindTable, BuiltListMatchesTheLevelKindList) {
  kindrows::ExpectGroupsMatchTable(
      {kFinalBattle, kFirstWorldBosses, kFirstWorldGuns, kFirstWorldRocks, kFirstWorldShips,
       kJungleCreatures, kLanderHazards, kOddWorldCreatures, kOddWorldLander, kOddWorldShips,
       kOddWorldWalls, kProjectiles, kSnowWorldCreatures, kSnowWorldGuns, kSnowWorldShips,
       kWalkerFoes},
      kEnemyKindNames, &EnemyKind, "GEnemy");
}

TEST(EnemyKindTable, NumbersAndTheFactoryRefuseWhatIsNotAKind) {
  EXPECT_EQ(GEnemy::KindNumber("Fighter"), "13");
  EXPECT_EQ(GEnemy::KindNumber("nothing"), "0");
  EXPECT_EQ(GEnemy::KindNumber("NONE"), "0");
  EXPECT_EQ(GEnemy::KindNumber("tea"), "80");
  for (int k : {-1, 0, GEnemy::kKindCount, INT_MAX, INT_MIN}) {
    EXPECT_EQ(GEnemy::Create(k), nullptr) << k;
  }
}

class EnemyBase : public EnemyFixture {};

// 200 pixels above the view an enemy waits: not hittable, not moving; it wakes in the tick the
// view comes within 128 pixels and moves from the next.
TEST_F(EnemyBase, ShooterEnemiesWaitAheadOfTheView) {
  GEnemy* pod = Spawn("weaponpod", 320, 800);  // direction 0: falls 5 a tick
  ASSERT_NE(pod, nullptr);
  EXPECT_EQ(pod->active, 0);
  GCamera::state.cameraY = 928;  // exactly 128 below it: still waiting
  Tick(3);
  EXPECT_EQ(pod->active, 0);
  EXPECT_EQ(HitAt(320, 800), 0);
  EXPECT_EQ(pod->hp, 1);
  GCamera::state.cameraY = 927;
  Tick();
  EXPECT_EQ(pod->active, 1);
  EXPECT_EQ(pod->y, 800);
  EXPECT_EQ(pod->age, 0);
  EXPECT_EQ(HitAt(320, 800, 0), 1);
  Tick();
  EXPECT_EQ(pod->y, 805);
  EXPECT_EQ(pod->age, 1);
}

TEST_F(EnemyBase, OtherLevelTypesStartAtOnce) {
  for (int type : {kLevelMenu, kLevelLander, kLevelWalker}) {
    GLevel::state.levelType = type;
    EXPECT_EQ(Spawn("weaponpod", 320, 0)->active, 1) << type;
  }
}

// A bullet spawned during the pass is reached later in it (and spends that visit waking up),
// unless its creator was the last enemy of the list.
TEST_F(EnemyBase, ProjectilesSpawnedInThePassAreReachedUnlessAppendedAtTheEnd) {
  for (bool creatorLast : {false, true}) {
    SCOPED_TRACE(creatorLast);
    Restart();
    ProbeEnemy* gun = AddProbe(320, 1100);
    if (!creatorLast) AddProbe(100, 1100);
    GEnemy* bullet = nullptr;
    gun->onUpdate = [&](ProbeEnemy& self) {
      if (self.age == 1)
        bullet = GEnemy::Spawn(GEnemy::KindOf("bullet"), 320, 1100, {}, nullptr, 0);
    };
    Tick();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->active, creatorLast ? 0 : 1);
    EXPECT_EQ(bullet->y, 1100);
    Tick();
    EXPECT_EQ(bullet->active, 1);
    EXPECT_EQ(bullet->y, creatorLast ? 1100 : 1112);
  }
}

// Draws only active enemies of the asked layer, moved back along their last step by the part
// of the tick not yet shown.
TEST_F(EnemyBase, DrawAllInterpolatesActiveEnemiesOfTheLayer) {
  ProbeEnemy* front = AddProbe(100, 1100);
  ProbeEnemy* back = AddProbe(200, 1100);
  ProbeEnemy* waiting = AddProbe(300, 500);  // far above the view
  back->layer = 1;
  waiting->active = 0;
  front->onUpdate = [](ProbeEnemy& e) { e.x += 10, e.y -= 4, e.angle += 20; };
  Tick();
  GTimer::tween = 0.25f;
  GEnemy::DrawAll(0);
  ASSERT_EQ(front->draws.size(), 1u);
  EXPECT_FLOAT_EQ(front->draws[0][0], 110 - 10 * 0.75f);
  EXPECT_FLOAT_EQ(front->draws[0][1], 96 + 4 * 0.75f);
  EXPECT_FLOAT_EQ(front->draws[0][2], 20 - 20 * 0.75f);
  EXPECT_TRUE(back->draws.empty());
  EXPECT_TRUE(waiting->draws.empty());
  GEnemy::DrawAll(1);
  EXPECT_EQ(back->draws.size(), 1u);
}

// A kind whose drawing leaves a tint, a turn or a blend behind hands none of it to the next
// enemy drawn, nor to what the game draws after the family.
TEST_F(EnemyBase, NoEnemyInheritsTheDrawStateAnotherLeftBehind) {
  struct Careless : ProbeEnemy {
    void Draw(float, float, float) override {
      plat::GetColor(&seen[0], &seen[1], &seen[2]);
      seen[3] = static_cast<int>(plat::GetRotation());
      seen[4] = plat::GetBlend();
      plat::SetColor(0, 0, 0);
      plat::SetRotation(90);
      plat::SetBlend(plat::blend::kLight);
    }
    int seen[5] = {};
  };
  std::shared_ptr<Careless> e[2];
  for (auto& c : e) {
    c = std::make_shared<Careless>();
    c->x = 100, c->y = 1100, c->active = 1;
    GEnemy::state.list.Append(c);
  }
  plat::SetColor(1, 2, 3);  // whatever was drawn before the family
  GEnemy::DrawAll(0);
  const int resting[5] = {255, 255, 255, 0, plat::blend::kAlpha};
  for (const auto& c : e) EXPECT_TRUE(std::equal(c->seen, c->seen + 5, resting));
  EXPECT_EQ(plat::GetBlend(), plat::blend::kAlpha);
  EXPECT_EQ(plat::GetRotation(), 0);
}

TEST_F(EnemyBase, AnglesAndTheirStepsAreKeptInRange) {
  ProbeEnemy* e = AddProbe(100, 1100);
  e->angle = 350;
  e->onUpdate = [](ProbeEnemy& self) { self.angle += 20; };  // 370: one turn too far
  Tick();
  EXPECT_FLOAT_EQ(e->angle, 10);
  EXPECT_FLOAT_EQ(e->dAngle, 20);
  e->onUpdate = [](ProbeEnemy& self) { self.angle -= 200; };
  Tick();
  EXPECT_FLOAT_EQ(e->dAngle, 160);
  EXPECT_FLOAT_EQ(e->angle, -190);
  e->onUpdate = [](ProbeEnemy& self) { self.angle = 3e9f; };  // huge: reduced, not looped
  Tick();
  EXPECT_GT(e->angle, -360);
  EXPECT_LT(e->angle, 360);
}

struct HitCase {
  const char* name;
  int damage;
  int indestructible;
  bool finalBoss;
  int bulletShot;  // 1 the shot's own image, 2 another image of the bullet shot's file
  int hits;        // OnHit calls
  int hpLeft;      // after the hit
  bool dies;       // in the next pass, scoring once
};

const HitCase kHitCases[] = {
    {"damage 3 on 2 hp", 3, 0, false, 0, 3, -1, true},
    {"damage 0 counts, takes nothing", 0, 0, false, 0, 0, 2, false},
    {"indestructible", 3, 1, false, 0, 3, -1, false},
    {"final boss shrugs off the bullet", 3, 0, true, 1, 0, 2, false},
    {"final boss knows the bullet by its file", 3, 0, true, 2, 0, 2, false},
    {"final boss takes other shots", 3, 0, true, 0, 3, -1, true},
};

TEST_F(EnemyBase, HitAllDamagesWhatItTouchesAndTheNextPassDestroys) {
  LIBImage* bullet = DiscImage(8, 8);
  LIBImage* sameFile = DiscImage(8, 8);
  sameFile->path = "incbin::data/gfx/bullet.png";
  for (const HitCase& c : kHitCases) {
    SCOPED_TRACE(c.name);
    Restart();
    GPlayer::score = 0;
    ProbeEnemy* e = AddProbe(320, 1100, 2);
    AddProbe(420, 1100, 2);  // out of reach
    e->score = 100;
    e->indestructible = c.indestructible;
    if (c.finalBoss) e->kind = GEnemy::KindOf("finalboss");
    GShot::state.bulletImage = bullet;
    LIBImage* shot = c.bulletShot == 1 ? bullet : c.bulletShot == 2 ? sameFile : probe_;
    EXPECT_EQ(GEnemy::HitAll(c.damage, shot, 330, 1100, 0, 0, 1, 1), 1);
    EXPECT_EQ(e->hits, c.hits);
    EXPECT_EQ(e->hp, c.hpLeft);
    EXPECT_TRUE(Listed(e));  // never destroyed by the hit itself
    Tick(3);
    EXPECT_EQ(Listed(e), !c.dies);
    EXPECT_EQ(GPlayer::score, c.dies ? 100 : 0);
  }
  bullet->Release();
  sameFile->Release();
}

// The box test in front of the pixel test must not lose a hit: a ring of spinning enemies
// against probes all around them agrees with the plain pixel test.
TEST_F(EnemyBase, HitAllFindsWhatThePixelTestFinds) {
  LIBImage* rod = DiscImage(60, 6);
  ProbeEnemy::image = rod;
  std::vector<ProbeEnemy*> ring;
  for (int i = 0; i < 12; ++i) {
    ProbeEnemy* e = AddProbe(320 + 90 * std::cos(i * 0.5236f), 1200 + 90 * std::sin(i * 0.5236f));
    e->angle = 31.0f * i;
    ring.push_back(e);
  }
  int touched = 0, missed = 0;
  for (float py = 1090; py <= 1310; py += 2)
    for (float px = 210; px <= 430; px += 2) {
      int want = 0;
      for (ProbeEnemy* e : ring) {
        want += ImagesOverlap(rod, std::trunc(e->x), std::trunc(e->y), 0, e->angle, 1, 1, probe_,
                              px, py, 0, 45, 2, 0.5f);
      }
      ASSERT_EQ(GEnemy::HitAll(0, probe_, px, py, 0, 45, 2, 0.5f), want) << px << "," << py;
      (want > 0 ? touched : missed) += 1;
    }
  EXPECT_GT(touched, 50);
  EXPECT_GT(missed, 50);
}

// The hit test keeps what it knows of the enemies between passes; it must follow spawns,
// removals and moves all the same, and never keep a removed enemy alive.
TEST_F(EnemyBase, HitAllFollowsSpawnsRemovalsAndMoves) {
  GLevel::state.levelType = kLevelWalker;
  ProbeEnemy* a = AddProbe(100, 1100);
  AddProbe(5e6f, -5e6f);  // far away: the index spans the whole range
  EXPECT_EQ(HitAt(100, 1100, 0), 1);
  ProbeEnemy* b = AddProbe(300, 1100);
  EXPECT_EQ(HitAt(300, 1100, 0), 1);
  GEnemy* bullet = Spawn("bullet", 500, 1100, {0, 0, 1});
  EXPECT_EQ(HitAt(500, 1100, 0), 1);
  std::weak_ptr<GEnemy> weakA = a->Weak();
  GEnemy::Remove(a);
  EXPECT_TRUE(weakA.expired());
  EXPECT_EQ(HitAt(100, 1100, 0), 0);
  b->onUpdate = [](ProbeEnemy& e) { e.x += 50; };
  Tick();
  EXPECT_EQ(HitAt(300, 1100, 0), 0);
  EXPECT_EQ(HitAt(350, 1100, 0), 1);
  EXPECT_EQ(HitAt(500, 1112, 0), 1);  // the bullet flew on
  EXPECT_TRUE(Listed(bullet));
}

struct ScoreCase {
  int levelType;
  int points;
};

TEST_F(EnemyBase, DestroyScoresExceptInLanderLevels) {
  for (const ScoreCase c :
       {ScoreCase{kLevelShooter, 250}, ScoreCase{kLevelLander, 0}, ScoreCase{kLevelWalker, 250}}) {
    GLevel::state.levelType = c.levelType;
    GPlayer::score = 0;
    ProbeEnemy* killer = AddProbe(100, 1100);
    ProbeEnemy* victim = AddProbe(320, 1100);
    victim->score = 250;
    victim->onUpdate = [](ProbeEnemy&) { ADD_FAILURE() << "updated after its death"; };
    killer->onUpdate = [victim](ProbeEnemy&) {
      GEnemy::Destroy(victim);
      GEnemy::Destroy(victim);  // a second kill in the same pass is ignored
    };
    Tick();
    EXPECT_FALSE(Listed(victim));
    EXPECT_EQ(GPlayer::score, c.points) << c.levelType;
    Restart();
  }
}

// An enemy shot down to 0 hit points dies in the next pass, with its effects and score once,
// also when its own update of that pass takes it out of play (it left the view, or was done).
TEST_F(EnemyBase, AKillOnTheTickItLeavesStillCounts) {
  struct Case {
    const char* name;
    std::function<void(ProbeEnemy&)> update;
  };
  const Case cases[] = {
      {"stays", nullptr},
      {"removes itself", [](ProbeEnemy& e) { GEnemy::Remove(&e); }},
      {"destroys itself", [](ProbeEnemy& e) { GEnemy::Destroy(&e); }},
      {"removed twice", [](ProbeEnemy& e) { GEnemy::Remove(&e), GEnemy::Remove(&e); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    GLevel::state.levelType = kLevelShooter;
    GPlayer::score = 0;
    ProbeEnemy* e = AddProbe(320, 1100, 0);
    e->score = 250;
    e->onUpdate = c.update;
    const std::shared_ptr<GEnemy> kept = e->shared_from_this();  // to look at it afterwards
    Tick();
    EXPECT_EQ(e->deaths, 1);
    EXPECT_EQ(GPlayer::score, 250);
    EXPECT_FALSE(Listed(e));
    Tick();
  }
}

// Level records with kinds, positions and parameters out of every range create nothing or
// something that plays without crashing or hanging.
TEST_F(EnemyBase, BadRecordsNeverCrashOrHang) {
  const int odd[] = {0, -1, 1, 7, 100, 1000, -100000, INT_MAX, INT_MIN};
  for (int type : {kLevelShooter, kLevelLander, kLevelWalker}) {
    GLevel::state.levelType = type;
    Restart();
    for (int kind : {-1, 0, GEnemy::kKindCount, 200, INT_MAX, INT_MIN}) {
      GLevel::Execute(kCmdEnemy, {kind, 10, 10, 1, 1, 1, 1, 1, 1});
      GLevel::Execute(kCmdWave, {kind, 10, 10, 0, 1, 1, 1, 1, 1});
    }
    EXPECT_EQ(GEnemy::Count(), 0);
    EXPECT_EQ(GWave::Count(), 0);
    for (int kind = 1; kind < GEnemy::kKindCount; ++kind) {
      for (size_t i = 0; i < std::size(odd); ++i) {
        const int v = odd[i], w = odd[(i + 3) % std::size(odd)];
        GLevel::Execute(kCmdEnemy, {kind, v, w, v, w, v, w, v, w});
        GLevel::Execute(kCmdWave, {kind, 300, 900, v, w, v, w, v, w});
        GLevel::Execute(kCmdWave, {kind, v, w, static_cast<int>(i % 7), v, w, v, w, v});
      }
    }
    for (int t = 0; t < 200; ++t) {
      GCamera::state.cameraY -= 1;
      Tick();
      GEnemy::HitAll(1, probe_, 320, GCamera::state.cameraY + 240, 0, 0, 1, 1);
      GEnemy::DrawAll(0);
      GEnemy::DrawAll(1);
    }
  }
}

}  // namespace
}  // namespace enemytest
