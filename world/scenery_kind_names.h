// The scenery kinds by number, as level files and replays store them; 0 is "none".
#pragma once

#include "engine/kind_table.h"

inline constexpr const char* kSceneryKindNames[] = {
    "none",       "side",       "planet",    "meteororbit", "spacestation", "floor",     "lift",
    "rock",       "bridge",     "vine",      "cactus",      "mushroom",     "grass",     "tree",
    "stickwheel", "geyser",     "landslide", "hut",         "vinegate",     "bigbridge", "rail",
    "ruin",       "igloo",      "pipe",      "girder",      "crate",        "barracks",  "fruit",
    "face",       "chickenbox", "tower",     "volcano",
};

// Append only: the kept replays and the level files hold these numbers, so a new kind goes at
// the end and none moves or goes. The first 32 names, in order, are checked here.
static_assert(KeptNames(kSceneryKindNames, 32, 0x6a80c806u),
              "scenery kinds are append only: a kind was moved, renamed or removed");
