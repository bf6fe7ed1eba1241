// Replays: the file format and its refusal of damaged files, the state checksum's parts, the
// recorder, and whole games recorded, played back and verified by the real program.
#include "app/replay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "effects/pickup.h"
#include "enemies/enemy.h"
#include "enemies/wave.h"
#include "engine/random.h"
#include "frontend/scripted_run.h"
#include "game/game.h"
#include "game/game_state.h"
#include "player/player.h"
#include "player/shot.h"
#include "services/config.h"
#include "services/ginput.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "world/camera.h"
#include "world/level.h"
#include "world/level_end.h"
#include "world/scenery.h"

namespace {

using Bytes = std::vector<uint8_t>;

// ---- the file ----

// A small replay with a value in every field that could be read back wrong.
GReplayFile SmallReplay() {
  GReplayFile f;
  // The top and the lowest bits are set, so a seed cut to 32 bits or misread in its upper half
  // would not come back equal.
  f.seed = 0x8000000000000003ULL;
  f.startLevel = 4;
  f.difficultyEasy = 1;
  f.cheatOn = 1;
  f.controlMethod = 3;
  f.imageDepth = 16;
  f.screenShake = 0;
  f.parts = {"level", "player"};
  // Checksums come every 30 ticks, so 61 ticks go with the two rows in checks, for ticks 30 and
  // 60, plus the final one.
  for (int i = 0; i < 61; ++i) {
    GReplayTick t;
    t.axisX = i % 3 == 0 ? -1.0f : 0.25f;
    // Negative zero is used because it equals zero in a comparison yet has other bits. Only a sign
    // check shows whether it survived.
    t.axisY = i % 5 == 0 ? 1.0f : -0.0f;
    t.fire = i % 2;
    t.jump = i % 7 == 0;
    // The pointer runs from 0 to -60, so a reader that dropped the sign would be caught.
    t.pointerX = -i;
    t.pointerY = 479 - i;
    t.keys.levelComplete = i == 40;
    t.keys.fastScroll = i > 50;
    f.ticks.push_back(t);
  }
  // Each row has one hash for each name in parts, two here. The value with all bits set shows that
  // the full 64 bits are kept.
  f.checks = {{1, 2}, {0xFFFFFFFFFFFFFFFFULL, 4}};
  f.final = {5, 0x0123456789ABCDEFULL};
  return f;
}

// Offsets into SmallReplay's bytes.
constexpr size_t kVersionAt = 8, kLevelAt = 20, kSettingsAt = 24, kPartCountAt = 44;
// One byte holds the number of parts, then each name follows its own length byte: 1 + 5 for level
// and 1 + 6 for player. That puts the tick count at 44 + 14 = 58. Changing the names in
// SmallReplay moves this offset and those after it.
constexpr size_t kTickCountAt = kPartCountAt + 1 + 6 + 7;
// The tick count takes four bytes, so the first tick starts at 62.
constexpr size_t kFirstTickAt = kTickCountAt + 4;
// Two axes of four bytes each, one byte of flags at offset 8, and four bytes for the pointer.
constexpr size_t kTickBytes = 13;

// Writes the low byte first, as the file does: 100000, which is 0x000186A0, becomes A0 86 01 00.
// The buffer must already reach four bytes past the offset, as nothing is added to it.
void Put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

void PutFloat(Bytes& b, size_t at, float v) {
  uint32_t bits = 0;
  // Copying the bytes keeps the exact bit pattern, NaN included. A cast to an integer would
  // convert the value instead.
  std::memcpy(&bits, &v, sizeof bits);
  Put32(b, at, bits);
}

TEST(ReplayFile, ReadsBackWhatItWrote) {
  const GReplayFile f = SmallReplay();
  GReplayFile back;
  ASSERT_EQ(GReplayFile::Parse(f.Serialize(), back), "");
  EXPECT_EQ(back.seed, f.seed);
  EXPECT_EQ(back.startLevel, 4);
  EXPECT_EQ(back.difficultyEasy, 1);
  EXPECT_EQ(back.cheatOn, 1);
  EXPECT_EQ(back.controlMethod, 3);
  EXPECT_EQ(back.imageDepth, 16);
  EXPECT_EQ(back.screenShake, 0);
  EXPECT_EQ(back.parts, f.parts);
  ASSERT_EQ(back.ticks.size(), f.ticks.size());
  for (size_t i = 0; i < f.ticks.size(); ++i) {
    const GReplayTick &a = f.ticks[i], &b = back.ticks[i];
    // The sign of axisY is compared on its own, because -0.0f == 0.0f holds and would hide a lost
    // sign.
    EXPECT_TRUE(a.axisX == b.axisX && std::signbit(a.axisY) == std::signbit(b.axisY) &&
                a.axisY == b.axisY && a.fire == b.fire && a.jump == b.jump &&
                a.pointerX == b.pointerX && a.pointerY == b.pointerY &&
                a.keys.levelComplete == b.keys.levelComplete &&
                a.keys.fastScroll == b.keys.fastScroll)
        << "tick " << i + 1;
  }
  EXPECT_EQ(back.checks, f.checks);
  EXPECT_EQ(back.final, f.final);
}

// A first-version file has no screen shake in its header: it is read as shaking.
TEST(ReplayFile, ReadsTheFirstVersionWithTheScreenShaking) {
  Bytes bytes = SmallReplay().Serialize();
  Put32(bytes, kVersionAt, 1);
  // Takes out the four bytes of the screen shake at offsets 40 to 43, so that the part count
  // follows the image depth directly. Changing the version number alone would leave those bytes to
  // be read as part names.
  bytes.erase(bytes.begin() + kSettingsAt + 16, bytes.begin() + kSettingsAt + 20);
  GReplayFile back;
  ASSERT_EQ(GReplayFile::Parse(bytes, back), "");
  EXPECT_EQ(back.version, 1u);
  EXPECT_EQ(back.screenShake, 1);
  EXPECT_EQ(back.imageDepth, 16);
  EXPECT_EQ(back.ticks.size(), SmallReplay().ticks.size());
  EXPECT_EQ(back.final, SmallReplay().final);
}

// Every cut of a whole file is refused, as is every field out of its range.
TEST(ReplayFile, RefusesTruncatedAndCorruptFiles) {
  const Bytes good = SmallReplay().Serialize();
  GReplayFile out;
  for (size_t n = 0; n < good.size(); ++n) {
    const std::string error = GReplayFile::Parse(Bytes(good.begin(), good.begin() + n), out);
    EXPECT_NE(error, "") << "cut at " << n;
    // The first eight bytes are the file's mark. A shorter piece cannot be told from some other
    // file, so its error may have any wording; from there on it has to say truncated.
    if (n >= 8) {
      EXPECT_NE(error.find("truncated"), std::string::npos) << error;
    }
  }

  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each case spoils one field of a good file and expects a message that names it. The two wrong
  // tick counts differ: 4294967295 is refused as a number, while 100000 is a possible count for
  // which the bytes run out. The flags value 16 is the first bit above the four switches of a
  // tick, and it is set in the second tick to show that the message counts ticks from 1.
  struct Case {
    const char* what;
    void (*damage)(Bytes&);
    const char* message;
  } cases[] = {
      {"magic", [](Bytes& b) { b[0] = 'X'; }, "not a replay"},
      {"version", [](Bytes& b) { Put32(b, kVersionAt, 3); }, "version 3"},
      {"version 0", [](Bytes& b) { Put32(b, kVersionAt, 0); }, "version 0"},
      {"shake", [](Bytes& b) { Put32(b, kSettingsAt + 16, 2); }, "screen shake 2"},
      {"level 0", [](Bytes& b) { Put32(b, kLevelAt, 0); }, "start level 0"},
      {"level 14", [](Bytes& b) { Put32(b, kLevelAt, 14); }, "start level 14"},
      {"difficulty", [](Bytes& b) { Put32(b, kSettingsAt, 2); }, "difficulty easy 2"},
      {"method", [](Bytes& b) { Put32(b, kSettingsAt + 8, 4); }, "control method 4"},
      {"depth", [](Bytes& b) { Put32(b, kSettingsAt + 12, 24); }, "image depth 24"},
      {"no parts", [](Bytes& b) { b[kPartCountAt] = 0; }, "0 state parts"},
      {"part name", [](Bytes& b) { b[kPartCountAt + 2] = '{'; }, "part name 1"},
      {"tick count", [](Bytes& b) { Put32(b, kTickCountAt, 0xFFFFFFFFu); }, "4294967295 ticks"},
      {"more ticks than bytes", [](Bytes& b) { Put32(b, kTickCountAt, 100000); }, "truncated"},
      {"axis", [](Bytes& b) { PutFloat(b, kFirstTickAt, 1.5f); }, "inputs of tick 1"},
      {"flags", [](Bytes& b) { b[kFirstTickAt + kTickBytes + 8] = 16; }, "inputs of tick 2"},
      {"check count", [](Bytes& b) { Put32(b, kFirstTickAt + 61 * kTickBytes, 3); },
       "3 checksums for 61 ticks"},
      {"trailing byte", [](Bytes& b) { b.push_back(0); }, "1 bytes after its end"},
  };
  for (const Case& c : cases) {
    // Each damage starts from a new copy, so an error can only come from its own case.
    Bytes bad = good;
    c.damage(bad);
    const std::string error = GReplayFile::Parse(bad, out);
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
  Bytes nanAxis = good;
  // NaN is neither below -1 nor above 1, so a range check written as those two comparisons would
  // let it through. Offset 4 within the tick is axisY, while the axis case above spoils axisX.
  PutFloat(nanAxis, kFirstTickAt + 4, nan);
  EXPECT_NE(GReplayFile::Parse(nanAxis, out).find("inputs of tick 1"), std::string::npos);
}

// ---- the state checksum ----

class TestScenery : public GScenery {
 public:
  // Empty because nothing is drawn in these tests: the list only needs an object whose state can
  // be hashed.
  void Draw(float, float, float) override {}
};

// One object in each family; each change shows in its own part and in no other.
class GameStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GEnemy::state.list.Append(std::make_shared<GEnemy>());
    GShot::state.list.Append(GShot{});
    GPickup::state.list.Append(GPickup{});
    GScenery::state.list.Append(std::shared_ptr<GScenery>(std::make_shared<TestScenery>()));
    GWave::state.list.Append(GWave{});
  }
  void TearDown() override { GGame::End(); }
  template <typename T>
  static T& First(GList<T>& list) {
    return *list.Find([](const T&) { return true; });
  }
};

