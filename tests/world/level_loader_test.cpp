// Loading a level: the record file, the text form in the working directory, and what the
// commands hand to their families.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/platform/store.h"
#include "tests/world/level_fixture.h"
#include "world/camera.h"
#include "world/level.h"

// Runs the level loader on files written for each test and checks what it leaves behind: the level
// state, the camera and the calls recorded for the families. Records or text are put in place
// first, then Init or Load reads them, and ExpectCalls compares the recorded calls in order with a
// hand-written list. Level state is static, so it outlives a single Init, and some tests set stale
// values on purpose to see them replaced. The two symbols here bound the embedded pack, which the
// tests without a record file on disk register as their source.
extern "C" const uint8_t qex_store_pack_begin[];
extern "C" const uint8_t qex_store_pack_end[];

namespace {

// One call a family should receive. Arguments left out of a braced list are zero, so {3} also
// demands that the other eight are zero.
struct Expected {
  int command;
  std::array<int, 9> args;
  // Values the text line does not contain: "back" and "front" arrive with {1, 0} and {2, 0},
  // though both lines are written alike.
  std::array<int, 2> fixed;
};

void ExpectCalls(const std::vector<Expected>& expected) {
  const std::vector<GLevelCall>& calls = LevelFixture::Calls();
  // A wrong count ends this helper before the loop, which would otherwise index past the shorter
  // list; the calling test still goes on.
  ASSERT_EQ(calls.size(), expected.size());
  for (size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].command, expected[i].command) << "call " << i;
    EXPECT_EQ(calls[i].args, expected[i].args) << "call " << i;
    EXPECT_EQ(calls[i].fixed, expected[i].fixed) << "call " << i;
  }
}

class LevelLoad : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    // The camera expectations below rest on this view size: half of it centres the view, and the
    // level size less the view size is the furthest scroll.
    Display::width = 640;
    Display::height = 480;
    GCamera::Init();
  }
};

// Offsets add up: y is 100 + 100 = 200 for the ground (200 becomes 400), then 200 - 50 = 150 with
// x at 5, so the message at 10, 20 lands at 15, 170. The planet keeps 100, 200 although an offset
// is in force. Names become table numbers, such as mars4 to 26.
TEST_F(LevelLoad, OffsetsAccumulateAndSkipTheCommandsThatAreNeverOffset) {
  WriteLevel0(
      "level, shooter, 640, 5400\n"
      "offset, 0, 100\n"
      "offset, 0, 100\n"
      "ground, rock, 60, 200, 16, 180\n"
      "sky, 3\n"
      "stars, 100, 10, 20\n"
      "planet, 4, 100, 200, 50, 60, 90\n"
      "snow, 30\n"
      "layer, mars4, 165, 100, 100, -150, 7\n"
      "offset, 5, -50\n"
      "frontlayer, cloud1, 10, 20\n"
      "message, 10, 20, 40, 1, 2, 3, 1\n"
      "crystal, 2, 10, 20\n"
      "refuel, 1, 2\n"
      "pad, 3, 4\n"
      "far, planet, 1, 2, 3, 4, 5, 6, 7, 8\n"
      "back, tree, 1, 2\n"
      "front, grass, 1, 2\n"
      "wave, troop, 10, 20, 3, 9\n"
      "enemy, fighter, 10, 20, 5\n"
      "weapon, 4, 10, 20\n"
      "bonus, 1, 2\n"
      "player, 320, 5500\n");
  GLevel::Init(0);
  EXPECT_EQ(GLevel::state.levelType, kLevelShooter);
  EXPECT_EQ(GLevel::state.levelHeight, 5400);
  EXPECT_EQ(GLevel::state.offsetX, 5);
  EXPECT_EQ(GLevel::state.offsetY, 150);
  ExpectCalls({
      {kCmdLevel, {1, 640, 5400}, {0, 0}},
      {kCmdOffset, {0, 100}, {0, 0}},
      {kCmdOffset, {0, 100}, {0, 0}},
      {kCmdGround, {7, 60, 400, 16, 180}, {1, 1}},
      {kCmdSky, {3}, {0, 0}},
      {kCmdStars, {100, 10, 20}, {0, 0}},
      {kCmdPlanet, {4, 100, 200, 50, 60, 90}, {0, 0}},
      {kCmdSnow, {30}, {0, 0}},
      {kCmdLayer, {26, 365, 100, 100, -150, 7}, {0, 0}},
      {kCmdOffset, {5, -50}, {0, 0}},
      {kCmdFrontlayer, {15, 160, 20}, {1, 0}},
      {kCmdMessage, {15, 170, 40, 1, 2, 3, 1}, {0, 0}},
      {kCmdCrystal, {2, 15, 170}, {0, 0}},
      {kCmdRefuel, {6, 152}, {1, 0}},
      {kCmdPad, {8, 154}, {2, 0}},
      {kCmdFar, {2, 6, 152, 3, 4, 5, 6, 7, 8}, {0, 0}},
      {kCmdBack, {13, 6, 152}, {1, 0}},
      {kCmdFront, {12, 6, 152}, {2, 0}},
      {kCmdWave, {39, 15, 170, 3, 9}, {0, 0}},
      {kCmdEnemy, {13, 15, 170, 5}, {0, 0}},
      {kCmdWeapon, {4, 15, 170}, {0, 0}},
      {kCmdBonus, {6, 152}, {20, 0}},
      {kCmdPlayer, {325, 5650}, {0, 0}},
  });
  // "player" also centres the view on the start, clamped to the level.
  EXPECT_EQ(GCamera::state.cameraX, 0);
  // Centring on the start gives 5650 - 240 = 5410, past the last scroll position 4920, so the view
  // stops there while targetY keeps the unclamped 5650.
  EXPECT_EQ(GCamera::state.cameraY, 5400 - 480);
  EXPECT_EQ(GCamera::targetY, 5650);
}

