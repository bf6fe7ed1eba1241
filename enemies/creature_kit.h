// What the creatures and traps of the planet surfaces share: pictures hung from their bottom
// centre (where the feet or the root meet the ground), falling things that shatter on the
// terrain or drop out below the view, and death and pain effects as data (debris thrown from
// points above the feet, smoke puffs scattered over the body).
#pragma once

#include <string>

#include "enemies/enemy.h"

class LIBImage;

namespace creature {

// -1, 0 or +1.
int Sign(float v);
// -1 or +1: a sign of 0 counts as +1.
int Facing(float v);
bool Chance(float p);

// The picture with its handle at the middle of its bottom edge (a strip's cell); as a tiled
// picture when `tiled`.
LIBImage* LoadBottomCentred(const std::string& path, bool tiled = false);

// Below the view by more than 64 pixels.
bool BelowView(const GEnemy& e);
// Whether the enemy's picture (its frame, turned by `angle`) touches solid scenery.
bool TerrainHit(const GEnemy& e);
// The end of a falling thing: destroyed where it touches the terrain (when `breaks`), removed
// once below the view. True when it is gone.
bool Landed(GEnemy& e, bool breaks = true);

struct Debris {
  int kind = 0, count = 0;
  float scale = 0;
  float dy = 0;  // thrown from (x, y + dy)
};

// An explosion sound (0 none), up to four kinds of debris and `puffs` engine smokes at
// (x + [-puffX, puffX), y + [puffTop, puffBottom)), each drifting at up to puffSpeed pixels a
// tick on both axes.
struct Burst {
  int sound = 0;
  Debris debris[4] = {};
  int puffs = 0;
  float puffX = 0, puffTop = 0, puffBottom = 0;
  float puffSpeed = 2;
};

void Effects(const GEnemy& e, const Burst& burst);

}  // namespace creature
