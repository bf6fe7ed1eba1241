// The options screen from the title, worked with the keyboard alone and with the pad alone:
// what it changes is applied and lands in settings.ini, and Escape or B goes back.
#include "frontend/options_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/scripted_run.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

using frontendtest::At;
using frontendtest::kNext;
using frontendtest::kTitle;

std::string Settings(const std::string& dir) {
  const std::vector<unsigned char> bytes = TempWorkDir::Read(dir + "/settings.ini");
  return std::string(bytes.begin(), bytes.end());
}

// `count` presses of one key, or pushes of the stick, 100 ms apart from `ms` on.
std::string Repeat(int ms, const std::string& action, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += At(ms + 100 * i, action);
  return s;
}

std::string Push(int ms, int axis, int value, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) {
    s += At(ms + 200 * i, "joy axis " + std::to_string(axis) + " " + std::to_string(value));
    s += At(ms + 200 * i + 100, "joy axis " + std::to_string(axis) + " 0");
  }
  return s;
}

std::string Button(int ms, int b) {
  return At(ms, "joy button " + std::to_string(b) + " down") +
         At(ms + 100, "joy button " + std::to_string(b) + " up");
}

TEST(OptionsRun, KeyboardAloneAndPadAloneChangeAndLeave) {
  // The Options row is the seventh without the cheat file.
  const int options = kTitle + 1000, change = options + kNext;
  const std::string keyboard =
      Repeat(kTitle, "press Down", 6) + At(options, "press Return") +
      At(change, "press Left") +                                                  // music 90
      Repeat(change + 200, "press Down", 5) + At(change + 800, "press Return") +  // shake off
      At(change + 1000, "press Escape") + At(change + 1000 + kNext, "quit");
  const std::string pad = Push(kTitle, 1, 1, 6) + Button(options + 300, 0) +
                          Push(change, 0, -1, 2) +                                      // music 80
                          Push(change + 500, 1, 1, 4) + Push(change + 1400, 0, 1, 1) +  // vsync off
                          Button(change + 1800, 1) + At(change + 1800 + kNext, "quit");
  const struct {
    const char* name;
    std::string script, expected;
  } cases[] = {
      {"keyboard", keyboard, "music_volume=90\neffects_volume=100\nvsync=1\nscreen_shake=0\n"},
      {"pad", pad, "music_volume=80\neffects_volume=100\nvsync=0\nscreen_shake=1\n"},
  };
  for (const auto& c : cases) {
    TempWorkDir dir;
    const qextest::ProgramResult r = qextest::RunGame(dir.path(), c.script);
    ASSERT_EQ(r.exitCode, 0) << c.name << r.output;
    EXPECT_EQ(frontendtest::ScreensWithoutCaptions(r),
              (std::vector<std::string>{"splash", "title", "options", "title"}))
        << c.name;
    EXPECT_NE(Settings(dir.path()).find(c.expected), std::string::npos) << c.name << "\n"
                                                                        << Settings(dir.path());
  }
}

}  // namespace