TEST_F(GameStateTest, EachPartSeesItsOwnState) {
  // The changes are not undone between cases, and need not be, since each case compares the state
  // just before it with the state just after. The vy change gives a new value for any start but
  // -0.25: from 0 it gives -0.5. A turn of 0.001 shows that small differences count too.
  struct Case {
    const char* part;
    void (*change)();
  } cases[] = {
      {"level", [] { ++GLevel::state.levelTick; }},
      {"level", [] { GLevelEnd::state.gameOverTicks += 1; }},
      {"camera", [] { GCamera::state.cameraY -= 1; }},
      {"player", [] { GPlayer::weaponTime += 1; }},
      {"player", [] { GPlayer::vy = -GPlayer::vy - 0.5f; }},
      {"enemies", [] { First(GEnemy::state.list).hp -= 1; }},
      {"enemies", [] { First(GEnemy::state.list).angle += 0.001f; }},
      {"enemies", [] { GEnemy::state.list.Append(std::make_shared<GEnemy>()); }},
      {"shots", [] { First(GShot::state.list).y -= 8; }},
      {"pickups", [] { First(GPickup::state.list).kind = GPickup::kBonus; }},
      {"scenery", [] { First(GScenery::state.list).angle = 90; }},
      {"waves", [] { First(GWave::state.list).killed += 1; }},
      {"random", [] { RndBits(); }},
  };
  // Parts and Hashes have the same order, so one index gives the name and the hash of a part.
  const std::vector<GStatePart>& parts = GGameState::Parts();
  for (const Case& c : cases) {
    const std::vector<uint64_t> before = GGameState::Hashes();
    c.change();
    const std::vector<uint64_t> after = GGameState::Hashes();
    for (size_t i = 0; i < parts.size(); ++i) {
      const bool own = std::string(parts[i].name) == c.part;
      // Both directions are checked: the changed part must get a new hash and the others must keep
      // theirs, or a desync would be blamed on the wrong part.
      EXPECT_EQ(before[i] != after[i], own) << c.part << " change, part " << parts[i].name;
    }
  }
}

