/*
 * Shows an explosion as a run of separate images, one per tick, while it drifts at a constant
 * velocity. Create adds it to the shared list and hands its shards to GDebris, which moves and
 * draws them from its own list. DrawAll picks the image by age, so Init must have loaded the
 * images first.
 */
#include "effects/explosion.h"

#include <algorithm>
#include <string>

#include "effects/debris.h"
#include "engine/draw_params.h"
#include "engine/image.h"
#include "engine/platform/video.h"
#include "world/pictures.h"

GExplosion::State GExplosion::state;

namespace {

constexpr int kShards = 6;
constexpr float kAlpha = 0.75f;
static_assert(GExplosion::kFrames == Picture(Pic::kExplosionSmall).count1,
              "a picture for every frame");

}  // namespace

void GExplosion::Init() {
  state = {};
  for (int n = 1; n <= kFrames; ++n) {
    LIBImage* image =
        LIBImage::LoadTiledImage(PicturePath(Pic::kExplosionSmall, n), plat::imageflags::kFiltered);
    if (image != nullptr) image->MidHandle();
    state.images[n - 1] = image;
  }
}

void GExplosion::Free() { state = {}; }

// Kinds other than the fireball would neither show nor end, so they are not made at all.
GExplosion* GExplosion::Create(int kind, float x, float y, float vx, float vy) {
  if (kind != kFireball) return nullptr;
  GExplosion e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  e.vx = vx;
  e.vy = vy;
  GExplosion* made = state.list.Append(e);
  for (int i = 0; i < kShards; ++i) GDebris::Create(Chunk::kShard, x, y, 1, 1, 0);
  return made;
}

void GExplosion::Remove(GExplosion* explosion) { state.list.Remove(explosion); }

// The clamp keeps the index inside the images array for an age below 0 or above 11.
int GExplosion::FrameAt(int age) { return std::min(kFrames - 1, std::max(0, age)); }

bool GExplosion::Update() {
  ++age;
  x += vx;
  y += vy;
  // Ages 0 to 11 get one image each; the twelfth tick makes the age 12 and ends the explosion.
  return age >= kFrames;
}

void GExplosion::UpdateAll() {
  state.list.Walk([](GExplosion& e) { return e.Update(); });
}

void GExplosion::DrawAll() {
  state.list.Each([](const GExplosion& e) {
    float sx = 0, sy = 0;
    fx::ScreenPoint(e.x, e.y, e.vx, e.vy, sx, sy);
    DrawImage(state.images[FrameAt(e.age)], sx, sy, 0, DrawParams{}.Faded(kAlpha));
  });
}
