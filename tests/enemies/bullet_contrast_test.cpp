// Enemy bullets read at a glance: on screenshots of the busiest moments of every shooter level
// (their kept replays, played back headless and drawn), every bullet that shows is found and
// its core or its rim stands out from the pixels around it.
#include "enemies/bullet_contrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "frontend/scripted_run.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

// The level ticks with the most enemies in view (from the replays' traces) or, where those
// show no bullets, the busiest moment that does; level 10 at tick 2462 (an eye's fan of bullets)
// and level 1 at tick 5120 are where a first-time player finds the bullets hardest to read.
struct Moments {
  int level;
  std::vector<int> ticks;
};
const Moments kMoments[] = {{1, {4824, 5120}},
                            {4, {1500, 4001, 4010}},
                            {7, {1746, 2306}},
                            {10, {2462, 2470}},
                            {13, {1290, 3989}}};

// The program clock (ms) at which a drawn playback shows a level tick: the caption and the
// level's start take 6550 ms to tick 30, then a tick every 1000/30 ms.
int ClockOf(int tick) { return 6550 + (tick - 30) * 1000 / 30; }

constexpr double kLeast = 3.0;  // the contrast every bullet reaches

TEST(BulletContrast, EveryEnemyBulletStandsOutAtTheBusiestMoments) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "measures the pictures; a sanitized build draws minutes of play too slowly";
#endif
  const storepic::Pic& bullet = storepic::Get(::Pic::kBullet);
  ASSERT_GT(bullet.w, 0);
  TempWorkDir work;
  std::vector<std::string> dirs;
  for (const Moments& m : kMoments) {
    dirs.push_back(work.path() + "/level" + std::to_string(m.level));
    std::filesystem::create_directory(dirs.back());
  }
  std::vector<qextest::ProgramResult> runs(std::size(kMoments));
  std::vector<std::thread> players;
  for (size_t i = 0; i < std::size(kMoments); ++i)
    players.emplace_back([&, i] {
      const Moments& m = kMoments[i];
      std::string script;
      for (int t : m.ticks)
        script += frontendtest::At(ClockOf(t), "screenshot t" + std::to_string(t) + ".png");
      script += frontendtest::At(ClockOf(m.ticks.back()) + 100, "quit");
      runs[i] = qextest::RunGame(dirs[i], script,
                                 {"--replay", std::string(QEX_SOURCE_DIR) + "/tests/replays/level" +
                                                  std::to_string(m.level) + ".qrp"});
    });
  for (std::thread& t : players) t.join();

  std::vector<double> all;
  for (size_t i = 0; i < std::size(kMoments); ++i) {
    const Moments& m = kMoments[i];
    ASSERT_EQ(runs[i].exitCode, 0) << runs[i].output;
    for (int t : m.ticks) {
      const storepic::Pic shot = storepic::LoadFile(dirs[i] + "/t" + std::to_string(t) + ".png");
      ASSERT_GT(shot.w, 0) << "level " << m.level << " tick " << t << ": no screenshot";
      const auto found = bulletcontrast::FindBullets(shot, bullet);
      double least = 99;
      for (const auto& f : found) {
        least = std::min(least, f.contrast);
        all.push_back(f.contrast);
        EXPECT_GE(f.contrast, kLeast)
            << "level " << m.level << " tick " << t << ": the bullet at " << f.x << "," << f.y;
      }
      std::printf("level %2d tick %4d: %2zu bullets, least contrast %.2f\n", m.level, t,
                  found.size(), found.empty() ? 0.0 : least);
    }
  }
  ASSERT_GE(all.size(), 40u) << "the moments show too few bullets to judge";
  std::sort(all.begin(), all.end());
  std::printf("%zu bullets: contrast least %.2f, tenth percentile %.2f, median %.2f\n", all.size(),
              all.front(), all[all.size() / 10], all[all.size() / 2]);
}

}  // namespace