// ---- the recorder ----

class ReplayRecorderTest : public ::testing::Test {
 protected:
  // The recorder, the settings and the axis are static, so they would carry over into the next
  // test.
  void TearDown() override {
    GReplay::Reset();
    GConfig::Defaults();
    GInput::axisX = 0;
  }
  // Drives the recorder as a game would, in this order: begin, then input and done for each tick,
  // then end. The file is read back only after EndGame.
  static void PlayTicks(int level, int ticks) {
    GReplay::BeginGame(level);
    for (int i = 0; i < ticks; ++i) {
      // Set before TickInput so that this tick records it. The axis goes 0, 1, 0, 1, which is why
      // ticks[3] is expected to hold 1.
      GInput::axisX = static_cast<float>(i % 2);
      GFlowKeys keys;
      GReplay::TickInput(keys);
      GReplay::TickDone();
    }
    GReplay::EndGame();
  }
  TempWorkDir dir_;
};

// Each game replaces the file; the first starts from --seed, the next from a seed of its own.
TEST_F(ReplayRecorderTest, TheLastGameOfTheSessionWins) {
  QexOptions options;
  options.record = "game.qrp";
  options.seeded = true;
  options.seed = 77;
  ASSERT_EQ(GReplay::Setup(options), "");
  // Changed after Setup and before the game begins, and still expected in the file: the settings
  // are those in force when the game is played.
  GConfig::difficultyEasy = 1;
  PlayTicks(1, 65);
  GReplayFile first;
  ASSERT_EQ(GReplayFile::Parse(TempWorkDir::Read("game.qrp"), first), "");
  EXPECT_EQ(first.seed, 77u);
  EXPECT_EQ(first.startLevel, 1);
  EXPECT_EQ(first.difficultyEasy, 1);
  EXPECT_EQ(first.ticks.size(), 65u);
  // 65 ticks pass the marks at 30 and 60, which gives two checksums. The five ticks left over add
  // no third.
  EXPECT_EQ(first.checks.size(), 2u);
  EXPECT_EQ(first.ticks[3].axisX, 1.0f);

  PlayTicks(4, 10);
  GReplayFile second;
  ASSERT_EQ(GReplayFile::Parse(TempWorkDir::Read("game.qrp"), second), "");
  EXPECT_EQ(second.startLevel, 4);
  EXPECT_EQ(second.ticks.size(), 10u);
  // The given seed is used up by the first game. Starting the second from it again would make both
  // games draw the same random numbers.
  EXPECT_NE(second.seed, 77u);
  EXPECT_EQ(GReplay::ExitCode(), 0);
}

