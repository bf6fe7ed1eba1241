// Level files with values and counts that no level of the game has: every such level still
// plays (the sanitizer build checks every conversion on the way), sizes and brightness are held
// to their bounds, and a family takes no more records than its limit, which is told once.
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "frontend/scripted_run.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "world/layer.h"
#include "world/message.h"
#include "world/sky.h"

namespace {

using frontendtest::At;
constexpr int kPlay = 8000;  // the level is running by then

// `count` copies of the line.
std::string Lines(const std::string& line, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line + "\n";
  return text;
}

qextest::ProgramResult PlayLevel(const std::string& body) {
  TempWorkDir dir;
  frontendtest::WriteLevel(dir.path(), 1,
                           "level, shooter, 640, 5400\nsky, 3\nstars, 100, 0, 999999\n"
                           "player, 320, 5300\n" +
                               body);
  return qextest::RunGame(dir.path(), At(kPlay + 1500, "quit"), {"--level", "1"});
}

// Values from the ends of the int range, and then some, in every field of the drawn families.
TEST(BadLevel, ExtremeValuesPlay) {
  const std::vector<std::string> values = {"2147483647", "-2147483648", "-1",       "0",
                                           "1",          "1000000",     "-1000000", "$7fff0000"};
  std::string body;
  for (const std::string& a : values) {
    for (const std::string& b : values) {
      body += "planet, 3, " + a + ", " + b + ", " + a + ", " + b + ", " + a + "\n";
      body += "layer, cloud1, " + a + ", " + b + ", " + a + ", " + b + ", " + a + "\n";
      body += "frontlayer, meteor4, " + b + ", " + a + ", " + b + ", " + a + ", " + b + "\n";
      body += "message, " + a + ", " + b + ", " + a + ", " + b + ", " + a + ", " + b + ", 1\n";
    }
  }
  const qextest::ProgramResult r = PlayLevel(body);
  EXPECT_EQ(r.exitCode, 0) << r.output.substr(0, 2000);
  EXPECT_FALSE(qextest::TraceLinesWith(r, "\"levelTick\":30,").empty());
}

TEST(BadLevel, EachFamilyTakesItsLimitAndTellsTheRestOnce) {
  const std::string body = Lines("planet, 4, 100, 100, 50, 50, 0", 3000) +
                           Lines("layer, cloud1, 1000, 100, 100, 0, 5", 3000) +
                           Lines("message, 320, 5000, 2, 0, 0, 0, 0", 3000);
  const qextest::ProgramResult r = PlayLevel(body);
  ASSERT_EQ(r.exitCode, 0) << r.output.substr(0, 2000);
  const struct {
    const char* what;
    int limit;
  } families[] = {{"planets", GSky::kMaxPlanets},
                  {"layers", GLayer::kMaxLayers},
                  {"messages", GMessage::kMaxLevelMessages}};
  for (const auto& f : families) {
    const std::string note = "qex: level 1 has more than " + std::to_string(f.limit) + " " +
                             f.what + "; the rest are left out\n";
    const size_t at = r.output.find(note);
    EXPECT_NE(at, std::string::npos) << f.what << ": " << r.output.substr(0, 2000);
    EXPECT_EQ(r.output.find(note, at + 1), std::string::npos) << f.what << " told twice";
  }
  bool full = false;  // a tick with exactly the limit of messages
  for (const std::string& line : qextest::TraceLinesWith(r, "\"messages\":256"))
    full = full || !std::isdigit(static_cast<unsigned char>(
                       line[line.find("\"messages\":256") + std::strlen("\"messages\":256")]));
  EXPECT_TRUE(full);
}

}  // namespace
