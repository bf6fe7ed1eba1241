// Waves: formations, and the reward for wiping one out.
#include "tests/enemies/enemy_fixture.h"

namespace enemytest {
namespace {

class Waves : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    GLevel::state.levelType = kLevelWalker;  // members start at once
  }
  static GWave* Launch(const char* kind, int pattern, const GParams& params = {}) {
    return GWave::Launch(GEnemy::KindOf(kind), 300, 1200, pattern, params);
  }
  static std::vector<GEnemy*> Members(GWave* w) {
    return std::vector<GEnemy*>(w->members.begin(), w->members.end());
  }
};

struct RewardCase {
  const char* name;
  const char* kind;
  int pattern;
  int levelType;
  int members;
  bool oneEscapes;
  int points;  // members' scores and the wave bonus
  int pickup;  // the pickup dropped, 0 none
};

const RewardCase kRewardCases[] = {
    {"fighters all killed", "fighter", 0, kLevelWalker, 3, false, 3 * 500 + 1000, 0},
    {"one fighter escapes", "fighter", 0, kLevelWalker, 3, true, 2 * 500, 0},
    {"lander: bonus only", "ringship", 1, kLevelLander, 4, false, 1000, 0},
    {"weapon pods drop the pickup", "weaponpod", 0, kLevelWalker, 6, false, 6 * 500, 4},
    {"rollships from the left edge", "rollship", 1, kLevelWalker, 6, false, 6 * 500 + 1000, 0},
    {"fighters from both edges", "fighter", 5, kLevelWalker, 4, false, 4 * 500 + 1000, 0},
};

// Every member killed: the bonus and the pickup come at the last kill; one member leaving
// alive spoils both.
TEST_F(Waves, AWipedOutWaveIsRewardedAtTheLastKill) {
  for (const RewardCase& c : kRewardCases) {
    SCOPED_TRACE(c.name);
    Restart();
    ClearEffects();
    GLevel::state.levelType = c.levelType;
    GWave* wave = Launch(c.kind, c.pattern, {4});
    ASSERT_NE(wave, nullptr);
    ASSERT_EQ(wave->size, c.members);
    Tick();  // the pods learn they belong to a wave
    GPlayer::score = 0;
    std::vector<GEnemy*> members = Members(wave);
    for (size_t i = 0; i < members.size(); ++i) {
      members[i]->x = 100.0f + i, members[i]->y = 1100.0f + i;
      if (c.oneEscapes && i == 1) {
        GEnemy::Remove(members[i]);
      } else {
        GEnemy::Destroy(members[i]);
      }
    }
    EXPECT_EQ(wave->x, 100.0f + members.size() - 1);  // the place of the last kill
    const int pickupsBefore = GPickup::Count();
    Tick();
    EXPECT_EQ(GWave::Count(), 0);
    EXPECT_EQ(GPlayer::score, c.points);
    ASSERT_EQ(GPickup::Count() - pickupsBefore, c.pickup != 0 ? 1 : 0);
    if (c.pickup != 0) {
      const GPickup* p = GPickup::state.list.Find([](const GPickup&) { return true; });
      EXPECT_EQ(p->kind, c.pickup);
      EXPECT_EQ(p->x, 100.0f + members.size() - 1);
    }
  }
}

// A formation that spawns nothing is rewarded in the first update, at the record's place.
TEST_F(Waves, AnEmptyWaveIsRewardedAtOnceWhereItWasPlaced) {
  GWave* wave = Launch("weaponpod", 2, {3});
  ASSERT_NE(wave, nullptr);
  EXPECT_EQ(wave->size, 0);
  Tick();
  EXPECT_EQ(GWave::Count(), 0);
  ASSERT_EQ(GPickup::Count(), 1);
  const GPickup* p = GPickup::state.list.Find([](const GPickup&) { return true; });
  EXPECT_EQ(p->kind, 3);
  EXPECT_EQ(p->x, 300);
  EXPECT_EQ(p->y, 1200);
}

TEST_F(Waves, OnlyBuiltKindsMakeWaves) {
  std::vector<int> kinds = {0, -1, GEnemy::kKindCount};
  for (int k = 1; k < GEnemy::kKindCount; ++k) {
    if (EnemyKind(k).create == nullptr) kinds.push_back(k);
  }
  for (int kind : kinds) EXPECT_EQ(GWave::Launch(kind, 0, 0, 0, {}), nullptr) << kind;
  EXPECT_EQ(GWave::Count(), 0);
}

// The level ends with members still in play: no wave is told, nothing dangles.
TEST_F(Waves, FreeWithMembersLeftTellsNoWave) {
  Launch("rollship", 0);
  GPlayer::score = 0;
  GEnemy::Free();
  EXPECT_EQ(GEnemy::Count(), 0);
  EXPECT_EQ(GWave::Count(), 0);
  EXPECT_EQ(GPlayer::score, 0);
  GEnemy::Init();
}

}  // namespace
}  // namespace enemytest
