// The keys that act on every screen, played headless through the real program: F11 and
// Alt+Enter switch the display and the choice lands in settings.ini; neither is seen by the
// title, so Alt+Enter starts no game.
#include <gtest/gtest.h>

#include <string>

#include "frontend/scripted_run.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

using frontendtest::At;
using frontendtest::kTitle;

std::string SettingsText(const std::string& dir) {
  const std::vector<unsigned char> bytes = TempWorkDir::Read(dir + "/settings.ini");
  return std::string(bytes.begin(), bytes.end());
}

TEST(SystemKeys, SwitchTheDisplayAndTheTitleDoesNotSeeThem) {
  const struct {
    const char* name;
    std::string keys;
    const char* fullscreen;
  } cases[] = {
      {"F11", At(kTitle, "press F11"), "fullscreen=1"},
      {"F11 twice", At(kTitle, "press F11") + At(kTitle + 100, "press F11"), "fullscreen=0"},
      {"Alt+Enter",
       At(kTitle, "down Left Alt") + At(kTitle + 50, "press Return") +
           At(kTitle + 100, "up Left Alt"),
       "fullscreen=1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempWorkDir dir;
    const qextest::ProgramResult r =
        qextest::RunGame(dir.path(), c.keys + At(kTitle + 1000, "quit"), {"--windowed"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(frontendtest::Screens(r), (std::vector<std::string>{"splash", "caption", "title"}));
    EXPECT_NE(SettingsText(dir.path()).find(c.fullscreen), std::string::npos)
        << SettingsText(dir.path());
  }
}

}  // namespace
