// The program as the player starts it, run headless with a script: splash, title, the way
// through the screens and back, and how it ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/video.h"
#include "frontend/scripted_run.h"
#include "services/config.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

using frontendtest::At;
using frontendtest::kNext;
using frontendtest::kTitle;

// Pixels of the picture inside the box that pass the test.
int CountPixels(const plat::Pixmap& pm, int x0, int y0, int x1, int y1,
                const std::function<bool(const uint8_t*)>& test) {
  int n = 0;
  for (int y = y0; y < y1 && y < pm.height; ++y)
    for (int x = x0; x < x1 && x < pm.width; ++x) n += test(pm.At(x, y)) ? 1 : 0;
  return n;
}

bool NearWhite(const uint8_t* p) { return p[0] > 235 && p[1] > 235 && p[2] > 235; }
// The colour of the menu rows, (255, 255, 64) and (255, 255, 192) on the selected row.
bool MenuYellow(const uint8_t* p) { return p[0] > 225 && p[1] > 225 && p[2] < 120; }

plat::Pixmap LoadShot(const std::string& path) {
  plat::Pixmap pm;
  EXPECT_TRUE(plat::LoadPixmap(path, pm)) << path;
  return pm;
}

// Screenshots that a person can look at after the run.
std::string ShotPath(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(QEX_BUILD_DIR) / "frontend-shots";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

class ProgramTest : public ::testing::Test {
 protected:
  TempWorkDir dir_;
};

TEST_F(ProgramTest, StartsThroughTheSplashToTheTitleAndQuitSavesTheSettings) {
  const std::string splash = dir_.path() + "/splash.png", title = dir_.path() + "/title.png";
  const std::string script = At(700, "screenshot " + splash) + At(kTitle, "screenshot " + title) +
                             At(kTitle + 100, "quit");
  const qextest::ProgramResult r = qextest::RunGame(dir_.path(), script);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(frontendtest::Screens(r), (std::vector<std::string>{"splash", "caption", "title"}));

  // The publisher's splash: a white screen with the logo.
  const plat::Pixmap s = LoadShot(splash);
  EXPECT_GT(CountPixels(s, 0, 0, s.width, s.height, NearWhite), s.width * s.height / 2);
  // The title's loop drew the menu rows below the title picture.
  const plat::Pixmap t = LoadShot(title);
  EXPECT_GT(CountPixels(t, 150, 228, 490, 400, MenuYellow), 300);

  ASSERT_TRUE(frontendtest::LoadSavedConfig(dir_.path()));
  EXPECT_EQ(GConfig::highestLevel, 0);
  EXPECT_EQ(GConfig::musicOn, 1);
}

TEST_F(ProgramTest, CheatFileOpensEveryLevelAndTheHighestLevelIsSaved) {
  TempWorkDir::Write(dir_.path() + "/" + GConfig::kCheatFileName, {});
  const qextest::ProgramResult r = qextest::RunGame(dir_.path(), At(kTitle, "quit"));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  ASSERT_TRUE(frontendtest::LoadSavedConfig(dir_.path()));
  EXPECT_EQ(GConfig::highestLevel, 13);
}

TEST_F(ProgramTest, WithoutTheMusicFolderTheStartReportsTheMissingTitleTrack) {
  const qextest::ProgramResult r = qextest::RunGame(dir_.path(), "", {}, /*withMusic=*/false);
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("Failed to load file:\nmusic/title.ogg"), std::string::npos) << r.output;
  EXPECT_EQ(frontendtest::Screens(r), (std::vector<std::string>{"splash", "caption", "title"}));
}

// The colour the title tells a failed save in.
bool ProblemRed(const uint8_t* p) {
  return std::abs(p[0] - 255) < 8 && std::abs(p[1] - 96) < 8 && std::abs(p[2] - 64) < 8;
}

// Another user runs the game (as root, permissions bind only another user): "" when that can
// be done here, else why not.
std::string OtherUserPrefix(std::string& whyNot) {
  if (geteuid() != 0) return "";
  const std::string prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  const qextest::ProgramResult probe = qextest::RunCommand("/", prefix + "true");
  if (probe.exitCode != 0) whyNot = "cannot run a program as user nobody here: " + probe.output;
  return prefix;
}

