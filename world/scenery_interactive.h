// What the scenery kinds with behaviour share: the eruption clock of geysers, pipes and
// volcanoes, the enemies that huts, barracks and rails create and keep an eye on, and the
// level clock's "every n ticks".
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "world/params.h"
#include "world/scenery.h"

class GEnemy;

// The clock of a kind that erupts on a cycle: a counter that starts at the start value and goes
// up by one each tick; the phase runs over twice the period, quiet or erupting for one period
// each (which half is which is the kind's own rule).
struct GSceneryCycle {
  static constexpr int kDefaultPeriod = 60;

  int period = kDefaultPeriod;
  int64_t t = 0;

  // A period of 0 or less is the default one; the counter starts at `start`, at least 0.
  void Start(int periodArg, int start);
  // The counter goes on by one; the phase of the new tick, max(1, t) mod (2 * period).
  int64_t Tick();
};

// What the scenery asks of the enemies. The enemies stand above the world in the build and give
// their own functions when their family starts up; until then a scenery object creates none.
struct GSceneryEnemies {
  // Loads the named kind's pictures.
  using PreloadFn = void (*)(const char* keyword);
  // An enemy of the named kind at (x, y) in whole pixels, with no wave and without loading its
  // pictures; empty when the kind creates nothing.
  using SpawnFn = std::weak_ptr<GEnemy> (*)(const char* keyword, float x, float y,
                                            const GParams& params);
  // Whether the enemy has hit points left and has not left the level.
  using AliveFn = bool (*)(const GEnemy& enemy);
  // Puts the enemy at (x, y), telling a gun carriage it moved `step` sideways this tick.
  using CarryFn = void (*)(GEnemy& enemy, float x, float y, float step);

  static PreloadFn preload;
  static SpawnFn spawn;
  static AliveFn alive;
  static CarryFn carry;
};

// An enemy a scenery object created and waits for: forgotten once it has no hit points left or
// has left the level.
class GSceneryKeptEnemy {
 public:
  void Keep(std::weak_ptr<GEnemy> enemy) { enemy_ = std::move(enemy); }
  // The kept enemy while it lives, else null (and it is forgotten).
  GEnemy* Get();
  bool Alive() { return Get() != nullptr; }

 private:
  std::weak_ptr<GEnemy> enemy_;
};

// The enemy kind's pictures, loaded with the argument list [0] so that the enemies a scenery
// object creates later need not load anything (a kind not built yet loads nothing).
void PreloadEnemyKind(const char* keyword);
// An enemy of the named kind at (x, y) in whole pixels, with no wave and without loading its
// pictures; empty when the kind creates nothing.
std::weak_ptr<GEnemy> SpawnEnemyKind(const char* keyword, float x, float y, const GParams& params);

// Whether the level clock is at a multiple of n ticks.
bool EveryTicks(int n);

// How far from its building a troop may be told to start: offsets from level files are held
// within this, so that the positions worked out from them stay within range.
constexpr int kSceneryMaxOffset = 1 << 20;

// The pixel test of a picture as it stands against the other image (positions truncated).
int PoseTouches(const GSceneryPose& pose, const LIBImage* other, float ox, float oy, int otherFrame,
                float rotation, float scaleX, float scaleY);
// The box that holds every pixel of the pose.
GBox PoseBox(const GSceneryPose& pose);
