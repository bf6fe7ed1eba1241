#include "enemies/creature_kit.h"

#include "effects/debris.h"
#include "effects/smoke.h"
#include "engine/display.h"
#include "engine/image.h"
#include "engine/random.h"
#include "services/gsound.h"
#include "world/camera.h"
#include "world/pictures.h"
#include "world/scenery.h"

namespace creature {

int Sign(float v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

int Facing(float v) { return v < 0 ? -1 : 1; }

bool Chance(float p) { return Rnd(0, 1) < p; }

LIBImage* LoadBottomCentred(const std::string& path, bool tiled) {
  LIBImage* image = tiled ? LIBImage::LoadTiledImage(path, plat::imageflags::kFiltered)
                          : LoadPicture(path, plat::imageflags::kFiltered, false);
  if (image != nullptr) image->SetHandle(static_cast<float>(image->width / 2), image->height);
  return image;
}

bool BelowView(const GEnemy& e) {
  return e.y > GCamera::cameraY + static_cast<float>(Display::height) + 64;
}

bool TerrainHit(const GEnemy& e) {
  const LIBImage* image = e.Image();
  if (image == nullptr) return false;
  const float turn = e.Rotates() ? e.angle : 0;
  return GScenery::CollideAll(image, e.x, e.y, e.ImageFrame(), turn, 1, 1) != 0;
}

bool Landed(GEnemy& e, bool breaks) {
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

void Effects(const GEnemy& e, const Burst& burst) {
  if (burst.sound > 0) GSound::PlayExplosion(burst.sound, e.x, e.y);
  for (const Debris& d : burst.debris) {
    if (d.count > 0) GDebris::Create(d.kind, e.x, e.y + d.dy, d.count, d.scale, 0);
  }
  for (int i = 0; i < burst.puffs; ++i) {
    const float px = e.x + Rnd(-burst.puffX, burst.puffX);
    const float py = e.y + Rnd(burst.puffTop, burst.puffBottom);
    const float vx = Rnd(-burst.puffSpeed, burst.puffSpeed);
    const float vy = Rnd(-burst.puffSpeed, burst.puffSpeed);
    GSmoke::Create(GSmoke::kEngine, px, py, vx, vy);
  }
}

}  // namespace creature
