// The scenery of space: planets, space stations, meteors circling each other, ruins and giant
// fruit that drift past the shooter levels for depth. Nothing can touch them.
#include <algorithm>
#include <array>

#include "engine/image_pieces.h"
#include "engine/platform/image_flags.h"
#include "world/scenery.h"

namespace {

using H = GSceneryHandle;

GSceneryImages gPlanet{Pic::kPlanet, H::kTopLeft, plat::imageflags::kSprite};
GSceneryImages gMeteororbit{Pic::kMeteororbit, H::kCentre};
GSceneryImages gSpacestation{Pic::kSpacestation, H::kCentre};
GSceneryImages gRuin{Pic::kRuin, H::kCentre};
GSceneryImages gFruit{Pic::kFruit, H::kTopLeft};

// A colour that grows with a brightness fraction b: base + slope * b per channel.
struct GSceneryTint {
  float base[3], slope[3];
};
constexpr GSceneryTint kPlanetTint{{63, 63, 255}, {192, 192, 0}};
constexpr GSceneryTint kFruitTint{{95, 95, 255}, {160, 160, -128}};

void SetTint(GScenery& s, const GSceneryTint& t, float brightness) {
  for (int i = 0; i < 3; ++i) {
    const float c = t.base[i] + t.slope[i] * brightness;
    s.tint[i] = static_cast<int>(std::clamp(c, 0.0f, 255.0f));
  }
}

// Things that cannot be touched, whatever command placed them.
template <GSceneryImages& kPictures>
class GSceneryFarKind : public GScenerySetKind<kPictures> {
 public:
  GSceneryFarKind() { this->touchable = false; }
};

// A body tinted by its brightness: P1 size and P2 brightness in percent (0 means 100), P3
// angle, P4 speed in tenths.
template <GSceneryImages& kPictures, const GSceneryTint& kTint>
class GSceneryBodyKind : public GSceneryFarKind<kPictures> {
 public:
  void Setup(const GParams& params) override {
    GSceneryFarKind<kPictures>::Setup(params);
    this->scale = GScenery::Percent(params, 1);
    SetTint(*this, kTint, GScenery::Percent(params, 2));
    this->angle = static_cast<float>(Param(params, 3));
    this->speed = GScenery::Tenths(params, 4);
  }
};

class GSceneryPlanet : public GSceneryBodyKind<gPlanet, kPlanetTint> {};

// Three belts of meteors about one point, turning at different rates; P0 speed in tenths.
// Each belt is drawn as its rocks and dust moving round the middle (image_pieces.h): turned
// as one picture, the three cost more than the rest of a busy frame.
class GSceneryMeteororbit : public GScenery {
 public:
  static constexpr float kSpin = 0.25f;  // degrees per tick
  static constexpr int kBelts = 3;

  GSceneryMeteororbit() { touchable = false; }
  static void LoadImages(const GParams&) {
    gMeteororbit.LoadAll();
    for (int i = 0; i < kBelts; ++i)
      if (Belts()[i].Empty() && gMeteororbit.At(i) != nullptr)
        Belts()[i] = LIBPieceImage::FromImage(*gMeteororbit.At(i), gMeteororbit.flags);
  }
  static void FreeImages() {
    gMeteororbit.Free();
    for (LIBPieceImage& belt : Belts()) belt = LIBPieceImage();
  }
  void Setup(const GParams& params) override {
    pictures = &gMeteororbit;
    speed = Tenths(params, 0);
  }
  void Update() override {
    Drift(speed);
    angle += kSpin;
  }
  void Draw(float sx, float sy, float drawAngle) override {
    const float turns[kBelts] = {drawAngle, -drawAngle, 2 * drawAngle};
    for (int i = 0; i < kBelts; ++i) DrawPieces(pictures->At(i), Belts()[i], sx, sy, turns[i]);
  }

 private:
  static std::array<LIBPieceImage, kBelts>& Belts() {
    static std::array<LIBPieceImage, kBelts> belts;
    return belts;
  }
};

// P1 speed in tenths.
class GScenerySpacestation : public GSceneryFarKind<gSpacestation> {
 public:
  void Setup(const GParams& params) override {
    GSceneryFarKind::Setup(params);
    speed = Tenths(params, 1);
  }
};

// P1 speed in tenths, P2 angle, P3 scale and P4 brightness in percent (0 means 100).
class GSceneryRuin : public GSceneryFarKind<gRuin> {
 public:
  void Setup(const GParams& params) override {
    GSceneryFarKind::Setup(params);
    speed = Tenths(params, 1);
    angle = static_cast<float>(Param(params, 2));
    scale = Percent(params, 3);
    SetTint(*this, kPlanetTint, Percent(params, 4));
  }
};

class GSceneryFruit : public GSceneryBodyKind<gFruit, kFruitTint> {};

// The kinds of this file, as rows of the scenery kind table.
const GSceneryKind kRows[] = {
    GSceneryKind::Of<GSceneryPlanet>("planet"),
    GSceneryKind::Of<GSceneryMeteororbit>("meteororbit"),
    GSceneryKind::Of<GScenerySpacestation>("spacestation"),
    GSceneryKind::Of<GSceneryRuin>("ruin"),
    GSceneryKind::Of<GSceneryFruit>("fruit"),
};

}  // namespace

const GSceneryKindGroup kScenerySpace = kRows;
