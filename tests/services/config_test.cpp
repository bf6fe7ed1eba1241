#include "services/config.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <iterator>

#include "services/ginput.h"
#include "support/temp_dir.h"

namespace {

// While it lives, files of this process cannot grow past `bytes` (writes fail with EFBIG).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldSignal_);
  }

 private:
  rlimit old_{};
  void (*oldSignal_)(int) = nullptr;
};

class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { GConfig::Defaults(); }
  void TearDown() override { GConfig::Defaults(); }

  // A settings state unlike the defaults in every field.
  static void SetEverything() {
    GInput::controlMethod = 1;
    GInput::defaultKeys = 0;
    for (int i = 0; i < GInput::kSlotCount; ++i) GInput::keySlots[i] = 65 + i;
    GConfig::highestLevel = 7;
    for (int i = 0; i < GConfig::kHighScoreCount; ++i)
      GConfig::highScores[i] = {5000 - i * 100, std::string(i, 'a' + i)};  // lengths 0..9
    GConfig::SetDepth(16);
    GConfig::musicOn = 0;
    GConfig::difficultyEasy = 1;
    GConfig::cheatOn = 1;
  }
  TempWorkDir dir_;
};

TEST_F(ConfigTest, RoundTripsByteExactly) {
  SetEverything();
  const std::vector<unsigned char> bytes = GConfig::Serialize();
  EXPECT_EQ(bytes.size(), 132u + 45u);  // 0 + 1 + ... + 9 name characters
  // Big-endian: the control method 1 is 00 00 00 01; the first score 5000 is 00 00 13 88.
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 4),
            (std::vector<unsigned char>{0, 0, 0, 1}));
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 8, bytes.begin() + 12),
            (std::vector<unsigned char>{0, 0, 0x13, 0x88}));
  GConfig::Save();
  EXPECT_EQ(TempWorkDir::Read("config.dat"), bytes);

  GConfig::Defaults();
  GConfig::Load();
  EXPECT_EQ(GConfig::Serialize(), bytes);
  EXPECT_EQ(GConfig::imageDepth, 16);
  EXPECT_EQ(GConfig::highScores[0].name, "");
  EXPECT_EQ(GConfig::highScores[9].name, "jjjjjjjjj");
}

TEST_F(ConfigTest, MissingFileKeepsDefaults) {
  GConfig::Load();
  EXPECT_EQ(GInput::controlMethod, 2);
  EXPECT_EQ(GConfig::displayDepth, 32);
  EXPECT_EQ(GConfig::highScores[0].score, 1000000);
  EXPECT_EQ(GConfig::highScores[9].name, "Yoral");
}

TEST_F(ConfigTest, FileCutAfterTheHighScoresKeepsControlsAndScores) {
  SetEverything();
  std::vector<unsigned char> bytes = GConfig::Serialize();
  bytes.resize(8 + 10 * 8 + 45);  // up to the end of the table
  TempWorkDir::Write("config.dat", bytes);
  GConfig::Defaults();
  GConfig::Load();
  EXPECT_EQ(GInput::controlMethod, 1);
  EXPECT_EQ(GConfig::highestLevel, 7);
  EXPECT_EQ(GConfig::highScores[3].score, 4700);
  EXPECT_EQ(GConfig::highScores[3].name, "ddd");
  EXPECT_EQ(GConfig::displayDepth, 32);
  EXPECT_EQ(GConfig::musicOn, 1);
  EXPECT_EQ(GInput::defaultKeys, 1);
  EXPECT_EQ(GConfig::difficultyEasy, 0);
  EXPECT_EQ(GConfig::cheatOn, 0);
}

TEST_F(ConfigTest, ControlMethodOutOfRangeIsIgnored) {
  SetEverything();
  std::vector<unsigned char> bytes = GConfig::Serialize();
  bytes[3] = 7;
  TempWorkDir::Write("config.dat", bytes);
  GConfig::Defaults();
  GConfig::Load();
  EXPECT_EQ(GInput::controlMethod, 2);
  EXPECT_EQ(GConfig::highestLevel, 7);  // the rest still reads
}

TEST_F(ConfigTest, OnlyTheTwoKnownDepthsAreTaken) {
  SetEverything();
  std::vector<unsigned char> bytes = GConfig::Serialize();
  const size_t depthAt = 8 + 10 * 8 + 45;
  for (unsigned char depth : {24, 0, 255}) {
    bytes[depthAt + 3] = depth;
    TempWorkDir::Write("config.dat", bytes);
    GConfig::Defaults();
    GConfig::Load();
    EXPECT_EQ(GConfig::displayDepth, 32) << int(depth);
    EXPECT_EQ(GConfig::imageDepth, 32) << int(depth);
    EXPECT_EQ(GConfig::musicOn, 0) << int(depth);  // the fields after it still read
  }
  bytes[depthAt + 3] = 16;
  TempWorkDir::Write("config.dat", bytes);
  GConfig::Load();
  EXPECT_EQ(GConfig::imageDepth, 16);
}

