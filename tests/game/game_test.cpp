// The game loop: level captions, the end-of-level countdowns and their exclusivity, and whole
// games played headless by the real program with scripted keys, read back from the trace.
#include "game/game.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "services/config.h"
#include "services/gfont.h"
#include "support/headless.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "world/level.h"
#include "world/level_end.h"

namespace {

void ResetCountdowns() { GLevelEnd::Reset(); }

TEST(GameCaption, ShowsWorldAndStageOrTheFinalBattle) {
  qextest::OpenHeadlessDisplay();
  GFont::Init();
  struct Case {
    int level;
    const char* caption;
  } cases[] = {{1, "LEVEL 1-1"}, {2, "LEVEL 1-2"},  {3, "LEVEL 1-3"},  {4, "LEVEL 2-1"},
               {8, "LEVEL 3-2"}, {12, "LEVEL 4-3"}, {13, "LEVEL 4-X"}, {14, "LEVEL 4-X"}};
  for (const Case& c : cases) EXPECT_EQ(GGame::Caption(c.level), c.caption);
  GFont::Free();
}

class GameCountdownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GConfig::Defaults();
    ResetCountdowns();
  }
  void TearDown() override {
    ResetCountdowns();
    GConfig::Defaults();
  }
  TempWorkDir dir_;  // the settings are saved on completion
};

// The highest level reached never goes down and never above 12; level 13 runs the end
// countdown instead of the level-complete one; the settings are saved.
TEST_F(GameCountdownTest, LevelCompleteRaisesTheHighestLevelUpTo12) {
  struct Case {
    int level, highestBefore, highestAfter;
    int levelComplete, end;
  } cases[] = {{1, 0, 1, 1, 0},    {5, 3, 5, 1, 0},    {3, 7, 7, 1, 0},
               {12, 12, 12, 1, 0}, {13, 12, 12, 0, 1}, {13, 13, 12, 0, 1}};
  for (const Case& c : cases) {
    ResetCountdowns();
    std::filesystem::remove(GConfig::kFileName);
    GLevel::state.levelNumber = c.level;
    GConfig::highestLevel = c.highestBefore;
    GLevelEnd::LevelComplete(100, 200);
    EXPECT_EQ(GConfig::highestLevel, c.highestAfter) << "level " << c.level;
    EXPECT_EQ(GLevelEnd::state.levelCompleteTicks, c.levelComplete) << "level " << c.level;
    EXPECT_EQ(GLevelEnd::state.endTicks, c.end) << "level " << c.level;
    EXPECT_EQ(GLevelEnd::state.gameOverTicks, 0);
    ASSERT_TRUE(std::filesystem::exists(GConfig::kFileName)) << "level " << c.level;
    GConfig::highestLevel = -1;
    GConfig::Parse(TempWorkDir::Read(GConfig::kFileName));
    EXPECT_EQ(GConfig::highestLevel, c.highestAfter) << "saved, level " << c.level;
  }
}

// Only the first of GameOver and LevelComplete counts, e.g. two bosses dying in one tick.
TEST_F(GameCountdownTest, OnlyTheFirstEndOfTheLevelCounts) {
  GLevel::state.levelNumber = 4;
  GLevelEnd::LevelComplete(0, 0);
  GLevelEnd::state.levelCompleteTicks = 10;
  GLevelEnd::LevelComplete(0, 0);
  GLevelEnd::GameOver();
  EXPECT_EQ(GLevelEnd::state.levelCompleteTicks, 10);
  EXPECT_EQ(GLevelEnd::state.gameOverTicks, 0);
  EXPECT_EQ(GLevelEnd::state.endTicks, 0);

  ResetCountdowns();
  GConfig::highestLevel = 2;
  GLevelEnd::GameOver();
  GLevelEnd::GameOver();
  GLevelEnd::LevelComplete(0, 0);
  EXPECT_EQ(GLevelEnd::state.gameOverTicks, 1);
  EXPECT_EQ(GLevelEnd::state.levelCompleteTicks, 0);
  EXPECT_EQ(GConfig::highestLevel, 2);  // a lost level is not reached

  ResetCountdowns();
  GLevel::state.levelNumber = 13;
  GLevelEnd::LevelComplete(0, 0);
  GLevelEnd::GameOver();
  GLevelEnd::LevelComplete(0, 0);
  EXPECT_EQ(GLevelEnd::state.endTicks, 1);
  EXPECT_EQ(GLevelEnd::state.gameOverTicks, 0);
  EXPECT_EQ(GLevelEnd::state.levelCompleteTicks, 0);
}