TEST_F(LevelLoad, ZeroByteFileIsAnEmptyMenuLevel) {
  // Stale values from another kind of level; without them the test could not tell a reset from a
  // state that was never touched.
  GLevel::state.levelType = kLevelWalker;
  GLevel::state.levelWidth = 7000;
  WriteBytes(GLevel::RecordPath(0), {});
  GLevel::Init(0);
  EXPECT_EQ(GLevel::state.levelNumber, 0);
  EXPECT_EQ(GLevel::state.levelType, kLevelMenu);
  EXPECT_EQ(GLevel::state.levelWidth, 640);
  EXPECT_EQ(GLevel::state.levelHeight, 480);
  EXPECT_EQ(GLevel::state.levelTick, 0);
  EXPECT_TRUE(Calls().empty());
}

// A record is ten 4-byte integers, 40 bytes, so 40 + 5 makes 45. The lone byte 3 is the low byte
// of the first argument, and the absent bytes count as zero, which gives "sky, 3".
TEST_F(LevelLoad, PartialLastRecordRunsCompletedWithZeros) {
  std::vector<uint8_t> bytes = Bytes(GLevel::CompileText("level, walker, 7000, 600"));
  const std::vector<uint8_t> tail = {8, 0, 0, 0, 3};  // "sky" and one byte of A1
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  ASSERT_EQ(bytes.size(), 45u);
  WriteBytes(GLevel::RecordPath(0), bytes);
  GLevel::Init(0);
  EXPECT_EQ(GLevel::state.levelType, kLevelWalker);
  EXPECT_EQ(GLevel::state.levelWidth, 7000);
  ExpectCalls({{kCmdLevel, {3, 7000, 600}, {0, 0}}, {kCmdSky, {3}, {0, 0}}});
}

