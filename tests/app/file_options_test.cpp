// The files a run is given and the files it reads: outputs that cannot be written, or that are
// one of the run's inputs, are refused before anything starts; inputs that are no plain files
// or far too large for their kind are refused with a message, never waited on or read whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/scripted_run.h"
#include "services/trace.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using frontendtest::At;
using frontendtest::kTitle;

const std::vector<unsigned char> kQuitScript = {'5', '0', '0', ' ', 'q', 'u', 'i', 't', '\n'};

struct RefusedRun {
  const char* what;
  std::vector<std::string> args;
  const char* message;
};

// Each run ends at once with exit code 2 and its message; the script it was given (an input
// every case has) is never touched.
TEST(FileOptions, OutputsThatCannotBeWrittenOrAreInputsAreRefused) {
  TempWorkDir dir;
  TempWorkDir::Write("script.txt", kQuitScript);
  TempWorkDir::Write("r.qrp", {'Q', 'E', 'X'});
  fs::create_symlink("script.txt", "link.txt");
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  const RefusedRun cases[] = {
      {"trace onto the script",
       {"--trace", "script.txt"},
       "--trace script.txt is the file of --script, which this run reads"},
      {"record onto the script through a link",
       {"--record", "link.txt"},
       "--record link.txt is the file of --script"},
      {"trace onto the replay",
       {"--replay", "r.qrp", "--trace", "r.qrp"},
       "--trace r.qrp is the file of --replay"},
      {"trace onto a device",
       {"--trace", "/dev/full"},
       "cannot write /dev/full (--trace): it is not a regular file"},
      {"record onto a named pipe",
       {"--record", "pipe"},
       "cannot write pipe (--record): it is not a regular file"},
      {"trace into a missing folder",
       {"--trace", "no/such/t.jsonl"},
       "cannot write no/such/t.jsonl (--trace): its folder does not exist"},
      {"trace and record as one",
       {"--trace", "out", "--record", "out"},
       "--trace and --record name one file"},
      {"the mix onto the script",
       {"--mix", "script.txt"},
       "--mix script.txt is the file of --script"},
      {"an empty script name", {"--script", ""}, "--script needs a file name"},
  };
  for (const RefusedRun& c : cases) {
    std::string command = "timeout 20 " + qextest::Quote(QEX_BINARY) + " --headless";
    if (c.args[0] != "--script") command += " --script script.txt";
    for (const std::string& a : c.args) command += " " + qextest::Quote(a);
    const qextest::ProgramResult r = qextest::RunCommand(dir.path(), command);
    EXPECT_EQ(r.exitCode, 2) << c.what << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.what << "\n" << r.output;
    EXPECT_EQ(TempWorkDir::Read("script.txt"), kQuitScript) << c.what;
  }
  EXPECT_TRUE(fs::is_fifo("pipe"));
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_FALSE(fs::exists("out"));
}

// An output that runs out of room on the way (here a file size limit, as a full disk would) is
// told with the reason and makes the run end with a non-zero exit code.
TEST(FileOptions, OutputsThatRunOutOfRoomFailTheRun) {
  TempWorkDir dir;
  fs::create_directory_symlink(fs::path(QEX_BUILD_DIR) / "music", "music");
  // The level's first ticks come after its caption, at about 5.6 s.
  TempWorkDir::Write("script.txt", {'8', '0', '0', '0', ' ', 'q', 'u', 'i', 't', '\n'});
  const RefusedRun cases[] = {
      {"trace", {"--trace", "t.jsonl"}, "qex: cannot write the trace file t.jsonl: File too large"},
      {"record", {"--record", "r.qrp"}, "qex: cannot write the replay r.qrp: File too large"},
  };
  for (const RefusedRun& c : cases) {
    // An ignored SIGXFSZ stays ignored in the game, whose writes then fail with EFBIG.
    std::string command = "trap '' XFSZ; ulimit -f 1; " + qextest::Quote(QEX_BINARY) +
                          " --headless --seed 1 --level 1 --script script.txt";
    for (const std::string& a : c.args) command += " " + qextest::Quote(a);
    const qextest::ProgramResult r = qextest::RunCommand(dir.path(), command);
    EXPECT_EQ(r.exitCode, 1) << c.what << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.what << "\n" << r.output;
  }
}

