// Terrain: the side walls that slide past in shooter levels, and the floors, rocks, bridges and
// girders of the planet surfaces. Placed with "ground" they stop the player, shots and thrown
// objects.
#include <algorithm>

#include "world/scenery.h"

namespace {

using H = GSceneryHandle;

GSceneryImages gSide{Pic::kSide, H::kLeftMiddle};
GSceneryImages gFloor{Pic::kFloor, H::kBottomLeft};
GSceneryImages gRock{Pic::kRock, H::kCentre};
GSceneryImages gBridge{Pic::kBridge, H::kBottomCentre};
GSceneryImages gBigbridge{Pic::kBigbridge, H::kBottomCentre};
GSceneryImages gGirder{Pic::kGirder, H::kCentre};

// A wall at the edge of a shooter level; flipped (P1 = 1) it hangs upside down. Drifts by P2
// tenths of a pixel.
class GScenerySide : public GScenerySetKind<gSide> {
 public:
  void Setup(const GParams& params) override {
    GScenerySetKind::Setup(params);
    angle = std::clamp(Param(params, 1), 0, 1) * 180.0f;
    speed = Tenths(params, 2);
  }
};

class GSceneryFloor : public GScenerySetKind<gFloor> {};

// The commonest solid piece, turned by P1 degrees.
class GSceneryRock : public GScenerySetKind<gRock> {
 public:
  void Setup(const GParams& params) override {
    GScenerySetKind::Setup(params);
    angle = static_cast<float>(Param(params, 1));
  }
};

// Style P0, piece P1; the deck is walked on 5 pixels above the picture's bottom edge.
class GSceneryBridge : public GScenerySetKind<gBridge, 1> {
 public:
  void Setup(const GParams& params) override {
    GScenerySetKind::Setup(params);
    touchDY = -5;
  }
};

class GSceneryBigbridge : public GScenerySetKind<gBigbridge> {};

// Scaled by P1 percent (0 leaves it at no size at all: it never collides) and turned by P2.
class GSceneryGirder : public GScenerySetKind<gGirder> {
 public:
  void Setup(const GParams& params) override {
    GScenerySetKind::Setup(params);
    scale = Percent(params, 1, 0);
    angle = static_cast<float>(Param(params, 2));
  }
};

// The kinds of this file, as rows of the scenery kind table.
const GSceneryKind kRows[] = {
    GSceneryKind::Of<GScenerySide>("side"),           GSceneryKind::Of<GSceneryFloor>("floor"),
    GSceneryKind::Of<GSceneryRock>("rock"),           GSceneryKind::Of<GSceneryBridge>("bridge"),
    GSceneryKind::Of<GSceneryBigbridge>("bigbridge"), GSceneryKind::Of<GSceneryGirder>("girder"),
};

}  // namespace

const GSceneryKindGroup kSceneryTerrain = kRows;