// The valid record stands last, so it runs only if the two bad ones are skipped without ending the
// load. Execute tells the cases apart by its result: 0 for a number outside the table, 1 for
// kCmdNone, which is inside it.
TEST_F(LevelLoad, CommandNumbersOutsideTheTableAreIgnored) {
  WriteBytes(GLevel::RecordPath(0), Bytes({22, 1,  2, 3, 4, 5, 6, 7, 8, 9,  //
                                           -1, 0,  0, 0, 0, 0, 0, 0, 0, 0,  //
                                           21, 30, 0, 0, 0, 0, 0, 0, 0, 0}));
  GLevel::Init(0);
  ExpectCalls({{kCmdSnow, {30}, {0, 0}}});
  EXPECT_EQ(GLevel::Execute(kLevelCommandCount, {}), 0);
  EXPECT_EQ(GLevel::Execute(-5, {}), 0);
  EXPECT_EQ(GLevel::Execute(kCmdNone, {}), 1);
}

TEST_F(LevelLoad, CommandsWithoutAFamilyCreateNothing) {
  // With no handlers left, the level type, offsets and start position must still take effect, as
  // GLevel applies them itself. The view is centred at 1000 + 4 - 240.
  for (int i = 0; i < kLevelCommandCount; ++i) GLevel::SetHandler(i, nullptr);
  WriteLevel0("level, lander, 640, 4550\noffset, 3, 4\nenemy, fighter, 1, 2\nplayer, 320, 1000\n");
  GLevel::Init(0);
  EXPECT_EQ(GLevel::state.levelType, kLevelLander);
  EXPECT_EQ(GLevel::state.offsetX, 3);
  EXPECT_EQ(GCamera::state.cameraY, 1004 - 240);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(LevelLoad, LevelNumberNamesTheFiles) {
  EXPECT_EQ(GLevel::TextPath(7), "_text/level7.txt");
  EXPECT_EQ(GLevel::RecordPath(13), "data/levels/level13.dat");
  // An empty level 0 makes no calls, so the list checked below holds level 12's alone. Load takes
  // its number from the state, not from an argument.
  WriteBytes(GLevel::RecordPath(0), {});
  GLevel::Init(0);
  WriteBytes(GLevel::RecordPath(12), Bytes(GLevel::CompileText("sky, 7")));
  GLevel::state.levelNumber = 12;
  GLevel::Load();
  ExpectCalls({{kCmdSky, {7}, {0, 0}}});
}

TEST_F(LevelLoad, TextFormOnDiskIsCompiledOverTheRecords) {
  // No record folder on disk yet: it is made, and the text takes effect.
  WriteText(GLevel::TextPath(0), "level, lander, 640, 4550\nsky, 4\n");
  GLevel::Init(0);
  EXPECT_EQ(GLevel::state.levelType, kLevelLander);
  EXPECT_EQ(ReadBytes(GLevel::RecordPath(0)),
            Bytes(GLevel::CompileText("level, lander, 640, 4550\nsky, 4")));

  // An edited text replaces the records on the next start.
  WriteText(GLevel::TextPath(0), "level, walker, 7000, 600\n");
  // Drops the calls of the first start, which would otherwise be counted with those of the second.
  Calls().clear();
  GLevel::Init(0);
  EXPECT_EQ(GLevel::state.levelType, kLevelWalker);
  ExpectCalls({{kCmdLevel, {3, 7000, 600}, {0, 0}}});
}

TEST_F(LevelLoad, TextFolderInsteadOfFileKeepsTheRecords) {
  WriteLevel0("level, walker, 7000, 600\n");
  // A folder bearing the text's name must not be taken for a text to compile.
  std::filesystem::create_directories(GLevel::TextPath(0));
  GLevel::Init(0);
  EXPECT_EQ(GLevel::state.levelType, kLevelWalker);
}

TEST_F(LevelLoad, EmbeddedLevel0IsTheFrontEndBackdrop) {
  ASSERT_TRUE(plat::StoreRegister(qex_store_pack_begin,
                                  static_cast<size_t>(qex_store_pack_end - qex_store_pack_begin)));
  GLevel::Init(0);
  EXPECT_EQ(GLevel::state.levelType, kLevelMenu);
  ExpectCalls({
      {kCmdLevel, {0, 640, 480}, {0, 0}},
      {kCmdSky, {2}, {0, 0}},
      {kCmdStars, {10, 0, 75}, {0, 0}},
      {kCmdLayer, {26, 165, 100, 100, -150}, {0, 0}},
      {kCmdLayer, {22, 0, 100, 100, -180}, {0, 0}},
      {kCmdLayer, {25, 210, 100, 100, -200}, {0, 0}},
      {kCmdLayer, {21, -20, 100, 100, -230}, {0, 0}},
      {kCmdLayer, {24, 280, 100, 100, -250}, {0, 0}},
      {kCmdLayer, {20, -60, 100, 100, -280}, {0, 0}},
  });
}

TEST_F(LevelLoad, TickCountsFromInit) {
  WriteBytes(GLevel::RecordPath(0), {});
  GLevel::Init(0);
  GLevel::Tick();
  GLevel::Tick();
  EXPECT_EQ(GLevel::state.levelTick, 2);
  GLevel::Init(0);
  EXPECT_EQ(GLevel::state.levelTick, 0);
}

using LevelLoadDeathTest = LevelLoad;

// EXPECT_EXIT runs the load in a child process, so the fatal exit does not end the test run, and
// matches the message as a regular expression against stderr.
TEST_F(LevelLoadDeathTest, MissingRecordFileIsFatal) {
  GLevel::state.levelNumber = 99;
  EXPECT_EXIT(GLevel::Load(), ::testing::ExitedWithCode(1),
              "Failed to load file:\ndata/levels/level99.dat");
}

// A text that cannot be read (far too large to be a level), or whose records cannot be written
// (a folder stands where they go), is skipped with a warning: the compiled records play.
TEST_F(LevelLoad, ATextThatCannotTakeEffectIsSkippedWithAWarning) {
  ASSERT_TRUE(plat::StoreRegister(qex_store_pack_begin,
                                  static_cast<size_t>(qex_store_pack_end - qex_store_pack_begin)));
  struct Case {
    const char* name;
    std::function<void()> spoil;
    const char* told;
  };
  const Case cases[] = {
      {"unreadable text",
       [] {
         WriteText(GLevel::TextPath(0), "level, lander, 640, 4550\n");
         std::filesystem::resize_file(GLevel::TextPath(0), 64 << 20);
       },
       "qex: _text/level0.txt cannot be read; level 0 plays its compiled records\n"},
      {"unwritable records",
       [] {
         WriteText(GLevel::TextPath(0), "level, lander, 640, 4550\n");
         // The inner folder keeps level0.dat from being empty, so a plain remove cannot clear it
         // out of the way either.
         std::filesystem::create_directories(GLevel::RecordPath(0) + "/inside");
       },
       "qex: data/levels/level0.dat cannot be written; level 0 plays its compiled records\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case left, so that each one fails for its own reason only.
    std::filesystem::remove_all("_text");
    std::filesystem::remove_all("data");
    c.spoil();
    ::testing::internal::CaptureStderr();
    GLevel::Init(0);
    // Compared whole, so a second warning or any other output fails too.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.told);
    EXPECT_EQ(GLevel::state.levelType, kLevelMenu) << "the embedded records of the backdrop";
  }
}

// The first line of the new text is valid and the second is not, so records written before the
// whole text had compiled would show here. Files changed by the child process stay changed on
// disk, which lets the parent compare them afterwards.
TEST_F(LevelLoadDeathTest, BadTextLeavesTheOldRecordsUntouched) {
  WriteLevel0("level, walker, 7000, 600\n");
  const std::vector<uint8_t> before = ReadBytes(GLevel::RecordPath(0));
  WriteText(GLevel::TextPath(0), "level, lander, 640, 4550\nlayer, nosuch, 1\n");
  EXPECT_EXIT(GLevel::Init(0), ::testing::ExitedWithCode(1), "Layer prefix doesn't exist:\nnosuch");
  EXPECT_EQ(ReadBytes(GLevel::RecordPath(0)), before);
}

}  // namespace
