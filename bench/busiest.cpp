#include "busiest.h"

#include <filesystem>

#include "app/options.h"
#include "app/replay.h"
#include "effects/debris.h"
#include "effects/explosion.h"
#include "effects/smoke.h"
#include "enemies/enemy.h"
#include "engine/platform/video.h"
#include "game/game.h"
#include "player/shot.h"

namespace {

constexpr int kWindow = 30;  // ticks measured around the busiest one

int ObjectsInPlay() {
  return GEnemy::Count() + GShot::Count() + GExplosion::Count() + GDebris::Count() +
         GSmoke::Count();
}

// The replay's game, started afresh; false when the replay cannot be read.
bool StartReplay(int level) {
  QexOptions options;
  options.replay = ReplayPath(level);
  options.verify = true;
  if (!GReplay::Setup(options).empty()) return false;
  GReplay::BeginGame(options.level);
  GGame::Start(options.level, 1);
  return true;
}

// One logic tick with the replay's controls; false once the replay has no more ticks.
bool ReplayTick() {
  if (GReplay::Finished()) return false;
  GGame::Tick();
  return true;
}

void StopReplay() {
  GGame::End();
  GReplay::Reset();
}

// The first tick of the window around the busiest tick of the replay (-1: no replay).
int WindowStart(int level) {
  if (!StartReplay(level)) return -1;
  int busiest = 0, most = -1;
  for (int tick = 1; ReplayTick(); ++tick) {
    const int objects = ObjectsInPlay();
    if (objects > most) most = objects, busiest = tick;
  }
  StopReplay();
  return busiest > kWindow / 2 ? busiest - kWindow / 2 : 1;
}

}  // namespace

std::string ReplayPath(int level) {
  return std::string(QEX_SOURCE_DIR) + "/tests/replays/level" + std::to_string(level) + ".qrp";
}

void RunBusiest(benchmark::State& state, bool draw) {
  const int level = static_cast<int>(state.range(0));
  const int start = WindowStart(level);
  if (start < 0) {
    state.SkipWithError("no proving replay for this level");
    return;
  }
  int tick = 0, end = 0, peak = 0;
  for (auto _ : state) {
    if (tick >= end) {
      state.PauseTiming();
      if (end > 0) StopReplay();
      StartReplay(level);
      for (tick = 1; tick < start && ReplayTick(); ++tick) {
      }
      end = start + kWindow;
      state.ResumeTiming();
    }
    if (draw) {
      state.PauseTiming();
      ReplayTick();
      state.ResumeTiming();
      GGame::Draw();
      plat::Flip(false);
    } else {
      ReplayTick();
    }
    if (ObjectsInPlay() > peak) peak = ObjectsInPlay();
    ++tick;
  }
  if (end > 0) StopReplay();
  state.counters["objects"] = peak;
  state.counters["tick"] = start + kWindow / 2;
}

void ProvenLevels(benchmark::internal::Benchmark* b) {
  for (int level = 1; level <= 13; ++level)
    if (std::filesystem::exists(ReplayPath(level))) b->Arg(level);
}
