// The foes and traps on foot of the planet surfaces: the troop who patrols his stretch of
// ground and fires along it, the spear that shoots out of the ground or a wall and back again,
// and what an erupting geyser gives off: its scalding steam and the boulders it throws.
#include <algorithm>
#include <climits>
#include <cmath>

#include "effects/smoke.h"
#include "enemies/creature_kit.h"
#include "enemies/enemy.h"
#include "engine/image.h"
#include "engine/platform/video.h"
#include "engine/random.h"
#include "player/player.h"
#include "services/gsound.h"

using creature::Facing;
using creature::Sign;

// ---- troop: patrols between homeX - range and homeX + range; fires while the player stands
// in front of him at his height ----

class GEnemyTroop : public GEnemy {
 public:
  enum Picture { kWalkLeft, kWalkRight, kFiring, kPictures };
  static constexpr Pic kFiles[kPictures] = {Pic::kTroop1, Pic::kTroop2, Pic::kTroop3};
  static inline const creature::Burst kPain = {
      Boom::kNone, {}, {{Chunk::kPanel, 2, 0.1f}, {Chunk::kPlate, 1, 0.1f}}, {1, 0, -30, -30, 4}};
  static inline const creature::Burst kDeath = {Boom::kThunder,
                                                {},
                                                {{Chunk::kCog, 4, 0.15f, {0, -40}},
                                                 {Chunk::kPanel, 4, 0.15f, {0, -30}},
                                                 {Chunk::kRock, 2, 0.15f, {0, -10}}},
                                                {10, 4, -55, 10, 4}};
  static inline LIBImage* pictures[kPictures] = {};

  int image = 0;
  float range = 0, vx = 0;
  int aim = 0;

  static void LoadImages(const GParams& p) {
    (void)p;
    for (int i = 0; i < kPictures; ++i)
      pictures[i] = creature::LoadBottomCentred(PicturePath(kFiles[i]));
    LoadKind("bullet");
  }
  static void FreeImages() { std::fill(std::begin(pictures), std::end(pictures), nullptr); }

  void Setup(const GParams& p) override {
    score = 1500, hp = 4;
    range = std::fabs(static_cast<float>(Param(p, 0) != 0 ? Param(p, 0) : 100));
    x += static_cast<float>(Param(p, 1));  // walks out of a door back towards home
    vx = 3.0f * static_cast<float>(Facing(homeX - x));
    image = kWalkLeft, frame = 0, aim = 0;
  }
  void Update() override {
    aim = age > 10 && PlayerInFront() ? std::max(1, aim + 1) : 0;
    aim == 0 ? Walk() : Fire();
  }
  const LIBImage* Image() const override { return pictures[image]; }
  bool Rotates() const override { return false; }
  int OnHit() override {
    creature::Effects(*this, kPain);
    return 0;
  }
  void OnDestroy() override { creature::Effects(*this, kDeath); }

 private:
  bool PlayerInFront() const {
    const float ex = GPlayer::x - x;
    return std::fabs(ex) < 240 && std::fabs(GPlayer::y - y) < 50 && Sign(ex) == Sign(vx);
  }
  void Walk() {
    x += vx;
    if (x <= homeX - range) vx = std::fabs(vx);
    if (x >= homeX + range) vx = -std::fabs(vx);
    image = vx > 0 ? kWalkRight : kWalkLeft;
    frame = (age / 4) % 6;
  }
  // Raises the gun over eight ticks and fires at 15, 45, 75, ... ticks of aiming.
  void Fire() {
    image = kFiring;
    frame = std::clamp(aim / 4, 0, 1) + (vx > 0 ? 2 : 0);
    if ((aim - 15) % 30 == 0) {
      const int facing = Sign(vx);
      SpawnChild("bullet", x + 32.0f * facing, y - 51, {facing * 7, 0});
    }
  }
};

// ---- spear: a spike that shoots out along its angle and back, forever ----

class GEnemySpear : public GEnemy {
 public:
  static constexpr int kVariants = 4;
  static inline LIBImage* pictures[kVariants] = {};

  int variant = 0;
  float reach = 0;
  int period = 0, timer = 0;
  float extension = 0;

  static void LoadImages(const GParams& p) {
    const int v = VariantOf(p);
    LIBImage* image =
        LIBImage::LoadTiledImage(PicturePath(Pic::kSpear, v + 1), plat::imageflags::kFiltered);
    if (image != nullptr) image->SetHandle(0, static_cast<float>(image->height / 2));
    pictures[v] = image;
  }
  static void FreeImages() { std::fill(std::begin(pictures), std::end(pictures), nullptr); }

