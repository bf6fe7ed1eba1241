// The high-score table: where a score goes in, the name as it is typed, and a name entered in
// the running program.
#include "frontend/high_scores.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/input.h"
#include "frontend/scripted_run.h"
#include "services/config.h"
#include "services/gfont.h"
#include "support/headless.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

using frontendtest::At;

std::vector<int> TableScores() {
  std::vector<int> s;
  for (const GHighScore& e : GConfig::highScores) s.push_back(e.score);
  return s;
}

TEST(HighScoreTable, AScoreGoesBelowEveryEntryItDoesNotBeat) {
  const std::vector<int> defaults = {1000000, 900000, 800000, 700000, 600000,
                                     500000,  400000, 300000, 200000, 100000};
  struct Case {
    int score, place;
    std::vector<int> table;
  };
  const Case cases[] = {
      {100000, -1, defaults},  // equal to the tenth: not in
      {100001,
       9,
       {1000000, 900000, 800000, 700000, 600000, 500000, 400000, 300000, 200000, 100001}},
      {1000000,
       1,
       {1000000, 1000000, 900000, 800000, 700000, 600000, 500000, 400000, 300000, 200000}},
      {5000000,
       0,
       {5000000, 1000000, 900000, 800000, 700000, 600000, 500000, 400000, 300000, 200000}},
      {0, -1, defaults},
  };
  for (const Case& c : cases) {
    GConfig::DefaultHighScores();
    EXPECT_EQ(GHighScores::InsertScore(c.score), c.place) << c.score;
    EXPECT_EQ(TableScores(), c.table) << c.score;
    if (c.place >= 0) {
      EXPECT_EQ(GConfig::highScores[c.place].name, "");
    }
  }
  // The entries below a new best moved down with their names; the old tenth is gone.
  GConfig::DefaultHighScores();
  GHighScores::InsertScore(5000000);
  EXPECT_EQ(GConfig::highScores[1].name, "Tobek");
  EXPECT_EQ(GConfig::highScores[9].name, "Wenna");
  GConfig::DefaultHighScores();
}

class NameEntryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    qextest::OpenHeadlessDisplay();
    GFont::Init();
  }
  static void TearDownTestSuite() { GFont::Free(); }
  void SetUp() override {
    plat::FlushInput();
    GConfig::DefaultHighScores();
    GHighScores::entryIndex = GHighScores::InsertScore(150000);
    GHighScores::name.clear();
  }
  void TearDown() override {
    plat::FlushInput();
    GConfig::DefaultHighScores();
    GHighScores::entryIndex = -1;
  }
  // Types the text, one character a tick, as the screen takes them.
  static void Type(const std::string& text) {
    for (char ch : text) plat::InjectChar(static_cast<unsigned char>(ch));
    for (size_t i = 0; i < text.size(); ++i) GHighScores::TypeName();
  }
  // A key press as the keyboard gives it: Backspace also types its control character.
  static void Press(int vk) {
    plat::InjectKey(vk, true);
    plat::InjectKey(vk, false);
  }
};

