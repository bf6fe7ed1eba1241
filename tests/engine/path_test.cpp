// The embedded store, file streams and the disk-first rule of path resolution, including the
// fatal report for data that exists nowhere.
#include "engine/path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/store.h"
#include "engine/platform/system.h"
#include "support/temp_dir.h"

// Runs path resolution, the embedded store, file streams and atomic saves against small packs
// built in memory. The fixture starts each test in a fresh folder and registers a two-file pack;
// relative names then address the disk, and names with the "incbin::" prefix address the store.
// The registered store is state shared by the whole process, so a test may replace it, and the
// fixture registers the program's own pack again at the end. These two symbols bound that pack,
// and their difference is its size.
extern "C" const uint8_t qex_store_pack_begin[];
extern "C" const uint8_t qex_store_pack_end[];

namespace {

// Appends the low `bytes` bytes of v, lowest byte first: Put(out, 3, 4) adds 03 00 00 00.
void Put(std::vector<uint8_t>& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A pack in the layout the build writes: magic, count, index entries, then the data.
std::vector<uint8_t> MakePack(const std::map<std::string, std::string>& files) {
  std::vector<uint8_t> index = {'Q', 'E', 'X', 'P', 'A', 'C', 'K', '1'};
  Put(index, files.size(), 4);
  // Offsets in the index count from the start of the pack, so the full index size must be known
  // before the first entry is written. Each entry takes 4 bytes of name length, the name, and 8 +
  // 8 bytes of offset and length. For {"a", "xyz"} that is 12 + 4 + 1 + 16 = 33, where the data
  // begins.
  size_t header = index.size();
  for (const auto& [name, data] : files) header += 4 + name.size() + 16;
  std::vector<uint8_t> data;
  for (const auto& [name, bytes] : files) {
    Put(index, name.size(), 4);
    index.insert(index.end(), name.begin(), name.end());
    // data.size() is the total of the files already appended, so this must run before the insert
    // below.
    Put(index, header + data.size(), 8);
    Put(index, bytes.size(), 8);
    data.insert(data.end(), bytes.begin(), bytes.end());
  }
  index.insert(index.end(), data.begin(), data.end());
  return index;
}

std::string ReadText(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!plat::ReadAll(path, bytes, INT64_MAX)) return "<none>";
  return std::string(bytes.begin(), bytes.end());
}

// Works in a fresh folder with a small store; the program's own store comes back afterwards.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pack_ = MakePack({{"data/interface/title.png", "embedded"}, {"data/levels/level1.dat", "L1"}});
    ASSERT_TRUE(plat::StoreRegister(pack_.data(), pack_.size()));
  }
  void TearDown() override {
    plat::StoreRegister(qex_store_pack_begin,
                        static_cast<size_t>(qex_store_pack_end - qex_store_pack_begin));
  }
  TempWorkDir dir_;
  // Being a member, the pack stays alive until TearDown has registered the program's own one.
  std::vector<uint8_t> pack_;
};

using LIBPathTest = StoreTest;

// The answer must follow the disk at each call: a result remembered from the first Resolve would
// miss both the new file and its removal.
TEST_F(LIBPathTest, DiskCopyReplacesTheEmbeddedOneUntilItIsDeleted) {
  const std::string name = "data/interface/title.png";
  EXPECT_EQ(LIBPath::Resolve(name), "incbin::" + name);
  EXPECT_EQ(ReadText(LIBPath::Resolve(name)), "embedded");
  TempWorkDir::Write(name, {'d', 'i', 's', 'k'});
  EXPECT_EQ(LIBPath::Resolve(name), name);
  EXPECT_EQ(ReadText(LIBPath::Resolve(name)), "disk");
  std::filesystem::remove(name);
  EXPECT_EQ(LIBPath::Resolve(name), "incbin::" + name);
}