// A trace that runs out of room (a full disk) is told once and makes the run a failure.
TEST(FileOptions, ATraceOnAFullDiskIsToldOnce) {
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(GTrace::Open("/dev/full"));
  GTrace::Screen("title");
  GTrace::Screen("game");
  const bool closed = GTrace::Close();
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(closed);
  EXPECT_EQ(told, "qex: cannot write the trace file /dev/full: No space left on device\n");
}

// A named pipe as a replay, a tape or a script would hold the start until someone writes to
// it: each is refused at once with a message.
TEST(FileOptions, InputsThatAreNoRegularFilesAreRefusedAtOnce) {
  TempWorkDir dir;
  fs::create_directories("tapes");
  for (const char* pipe : {"r.qrp", "s.txt", "tapes/level1.qrp"}) ASSERT_EQ(mkfifo(pipe, 0600), 0);
  const RefusedRun cases[] = {
      {"replay",
       {"--replay", "r.qrp", "--verify"},
       "cannot play the replay r.qrp: it is not a regular file"},
      {"tape",
       {"--autopilot", "--level", "1", "--tapes", "tapes"},
       "the tape tapes/level1.qrp cannot be used: it is not a regular file"},
      {"script", {"--script", "s.txt"}, "cannot read script s.txt: it is not a regular file"},
  };
  for (const RefusedRun& c : cases) {
    std::string command = "timeout 20 " + qextest::Quote(QEX_BINARY) + " --headless";
    for (const std::string& a : c.args) command += " " + qextest::Quote(a);
    const qextest::ProgramResult r = qextest::RunCommand(dir.path(), command);
    EXPECT_NE(r.exitCode, 0) << c.what << "\n" << r.output;
    EXPECT_NE(r.exitCode, 124) << c.what << ": it waited on the pipe";
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.what << "\n" << r.output;
  }
}

struct HugeFile {
  const char* path;
  long long bytes;
  std::vector<std::string> args;
  const char* limit;
  bool fatal;  // a data file the game cannot go on without; a track it goes on without
};

// A file of that length that takes no room on the disk, starting with `head`.
void Sparse(const std::string& path, long long bytes, const std::string& head) {
  fs::create_directories(fs::path(path).parent_path());
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0) << path;
  ASSERT_EQ(write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
  ASSERT_EQ(ftruncate(fd, bytes), 0) << path;
  close(fd);
}

// A disk override far larger than anything of its kind (a sparse file of 200 GB as the text
// table, the font, a level) and a music track with a long junk tail are refused with a message
// that names the file and its limit, instead of running out of memory or holding the start
// (the game then stops with its error report, or plays on without that track).
TEST(ReadLimits, FilesLargerThanTheirKindAreRefusedByName) {
  const long long k200GB = 200LL << 30;
  const HugeFile cases[] = {
      {"localised/English.txt", k200GB, {}, "localised/English.txt: it is larger than 1 MB", true},
      {"data/font/fontc1.png", k200GB, {}, "data/font/fontc1.png: it is larger than 64 MB", true},
      {"data/levels/level1.dat",
       k200GB,
       {"--level", "1"},
       "data/levels/level1.dat: it is larger than 16 MB",
       true},
      {"music/title.ogg", 40LL << 20, {}, "music/title.ogg: it is larger than 16 MB", false},
  };
  for (const HugeFile& c : cases) {
    TempWorkDir dir;
    // The music folder holds links to the build's tracks, so that one of them can be replaced.
    fs::create_directories("music");
    for (const auto& track : fs::directory_iterator(fs::path(QEX_BUILD_DIR) / "music"))
      fs::create_symlink(track.path(), "music" / track.path().filename());
    fs::remove(c.path);
    Sparse(c.path, c.bytes, c.path == std::string("music/title.ogg") ? "OggS" : "");
    std::vector<std::string> args = c.args;
    const qextest::ProgramResult r =
        qextest::RunGameAs(QEX_BINARY, "timeout 60", dir.path(), At(kTitle + 1000, "quit"), args);
    EXPECT_EQ(r.exitCode, c.fatal ? 1 : 0) << c.path << "\n" << r.output;
    EXPECT_NE(r.output.find(c.limit), std::string::npos) << c.path << "\n" << r.output;
    EXPECT_EQ(r.output.find("Error!\nFailed to ") != std::string::npos, c.fatal) << c.path << "\n"
                                                                                 << r.output;
  }
}

}  // namespace
