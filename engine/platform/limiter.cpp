#include "engine/platform/limiter.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {
constexpr double kReleaseSeconds = 0.08;
}

Limiter::Limiter(int rate)
    : release_(static_cast<float>(1 - std::exp(-1.0 / (kReleaseSeconds * std::max(1, rate))))) {
  Reset();
}

void Limiter::Reset() {
  delayed_.fill(0);
  needed_.fill(1);
  head_ = 0;
  gain_ = 1;
}

void Limiter::Process(float* stereo, int frames) {
  for (int f = 0; f < frames; ++f) {
    // The ring holds the new frame and the kLookahead frames before it; the oldest goes out.
    const float inL = stereo[2 * f], inR = stereo[2 * f + 1];
    const float peak = std::max(std::fabs(inL), std::fabs(inR));
    delayed_[2 * head_] = inL;
    delayed_[2 * head_ + 1] = inR;
    needed_[head_] = peak > kCeiling ? kCeiling / peak : 1.0f;
    head_ = (head_ + 1) % kRing;  // now the slot of the oldest frame
    // The gain that meets each frame's need by its turn on a straight ramp from unity
    // kLookahead frames ahead of it; the frame going out now (k = 0) gets at most its need.
    float target = 1;
    for (int k = 0; k < kRing; ++k) {
      const float need = needed_[(head_ + k) % kRing];
      target = std::min(target, need + (1 - need) * static_cast<float>(k) / kLookahead);
    }
    gain_ = std::min(target, gain_ + (1 - gain_) * release_);
    // The clamp only catches the rounding of need times peak.
    stereo[2 * f] = std::clamp(delayed_[2 * head_] * gain_, -kCeiling, kCeiling);
    stereo[2 * f + 1] = std::clamp(delayed_[2 * head_ + 1] * gain_, -kCeiling, kCeiling);
  }
}

}  // namespace plat
