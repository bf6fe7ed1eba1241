// The scenery kind table: a row per kind number, gathered from the built kinds of each group file.
#pragma once

#include "engine/kind_table.h"
#include "world/params.h"

class GScenery;

using GSceneryKind = GKindRow<GScenery, GParams>;
using GSceneryKindGroup = GKindGroup<GSceneryKind>;

// The built kinds' rows, indexed by kind number (a kind not built yet has a row with only its
// keyword; a number outside the list an empty row).
const GSceneryKind& SceneryKind(int kind);

// The built kinds of each group file.
extern const GSceneryKindGroup kSceneryTerrain, kScenerySpace, kSceneryPlants, kSceneryBuildings,
    kSceneryMachines, kSceneryDwellings;
