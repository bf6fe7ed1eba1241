// CollideAll in a busy shooter tick: 200 solid rocks, turned every which way, spread over three
// screens, and 200 shots in the middle screen, each testing the scenery once. Against it, the
// same touches found by asking every rock's pixel test, as CollideAll would without its boxes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/platform/video.h"
#include "engine/random.h"
#include "world/level.h"
#include "world/scenery.h"

namespace {

constexpr int kRocks = 200;
constexpr int kShots = 200;

plat::Pixmap Disc(int size) {
  plat::Pixmap pm;
  pm.width = pm.height = size;
  pm.rgba.assign(static_cast<size_t>(size) * size * 4, 255);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = x + 0.5f - size / 2.0f, dy = y + 0.5f - size / 2.0f;
      pm.At(x, y)[3] = dx * dx + dy * dy <= size * size / 4.0f ? 255 : 0;
    }
  return pm;
}

struct Shot {
  float x, y;
};

// The rocks' pictures and a shot picture in a folder of their own, the rocks placed through
// the level command, and the shots' places.
class Scene {
 public:
  Scene() {
    char pattern[] = "/tmp/qex_scenery_bench_XXXXXX";
    dir_ = mkdtemp(pattern);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    std::filesystem::create_directories("data/scenery");
    for (int n = 1; n <= 4; ++n)
      plat::SavePng(Disc(40 + 8 * n), "data/scenery/rock" + std::to_string(n) + "-32.png", 1);
    plat::Pixmap shot = Disc(12);
    plat::SavePng(shot, "shot.png", 1);
    shotImage = LIBImage::LoadImage("shot.png", plat::imageflags::kPlain);
    if (shotImage != nullptr) shotImage->MidHandle();

    SeedRnd(11);
    GScenery::Init();
    for (int i = 0; i < kRocks; ++i) {
      const int angle = Rand(0, 7) * 45;
      GLevel::Execute(kCmdGround, {7, Rand(0, 640), Rand(0, 1440), Rand(1, 4), angle, 0, 0, 0, 0});
    }
    for (int i = 0; i < kShots; ++i) shots.push_back(Shot{Rnd(0, 640), Rnd(480, 960)});
  }
  ~Scene() {
    GScenery::Free();
    std::filesystem::current_path(old_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  LIBImage* shotImage = nullptr;
  std::vector<Shot> shots;

 private:
  std::filesystem::path dir_, old_;
};

// One tick: every shot tests the scenery once, through CollideAll or by asking every rock.
void RunTick(benchmark::State& state, bool collideAll) {
  Scene scene;
  if (GScenery::Count() != kRocks || scene.shotImage == nullptr) {
    state.SkipWithError("scene is wrong");
    return;
  }
  const LIBImage* shot = scene.shotImage;
  int touches = 0;
  for (auto _ : state) {
    touches = 0;
    for (const Shot& s : scene.shots) {
      if (collideAll) {
        touches += GScenery::CollideAll(shot, s.x, s.y, 0, 0, 1, 1);
      } else {
        GScenery::state.list.Each(
            [&](GScenery& rock) { touches += rock.Collides(shot, s.x, s.y, 0, 0, 1, 1); });
      }
    }
    benchmark::DoNotOptimize(touches);
  }
  state.counters["touches"] = touches;
}

void BM_SceneryCollideAll_200Rocks200Shots(benchmark::State& state) { RunTick(state, true); }
void BM_SceneryEveryPixelTest_200Rocks200Shots(benchmark::State& state) { RunTick(state, false); }
BENCHMARK(BM_SceneryCollideAll_200Rocks200Shots)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneryEveryPixelTest_200Rocks200Shots)->Unit(benchmark::kMicrosecond);

}  // namespace
