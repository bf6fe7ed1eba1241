// One logic tick's collisions of a crowded shooter scene: 100 enemies of 64x64 (discs and
// lumpy blobs) against 200 small shots. Every pair goes through ImagesOverlap, or, as a family
// can do it, every object's rough box is worked out once for the tick and only the pairs whose
// boxes meet go through ImagesOverlap. The enemies either spin (a new angle every tick, so no
// transformed mask can be reused from the tick before) or keep their angles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/image.h"
#include "engine/platform/video.h"

namespace {

constexpr int kEnemies = 100, kShots = 200;
constexpr int kViewW = 640, kViewH = 480;

// A 64x64 disc with `lumps` bumps around its rim (0: a plain disc), opaque inside.
plat::Pixmap Blob(int lumps) {
  constexpr int kSize = 64;
  plat::Pixmap p;
  p.width = p.height = kSize;
  p.rgba.assign(kSize * kSize * 4, 200);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const double dx = x + 0.5 - kSize / 2.0, dy = y + 0.5 - kSize / 2.0;
      const double rim = 24 + 6 * std::sin(lumps * std::atan2(dy, dx));
      p.At(x, y)[3] = dx * dx + dy * dy <= rim * rim ? 255 : 0;
    }
  }
  return p;
}

plat::Pixmap Bolt(int w, int h) {
  plat::Pixmap p;
  p.width = w, p.height = h;
  p.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  return p;
}

struct Thing {
  const plat::Image* image;
  float x, y;
};

struct Scene {
  std::vector<std::shared_ptr<plat::Image>> images;
  std::vector<Thing> enemies, shots;
};

// Enemies on a jittered 10x10 grid over the view, shots scattered over it by a fixed LCG.
Scene MakeScene() {
  Scene s;
  for (int lumps : {0, 3, 5, 7}) s.images.push_back(plat::Image::FromPixmap(Blob(lumps), 2));
  s.images.push_back(plat::Image::FromPixmap(Bolt(6, 16), 2));
  s.images.push_back(plat::Image::FromPixmap(Bolt(10, 10), 2));
  for (auto& image : s.images) image->MidHandle();
  uint32_t seed = 12345;
  const auto next = [&seed](int range) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>((seed >> 8) % static_cast<uint32_t>(range));
  };
  for (int i = 0; i < kEnemies; ++i) {
    const float x = 32 + (i % 10) * 64 + next(16), y = 24 + (i / 10) * 48 + next(16);
    s.enemies.push_back({s.images[i % 4].get(), x, y});
  }
  for (int i = 0; i < kShots; ++i)
    s.shots.push_back({s.images[4 + i % 2].get(), next(kViewW), next(kViewH)});
  return s;
}

float Angle(size_t enemy, int tick, bool spinning) {
  return std::fmod(static_cast<float>(enemy) * 37.3f + (spinning ? tick * 3.1f : 0), 360);
}

void MoveShots(Scene& s) {
  for (Thing& shot : s.shots) {
    shot.y -= 8;
    if (shot.y < 0) shot.y += kViewH;
  }
}

int AllPairs(Scene& s, int tick, bool spinning) {
  MoveShots(s);
  int hits = 0;
  for (size_t i = 0; i < s.enemies.size(); ++i) {
    const Thing& e = s.enemies[i];
    const float angle = Angle(i, tick, spinning);
    for (const Thing& shot : s.shots)
      hits +=
          ImagesOverlap(e.image, e.x, e.y, 0, angle, 1, 1, shot.image, shot.x, shot.y, 0, 0, 1, 1);
  }
  return hits;
}

int BoxesFirst(Scene& s, int tick, bool spinning) {
  MoveShots(s);
  static std::vector<RoughBox> enemyBoxes, shotBoxes;
  enemyBoxes.resize(s.enemies.size());
  shotBoxes.resize(s.shots.size());
  for (size_t i = 0; i < s.enemies.size(); ++i) {
    const Thing& e = s.enemies[i];
    ImageRoughBox(e.image, e.x, e.y, 0, Angle(i, tick, spinning), 1, 1, &enemyBoxes[i]);
  }
  for (size_t j = 0; j < s.shots.size(); ++j) {
    const Thing& shot = s.shots[j];
    ImageRoughBox(shot.image, shot.x, shot.y, 0, 0, 1, 1, &shotBoxes[j]);
  }
  int hits = 0;
  for (size_t i = 0; i < s.enemies.size(); ++i) {
    const Thing& e = s.enemies[i];
    for (size_t j = 0; j < s.shots.size(); ++j) {
      if (!RoughBoxesMeet(enemyBoxes[i], shotBoxes[j])) continue;
      const Thing& shot = s.shots[j];
      hits += ImagesOverlap(e.image, e.x, e.y, 0, Angle(i, tick, spinning), 1, 1, shot.image,
                            shot.x, shot.y, 0, 0, 1, 1);
    }
  }
  return hits;
}

using TickFn = int (*)(Scene&, int, bool);

void Run(benchmark::State& state, TickFn tickFn, bool spinning) {
  Scene scene = MakeScene();
  int tick = 0;
  int64_t hits = 0;
  tickFn(scene, tick++, spinning);  // fills the cache the fixed angles then reuse
  for (auto _ : state) hits += tickFn(scene, tick++, spinning);
  state.counters["hits/tick"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_SpinningEnemiesAgainstShots(benchmark::State& state) { Run(state, AllPairs, true); }
void BM_FixedEnemiesAgainstShots(benchmark::State& state) { Run(state, AllPairs, false); }
void BM_SpinningEnemiesBoxesFirst(benchmark::State& state) { Run(state, BoxesFirst, true); }
void BM_FixedEnemiesBoxesFirst(benchmark::State& state) { Run(state, BoxesFirst, false); }

BENCHMARK(BM_SpinningEnemiesAgainstShots)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FixedEnemiesAgainstShots)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpinningEnemiesBoxesFirst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FixedEnemiesBoxesFirst)->Unit(benchmark::kMillisecond);

}  // namespace