// ---- whole games, by the program ----

using frontendtest::At;

// Level 1 from its start, on the keyboard: firing all the way, weaving left and right.
std::string Level1Script() {
  std::string s = At(3000, "down Space");
  bool left = true;
  // Each key is held for 1000 ms and followed by 300 ms of rest: Left from 3000 to 4000, Right
  // from 4300 to 5300, and so on. The last press is at 23800 and its release at 24800, ahead of
  // the quit at 25500. Space stays down throughout.
  for (int ms = 3000; ms < 25000; ms += 1300, left = !left) {
    s += At(ms, std::string("down ") + (left ? "Left" : "Right"));
    s += At(ms + 1000, std::string("up ") + (left ? "Left" : "Right"));
  }
  return s + At(25500, "quit");
}

// Keeps the trace lines of game ticks and drops the others, so two runs can be compared tick by
// tick as text.
std::vector<std::string> TickLines(const qextest::ProgramResult& r) {
  return qextest::TraceLinesWith(r, "\"levelTick\"");
}

// Recording a game takes a whole run of the program, so the tests share one. They may not alter
// replay_: each builds its changed version from a parsed copy and runs it in a folder of its own.
class ReplayRunTest : public ::testing::Test {
 protected:
  // One recorded game for every test of the suite.
  static void SetUpTestSuite() {
    recordDir_ = new TempWorkDir();
    // Settings left by earlier tests would otherwise be saved into the file that the recorded game
    // starts with.
    GConfig::Defaults();
    GInput::controlMethod = 0;  // the keyboard
    // The game is another process and knows these settings only through the file, so it has to be
    // written before the run. The defaults are then restored for this process.
    frontendtest::SaveConfigTo(recordDir_->path());
    GConfig::Defaults();
    recording_ = new qextest::ProgramResult(qextest::RunGame(
        recordDir_->path(), Level1Script(), {"--level", "1", "--record", "level1.qrp"}));
    replay_ = TempWorkDir::Read(recordDir_->path() + "/level1.qrp");
  }
  static void TearDownTestSuite() {
    delete recording_;
    delete recordDir_;
  }
  void SetUp() override {
    // Checked before each test and not in the suite's set-up, so that a failed recording stops
    // each test with the program's output and none goes on to use an empty replay.
    ASSERT_EQ(recording_->exitCode, 0) << recording_->output;
    ASSERT_GT(TickLines(*recording_).size(), 540u);  // past the check after tick 510
  }
  qextest::ProgramResult Run(const Bytes& replay, std::vector<std::string> args) {
    TempWorkDir::Write(dir_.path() + "/r.qrp", replay);
    // The replay option goes in front of the test's own arguments. The script is empty, since the
    // input comes from the replay and the run ends with it.
    args.insert(args.begin(), {"--replay", "r.qrp"});
    return qextest::RunGame(dir_.path(), "", args);
  }

