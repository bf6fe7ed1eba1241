#include "world/sky.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/display.h"
#include "engine/draw_params.h"
#include "engine/image.h"
#include "engine/platform/video.h"
#include "engine/random.h"
#include "engine/timer.h"
#include "services/config.h"
#include "world/camera.h"
#include "world/level.h"
#include "world/pictures.h"

GSky::State GSky::state;
GSky::DustFn GSky::dust = nullptr;

namespace {

// Flakes travel this many pixels beyond the view before they wrap, so the jump happens outside the
// view and not on its edge.
constexpr float kFlakeMargin = 32;
constexpr int kSpaceDustTicks = 6;

// Snow per level type: lander snow falls slower in smaller flakes, walker snow in between.
struct SnowLook {
  float fall, scale;
};
constexpr SnowLook kSnowLook[] = {{1, 1}, {1, 1}, {0.5f, 0.35f}, {0.75f, 0.55f}};

// Level types outside the table get row 0, the full speed and size.
const SnowLook& LookOf(int levelType) {
  const int count = static_cast<int>(sizeof(kSnowLook) / sizeof(kSnowLook[0]));
  return kSnowLook[levelType >= 0 && levelType < count ? levelType : 0];
}

bool Shooter() { return GLevel::state.levelType == kLevelShooter; }

float ViewWidth() { return static_cast<float>(Display::width); }
float ViewHeight() { return static_cast<float>(Display::height); }

// Moves v past the opposite edge once it is more than the margin outside [low, low + size].
void WrapOverView(float& v, float low, float size) {
  // Lands exactly on the opposite margin; the strict comparisons leave it there instead of sending
  // it straight back. With low 100 and size 640, a value of 773 exceeds 772 and becomes 68.
  if (v < low - kFlakeMargin) {
    v = low + size + kFlakeMargin;
  } else if (v > low + size + kFlakeMargin) {
    v = low - kFlakeMargin;
  }
}

// The star clock: the tick timer's logic time in ms, advancing once every 32 ms.
int StarClock() { return static_cast<int>(static_cast<long long>(GTimer::LogicTime()) >> 5); }

// The family's level commands and their handlers, installed while the sky is in use.
struct SkyCommand {
  int command;
  GLevelHandler handler;
};

}  // namespace

void GSky::Init() {
  state = {};
  InstallCommands(true);
}

void GSky::Free() {
  InstallCommands(false);
  state = {};
}

void GSky::InstallCommands(bool on) {
  const SkyCommand commands[] = {{kCmdSky, &CommandSky},
                                 {kCmdStars, &CommandStars},
                                 {kCmdPlanet, &CommandPlanet},
                                 {kCmdSnow, &CommandSnow}};
  // A null handler takes the command out of use again, so Init and Free share this one list.
  for (const SkyCommand& c : commands) GLevel::SetHandler(c.command, on ? c.handler : nullptr);
}

void GSky::CommandSky(const GLevelCall& call) { SetSky(call.args[0]); }

void GSky::CommandStars(const GLevelCall& call) {
  SetStars(call.args[0], call.args[1], call.args[2]);
}

void GSky::CommandPlanet(const GLevelCall& call) {
  const auto& a = call.args;
  if (GLevel::RoomFor(state.planets.size(), kMaxPlanets, "planets"))
    AddPlanet(a[0], a[1], a[2], a[3], a[4], a[5]);
}

void GSky::CommandSnow(const GLevelCall& call) { SetSnow(call.args[0]); }

void GSky::SetSky(int n) {
  // A number the manifest does not have names no file, and the level goes without a sky.
  const std::string path = manifest::PathOf(Picture(Pic::kSky), n, 1, GConfig::imageDepth);
  state.skyImage = LIBImage::LoadTiledImage(
      path, GConfig::displayDepth == 32 ? plat::imageflags::kFiltered : plat::imageflags::kPlain);
  state.skyRange = state.skyImage != nullptr ? state.skyImage->height - ViewHeight() : 0;
}

