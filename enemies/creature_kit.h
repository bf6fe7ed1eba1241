// What the creatures and traps of the planet surfaces share: pictures hung from their bottom
// centre (where the feet or the root meet the ground), falling things that shatter on the
// terrain or drop out below the view, and death and pain effects as data (debris thrown from
// points above the feet, smoke puffs scattered over the body).
#pragma once

#include <string>
#include <vector>

#include "effects/debris.h"
#include "enemies/enemy.h"
#include "engine/draw_params.h"
#include "services/gsound.h"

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

// An offset from an enemy's position.
struct Spot {
  float dx = 0, dy = 0;
};

// `count` pieces of debris of one kind and scale thrown from a spot.
struct Shower {
  Chunk kind = Chunk::kShard;
  int count = 0;
  float scale = 0;
  Spot at = {};
};

// `count` engine smokes at (at.dx + [-x, x), at.dy + [top, bottom)) from the enemy, each drifting
// at up to `speed` pixels a tick on both axes.
struct Puffs {
  int count = 0;
  float x = 0, top = 0, bottom = 0;
  float speed = 2;
  Spot at = {};
};

// The effects of a death, a wound or a damage stage, as data: an explosion sound heard at a
// spot, fireballs, showers of debris and a cloud of smoke.
struct Burst {
  Boom sound = Boom::kNone;
  std::vector<Spot> fireballs;
  std::vector<Shower> debris;
  Puffs puffs = {};
  Spot heard = {};
};

// The burst about the enemy's position, in that order.
void Effects(const GEnemy& e, const Burst& burst);
// `count` pieces of debris of one kind thrown from (x, y), each scaled about `scale`.
void Throw(Chunk kind, float x, float y, int count, float scale);
// The explosion sound heard from (x, y).
void PlayBoom(Boom sound, float x, float y);

// A wound that smokes while the hit points are below `below`: its puffs drift to the left
// (side < 0) or the right at up to 2 pixels a tick, and down at up to 4.
struct Vent {
  int below = 0;
  Spot at = {};
  int side = 0;
};

// On even ages `puffs` puffs from each vent the damage has opened.
void Smoke(const GEnemy& e, const std::vector<Vent>& vents, int puffs = 1);

// When the hit points come down to exactly `hp`, the enemy shows the damage picture `frame`.
struct Stage {
  int hp = 0, frame = 0;
};

// What damage does to an armoured enemy: its stages, the burst of each stage, its death and the
// smoke of its wounds.
struct Wear {
  std::vector<Stage> stages;
  Burst crack, death;
  std::vector<Vent> vents;
};

// Called for every point of damage, so a stage is passed through exactly once: the picture of
// the stage the hit points have come down to, with its burst.
void Crack(GEnemy& e, const Wear& wear);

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

// One tick of a boss's descent into the view: down by `rate` pixels for each tick left of
// `entry` (at least 1, at most `most` pixels), `entry` counting down; false once it has run out.
bool Descend(GEnemy& e, int& entry, float rate = 0.07f, float most = 10);
// Every `every` ticks from age `first` a weapon pod carrying `pickup` falls in from just above
// the view at a random x.
void ReleasePod(const GEnemy& e, int pickup, int every = 450, int first = 150);

// The picture drawn as the params say, and over it the same picture once more in light
// blending while `lit` (a hit flash).
void DrawLit(const LIBImage* image, float sx, float sy, int frame, bool lit,
             const DrawParams& params = {});

}  // namespace creature
