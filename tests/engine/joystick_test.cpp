// The self-calibrating joystick axes and the button states, on the injected joystick 0.
#include "engine/joystick.h"

#include <gtest/gtest.h>

#include "engine/platform/input.h"
#include "engine/platform/system.h"

namespace {

// Raw axis values are injected into joystick 0, LIBJoystick::Init takes the current ones as the
// centre, and each Update turns the raw state into scaled axes and button states. The calibration
// and button states are static, so they last from one Update to the next, and TearDown disables
// the joystick as well as resetting the platform input.
class LIBJoystickTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::ResetInput(); }
  void TearDown() override {
    plat::ResetInput();
    LIBJoystick::Disable();
  }
  static float XAfter(float raw) {
    plat::InjectJoyAxis(0, raw);
    LIBJoystick::Update();
    return LIBJoystick::x;
  }
  // The axes must be injected before Init, because Init reads them as the centre and needs a
  // joystick to be present.
  static void StartCentredAt(float x, float y) {
    plat::InjectJoyAxis(0, x);
    plat::InjectJoyAxis(1, y);
    LIBJoystick::Init();
  }
};

TEST_F(LIBJoystickTest, WithoutAJoystickUpdateLeavesEverythingAtRest) {
  LIBJoystick::Init();
  EXPECT_EQ(LIBJoystick::available, 0);
  LIBJoystick::Update();
  EXPECT_EQ(LIBJoystick::x, 0.0f);
  EXPECT_EQ(LIBJoystick::y, 0.0f);
  for (int i = 0; i < LIBJoystick::kButtons; ++i) {
    EXPECT_EQ(LIBJoystick::down[i], 0);
    EXPECT_EQ(LIBJoystick::hit[i], 0);
  }
}

// A fresh range reaches 0.25 to each side of the centre. The dead zone ends at 0.33 * 0.25 =
// 0.0825 and full deflection starts at 0.66 * 0.25 = 0.165, so 0.12375, halfway between, gives
// 0.5.
TEST_F(LIBJoystickTest, DeadZoneAndFullDeflectionOfAFreshCalibration) {
  const struct {
    float raw, x;
  } cases[] = {{0, 0},    {0.05f, 0},    {0.0825f, 0},       {0.12375f, 0.5f}, {0.165f, 1},
               {0.2f, 1}, {-0.0825f, 0}, {-0.12375f, -0.5f}, {-0.165f, -1}};
  for (const auto& c : cases) {
    StartCentredAt(0, 0);
    EXPECT_NEAR(XAfter(c.raw), c.x, 1e-3) << c.raw;
  }
}

TEST_F(LIBJoystickTest, AFullPushWidensTheRangeForLaterReadings) {
  StartCentredAt(0, 0);
  EXPECT_EQ(XAfter(1.0f), 1.0f);
  EXPECT_EQ(LIBJoystick::maxX, 1.0f);
  // With maxX at 1.0 the dead zone reaches 0.33, so a reading that was full deflection before now
  // gives 0.
  EXPECT_EQ(XAfter(0.165f), 0.0f);  // now inside the wider dead zone
  EXPECT_EQ(XAfter(1.0f), 1.0f);
  EXPECT_EQ(LIBJoystick::minX, -0.25f);  // the other side is unchanged
}

TEST_F(LIBJoystickTest, OffCentreStartAndTheYAxis) {
  StartCentredAt(0.1f, -0.2f);
  EXPECT_FLOAT_EQ(LIBJoystick::centreX, 0.1f);
  EXPECT_FLOAT_EQ(LIBJoystick::minY, -0.45f);
  EXPECT_EQ(XAfter(0.1f), 0.0f);
  // The thresholds sit at 0.33 of the edge plus 0.66 of the centre, so an off-centre start
  // reaches full deflection slightly before two thirds of the way.
  plat::InjectJoyAxis(1, -0.2f);
  LIBJoystick::Update();
  EXPECT_EQ(LIBJoystick::y, 0.0f);
  // The upper edge is -0.2 + 0.25 = 0.05, so full deflection starts at 0.66 * 0.05 + 0.33 * -0.2 =
  // -0.033.
  plat::InjectJoyAxis(1, -0.033f);
  LIBJoystick::Update();
  EXPECT_NEAR(LIBJoystick::y, 1.0f, 1e-3);
}

TEST_F(LIBJoystickTest, ButtonsAreHitOnlyInTheirFirstHeldTick) {
  StartCentredAt(0, 0);
  plat::InjectJoyButton(3, true);
  const int expectedHits[] = {1, 0, 0};
  for (int tick = 0; tick < 3; ++tick) {
    LIBJoystick::Update();
    EXPECT_EQ(LIBJoystick::down[3], 1);
    EXPECT_EQ(LIBJoystick::heldTicks[3], tick + 1);
    EXPECT_EQ(LIBJoystick::hit[3], expectedHits[tick]);
  }
  plat::InjectJoyButton(3, false);
  // This Update has to see the released button, which sets heldTicks back to 0 and lets the next
  // press count as a hit.
  LIBJoystick::Update();
  EXPECT_EQ(LIBJoystick::heldTicks[3], 0);
  plat::InjectJoyButton(3, true);
  LIBJoystick::Update();
  EXPECT_EQ(LIBJoystick::hit[3], 1);
  EXPECT_EQ(LIBJoystick::down[2], 0);
  // The button is still injected as down, yet after Disable an Update reports it as up.
  LIBJoystick::Disable();
  LIBJoystick::Update();
  EXPECT_EQ(LIBJoystick::down[3], 0);
}

}  // namespace
