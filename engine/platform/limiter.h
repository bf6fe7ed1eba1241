// The mixer's last stage: a look-ahead peak limiter on the stereo sum, so that any number of
// loud voices at once is turned down smoothly instead of clipping hard at full scale. Below its
// ceiling the sum passes through untouched (only delayed by the look-ahead); above it the gain
// glides down over the look-ahead before the peak arrives and recovers slowly after it.
#pragma once

#include <array>

namespace plat {

class Limiter {
 public:
  static constexpr int kLookahead = 32;     // frames (0.7 ms at 44100 Hz) the output is delayed
  static constexpr float kCeiling = 0.89f;  // -1 dBFS: no output sample goes beyond it

  explicit Limiter(int rate);
  // Limits `frames` interleaved stereo frames in place.
  void Process(float* stereo, int frames);
  // Forgets the delayed frames and the gain (a new start of the output).
  void Reset();

 private:
  static constexpr int kRing = kLookahead + 1;
  std::array<float, 2 * kRing> delayed_{};  // the frames awaiting output
  std::array<float, kRing> needed_{};       // the gain each of them needs to stay under the ceiling
  int head_ = 0;                            // ring slot the next frame goes into
  float gain_ = 1;
  float release_;  // share of the way back to unity gain recovered per frame
};

}  // namespace plat