// A folder the game may read but not write. Everything the game needs is copied into the
// test's own folder, so the run does not depend on where the build lies (another user may not
// enter it).
TEST_F(ProgramTest, InAReadOnlyFolderTheFailedSaveIsToldAndTheOldSettingsStay) {
  namespace fs = std::filesystem;
  std::string whyNot;
  const std::string asOther = OtherUserPrefix(whyNot);
  if (!whyNot.empty()) GTEST_SKIP() << whyNot;
  const std::string ro = dir_.path() + "/ro", out = dir_.path() + "/out";
  const std::string binary = dir_.path() + "/bin/qex";
  fs::create_directories(ro);
  fs::create_directories(out);
  fs::create_directories(dir_.path() + "/bin");
  fs::copy_file(QEX_BINARY, binary);
  fs::copy(fs::path(QEX_BUILD_DIR) / "music", ro + "/music");
  GConfig::Defaults();
  GConfig::highestLevel = 5;
  frontendtest::SaveConfigTo(ro);
  const std::vector<unsigned char> before = TempWorkDir::Read(ro + "/config.dat");
  std::ofstream(out + "/script.txt")
      << At(kTitle, "screenshot ../out/title.png") << At(kTitle + 100, "quit");
  const fs::perms readAndEnter = fs::perms::owner_read | fs::perms::owner_exec |
                                 fs::perms::others_read | fs::perms::others_exec;
  fs::permissions(dir_.path(), fs::perms::owner_all | readAndEnter);
  fs::permissions(dir_.path() + "/bin", fs::perms::owner_all | readAndEnter);
  fs::permissions(binary, fs::perms::owner_all | readAndEnter);
  fs::permissions(out, fs::perms::all);
  for (const std::string& readOnly : {ro, ro + "/music"}) fs::permissions(readOnly, readAndEnter);
  const qextest::ProgramResult r = qextest::RunCommand(
      ro, asOther + qextest::Quote(binary) +
              " --headless --seed 1 --script ../out/script.txt --trace ../out/trace.jsonl");
  for (const std::string& readOnly : {ro, ro + "/music"})
    fs::permissions(readOnly, fs::perms::owner_all);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("qex: could not save the settings to config.dat: Permission denied"),
            std::string::npos)
      << r.output;
  EXPECT_EQ(TempWorkDir::Read(ro + "/config.dat"), before);
  // The title says so along its top edge.
  const plat::Pixmap title = LoadShot(out + "/title.png");
  EXPECT_GT(CountPixels(title, 0, 0, title.width, 28, ProblemRed), 200);
}

// Title, level select, level 1, pause, Escape, the high scores, and the title again.
TEST_F(ProgramTest, FromTheTitleThroughALevelBackToTheTitle) {
  frontendtest::WriteLevel(dir_.path(), 1, frontendtest::ShortLevel());
  const std::string titleShot = ShotPath("title.png"), selectShot = ShotPath("levelselect.png");
  std::filesystem::remove(titleShot);
  std::filesystem::remove(selectShot);
  const int select = kTitle + kNext, play = select + 4500, scores = play + 1500;
  const std::string script =
      At(kTitle, "screenshot " + titleShot) + At(kTitle + 100, "press Return") +
      At(select, "screenshot " + selectShot) + At(select + 100, "press Return") +
      At(play, "press P") + At(play + 500, "press Escape") + At(play + 600, "press Escape") +
      At(scores, "press Return") + At(scores + kNext, "quit");
  const qextest::ProgramResult r = qextest::RunGame(dir_.path(), script);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(
      frontendtest::ScreensWithoutCaptions(r),
      (std::vector<std::string>{"splash", "title", "levelselect", "game", "highscores", "title"}));
  const std::vector<std::string> ticks = qextest::TraceLinesWith(r, "\"levelTick\"");
  ASSERT_FALSE(ticks.empty());
  EXPECT_EQ(frontendtest::TraceInt(ticks.front(), "level"), 1);
  EXPECT_TRUE(std::filesystem::exists(titleShot));
  EXPECT_TRUE(std::filesystem::exists(selectShot));
}

}  // namespace