void GSky::SetStars(int count, int top, int bottom) {
  state.starCount = std::clamp(count, 0, kMaxStars);
  state.starTop = std::max(0.0f, static_cast<float>(top));
  state.starBottom = std::min(static_cast<float>(bottom), state.skyRange + ViewHeight());
  // Shooter levels start the stars in the lowest screenful of the band; the band repeats
  // upwards as the view climbs (Update).
  const float low =
      Shooter() ? std::max(state.starTop, state.starBottom - ViewHeight()) : state.starTop;
  state.starX.resize(state.starCount);
  state.starY.resize(state.starCount);
  for (int i = 0; i < state.starCount; ++i) {
    state.starX[i] = Rnd(0, ViewWidth());
    state.starY[i] = Rnd(low, state.starBottom);
  }
}

static_assert(GSky::kPlanetImages == Picture(Pic::kPlanet).count1, "a picture for every planet");

void GSky::AddPlanet(int n, int x, int y, int sizePercent, int brightnessPercent, int rotation) {
  if (n < 1 || n > kPlanetImages) return;
  state.planetImages[n - 1] =
      LIBImage::LoadTiledImage(PicturePath(Pic::kPlanet, n), plat::imageflags::kSprite);
  GPlanet planet;
  planet.image = n - 1;
  planet.x = static_cast<float>(x);
  planet.y = static_cast<float>(y);
  const int size = sizePercent == 0 ? 100 : sizePercent;
  const int brightness = brightnessPercent == 0 ? 100 : brightnessPercent;
  planet.size = std::clamp(size, -kMaxPlanetSizePercent, kMaxPlanetSizePercent) / 100.0f;
  planet.brightness = std::clamp(brightness, 0, kMaxBrightnessPercent) / 100.0f;
  planet.rotation = static_cast<float>(rotation);
  state.planets.push_back(planet);
}

void GSky::SetSnow(int count) {
  state.snowImage = LoadPicture(Pic::kSnowflake, plat::imageflags::kSprite);
  state.flakeCount = std::clamp(count, 0, kMaxFlakes);
  for (auto* v : {&state.flakeX, &state.flakeY, &state.flakeAngle, &state.flakeVX, &state.flakeVY,
                  &state.flakeSpin, &state.flakeScale})
    v->assign(state.flakeCount, 0);
  state.flakeDepth.assign(state.flakeCount, 0);
  const SnowLook& look = LookOf(GLevel::state.levelType);
  const float cx = GCamera::state.cameraX, cy = GCamera::state.cameraY;
  for (int i = 0; i < state.flakeCount; ++i) {
    const int depth = i % 2;
    state.flakeDepth[i] = depth;
    state.flakeX[i] = Rnd(cx, cx + ViewWidth());
    state.flakeY[i] = Rnd(cy, cy + ViewHeight());
    state.flakeAngle[i] = Rnd(0, 360);
    state.flakeVX[i] = 0;
    state.flakeVY[i] = Rnd(1.5f, 3.0f) * (depth + 1) * look.fall;
    state.flakeSpin[i] = Rnd(-3, 3);
    state.flakeScale[i] = Rnd(0.1f, 0.2f) * (depth + 3) * look.scale;
  }
}

float GSky::SkyOffset() {
  const float room = GLevel::state.levelHeight - ViewHeight();
  if (room <= 0) return 0;
  float ox = 0, oy = 0;
  GCamera::ToScreen(ox, oy);
  return oy / room * state.skyRange;
}

int GSky::StarGrey(int i, int t) {
  // Non-negative modulo: the phase of star i at clock t, 0..255.
  const int phase = ((i * 32 + t) % 256 + 256) % 256;
  // Phase 0 yields 256, one more than a colour channel holds.
  return std::min(255, std::abs(phase - 128) + 128);
}