// Backslashes become slashes and the prefix is dropped however often it is repeated, so the five
// spellings give one result.
TEST_F(LIBPathTest, SpellingsOfOnePathFindTheSameData) {
  const char* spellings[] = {"data/levels/level1.dat", "data\\levels\\level1.dat",
                             "incbin::data/levels/level1.dat", "incbin::data\\levels/level1.dat",
                             "incbin::incbin::data/levels/level1.dat"};
  for (const char* p : spellings) {
    EXPECT_EQ(LIBPath::Resolve(p), "incbin::data/levels/level1.dat") << p;
    EXPECT_EQ(LIBPath::Exists(p), 1) << p;
  }
  // The disk copy still wins over an explicit "incbin::".
  TempWorkDir::Write("data/levels/level1.dat", {'x'});
  for (const char* p : spellings) EXPECT_EQ(LIBPath::Resolve(p), "data/levels/level1.dat") << p;
}

TEST_F(LIBPathTest, ExistsProbesDiskFilesFoldersAndTheStoreWithoutReporting) {
  EXPECT_EQ(LIBPath::Exists("data/interface/logo1.png"), 0);
  EXPECT_EQ(LIBPath::Exists(""), 0);
  EXPECT_EQ(LIBPath::Exists("data/interface/title.png"), 1);
  // Writing this file also creates the folder "data", which the last check needs; until here the
  // folder name had nothing on disk behind it.
  TempWorkDir::Write("data/interface/logo1.png", {'x'});
  EXPECT_EQ(LIBPath::Exists("data/interface/logo1.png"), 1);
  EXPECT_EQ(LIBPath::Exists("data"), 1);  // a folder on disk counts
}

// Resolve goes by existence on disk, not by whether the thing can be opened, so a folder hides the
// embedded entry and there is no fallback to the store.
TEST_F(LIBPathTest, FolderNamedLikeAnEntryWinsAndThenFailsToOpen) {
  std::filesystem::create_directories("data/interface/title.png");
  EXPECT_EQ(LIBPath::Resolve("data/interface/title.png"), "data/interface/title.png");
  EXPECT_EQ(plat::OpenStream("data/interface/title.png"), nullptr);
}

using LIBPathDeathTest = StoreTest;

// The name is given with backslashes and reported with slashes, so the report shows the normalised
// path. GoogleTest runs suites whose names end in DeathTest before the others.
TEST_F(LIBPathDeathTest, DataThatExistsNowhereEndsTheProgramWithTheReport) {
  // The "threadsafe" style starts the test program anew for the child, which goes through SetUp
  // again and so has its own store.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        plat::Options options;
        options.headless = true;
        plat::Init(options);
        LIBPath::Resolve("data\\sky\\missing.png");
      },
      ::testing::ExitedWithCode(1), "Error!\nFailed to load file:\ndata/sky/missing.png\n");
}

TEST_F(LIBPathDeathTest, ReportWithoutSdlStillReachesStderr) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // plat::Init is not called here, unlike in the test above; the exit code and the text on stderr
  // must not depend on it.
  EXPECT_EXIT(LIBPath::Resolve("nowhere.txt"), ::testing::ExitedWithCode(1),
              "Failed to load file:\nnowhere.txt");
}

// ---- the store itself ----

using PlatStoreTest = StoreTest;

TEST_F(PlatStoreTest, NamesAreSortedAndEntriesHoldTheirBytes) {
  EXPECT_EQ(plat::StoreNames(),
            (std::vector<std::string>{"data/interface/title.png", "data/levels/level1.dat"}));
  const plat::StoreEntry* e = plat::StoreFind("data/levels/level1.dat");
  ASSERT_NE(e, nullptr);
  // Entry bytes have no terminating zero in the pack, so the string is built from the size.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(e->data), e->size), "L1");
  // StoreFind takes bare names and does not strip the prefix; OpenStream is the one that
  // understands it.
  EXPECT_EQ(plat::StoreFind("incbin::data/levels/level1.dat"), nullptr);
  EXPECT_EQ(plat::OpenStream("incbin::data/levels/level2.dat"), nullptr);
}

