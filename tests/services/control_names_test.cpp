// The names the hints and screens give the player's controls.
#include "services/control_names.h"

#include <gtest/gtest.h>

#include "engine/platform/input.h"
#include "services/gfont.h"
#include "services/ginput.h"
#include "support/headless.h"

namespace {

// The device settings and bound keys are static state that the tests change, so SetUp starts each
// test from the default keys under method 0, and TearDown clears the input and puts method 2 back.
class ControlNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qextest::OpenHeadlessDisplay();
    GFont::Init();
    plat::ResetInput();
    GInput::defaultKeys = 1;
    GInput::controlMethod = 0;
  }
  void TearDown() override {
    plat::ResetInput();
    GFont::Free();
    GInput::defaultKeys = 1;
    GInput::controlMethod = 2;
  }
};

TEST_F(ControlNamesTest, KeyNames) {
  // Letters and digits are looked up by their own character code. A code without a name, such as
  // 250, comes back as its number in brackets.
  const struct {
    int vk;
    const char* name;
  } cases[] = {{32, "SPACE"}, {13, "ENTER"},     {38, "UP"},    {162, "CTRL"},
               {'W', "W"},    {'7', "7"},        {116, "F5"},   {100, "KEYPAD 4"},
               {188, ","},    {107, "KEYPAD +"}, {250, "(250)"}};
  for (const auto& c : cases) EXPECT_EQ(GControlNames::KeyName(c.vk), c.name) << c.vk;
}

// The steps build on each other, so their order matters: a device switched on earlier is still
// there in the later expectations.
TEST_F(ControlNamesTest, HintsNameTheKeysOfThePlayersDevices) {
  const std::string hint = "Hold {FIRE} to Shoot, {JUMP} to Jump";
  EXPECT_EQ(GControlNames::Expand(hint), "Hold SPACE to Shoot, UP to Jump");
  EXPECT_EQ(GControlNames::Expand("{MOVE} to Steer"), "ARROWS to Steer");
  GInput::controlMethod = 2;
  EXPECT_EQ(GControlNames::Expand(hint), "Hold SPACE or CLICK to Shoot, UP or RIGHT CLICK to Jump");
  EXPECT_EQ(GControlNames::Expand("{LEFTRIGHT} to Walk"), "ARROWS or MOUSE to Walk");
  plat::AttachVirtualJoystick();  // a pad comes before the mouse
  EXPECT_EQ(GControlNames::Expand(hint), "Hold SPACE or A to Shoot, UP or B to Jump");
  GInput::defaultKeys = 0;
  // The slots run up, down, left, right, fire, jump. So {MOVE} gives the first four, W S A D,
  // {LEFTRIGHT} gives A & D, {FIRE} gives K and {JUMP} gives J.
  const int slots[GInput::kSlotCount] = {'W', 'S', 'A', 'D', 'K', 'J'};
  for (int i = 0; i < GInput::kSlotCount; ++i) GInput::keySlots[i] = slots[i];
  GInput::controlMethod = 1;
  EXPECT_EQ(GControlNames::Expand(hint), "Hold K or A to Shoot, J or B to Jump");
  EXPECT_EQ(GControlNames::Expand("{MOVE}"), "W S A D or STICK");
  EXPECT_EQ(GControlNames::Expand("{LEFTRIGHT}"), "A & D or STICK");
  // A word in braces that is not a known control stays as written, braces included.
  EXPECT_EQ(GControlNames::Expand("no {WORD} here"), "no {WORD} here");
}

// The level hints and the pause's question stay inside the view with every device named.
TEST_F(ControlNamesTest, TheLongestHintsFitTheView) {
  GInput::controlMethod = 2;
  // These are line numbers of the text table, so they have to follow it when lines are added or
  // moved.
  for (int line : {40, 41, 42, 60, 61, 63, 80, 81, 122, 123, 176}) {
    const std::string text = GControlNames::Expand(GFont::Line(line));
    EXPECT_LE(GFont::Width(text), 600) << text << " " << GFont::Width(text);
  }
}

}  // namespace