namespace {

// Every sixth tick one fast shard enters at the top edge of the view and streaks straight down.
void EmitSpaceDust() {
  if (GLevel::state.levelTick % kSpaceDustTicks != 0) return;
  const float x = Rnd(GCamera::state.cameraX, GCamera::state.cameraX + ViewWidth());
  if (GSky::dust != nullptr) GSky::dust(x, GCamera::state.cameraY);
}

}  // namespace

void GSky::Update() {
  if (Shooter()) {
    EmitSpaceDust();
    WrapStars();
  }
  UpdateFlakes();
}

// A star that has scrolled below the view goes back up one screenful while the top of the
// band is not yet on screen, so the band repeats upwards as the view climbs.
void GSky::WrapStars() {
  const float offset = SkyOffset();
  const float h = ViewHeight();
  for (int i = 0; i < state.starCount; ++i) {
    if (offset + state.starY[i] > h + 5 && offset < -state.starTop) {
      state.starX[i] = Rnd(0, ViewWidth());
      state.starY[i] -= h + 10;
    }
  }
}

void GSky::UpdateFlakes() {
  for (int i = 0; i < state.flakeCount; ++i) {
    state.flakeVX[i] += Rnd(-0.2f, 0.2f);
    state.flakeVX[i] *= 0.99f;
    state.flakeX[i] += state.flakeVX[i];
    state.flakeY[i] += state.flakeVY[i];
    state.flakeAngle[i] += state.flakeSpin[i];
    if (state.flakeAngle[i] < 0) {
      state.flakeAngle[i] += 360;
    } else if (state.flakeAngle[i] >= 360) {
      state.flakeAngle[i] -= 360;
    }
    WrapOverView(state.flakeX[i], GCamera::state.cameraX, ViewWidth());
    WrapOverView(state.flakeY[i], GCamera::state.cameraY, ViewHeight());
  }
}

void GSky::Draw() {
  const float offset = SkyOffset();
  DrawImage(state.skyImage, 0, offset, 0, DrawParams{}.Blended(plat::blend::kSolid));
  DrawStars(offset);
  DrawPlanets(offset);
}

// Single pixels between grey 128 and white, neighbouring stars out of phase.
void GSky::DrawStars(float offset) {
  const DrawStateScope faded(DrawParams{}.Faded(Shooter() ? 0.33f : 0.66f));
  const int t = StarClock();
  for (int i = 0; i < state.starCount; ++i) {
    const int c = StarGrey(i, t);
    plat::SetColor(c, c, c);
    plat::Plot(state.starX[i], offset + state.starY[i]);
  }
}

// Dim planets look bluish and translucent.
void GSky::DrawPlanets(float offset) {
  for (const GPlanet& p : state.planets) {
    const LIBImage* image = state.planetImages[p.image];
    if (image == nullptr) continue;
    const int grey = static_cast<int>(63 + 192 * p.brightness);
    const DrawParams look = DrawParams{}
                                .Tinted(grey, grey, 255)
                                .Faded(0.5f + 0.5f * p.brightness)
                                .Scaled(p.size)
                                .Turned(p.rotation);
    DrawImage(image, p.x, p.y + offset, 0, look);
  }
}

void GSky::DrawSnow(int depth) {
  if (state.snowImage == nullptr) return;
  const float lag = 1 - GTimer::tween;
  const DrawParams flake = DrawParams{}.Blended(plat::blend::kLight).Faded(0.66f);
  for (int i = 0; i < state.flakeCount; ++i) {
    if (state.flakeDepth[i] != depth) continue;
    float x = state.flakeX[i] - state.flakeVX[i] * lag;
    float y = state.flakeY[i] - state.flakeVY[i] * lag;
    GCamera::ToScreen(x, y);
    const float angle = state.flakeAngle[i] - state.flakeSpin[i] * lag;
    DrawImage(state.snowImage, x, y, 0, flake.Scaled(state.flakeScale[i]).Turned(angle));
  }
}
