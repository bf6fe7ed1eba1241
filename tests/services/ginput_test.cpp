/*
 * Feeds made-up key, pad and mouse events to the platform layer and checks the axes and the fire
 * and jump flags that come out. Nothing changes until GInput::Update runs, so a test injects its
 * events first and then calls Read, which updates and returns the result. Injected keys and
 * buttons stay down until they are released, so later steps in a test see the earlier ones too.
 */
#include "services/ginput.h"

#include <gtest/gtest.h>

#include "engine/joystick.h"
#include "engine/platform/input.h"
#include "engine/pointer.h"
#include "support/headless.h"

namespace {

constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kSpace = 32, kRCtrl = 163;

class GInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qextest::OpenHeadlessDisplay();
    plat::ResetInput();
    GInput::defaultKeys = 1;
    GInput::Init();
    GInput::Update();  // settle the pointer's first reading
  }
  void TearDown() override {
    plat::ResetInput();
    GInput::Free();
  }
  static void Method(int m) { GInput::SetControlMethod(m); }
  // Fire and jump compare as on or off, since any nonzero value counts as pressed.
  struct Controls {
    float x, y;
    int fire, jump;
    bool operator==(const Controls& o) const {
      return x == o.x && y == o.y && (fire != 0) == (o.fire != 0) && (jump != 0) == (o.jump != 0);
    }
  };
  static Controls Read() {
    GInput::Update();
    return {GInput::axisX, GInput::axisY, GInput::fire, GInput::jump};
  }
};

// Up only steers here: it gives y -1 and no jump. Right Ctrl and Space both fire, and J is not
// bound.
TEST_F(GInputTest, KeyboardWithDefaultKeysNeverJumps) {
  Method(0);
  plat::InjectKey(kRight, true);
  plat::InjectKey(kUp, true);
  plat::InjectKey(kRCtrl, true);
  EXPECT_EQ(Read(), (Controls{1, -1, 1, 0}));
  plat::InjectKey(kLeft, true);  // both ways cancel
  plat::InjectKey(kDown, true);
  EXPECT_EQ(Read(), (Controls{0, 0, 1, 0}));
  plat::InjectKey(kRCtrl, false);
  plat::InjectKey(kSpace, true);
  plat::InjectKey('J', true);
  EXPECT_EQ(Read(), (Controls{0, 0, 1, 0}));
}

TEST_F(GInputTest, KeyboardWithConfiguredSlots) {
  Method(0);
  GInput::defaultKeys = 0;
  // In slot order these are up, down, left, right, fire and jump, so A gives x -1, S gives y 1 and
  // J jumps. Space no longer fires, as K has that slot.
  const int slots[GInput::kSlotCount] = {'W', 'S', 'A', 'D', 'K', 'J'};
  for (int i = 0; i < GInput::kSlotCount; ++i) GInput::keySlots[i] = slots[i];
  plat::InjectKey('A', true);
  plat::InjectKey('S', true);
  plat::InjectKey('J', true);
  plat::InjectKey(kRight, true);  // the arrows mean nothing now
  plat::InjectKey(kSpace, true);
  EXPECT_EQ(Read(), (Controls{-1, 1, 0, 1}));
  plat::InjectKey('K', true);
  EXPECT_EQ(Read(), (Controls{-1, 1, 1, 1}));
}

TEST_F(GInputTest, JoystickAxesAndEvenOddButtons) {
  Method(1);
  plat::InjectJoyAxis(0, 0);
  plat::InjectJoyAxis(1, 0);
  // Init takes the stick's present position as its centre, so the axes must be set to rest before
  // it and moved only after.
  LIBJoystick::Init();  // centre on the resting stick
  plat::InjectJoyAxis(0, 1.0f);
  // Even buttons fire and odd ones jump: 4 fires, 7 jumps. Button 4 is released before 7 is
  // pressed so that each shows alone.
  plat::InjectJoyButton(4, true);
  Controls c = Read();
  EXPECT_FLOAT_EQ(c.x, 1.0f);
  EXPECT_FLOAT_EQ(c.y, 0.0f);
  EXPECT_TRUE(c.fire);
  EXPECT_FALSE(c.jump);
  plat::InjectJoyButton(4, false);
  plat::InjectJoyButton(7, true);
  c = Read();
  EXPECT_FALSE(c.fire);
  EXPECT_TRUE(c.jump);
}

// Ten pixels from the centre are a full deflection: 5 to the right gives 0.5, and 30 up would give
// -3 but is held at -1. Each update puts the pointer back at 320, 240, so the next one measures
// from there and a resting mouse reads zero.
TEST_F(GInputTest, MouseMovementGivesAxesAndIsRecentredInPlay) {
  for (int method : {2, 3}) {
    Method(method);
    GInput::ShowPointer(0);  // playing: the pointer is kept at the centre
    Read();
    plat::InjectMouseMove(320 + 5, 240 - 30);
    plat::InjectMouseButton(1, true);
    plat::InjectMouseButton(2, true);
    const Controls moved = Read();
    EXPECT_FLOAT_EQ(moved.x, 0.5f) << method;
    EXPECT_FLOAT_EQ(moved.y, -1.0f) << method;  // clamped
    EXPECT_TRUE(moved.fire);
    EXPECT_TRUE(moved.jump);
    EXPECT_EQ(LIBPointer::x, 320);
    EXPECT_EQ(LIBPointer::y, 240);
    // Holding the mouse still gives no movement.
    const Controls still = Read();
    EXPECT_FLOAT_EQ(still.x, 0.0f);
    EXPECT_FLOAT_EQ(still.y, 0.0f);
    plat::InjectMouseButton(1, false);
    plat::InjectMouseButton(2, false);
  }
}

// The bound keys and a connected pad steer whatever the method; the mouse only under its own.
TEST_F(GInputTest, KeysAndPadAlwaysSteerTheMouseOnlyUnderTheMouseMethods) {
  plat::InjectJoyAxis(1, 0);
  LIBJoystick::Init();
  for (int method = 0; method < GInput::kMethodCount; ++method) {
    Method(method);
    GInput::ShowPointer(0);
    Read();
    // The key gives x, stick axis 1 gives y and button 0 fires, so one reading shows both devices
    // at work.
    plat::InjectKey(kRight, true);
    plat::InjectJoyAxis(1, 1.0f);
    plat::InjectJoyButton(0, true);
    Controls c = Read();
    EXPECT_EQ(c, (Controls{1, 1, 1, 0})) << method;
    plat::InjectKey(kRight, false);
    plat::InjectJoyAxis(1, 0);
    plat::InjectJoyButton(0, false);
    // With the key and pad released, whatever is still read must come from the mouse. Ten pixels
    // left and button 2 give x -1 and a jump under methods 2 and 3, and nothing under 0 and 1.
    plat::InjectMouseMove(320 - 10, 240);
    plat::InjectMouseButton(2, true);
    c = Read();
    const bool mouse = method >= 2;
    EXPECT_EQ(c, (Controls{mouse ? -1.0f : 0.0f, 0, 0, mouse ? 1 : 0})) << method;
    plat::InjectMouseButton(2, false);
    // Back to the centre, so that this move does not carry over into the next method's turn.
    plat::InjectMouseMove(320, 240);
  }
}

// Method 1 is set first because it is valid and differs from each bad value, so any change would
// show.
TEST_F(GInputTest, ControlMethodOutsideTheFourIsIgnored) {
  for (int bad : {-1, 4, 7}) {
    GInput::controlMethod = 1;
    GInput::SetControlMethod(bad);
    EXPECT_EQ(GInput::controlMethod, 1) << bad;
  }
}

}  // namespace
