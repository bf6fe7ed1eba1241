// The game's own budgets, measured on the real code under the headless platform:
// start to the title screen (a whole program run that quits on the title), a cold level load,
// one logic tick and one drawn frame of the running level.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_services.h"
#include "engine/image.h"
#include "engine/platform/video.h"
#include "game/game.h"

namespace {

// The level benchmarks run on the menu backdrop, the first shooter (space dust) and the final
// battle, the level with the most layers and planets.
void Levels(benchmark::internal::Benchmark* b) { b->Arg(0)->Arg(1)->Arg(13); }

// A whole program run up to the title screen: the quit comes during the splash's closing pause
// (after its last logo frame, 1.7 s into the virtual clock), and the title ends at its first
// look at it, once it is set up with its backdrop.
void BM_StartToTitle(benchmark::State& state) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qex-bench-start";
  std::filesystem::create_directories(dir);
  if (!std::filesystem::exists(dir / "music"))
    std::filesystem::create_directory_symlink(std::string(QEX_BUILD_DIR) + "/music", dir / "music");
  std::ofstream(dir / "quit.txt") << "2000 quit\n";
  const std::string cmd = "cd '" + dir.string() + "' && '" + QEX_BINARY +
                          "' --headless --script quit.txt > /dev/null 2>&1";
  for (auto _ : state)
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("the program failed");
}
BENCHMARK(BM_StartToTitle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// A cold level load, as the player waits for it behind the caption's "loading" line: every
// image of the level before is released first, so each one is decoded and uploaded again.
// The caption's own frames around the load are not timed.
void BM_LevelStart(benchmark::State& state) {
  StartBenchServices();
  for (auto _ : state) {
    GGame::Load(static_cast<int>(state.range(0)), 1);
    state.PauseTiming();
    GGame::End();
    LIBImage::ClearAllInUse();
    LIBImage::PurgeImages();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LevelStart)->Apply(Levels)->Unit(benchmark::kMillisecond);

void BM_LevelTick(benchmark::State& state) {
  StartBenchServices();
  GGame::Start(static_cast<int>(state.range(0)), 1);
  for (auto _ : state) GGame::Update();
  GGame::End();
}
BENCHMARK(BM_LevelTick)->Apply(Levels)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameSoftware(benchmark::State& state) {
  StartBenchServices();
  GGame::Start(static_cast<int>(state.range(0)), 1);
  for (auto _ : state) {
    GGame::Update();
    GGame::Draw();
    plat::Flip(false);
  }
  GGame::End();
}
BENCHMARK(BM_LevelFrameSoftware)->Apply(Levels)->Unit(benchmark::kMillisecond);

}  // namespace