TEST_F(PlatStoreTest, MalformedPacksAreRefusedAndTheStoreIsKept) {
  // The good pack is 36 bytes: magic at 0, count at 8, name length at 12, "a" at 16, offset (33)
  // at 17, length (3) at 25 and data at 33. Each bad pack below is a copy with one thing changed.
  const std::vector<uint8_t> good = MakePack({{"a", "xyz"}});
  auto withCount = [&](uint32_t count) {
    std::vector<uint8_t> p = good;
    for (int i = 0; i < 4; ++i) p[8 + i] = static_cast<uint8_t>(count >> (8 * i));
    return p;
  };
  auto withField = [&](size_t at, uint64_t v) {  // at: offset of an index field of entry "a"
    std::vector<uint8_t> p = good;
    for (int i = 0; i < 8; ++i) p[at + i] = static_cast<uint8_t>(v >> (8 * i));
    return p;
  };
  const size_t nameLengthAt = 12, offsetAt = 12 + 4 + 1, lengthAt = offsetAt + 8;
  std::vector<uint8_t> badMagic = good;
  badMagic[7] = '2';
  std::vector<uint8_t> hugeName = good;
  // Sets the highest byte of the little-endian length, which turns 1 into 0x7f000001.
  hugeName[nameLengthAt + 3] = 0x7f;
  // The cut at 10 falls inside the count, the one at 20 inside the offset field. Length 4 ends at
  // 33 + 4 = 37, one past the 36 bytes. In the last case 33 + (2^64 - 1) wraps to 32, which looks
  // in range, so a plain check of the sum would accept it.
  const struct {
    const char* what;
    std::vector<uint8_t> pack;
  } cases[] = {
      {"empty", {}},
      {"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 10)},
      {"index cut", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
      {"bad magic", badMagic},
      {"count past the end", withCount(0xffffffffu)},
      {"name past the end", hugeName},
      {"data past the end", withField(lengthAt, 4)},
      {"offset past the end", withField(offsetAt, good.size() + 1)},
      {"offset + length wraps", withField(lengthAt, ~0ull)},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(plat::StoreRegister(c.pack.data(), c.pack.size())) << c.what;
    // The entry comes from the pack of SetUp, so finding it shows that the refused pack did not
    // disturb the store.
    EXPECT_NE(plat::StoreFind("data/levels/level1.dat"), nullptr) << c.what;
  }
  EXPECT_FALSE(plat::StoreRegister(nullptr, 100));
  // An empty entry at the very end is fine.
  const std::vector<uint8_t> edge = MakePack({{"empty", ""}});
  EXPECT_TRUE(plat::StoreRegister(edge.data(), edge.size()));
  ASSERT_NE(plat::StoreFind("empty"), nullptr);
  EXPECT_EQ(plat::StoreFind("empty")->size, 0u);
  EXPECT_EQ(plat::StoreFind("data/levels/level1.dat"), nullptr);  // replaced
}

TEST_F(PlatStoreTest, StreamsSeekAndReadAlikeOnDiskAndInTheStore) {
  const std::string text = "0123456789";
  const std::vector<uint8_t> pack = MakePack({{"digits", text}});
  ASSERT_TRUE(plat::StoreRegister(pack.data(), pack.size()));
  TempWorkDir::Write("digits", std::vector<unsigned char>(text.begin(), text.end()));
  for (const char* path : {"incbin::digits", "digits"}) {
    auto s = plat::OpenStream(path);
    ASSERT_NE(s, nullptr) << path;
    EXPECT_EQ(s->Size(), 10) << path;
    char buf[16] = {};
    // Position 10 - 3 = 7 leaves three bytes, so the read of 16 comes back short with 3 and the
    // next one returns 0.
    EXPECT_TRUE(s->Seek(-3, SEEK_END)) << path;
    EXPECT_EQ(s->Read(buf, sizeof(buf)), 3u) << path;
    EXPECT_EQ(std::string(buf, 3), "789") << path;
    EXPECT_EQ(s->Read(buf, sizeof(buf)), 0u) << path;
    EXPECT_TRUE(s->Seek(2, SEEK_SET)) << path;
    EXPECT_TRUE(s->Seek(1, SEEK_CUR)) << path;
    EXPECT_EQ(s->Tell(), 3) << path;
    EXPECT_EQ(s->Read(buf, 2), 2u) << path;
    EXPECT_EQ(std::string(buf, 2), "34") << path;
  }
  auto s = plat::OpenStream("incbin::digits");
  // A refused seek leaves the position where it was; the ten bytes allow neither -1 nor 11.
  EXPECT_FALSE(s->Seek(-1, SEEK_SET));
  EXPECT_FALSE(s->Seek(11, SEEK_SET));
  EXPECT_EQ(s->Tell(), 0);
}

// The names in the folder, sorted.
std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // directory_iterator promises no order, and the callers compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(PlatStoreTest, AtomicWriteReplacesWholeFilesAndLeavesNothingOnFailure) {
  ASSERT_TRUE(plat::WriteFileAtomic("config.dat", "first", 5));
  // The second text is shorter on purpose: writing over the old bytes without cutting the file
  // would leave "2ndst".
  ASSERT_TRUE(plat::WriteFileAtomic("config.dat", "2nd", 3));
  EXPECT_EQ(ReadText("config.dat"), "2nd");
  EXPECT_FALSE(plat::WriteFileAtomic("no/such/folder/config.dat", "x", 1));
  std::filesystem::create_directory("taken");
  std::string why;
  EXPECT_FALSE(plat::WriteFileAtomic("taken", "x", 1, &why));  // a folder cannot be replaced
  EXPECT_EQ(why, "it is not a regular file, and only regular files are replaced");
  EXPECT_TRUE(std::filesystem::is_directory("taken"));
  // The exact list also proves that neither the saves nor the failed attempts left a temporary
  // file behind.
  EXPECT_EQ(FolderNames("."), (std::vector<std::string>{"config.dat", "taken"}));
  EXPECT_EQ(plat::FileType("config.dat"), plat::FileKind::File);
  EXPECT_EQ(plat::FileType("taken"), plat::FileKind::Folder);
  EXPECT_EQ(plat::FileType("absent"), plat::FileKind::None);
}

// The file a save is first written to has a name of its own, made new: a link or a file at the
// old fixed name "NAME.tmp" is never written through or truncated (it may be the very file the
// save was made from), and a named pipe is never replaced by a file.
TEST_F(PlatStoreTest, ASaveNeverWritesThroughAFixedTemporaryName) {
  namespace fs = std::filesystem;
  TempWorkDir::Write("victim", {'v'});
  // A save that opened this name would write into "victim" through the link.
  fs::create_symlink("victim", "config.dat.tmp");
  TempWorkDir::Write("level.tmp", {'s', 'r', 'c'});
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  fs::permissions("victim", fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(plat::WriteFileAtomic("config.dat", "new", 3));
  ASSERT_TRUE(plat::WriteFileAtomic("level", "out", 3));
  ASSERT_TRUE(plat::WriteFileAtomic("victim", "w", 1));
  EXPECT_FALSE(plat::WriteFileAtomic("pipe", "x", 1));
  EXPECT_EQ(ReadText("config.dat"), "new");
  EXPECT_EQ(ReadText("level"), "out");
  EXPECT_EQ(ReadText("level.tmp"), "src");
  // A save that used the fixed name and then renamed it would have taken the link away.
  EXPECT_TRUE(fs::is_symlink("config.dat.tmp"));
  EXPECT_EQ(ReadText("victim"), "w");
  EXPECT_EQ(fs::status("victim").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write)
      << "a replaced file keeps its permissions";
  EXPECT_TRUE(fs::is_fifo("pipe"));
  EXPECT_EQ(FolderNames("."), (std::vector<std::string>{"config.dat", "config.dat.tmp", "level",
                                                        "level.tmp", "pipe", "victim"}));
}

}  // namespace
