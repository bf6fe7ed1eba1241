// The autopilot: it flies the ship out of the way of what comes at it, it ends the run once
// the level is over, and the game it plays records a replay that verifies.
#include "game/autopilot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "enemies/wave.h"
#include "engine/display.h"
#include "game/autopilot_human.h"
#include "player/player_fixture.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "world/level_end.h"

namespace {

using qextest::PlayerWorld;

// An enemy bullet: a small square flying straight on.
class Bullet : public GEnemy {
 public:
  static inline LIBImage* image = nullptr;
  float vx = 0, vy = 0;
  const LIBImage* Image() const override { return image; }
  void Update() override {
    x += vx;
    y += vy;
  }
};

class AutopilotTest : public PlayerWorld {
 protected:
  void SetUp() override {
    PlayerWorld::SetUp();
    Bullet::image = qextest::SolidSquare(12);
    GAutopilot::Reset();
    Display::closeRequest = 0;
  }
  void TearDown() override {
    Display::closeRequest = 0;
    GAutopilotHuman::on = false;
    PlayerWorld::TearDown();
  }
  // A new situation: the level's families empty again, the ship placed and past its fly-in.
  void Fresh(float shipX) {
    TearDown();
    SetUp();
    GPlayer::Place(shipX, kTop + 400);
    SkipFlyIn();
  }

  static void AddBullet(float x, float y, float vx, float vy) {
    auto made = std::make_shared<Bullet>();
    made->x = x, made->y = y, made->vx = made->dx = vx, made->vy = made->dy = vy;
    made->active = 1;
    made->indestructible = 1;
    GEnemy::state.list.Append(made);
  }
  // One game tick with the controls as the autopilot sets them (or left at rest).
  static void GameTick(bool autopilot) {
    if (autopilot) GAutopilot::Steer();
    GLevel::Tick();
    GShot::UpdateAll();
    GPlayer::Update();
    GEnemy::UpdateAll();
    GCamera::Update();
  }
};

// A bullet flying at the ship kills it where it stands; the autopilot gets it out of the way
// in time, wherever the ship is and wherever the bullet comes from. Each case is played
// twice: left alone (to show the bullet is on target) and flown.
TEST_F(AutopilotTest, FliesTheShipOutOfABulletsPath) {
  struct Case {
    const char* name;
    float shipX;   // in the view
    float fromX;   // where the bullet starts across, relative to the ship
    float vx, vy;  // its speed; it starts 160 pixels above the ship's centre
  };
  const Case cases[] = {
      {"straight down at the middle", 320, 0, 0, 12},
      {"straight down at the view's left edge", 32, 0, 0, 12},
      {"straight down at the view's right edge", 640 - 32, 0, 0, 12},
      {"slanting in from the left", 320, -96, 6, 10},
  };
  for (const Case& c : cases) {
    for (const bool flown : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (flown ? ", flown" : ", left alone"));
      Fresh(c.shipX);
      AddBullet(c.shipX + c.fromX, GPlayer::y - 160, c.vx, c.vy);
      for (int tick = 0; tick < 30 && GPlayer::alive == 1; ++tick) GameTick(flown);
      EXPECT_EQ(GPlayer::alive, flown ? 1 : 0);
    }
  }
}

// The human model sees a bullet only a reaction time after it appeared: until then it flies
// as if the bullet were not there; then it gets out of the way. The perfect model is off its
// old line before that.
TEST_F(AutopilotTest, HumanModelDodgesOnlyAfterItsReactionTime) {
  struct Controls {
    float x, y;
  };
  const auto fly = [&](bool human, bool bullet) {
    Fresh(320);
    GAutopilotHuman::on = human;
    GAutopilotHuman::Seed(3);
    if (bullet) AddBullet(320, GPlayer::y - 160, 0, 6);
    std::vector<Controls> controls;
    for (int tick = 0; tick < 40 && GPlayer::alive == 1; ++tick) {
      GInput::axisX = GInput::axisY = 0;
      GInput::fire = 0;
      GameTick(true);
      controls.push_back({GInput::axisX, GInput::axisY});
    }
    EXPECT_EQ(GPlayer::alive, 1);
    return controls;
  };
  const auto firstDifference = [](const std::vector<Controls>& a, const std::vector<Controls>& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i].x == b[i].x && a[i].y == b[i].y) ++i;
    return static_cast<int>(i);
  };
  const int human = firstDifference(fly(true, false), fly(true, true));
  EXPECT_GE(human, GAutopilotHuman::kReactionTicks);
  EXPECT_LT(human, GAutopilotHuman::kReactionTicks + GAutopilotHuman::kDecisionTicks + 1);
  EXPECT_LT(firstDifference(fly(false, false), fly(false, true)), GAutopilotHuman::kReactionTicks);
}