// ---- whole games, played by the program ----

// The few trace values these tests read from a tick record.
struct Tick {
  int level = -1, levelType = -1, levelTick = -1;
  float cameraY = 0;
  int levelComplete = 0, gameOver = 0, end = 0, messages = -1;
};

// The number after "key": in a record, truncated; a missing key reads as -999999.
int Field(const std::string& line, const std::string& key) {
  const std::string needle = "\"" + key + "\":";
  const size_t at = line.find(needle);
  if (at == std::string::npos) return -999999;
  return static_cast<int>(std::strtof(line.c_str() + at + needle.size(), nullptr));
}

bool IsTick(const std::string& line) { return line.find("\"levelTick\"") != std::string::npos; }

Tick ParseTick(const std::string& line) {
  Tick t;
  t.level = Field(line, "level");
  t.levelType = Field(line, "levelType");
  t.levelTick = Field(line, "levelTick");
  t.cameraY = static_cast<float>(Field(line, "cameraY"));
  t.levelComplete = Field(line, "levelCompleteTicks");
  t.gameOver = Field(line, "gameOverTicks");
  t.end = Field(line, "endTicks");
  t.messages = Field(line, "messages");
  return t;
}

std::vector<Tick> Ticks(const qextest::ProgramResult& r) {
  std::vector<Tick> ticks;
  for (const std::string& line : r.trace) {
    if (IsTick(line)) ticks.push_back(ParseTick(line));
  }
  return ticks;
}

// The index of the first trace line at or after `from` that shows screen `name`, or -1.
int ScreenLine(const qextest::ProgramResult& r, const std::string& name, int from = 0) {
  const std::string needle = "{\"screen\":\"" + name + "\"}";
  for (int i = from; i < static_cast<int>(r.trace.size()); ++i) {
    if (r.trace[i] == needle) return i;
  }
  return -1;
}

int LastTickLine(const qextest::ProgramResult& r) {
  int last = -1;
  for (int i = 0; i < static_cast<int>(r.trace.size()); ++i) {
    if (IsTick(r.trace[i])) last = i;
  }
  return last;
}

// A short shooter level, a lander level to chain to, and a final level: small record files on
// disk, which the game prefers to its own.
const char* const kLevel1 =
    "level, shooter, 640, 1200\n"
    "sky, 3\n"
    "stars, 20, 0, 999999\n"
    "player, 320, 1300\n"
    "layer, cloud1, 100, 100, 100, -150\n"
    "frontlayer, cloud2, 300, 120, 120, -200\n"
    "message, 320, 900, 40, 0, 0, 0, 0\n";
const char* const kLevel2 =
    "level, lander, 640, 1000\n"
    "sky, 1\n"
    "player, 320, -30\n"
    "message, 320, 200, 40, 255, 80, 40, 0\n"
    "message, 320, 400, 40, 0, 0, 0, 0\n";
const char* const kLevel13 =
    "level, shooter, 640, 2000\n"
    "sky, 3\n"
    "player, 320, 2100\n";

// Script times (ms of the program's clock): the game is running by kPlay.
constexpr int kPlay = 8000;

class GameRunTest : public ::testing::Test {
 protected:
  void WriteLevel(int number, const char* text) {
    const std::vector<int32_t> records = GLevel::CompileText(text);
    std::vector<unsigned char> bytes;
    for (const int32_t v : records) {
      for (int s = 0; s < 32; s += 8)
        bytes.push_back(static_cast<unsigned char>(static_cast<uint32_t>(v) >> s));
    }
    TempWorkDir::Write(dir_.path() + "/" + GLevel::RecordPath(number), bytes);
  }
  static std::string At(int ms, const std::string& action) {
    return std::to_string(ms) + " " + action + "\n";
  }
  qextest::ProgramResult Run(const std::string& script, int level) {
    return qextest::RunGame(dir_.path(), script, {"--level", std::to_string(level)});
  }
  // Every tick record of one level counts up from 1 without a gap.
  static void ExpectConsecutive(const std::vector<Tick>& ticks, int level) {
    int expected = 1;
    for (const Tick& t : ticks) {
      if (t.level != level) continue;
      ASSERT_EQ(t.levelTick, expected) << "level " << level;
      ++expected;
    }
  }
  TempWorkDir dir_;
};

