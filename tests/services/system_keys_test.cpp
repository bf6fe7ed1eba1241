// The keys that act on every screen, played headless through the real program: F11 and
// Alt+Enter switch the display, F7 to F10 step the volumes within 0..100, and every change
// lands in settings.ini; the title sees none of them, so Alt+Enter starts no game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/video.h"
#include "frontend/scripted_run.h"
#include "services/screenshot.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

using frontendtest::At;
using frontendtest::kTitle;

std::string SettingsText(const std::string& dir) {
  const std::vector<unsigned char> bytes = TempWorkDir::Read(dir + "/settings.ini");
  return std::string(bytes.begin(), bytes.end());
}

// `count` presses of the key, a tenth of a second apart, from the title on.
std::string Presses(const std::string& key, int count) {
  std::string script;
  for (int i = 0; i < count; ++i) script += At(kTitle + 100 * i, "press " + key);
  return script;
}

TEST(SystemKeys, SwitchTheDisplayAndTheTitleDoesNotSeeThem) {
  const struct {
    const char* name;
    std::string keys;
    const char* setting;
  } cases[] = {
      {"F11", At(kTitle, "press F11"), "fullscreen=1"},
      {"F11 twice", At(kTitle, "press F11") + At(kTitle + 100, "press F11"), "fullscreen=0"},
      {"Alt+Enter",
       At(kTitle, "down Left Alt") + At(kTitle + 50, "press Return") +
           At(kTitle + 100, "up Left Alt"),
       "fullscreen=1"},
      {"F9 twice", At(kTitle, "press F9") + At(kTitle + 100, "press F9"), "music_volume=80"},
      {"F8 at the top", At(kTitle, "press F8"), "effects_volume=100"},
      {"F7 eleven times", Presses("F7", 11), "effects_volume=0"},
      {"F7 eleven times, then F8", Presses("F7", 11) + At(kTitle + 1200, "press F8"),
       "effects_volume=10"},
      {"F10 after F9", At(kTitle, "press F9") + At(kTitle + 100, "press F10"), "music_volume=100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempWorkDir dir;
    const qextest::ProgramResult r =
        qextest::RunGame(dir.path(), c.keys + At(kTitle + 2000, "quit"), {"--windowed"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(frontendtest::Screens(r), (std::vector<std::string>{"splash", "caption", "title"}));
    EXPECT_NE(SettingsText(dir.path()).find(c.setting), std::string::npos)
        << SettingsText(dir.path());
  }
}

}  // namespace

namespace {

// Print Screen saves the frame as a new numbered file in the pictures folder, never replacing
// one; without a pictures folder the pictures go to the data folder. The cheat's F12 keeps
// writing screenshot.png in the working folder.
TEST(ScreenshotKey, NumberedFilesInThePicturesOrDataFolder) {
  namespace fs = std::filesystem;
  const std::string script = At(kTitle, "press PrintScreen") +
                             At(kTitle + 200, "press PrintScreen") + At(kTitle + 400, "quit");
  for (const bool pictures : {true, false}) {
    TempWorkDir dir;
    const std::string home = dir.path() + "/home";
    fs::create_directories(home + "/.config");
    if (pictures) fs::create_directories(home + "/Pictures");
    const std::string folder =
        pictures ? home + "/Pictures/qex/" : home + "/.local/share/qex/screenshots/";
    TempWorkDir::Write(folder + "qex-0001.png", {1, 2, 3});  // an older picture stays
    fs::create_directory_symlink(fs::path(QEX_BUILD_DIR) / "music", dir.path() + "/music");
    const qextest::ProgramResult r = qextest::RunGameAs(
        QEX_BINARY,
        "HOME=" + qextest::Quote(home) + " XDG_CONFIG_HOME= XDG_DATA_HOME= XDG_PICTURES_DIR=",
        dir.path(), script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(TempWorkDir::Read(folder + "qex-0001.png"), (std::vector<unsigned char>{1, 2, 3}));
    for (const char* name : {"qex-0002.png", "qex-0003.png"}) {
      plat::Pixmap pm;
      EXPECT_TRUE(plat::LoadPixmap(folder + name, pm)) << folder << name;
      EXPECT_EQ(pm.width, 640);
    }
    EXPECT_FALSE(fs::exists(dir.path() + "/screenshot.png"));
  }
}

TEST(ScreenshotKey, ThePicturesFolderOfUserDirs) {
  const struct {
    const char* text;
    const char* folder;
  } cases[] = {
      {"# a comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/h/Bilder"},
      {"XDG_PICTURES_DIR=\"/srv/pics\"\n", "/srv/pics"},
      {"XDG_PICTURES_DIR=\"relative\"\n", ""},
      {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GScreenshot::PicturesFromUserDirs(c.text, "/h"), c.folder) << c.text;
}

}  // namespace
