// The pilots plan their routes in their own models of the game: the lander pilot
// (scripts/lander-pilot) flies a model of the lander and of the guards and takes the level from
// the game's dump, the walker pilot (scripts/walker-pilot) plans the man's walk on open ground.
// The models must move as the game does, tick for tick, and the dump must hold the level as the
// game loads it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

// scripts/PILOT ARGS run in dir with the game built beside the test.
qextest::ProgramResult RunPilot(const std::string& dir, const std::string& pilot,
                                const std::string& args) {
  const std::string path = std::string(QEX_SOURCE_DIR) + "/scripts/" + pilot;
  return qextest::RunCommand(
      dir, "QEX=" + qextest::Quote(QEX_BINARY) + " python3 " + qextest::Quote(path) + " " + args);
}

// A kept replay of the level played with a trace into dir/trace.jsonl.
qextest::ProgramResult TraceReplay(const std::string& dir, int level) {
  const std::string replay =
      std::string(QEX_SOURCE_DIR) + "/tests/replays/level" + std::to_string(level) + ".qrp";
  return qextest::RunCommand(dir, qextest::Quote(QEX_BINARY) + " --replay " +
                                      qextest::Quote(replay) + " --verify --trace trace.jsonl");
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path);
  for (const std::string& line : lines) out << line << "\n";
}

// The trace line of a level tick, or "".
std::string& LineOfTick(std::vector<std::string>& lines, int tick) {
  static std::string none;
  const std::string key = "\"levelTick\":" + std::to_string(tick) + ",";
  for (std::string& line : lines)
    if (line.rfind("{\"level\":", 0) == 0 && line.find(key) != std::string::npos) return line;
  return none;
}

// The text of the first "key":VALUE in the line (a number, or an array of them), changed in
// place.
void Change(std::string& line, const std::string& key,
            const std::function<std::string(const std::string&)>& change) {
  const size_t at = line.find("\"" + key + "\":");
  ASSERT_NE(at, std::string::npos) << key;
  const size_t from = at + key.size() + 3;
  const size_t to = line[from] == '[' ? line.find(']', from) + 1 : line.find_first_of(",}", from);
  line.replace(from, to - from, change(line.substr(from, to - from)));
}

// Numbers written as the game writes them.
std::string Text(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", v);
  return text;
}

