// The game's own budgets, measured on the real code under the headless platform:
// start to the title screen (a whole program run that quits on the title), a level start,
// one logic tick and one drawn frame of the running level.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/video.h"
#include "world/game.h"

#include "bench_services.h"

namespace {

// The level benchmarks run on the menu backdrop, the first shooter (space dust) and the final
// battle, the level with the most layers and planets.
void Levels(benchmark::internal::Benchmark* b) { b->Arg(0)->Arg(1)->Arg(13); }

void BM_StartToTitle(benchmark::State& state) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qex-bench-start";
  std::filesystem::create_directories(dir);
  if (!std::filesystem::exists(dir / "music"))
    std::filesystem::create_directory_symlink(std::string(QEX_BUILD_DIR) + "/music", dir / "music");
  // The title starts about 5.5 s into a headless run (splash and caption); quit just after.
  std::ofstream(dir / "quit.txt") << "6000 quit\n";
  const std::string cmd = "cd '" + dir.string() + "' && '" + QEX_BINARY +
                          "' --headless --script quit.txt > /dev/null 2>&1";
  for (auto _ : state)
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("the program failed");
}
BENCHMARK(BM_StartToTitle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_LevelStart(benchmark::State& state) {
  StartBenchServices();
  for (auto _ : state) {
    GGame::Start(static_cast<int>(state.range(0)), 1);
    state.PauseTiming();
    GGame::End();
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
