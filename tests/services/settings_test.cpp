#include "services/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "services/language.h"
#include "support/temp_dir.h"

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { GSettings::Defaults(); }
  void TearDown() override { GSettings::Defaults(); }
  TempWorkDir dir_;
};

TEST_F(SettingsTest, SavesAndLoadsEveryValue) {
  GSettings::fullscreen = 0;
  GSettings::musicVolume = 40;
  GSettings::effectsVolume = 0;
  GSettings::vsync = 0;
  GSettings::renderer = "software";
  ASSERT_TRUE(GSettings::Save());
  GSettings::Defaults();
  GSettings::Load();
  EXPECT_EQ(GSettings::fullscreen, 0);
  EXPECT_EQ(GSettings::musicVolume, 40);
  EXPECT_EQ(GSettings::effectsVolume, 0);
  EXPECT_EQ(GSettings::vsync, 0);
  EXPECT_EQ(GSettings::renderer, "software");
}

// The language is kept by its code and chooses the game's texts; "auto" leaves the choice to
// the environment; anything else keeps what was there.
TEST_F(SettingsTest, TheLanguageIsKeptByItsCode) {
  GSettings::ChooseLanguage(3);
  ASSERT_TRUE(GSettings::Save());
  GSettings::Defaults();
  EXPECT_EQ(GLanguage::choice, GLanguage::kAuto);
  GSettings::Load();
  EXPECT_EQ(GSettings::language, "es");
  EXPECT_EQ(GLanguage::choice, 3);
  for (const char* text : {"language=", "language=xx", "language=ES", "language=es_ES"}) {
    GSettings::Parse(text);
    EXPECT_EQ(GLanguage::choice, 3) << text;
  }
  GSettings::Parse("language=auto");
  EXPECT_EQ(GLanguage::choice, GLanguage::kAuto);
  EXPECT_EQ(GSettings::language, "auto");
}

// A line that is not a known name with a whole number in range keeps that setting's default.
TEST_F(SettingsTest, BadLinesKeepTheDefaults) {
  for (const char* text :
       {"music_volume=101", "music_volume=-1", "music_volume=", "music_volume=5x",
        "music_volume = 5", "music_volume=99999999999", "MUSIC_VOLUME=5", "music_volume",
        "fullscreen=2", "vsync=yes", "\xff\xfe=1", "", "renderer=", "renderer=Open GL",
        "renderer=../gl", "renderer=averyveryverylongname"}) {
    SCOPED_TRACE(text);
    GSettings::Defaults();
    GSettings::Parse(text);
    EXPECT_EQ(GSettings::musicVolume, GSettings::kMaxVolume);
    EXPECT_EQ(GSettings::fullscreen, 1);
    EXPECT_EQ(GSettings::vsync, 1);
    EXPECT_EQ(GSettings::renderer, "auto");
  }
  GSettings::Parse("# comment\r\nmusic_volume=7\r\nunknown=3\nvsync=0");
  EXPECT_EQ(GSettings::musicVolume, 7);
  EXPECT_EQ(GSettings::vsync, 0);
}

// Only a plain file is read: a folder or a named pipe (which would block the start) is not.
TEST_F(SettingsTest, LoadReadsOnlyAPlainFile) {
  std::filesystem::create_directory(GSettings::kFileName);
  GSettings::Load();
  std::filesystem::remove(GSettings::kFileName);
  ASSERT_EQ(mkfifo(GSettings::kFileName, 0600), 0);
  GSettings::Load();
  EXPECT_EQ(GSettings::musicVolume, GSettings::kMaxVolume);
}

}  // namespace
