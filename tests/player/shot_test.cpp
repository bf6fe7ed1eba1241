// The player's shots: where they are tested against the enemies and scenery, what they take,
// the piercing beams and the growing 3-way shots.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "player/player_fixture.h"

namespace {

using qextest::ProbeEnemy;

class ShotTest : public qextest::PlayerWorld {
 protected:
  static float Left() { return GCamera::state.cameraX; }
  // No shots, and one probe enemy answering `touch`.
  static ProbeEnemy* Fresh(int touch) {
    GEnemy::Free();
    GEnemy::Init();
    GShot::Free();
    GShot::Init();
    ProbeEnemy* enemy = AddEnemy();
    enemy->touch = touch;
    return enemy;
  }
};

// Ship shots are tested only between 8 pixels from the view's side edges; a shot outside that
// band hits nothing but still flies and leaves above the view.
TEST_F(ShotTest, ShipShotsNearTheSideEdgesHitNothing) {
  struct Case {
    int type;
    float x;  // from the view's left edge
    bool tested;
  };
  const Case cases[] = {{4, 5, false},   {4, 8, false},   {4, 9, true},   {4, 631, true},
                        {4, 632, false}, {4, 638, false}, {8, 4, false},  {8, 320, true},
                        {5, 636, false}, {6, 2, true},    {1, 600, true}, {1, 647, true}};
  for (const Case& c : cases) {
    ProbeEnemy* enemy = Fresh(0);
    GShot::Fire(Left() + c.x, kTop + 300, c.type, 0, 0);
    GShot::UpdateAll();
    EXPECT_EQ(!enemy->probes.empty(), c.tested) << c.type << " at " << c.x;
    EXPECT_EQ(GShot::Count(), 1);
  }
  // The untested shot flies on and is removed once above the view.
  GShot::Free();
  GShot::Init();
  GShot::Fire(Left() + 5, kTop + 300, 4, 0, 0);
  for (int tick = 0; tick < 30; ++tick) GShot::UpdateAll();
  EXPECT_EQ(GShot::Count(), 0);
}

// A ship shot fired at the top edge is tested 22 pixels into the view at the highest.
TEST_F(ShotTest, ShipShotsAreNeverTestedAboveTheViewsTopStrip) {
  for (const int type : {4, 5, 8}) {
    ProbeEnemy* enemy = Fresh(0);
    GShot::Fire(320, kTop - 4, type, 0, 0);
    GShot::UpdateAll();
    GShot::UpdateAll();
    ASSERT_EQ(enemy->probes.size(), 2u) << type;
    for (const qextest::Probe& p : enemy->probes) EXPECT_FLOAT_EQ(p.y, kTop + 22) << type;
  }
}

TEST_F(ShotTest, HitsTakeTheShotsDamageAndSpendIt) {
  struct Case {
    int type, damage;
  };
  for (const Case& c : {Case{1, 1}, Case{4, 1}, Case{5, 1}, Case{7, 5}, Case{8, 5}}) {
    ProbeEnemy* enemy = Fresh(1);
    GShot::Fire(320, kTop + 300, c.type, 1, 0);
    GShot::UpdateAll();
    EXPECT_EQ(enemy->hp, 100 - c.damage) << c.type;
    EXPECT_EQ(GShot::Count(), 0) << c.type;
    EXPECT_GT(GDebris::Count(), 0) << "impact sparks";
  }
}

// A shot that meets solid scenery still hits the enemy it overlaps there (an enemy beside a
// wall, or standing on the ground): both are tested, and either spends the shot.
TEST_F(ShotTest, ShotsMeetingSceneryStillHitTheEnemyThere) {
  struct Case {
    int type, dir;
    int hits;  // the enemy's hit points taken
    bool spent;
  };
  const Case cases[] = {{1, 1, 1, true}, {2, 1, 1, true}, {4, 0, 1, true},  {5, 0, 1, true},
                        {7, 1, 5, true}, {8, 0, 5, true}, {3, 1, 4, false}, {6, 0, 4, false}};
  for (const Case& c : cases) {
    ProbeEnemy* enemy = Fresh(1);
    GScenery::Free();
    GScenery::Init();
    qextest::ProbeScenery* wall = AddScenery();
    GShot::Fire(320, kTop + 400, c.type, c.dir, 0);
    GShot::UpdateAll();
    EXPECT_EQ(wall->probes.size(), enemy->probes.size()) << c.type;
    EXPECT_EQ(enemy->hp, 100 - c.hits) << c.type;
    EXPECT_EQ(GShot::Count(), c.spent ? 0 : 1) << c.type;
  }
  // Scenery alone spends it just the same.
  ProbeEnemy* enemy = Fresh(0);
  GShot::Fire(320, kTop + 400, 4, 0, 0);
  GShot::UpdateAll();
  EXPECT_EQ(GShot::Count(), 0);
  EXPECT_EQ(enemy->hp, 100);
}

// The man's beam tests up to four 48-pixel segments a tick, clamped into the view, and goes
// through what it hits.
TEST_F(ShotTest, ManBeamPiercesInUpToFourSegments) {
  struct Case {
    float x;  // fired from, relative to the view's left edge, facing right
    std::vector<float> segments;
  };
  // The beam starts 128 pixels ahead and is tested one step back, 72 before that.
  const Case cases[] = {{100, {108, 156, 204, 252}},
                        {370, {378, 426, 474, 522}},
                        {400, {408, 456, 504, 552}},
                        {480, {488, 536, 584, 616}},
                        {530, {538, 586, 616}}};
  for (const Case& c : cases) {
    ProbeEnemy* enemy = Fresh(1);
    GShot::Fire(Left() + c.x, kTop + 300, 3, 1, 0);
    GShot::UpdateAll();
    std::vector<float> tested;
    for (const qextest::Probe& p : enemy->probes) tested.push_back(p.x - Left());
    EXPECT_EQ(tested, c.segments) << c.x;
    EXPECT_EQ(GShot::Count(), 1) << "not spent by hits";
    EXPECT_EQ(enemy->hp, 100 - static_cast<int>(c.segments.size()));
  }
  // Spent once 96 pixels past the view.
  for (int tick = 0; tick < 10; ++tick) GShot::UpdateAll();
  EXPECT_EQ(GShot::Count(), 0);
}

// The ship's beam is tested against enemies twice as wide as against scenery.
TEST_F(ShotTest, ShipBeamReachesWiderForEnemies) {
  ProbeEnemy* enemy = AddEnemy();
  qextest::ProbeScenery* scenery = AddScenery();
  scenery->touch = 0;
  GShot::Fire(320, kTop + 400, 6, 0, 0);
  GShot::UpdateAll();
  ASSERT_FALSE(enemy->probes.empty());
  ASSERT_EQ(scenery->probes.size(), enemy->probes.size());
  EXPECT_FLOAT_EQ(scenery->probes[0].scaleY, 4);
  EXPECT_FLOAT_EQ(enemy->probes[0].scaleY, 8);
  EXPECT_FLOAT_EQ(enemy->probes[0].rotation, 90);
  EXPECT_LE(enemy->probes.size(), 4u);
}

// The 3-way shots are tested at their drawn size, growing from 0.35 to full after 13 ticks.
TEST_F(ShotTest, ThreeWayShotGrowsToFullSize) {
  ProbeEnemy* enemy = AddEnemy();
  enemy->touch = 0;
  GShot* shot = GShot::Fire(320, kTop + 460, 5, 0, 0);
  EXPECT_FLOAT_EQ(shot->scale, 0.35f);
  for (int tick = 0; tick < 15; ++tick) GShot::UpdateAll();
  ASSERT_EQ(enemy->probes.size(), 15u);
  EXPECT_FLOAT_EQ(enemy->probes[0].scaleX, 0.4f);
  EXPECT_LT(enemy->probes[11].scaleX, 1);
  EXPECT_FLOAT_EQ(enemy->probes[12].scaleX, 1);
  EXPECT_FLOAT_EQ(enemy->probes[14].scaleX, 1);
}

TEST_F(ShotTest, ShipVolleysLeaveBothGuns) {
  struct Case {
    int weapon, type;
    std::vector<int> dirs;
  };
  const Case cases[] = {
      {4, 4, {0, 0}}, {5, 5, {-3, 0, 0, 3}}, {6, 6, {0, 0}}, {8, 8, {0, 0}}, {2, 0, {}}};
  for (const Case& c : cases) {
    GShot::Free();
    GShot::Init();
    GShot::FireShip(c.weapon, 300, kTop + 200);
    std::vector<int> dirs;
    GShot::state.list.Each([&](const GShot& s) {
      EXPECT_EQ(s.type, c.type);
      EXPECT_NEAR(std::abs(s.x - s.vx - 300), 19, 0.01) << c.weapon;
      dirs.push_back(s.dir);
    });
    EXPECT_EQ(dirs, c.dirs) << c.weapon;
  }
  EXPECT_EQ(GShot::IsShotImage(GShot::state.bulletImage), 1);
  EXPECT_EQ(GShot::IsShotImage(nullptr), 0);
}

}  // namespace
