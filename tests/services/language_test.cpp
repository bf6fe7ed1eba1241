#include "services/language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "services/gfont.h"
#include "support/headless.h"

namespace {

// The environment of one case: the variables it sets, every other one unset.
std::map<std::string, std::string> env;
const char* FakeGetenv(const char* name) {
  const auto it = env.find(name);
  return it == env.end() ? nullptr : it->second.c_str();
}

TEST(GLanguageTest, TheEnvironmentNamesTheLanguage) {
  const struct {
    std::map<std::string, std::string> vars;
    const char* want;
  } kCases[] = {
      {{}, "en"},
      {{{"LANG", "de_DE.UTF-8"}}, "de"},
      {{{"LANG", "fr_CA"}}, "fr"},
      {{{"LANG", "es"}}, "es"},
      {{{"LANG", "it_IT@euro"}}, "it"},
      {{{"LANG", "pt_BR.UTF-8"}}, "en"},  // a language the game does not have
      {{{"LANG", "C.UTF-8"}}, "en"},
      // LC_MESSAGES over LANG, LC_ALL over both, LANGUAGE over all.
      {{{"LANG", "de_DE"}, {"LC_MESSAGES", "fr_FR"}}, "fr"},
      {{{"LANG", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "es_ES"}}, "es"},
      {{{"LC_ALL", "es_ES"}, {"LANGUAGE", "it"}}, "it"},
      // LANGUAGE is a list: the first the game has wins; an empty variable counts as unset.
      {{{"LANGUAGE", "pt:sv:de"}, {"LANG", "fr_FR"}}, "de"},
      {{{"LANGUAGE", "pt"}, {"LANG", "fr_FR"}}, "fr"},
      {{{"LANGUAGE", ""}, {"LANG", "it_IT"}}, "it"},
      // The plain locale is English, whatever comes after it.
      {{{"LC_ALL", "C"}, {"LANG", "de_DE"}}, "en"},
      {{{"LANG", "POSIX"}}, "en"},
  };
  for (const auto& c : kCases) {
    env = c.vars;
    std::string shown;
    for (const auto& [k, v] : c.vars) shown += k + "=" + v + " ";
    EXPECT_STREQ(GLanguage::kLanguages[GLanguage::FromEnvironment(FakeGetenv)].code, c.want)
        << shown;
  }
}

class GLanguageFontTest : public ::testing::Test {
 protected:
  void SetUp() override { qextest::OpenHeadlessDisplay(); }
  void TearDown() override {
    GFont::Free();
    GLanguage::choice = GLanguage::kAuto;
  }
};

// The chosen table is shown; a line it leaves empty (the worlds' names) is shown in English;
// every language's menu and its own name fit the screen in the game's font.
TEST_F(GLanguageFontTest, TheChosenTableFallsBackToEnglishLineByLine) {
  const struct {
    int language;
    const char* start;
  } kCases[] = {
      {0, "START GAME"}, {1, "SPIEL STARTEN"}, {2, "JOUER"}, {3, "EMPEZAR"}, {4, "GIOCA"}};
  for (const auto& c : kCases) {
    GLanguage::choice = c.language;
    GFont::Init();
    EXPECT_EQ(GFont::Line(2), c.start);
    EXPECT_EQ(GFont::Line(1), "QEX");
    EXPECT_EQ(GFont::Line(21), "CLAY-ROCK");
    EXPECT_EQ(GFont::Line(110), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    for (int n = 2; n <= 16; ++n) EXPECT_LT(GFont::LineWidth(n), 600) << c.start << " line " << n;
    EXPECT_LT(GFont::Width(GLanguage::kLanguages[c.language].name), 300);
    GFont::Free();
  }
}

}  // namespace
