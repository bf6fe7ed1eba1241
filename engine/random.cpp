#include "engine/random.h"

namespace {
RndState g = {0x853c49e6748fea9bULL, 0xda3e39cb94b95bdbULL};
}

void SeedRnd(uint64_t seed) {
  g.state = 0;
  g.inc = (seed << 1u) | 1u;
  RndBits();
  g.state += 0x853c49e6748fea9bULL + seed;
  RndBits();
}

uint32_t RndBits() {
  const uint64_t old = g.state;
  g.state = old * 6364136223846793005ULL + g.inc;
  const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const uint32_t rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

float Rnd(float a, float b) {
  const float lo = a < b ? a : b, hi = a < b ? b : a;
  // 24 bits give every float step of [0, 1) exactly; the result stays below hi.
  const float t = static_cast<float>(RndBits() >> 8) * (1.0f / 16777216.0f);
  const float v = lo + (hi - lo) * t;
  return v < hi ? v : lo;
}

int Rand(int a, int b) {
  const int lo = a < b ? a : b, hi = a < b ? b : a;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
  // Multiply-shift maps 32 bits onto the span without a modulo bias worth noticing.
  const uint64_t r = (static_cast<uint64_t>(RndBits()) * span) >> 32;
  return static_cast<int>(lo + static_cast<int64_t>(r));
}

RndState GetRndState() { return g; }
void SetRndState(const RndState& s) { g = s; }
