// The polled input state kept by the platform: key names, held keys and press counts, the
// sided modifier keys, typed characters, the mouse and the pointer that reads it per tick.
#include "engine/platform/input.h"

#include <gtest/gtest.h>

#include "engine/platform/system.h"
#include "engine/pointer.h"

namespace {

// Each test feeds events in through the plat::Inject functions and reads them back through the
// polling calls. Held state is a level that lasts until the release, while presses and typed
// characters are used up by reading them. That state is global, so the fixture resets it before
// and after each test. The last test goes one layer up, where LIBPointer::Update turns the polled
// mouse into per-tick movement and button values.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::ResetInput(); }
  void TearDown() override { plat::ResetInput(); }
};

// Letter names match in either case ("P" and "p" both give 80), and unknown or empty names give
// -1. Two names may share a code, as Return and Keypad Enter share 13.
TEST_F(InputTest, SdlKeyNamesGiveTheClassicKeyCodes) {
  const struct {
    const char* name;
    int vk;
  } cases[] = {
      {"Left", 37},        {"Up", 38},         {"Right", 39},
      {"Down", 40},        {"Space", 32},      {"Return", 13},
      {"Escape", 27},      {"Backspace", 8},   {"Tab", 9},
      {"Delete", 46},      {"PageUp", 33},     {"Home", 36},
      {"P", 80},           {"p", 80},          {"A", 65},
      {"Z", 90},           {"0", 48},          {"9", 57},
      {"F1", 112},         {"F12", 123},       {"Keypad 0", 96},
      {"Keypad 9", 105},   {"Left Ctrl", 162}, {"Right Ctrl", 163},
      {"Left Shift", 160}, {"Right Alt", 165}, {"Keypad Enter", 13},
      {"Jump", -1},        {"", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::KeyFromName(c.name), c.vk) << c.name;
}

TEST_F(InputTest, PressesAreCountedUntilReadAndHeldStateFollowsTheKey) {
  plat::InjectKey(37, true);
  plat::InjectKey(37, false);
  plat::InjectKey(37, true);
  EXPECT_TRUE(plat::KeyDown(37));
  // Down, up, down makes two presses, since releases are not counted. Reading clears the count, so
  // the second read gives 0.
  EXPECT_EQ(plat::KeyHits(37), 2);
  EXPECT_EQ(plat::KeyHits(37), 0);
  plat::InjectKey(37, false);
  EXPECT_FALSE(plat::KeyDown(37));
  EXPECT_FALSE(plat::KeyDown(39));
  // Codes outside the table are ignored, never out of bounds.
  plat::InjectKey(-1, true);
  // kKeyCount is the first code past the end of the table.
  plat::InjectKey(plat::kKeyCount, true);
  EXPECT_FALSE(plat::KeyDown(-1));
  EXPECT_EQ(plat::KeyHits(plat::kKeyCount), 0);
}

TEST_F(InputTest, EitherSideOfAModifierHoldsTheSidelessCode) {
  plat::InjectKey(162, true);  // left Ctrl
  EXPECT_TRUE(plat::KeyDown(17));
  plat::InjectKey(163, true);  // right Ctrl
  plat::InjectKey(162, false);
  // Code 17 stays held as long as either side is down, so releasing the left key alone must not
  // release it.
  EXPECT_TRUE(plat::KeyDown(17));
  EXPECT_FALSE(plat::KeyDown(162));
  plat::InjectKey(163, false);
  EXPECT_FALSE(plat::KeyDown(17));
  // Each side's press counts for code 17, even though the right key went down while 17 was already
  // held.
  EXPECT_EQ(plat::KeyHits(17), 2);
  plat::InjectKey(160, true);
  EXPECT_TRUE(plat::KeyDown(16));
  EXPECT_FALSE(plat::KeyDown(18));
}

TEST_F(InputTest, FlushDiscardsPressesClicksAndTypingButNotHeldKeys) {
  plat::InjectKey(32, true);
  plat::InjectChar('q');
  plat::InjectMouseButton(1, true);
  plat::FlushInput();
  EXPECT_EQ(plat::KeyHits(32), 0);
  EXPECT_EQ(plat::GetChar(), 0);
  EXPECT_EQ(plat::MouseHits(1), 0);
  // A flush drops what is waiting to be read but not the levels, so a key held across it still
  // reads as down without a new press.
  EXPECT_TRUE(plat::KeyDown(32));
  EXPECT_TRUE(plat::MouseDown(1));
}

TEST_F(InputTest, TypedCharactersComeOutInOrderWithControlKeysAmongThem) {
  plat::InjectChar('H');
  plat::InjectKey(8, true);  // Backspace also types character 8
  plat::InjectChar(0xE9);
  // A value above 255 must come back whole, so characters cannot be stored as single bytes.
  plat::InjectChar(0x20AC);
  plat::InjectKey(13, true);
  EXPECT_EQ(plat::GetChar(), 'H');
  EXPECT_EQ(plat::GetChar(), 8);
  EXPECT_EQ(plat::GetChar(), 0xE9);
  EXPECT_EQ(plat::GetChar(), 0x20AC);
  EXPECT_EQ(plat::GetChar(), 13);
  // Zero means that no typed character is waiting.
  EXPECT_EQ(plat::GetChar(), 0);
  plat::InjectKey(65, true);  // letters type through text input, not through the key
  EXPECT_EQ(plat::GetChar(), 0);
}

TEST_F(InputTest, MouseStaysInTheViewAndButtonsCountPresses) {
  // Positions are clamped to a 640 by 480 view: -5 becomes 0, 900 becomes 479 and, below, 700
  // becomes 639.
  plat::InjectMouseMove(-5, 900);
  EXPECT_EQ(plat::MouseX(), 0);
  EXPECT_EQ(plat::MouseY(), 479);
  plat::InjectMouseMove(700, 10);
  EXPECT_EQ(plat::MouseX(), 639);
  plat::InjectMouseButton(2, true);
  plat::InjectMouseButton(2, false);
  plat::InjectMouseButton(2, true);
  EXPECT_TRUE(plat::MouseDown(2));
  EXPECT_FALSE(plat::MouseDown(1));
  EXPECT_EQ(plat::MouseHits(2), 2);
  EXPECT_EQ(plat::MouseHits(2), 0);
  // Buttons 0 and 4 fall just outside the accepted numbers and leave no trace.
  plat::InjectMouseButton(0, true);
  plat::InjectMouseButton(4, true);
  EXPECT_FALSE(plat::MouseDown(0));
  EXPECT_FALSE(plat::MouseDown(4));
  EXPECT_EQ(plat::MouseHits(4), 0);
}

TEST_F(InputTest, InjectedJoystickBecomesJoystickZero) {
  EXPECT_EQ(plat::JoyCount(), 0);
  EXPECT_EQ(plat::JoyAxis(0), 0.0f);
  // The first injection is enough to make the joystick count 1. Axis values are clamped, so 2.0
  // reads as 1.0, and an axis never injected rests at 0.
  plat::InjectJoyAxis(0, 2.0f);
  plat::InjectJoyAxis(1, -0.5f);
  plat::InjectJoyButton(15, true);
  // Button 15 is the last one accepted, so 16 is dropped.
  plat::InjectJoyButton(16, true);
  EXPECT_EQ(plat::JoyCount(), 1);
  EXPECT_EQ(plat::JoyAxis(0), 1.0f);
  EXPECT_EQ(plat::JoyAxis(1), -0.5f);
  EXPECT_EQ(plat::JoyAxis(2), 0.0f);
  EXPECT_TRUE(plat::JoyButton(15));
  EXPECT_FALSE(plat::JoyButton(0));
  EXPECT_FALSE(plat::JoyButton(16));
}

TEST_F(InputTest, PointerReadsMovementAndButtonsOncePerTick) {
  // Movement is measured from the pointer's previous position, which plat::ResetInput is not
  // relied on to clear. Starting from 0 makes dx exactly 100.
  LIBPointer::x = LIBPointer::y = 0;
  plat::InjectMouseMove(100, 50);
  plat::InjectMouseButton(1, true);
  LIBPointer::Update();
  EXPECT_EQ(LIBPointer::dx, 100);
  EXPECT_EQ(LIBPointer::dy, 50);
  EXPECT_EQ(LIBPointer::moved, 1);
  EXPECT_EQ(LIBPointer::leftDown, 1);
  EXPECT_EQ(LIBPointer::leftHit, 1);
  // With no new input the movement and the hit vanish after one tick, while the held button
  // remains.
  LIBPointer::Update();
  EXPECT_EQ(LIBPointer::moved, 0);
  EXPECT_EQ(LIBPointer::leftHit, 0);
  EXPECT_EQ(LIBPointer::leftDown, 1);
  // Re-centring without keeping the movement: the next tick measures from the centre.
  LIBPointer::MoveTo(320, 240, 0);
  EXPECT_EQ(LIBPointer::dx, 0);
  EXPECT_EQ(plat::MouseX(), 320);
  plat::InjectMouseMove(330, 240);
  LIBPointer::Update();
  EXPECT_EQ(LIBPointer::dx, 10);
  // A last argument of 1 adds the jump to the tick's movement: dx was 10, and going from 330 to
  // 300 adds -30, giving -20. dy goes from 0 to 10.
  LIBPointer::MoveTo(300, 250, 1);
  EXPECT_EQ(LIBPointer::dx, 10 - 30);
  EXPECT_EQ(LIBPointer::dy, 10);
}

}  // namespace