  static TempWorkDir* recordDir_;
  static qextest::ProgramResult* recording_;
  static Bytes replay_;
  TempWorkDir dir_;
};
TempWorkDir* ReplayRunTest::recordDir_ = nullptr;
qextest::ProgramResult* ReplayRunTest::recording_ = nullptr;
Bytes ReplayRunTest::replay_;

TEST_F(ReplayRunTest, VerifiesAndPlaysBackTheSameGameThenEnds) {
  const qextest::ProgramResult verify = Run(replay_, {"--verify"});
  EXPECT_EQ(verify.exitCode, 0) << verify.output;
  EXPECT_NE(verify.output.find("ticks verified"), std::string::npos) << verify.output;

  // Played back (in a folder with other settings), tick for tick the recorded game; its last
  // tick ends the game and the program, with no high-score entry and no title.
  const qextest::ProgramResult back = Run(replay_, {});
  EXPECT_EQ(back.exitCode, 0) << back.output;
  // Whole trace lines are compared, so a difference in one traced value of one tick is enough to
  // fail.
  EXPECT_EQ(TickLines(back), TickLines(*recording_));
  const std::vector<std::string> screens = frontendtest::ScreensWithoutCaptions(back);
  EXPECT_EQ(screens, (std::vector<std::string>{"splash", "game"}));
  EXPECT_FALSE(TempWorkDir::Read(dir_.path() + "/" + GConfig::kFileName).size() > 0)
      << "a replay never saves the settings";
}

