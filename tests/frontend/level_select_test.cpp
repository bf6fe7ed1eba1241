// The level select: which levels are open, where the entries sit and how they are labelled,
// and choosing a level in the running program.
#include "frontend/level_select.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/scripted_run.h"
#include "services/config.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

using frontendtest::At;
using frontendtest::kNext;
using frontendtest::kTitle;

// Entries count from 0, so last 3 means level 4 is open. The expected values round the highest
// level down to a multiple of three and keep it within 0 to 12: 5 gives 3, 13 gives 12, -7 gives
// 0.
TEST(LevelSelectLayout, OpenRangeEndsAtTheFirstLevelOfTheFurthestWorld) {
  // Highest level reached -> the last open entry (level - 1).
  const struct {
    int highest, last;
  } cases[] = {{0, 0},
               {2, 0},
               {3, 3},
               {4, 3},
               {5, 3},
               {9, 9},
               {12, 12},
               {13, 12},
               // A damaged settings file must not open entries beyond the map.
               {99, 12},
               {-7, 0}};
  for (const auto& c : cases) {
    GConfig::highestLevel = c.highest;
    EXPECT_EQ(GLevelSelect::LastOpen(), c.last) << "highest " << c.highest;
  }
  // The setting is static and shared by the whole test process, so it is put back for the tests
  // that follow.
  GConfig::highestLevel = 0;
}

TEST(LevelSelectLayout, ThirdLevelsAreTheWorldCirclesAndTheLastIsFourX) {
  const std::vector<std::string> labels = {"1-1", "1-2", "1-3", "2-1", "2-2", "2-3", "3-1",
                                           "3-2", "3-3", "4-1", "4-2", "4-3", "4-X"};
  for (int i = 0; i < GLevelSelect::kEntries; ++i) {
    EXPECT_EQ(GLevelSelect::Label(i), labels[i]);
    // Entries 2, 5, 8 and 11 have a circle; the last one, 12, leaves remainder 0 and has none. The
    // labels list must hold at least kEntries names, or the line above reads past its end.
    EXPECT_EQ(GLevelSelect::EntryPlace(i).diameter > 0, i % 3 == 2) << "entry " << i;
  }
  const GLevelSelect::Place second = GLevelSelect::EntryPlace(5);
  EXPECT_EQ(second.x, 481);
  EXPECT_EQ(second.y, 105);
  EXPECT_EQ(second.diameter, 82);
  EXPECT_EQ(GLevelSelect::EntryPlace(12).x, 150);
}

class LevelSelectRunTest : public ::testing::Test {
 protected:
  TempWorkDir dir_;
};

// Steps past the open range stay on its last entry; Return or a click anywhere starts the
// selected level.
TEST_F(LevelSelectRunTest, ChoosesAnOpenLevelOnly) {
  // With highest 5 the last open entry is 3, so six steps down stop there and start level 4. With
  // highest 4, two steps stay inside the range and reach entry 2, level 3. With the cheat file
  // fourteen steps stop at entry 12, level 13.
  struct Case {
    int highest;
    bool cheat;
    int downs;
    const char* choose;
    int level;
  };
  const Case cases[] = {{0, false, 3, "press Return", 1},
                        {5, false, 6, "press Return", 4},
                        {4, false, 2, "click left", 3},
                        {0, true, 14, "press Space", 13}};
  for (const Case& c : cases) {
    TempWorkDir dir;
    GConfig::Defaults();
    GConfig::highestLevel = c.highest;
    frontendtest::SaveConfigTo(dir.path());
    if (c.cheat) TempWorkDir::Write(dir.path() + "/" + GConfig::kCheatFileName, {});
    frontendtest::WriteLevel(dir.path(), c.level, frontendtest::ShortLevel());

    const int select = kTitle + kNext;
    std::string script = At(kTitle, "press Return");
    for (int i = 0; i < c.downs; ++i) script += At(select + 100 * i, "press Down");
    // The last step down comes at select + 100 * (downs - 1), so the choice follows it by 200 ms.
    const int chosen = select + 100 * c.downs + 100;
    script += At(chosen, c.choose) + At(chosen + 5000, "quit");
    const qextest::ProgramResult r = qextest::RunGame(dir.path(), script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The level is read from the first tick in the trace, so the quit must come late enough for
    // the chosen level to have begun ticking.
    const std::vector<std::string> ticks = qextest::TraceLinesWith(r, "\"levelTick\"");
    ASSERT_FALSE(ticks.empty()) << "highest " << c.highest;
    EXPECT_EQ(frontendtest::TraceInt(ticks.front(), "level"), c.level) << "highest " << c.highest;
  }
  GConfig::Defaults();
}

TEST_F(LevelSelectRunTest, EscapeOrBGoesBackToTheTitle) {
  for (const std::string back :
       {At(kTitle + kNext, "press Escape"),
        At(kTitle + kNext, "joy button 1 down") + At(kTitle + kNext + 100, "joy button 1 up")}) {
    // The quit waits kNext + 500 ms after the back press, so that the second title is in the
    // trace.
    const std::string script =
        At(kTitle, "press Return") + back + At(kTitle + 2 * kNext + 500, "quit");
    const qextest::ProgramResult r = qextest::RunGame(dir_.path(), script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(frontendtest::ScreensWithoutCaptions(r),
              (std::vector<std::string>{"splash", "title", "levelselect", "title"}))
        << back;
  }
}

}  // namespace
