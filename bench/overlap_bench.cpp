// Pixel-exact overlap of two 64x64 discs, both rotated 37 degrees: the plain per-pixel
// reference against the cached stripe test, touching, missing with overlapping boxes, and
// missing by the boxes alone; then what a pose new to the cache costs, and rasterising one.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/overlap.h"
#include "tests/engine/overlap_reference.h"

namespace {

SolidMask Disc64() {
  constexpr int kSize = 64;
  std::vector<uint8_t> rgba(kSize * kSize * 4, 255);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const double dx = x + 0.5 - kSize / 2.0, dy = y + 0.5 - kSize / 2.0;
      rgba[(y * kSize + x) * 4 + 3] = dx * dx + dy * dy <= kSize * kSize / 4.0 ? 255 : 0;
    }
  }
  return SolidMask::FromRgba(rgba.data(), kSize, kSize, kSize * 4);
}

struct Scene {
  SolidMask a, b;
  OverlapPose pa, pb;
};

enum class Case { Hit, Miss, BoundsMiss };

// Hit: centres 40 px apart. Miss: centres 48 px apart on both axes (68 px away, more than
// the two radii) so the boxes overlap by 16 px but no pixel does. BoundsMiss: 100 px apart.
Scene MakeScene(Case c) {
  Scene s{Disc64(), Disc64(), {}, {}};
  for (OverlapPose* p : {&s.pa, &s.pb}) {
    p->rotation = 37;
    p->handleX = p->handleY = 32;
  }
  s.pa.x = 200.3f, s.pa.y = 150.6f;
  const float offsets[][2] = {{40, 5}, {48, 48}, {100, 0}};
  s.pb.x = s.pa.x + offsets[static_cast<int>(c)][0];
  s.pb.y = s.pa.y + offsets[static_cast<int>(c)][1];
  return s;
}

// Checks that the scene is what its name says before timing it.
bool SceneIsAsNamed(benchmark::State& state, const Scene& s, Case c) {
  const bool hit = overlap_reference::ReferenceOverlap(s.a, s.pa, s.b, s.pb);
  OverlapBox ba, bb;
  MaskWorldBounds(s.a, s.pa, &ba);
  MaskWorldBounds(s.b, s.pb, &bb);
  const bool boxesMeet = ba.x0 < bb.x1 && bb.x0 < ba.x1 && ba.y0 < bb.y1 && bb.y0 < ba.y1;
  const bool ok = c == Case::Hit ? hit : c == Case::Miss ? !hit && boxesMeet : !boxesMeet;
  if (!ok || MasksOverlap(s.a, s.pa, s.b, s.pb) != hit) state.SkipWithError("scene is wrong");
  return ok;
}

void RunReference(benchmark::State& state, Case c) {
  const Scene s = MakeScene(c);
  if (!SceneIsAsNamed(state, s, c)) return;
  for (auto _ : state) {
    benchmark::DoNotOptimize(overlap_reference::ReferenceOverlap(s.a, s.pa, s.b, s.pb));
  }
}

void RunCached(benchmark::State& state, Case c) {
  const Scene s = MakeScene(c);
  if (!SceneIsAsNamed(state, s, c)) return;
  for (auto _ : state) benchmark::DoNotOptimize(MasksOverlap(s.a, s.pa, s.b, s.pb));
}

void BM_OverlapReference_Hit(benchmark::State& state) { RunReference(state, Case::Hit); }
void BM_OverlapReference_Miss(benchmark::State& state) { RunReference(state, Case::Miss); }
void BM_OverlapReference_BoundsMiss(benchmark::State& state) {
  RunReference(state, Case::BoundsMiss);
}
void BM_OverlapCached_Hit(benchmark::State& state) { RunCached(state, Case::Hit); }
void BM_OverlapCached_Miss(benchmark::State& state) { RunCached(state, Case::Miss); }
void BM_OverlapCached_BoundsMiss(benchmark::State& state) { RunCached(state, Case::BoundsMiss); }

// What a pose seen for the first time costs (both poses new to the cache).
void BM_OverlapCached_FirstUse(benchmark::State& state) {
  const Scene s = MakeScene(Case::Miss);
  for (auto _ : state) {
    OverlapCache::Clear();
    benchmark::DoNotOptimize(MasksOverlap(s.a, s.pa, s.b, s.pb));
  }
}

// What rasterising both transformed masks costs (the tight box needs them).
void BM_OverlapRasterise(benchmark::State& state) {
  const Scene s = MakeScene(Case::Miss);
  OverlapBox box;
  for (auto _ : state) {
    OverlapCache::Clear();
    benchmark::DoNotOptimize(MaskWorldBounds(s.a, s.pa, &box));
    benchmark::DoNotOptimize(MaskWorldBounds(s.b, s.pb, &box));
  }
}

BENCHMARK(BM_OverlapReference_Hit);
BENCHMARK(BM_OverlapReference_Miss);
BENCHMARK(BM_OverlapReference_BoundsMiss);
BENCHMARK(BM_OverlapCached_Hit);
BENCHMARK(BM_OverlapCached_Miss);
BENCHMARK(BM_OverlapCached_BoundsMiss);
BENCHMARK(BM_OverlapCached_FirstUse);
BENCHMARK(BM_OverlapRasterise);

}  // namespace
