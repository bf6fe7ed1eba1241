// The key configuration screen: which keys it takes for which slot, when it closes, what
// Reset and Cancel leave behind, and a configuration done in the running program.
#include "services/key_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/input.h"
#include "frontend/scripted_run.h"
#include "services/ginput.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

using frontendtest::At;
using frontendtest::kTitle;

constexpr int kEscape = 27, kP = 80, kF1 = 112, kF12 = 123;

class KeyConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ResetInput();
    for (int& k : GKeyConfig::editedKeys) k = 0;
    GKeyConfig::slot = 0;
    GKeyConfig::acceptDelay = 0;
    GKeyConfig::reset = GKeyConfig::cancel = GKeyConfig::done = 0;
  }
  void TearDown() override { plat::ResetInput(); }
  static void Press(int vk) {
    plat::InjectKey(vk, true);
    plat::InjectKey(vk, false);
  }
  // A press, then the ticks until the screen asks for the next key (or closes).
  static void Enter(int vk) {
    Press(vk);
    for (int t = 0; t <= GKeyConfig::kAcceptTicks && !GKeyConfig::done; ++t)
      GKeyConfig::AcceptKeys();
  }
};

TEST_F(KeyConfigTest, AKeyOfAnEarlierSlotIsIgnored) {
  Enter('W');
  ASSERT_EQ(GKeyConfig::slot, 1);
  Press('W');  // wanted for DOWN as well
  GKeyConfig::AcceptKeys();
  EXPECT_EQ(GKeyConfig::acceptDelay, 0);  // still waiting for DOWN
  EXPECT_EQ(GKeyConfig::slot, 1);
  Press('W');
  Press('S');  // in the same tick: the free key is taken
  GKeyConfig::AcceptKeys();
  EXPECT_EQ(GKeyConfig::editedKeys[1], 'S');
  EXPECT_EQ(GKeyConfig::acceptDelay, 1);
}

TEST_F(KeyConfigTest, EscapePAndTheFunctionKeysCannotBeAssigned) {
  for (int vk : {kEscape, kP, kF1, 117, kF12}) {
    EXPECT_TRUE(GKeyConfig::Reserved(vk)) << vk;
    Press(vk);
    GKeyConfig::AcceptKeys();
    EXPECT_EQ(GKeyConfig::acceptDelay, 0) << vk;
  }
  for (int vk : {79, 81, 111, 124, 162}) EXPECT_FALSE(GKeyConfig::Reserved(vk)) << vk;
}

TEST_F(KeyConfigTest, ClosesTenTicksAfterTheSixthKey) {
  for (int vk : {'W', 'S', 'A', 'D'}) Enter(vk);
  Enter('K');
  ASSERT_EQ(GKeyConfig::slot, 5);
  Press('L');
  GKeyConfig::AcceptKeys();
  ASSERT_EQ(GKeyConfig::acceptDelay, 1);
  for (int t = 1; t < GKeyConfig::kAcceptTicks; ++t) GKeyConfig::AcceptKeys();
  EXPECT_EQ(GKeyConfig::done, 0);
  GKeyConfig::AcceptKeys();
  EXPECT_EQ(GKeyConfig::done, 1);
  EXPECT_EQ(GKeyConfig::slot, 5);
  EXPECT_EQ(std::vector<int>(GKeyConfig::editedKeys, GKeyConfig::editedKeys + 6),
            (std::vector<int>{'W', 'S', 'A', 'D', 'K', 'L'}));
}

// Reset goes back to the fixed mapping but keeps the stored slots; Cancel keeps whatever
// mapping there was; finishing stores the edited keys.
TEST_F(KeyConfigTest, ResetCancelAndDoneDecideTheMapping) {
  const int stored[6] = {'I', 'K', 'J', 'L', 'F', 'G'};
  const int edited[6] = {'W', 'S', 'A', 'D', 'Q', 'E'};
  struct Case {
    int defaultBefore, reset, cancel, defaultAfter;
    const int* slotsAfter;
  };
  const Case cases[] = {
      {0, 1, 0, 1, stored}, {0, 0, 1, 0, stored}, {1, 0, 1, 1, stored}, {1, 0, 0, 0, edited}};
  for (const Case& c : cases) {
    GInput::defaultKeys = c.defaultBefore;
    for (int i = 0; i < 6; ++i) GInput::keySlots[i] = stored[i];
    for (int i = 0; i < 6; ++i) GKeyConfig::editedKeys[i] = edited[i];
    GKeyConfig::reset = c.reset;
    GKeyConfig::cancel = c.cancel;
    GKeyConfig::done = !c.reset && !c.cancel;
    GKeyConfig::Apply();
    EXPECT_EQ(GInput::defaultKeys, c.defaultAfter);
    EXPECT_EQ(std::vector<int>(GInput::keySlots, GInput::keySlots + 6),
              std::vector<int>(c.slotsAfter, c.slotsAfter + 6));
  }
  GInput::defaultKeys = 1;
  for (int& k : GInput::keySlots) k = 0;
}

