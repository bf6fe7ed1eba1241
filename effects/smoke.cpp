/*
 * Keeps a level's smoke and dust as short-lived particles in one shared list. Create appends a
 * puff at age 0, UpdateAll ages and moves it, and DrawAll takes the cell from its age and the
 * picture and colour from its kind. Init comes before drawing because it loads both pictures; it
 * also hands the scenery a hook for making engine smoke. Pads are reached through padSource, so
 * this code needs no knowledge of how they are stored.
 */
#include "effects/smoke.h"

#include <algorithm>

#include "engine/draw_params.h"
#include "engine/image.h"
#include "engine/platform/video.h"
#include "world/level.h"
#include "world/pictures.h"
#include "world/scenery.h"

GSmoke::PadSource GSmoke::padSource = nullptr;
GSmoke::State GSmoke::state;

namespace {

constexpr float kAlpha = 0.5f;
constexpr float kPuffSpread[] = {-2, -0.8f, 0, 0.8f, 2};

// Where smoke meets a pad: a box around the middle of the pad's base.
constexpr float kPadHalfWidth = 70, kPadAbove = 60, kPadBelow = 10;
constexpr float kBounceSpread = 1.5f, kBounceMaxVX = 4;
constexpr float kBounceLift = 2, kBounceMaxRise = -3;

// Dust takes the colour of the ground of some levels; white elsewhere.
struct LevelDust {
  int level;
  GSmoke::Colour colour;
};
constexpr LevelDust kLevelDust[] = {
    {3, {130, 85, 60}}, {6, {130, 85, 60}}, {9, {224, 224, 224}}, {12, {130, 60, 85}}};
constexpr GSmoke::Colour kWhite = {255, 255, 255};

// FrameAt runs up to kFrames - 1 for both kinds, so a picture with fewer cells would be asked for
// one it lacks.
static_assert(GSmoke::kFrames == Picture(Pic::kSmokeRocket).frames &&
                  GSmoke::kFrames == Picture(Pic::kSmokeDust).frames,
              "a cell for every frame");

}  // namespace

void GSmoke::Init() {
  // Comes first, because it also clears the image pointers set below.
  state = {};
  GScenery::smoke = [](float x, float y, float vx, float vy) { Create(kEngine, x, y, vx, vy); };
  state.rocketImage = LoadPicture(Pic::kSmokeRocket, plat::imageflags::kFiltered);
  state.dustImage = LoadPicture(Pic::kSmokeDust, plat::imageflags::kSprite);
}

void GSmoke::Free() { state = {}; }

GSmoke* GSmoke::Create(int kind, float x, float y, float vx, float vy) {
  if (kind != kEngine && kind != kDust) return nullptr;
  GSmoke s;
  s.kind = kind;
  s.x = x;
  s.y = y;
  s.vx = vx;
  s.vy = vy;
  return state.list.Append(s);
}

void GSmoke::Puff(float x, float y, int single) {
  if (single != 0) {
    Create(kDust, x, y, 0, 0);
    return;
  }
  // A puff moves 13 times in its life, so the outermost two end 26 pixels to either side.
  for (float vx : kPuffSpread) Create(kDust, x, y, vx, 0);
}

void GSmoke::Remove(GSmoke* smoke) { state.list.Remove(smoke); }

GSmoke::Colour GSmoke::DustColour(int levelNumber) {
  for (const LevelDust& d : kLevelDust) {
    if (d.level == levelNumber) return d.colour;
  }
  return kWhite;
}

bool GSmoke::OverPad() const {
  if (padSource == nullptr) return false;
  float px = 0, py = 0;
  for (int i = 0; padSource(i, px, py) != 0; ++i) {
    // The edges themselves lie outside: a pad at (300, 400) catches smoke with x between 230 and
    // 370 and y between 340 and 410.
    if (px - kPadHalfWidth < x && x < px + kPadHalfWidth && py - kPadAbove < y &&
        y < py + kPadBelow)
      return true;
  }
  return false;
}

void GSmoke::BounceOffPad() {
  // A vx of 3 grows to 4.5 and is held at 4; a vx of 0 stays 0. A vy of 3 becomes 1, which still
  // falls, so another tick over the pad makes it -1.
  vx = std::clamp(kBounceSpread * vx, -kBounceMaxVX, kBounceMaxVX);
  vy = std::max(vy - kBounceLift, kBounceMaxRise);
}

bool GSmoke::Update() {
  ++age;
  // Testing vy > 0 leaves smoke that already rises alone, so it is not sped up again on its way
  // out.
  if (kind == kEngine && GLevel::state.levelType == kLevelLander && vy > 0 && OverPad())
    BounceOffPad();
  // Checked before the move: age 14 ends the puff where age 13 left it.
  if (age > kLastAge) return true;
  x += vx;
  y += vy;
  return false;
}

void GSmoke::UpdateAll() {
  state.list.Walk([](GSmoke& s) { return s.Update(); });
}

void GSmoke::DrawAll() {
  const Colour dust = DustColour(GLevel::state.levelNumber);
  state.list.Each([&dust](const GSmoke& s) {
    const bool engine = s.kind == kEngine;
    const Colour& c = engine ? kWhite : dust;
    float sx = 0, sy = 0;
    fx::ScreenPoint(s.x, s.y, s.vx, s.vy, sx, sy);
    const DrawParams look = DrawParams{}.Tinted(c.red, c.green, c.blue).Faded(kAlpha);
    DrawImage(engine ? state.rocketImage : state.dustImage, sx, sy, FrameAt(s.age), look);
  });
}
