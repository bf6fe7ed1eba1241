/*
 * Checks the command line from two sides: ParseOptions is called in the test's own process and its
 * error text and filled fields are compared, then the built program is started with wrong options
 * and its output is read. An empty error text means that the arguments were accepted. Each group
 * of arguments gets a fresh QexOptions, so values set by an earlier group cannot show through. The
 * last test ties the help text to the built manual page: an option added to the help fails there
 * until the page has it too.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

// Puts the program's name in front, as main would receive it, so the tests list only the options
// themselves.
std::string Parse(std::vector<const char*> args, QexOptions& out) {
  args.insert(args.begin(), "qex");
  return ParseOptions(static_cast<int>(args.size()), args.data(), out);
}

TEST(Options, ReadsEveryOption) {
  QexOptions o;
  ASSERT_EQ(Parse({"--windowed", "--headless", "--seed", "42", "--script", "s.txt", "--trace",
                   "t.jsonl", "--level", "13"},
                  o),
            "");
  EXPECT_TRUE(o.windowed);
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.seeded);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.trace, "t.jsonl");
  EXPECT_EQ(o.level, 13);

  QexOptions big;
  ASSERT_EQ(Parse({"--seed", "9223372036854775807"}, big), "");
  // The largest seed accepted is the largest signed 64-bit number, although the field is compared
  // as unsigned. One more is refused in the next test.
  EXPECT_EQ(big.seed, 9223372036854775807u);

  QexOptions c;
  ASSERT_EQ(Parse({"--windowed", "--fullscreen", "--compile-level", "a.txt", "a.dat"}, c), "");
  EXPECT_FALSE(c.windowed);  // the last of the two wins
  EXPECT_EQ(c.compileSource, "a.txt");
  EXPECT_EQ(c.compileOutput, "a.dat");

  QexOptions r;
  ASSERT_EQ(Parse({"--record", "game.qrp", "--autopilot", "--tapes", "replays"}, r), "");
  EXPECT_EQ(r.record, "game.qrp");
  EXPECT_EQ(r.tapes, "replays");
  EXPECT_TRUE(r.autopilot);
  EXPECT_FALSE(r.autopilotHuman);
  QexOptions h;
  ASSERT_EQ(Parse({"--autopilot-human", "--level", "4"}, h), "");
  EXPECT_TRUE(h.autopilot) << "the human model is the autopilot flown another way";
  EXPECT_TRUE(h.autopilotHuman);
  QexOptions v;
  ASSERT_EQ(Parse({"--verify", "--replay", "game.qrp"}, v), "");
  EXPECT_EQ(v.replay, "game.qrp");
  EXPECT_TRUE(v.verify);
}

TEST(Options, RejectsWhatItCannotUse) {
  const std::vector<std::vector<const char*>> bad = {
      {"--level", "0"},
      {"--level", "14"},
      {"--level", "x"},
      {"--level"},
      {"--seed", "-1"},
      {"--seed", "12abc"},
      {"--seed", "9223372036854775808"},  // one past the largest: never clamped to it
      {"--seed", "18446744073709551616"},
      {"--script", ""},
      {"--trace", ""},
      {"--record", ""},
      {"--compile-level", "", "out.dat"},
      {"--script"},
      {"--compile-level", "a"},
      {"--dump-level", "0", "a.json"},
      {"--dump-level", "2"},
      {"--dump-level", "x", "a.json"},
      {"--frobnicate"},
      {"level"},
      {"--record"},
      {"--replay"},
      {"--verify"},
      {"--replay", "a", "--record", "b"},
      {"--replay", "a", "--level", "2"},
      {"--replay", "a", "--autopilot"},
      {"--tapes", "replays"},
      {"--tapes"},
  };
  // Only the refusal is checked, not its wording. A failure names the first argument of the group.
  for (const auto& args : bad) {
    QexOptions o;
    EXPECT_NE(Parse(args, o), "") << args[0];
  }
}

}  // namespace

namespace {

// A wrong option is told in one line, with where the whole story is.
TEST(OptionsProgram, AWrongOptionPrintsOneLineAndPointsToHelp) {
  TempWorkDir dir;
  for (const char* args : {"--frobnicate", "--seed", "--level 99"}) {
    const qextest::ProgramResult r =
        qextest::RunCommand(dir.path(), qextest::Quote(QEX_BINARY) + " " + args);
    EXPECT_EQ(r.exitCode, 2) << args;
    const size_t first = r.output.find('\n');
    ASSERT_NE(first, std::string::npos) << r.output;
    EXPECT_EQ(r.output.compare(0, 5, "qex: "), 0) << r.output;
    // Everything after the first newline has to be the hint, so an error text that grew to two
    // lines would fail here.
    EXPECT_EQ(r.output.substr(first + 1), "Try 'qex --help'\n") << args;
  }
}

// Every option --help names is in the manual page.
TEST(OptionsProgram, TheManualPageListsEveryOption) {
  std::ifstream in(std::string(QEX_BUILD_DIR) + "/packaging/qex.6");
  std::stringstream page;
  page << in.rdbuf();
  ASSERT_FALSE(page.str().empty());
  // Two spaces before the dashes are part of the match, and the group captures the option without
  // them.
  const std::regex option("  (--[a-z-]+)");
  const std::string usage = Usage();
  int count = 0;
  for (std::sregex_iterator it(usage.begin(), usage.end(), option), end; it != end; ++it) {
    std::string escaped;
    // The page's source writes each hyphen as a backslash and a hyphen, so --dump-level is
    // searched for as \-\-dump\-level.
    for (char c : (*it)[1].str()) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(page.str().find(escaped), std::string::npos) << (*it)[1];
    ++count;
  }
  // Guards the loop itself: if the layout of the help changed and the pattern matched nothing, the
  // test would otherwise pass without comparing anything.
  EXPECT_GE(count, 15);
}

}  // namespace