TEST_F(GameRunTest, LevelRunsTickByTickAndPauseStopsItUntilEscapeEndsTheGame) {
  WriteLevel(1, kLevel1);
  // A: pause, then Escape ends the game; the later Space reaches the high-score screen.
  const std::string a = At(kPlay, "press P") + At(kPlay + 2900, "press Escape") +
                        At(kPlay + 3000, "press Escape") + At(kPlay + 4000, "press Space") +
                        At(kPlay + 6000, "quit");
  // B: the same, but the pause is left for one second with Space and entered again with P.
  const std::string b = At(kPlay, "press P") + At(kPlay + 1000, "press Space") +
                        At(kPlay + 2000, "press P") + At(kPlay + 2900, "press Escape") +
                        At(kPlay + 3000, "press Escape") + At(kPlay + 4000, "press Space") +
                        At(kPlay + 6000, "quit");
  const qextest::ProgramResult runA = Run(a, 1);
  const qextest::ProgramResult runB = Run(b, 1);
  for (const qextest::ProgramResult* r : {&runA, &runB}) {
    ASSERT_EQ(r->exitCode, 0) << r->output;
    const int caption = ScreenLine(*r, "caption");
    const int game = ScreenLine(*r, "game");
    ASSERT_GE(caption, 0);
    ASSERT_GT(game, caption);  // the caption shows while the level loads
    const std::vector<Tick> ticks = Ticks(*r);
    ASSERT_GT(ticks.size(), 30u);
    ExpectConsecutive(ticks, 1);
    for (const Tick& t : ticks) {
      EXPECT_EQ(t.level, 1);
      EXPECT_EQ(t.levelType, 1);
      EXPECT_EQ(t.messages, 1);
      EXPECT_EQ(t.levelComplete + t.gameOver + t.end, 0);
      // The view climbs one pixel a tick from the bottom of the level.
      EXPECT_EQ(t.cameraY, std::max(0, 720 - t.levelTick)) << "tick " << t.levelTick;
    }
    // Escape during the pause ended the game: no tick after the next screen starts.
    const int after = ScreenLine(*r, "highscores", game);
    ASSERT_GT(after, game);
    EXPECT_LT(LastTickLine(*r), after);
  }
  // The pause held every tick back: B ran about one second (30 ticks) longer than A.
  const int extra = Ticks(runB).back().levelTick - Ticks(runA).back().levelTick;
  EXPECT_GE(extra, 27);
  EXPECT_LE(extra, 33);
}

