// Plants: swinging vines, cacti, mushrooms, grass and trees.
#include <algorithm>
#include <cmath>

#include "engine/platform/image_flags.h"
#include "engine/platform/trig.h"
#include "world/level.h"
#include "world/scenery.h"

namespace {

using H = GSceneryHandle;

GSceneryImages gVine{Pic::kVine, H::kTopCentre, plat::imageflags::kSprite};
GSceneryImages gMushroom{Pic::kMushroom, H::kBottomCentre};
GSceneryImages gGrass{Pic::kGrass, H::kBottomCentre};
GSceneryImages gTree{Pic::kTree, H::kBottomCentre};
// Cactus types 1 and 2 are strips of four cacti (cells from the picture manifest), type 3 four
// pictures.
GSceneryImages gCactus[] = {
    {Pic::kCactus1, H::kBottomCentre},
    {Pic::kCactus2, H::kBottomCentre},
    {Pic::kCactus3, H::kBottomCentre},
};

// Hangs from its top and swings about a base angle: P1 scale in percent (0 means 100), P2 base
// angle, P3 swing in degrees, P4 period in ticks (0 means 90).
class GSceneryVine : public GScenerySetKind<gVine> {
 public:
  void Setup(const GParams& params) override {
    GScenerySetKind::Setup(params);
    scale = Percent(params, 1);
    base_ = static_cast<float>(Param(params, 2));
    swing_ = static_cast<float>(Param(params, 3));
    period_ = Param(params, 4) == 0 ? 90 : Param(params, 4);
    // Already at its place in the swing, so the first tick does not sweep it in from 0.
    angle = Swing();
  }
  void Update() override { angle = Swing(); }

 private:
  float Swing() const {
    constexpr double kTurn = 2 * 3.14159265358979323846;
    const double phase = static_cast<double>(GLevel::state.levelTick % period_) / period_;
    return base_ + swing_ * static_cast<float>(trig::Sin(kTurn * phase));
  }

  float base_ = 0, swing_ = 0;
  int period_ = 90;
};

// P1 type 1..3; P0 the frame of a type 1 or 2 strip, or the picture of type 3.
class GSceneryCactus : public GScenery {
 public:
  static constexpr int kStripFrames = 4;

  static void LoadImages(const GParams& params) {
    Pictures(params).Load(Strip(params) ? 1 : Param(params, 0));
  }
  static void FreeImages() {
    for (GSceneryImages& set : gCactus) set.Free();
  }
  void Setup(const GParams& params) override {
    const bool strip = Strip(params);
    Show(Pictures(params), strip ? 1 : Param(params, 0));
    frame = strip ? std::clamp(Param(params, 0), 1, kStripFrames) - 1 : 0;
  }

 private:
  static int Type(const GParams& params) { return std::clamp(Param(params, 1), 1, 3); }
  static bool Strip(const GParams& params) { return Type(params) < 3; }
  static GSceneryImages& Pictures(const GParams& params) { return gCactus[Type(params) - 1]; }
};

// P1 size 1..3.
class GSceneryMushroom : public GScenerySetKind<gMushroom, 1> {};
class GSceneryGrass : public GScenerySetKind<gGrass> {};
// P1 size 1..2.
class GSceneryTree : public GScenerySetKind<gTree, 1> {};

// The kinds of this file, as rows of the scenery kind table.
const GSceneryKind kRows[] = {
    GSceneryKind::Of<GSceneryVine>("vine"),         GSceneryKind::Of<GSceneryCactus>("cactus"),
    GSceneryKind::Of<GSceneryMushroom>("mushroom"), GSceneryKind::Of<GSceneryGrass>("grass"),
    GSceneryKind::Of<GSceneryTree>("tree"),
};

}  // namespace

const GSceneryKindGroup kSceneryPlants = kRows;
