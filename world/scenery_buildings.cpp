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

}  // namespace

SCENERY_KIND_FUNCTIONS(Igloo)
SCENERY_KIND_FUNCTIONS(Crate)
SCENERY_KIND_FUNCTIONS(Tower)
