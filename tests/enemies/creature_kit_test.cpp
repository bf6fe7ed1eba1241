// The damage and boss kit every enemy family shares: bursts thrown about an enemy, the damage
// stages and their smoking wounds, and the weapon pods a boss lets fall.
#include "enemies/creature_kit.h"

#include "tests/enemies/enemy_fixture.h"

namespace enemytest {
namespace {

class CreatureKit : public EnemyFixture {};

// Every shower leaves from its own spot and every puff lies in the box the burst gives, about
// the enemy's position.
TEST_F(CreatureKit, ABurstThrowsEachShowerFromItsSpotAndPuffsInsideItsBox) {
  ProbeEnemy* e = AddProbe(320, 1200);
  ClearEffects();
  const creature::Burst burst = {Boom::kBang,
                                 {{0, 0}, {-50, 10}},
                                 {{Chunk::kCog, 3, 0.2f, {10, -20}}, {Chunk::kRock, 0, 0.2f}},
                                 {6, 4, -30, -10, 2, {40, 0}}};
  creature::Effects(*e, burst);
  EXPECT_EQ(GExplosion::Count(), 2);
  int cogs = 0, rocks = 0;  // the fireballs throw their own shards
  GDebris::state.list.Each([&](GDebris& d) {
    rocks += d.kind == Chunk::kRock;
    if (d.kind != Chunk::kCog) return;
    ++cogs;
    EXPECT_FLOAT_EQ(d.x, 330);
    EXPECT_FLOAT_EQ(d.y, 1180);
  });
  EXPECT_EQ(cogs, 3);
  EXPECT_EQ(rocks, 0);  // a shower of none throws nothing
  ASSERT_EQ(GSmoke::Count(), 6);
  GSmoke::state.list.Each([](GSmoke& s) {
    EXPECT_GE(s.x, 356);
    EXPECT_LT(s.x, 364);
    EXPECT_GE(s.y, 1170);
    EXPECT_LT(s.y, 1190);
  });
}

// A stage shows its picture and its burst on the point of damage that meets it exactly; the
// wounds it opens smoke on even ticks from then on.
TEST_F(CreatureKit, AStageCracksOnlyWhenTheHitPointsMeetIt) {
  const creature::Wear wear = {{{300, 1}, {100, 2}},
                               {Boom::kPop, {}, {{Chunk::kPlate, 4, 0.2f}}},
                               {},
                               {{300, {0, -10}, -1}, {100, {5, 0}, 1}}};
  const struct {
    int hp, frame, debris, puffs;
  } kCases[] = {
      {301, 0, 0, 0},  // above every stage: whole and clean
      {300, 1, 4, 0},  // a stage only smokes below it
      {299, 0, 0, 1},  // between stages: no new picture, one wound smokes
      {100, 2, 4, 1}, {50, 0, 0, 2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.hp);
    ProbeEnemy* e = AddProbe(320, 1200, c.hp);
    e->age = 4;
    ClearEffects();
    creature::Crack(*e, wear);
    EXPECT_EQ(e->frame, c.frame);
    EXPECT_EQ(GDebris::Count(), c.debris);
    creature::Smoke(*e, wear.vents, 2);
    EXPECT_EQ(GSmoke::Count(), 2 * c.puffs);
    e->age = 5;
    creature::Smoke(*e, wear.vents, 2);
    EXPECT_EQ(GSmoke::Count(), 2 * c.puffs);  // odd ticks never smoke
    GEnemy::Remove(e);
  }
}

// A boss lets a pod carrying its pickup fall in from just above the view on its own schedule.
TEST_F(CreatureKit, WeaponPodsFallOnTheirScheduleAboveTheView) {
  const struct {
    int every, first, age;
    bool pod;
  } kCases[] = {
      {450, 150, 150, true}, {450, 150, 600, true},  {450, 150, 0, false}, {450, 150, 151, false},
      {750, 450, 450, true}, {750, 450, 150, false}, {300, 30, 330, true}, {300, 30, 300, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.every << "/" << c.first << " at " << c.age);
    Restart();
    ProbeEnemy* boss = AddProbe(320, 1200);
    boss->age = c.age;
    creature::ReleasePod(*boss, 6, c.every, c.first);
    const GEnemy* pod = FirstOfKind("weaponpod");
    ASSERT_EQ(pod != nullptr, c.pod);
    if (pod == nullptr) continue;
    EXPECT_FLOAT_EQ(pod->y, GCamera::state.cameraY - 40);
    EXPECT_GE(pod->x, 40);
    EXPECT_LE(pod->x, 600);
  }
}

}  // namespace
}  // namespace enemytest
