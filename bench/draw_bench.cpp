// Frames on the software renderer at 640x480 (headless). A busy scene: a solid background, two
// alpha layers, 120 sprites (a quarter rotated), 6 large sprites, 30 scaled additive
// explosions, 200 glyphs of the font atlas, then the present. Then the effects alone, each
// against the empty frame (clear and present): 30 scaled additive explosions; the effects of a
// big fight (30 translucent explosions, 30 scaled glows, 60 spinning, fading debris chips); a
// rotated, tinted planet of 256x256 wholly outside the view; and a wall of turned rocks, their
// angles held or moving.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/platform/system.h"
#include "engine/platform/video.h"

namespace {

plat::Pixmap Disc(int w, int h, bool alpha, int seed) {
  plat::Pixmap p;
  p.width = w;
  p.height = h;
  p.rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* q = p.At(x, y);
      const float dx = x - w / 2.0f, dy = y - h / 2.0f, d = dx * dx + dy * dy;
      q[0] = static_cast<uint8_t>(x * seed), q[1] = static_cast<uint8_t>(y * 3);
      q[2] = static_cast<uint8_t>(x ^ y);
      q[3] = !alpha ? 255 : d < w * w / 4.0f ? 255 : d < w * w / 3.0f ? 120 : 0;
    }
  return p;
}

// 30 additive explosions at one alpha, at three scales, drifting down with the frame.
void DrawScaledExplosions(const plat::Image& boom, int f) {
  plat::SetBlend(plat::blend::kLight);
  plat::SetAlpha(0.6f);
  for (int i = 0; i < 30; ++i) {
    const float s = 1 + (i % 3) * 0.5f;
    plat::SetScale(s, s);
    boom.Draw(static_cast<float>((i * 91) % 640), static_cast<float>((i * 59 + f) % 480), 0);
  }
}

void OpenSoftwareDisplay() {
  plat::Options options;
  options.headless = true;
  plat::Init(options);
  LIBEngine::Init();
  Display::Init(640, 480, 1, 32, 60, "", 1);
}

void BM_BusyFrameSoftware(benchmark::State& state) {
  OpenSoftwareDisplay();
  auto bg = LIBTiledImage::FromPixmap(Disc(640, 480, false, 1), 2);
  auto layer = LIBTiledImage::FromPixmap(Disc(640, 200, true, 2), 2);
  auto sprite = plat::Image::FromPixmap(Disc(32, 32, true, 3), 2);
  auto boom = plat::Image::FromPixmap(Disc(64, 64, true, 4), 2);
  auto big = plat::Image::FromPixmap(Disc(128, 96, true, 5), 2);
  auto glyphs =
      LIBAtlasImage::FromImage(plat::Image::FromPixmap(Disc(253, 253, true, 6), 0), 23, 23, 0, 121);
  sprite->MidHandle();
  boom->MidHandle();
  big->MidHandle();
  int f = 0;
  for (auto _ : state) {
    ++f;
    plat::ResetDrawState();
    plat::Cls();
    plat::SetBlend(plat::blend::kSolid);
    bg->Draw(0, 0);
    plat::SetBlend(plat::blend::kAlpha);
    layer->Draw(0, 100);
    layer->Draw(0, 300);
    for (int i = 0; i < 120; ++i) {
      plat::SetRotation(i % 4 == 0 ? static_cast<float>((f * 3 + i) % 360) : 0);
      sprite->Draw(static_cast<float>((i * 53 + f) % 640), static_cast<float>((i * 37) % 480), 0);
    }
    plat::SetRotation(0);
    for (int i = 0; i < 6; ++i)
      big->Draw(static_cast<float>((i * 101) % 640), static_cast<float>((i * 77 + f) % 480), 0);
    DrawScaledExplosions(*boom, f);
    plat::SetScale(1, 1);
    plat::SetAlpha(1);
    plat::SetBlend(plat::blend::kAlpha);
    for (int i = 0; i < 200; ++i)
      glyphs->Draw(static_cast<float>((i * 20) % 640), static_cast<float>(10 + (i / 32) * 24),
                   i % 121);
    plat::Flip(false);
  }
  delete bg;
  delete layer;
  delete glyphs;
  Display::Close();
}
BENCHMARK(BM_BusyFrameSoftware)->Unit(benchmark::kMillisecond);

// Clears, draws what `draw` draws in frame f, presents.
template <class DrawFn>
void RunFrames(benchmark::State& state, DrawFn draw) {
  OpenSoftwareDisplay();
  int f = 0;
  for (auto _ : state) {
    plat::ResetDrawState();
    plat::Cls();
    draw(++f);
    plat::Flip(false);
  }
  plat::ResetDrawState();
  Display::Close();
}

