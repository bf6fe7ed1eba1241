// What a player hears: the busiest minute of level 1 (its kept replay, played headless with
// the real music, every effect the game plays and the mixer writing its output to a file),
// measured for its peak and loudness.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "frontend/scripted_run.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

// The minute of the replay (program clock, ms) with the most kills, the boss's arrival included.
constexpr int kFrom = 100000, kTo = 160000;

double Db(double gain) { return 20 * std::log10(std::max(gain, 1e-10)); }

TEST(LevelMix, TheBusiestMinuteOfLevelOneStaysUnderFullScale) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "measures the sounds; a sanitized build plays minutes of a level too slowly";
#endif
  TempWorkDir dir;
  const qextest::ProgramResult r = qextest::RunGame(
      dir.path(), frontendtest::At(kTo + 500, "quit"),
      {"--replay", std::string(QEX_SOURCE_DIR) + "/tests/replays/level1.qrp", "--mix", "mix.wav"});
  ASSERT_EQ(r.exitCode, 0) << r.output;

  // A busy minute: the score changes (a kill, a wave's bonus) dozens of times in it.
  int scoreChanges = 0, lastScore = -1;
  for (const std::string& line : qextest::TraceLinesWith(r, "\"level\":1,")) {
    const int clock = frontendtest::TraceInt(line, "clock"),
              score = frontendtest::TraceInt(line, "score");
    if (clock >= kFrom && clock < kTo && lastScore >= 0 && score != lastScore) ++scoreChanges;
    lastScore = score;
  }
  EXPECT_GE(scoreChanges, 40);

  SDL_AudioSpec format;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  ASSERT_NE(SDL_LoadWAV((dir.path() + "/mix.wav").c_str(), &format, &buf, &len), nullptr);
  ASSERT_EQ(format.channels, 2);
  ASSERT_EQ(format.format, AUDIO_S16LSB);
  const Sint16* pcm = reinterpret_cast<const Sint16*>(buf);
  const size_t from = static_cast<size_t>(kFrom) * format.freq / 1000 * 2,
               to = std::min<size_t>(static_cast<size_t>(kTo) * format.freq / 1000 * 2, len / 2);
  ASSERT_GT(to, from + static_cast<size_t>(format.freq) * 2 * 50) << "less than 50 s mixed";

  // Peak, mean loudness (RMS), the loudest 400 ms, and how often the limiter had to work (the
  // 10 ms blocks that reach its ceiling).
  const size_t block = static_cast<size_t>(format.freq) / 100 * 2;
  std::vector<double> energy;
  double peak = 0, total = 0;
  int limited = 0;
  for (size_t b = from; b + block <= to; b += block) {
    double e = 0, p = 0;
    for (size_t i = b; i < b + block; ++i) {
      const double v = pcm[i] / 32768.0;
      e += v * v;
      p = std::max(p, std::fabs(v));
    }
    energy.push_back(e);
    total += e;
    peak = std::max(peak, p);
    if (p > 0.85) ++limited;
  }
  SDL_FreeWAV(buf);
  double loudest = 0, run = 0;
  for (size_t i = 0; i < energy.size(); ++i) {
    run += energy[i] - (i >= 40 ? energy[i - 40] : 0);
    loudest = std::max(loudest, run);
  }
  const double samples = static_cast<double>(energy.size() * block);
  const double rmsDb = 10 * std::log10(total / samples),
               loudestDb = 10 * std::log10(loudest / (40.0 * static_cast<double>(block)));
  const double limitedShare = 100.0 * limited / static_cast<double>(energy.size());
  std::printf(
      "level 1, %d-%d s: peak %.2f dBFS, loudness %.1f dBFS RMS, loudest 400 ms %.1f dBFS, "
      "limiter at work in %.1f%% of 10 ms blocks, %d score changes\n",
      kFrom / 1000, kTo / 1000, Db(peak), rmsDb, loudestDb, limitedShare, scoreChanges);
  EXPECT_LE(Db(peak), -0.9) << "the sum reached full scale";
  EXPECT_GT(rmsDb, -22.0) << "a whisper";
  EXPECT_LT(rmsDb, -10.0) << "a wall of sound";
  EXPECT_LT(limitedShare, 10.0) << "the limiter holds the mix down most of the time";
}

}  // namespace
