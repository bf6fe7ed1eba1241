// The scenery kind table, from the kind names and every group file's built kinds.
#include "world/scenery_kinds.h"

#include "world/scenery_kind_names.h"

const GSceneryKind& SceneryKind(int kind) {
  static const GKindTable<GSceneryKind, std::size(kSceneryKindNames)> table(
      kSceneryKindNames, {kSceneryTerrain, kScenerySpace, kSceneryPlants, kSceneryBuildings,
                          kSceneryMachines, kSceneryDwellings});
  return table[kind];
}
