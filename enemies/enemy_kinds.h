// The enemy kind table: a row per kind number, gathered from the built kinds of each group file.
#pragma once

#include "engine/kind_table.h"
#include "world/params.h"

class GEnemy;

using GEnemyKind = GKindRow<GEnemy, GParams>;
using GEnemyKindGroup = GKindGroup<GEnemyKind>;

// The built kinds' rows, indexed by kind number (a kind not built yet has a row with only its
// keyword; a number outside the list an empty row).
const GEnemyKind& EnemyKind(int kind);

// The built kinds of each group file.
extern const GEnemyKindGroup kFinalBattle, kFirstWorldBosses, kFirstWorldGuns, kFirstWorldRocks,
    kFirstWorldShips, kJungleCreatures, kLanderHazards, kOddWorldCreatures, kOddWorldLander,
    kOddWorldShips, kOddWorldWalls, kProjectiles, kSnowWorldCreatures, kSnowWorldGuns,
    kSnowWorldShips, kWalkerFoes;
