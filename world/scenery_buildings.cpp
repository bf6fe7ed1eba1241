// Buildings and boxes of the planet surfaces: igloos, crates and the tower.
#include "world/scenery.h"

namespace {

using H = GSceneryHandle;

GSceneryImages gIgloo{Pic::kIgloo, H::kBottomCentre};
GSceneryImages gCrate{Pic::kCrate, H::kBottomCentre};
GSceneryImages gTower{Pic::kTower, H::kBottomCentre};

class GSceneryIgloo : public GScenerySetKind<gIgloo> {};
// P1 variant 1..2.
class GSceneryCrate : public GScenerySetKind<gCrate, 1> {};
// Takes no arguments: there is one tower.
class GSceneryTower : public GScenerySetKind<gTower> {};

// The kinds of this file, as rows of the scenery kind table.
const GSceneryKind kRows[] = {
    GSceneryKind::Of<GSceneryIgloo>("igloo"),
    GSceneryKind::Of<GSceneryCrate>("crate"),
    GSceneryKind::Of<GSceneryTower>("tower"),
};

}  // namespace

const GSceneryKindGroup kSceneryBuildings = kRows;
