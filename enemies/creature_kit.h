// What the creatures and traps of the planet surfaces share: pictures hung from their bottom
// centre (where the feet or the root meet the ground), falling things that shatter on the
// terrain or drop out below the view, and death and pain effects as data (debris thrown from
// points above the feet, smoke puffs scattered over the body).
#pragma once

#include <string>
#include <vector>

#include "enemies/enemy.h"

class LIBImage;

namespace creature {

// -1, 0 or +1.
int Sign(float v);
// -1 or +1: a sign of 0 counts as +1.
int Facing(float v);
bool Chance(float p);

// Whether the image is one of the man's pictures (what stands for him on foot).
bool IsManImage(const LIBImage* image);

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
  float dy = 0;  // thrown from (x + dx, y + dy)
  float dx = 0;
};

// An explosion sound (0 none), up to four kinds of debris and `puffs` engine smokes at
// (x + puffDX + [-puffX, puffX), y + [puffTop, puffBottom)), each drifting at up to puffSpeed
// pixels a tick on both axes.
struct Burst {
  int sound = 0;
  Debris debris[4] = {};
  int puffs = 0;
  float puffX = 0, puffTop = 0, puffBottom = 0;
  float puffSpeed = 2;
  float puffDX = 0;
};

void Effects(const GEnemy& e, const Burst& burst);

// An offset from an enemy's position.
struct Spot {
  float dx = 0, dy = 0;
};

// A wound that smokes while the hit points are below `below`: its puffs drift to the left
// (side < 0) or the right at up to 2 pixels a tick, and down at up to 4.
struct Vent {
  int below = 0;
  Spot at;
  int side = 0;
};

// On even ages one puff from each vent the damage has opened.
void Smoke(const GEnemy& e, const std::vector<Vent>& vents);

// The size of a length or period from a level file (|p|, INT_MIN counting as INT_MAX), or
// `fallback` for 0.
int Magnitude(int p, int fallback = 0);
// The fraction [0, 1) of its period that a clock started `offset` ticks early has run at
// `age` (whatever the signs and sizes of age and offset); 0 for a period below 1.
double CyclePhase(int age, int offset, int period);
// A speed or acceleration `v` turned back towards home at either end of a patrol: positive
// at home - range or less, negative at home + range or more.
void TurnAtEnds(float at, float home, float range, float& v);
// A steady pull of about `strength` towards a target `d` pixels away, easing off within a pixel.
float Toward(float d, float strength);
// A falling thing's speed after one more tick of gravity with drag, at most 7 a tick.
float FallSpeed(float vy);

// One tick of a boss's descent into the view: down by 0.07 pixels for each tick left of `entry`
// (at least 1, at most 10 pixels), `entry` counting down; false once it has run out.
bool Descend(GEnemy& e, int& entry);
// Every 450 ticks from age 150 a weapon pod carrying `pickup` falls in from just above the
// view at a random x.
void ReleasePod(const GEnemy& e, int pickup);

// The picture in white with alpha blending, and over it the same picture once more in light
// blending while `lit` (a hit flash).
void DrawLit(const LIBImage* image, float sx, float sy, int frame, bool lit);

}  // namespace creature