void BM_EmptyFrameSoftware(benchmark::State& state) {
  RunFrames(state, [](int) {});
}
BENCHMARK(BM_EmptyFrameSoftware)->Unit(benchmark::kMillisecond);

void BM_ScaledAdditiveExplosionsSoftware(benchmark::State& state) {
  auto boom = plat::Image::FromPixmap(Disc(64, 64, true, 4), 2);
  boom->MidHandle();
  RunFrames(state, [&](int f) { DrawScaledExplosions(*boom, f); });
}
BENCHMARK(BM_ScaledAdditiveExplosionsSoftware)->Unit(benchmark::kMillisecond);

// Explosions fade through their frames at one alpha, glows are scaled light, debris chips spin
// and fade with their age.
void BM_FightEffectsSoftware(benchmark::State& state) {
  auto boom = plat::Image::FromPixmap(Disc(64, 64, true, 4), 2);
  auto glow = plat::Image::FromPixmap(Disc(32, 32, true, 7), 2);
  auto chip = plat::Image::FromPixmap(Disc(16, 16, true, 8), 2);
  for (auto* image : {boom.get(), glow.get(), chip.get()}) image->MidHandle();
  RunFrames(state, [&](int f) {
    plat::SetAlpha(0.8f);
    for (int i = 0; i < 30; ++i)
      boom->Draw(static_cast<float>((i * 91) % 640), static_cast<float>((i * 59 + f) % 480), 0);
    plat::SetBlend(plat::blend::kLight);
    plat::SetAlpha(0.7f);
    plat::SetScale(1.5f, 1.5f);
    for (int i = 0; i < 30; ++i)
      glow->Draw(static_cast<float>((i * 53) % 640), static_cast<float>((i * 31 + f) % 480), 0);
    plat::SetBlend(plat::blend::kAlpha);
    for (int i = 0; i < 60; ++i) {
      const int age = (f / 2 + i) % 30;  // a new age every other frame, as at 60 frames a second
      const float s = 0.75f + (i % 4) * 0.25f;
      plat::SetScale(s, s);
      plat::SetRotation(static_cast<float>((age * 12 + i * 7) % 360));
      plat::SetAlpha(1 - age / 30.0f);
      chip->Draw(static_cast<float>((i * 37 + f) % 640), static_cast<float>((i * 71) % 480), 0);
    }
  });
}
BENCHMARK(BM_FightEffectsSoftware)->Unit(benchmark::kMillisecond);

void BM_RotatedPlanetOffScreenSoftware(benchmark::State& state) {
  auto planet = LIBTiledImage::FromPixmap(Disc(256, 256, true, 9), 6);
  RunFrames(state, [&](int f) {
    plat::SetColor(160, 160, 255);
    plat::SetAlpha(0.7f);
    plat::SetScale(1.5f, 1.5f);
    plat::SetRotation(30);
    planet->Draw(100, static_cast<float>(-700 + f % 50));
  });
  delete planet;
}
BENCHMARK(BM_RotatedPlanetOffScreenSoftware)->Unit(benchmark::kMillisecond);

// A lander level's wall: 40 rocks of 160x140 in eight pictures, each turned to its own angle,
// side by side down both edges of the view. Arg 0: every rock keeps its angle from frame to
// frame (a level's rocks); arg 1: every angle moves on a little each frame, so no turn ever
// repeats (what each rock cost before repeated turns were kept). The ratio of the two is what
// keeping a repeated turn saves.
void BM_TurnedRocksSoftware(benchmark::State& state) {
  const bool turning = state.range(0) != 0;
  std::vector<std::shared_ptr<plat::Image>> rocks;
  for (int i = 0; i < 8; ++i) {
    rocks.push_back(plat::Image::FromPixmap(Disc(160, 140, true, 10 + i), 2));
    rocks.back()->MidHandle();
  }
  RunFrames(state, [&](int f) {
    for (int i = 0; i < 40; ++i) {
      const float spin = turning ? 0.25f * static_cast<float>(f) : 0;
      plat::SetRotation(static_cast<float>((i * 47) % 360) + spin);
      const float x = i % 2 == 0 ? 40.0f + (i % 4) * 20 : 600.0f - (i % 4) * 20;
      rocks[static_cast<size_t>(i) % rocks.size()]->Draw(x, static_cast<float>((i / 2) * 24), 0);
    }
  });
}
BENCHMARK(BM_TurnedRocksSoftware)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