  void Setup(const GParams& p) override {
    layer = 1, indestructible = 1;
    variant = VariantOf(p);
    angle = static_cast<float>(Param(p, 1));
    reach = Param(p, 2) != 0 ? static_cast<float>(Param(p, 2)) : Width() - 1;
    // A negative period runs as long as its size; the clock is kept within one period.
    const long long cycle = Param(p, 3) != 0 ? std::llabs(static_cast<long long>(Param(p, 3))) : 90;
    period = static_cast<int>(std::min<long long>(cycle, INT_MAX));
    timer = static_cast<int>((Param(p, 4) % period + static_cast<long long>(period)) % period);
    extension = 0;
    Place();
  }
  void Update() override {
    timer = (timer + 1) % period;
    const int m = timer;
    if (m == 0) GSound::PlayCreak(4, x, y);
    if (m == static_cast<int>(std::floor(period * 0.5))) GSound::PlayCreak(5, x, y);
    const double eighth = period * 0.125;
    if (m < eighth) {
      extension = static_cast<float>(m / eighth) * reach;  // out fast
    } else if (m < period * 0.5) {
      extension = reach;  // held out
    } else if (m < period * 0.625) {
      extension = static_cast<float>(5 - m / eighth) * reach;  // back
    } else {
      extension = 0;  // waits inside
    }
    Place();
  }
  const LIBImage* Image() const override { return pictures[variant]; }
  int ImageFrame() const override { return 0; }

 private:
  static int VariantOf(const GParams& p) {
    return static_cast<int>(std::clamp(Param(p, 0) - 1LL, 0LL, kVariants - 1LL));
  }
  float Width() const { return Image() != nullptr ? static_cast<float>(Image()->width) : 0; }
  // Fully drawn in, the tip lies on the home point.
  void Place() {
    const float along = extension - Width();
    x = homeX + along * Cos(angle);
    y = homeY + along * Sin(angle);
  }
};

// ---- boulder: thrown up by a geyser, falls back and shatters on the ground ----

class GEnemyBoulder : public GEnemyNumbered<GEnemyBoulder, 4> {
 public:
  static constexpr Pic kPictures = Pic::kBoulder;
  float vx = 0, vy = 0;

  void Setup(const GParams& p) override {
    vx = static_cast<float>(Param(p, 0));
    vy = static_cast<float>(Param(p, 1));
    const int variant = Param(p, 2);
    frame = variant >= 1 && variant <= 4 ? variant - 1 : Rand(0, 3);
    if (Param(p, 3) != 0) layer = 1;  // behind: flies past the ground without breaking
    angle = Rnd(0, 360);
  }
  void Update() override {
    vy = std::min((vy + 1) * 0.95f, 7.0f);
    x += vx, y += vy;
    angle += 2 * vx;
    creature::Landed(*this, layer == 0);
  }
  const LIBImage* Image() const override { return Picture(frame); }
  int ImageFrame() const override { return 0; }
  void OnDestroy() override {
    const int n = std::max(1, 4 - frame);
    creature::Effects(*this,
                      {Boom::kPop, {}, {{Chunk::kRock, 2 * n + 1, 0.1f + 0.05f * n}}, {n + 1}});
  }
};

// ---- steam: the invisible scalding column over an erupting geyser ----

class GEnemySteam : public GEnemy {
 public:
  static inline LIBImage* mask = nullptr;
  int life = 0;

  static void LoadImages(const GParams& p) {
    (void)p;
    mask = LIBImage::LoadImage(PicturePath(Pic::kSteamMask), plat::imageflags::kMasked);
    if (mask != nullptr) mask->SetHandle(static_cast<float>(mask->width / 2), mask->height);
  }
  static void FreeImages() { mask = nullptr; }

  void Setup(const GParams& p) override {
    indestructible = 1;
    life = Param(p, 0);
  }
  void Update() override {
    const float vx = Rnd(-1, 1);
    const float vy = Rnd(-12, -3);
    GSmoke::Create(GSmoke::kEngine, x, y, vx, vy);
    if (age >= life) Remove(this);
  }
  void Draw(float sx, float sy, float drawAngle) override { (void)sx, (void)sy, (void)drawAngle; }
  const LIBImage* Image() const override { return mask; }
  bool Rotates() const override { return false; }
  int ImageFrame() const override { return 0; }
};

namespace {

// The kinds of this file, as rows of the enemy kind table.
const GEnemyKind kRows[] = {
    GEnemyKind::Of<GEnemySteam>("steam"),
    GEnemyKind::Of<GEnemyBoulder>("boulder"),
    GEnemyKind::Of<GEnemySpear>("spear"),
    GEnemyKind::Of<GEnemyTroop>("troop"),
};

}  // namespace

const GEnemyKindGroup kWalkerFoes = kRows;
