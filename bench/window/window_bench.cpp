// The busiest frame of every level (busiest.h) drawn in a real window of 1280x960 on an X
// server of its own (Xvfb, started here), as a player without a GPU sees the game: arg 0 with
// the game's own choice of renderer, arg 1 with SDL_RENDER_DRIVER=opengl (what the game opened
// before it chose). The label names the renderer that drew. Without Xvfb every benchmark is
// skipped with a message.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "../bench_services.h"
#include "../busiest.h"
#include "engine/display.h"
#include "engine/platform/system.h"
#include "engine/platform/video.h"
#include "support/x_server.h"

namespace {

bool gHaveServer = false;

// Opens the window again when the renderer asked for changes.
void UseRenderer(bool opengl) {
  static int current = -1;
  StartBenchServices(true);
  if (current == static_cast<int>(opengl)) return;
  current = opengl;
  if (opengl)
    setenv("SDL_RENDER_DRIVER", "opengl", 1);
  else
    unsetenv("SDL_RENDER_DRIVER");
  Display::Init(640, 480, 1, 32, 100, "", 0);
}

// Runs `body` in the window with the renderer that argument `rendererArg` asks for.
template <class Body>
void InWindow(benchmark::State& state, int rendererArg, Body body) {
  if (!gHaveServer) {
    state.SkipWithError("no Xvfb on this machine (apt-get install xvfb): no window to draw in");
    return;
  }
  UseRenderer(state.range(rendererArg) != 0);
  body();
  state.SetLabel(plat::RendererName());
}

void BM_EmptyFrameWindow(benchmark::State& state) {
  InWindow(state, 0, [&] {
    for (auto _ : state) {
      plat::Cls();
      plat::Flip(false);
    }
  });
}
BENCHMARK(BM_EmptyFrameWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BusiestFrameWindow(benchmark::State& state) {
  InWindow(state, 1, [&] { RunBusiest(state, true); });
}

void LevelsAndRenderers(benchmark::internal::Benchmark* b) {
  for (int opengl = 0; opengl <= 1; ++opengl)
    for (int level = 1; level <= 13; ++level) b->Args({level, opengl});
}
BENCHMARK(BM_BusiestFrameWindow)
    ->Apply(LevelsAndRenderers)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(90)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<qextest::XServer> server;
  if (qextest::HaveCommand("Xvfb")) server = std::make_unique<qextest::XServer>("1280x1024x24");
  gHaveServer = server && server->Started();
  if (gHaveServer) {
    setenv("DISPLAY", server->Name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  } else {
    std::fprintf(stderr, "no Xvfb on this machine: the windowed benchmarks are skipped\n");
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  plat::Shutdown();  // the window goes before its server
  return 0;
}