// From the title: "Configure Keys", six keys with a repeat and reserved keys in between, and
// the new mapping is what the settings file keeps. Clicking "Cancel Changes" keeps the old
// custom mapping and "Reset to Defaults" goes back to the fixed one, keeping the slots; the keys
// pressed after the click reach the title, not the closed screen.
TEST(KeyConfigRun, KeysChosenOnTheScreenAreSaved) {
  const int keys = kTitle + 1600;
  const std::string toScreen = At(kTitle, "press Down") + At(kTitle + 200, "press Down") +
                               At(kTitle + 400, "press Down") + At(kTitle + 600, "press Return");
  std::string later;  // the rest of a full mapping, after a click
  int t = keys + 2500;
  for (const char* key : {"S", "A", "D", "K", "L"}) {
    later += At(t, std::string("press ") + key);
    t += 500;
  }
  const std::vector<int> custom = {'I', 'K', 'J', 'L', 'F', 'G'};
  // The pad alone: three pushes down the title to "Configure Keys" and A.
  std::string padToScreen;
  for (int i = 0; i < 3; ++i)
    padToScreen +=
        At(kTitle + 200 * i, "joy axis 1 1") + At(kTitle + 200 * i + 100, "joy axis 1 0");
  padToScreen += At(kTitle + 600, "joy button 0 down") + At(kTitle + 700, "joy button 0 up");
  auto pad = [](int ms, int button) {
    return At(ms, "joy button " + std::to_string(button) + " down") +
           At(ms + 100, "joy button " + std::to_string(button) + " up");
  };
  struct Case {
    std::string script;
    int defaultKeys;
    std::vector<int> slots;
  };
  const Case cases[] = {
      {toScreen + At(keys, "press W") + At(keys + 500, "press W") + At(keys + 1000, "press S") +
           At(keys + 1500, "press A") + At(keys + 2000, "press D") + At(keys + 2500, "press F5") +
           At(keys + 2600, "press F12") + At(keys + 2700, "press P") + At(keys + 3000, "press K") +
           At(keys + 3500, "press L") + At(keys + 5500, "quit"),
       0,
       {'W', 'S', 'A', 'D', 'K', 'L'}},
      {toScreen + At(keys, "press W") + At(keys + 500, "mouse 320 378") +
           At(keys + 700, "click left") + later + At(t + 500, "quit"),
       0, custom},
      {toScreen + At(keys, "press W") + At(keys + 500, "mouse 320 350") +
           At(keys + 700, "click left") + later + At(t + 500, "quit"),
       1, custom},
      // The keyboard alone: Escape cancels, F1 resets; neither is taken as a binding.
      {toScreen + At(keys, "press W") + At(keys + 500, "press Escape") + later +
           At(t + 500, "quit"),
       0, custom},
      {toScreen + At(keys, "press W") + At(keys + 500, "press F1") + later + At(t + 500, "quit"), 1,
       custom},
      // The pad alone: B cancels, Y resets, and the stick with A works the buttons.
      {padToScreen + pad(keys, 1) + later + At(t + 500, "quit"), 0, custom},
      {padToScreen + pad(keys, 3) + later + At(t + 500, "quit"), 1, custom},
      {padToScreen + At(keys, "joy axis 1 1") + At(keys + 100, "joy axis 1 0") +
           At(keys + 200, "joy axis 1 1") + At(keys + 300, "joy axis 1 0") + pad(keys + 400, 0) +
           later + At(t + 500, "quit"),
       0, custom},
  };
  for (const Case& c : cases) {
    TempWorkDir dir;
    GConfig::Defaults();
    GInput::defaultKeys = 0;
    for (int i = 0; i < 6; ++i) GInput::keySlots[i] = custom[i];
    frontendtest::SaveConfigTo(dir.path());
    const qextest::ProgramResult r = qextest::RunGame(dir.path(), c.script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    SCOPED_TRACE(c.script);
    EXPECT_EQ(frontendtest::ScreensWithoutCaptions(r),
              (std::vector<std::string>{"splash", "title", "keyconfig", "title"}));
    ASSERT_TRUE(frontendtest::LoadSavedConfig(dir.path()));
    EXPECT_EQ(GInput::defaultKeys, c.defaultKeys);
    EXPECT_EQ(std::vector<int>(GInput::keySlots, GInput::keySlots + 6), c.slots);
  }
  GConfig::Defaults();
}

}  // namespace
