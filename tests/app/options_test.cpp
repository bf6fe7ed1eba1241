#include "app/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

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
      {"--script"},
      {"--compile-level", "a"},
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
  for (const auto& args : bad) {
    QexOptions o;
    EXPECT_NE(Parse(args, o), "") << args[0];
  }
}

}  // namespace
