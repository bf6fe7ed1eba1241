// Buildings and boxes of the planet surfaces: igloos, crates and the tower.
#include "world/scenery.h"

namespace {

using H = GSceneryHandle;

GSceneryImages gIgloo{"data/scenery/igloo{n}.png", 2, 1, H::kBottomCentre};
GSceneryImages gCrate{"data/scenery/crate{n}-{m}.png", 4, 2, H::kBottomCentre};
GSceneryImages gTower{"data/scenery/tower.png", 1, 1, H::kBottomCentre};

class GSceneryIgloo : public GScenerySetKind<gIgloo> {};
// P1 variant 1..2.
class GSceneryCrate : public GScenerySetKind<gCrate, 1> {};
// Takes no arguments: there is one tower.
class GSceneryTower : public GScenerySetKind<gTower> {};

}  // namespace

SCENERY_KIND_FUNCTIONS(Igloo)
SCENERY_KIND_FUNCTIONS(Crate)
SCENERY_KIND_FUNCTIONS(Tower)