// Steering the ship the other way in one tick from tick 500 on (the first in which it flies)
// shows by the next check, and never before the changed tick.
TEST_F(ReplayRunTest, OneChangedInputDesyncsAtOrAfterItsTick) {
  const std::vector<std::string> ticks = TickLines(*recording_);
  // Indexes start at 0 and levelTick at 1, so index 499 is tick 500. The ticks of the replay file
  // are indexed the same way, which lets changed serve for both.
  ASSERT_EQ(frontendtest::TraceInt(ticks[499], "levelTick"), 500);
  size_t changed = 499;
  // The search stops 31 ticks before the end, so that at least one checksum still follows the
  // changed tick.
  while (changed + 31 < ticks.size() && frontendtest::TraceInt(ticks[changed], "alive") != 1)
    ++changed;
  // The loop also ends when it runs out of ticks, so the state has to be looked at again.
  ASSERT_EQ(frontendtest::TraceInt(ticks[changed], "alive"), 1);
  GReplayFile f;
  ASSERT_EQ(GReplayFile::Parse(replay_, f), "");
  GReplayTick& t = f.ticks[changed];
  // A full push to the other side, or to the right from rest, so the new value differs from the
  // recorded one in either case.
  t.axisX = t.axisX > 0 ? -1.0f : 1.0f;
  const int first = static_cast<int>(changed) + 1;

  const qextest::ProgramResult r = Run(f.Serialize(), {"--verify"});
  EXPECT_EQ(r.exitCode, 1) << r.output;
  const size_t at = r.output.find("replay: desync at tick ");
  ASSERT_NE(at, std::string::npos) << r.output;
  // 23 is the length of the text searched for, which puts atoi on the first digit. It stops by
  // itself at the first character that is not one.
  const int tick = std::atoi(r.output.c_str() + at + 23);
  EXPECT_GE(tick, first);
  // Rounds up to the next multiple of 30, the tick of the next checksum: 500 gives 529 / 30 * 30 =
  // 510, 510 stays 510, and 511 gives 540. A later desync would mean that a checksum had missed
  // the change.
  EXPECT_LE(tick, (first + 29) / 30 * 30);
  // Steering acts on the ship first, so the player part has to be among those named.
  EXPECT_NE(r.output.find(" in player"), std::string::npos) << r.output;
}

// A replay whose every state part has a name this program does not know compares nothing, and
// so proves nothing: its --verify fails.
TEST_F(ReplayRunTest, AVerifyThatComparedNoChecksumFails) {
  GReplayFile f;
  ASSERT_EQ(GReplayFile::Parse(replay_, f), "");
  // level becomes futurelevel, which is still a well-formed name. The file therefore parses, and
  // the failure comes from the comparison and not from a refusal.
  for (std::string& part : f.parts) part = "future" + part;
  const qextest::ProgramResult r = Run(f.Serialize(), {"--verify"});
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("replay: nothing verified: none of the replay's state parts is one "
                          "this program knows"),
            std::string::npos)
      << r.output;
  // The exit code alone would not show a run that failed and still claimed success in its output.
  EXPECT_EQ(r.output.find("ticks verified"), std::string::npos) << r.output;
}

// Refused before anything starts, with the reason, played back or verified.
TEST(ReplayProgram, RefusesADamagedFileWithAMessage) {
  TempWorkDir dir;
  const Bytes good = SmallReplay().Serialize();
  Bytes header = good;
  header[kVersionAt] = 9;
  // Half of the file keeps its mark and header whole, so the refusal has to come from the missing
  // rest.
  const Bytes truncated(good.begin(), good.begin() + good.size() / 2);
  const struct {
    const Bytes& bytes;
    const char* reason;
  } cases[] = {{truncated, "truncated"}, {header, "version 9"}};
  for (const auto& c : cases) {
    TempWorkDir::Write(dir.path() + "/r.qrp", c.bytes);
    // Verifying and plain playback are both tried; --headless stands for playback here and needs
    // no display.
    for (const char* mode : {"--verify", "--headless"}) {
      const qextest::ProgramResult r =
          qextest::RunGame(dir.path(), "", {"--replay", "r.qrp", mode});
      // Code 2 is the one for arguments that cannot be used, as with a wrong option. A replay that
      // runs and then differs ends with 1.
      EXPECT_EQ(r.exitCode, 2) << r.output;
      EXPECT_NE(r.output.find("cannot play the replay r.qrp"), std::string::npos) << r.output;
      EXPECT_NE(r.output.find(c.reason), std::string::npos) << r.output;
    }
  }
}

}  // namespace