// The music, difficulty and cheat switches pick menu lines by their value: a stored value
// other than 0 or 1 keeps the switch's default, and the fields after it still read.
TEST_F(ConfigTest, SwitchesOtherThanZeroOrOneKeepTheirDefaults) {
  constexpr size_t kMusicAt = 8 + 10 * 8 + 45 + 4, kDifficultyAt = kMusicAt + 32,
                   kCheatAt = kDifficultyAt + 4;
  for (const int value : {2, -1, INT_MAX, INT_MIN}) {
    SCOPED_TRACE(value);
    SetEverything();
    std::vector<unsigned char> bytes = GConfig::Serialize();
    for (const size_t at : {kMusicAt, kDifficultyAt, kCheatAt})
      for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<unsigned char>(static_cast<unsigned>(value) >> (24 - 8 * i));
    TempWorkDir::Write("config.dat", bytes);
    GConfig::Defaults();
    GConfig::Load();
    EXPECT_EQ(GConfig::musicOn, 1);
    EXPECT_EQ(GConfig::difficultyEasy, 0);
    EXPECT_EQ(GConfig::cheatOn, 0);
    EXPECT_EQ(GInput::keySlots[5], 70);  // read between the switches
  }
}

// Only a plain file is read: a named pipe would block the start for ever (the alarm ends a test
// that blocks), a folder reads nothing.
TEST_F(ConfigTest, OnlyAPlainFileIsRead) {
  std::filesystem::create_directory("config.dat");
  GConfig::Load();
  std::filesystem::remove("config.dat");
  ASSERT_EQ(mkfifo("config.dat", 0600), 0);
  alarm(10);
  GConfig::Load();
  alarm(0);
  EXPECT_EQ(GConfig::highScores[0].name, "Tobek");
}

TEST_F(ConfigTest, CorruptNameLengthStopsReadingWithoutAllocating) {
  SetEverything();
  std::vector<unsigned char> bytes = GConfig::Serialize();
  // The second entry's name length becomes 0x7FFFFFF0.
  const size_t at = 8 + 8 + 0 + 4;
  bytes[at] = 0x7F, bytes[at + 1] = 0xFF, bytes[at + 2] = 0xFF, bytes[at + 3] = 0xF0;
  TempWorkDir::Write("config.dat", bytes);
  GConfig::Defaults();
  GConfig::Load();
  EXPECT_EQ(GConfig::highScores[0].score, 5000);
  EXPECT_EQ(GConfig::highScores[1].score, 4900);  // read before the bad length
  EXPECT_EQ(GConfig::highScores[1].name, "Rasko");
  EXPECT_EQ(GConfig::highScores[2].score, 800000);
  EXPECT_EQ(GConfig::displayDepth, 32);
}

TEST_F(ConfigTest, FailedSaveLeavesTheOldFileIntact) {
  SetEverything();
  GConfig::Save();
  const std::vector<unsigned char> saved = TempWorkDir::Read("config.dat");
  // The new file cannot be written whole (a file size limit that binds root too, as a full
  // disk would): the save must not touch the old file.
  GConfig::Defaults();
  {
    FileSizeLimit limit(8);
    EXPECT_FALSE(GConfig::Save());
  }
  EXPECT_EQ(TempWorkDir::Read("config.dat"), saved);
  EXPECT_EQ(GConfig::saveProblem, "Save failed: File too large");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1)
      << "the unfinished new file is removed";
  // The next save that works clears the report.
  EXPECT_TRUE(GConfig::Save());
  EXPECT_EQ(GConfig::saveProblem, "");
}

TEST_F(ConfigTest, CheatFileOpensEveryLevel) {
  GConfig::highestLevel = 4;
  GConfig::CheckCheatFile();
  EXPECT_EQ(GConfig::cheatAvailable, 0);
  EXPECT_EQ(GConfig::highestLevel, 4);
  std::filesystem::create_directory("cheat.dat");  // a folder is not the cheat file
  GConfig::CheckCheatFile();
  EXPECT_EQ(GConfig::cheatAvailable, 0);
  std::filesystem::remove("cheat.dat");
  TempWorkDir::Write("cheat.dat", {});
  GConfig::CheckCheatFile();
  EXPECT_EQ(GConfig::cheatAvailable, 1);
  EXPECT_EQ(GConfig::highestLevel, 13);
}

}  // namespace
