// The power crystals: picked up one at a time, carried home to the landed ship's hatch, scored
// once, flown to their slot of the status line; the set is complete only with all three.
#include "player/crystal.h"

#include <gtest/gtest.h>

#include <vector>

#include "player/hud.h"
#include "player/player_fixture.h"

namespace {

using qextest::PlayerWorld;

constexpr float kShipX = 1000, kShipY = 500;  // where the man's ship stands
constexpr float kHatchX = kShipX + 80, kHatchY = kShipY - 80;

class CrystalTest : public PlayerWorld {
 protected:
  void SetUp() override {
    PlayerWorld::SetUp();
    SetLevel(kLevelWalker);
    GLevel::state.levelWidth = 4000;
    GLevel::state.levelHeight = 600;
    GCamera::state.cameraX = 800;
    GCamera::state.cameraY = 0;
    GPlayer::startX = kShipX;
    GPlayer::startY = kShipY;
    GPlayer::score = 0;
    man_ = qextest::SolidSquare(24);
  }

  // The man's picture at his position: his feet stand 35 pixels below where a crystal floats.
  void TouchAt(float x, float y) {
    GPlayer::x = x;
    GPlayer::y = y + 35;
    GCrystal::Touch(man_, x, y, 0, 0, 1, 1);
  }
  // He stands by the hatch until the carried crystal leaves him and the flying one arrives.
  static void WalkHome() {
    GPlayer::x = kHatchX;
    GPlayer::y = kHatchY + 35;
    for (int tick = 0; tick < 400 && (GCrystal::state.carried || GCrystal::state.flying); ++tick) {
      GCrystal::UpdateAll();
    }
    ASSERT_EQ(GCrystal::state.carried, nullptr);
    ASSERT_EQ(GCrystal::state.flying, nullptr);
  }

  LIBImage* man_ = nullptr;
};

TEST_F(CrystalTest, ScoresOnceAndFliesToItsSlot) {
  GCrystal* far = GCrystal::Add(3, 2000, 300);
  GCrystal::Add(1, 600, 300);
  GCrystal* second = GCrystal::Add(2, 610, 300);
  TouchAt(605, 300);
  EXPECT_EQ(GCrystal::state.carried, second) << "of two touched at once, the later one";
  TouchAt(2000, 300);
  EXPECT_EQ(GCrystal::state.carried, second) << "one crystal at a time";
  EXPECT_NE(GCrystal::state.carried, far);

  GPlayer::x = kHatchX;
  GPlayer::y = kHatchY + 35;
  int tick = 0;
  while (GCrystal::state.carried != nullptr && tick < 400) {
    ++tick;
    GCrystal::UpdateAll();
    EXPECT_EQ(GPlayer::score, GCrystal::state.carried != nullptr ? 0 : GCrystal::kReturnPoints);
  }
  ASSERT_EQ(GCrystal::state.flying, second);
  EXPECT_LT(std::abs(second->x - kHatchX), 64);
  EXPECT_LT(std::abs(second->y - kHatchY), 80);
  // It flies to the middle slot, at the top of the view, while the man walks away.
  GPlayer::x = 300;
  float slotX = 0, slotY = 0;
  GCrystal::SlotPosition(1, slotX, slotY);
  EXPECT_FLOAT_EQ(slotX, GCamera::state.cameraX + 320);
  EXPECT_FLOAT_EQ(slotY, GCamera::state.cameraY + 26);
  float lastX = second->x, lastY = second->y;
  while (GCrystal::state.flying != nullptr && tick < 400) {
    ++tick;
    lastX = second->x;
    lastY = second->y;
    GCrystal::UpdateAll();
  }
  EXPECT_LE(std::abs(lastX - slotX) + std::abs(lastY - slotY), 20 + 15);
  EXPECT_EQ(GCrystal::state.returned[1], 1);
  EXPECT_EQ(GCrystal::state.returned[0], 0);
  EXPECT_EQ(GHud::crystalReturned(1), 1);
  EXPECT_EQ(GCrystal::Count(), 2);
  EXPECT_EQ(GCrystal::state.allReturned, 0);
  EXPECT_EQ(GPlayer::score, GCrystal::kReturnPoints) << "scored once";
}

TEST_F(CrystalTest, OnlyAllThreeCompleteTheSet) {
  struct Case {
    std::vector<int> numbers;
    int placed, allReturned;
  };
  const Case cases[] = {
      {{1, 2, 3}, 3, 1},
      {{1, 2}, 2, 0},
      {{3, 3, 1}, 3, 0},
      {{0, 4, -1, 2, 1, 3}, 3, 1},
  };
  for (const Case& c : cases) {
    GCrystal::Free();
    GCrystal::Init();
    float x = 100;
    for (int n : c.numbers) {
      GCrystal::Add(n, x, 300);
      x += 200;
    }
    ASSERT_EQ(GCrystal::Count(), c.placed);
    std::vector<float> where;
    GCrystal::state.list.Each([&](const GCrystal& crystal) { where.push_back(crystal.x); });
    for (float at : where) {
      TouchAt(at, 300);
      ASSERT_NE(GCrystal::state.carried, nullptr) << at;
      WalkHome();
    }
    EXPECT_EQ(GCrystal::Count(), 0);
    EXPECT_EQ(GCrystal::state.allReturned, c.allReturned) << c.numbers.size() << " placed";
  }
}

// A crystal brought home while the one before it is still flying to its slot flies beside it:
// both count as returned, and the set completes.
TEST_F(CrystalTest, TwoCrystalsFlyingAtOnceBothArrive) {
  GCrystal::Add(1, kHatchX, kHatchY);
  GCrystal::Add(2, kHatchX + 10, kHatchY);
  GCrystal::Add(3, kHatchX + 20, kHatchY);
  for (const float at : {kHatchX, kHatchX + 10}) {
    TouchAt(at, kHatchY);
    ASSERT_NE(GCrystal::state.carried, nullptr);
    GCrystal::UpdateAll();  // it is at the hatch already
    ASSERT_EQ(GCrystal::state.carried, nullptr);
  }
  ASSERT_NE(GCrystal::state.flying, nullptr);
  TouchAt(kHatchX + 20, kHatchY);
  WalkHome();
  EXPECT_EQ(GCrystal::Count(), 0);
  EXPECT_EQ(GCrystal::state.returned[0] + GCrystal::state.returned[1] + GCrystal::state.returned[2],
            3);
  EXPECT_EQ(GCrystal::state.allReturned, 1);
  EXPECT_EQ(GPlayer::score, 3 * GCrystal::kReturnPoints);
}

}  // namespace