// What the pause lets through. Every run pauses at kPlay and quits at kPlay + 3000; a run that
// resumes at kPlay + 2000 plays about 30 ticks more than one that stays paused.
TEST_F(GameRunTest, OnlyANewPressResumesAndEscapeOrBAsksBeforeLeaving) {
  WriteLevel(1, kLevel1);
  auto run = [&](const std::string& pause, const std::string& during) {
    return Run(pause + during + At(kPlay + 3000, "quit"), 1);
  };
  const std::string pressP = At(kPlay, "press P");
  // Once the game was left, the high-score screen gives way to the title.
  const std::string scoresToTitle = At(kPlay + 2600, "press Return");
  // Fire held on the pad since before Start paused the game.
  const std::string startWithFireHeld = At(kPlay - 1000, "joy button 0 down") +
                                        At(kPlay, "joy button start down") +
                                        At(kPlay + 100, "joy button start up");
  const struct Case {
    const char* name;
    std::string pause, during;
    bool resumed, left;
  } cases[] = {
      {"nothing", pressP, "", false, false},
      {"Alt+Enter, the modifiers and F8", pressP,
       At(kPlay + 500, "down Left Alt") + At(kPlay + 600, "press Return") +
           At(kPlay + 700, "up Left Alt") + At(kPlay + 800, "press Left Shift") +
           At(kPlay + 900, "press Right Ctrl") + At(kPlay + 1000, "press F8"),
       false, false},
      {"fire held through Start", startWithFireHeld, "", false, false},
      {"a new press of fire", startWithFireHeld,
       At(kPlay + 1900, "joy button 0 up") + At(kPlay + 2000, "joy button 0 down"), true, false},
      {"Start again", startWithFireHeld,
       At(kPlay + 2000, "joy button start down") + At(kPlay + 2100, "joy button start up"), true,
       false},
      {"Escape asks, Space goes on", pressP,
       At(kPlay + 1000, "press Escape") +
           At(kPlay + 1200, "screenshot " + std::string(QEX_BUILD_DIR) + "/pause-asks.png") +
           At(kPlay + 2000, "press Space"),
       true, false},
      {"Escape twice leaves", pressP,
       At(kPlay + 1000, "press Escape") + At(kPlay + 2000, "press Escape") + scoresToTitle, false,
       true},
      {"B twice leaves", startWithFireHeld,
       At(kPlay + 1000, "joy button 1 down") + At(kPlay + 1100, "joy button 1 up") +
           At(kPlay + 2000, "joy button 1 down") + At(kPlay + 2100, "joy button 1 up") +
           scoresToTitle,
       false, true},
  };
  int baseline = -1;
  for (const Case& c : cases) {
    const qextest::ProgramResult r = run(c.pause, c.during);
    ASSERT_EQ(r.exitCode, 0) << c.name << "\n" << r.output;
    const std::vector<Tick> ticks = Ticks(r);
    ASSERT_FALSE(ticks.empty()) << c.name;
    if (baseline < 0) baseline = ticks.back().levelTick;
    const int extra = ticks.back().levelTick - baseline;
    if (c.resumed) {
      EXPECT_GE(extra, 25) << c.name;
      EXPECT_LE(extra, 35) << c.name;
    } else {
      EXPECT_LE(std::abs(extra), 1) << c.name;
    }
    EXPECT_EQ(ScreenLine(r, "title") >= 0, c.left) << c.name;
  }
}

// With the cheat file, F1 completes the level: 91 ticks later the next level starts with its
// own caption, and the highest level reached is saved.
TEST_F(GameRunTest, CompletedLevelChainsToTheNextLevel) {
  WriteLevel(1, kLevel1);
  WriteLevel(2, kLevel2);
  TempWorkDir::Write(dir_.path() + "/" + GConfig::kCheatFileName, {});
  const std::string script = At(kPlay, "press F1") + At(kPlay + 9000, "press Escape") +
                             At(kPlay + 9500, "press Escape") + At(kPlay + 10000, "press Escape") +
                             At(kPlay + 11000, "quit");
  const qextest::ProgramResult r = Run(script, 1);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::vector<Tick> ticks = Ticks(r);
  ExpectConsecutive(ticks, 1);
  ExpectConsecutive(ticks, 2);
  int lastComplete = 0;
  bool second = false;
  for (const Tick& t : ticks) {
    if (t.level == 1) lastComplete = std::max(lastComplete, t.levelComplete);
    if (t.level != 2) continue;
    second = true;
    EXPECT_EQ(t.levelType, 2);
    EXPECT_EQ(t.messages, 2);
    EXPECT_EQ(t.levelComplete, 0);
  }
  EXPECT_EQ(lastComplete, 91);
  EXPECT_TRUE(second);
  const int firstGame = ScreenLine(r, "game");
  const int secondCaption = ScreenLine(r, "caption", firstGame + 1);
  EXPECT_GT(secondCaption, firstGame);
  EXPECT_GT(ScreenLine(r, "game", secondCaption), secondCaption);

  GConfig::Parse(TempWorkDir::Read(dir_.path() + "/" + GConfig::kFileName));
  EXPECT_EQ(GConfig::highestLevel, 12);  // the cheat opened 13; completion caps it at 12
  GConfig::Defaults();
}

