// The levels' proving replays (tests/replays/levelN.qrp, made by scripts/prove-level from the
// autopilot and the kept input scripts beside them): each still verifies tick for tick, and
// the first level's replay, played back with a trace, shows what a game of it is made of.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/scripted_run.h"
#include "game/game.h"
#include "services/level_count.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

const std::string kReplays = std::string(QEX_SOURCE_DIR) + "/tests/replays/";

qextest::ProgramResult RunReplay(const std::string& name, std::vector<std::string> args) {
  TempWorkDir dir;
  args.insert(args.begin(), {"--replay", kReplays + name});
  return qextest::RunGame(dir.path(), "", args);
}

std::vector<std::string> KeptReplays() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kReplays))
    if (entry.path().extension() == ".qrp") names.push_back(entry.path().filename().string());
  return names;
}

TEST(LevelReplays, EveryKeptReplayStillVerifies) {
  const std::vector<std::string> names = KeptReplays();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    const qextest::ProgramResult r = RunReplay(name, {"--verify"});
    EXPECT_EQ(r.exitCode, 0) << name << ": " << r.output;
    EXPECT_NE(r.output.find("ticks verified"), std::string::npos) << name << ": " << r.output;
  }
}

// Level 1 on the normal difficulty, played from its start to the fortress at the top, which
// falls and completes the level: the ship moves and fires, kills score, a wave pays its bonus,
// a power-up is taken and changes the weapon, and a death is followed by the respawn with 90
// ticks of invulnerability.
TEST(LevelReplays, LevelOneShowsAWholeShooterGame) {
  // Logic only (the trace is the same as a drawn playback's), so it runs in a second.
  const qextest::ProgramResult r = RunReplay("level1.qrp", {"--verify"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::vector<std::string> ticks = qextest::TraceLinesWith(r, "\"level\":1,");
  ASSERT_GT(ticks.size(), 4900u);
  using frontendtest::TraceInt;
  EXPECT_EQ(TraceInt(ticks.back(), "cameraY"), 0) << "the view reached the top";
  EXPECT_EQ(TraceInt(ticks.back(), "alive"), 1);
  EXPECT_GT(TraceInt(ticks.back(), "levelCompleteTicks"), 0) << "the fortress fell";

  int xMoves = 0, shotTicks = 0, kills = 0, waveBonuses = 0, powerUps = 0, respawns = 0;
  for (size_t i = 1; i < ticks.size(); ++i) {
    const std::string& was = ticks[i - 1];
    const std::string& now = ticks[i];
    auto change = [&](const char* key) { return TraceInt(now, key) - TraceInt(was, key); };
    if (change("x") != 0) ++xMoves;
    if (TraceInt(now, "shots") > 0) ++shotTicks;
    if (change("score") > 0 && change("enemies") < 0) ++kills;
    // A wave that leaves the list paying 1000 or more, with no coin taken in that tick.
    if (change("waves") < 0 && change("score") >= 1000 && change("pickups") == 0) ++waveBonuses;
    const int weapon = TraceInt(now, "weapon");
    if (change("pickups") < 0 && change("weapon") != 0 && weapon != 4) ++powerUps;
    if (TraceInt(was, "alive") == 0 && TraceInt(now, "alive") == 1) {
      ++respawns;
      // Respawned this tick: 90 ticks of invulnerability, the first of them already counted.
      EXPECT_EQ(TraceInt(now, "invulnerable"), 89) << now;
      ASSERT_LT(i + 89, ticks.size());
      EXPECT_GT(TraceInt(ticks[i + 88], "invulnerable"), 0);
      EXPECT_EQ(TraceInt(ticks[i + 89], "invulnerable"), 0);
    }
  }
  EXPECT_GT(xMoves, 500);
  EXPECT_GT(shotTicks, 2000);
  EXPECT_GT(kills, 50);
  EXPECT_GE(waveBonuses, 1);
  EXPECT_GE(powerUps, 1);
  EXPECT_GE(respawns, 1);
  EXPECT_GT(TraceInt(ticks.back(), "score"), 20000);
}

// The whole game (tests/replays/game.qrp, made by scripts/prove-game from the title): its levels
// follow each other from level 1 to the final battle, chained by level completion, each one
// completed before the next starts, and the final battle ends the game with its end banner.
TEST(LevelReplays, AWholeGameChainsItsLevelsFromTheFirst) {
  const qextest::ProgramResult r = RunReplay("game.qrp", {"--verify"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  using frontendtest::TraceInt;
  std::vector<int> levels;
  std::vector<bool> completed;
  for (const std::string& tick : qextest::TraceLinesWith(r, "\"levelTick\"")) {
    const int level = TraceInt(tick, "level");
    if (levels.empty() || levels.back() != level) {
      levels.push_back(level);
      completed.push_back(false);
    }
    if (TraceInt(tick, "levelCompleteTicks") > 0 || TraceInt(tick, "endTicks") > 0)
      completed.back() = true;
  }
  ASSERT_EQ(levels.size(), static_cast<size_t>(kLastLevel));
  for (size_t i = 0; i < levels.size(); ++i) {
    EXPECT_EQ(levels[i], static_cast<int>(i) + 1);
    EXPECT_TRUE(completed[i]) << "level " << levels[i];
  }
}

}  // namespace
