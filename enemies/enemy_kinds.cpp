// The enemy kind table, from the kind names and every group file's built kinds.
#include "enemies/enemy_kinds.h"

#include "world/enemy_kind_names.h"

const GEnemyKind& EnemyKind(int kind) {
  static const GKindTable<GEnemyKind, std::size(kEnemyKindNames)> table(
      kEnemyKindNames, {kProjectiles, kFirstWorldRocks, kFirstWorldGuns, kFirstWorldShips,
                        kFirstWorldBosses, kJungleCreatures, kLanderHazards, kSnowWorldShips,
                        kSnowWorldGuns, kSnowWorldCreatures, kWalkerFoes, kOddWorldShips,
                        kOddWorldWalls, kOddWorldCreatures, kOddWorldLander, kFinalBattle});
  return table[kind];
}