// Completing the final level shows the end for 151 ticks and ends the game; F12 writes the
// screenshot.
TEST_F(GameRunTest, FinalLevelEndsTheGameAfterTheEnd) {
  WriteLevel(13, kLevel13);
  TempWorkDir::Write(dir_.path() + "/" + GConfig::kCheatFileName, {});
  const std::string script = At(kPlay, "press F12") + At(kPlay + 200, "press F1") +
                             At(kPlay + 9000, "press Space") + At(kPlay + 11000, "quit");
  const qextest::ProgramResult r = Run(script, 13);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::vector<Tick> ticks = Ticks(r);
  ExpectConsecutive(ticks, 13);
  int lastEnd = 0;
  for (const Tick& t : ticks) {
    EXPECT_EQ(t.level, 13);
    EXPECT_EQ(t.levelComplete, 0);
    lastEnd = std::max(lastEnd, t.end);
  }
  EXPECT_EQ(lastEnd, 151);
  EXPECT_GT(ScreenLine(r, "highscores"), LastTickLine(r));
  EXPECT_EQ(ScreenLine(r, "game", ScreenLine(r, "game") + 1), -1);  // no level after 13

  const std::vector<unsigned char> png = TempWorkDir::Read(dir_.path() + "/screenshot.png");
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
  GConfig::Parse(TempWorkDir::Read(dir_.path() + "/" + GConfig::kFileName));
  EXPECT_EQ(GConfig::highestLevel, 12);
  GConfig::Defaults();
}

// A walker level's trace tells what shows in the view: the spikes beside the man with their
// picture and hit box, out of the ground or in it; the hint over them, but neither the fire nor
// the hint a view away. A shooter level's trace has none of it.
TEST_F(GameRunTest, WalkerTraceTellsTheTrapsAndHintsInView) {
  WriteLevel(1, kLevel1);
  WriteLevel(3,
             "level, walker, 2000, 600\n"
             "sky, 2\n"
             "ground, floor, 0, 600, 1\n"
             "ground, floor, 256, 600, 1\n"
             "ground, floor, 512, 600, 1\n"
             "enemy, spear, 420, 532, 1, -90, 0, 120, 0\n"
             "enemy, campfire, 1800, 528\n"
             "message, 420, 330, 68, 0, 0, 0, 1\n"
             "message, 1700, 330, 71, 0, 0, 0, 1\n"
             "player, 320, 524\n");
  const qextest::ProgramResult walker = Run(At(kPlay + 5000, "quit"), 3);
  ASSERT_EQ(walker.exitCode, 0) << walker.output;
  const std::string spikes = "{\"kind\":\"spear\",\"homeX\":420,\"homeY\":532,\"layer\":1,";
  int ticks = 0, standing = 0, sunk = 0;
  for (const std::string& line : walker.trace) {
    if (!IsTick(line) || Field(line, "level") != 3) continue;
    ++ticks;
    const size_t at = line.find(spikes);
    ASSERT_NE(at, std::string::npos) << line;
    const std::string entry = line.substr(at, line.find('}', at) - at);
    EXPECT_NE(entry.find("\"picture\":["), std::string::npos) << entry;
    const size_t hurts = entry.find("\"hurts\":[");
    ASSERT_NE(hurts, std::string::npos) << entry;
    const int top = std::atoi(entry.c_str() + entry.find(',', hurts) + 1);
    (top < 500 ? standing : sunk) += top < 500 || top >= 528 ? 1 : 0;
    EXPECT_EQ(line.find("campfire"), std::string::npos);
    EXPECT_NE(line.find("\"hints\":[{\"entry\":68,\"x\":420,\"y\":330}]"), std::string::npos)
        << line;
  }
  EXPECT_GT(ticks, 120);
  // The spikes stand out for the first 75 ticks of their 120 and lie in the ground for the rest.
  EXPECT_GT(standing, 60);
  EXPECT_GT(sunk, 30);

  const qextest::ProgramResult shooter = Run(At(kPlay + 1000, "quit"), 1);
  ASSERT_EQ(shooter.exitCode, 0) << shooter.output;
  for (const std::string& line : shooter.trace) {
    if (IsTick(line)) EXPECT_EQ(line.find("\"sights\""), std::string::npos);
  }
}

}  // namespace
