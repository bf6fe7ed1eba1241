// One synthetic logic tick of a crowded shooter view: 100 spinning enemies, 200 player shots
// flying through them and 300 particles — the shots' moves and hit tests, the enemy pass and
// the particle passes. The enemies keep turning from one measured tick to the next, so their
// poses are new every tick, as in play; shots and particles are laid out afresh each time.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_services.h"
#include "effects/debris.h"
#include "effects/explosion.h"
#include "effects/smoke.h"
#include "enemies/enemy.h"
#include "engine/platform/video.h"
#include "engine/random.h"
#include "player/shot.h"
#include "world/camera.h"
#include "world/level.h"
#include "world/scenery.h"

namespace {

constexpr int kEnemies = 100, kShots = 200, kDebris = 200, kSmokes = 100;

// The spinning kinds of the first shooter levels, spread over the view: meteors of every
// size, weapon pods and small islands. They cannot die.
void PlaceRocks() {
  GEnemy::Init();
  SeedRnd(7);
  struct Kind {
    const char* keyword;
    int count;
  } kinds[] = {{"meteor", 40}, {"weaponpod", 30}, {"island", 30}};
  for (const Kind& k : kinds) {
    for (int i = 0; i < k.count; ++i) {
      const GParams params = {std::string(k.keyword) == "island" ? 2 + i % 4 : 1 + i % 4, 0, 0};
      GEnemy* e = GEnemy::Spawn(GEnemy::KindOf(k.keyword), Rand(20, 620), Rand(20, 460), params,
                                nullptr, 1);
      if (e != nullptr) e->hp = 1 << 30;
    }
  }
}

// Back to their places (the pods fall), still turning.
void KeepRocksInView() {
  GEnemy::state.list.Each([](GEnemy& e) { e.x = e.homeX, e.y = e.homeY; });
}

void LayOutShotsAndParticles() {
  GShot::state.list.Clear();
  GDebris::state.list.Clear();
  GSmoke::state.list.Clear();
  GExplosion::state.list.Clear();
  // The ship's bullets and three-way shots.
  for (int i = 0; i < kShots; ++i) GShot::Fire(Rnd(0, 640), Rnd(0, 480), i % 4 ? 4 : 5, 0, 0);
  for (int i = 0; i < kDebris; ++i)
    GDebris::Create(static_cast<Chunk>(1 + i % 5), Rnd(0, 640), Rnd(0, 480), 1, 0.3f, 0);
  for (int i = 0; i < kSmokes; ++i) {
    GSmoke::Create(GSmoke::kEngine, Rnd(0, 640), Rnd(0, 480), Rnd(-2, 2), Rnd(-2, 2));
  }
}

void BM_CrowdedTick(benchmark::State& state) {
  StartBenchServices();
  GLevel::state.levelType = kLevelWalker;  // nothing waits ahead of the view
  GLevel::state.levelWidth = 640;
  GCamera::state.cameraX = GCamera::state.cameraY = 0;
  GScenery::state.list.Clear();
  GShot::Init();
  GExplosion::Init();
  GDebris::Init();
  GSmoke::Init();
  PlaceRocks();
  int64_t hits = 0;
  for (auto _ : state) {
    state.PauseTiming();
    LayOutShotsAndParticles();
    KeepRocksInView();
    const int shotsBefore = GShot::Count();
    state.ResumeTiming();
    GShot::UpdateAll();
    GEnemy::UpdateAll();
    GExplosion::UpdateAll();
    GDebris::UpdateAll();
    GSmoke::UpdateAll();
    ++GLevel::state.levelTick;
    state.PauseTiming();
    hits += shotsBefore - GShot::Count();
    state.ResumeTiming();
  }
  state.counters["enemies"] = GEnemy::Count();
  state.counters["shots spent/tick"] =
      benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
  GEnemy::Free();
  GShot::Free();
}
BENCHMARK(BM_CrowdedTick)->Unit(benchmark::kMicrosecond);

}  // namespace
