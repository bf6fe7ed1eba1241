// The limiter on the mixer's sum: quiet sums pass unchanged (only delayed), loud ones are held
// under the ceiling by a gain that glides instead of jumping, so nothing is clipped hard.
#include "engine/platform/limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kDelay = plat::Limiter::kLookahead;

// Interleaved stereo: a sine of `amp` in the left channel, its half in the right; `loudFrom` to
// `loudTo` (frames) at `loudAmp` instead.
std::vector<float> Tone(int frames, float amp, int loudFrom = 0, int loudTo = 0,
                        float loudAmp = 0) {
  std::vector<float> s(2 * static_cast<size_t>(frames));
  for (int f = 0; f < frames; ++f) {
    const float a = f >= loudFrom && f < loudTo ? loudAmp : amp;
    const float v = a * static_cast<float>(std::sin(2 * M_PI * 440 * f / kRate));
    s[2 * f] = v;
    s[2 * f + 1] = v * 0.5f;
  }
  return s;
}

TEST(Limiter, QuietSumsPassUnchangedOneLookaheadLater) {
  const std::vector<float> in = Tone(4000, 0.85f);
  std::vector<float> out = in;
  plat::Limiter limiter(kRate);
  limiter.Process(out.data(), 1000);  // in two calls: the delay carries over between them
  limiter.Process(out.data() + 2000, 3000);
  for (int f = 0; f < kDelay; ++f) EXPECT_EQ(out[2 * f], 0.0f);
  for (int f = kDelay; f < 4000; ++f) {
    ASSERT_FLOAT_EQ(out[2 * f], in[2 * (f - kDelay)]) << "frame " << f;
    ASSERT_FLOAT_EQ(out[2 * f + 1], in[2 * (f - kDelay) + 1]) << "frame " << f;
  }
}

// A burst far over full scale: the output stays under the ceiling, the gain (output over the
// delayed input) never jumps by more than a ramp step from one frame to the next, both channels
// share it, and it comes back to unity once the burst is over.
TEST(Limiter, LoudBurstsAreTurnedDownSmoothlyAndRecover) {
  for (const float loud : {1.0f, 2.5f, 8.0f}) {
    SCOPED_TRACE(loud);
    const int frames = 40000;
    const std::vector<float> in = Tone(frames, 0.3f, 5000, 9000, loud);
    std::vector<float> out = in;
    plat::Limiter limiter(kRate);
    limiter.Process(out.data(), frames);
    float peak = 0, lastGain = 1, biggestJump = 0;
    for (int f = kDelay; f < frames; ++f) {
      peak = std::max({peak, std::fabs(out[2 * f]), std::fabs(out[2 * f + 1])});
      const float l = in[2 * (f - kDelay)];
      if (std::fabs(l) < 0.05f) continue;  // the gain is only readable where there is signal
      const float gain = out[2 * f] / l;
      EXPECT_NEAR(out[2 * f + 1], in[2 * (f - kDelay) + 1] * gain, 1e-5);
      biggestJump = std::max(biggestJump, std::fabs(gain - lastGain));
      lastGain = gain;
    }
    EXPECT_LE(peak, plat::Limiter::kCeiling);
    EXPECT_GT(peak, plat::Limiter::kCeiling * 0.95f) << "turned down more than needed";
    EXPECT_LT(biggestJump, 0.05f) << "the gain jumps: the burst is clipped, not limited";
    EXPECT_NEAR(out[2 * (frames - 100)] / in[2 * (frames - 100 - kDelay)], 1.0f, 1e-3);
  }
}

}  // namespace