TEST_F(NameEntryTest, TidyKeepsTheFirstFourteenDrawableCharactersWithoutOuterSpaces) {
  const struct {
    const char* typed;
    const char* kept;
  } cases[] = {{"  Ann  ", "Ann"},
               {"Ann Bee", "Ann Bee"},
               {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMN"},
               {"A~B#C", "ABC"},  // no glyph for ~ or #
               {"   ", ""}};
  for (const auto& c : cases) EXPECT_EQ(GHighScores::TidyName(c.typed), c.kept) << c.typed;
}

TEST_F(NameEntryTest, TypedNameGoesIntoTheTableRowAndSpacesNeverStay) {
  Type("Zed Quux");
  EXPECT_EQ(GHighScores::name, "ZedQuux");  // trimmed every tick, so the space went at once
  EXPECT_EQ(GConfig::highScores[GHighScores::entryIndex].name, "ZedQuux");
  Type("1234567890");
  EXPECT_EQ(GHighScores::name, "ZedQuux1234567");
}

TEST_F(NameEntryTest, EachErasePressRemovesOneCharacter) {
  Type("Abcdef");
  Press(8);  // Backspace: its typed character must not be kept either
  GHighScores::TypeName();
  EXPECT_EQ(GHighScores::name, "Abcde");
  Press(46);  // Delete, twice in one tick
  Press(46);
  GHighScores::TypeName();
  EXPECT_EQ(GHighScores::name, "Abc");
  Press(37);  // left arrow
  GHighScores::TypeName();
  EXPECT_EQ(GHighScores::name, "Ab");
}

TEST_F(NameEntryTest, AnEmptyNameBecomesUnknown) {
  const int row = GHighScores::entryIndex;
  GHighScores::CommitName();
  EXPECT_EQ(GConfig::highScores[row].name, "UNKNOWN");
  EXPECT_EQ(GHighScores::entryIndex, -1);
  EXPECT_EQ(GHighScores::playerScore, -1);
}

// After a game whose score beats the table the player types a name, which is saved; Enter
// with nothing typed saves "UNKNOWN". With a pad the stick picks the letters and A or Start
// ends the entry.
TEST(HighScoreRun, NameEnteredAfterAGameIsSaved) {
  const int play = frontendtest::kTitle + 6000;  // level 1 runs by now (--level skips the menu)
  const int scores = play + 1500;
  auto stick = [](int ms, int axis, int value) {
    return At(ms, "joy axis " + std::to_string(axis) + " " + std::to_string(value)) +
           At(ms + 100, "joy axis " + std::to_string(axis) + " 0");
  };
  // B (one down), added (right); then A and one up from it: 9, still being picked. The last
  // case takes the B away again (left) and ends on the 9.
  const std::string picked = stick(scores, 1, 1) + stick(scores + 200, 0, 1) +
                             stick(scores + 400, 1, -1) + stick(scores + 600, 1, -1);
  const std::string enter = At(scores + 1500, "press Return");
  const struct {
    std::string typing, ending;
    const char* saved;
  } cases[] = {
      {At(scores, "type Zed~Quux 12345678901"), enter, "ZedQuux1234567"},
      {"", enter, "UNKNOWN"},
      {picked, At(scores + 1500, "joy button 0 down") + At(scores + 1600, "joy button 0 up"), "B9"},
      {picked + stick(scores + 800, 0, -1),
       At(scores + 1500, "joy button start down") + At(scores + 1600, "joy button start up"),
       "9"},
  };
  for (const auto& c : cases) {
    TempWorkDir dir;
    // A table of negative scores, which the game's score of 0 beats.
    GConfig::Defaults();
    for (int i = 0; i < GConfig::kHighScoreCount; ++i) GConfig::highScores[i].score = -1 - i;
    frontendtest::SaveConfigTo(dir.path());
    frontendtest::WriteLevel(dir.path(), 1, frontendtest::ShortLevel());
    const std::string script = At(play, "press P") + At(play + 400, "press Escape") +
                               At(play + 500, "press Escape") + c.typing + c.ending +
                               At(scores + 2000, "press Return") + At(scores + 3500, "quit");
    const qextest::ProgramResult r = qextest::RunGame(dir.path(), script, {"--level", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(frontendtest::ScreensWithoutCaptions(r),
              (std::vector<std::string>{"splash", "game", "highscores", "title"}));
    ASSERT_TRUE(frontendtest::LoadSavedConfig(dir.path()));
    EXPECT_EQ(GConfig::highScores[0].score, 0);
    EXPECT_EQ(GConfig::highScores[0].name, c.saved) << c.typing;
    EXPECT_EQ(GConfig::highScores[9].score, -9);  // the old tenth dropped out
  }
  GConfig::Defaults();
}

}  // namespace
