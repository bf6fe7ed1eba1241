// Pickups: the level commands that place them, falling in shooter levels, one collected per
// call, the returning power-ups of walker levels, and the kinds without a picture.
#include "effects/pickup.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "player/player_fixture.h"

namespace {

class PickupTest : public qextest::PlayerWorld {
 protected:
  void SetUp() override {
    PlayerWorld::SetUp();
    touch_ = qextest::SolidSquare(40);
  }
  int CollectAt(float x, float y) { return GPickup::Collect(touch_, x, y, 0, 0, 1, 1); }

  LIBImage* touch_ = nullptr;
};

TEST_F(PickupTest, CoinFallsInShooterLevelsAndKeepsFalling) {
  GLevel::Execute(kCmdBonus, {300, static_cast<int>(kTop) + 100});
  ASSERT_EQ(GPickup::Count(), 1);
  const GPickup& coin = *GPickup::state.list.Find([](const GPickup&) { return true; });
  EXPECT_EQ(coin.kind, GPickup::kBonus);
  for (int tick = 0; tick < 200; ++tick) GPickup::UpdateAll();
  EXPECT_FLOAT_EQ(coin.y, kTop + 100 + 500) << "below the view, still there";
  EXPECT_EQ(GPickup::Count(), 1);
  // Elsewhere it stays where it was placed.
  SetLevel(kLevelWalker);
  const GPickup* still = GPickup::Create(GPickup::kBonus, 300, 200);
  GPickup::UpdateAll();
  EXPECT_FLOAT_EQ(still->y, 200);
}

TEST_F(PickupTest, WeaponCommandPlacesKindsOneToSix) {
  struct Case {
    int kind;
    bool made;
  };
  for (const Case& c : {Case{1, true}, Case{6, true}, Case{0, false}, Case{7, false},
                        Case{-1, false}, Case{20, false}}) {
    GPickup::Free();
    GPickup::Init();
    GLevel::Execute(kCmdWeapon, {c.kind, 100, 200});
    EXPECT_EQ(GPickup::Count(), c.made ? 1 : 0) << c.kind;
  }
  GPickup::Free();
  EXPECT_EQ(GLevel::Handler(kCmdWeapon), nullptr);
  EXPECT_EQ(GLevel::Handler(kCmdBonus), nullptr);
}

TEST_F(PickupTest, OneCollectedPerCall) {
  GPickup::Create(GPickup::kBonus, 300, 200);
  GPickup::Create(GPickup::kBonus, 302, 201);
  EXPECT_EQ(CollectAt(300, 200), GPickup::kBonus);
  EXPECT_EQ(GPickup::Count(), 1);
  EXPECT_EQ(CollectAt(300, 200), GPickup::kBonus);
  EXPECT_EQ(GPickup::Count(), 0);
  EXPECT_EQ(CollectAt(300, 200), 0);
  EXPECT_GT(GDebris::Count(), 0);
  // Far away nothing is collected.
  GPickup::Create(4, 300, 200);
  EXPECT_EQ(CollectAt(300, 300), 0);
  EXPECT_EQ(CollectAt(300, 200), 4);
}

// In a walker level a taken power-up hides, is ignored while hidden, and returns 749 updates
// later (about 25 seconds, the tick it was taken in counting as the first).
TEST_F(PickupTest, WalkerPowerUpReturns) {
  SetLevel(kLevelWalker);
  GPickup::Create(2, 300, 200);
  EXPECT_EQ(CollectAt(300, 200), 2);
  EXPECT_EQ(GPickup::Count(), 1);
  for (int tick = 1; tick < 749; ++tick) {
    GPickup::UpdateAll();
    ASSERT_EQ(CollectAt(300, 200), 0) << "tick " << tick;
  }
  GPickup::UpdateAll();
  EXPECT_EQ(CollectAt(300, 200), 2);
  // A coin goes for good in every level type.
  GPickup::Create(GPickup::kBonus, 300, 200);
  EXPECT_EQ(CollectAt(300, 200), GPickup::kBonus);
  EXPECT_EQ(GPickup::Count(), 1);
}

// Only the coin and the six weapons have a picture; any other kind (0 for no pickup, a wave's
// or a pod's number out of range) creates nothing, so nothing invisible is ever collected.
TEST_F(PickupTest, KindsWithoutAPictureCreateNothing) {
  SetLevel(kLevelWalker);
  struct Case {
    int kind;
    bool made;
  };
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{6, true}, Case{7, false},
                        Case{19, false}, Case{20, true}, Case{21, false}, Case{-1, false}}) {
    GPickup::Free();
    GPickup::Init();
    EXPECT_EQ(GPickup::Create(c.kind, 100, 100) != nullptr, c.made) << c.kind;
    EXPECT_EQ(GPickup::Count(), c.made ? 1 : 0) << c.kind;
    EXPECT_EQ(CollectAt(100, 100), c.made ? c.kind : 0) << c.kind;
  }
}

}  // namespace
