/*
 * Connects scenery objects to enemies through function pointers, and gives them a shared cycle
 * counter and pixel-test helpers. While the pointers are null, preloading and spawning do nothing
 * and a kept enemy counts as dead, so callers need no checks of their own. Kept enemies are held
 * weakly and checked again at each query.
 */
#include "world/scenery_interactive.h"

#include <algorithm>
#include <cmath>

#include "engine/image.h"
#include "world/level.h"

void GSceneryCycle::Start(int periodArg, int start) {
  period = periodArg > 0 ? periodArg : kDefaultPeriod;
  t = std::max(0, start);
}

int64_t GSceneryCycle::Tick() {
  ++t;
  // With a period of 60, counter 119 gives phase 119 and 120 gives 0. Doubling in 64 bits keeps a
  // huge period from overflowing.
  return std::max<int64_t>(1, t) % (2 * static_cast<int64_t>(period));
}

GSceneryEnemies::PreloadFn GSceneryEnemies::preload = nullptr;
GSceneryEnemies::SpawnFn GSceneryEnemies::spawn = nullptr;
GSceneryEnemies::AliveFn GSceneryEnemies::alive = nullptr;
GSceneryEnemies::CarryFn GSceneryEnemies::carry = nullptr;

GEnemy* GSceneryKeptEnemy::Get() {
  const std::shared_ptr<GEnemy> held = enemy_.lock();
  if (held == nullptr || GSceneryEnemies::alive == nullptr || !GSceneryEnemies::alive(*held)) {
    enemy_.reset();
    return nullptr;
  }
  return held.get();
}

void PreloadEnemyKind(const char* keyword) {
  if (GSceneryEnemies::preload != nullptr) GSceneryEnemies::preload(keyword);
}

std::weak_ptr<GEnemy> SpawnEnemyKind(const char* keyword, float x, float y, const GParams& params) {
  if (GSceneryEnemies::spawn == nullptr) return {};
  return GSceneryEnemies::spawn(keyword, x, y, params);
}

bool EveryTicks(int n) { return n > 0 && GLevel::state.levelTick % n == 0; }

int PoseTouches(const GSceneryPose& p, const LIBImage* other, float ox, float oy, int otherFrame,
                float rotation, float scaleX, float scaleY) {
  if (p.picture == nullptr) return 0;
  // Truncation is towards zero: 10.9 becomes 10 and -0.5 becomes 0.
  return ImagesOverlap(p.picture, std::trunc(p.x), std::trunc(p.y), p.frame, p.rotation, p.scale,
                       p.scale, other, std::trunc(ox), std::trunc(oy), otherFrame, rotation, scaleX,
                       scaleY);
}

GBox PoseBox(const GSceneryPose& p) {
  return GScenery::ImageBox(p.picture, p.x, p.y, p.rotation, p.scale, p.scale);
}
