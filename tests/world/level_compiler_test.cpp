// The text form of level files: lines, fields, keywords and numbers, and the qex_levelc tool.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/world/level_fixture.h"
#include "world/level.h"

namespace {

using Ints = std::vector<int32_t>;

// One source line and the record it must compile to: the command number followed by nine
// arguments, with zeros where the line has fewer fields.
struct LineCase {
  const char* text;
  Ints record;
};

// Each text is a single line, so comparing the whole vector also proves that it yields one record
// and no more. Which table field 1 is looked up in depends on the command: "rock" after ground
// gives scenery kind 7, while "troop" after enemy gives enemy kind 39.
TEST(LevelCompile, LinesCompileToTenIntegers) {
  const LineCase cases[] = {
      {"ground, rock, 60, 200, 16, 180", {15, 7, 60, 200, 16, 180, 0, 0, 0, 0}},
      // capitals and blanks beside the commas
      {"  GROUND ,\tRock ,60 ,  200,16 ,180  ", {15, 7, 60, 200, 16, 180, 0, 0, 0, 0}},
      // twelve fields: only the first ten are written
      {"enemy, troop, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10", {18, 39, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"level, Walker, 7000, 600", {1, 3, 7000, 600, 0, 0, 0, 0, 0, 0}},
      {"layer, mars4, 165, 100, 100, -150", {11, 26, 165, 100, 100, -150, 0, 0, 0, 0}},
      {"frontlayer, TREES3, 0", {12, 50, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"far, volcano", {13, 31, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"wave, tea, 1, 2", {17, 80, 1, 2, 0, 0, 0, 0, 0, 0}},
      // kinds that are not in their tables compile to 0
      {"wave, nosuchenemy, 10, 20, 3", {17, 0, 10, 20, 3, 0, 0, 0, 0, 0}},
      {"back, nosuchthing, 5", {14, 0, 5, 0, 0, 0, 0, 0, 0, 0}},
      // field 1 of the other commands is a number
      {"message, $1F, %101, 12x, , -7", {3, 31, 5, 12, 0, -7, 0, 0, 0, 0}},
      {"snow", {21, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"none, 1, 2", {0, 1, 2, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(GLevel::CompileText(c.text), c.record) << c.text;
  }
}

TEST(LevelCompile, CommentsAndBlankLinesProduceNoRecord) {
  // The three kinds of line end are mixed on purpose: \n, \r\n and a lone \r. If the lone \r did
  // not end its line, "snow, 30" would run into the last field of stars and its record would be
  // lost. The last line has no terminator at all and must still count.
  const std::string text =
      "# a comment\n"
      "' another\n"
      "; and another\n"
      "\n"
      "   \t \n"
      "  # indented comment\n"
      "sky, 2\r\n"
      "stars, 10, 0, 75\r"
      "snow, 30";
  EXPECT_EQ(GLevel::CompileText(text), (Ints{8,  2,  0, 0,  0, 0, 0, 0, 0, 0,  //
                                             9,  10, 0, 75, 0, 0, 0, 0, 0, 0,  //
                                             21, 30, 0, 0,  0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(GLevel::CompileText("").empty());
}

// An optional sign comes first, then the base: $ for hexadecimal, % for binary, otherwise decimal.
// Digits are read up to the first one that does not fit the base, so "%1021" stops at the 2 and
// gives binary 10, which is 2. No usable digit gives 0, and "$FFFFFFFF" wraps to -1.
TEST(LevelCompile, FieldValues) {
  const struct {
    const char* field;
    int32_t value;
  } cases[] = {
      {"$1F", 31},       {"$1f", 31},  {"%101", 5}, {"12x", 12},   {"x12", 0},
      {"", 0},           {"-", 0},     {"$", 0},    {"  +42", 42}, {"-$10", -16},
      {"-%11", -3},      {"%1021", 2}, {"$fg", 15}, {"1 2", 1},    {"-2147483648", INT32_MIN},
      {"$FFFFFFFF", -1}, {"007", 7},
  };
  for (const auto& c : cases) EXPECT_EQ(GLevel::FieldValue(c.field), c.value) << c.field;
}

// The lookups return the number as decimal text, not as an integer, and ignore case. An unknown
// enemy kind comes back as "0" instead of ending the program.
TEST(LevelCompile, KeywordNumbers) {
  EXPECT_EQ(GLevel::TypeNumber("Lander"), "2");
  EXPECT_EQ(GLevel::CommandNumber("SNOW"), "21");
  EXPECT_EQ(GLevel::CommandNumber("frontlayer"), "12");
  EXPECT_EQ(kLayerPrefixTable.Number("cloudred2"), "20");
  EXPECT_EQ(kSceneryKindTable.Number("rock"), "7");
  EXPECT_EQ(kEnemyKindTable.Number("rockbosshangar"), "22");
  EXPECT_EQ(kEnemyKindTable.Number("unknown"), "0");
}

// Unlike unknown kinds, which compile to 0, an unknown command, level type or layer prefix ends
// the process. The message shows the keyword in lower case, as "Teleport" becoming "teleport"
// proves.
TEST(LevelCompileDeathTest, UnknownKeywordsAreFatal) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"layer, mars9, 10", "Error!\nLayer prefix doesn't exist:\nmars9\n"},
      {"level, racing, 640, 480", "Error!\nLevel type doesn't exist:\nracing\n"},
      {"Teleport, 1, 2", "Error!\nLevel command doesn't exist:\nteleport\n"},
  };
  for (const auto& c : cases) {
    // The compile runs in a child process, so its exit does not end the test run. The message is a
    // regular expression matched against the child's stderr.
    EXPECT_EXIT(GLevel::CompileText(c.line), ::testing::ExitedWithCode(1), c.message) << c.line;
  }
}

// qex_levelc, the build's compiler, run as a program.
class LevelcTool : public LevelFixture {
 protected:
  // Runs the tool; returns its exit code and leaves stdout and stderr in `output`.
  int Run(const std::string& args, std::string& output) {
    // The build folder is joined to the tool name as adjacent literals, so the macro must expand
    // to a string literal. File names in args are relative to the fixture's temporary folder,
    // which the child inherits as its working directory.
    return RunProgram(std::string(QEX_BUILD_DIR "/qex_levelc ") + args, output);
  }
  // Takes a whole shell command line, so a program may carry its own options. Returns -1 if the
  // pipe cannot be opened or the command does not exit normally.
  int RunProgram(const std::string& commandLine, std::string& output) {
    // popen captures stdout only, and the error messages checked below may arrive on stderr.
    const std::string command = commandLine + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[256];
    output.clear();
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    // pclose waits for the command and returns a wait status, from which the exit code still has
    // to be extracted.
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// Both compilers, qex_levelc and qex --compile-level, refuse to write the records over their own
// source (also through a link) or over anything that is not a plain file, and leave it as it was.
TEST_F(LevelcTool, NeverReplacesItsSourceNorAnythingButAPlainFile) {
  const std::string text = "level, shooter, 640, 5400\n";
  WriteText("in.txt", text);
  std::filesystem::create_symlink("in.txt", "link.txt");
  // Opening a pipe for writing blocks until somebody reads it, so a compiler that opened its
  // output before checking the file type would hang here.
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  std::filesystem::create_directory("folder");
  const struct {
    const char* out;
    const char* why;
  } cases[] = {{"in.txt", "(it is the source file)"},
               {"link.txt", "(it is the source file)"},
               {"pipe", "(it is not a plain file)"},
               {"folder", "(it is not a plain file)"}};
  // The second entry includes its option, because each string is simply the start of a shell
  // command.
  for (const char* program : {QEX_BUILD_DIR "/qex_levelc", QEX_BINARY " --compile-level"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(program) + " -> " + c.out);
      std::string output;
      EXPECT_EQ(RunProgram(std::string(program) + " in.txt " + c.out, output), 1);
      // The message names the output as it was given on the command line, so the link case must
      // show link.txt and not its target.
      EXPECT_NE(output.find(std::string("Failed to write file:\n") + c.out + "\n" + c.why),
                std::string::npos)
          << output;
    }
  }
  // Checked after all eight runs; a write through either in.txt or link.txt would show up here.
  EXPECT_EQ(ReadBytes("in.txt"), std::vector<uint8_t>(text.begin(), text.end()));
  EXPECT_EQ(std::filesystem::status("pipe").type(), std::filesystem::file_type::fifo);
}

TEST_F(LevelcTool, CompilesWithTheGamesCompiler) {
  const std::string text =
      "level, shooter, 640, 5400\n# band one\noffset, 0, 400\nenemy, fighter, 1, 2, 3\n";
  WriteText("in.txt", text);
  std::string output;
  // The folder "out" does not exist yet, so success also shows that the tool creates it.
  ASSERT_EQ(Run("in.txt out/level.dat", output), 0) << output;
  // The comment line gives no record, so three records of ten 4-byte integers are expected: 120
  // bytes.
  EXPECT_EQ(ReadBytes("out/level.dat"), Bytes(GLevel::CompileText(text)));
}

TEST_F(LevelcTool, ReportsFailuresWithNonZeroExit) {
  // The first line is valid, so a compiler that wrote records as it went would already have
  // overwritten old.dat when it reached the bad prefix.
  WriteText("bad.txt", "level, menu, 640, 480\nlayer, nosuchprefix, 10\n");
  WriteBytes("old.dat", {1, 2, 3});
  const struct {
    const char* args;
    const char* message;
  } cases[] = {
      {"bad.txt old.dat", "Layer prefix doesn't exist:\nnosuchprefix"},
      {"missing.txt out.dat", "Failed to load file:\nmissing.txt"},
      {"bad.txt", "usage"},
  };
  for (const auto& c : cases) {
    std::string output;
    EXPECT_NE(Run(c.args, output), 0) << c.args;
    EXPECT_NE(output.find(c.message), std::string::npos) << c.args << ": " << output;
  }
  // The failed compile left the old record file as it was.
  EXPECT_EQ(ReadBytes("old.dat"), (std::vector<uint8_t>{1, 2, 3}));
}

}  // namespace