// Level 5's kept replay, played with a trace: the model follows each of its ticks, touching
// down on the pads when the game does, and sees its copters and gun pod slugs where the game
// has them, and a trace moved by the least amount at
// one tick is told at that tick and field.
TEST(LanderPilot, ModelFliesAsTheGameDoesTickForTick) {
  TempFolder dir;
  const qextest::ProgramResult game = TraceReplay(dir.path(), 5);
  ASSERT_EQ(game.exitCode, 0) << game.output;
  using Edit = std::function<std::string(const std::string&)>;
  const Edit nextFloat = [](const std::string& v) {
    return Text(std::nextafter(std::stof(v), 1e9f));
  };
  const Edit lessFuel = [](const std::string& v) { return std::to_string(std::stoi(v) - 1); };
  const Edit tilt = [](const std::string&) { return std::string("0.5"); };
  const Edit boxRight = [](const std::string& v) {  // [left,top,right,bottom] three pixels on
    int l = 0, t = 0, r = 0, b = 0;
    std::sscanf(v.c_str(), "[%d,%d,%d,%d]", &l, &t, &r, &b);
    return "[" + std::to_string(l + 3) + "," + std::to_string(t) + "," + std::to_string(r + 3) +
           "," + std::to_string(b) + "]";
  };
  struct Case {
    const char* what;
    int tick;  // 0: the trace as the game wrote it
    const char* key;
    Edit edit;
    const char* told;
  } cases[] = {
      {"as written", 0, "", nullptr, "the model holds for"},
      {"y a float step off in flight", 400, "y", nextFloat, "at level tick 400: y"},
      {"a unit of fuel less on a pad", 900, "fuel", lessFuel, "at level tick 900: fuel"},
      {"a tilt the game never had", 1200, "lean", tilt, "at level tick 1200: lean"},
      {"a copter off its sweep", 400, "hurts", boxRight, "has no copter at x"},
      {"a touchdown in mid-air", 600, "onPad", [](const std::string&) { return std::string("1"); },
       "at level tick 600: onPad"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = game.trace;
    if (c.tick > 0) {
      std::string& line = LineOfTick(lines, c.tick);
      ASSERT_FALSE(line.empty()) << c.what;
      Change(line, c.key, c.edit);
    }
    WriteLines(dir.path() + "/held.jsonl", lines);
    const qextest::ProgramResult held = RunPilot(dir.path(), "lander-pilot", "--hold held.jsonl");
    EXPECT_NE(held.output.find(c.told), std::string::npos) << c.what << ": " << held.output;
    EXPECT_EQ(held.exitCode, c.tick == 0 ? 0 : 1) << c.what << ": " << held.output;
    if (c.tick == 0) {
      // The whole flight, and the guards on its way.
      int ticks = 0, sightings = 0;
      const size_t at = held.output.find("holds for ");
      ASSERT_NE(at, std::string::npos);
      std::sscanf(held.output.c_str() + at,
                  "holds for %d ticks of level 5 (%*d of them on a pad) and %d", &ticks,
                  &sightings);
      EXPECT_GT(ticks, 3000);
      EXPECT_GT(sightings, 1000);
    }
  }
}

// Level 2's dump: its records with the offsets added, and the pixels of its rocks, pads and
// guards; level 9's: the pictures of a steam pipe, which is not solid, and of a mine, which has
// no shape while it lies buried. An output that cannot be written is told and leaves nothing
// behind.
TEST(LanderPilot, LevelDumpHoldsTheLevelAsTheGameLoadsIt) {
  TempFolder dir;
  struct Case {
    int level;
    std::vector<const char*> parts;
  };
  const Case cases[] = {
      {2,
       {
           "{\"level\":2,\"levelType\":2,\"width\":640,\"height\":4550,",
           "\"start\":{\"x\":320,\"y\":111}",  // the start raised to where the engine holds it
           "{\"command\":\"pad\",\"x\":320,\"y\":4520,\"args\":[320,4520,0,0,0,0,0,0,0]}",
           "{\"command\":\"refuel\",\"x\":172,\"y\":2330,",
           "{\"family\":\"pad\",\"kind\":\"landing\",\"x\":320,\"y\":4520,\"runs\":[",
           "{\"family\":\"scenery\",\"x\":",
           "{\"family\":\"enemy\",\"kind\":\"copter\",",
           "\"pictures\":[{\"family\":\"scenery\",\"kind\":\"rock\",",
       }},
      {9,
       {
           "{\"family\":\"scenery\",\"kind\":\"pipe\",\"x\":4250,\"y\":528,\"pictures\":[{"
           "\"cell\":[4209,426,4292,528],\"frames\":[{\"painted\":[4217,430,4278,528]},{"
           "\"painted\":[",
           "{\"family\":\"enemy\",\"kind\":\"landmine\",\"x\":1690,\"y\":532,\"pictures\":[{"
           "\"cell\":[1674,515,1706,532],\"frames\":[{\"painted\":[",
       }},
  };
  for (const Case& c : cases) {
    const std::string level = std::to_string(c.level);
    const qextest::ProgramResult r = qextest::RunCommand(
        dir.path(), qextest::Quote(QEX_BINARY) + " --dump-level " + level + " level.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(dir.path() + "/level.json");
    const std::string dump((std::istreambuf_iterator<char>(in)), {});
    for (const char* part : c.parts)
      EXPECT_NE(dump.find(part), std::string::npos) << "level " << level << ": " << part;
  }
  const qextest::ProgramResult refused = qextest::RunCommand(
      dir.path(), qextest::Quote(QEX_BINARY) + " --dump-level 2 missing/level.json");
  EXPECT_EQ(refused.exitCode, 2) << refused.output;
  EXPECT_NE(refused.output.find("--dump-level"), std::string::npos) << refused.output;
}

// Level 9's kept replay, whose route was planned with the walk: the plan holds on the ground,
// and a man a pixel further along at one tick is told at that tick.
TEST(WalkerPilot, PlannedWalkIsTheGamesOnTheGround) {
  TempFolder dir;
  const qextest::ProgramResult game = TraceReplay(dir.path(), 9);
  ASSERT_EQ(game.exitCode, 0) << game.output;
  const qextest::ProgramResult held = RunPilot(dir.path(), "walker-pilot", "--hold trace.jsonl");
  ASSERT_EQ(held.exitCode, 0) << held.output;
  int ticks = 0;
  const size_t at = held.output.find("holds for ");
  ASSERT_NE(at, std::string::npos) << held.output;
  std::sscanf(held.output.c_str() + at, "holds for %d", &ticks);
  EXPECT_GT(ticks, 1500) << held.output;

  // The first tick after 300 of walking right on the ground, moved a pixel on.
  std::vector<std::string> lines = game.trace;
  int moved = 0;
  for (size_t i = 1; i < lines.size() && moved == 0; ++i) {
    const std::string& line = lines[i];
    if (line.find("\"levelType\":3,") == std::string::npos ||
        line.find("\"vy\":0,") == std::string::npos ||
        lines[i - 1].find("\"vy\":0,") == std::string::npos ||
        line.find("\"controls\":{\"x\":1,\"y\":0,\"fire\":0,\"jump\":0}") == std::string::npos)
      continue;
    const int tick = std::stoi(line.substr(line.find("\"levelTick\":") + 12));
    if (tick > 300) moved = tick;
  }
  ASSERT_GT(moved, 0);
  Change(LineOfTick(lines, moved), "x",
         [](const std::string& v) { return Text(std::stod(v) + 1); });
  WriteLines(dir.path() + "/moved.jsonl", lines);
  const qextest::ProgramResult told = RunPilot(dir.path(), "walker-pilot", "--hold moved.jsonl");
  EXPECT_EQ(told.exitCode, 1) << told.output;
  EXPECT_NE(told.output.find("differ at level tick " + std::to_string(moved)), std::string::npos)
      << told.output;
}

}  // namespace
