// A new player's first minute on a real X display (Xvfb): no config.dat, level 1. The arrow
// keys and Space steer and fire at once, whatever the control method (the default is the
// mouse), through real key events; a pad does the same; and a pad that pauses with Start while
// holding fire stays paused until a new press.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/x_server.h"

namespace {

using qextest::Capture;
using qextest::Quote;
using qextest::Within;

// The few values of a tick record these tests read.
struct Tick {
  double clock = 0;
  float x = 0;
  int shots = 0;
};

double Number(const std::string& line, const std::string& key) {
  const size_t at = line.find("\"" + key + "\":");
  return at == std::string::npos ? -1 : std::strtod(line.c_str() + at + key.size() + 3, nullptr);
}

class NewPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qextest::HaveCommand("Xvfb") || !qextest::HaveCommand("xdotool"))
      GTEST_SKIP() << "needs Xvfb and xdotool";
    server_ = std::make_unique<qextest::XServer>("1280x1024x24");
    ASSERT_TRUE(server_->Started());
    std::filesystem::create_directory_symlink(std::filesystem::path(QEX_BUILD_DIR) / "music",
                                              dir_.path() + "/music");
  }
  void TearDown() override {
    if (game_ > 0) {
      kill(game_, SIGTERM);
      waitpid(game_, nullptr, 0);
    }
  }

  // Starts level 1 in a window with the script (which ends the run with a quit).
  void Start(const std::string& script) {
    std::ofstream(dir_.path() + "/script.txt") << script;
    const std::string cmd = "cd " + Quote(dir_.path()) + " && exec env " + server_->Environment() +
                            " " + Quote(QEX_BINARY) +
                            " --windowed --level 1 --script script.txt --trace trace.jsonl"
                            " > game.log 2>&1";
    game_ = fork();
    if (game_ == 0) {
      execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  bool Ended(int seconds) {
    int status = 0;
    const bool ended = Within(seconds, [&] { return waitpid(game_, &status, WNOHANG) == game_; });
    if (ended) game_ = -1;
    return ended;
  }
  std::vector<Tick> Ticks() const {
    std::vector<Tick> ticks;
    std::ifstream trace(dir_.path() + "/trace.jsonl");
    for (std::string line; std::getline(trace, line);) {
      // A line the running game is still writing is left for the next read.
      if (line.find("\"levelTick\"") == std::string::npos || line.back() != '}') continue;
      const size_t player = line.find("\"player\":");
      const size_t counts = line.find("\"counts\":");
      if (player == std::string::npos || counts == std::string::npos) continue;
      ticks.push_back({Number(line, "clock"), static_cast<float>(Number(line.substr(player), "x")),
                       static_cast<int>(Number(line.substr(counts), "shots"))});
    }
    return ticks;
  }
  std::string Log() const {
    const std::vector<unsigned char> log = TempWorkDir::Read(dir_.path() + "/game.log");
    return std::string(log.begin(), log.end());
  }
  void Hold(const std::string& key, int ms) {
    const std::string x = "DISPLAY=" + server_->Name() + " xdotool ";
    Capture(x + "keydown " + key + " 2>/dev/null");
    usleep(ms * 1000);
    Capture(x + "keyup " + key + " 2>/dev/null");
  }

  TempWorkDir dir_;
  std::unique_ptr<qextest::XServer> server_;
  pid_t game_ = -1;
};

// The ticks within [from, to) of the program's clock.
std::vector<Tick> Between(const std::vector<Tick>& ticks, double from, double to) {
  std::vector<Tick> out;
  for (const Tick& t : ticks)
    if (t.clock >= from && t.clock < to) out.push_back(t);
  return out;
}

TEST_F(NewPlayerTest, TheKeyboardSteersAndFiresAtOnce) {
  ASSERT_FALSE(std::filesystem::exists(dir_.path() + "/config.dat"));  // a new player
  Start("120000 quit\n");
  ASSERT_TRUE(Within(60, [&] { return Ticks().size() > 30; }))
      << Ticks().size() << " ticks\n"
      << Log() << TempWorkDir::Read(dir_.path() + "/trace.jsonl").size();
  const Tick before = Ticks().back();
  Hold("Right", 1000);
  const Tick moved = Ticks().back();
  Hold("space", 1000);
  const Tick fired = Ticks().back();
  EXPECT_GT(moved.x, before.x + 20) << Log();
  EXPECT_EQ(before.shots, 0);
  EXPECT_GT(fired.shots, 0);
}

// The script's pad, on the program's clock: the stick right, fire held, Start while holding it,
// fire let go and pressed again.
TEST_F(NewPlayerTest, APadSteersAndAPauseWithFireHeldWaitsForANewPress) {
  constexpr int kRight = 12000, kFire = 13500, kPause = 14000, kNewPress = 16000;
  Start(
      "12000 joy axis 0 1\n13000 joy axis 0 0\n13500 joy button 0 down\n"
      "14000 joy button start down\n14100 joy button start up\n15900 joy button 0 up\n"
      "16000 joy button 0 down\n17000 quit\n");
  ASSERT_TRUE(Ended(90)) << Log();
  const std::vector<Tick> ticks = Ticks();
  ASSERT_FALSE(ticks.empty()) << Log();
  ASSERT_LT(ticks.front().clock, kRight) << "level 1 started late";
  const std::vector<Tick> resting = Between(ticks, 0, kRight);
  const std::vector<Tick> steered = Between(ticks, kRight + 500, kFire);
  ASSERT_FALSE(resting.empty());
  ASSERT_FALSE(steered.empty());
  EXPECT_GT(steered.back().x, resting.back().x + 20);
  const std::vector<Tick> firing = Between(ticks, kFire + 300, kPause);
  ASSERT_FALSE(firing.empty());
  EXPECT_GT(firing.back().shots, 0);
  // Paused from Start on, with fire still held, until the new press.
  EXPECT_TRUE(Between(ticks, kPause + 200, kNewPress).empty());
  EXPECT_FALSE(Between(ticks, kNewPress + 200, kNewPress + 1000).empty());
}

}  // namespace
