// The lander pilot (scripts/lander-pilot) plans its flights in its own model of the lander and
// takes the level from the game's dump: the model must fly as the game does, tick for tick, and
// the dump must hold the level as the game loads it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

const std::string kPilot = std::string(QEX_SOURCE_DIR) + "/scripts/lander-pilot";

qextest::ProgramResult RunPilot(const std::string& dir, const std::string& args) {
  return qextest::RunCommand(
      dir, "QEX=" + qextest::Quote(QEX_BINARY) + " python3 " + qextest::Quote(kPilot) + " " + args);
}

// The trace line of a level tick, or "".
std::string& LineOfTick(std::vector<std::string>& lines, int tick) {
  static std::string none;
  const std::string key = "\"levelTick\":" + std::to_string(tick) + ",";
  for (std::string& line : lines)
    if (line.rfind("{\"level\":5,", 0) == 0 && line.find(key) != std::string::npos) return line;
  return none;
}

// The value of "key":VALUE in the line replaced by `value`.
void Replace(std::string& line, const std::string& key, const std::string& value) {
  const size_t at = line.find("\"" + key + "\":");
  ASSERT_NE(at, std::string::npos) << key;
  const size_t from = at + key.size() + 3;
  line.replace(from, line.find_first_of(",}", from) - from, value);
}

// Level 5's kept replay, played with a trace: the model follows each of its ticks, and a trace
// moved by the least amount at one tick is told at that tick and field.
TEST(LanderPilot, ModelFliesAsTheGameDoesTickForTick) {
  TempFolder dir;
  const qextest::ProgramResult game = qextest::RunCommand(
      dir.path(), qextest::Quote(QEX_BINARY) + " --replay " +
                      qextest::Quote(std::string(QEX_SOURCE_DIR) + "/tests/replays/level5.qrp") +
                      " --verify --trace trace.jsonl");
  ASSERT_EQ(game.exitCode, 0) << game.output;
  struct Case {
    const char* what;
    int tick;  // 0: the trace as the game wrote it
    const char* key;
    const char* value;
    const char* told;
  } cases[] = {
      {"as written", 0, "", "", "the model holds for"},
      {"y a float step off in flight", 400, "y", "", "at level tick 400: y"},
      {"a unit of fuel less on a pad", 900, "fuel", "", "at level tick 900: fuel"},
      {"a tilt the game never had", 1200, "lean", "0.5", "at level tick 1200: lean"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = game.trace;
    if (c.tick > 0) {
      std::string& line = LineOfTick(lines, c.tick);
      ASSERT_FALSE(line.empty()) << c.what;
      std::string value = c.value;
      if (value.empty()) {  // the next float up, written as the game writes its numbers
        const size_t at = line.find("\"" + std::string(c.key) + "\":") + strlen(c.key) + 3;
        const float was = std::stof(line.substr(at));
        char text[32];
        std::snprintf(text, sizeof text, "%.9g",
                      std::string(c.key) == "fuel" ? was - 1 : std::nextafter(was, 1e9f));
        value = text;
      }
      Replace(line, c.key, value);
    }
    {
      std::ofstream out(dir.path() + "/held.jsonl");
      for (const std::string& line : lines) out << line << "\n";
    }
    const qextest::ProgramResult held = RunPilot(dir.path(), "--hold held.jsonl");
    EXPECT_NE(held.output.find(c.told), std::string::npos) << c.what << ": " << held.output;
    EXPECT_EQ(held.exitCode, c.tick == 0 ? 0 : 1) << c.what << ": " << held.output;
    if (c.tick == 0) {
      const size_t at = held.output.find("holds for ");
      ASSERT_NE(at, std::string::npos);
      EXPECT_GT(std::stoi(held.output.substr(at + 10)), 3000) << "the whole flight is held";
    }
  }
}

// Level 2's dump: its records with the offsets added, and the pixels of its rocks, pads and
// guards; an output that cannot be written is told and leaves nothing behind.
TEST(LanderPilot, LevelDumpHoldsTheLevelAsTheGameLoadsIt) {
  TempFolder dir;
  const qextest::ProgramResult r =
      qextest::RunCommand(dir.path(), qextest::Quote(QEX_BINARY) + " --dump-level 2 level.json");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::ifstream in(dir.path() + "/level.json");
  const std::string dump((std::istreambuf_iterator<char>(in)), {});
  for (const char* part : {
           "{\"level\":2,\"levelType\":2,\"width\":640,\"height\":4550,",
           "\"start\":{\"x\":320,\"y\":111}",  // the start raised to where the engine holds it
           "{\"command\":\"pad\",\"x\":320,\"y\":4520,\"args\":[320,4520,0,0,0,0,0,0,0]}",
           "{\"command\":\"refuel\",\"x\":172,\"y\":2330,",
           "{\"family\":\"pad\",\"kind\":\"landing\",\"x\":320,\"y\":4520,\"runs\":[",
           "{\"family\":\"scenery\",\"x\":",
           "{\"family\":\"enemy\",\"kind\":\"copter\",",
       })
    EXPECT_NE(dump.find(part), std::string::npos) << part;
  const qextest::ProgramResult refused = qextest::RunCommand(
      dir.path(), qextest::Quote(QEX_BINARY) + " --dump-level 2 missing/level.json");
  EXPECT_EQ(refused.exitCode, 2) << refused.output;
  EXPECT_NE(refused.output.find("--dump-level"), std::string::npos) << refused.output;
}

}  // namespace