// A spike that shoots out of the left wall at the ship's height: its box grows towards the ship
// while the enemy itself stands still (a wall creature keeps its parts' reach, not its place).
class Spike : public GEnemy {
 public:
  float reach = 0, speed = 0;
  GBox Box() const override { return {reach - 300, y - 12, reach, y + 12}; }
  void Update() override { reach += speed; }
  int Collides(const LIBImage* other, float ox, float oy, int, float rotation, float scaleX,
               float scaleY) override {
    return Box().Meets(ImageBox(other, ox, oy, rotation, scaleX, scaleY)) ? 1 : 0;
  }
};

// The ship gets out of the way of a part that grows out of a wall faster than the ship can fly
// across: it sees the part's edge coming, not only where the enemy is.
TEST_F(AutopilotTest, FliesOutOfTheWayOfAPartGrowingFromTheWall) {
  for (const bool flown : {false, true}) {
    SCOPED_TRACE(flown ? "flown" : "left alone");
    Fresh(400);
    auto spike = std::make_shared<Spike>();
    spike->x = 0, spike->y = GPlayer::y, spike->speed = 24, spike->active = 1;
    spike->indestructible = 1;
    GEnemy::state.list.Append(spike);
    for (int tick = 0; tick < 30 && GPlayer::alive == 1; ++tick) {
      GInput::axisX = GInput::axisY = 0;
      GInput::fire = 0;
      GameTick(flown);
    }
    EXPECT_EQ(GPlayer::alive, flown ? 1 : 0);
  }
}

// The ship lines up under what is most worth shooting. A weapon pod that no wave brought (a
// boss sends them) comes before the boss itself: its weapon is what hurts the boss, and the
// last boss shrugs the standard gun off. A pod of a wave is worth only its points.
TEST_F(AutopilotTest, LinesUpUnderTheLonePodBeforeTheBoss) {
  struct Case {
    const char* name;
    bool podInWave;
    float expectedX;  // where the ship goes: under the pod (left) or the boss (right)
  };
  const Case cases[] = {{"a lone pod", false, 160}, {"a pod of a wave", true, 480}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(320);
    const auto place = [](float x, int kind, int score) {
      auto e = std::make_shared<Bullet>();
      e->x = x, e->y = GPlayer::y - 250, e->kind = kind, e->score = score, e->active = 1;
      e->indestructible = 1;  // the shots do not end the test
      GEnemy::state.list.Append(e);
      return e;
    };
    const auto pod = place(160, GEnemy::KindOf("weaponpod"), c.podInWave ? 500 : 0);
    place(480, GEnemy::KindOf("finalboss"), 100000);
    GWave wave;
    if (c.podInWave) pod->wave = &wave;
    for (int tick = 0; tick < 40; ++tick) {
      GInput::axisX = GInput::axisY = 0;  // no key held: the autopilot flies every tick
      GInput::fire = 0;
      GameTick(true);
    }
    // Under it with one gun or both: within the guns' spread.
    EXPECT_NEAR(GPlayer::x, c.expectedX, 24.0f);
    pod->wave = nullptr;
  }
}

