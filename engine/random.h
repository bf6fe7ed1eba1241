// The game's one random generator. Game logic draws only from here, so a run seeded with
// --seed repeats exactly. It is our own generator (PCG32) with our own conversions to floats
// and ranges: standard-library distributions give different results between libraries.
#pragma once

#include <cstdint>

void SeedRnd(uint64_t seed);
uint32_t RndBits();  // the next 32 random bits
// A uniform float in [min(a, b), max(a, b)).
float Rnd(float a, float b);
// A uniform integer in [a, b], inclusive (the bounds in either order).
int Rand(int a, int b);

// The generator's whole state, to save and restore around code that must not disturb it.
struct RndState {
  uint64_t state, inc;
};
RndState GetRndState();
void SetRndState(const RndState& s);
