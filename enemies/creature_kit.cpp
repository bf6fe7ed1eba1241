/*
 * Shared helpers that surface enemies call from their own updates and drawing. Effects turns a
 * Burst into sound, explosions, debris and smoke, and Crack uses it for each damage stage, while
 * Smoke reads the hit points to decide which wounds are open. The motion helpers work on plain
 * numbers and keep no state, so the caller holds the speeds and counters they change. Landed may
 * take the enemy out of play, so its result must be checked before going on.
 */
#include "enemies/creature_kit.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "effects/debris.h"
#include "effects/explosion.h"
#include "effects/smoke.h"
#include "engine/display.h"
#include "engine/draw_params.h"
#include "engine/image.h"
#include "engine/platform/video.h"
#include "engine/random.h"
#include "player/walker.h"
#include "services/gsound.h"
#include "world/camera.h"
#include "world/pictures.h"
#include "world/scenery.h"

namespace creature {

int Sign(float v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

int Facing(float v) { return v < 0 ? -1 : 1; }

bool Chance(float p) { return Rnd(0, 1) < p; }

bool IsManImage(const LIBImage* image) {
  // A picture slot that holds null would otherwise match a null image.
  if (image == nullptr) return false;
  return std::find(std::begin(GWalker::pictures.images), std::end(GWalker::pictures.images),
                   image) != std::end(GWalker::pictures.images);
}

LIBImage* LoadBottomCentred(const std::string& path, bool tiled) {
  LIBImage* image = tiled ? LIBImage::LoadTiledImage(path, plat::imageflags::kFiltered)
                          : LoadPicture(path, plat::imageflags::kFiltered, false);
  // The half is a whole number, so a cell 41 wide gets its handle at 20.
  if (image != nullptr) image->SetHandle(static_cast<float>(image->width / 2), image->height);
  return image;
}

bool BelowView(const GEnemy& e) {
  return e.y > GCamera::state.cameraY + static_cast<float>(Display::height) + 64;
}

bool TerrainHit(const GEnemy& e) {
  const LIBImage* image = e.Image();
  if (image == nullptr) return false;
  const float turn = e.Rotates() ? e.angle : 0;
  return GScenery::CollideAll(image, e.x, e.y, e.ImageFrame(), turn, 1, 1) != 0;
}

bool Landed(GEnemy& e, bool breaks) {
  // Terrain is tested first, so a breaking thing that is also below the view still gets its death
  // effects.
  if (breaks && TerrainHit(e)) {
    GEnemy::Destroy(&e);
    return true;
  }
  if (BelowView(e)) {
    GEnemy::Remove(&e);
    return true;
  }
  return false;
}

void Throw(Chunk kind, float x, float y, int count, float scale) {
  if (count > 0) GDebris::Create(kind, x, y, count, scale, 0);
}

void PlayBoom(Boom sound, float x, float y) {
  if (sound != Boom::kNone) GSound::PlayExplosion(sound, x, y);
}

void Effects(const GEnemy& e, const Burst& burst) {
  PlayBoom(burst.sound, e.x + burst.heard.dx, e.y + burst.heard.dy);
  for (const Spot& s : burst.fireballs) {
    GExplosion::Create(GExplosion::kFireball, e.x + s.dx, e.y + s.dy, 0, 0);
  }
  for (const Shower& d : burst.debris)
    Throw(d.kind, e.x + d.at.dx, e.y + d.at.dy, d.count, d.scale);
  const Puffs& p = burst.puffs;
  for (int i = 0; i < p.count; ++i) {
    // Each random number has its own statement because C++ leaves the order of evaluating call
    // arguments open; this keeps the sequence of draws fixed.
    const float px = e.x + p.at.dx + Rnd(-p.x, p.x);
    const float py = e.y + p.at.dy + Rnd(p.top, p.bottom);
    const float vx = Rnd(-p.speed, p.speed);
    const float vy = Rnd(-p.speed, p.speed);
    GSmoke::Create(GSmoke::kEngine, px, py, vx, vy);
  }
}

void Smoke(const GEnemy& e, const std::vector<Vent>& vents, int puffs) {
  if (e.age % 2 != 0) return;
  for (const Vent& v : vents) {
    // With below at 10, the vent smokes from 9 hit points down, not at 10.
    if (e.hp >= v.below) continue;
    for (int i = 0; i < puffs; ++i) {
      const float vx = v.side < 0 ? Rnd(-2, 0) : Rnd(0, 2);
      const float vy = Rnd(0, 4);
      GSmoke::Create(GSmoke::kEngine, e.x + v.at.dx, e.y + v.at.dy, vx, vy);
    }
  }
}

void Crack(GEnemy& e, const Wear& wear) {
  for (const Stage& s : wear.stages) {
    // Needs hit points that fall one at a time: a drop from 21 to 19 would pass a stage at 20
    // unseen.
    if (e.hp != s.hp) continue;
    e.frame = s.frame;
    Effects(e, wear.crack);
  }
}

int Magnitude(int p, int fallback) {
  if (p == 0) return fallback;
  // The absolute value of INT_MIN does not fit an int, so it is caught before std::abs.
  return p == INT_MIN ? INT_MAX : std::abs(p);
}

double CyclePhase(int age, int offset, int period) {
  if (period < 1) return 0;
  // Added as long long, since age plus offset may overflow an int.
  const long long ticks = static_cast<long long>(age) + offset;
  // The remainder takes the sign of ticks, so the period is added and reduced again: -30 in a
  // period of 100 gives 70, a phase of 0.7.
  const long long m = ((ticks % period) + period) % period;
  return static_cast<double>(m) / period;
}

void TurnAtEnds(float at, float home, float range, float& v) {
  // Sets the sign instead of flipping it, so a mover still outside the range on the next tick
  // keeps heading home. With a range of 0 at home both lines apply and v ends up negative.
  if (at <= home - range) v = std::fabs(v);
  if (at >= home + range) v = -std::fabs(v);
}

// At d = 9 the pull is 0.9 of the strength and at 0 it is nothing; the added 1 also prevents a
// division by zero.
float Toward(float d, float strength) { return d / (std::fabs(d) + 1) * strength; }

// From rest the speed goes 0.95, then about 1.85. Without the cap it would approach 19.
float FallSpeed(float vy) { return std::min((vy + 1) * 0.95f, 7.0f); }

bool Descend(GEnemy& e, int& entry, float rate, float most) {
  if (entry <= 0) return false;
  entry -= 1;
  // Uses the count after the decrement: an entry of 100 moves 99 * 0.07 = 6.93 pixels, and the
  // last tick moves 1. most must be at least 1 for the clamp to be valid.
  e.y += std::clamp(rate * static_cast<float>(entry), 1.0f, most);
  return true;
}

void ReleasePod(const GEnemy& e, int pickup, int every, int first) {
  // With the defaults this holds at ages 150, 600 and 1050. Only the phase counts, so first should
  // be below every: with every 100 and first 250, a pod would already fall at age 50.
  if ((e.age + every - first) % every != 0) return;
  const int podX = Rand(40, 600);
  GEnemy::Spawn(GEnemy::KindOf("weaponpod"), podX, GEnemy::Pixel(GCamera::state.cameraY - 40),
                {pickup, 0}, nullptr, 0);
}

void DrawLit(const LIBImage* image, float sx, float sy, int frame, bool lit,
             const DrawParams& params) {
  DrawImage(image, sx, sy, frame, params);
  if (lit) DrawImage(image, sx, sy, frame, params.Blended(plat::blend::kLight));
}

}  // namespace creature