// The run ends itself (as the window's close button would) once the level is over: its
// countdown all but done, or the shooter view waiting at the top with nothing left to shoot,
// or with something left but for much longer; and once the level ran too long.
TEST_F(AutopilotTest, EndsTheRunOnceTheLevelIsOver) {
  struct Case {
    const char* name;
    int* counter;  // a countdown of the game, or the level's tick
    int counterAt;
    int enemyScore;  // an enemy waiting in the level with these points (0: none)
    int ticksAtTop;  // the view has stood at the top this long
    int closed;
    bool wholeGame = false;  // started from the title: the next level follows
  };
  const Case cases[] = {
      {"level complete", &GLevelEnd::state.levelCompleteTicks, GLevelEnd::kLevelCompleteTicks, 0, 0,
       1},
      {"level complete, counting", &GLevelEnd::state.levelCompleteTicks, 30, 0, 0, 0},
      {"level complete in a whole game", &GLevelEnd::state.levelCompleteTicks,
       GLevelEnd::kLevelCompleteTicks, 0, 0, 0, true},
      {"a completed level's countdown at the top in a whole game",
       &GLevelEnd::state.levelCompleteTicks, 30, 0, GAutopilot::kTopIdleTicks, 0, true},
      {"the end banner at the top in a whole game", &GLevelEnd::state.endTicks, 30, 0,
       GAutopilot::kTopIdleTicks, 0, true},
      {"game over in a whole game", &GLevelEnd::state.gameOverTicks, GLevelEnd::kGameOverTicks, 0,
       0, 1, true},
      {"game over", &GLevelEnd::state.gameOverTicks, GLevelEnd::kGameOverTicks, 0, 0, 1},
      {"the end", &GLevelEnd::state.endTicks, GLevelEnd::kEndTicks, 0, 0, 1},
      {"the end of a whole game", &GLevelEnd::state.endTicks, GLevelEnd::kEndTicks, 0, 0, 0, true},
      {"a long level", &GLevel::state.levelTick, GAutopilot::kMaxLevelTicks - 1, 0, 0, 0},
      {"a level too long", &GLevel::state.levelTick, GAutopilot::kMaxLevelTicks, 0, 0, 1},
      {"nothing left at the top", nullptr, 0, 0, GAutopilot::kTopIdleTicks, 1},
      {"just arrived at the top", nullptr, 0, 0, GAutopilot::kTopIdleTicks - 1, 0},
      {"a boss at the top", nullptr, 0, 5000, GAutopilot::kTopIdleTicks, 0},
      {"a boss too long at the top", nullptr, 0, 5000, GAutopilot::kTopFightTicks, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(320);
    if (c.enemyScore > 0) {
      auto boss = std::make_shared<Bullet>();
      boss->score = c.enemyScore;
      GEnemy::state.list.Append(boss);
    }
    GCamera::state.cameraY = c.ticksAtTop > 0 ? 0 : kTop;
    GCamera::scrollStep = 0;
    if (c.counter != nullptr) *c.counter = c.counterAt;
    GAutopilot::wholeGame = c.wholeGame;
    for (int tick = 0; tick < std::max(1, c.ticksAtTop); ++tick) {
      GAutopilot::Steer();
      ++GLevel::state.levelTick;
    }
    EXPECT_EQ(Display::closeRequest, c.closed);
  }
  GAutopilot::wholeGame = false;
}

// The number a trace line holds for a key ("x" is the player's: the only one in a line).
double TraceNumber(const std::string& line, const std::string& key) {
  const size_t at = line.find("\"" + key + "\":");
  return at == std::string::npos ? -1 : std::atof(line.c_str() + at + key.size() + 3);
}

// The real game with --autopilot: the ship moves and fires on its own, and the recorded game
// verifies.
TEST(AutopilotProgramTest, RecordsALevelThatVerifies) {
  TempWorkDir dir;
  const qextest::ProgramResult run = qextest::RunGame(
      dir.path(), "40000 quit\n", {"--level", "1", "--autopilot", "--record", "auto.qrp"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::set<int> places;
  double shots = 0;
  for (const std::string& line : qextest::TraceLinesWith(run, "\"levelTick\"")) {
    places.insert(static_cast<int>(TraceNumber(line, "x")));
    shots = std::max(shots, TraceNumber(line, "shots"));
  }
  EXPECT_GT(places.size(), 20u) << "the ship flew about";
  EXPECT_GT(shots, 0) << "the ship fired";

  const qextest::ProgramResult verify =
      qextest::RunGame(dir.path(), "", {"--replay", "auto.qrp", "--verify"});
  EXPECT_EQ(verify.exitCode, 0) << verify.output;
  EXPECT_NE(verify.output.find("verified"), std::string::npos) << verify.output;
}

// The human model with one seed plays one game: again with that seed, the same ship on every
// tick; with another seed, another game. Its game records a replay that verifies.
TEST(AutopilotProgramTest, HumanModelPlaysTheSameGameForTheSameSeed) {
  TempWorkDir dir;
  const auto flight = [&](const char* seed, const char* record) {
    std::vector<std::string> args = {"--seed", seed, "--level", "1", "--autopilot-human"};
    if (record != nullptr) args.insert(args.end(), {"--record", record});
    const qextest::ProgramResult run = qextest::RunGame(dir.path(), "30000 quit\n", args);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::string ship;
    for (const std::string& line : qextest::TraceLinesWith(run, "\"levelTick\""))
      ship += std::to_string(TraceNumber(line, "x")) + "," +
              std::to_string(TraceNumber(line, "y")) + ";";
    return ship;
  };
  const std::string first = flight("7", "human.qrp");
  EXPECT_GT(first.size(), 10000u);
  EXPECT_EQ(flight("7", nullptr), first);
  EXPECT_NE(flight("8", nullptr), first);
  const qextest::ProgramResult verify =
      qextest::RunGame(dir.path(), "", {"--replay", "human.qrp", "--verify"});
  EXPECT_EQ(verify.exitCode, 0) << verify.output;
}

// The perfect model still flies as it flew when it made level 7's kept replay: its ship goes
// where the replay's went, tick for tick, for the first minute of the level.
TEST(AutopilotProgramTest, PerfectModelFliesAsItsKeptReplay) {
  TempWorkDir dir;
  const std::string kept = std::string(QEX_SOURCE_DIR) + "/tests/replays/level7.qrp";
  const auto ship = [](const qextest::ProgramResult& run) {
    std::vector<std::string> out;
    for (const std::string& line : qextest::TraceLinesWith(run, "\"levelTick\""))
      if (TraceNumber(line, "levelTick") < 1800)
        out.push_back(std::to_string(TraceNumber(line, "x")) + "," +
                      std::to_string(TraceNumber(line, "y")));
    return out;
  };
  const std::vector<std::string> flown =
      ship(qextest::RunGame(dir.path(), "70000 quit\n", {"--level", "7", "--autopilot"}));
  const std::vector<std::string> replayed =
      ship(qextest::RunGame(dir.path(), "70000 quit\n", {"--replay", kept}));
  ASSERT_GE(flown.size(), 1790u);
  ASSERT_GE(replayed.size(), flown.size());
  for (size_t i = 0; i < flown.size(); ++i) ASSERT_EQ(flown[i], replayed[i]) << "tick " << i;
}

// With --tapes, a lander level plays exactly as the replay on its tape did: the same ship,
// tick for tick. A tape that is not a replay, or the replay of another level, is refused.
TEST(AutopilotProgramTest, TapesPlayALevelAsItsReplayDid) {
  TempWorkDir dir;
  std::ofstream(dir.path() + "/config.dat", std::ios::binary).write("\0\0\0\0", 4);  // keys
  const std::string tapes = dir.path() + "/tapes";
  std::filesystem::create_directory(tapes);
  const qextest::ProgramResult flown =
      qextest::RunGame(dir.path(),
                       "3000 down Up\n4500 down Left\n5000 up Up\n6000 up Left\n6500 down Right\n"
                       "8000 up Right\n9000 down Up\n9400 up Up\n25000 quit\n",
                       {"--level", "2", "--record", tapes + "/level2.qrp"});
  ASSERT_EQ(flown.exitCode, 0) << flown.output;
  const qextest::ProgramResult taped = qextest::RunGame(
      dir.path(), "20000 quit\n", {"--level", "2", "--autopilot", "--tapes", tapes});
  ASSERT_EQ(taped.exitCode, 0) << taped.output;
  const auto ship = [](const std::string& line) {
    return std::to_string(TraceNumber(line, "x")) + "," + std::to_string(TraceNumber(line, "y"));
  };
  const std::vector<std::string> a = qextest::TraceLinesWith(taped, "\"levelTick\"");
  const std::vector<std::string> b = qextest::TraceLinesWith(flown, "\"levelTick\"");
  ASSERT_GT(a.size(), 400u);
  ASSERT_GT(b.size(), a.size());
  int moved = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    ASSERT_EQ(ship(a[i]), ship(b[i])) << "tick " << i;
    if (i > 0 && ship(a[i]) != ship(a[i - 1])) ++moved;
  }
  EXPECT_GT(moved, 200);

  TempWorkDir bad;
  const std::string folder = bad.path() + "/tapes";
  std::filesystem::create_directory(folder);
  std::filesystem::copy_file(tapes + "/level2.qrp", folder + "/level3.qrp");
  const qextest::ProgramResult other =
      qextest::RunGame(bad.path(), "", {"--level", "3", "--autopilot", "--tapes", folder});
  EXPECT_EQ(other.exitCode, 2);
  EXPECT_NE(other.output.find("starts at level 2"), std::string::npos) << other.output;
  std::ofstream(folder + "/level3.qrp", std::ios::trunc) << "QEXREPLY but short";
  const qextest::ProgramResult corrupt =
      qextest::RunGame(bad.path(), "", {"--level", "3", "--autopilot", "--tapes", folder});
  EXPECT_EQ(corrupt.exitCode, 2);
  EXPECT_NE(corrupt.output.find("level3.qrp cannot be used"), std::string::npos) << corrupt.output;
}

}  // namespace
