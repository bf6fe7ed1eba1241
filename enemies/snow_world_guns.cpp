// The guns and traps of the snow world: the wheeled cannon that lobs cannonballs, the turret
// on a floor, ceiling or wall that turns towards the player, the crusher that slams down onto
// its anvil, and the sideways steam jet a pipe gives off.
#include <algorithm>
#include <cmath>

#include "effects/smoke.h"
#include "enemies/creature_kit.h"
#include "enemies/enemy.h"
#include "engine/draw_params.h"
#include "engine/image.h"
#include "engine/platform/video.h"
#include "engine/random.h"
#include "player/player.h"
#include "services/gsound.h"
#include "world/camera.h"
#include "world/level.h"
#include "world/level_tables.h"

namespace {

// -1 or +1 from a level file's facing: 0 and anything negative face left.
int FacingOf(const GParams& p) { return Param(p, 0) > 0 ? 1 : -1; }

// r in [0, period).
int Wrapped(int r, int period) {
  r %= period;
  return r < 0 ? r + period : r;
}

}  // namespace

// ---- cannonball: lobbed by the cannon (and thrown as a snowball by the penguin) ----

class GEnemyCannonball : public GEnemyPictured<GEnemyCannonball> {
 public:
  static constexpr Pic kPicture = Pic::kCannonball;
  static inline const creature::Burst kDeath = {
      Boom::kThunder, {}, {{Chunk::kEmber, 4, 0.13f}}, {3, 0, 0, 0}};
  float vx = 0, vy = 0;

  void Setup(const GParams& p) override {
    hp = 1;
    vx = static_cast<float>(Param(p, 0));
    vy = static_cast<float>(Param(p, 1));
    angle = 0;
  }
  void Update() override {
    vy += 0.66f;
    vx *= 0.98f, vy *= 0.95f;
    vy = std::min(vy, 10.0f);
    x += vx, y += vy;
    angle += 2 * vx;
    if (creature::TerrainHit(*this)) {
      Destroy(this);
      return;
    }
    const float left = GCamera::state.cameraX, top = GCamera::state.cameraY;
    if (x < left - 64 || x > left + ViewW() + 64 || y < top - 256 || y > top + ViewH() + 256)
      Remove(this);
  }
  int ImageFrame() const override { return 0; }
  void OnDestroy() override { creature::Effects(*this, kDeath); }
};

// ---- cannon: an indestructible wheeled cannon that lobs a ball every two seconds ----

class GEnemyCannon : public GEnemy {
 public:
  static constexpr int kPeriod = 60, kFireAt = 20, kLoadedAt = 13;
  static inline LIBImage* picture = nullptr;
  int facing = -1;
  float timer = 0;

  static void LoadImages(const GParams& p) {
    (void)p;
    picture = creature::LoadBottomCentred(PicturePath(Pic::kCannon));
    LoadKind("cannonball");
  }
  static void FreeImages() { picture = nullptr; }

  void Setup(const GParams& p) override {
    indestructible = 1;
    facing = FacingOf(p);
    timer = 0;
    frame = std::clamp(facing, 0, 1);
  }
  void Update() override {
    timer = std::fmod(timer + 1, static_cast<float>(kPeriod));
    if (timer != kFireAt) return;
    const float f = static_cast<float>(facing);
    const float mx = x + 70 * f, my = y - 40;  // the muzzle
    const int bvx = facing * Rand(7, 9);
    const int bvy = -Rand(5, 7);
    SpawnChild("cannonball", mx, my, {bvx, bvy});
    for (int i = 0; i < 3; ++i) {
      const float svx = Rnd(-1, 1);
      const float svy = Rnd(-1, 1);
      GSmoke::Create(GSmoke::kEngine, mx, my, svx, svy);
    }
    creature::PlayBoom(Boom::kPop, x, y);
  }
  // The next ball is lifted into the breech while the timer is below 13: up from the ground
  // behind the wheel, then swung round into the barrel.
  void Draw(float sx, float sy, float drawAngle) override {
    (void)drawAngle;
    if (timer < kLoadedAt) {
      float u = -10, v = 6 * timer - 60;
      if (timer >= 5) {
        const float a = (timer - 5) * 10 + 60;
        u = 10 - 32 * Cos(a), v = -50 + 32 * Sin(a);
      }
      const float bx = sx + static_cast<float>(facing) * u;
      DrawImage(GEnemyCannonball::picture, bx, sy + v, 0, DrawParams{});
    }
    DrawImage(picture, sx, sy, frame, DrawParams{});
  }
  const LIBImage* Image() const override { return picture; }
  bool Rotates() const override { return false; }
};

// ---- snowgun: a turret that turns towards the player and fires along its barrel; it cannot
// be destroyed in a lander level ----

class GEnemySnowgun : public GEnemy {
 public:
  static inline const creature::Burst kDeath = {
      Boom::kBang, {{}}, {{Chunk::kEmber, 4, 0.25f}, {Chunk::kPlate, 2, 0.25f}}};
  static constexpr int kReload = 30;
  static constexpr float kMuzzle = 45;
  static inline LIBImage* picture = nullptr;
  // The angle is 0 with the barrel straight down, 180 straight up.
  float restAngle = 0, rangeX = 0, rangeY = 0;
  int cooldown = 0, upOnly = 0, downOnly = 0;

  static void LoadImages(const GParams& p) {
    (void)p;
    picture = LoadPicture(PicturePath(Pic::kSnowgun), plat::imageflags::kFiltered, false);
    if (picture != nullptr) picture->SetHandle(25, 25);  // the pivot
    LoadKind("bullet");
  }
  static void FreeImages() { picture = nullptr; }

  void Setup(const GParams& p) override {
    score = 2000, hp = 2;
    rangeX = Param(p, 0) != 0 ? std::fabs(static_cast<float>(Param(p, 0))) : 300;
    rangeY = Param(p, 1) != 0 ? std::fabs(static_cast<float>(Param(p, 1))) : 220;
    restAngle = RestAngle(Param(p, 2));
    upOnly = Param(p, 3) != 0 ? 1 : 0;
    downOnly = Param(p, 4) != 0 ? 1 : 0;
    angle = restAngle;
    cooldown = 0;
    Armour();
  }
  void Update() override {
    Armour();
    const float px = GPlayer::x - x;
    float py = GPlayer::y - y;
    if (GLevel::state.levelType == kLevelWalker) py -= 35;  // the man's body, not his feet
    float target = restAngle;
    cooldown = std::max(0, cooldown - 1);
    if (Sees(px, py)) {
      target = std::fmod(720 + Atan2(-px, py == 0 ? 0.1f : py), 360.0f);
      if (cooldown == 0) Fire();
    }
    Turn(Limited(target));
  }
  const LIBImage* Image() const override { return picture; }
  int ImageFrame() const override { return 0; }
  void OnDestroy() override { creature::Effects(*this, kDeath); }

 private:
  void Armour() {
    if (GLevel::state.levelType == kLevelLander) indestructible = 1;
  }
  // 180 more than the level file says. One far beyond a turn is first brought into one (in
  // whole turns, as the enemy's own angle is), or the turn towards it would take millions of
  // steps of 360.
  static float RestAngle(int param) {
    const double rest = static_cast<double>(param) + 180;
    return static_cast<float>(std::fabs(rest) < 1e6 ? rest : std::fmod(rest, 360.0));
  }
  // In range, and on the side a floor or ceiling gun can aim at.
  bool Sees(float px, float py) const {
    if (!(std::fabs(px) < rangeX && std::fabs(py) < rangeY)) return false;
    return (downOnly == 0 || py >= 0) && (upOnly == 0 || py <= 0);
  }
  // From the muzzle along the barrel's current direction.
  void Fire() {
    cooldown = kReload;
    const float s = Sin(angle), c = Cos(angle);
    SpawnChild("bullet", x - kMuzzle * s, y + kMuzzle * c, {-Pixel(7 * s), Pixel(7 * c)});
  }
  // A floor gun keeps to the upper half, a ceiling gun to the lower.
  float Limited(float target) const {
    if (upOnly != 0) return std::clamp(target, 91.0f, 269.0f);
    if (downOnly != 0) return target >= 180 ? std::max(271.0f, target) : std::min(89.0f, target);
    return target;
  }
  // The short way round, slower in lander levels.
  void Turn(float target) {
    float d = target - std::fmod(angle + 720, 360.0f);
    while (d >= 180) d -= 360;
    while (d < -180) d += 360;
    const float most = GLevel::state.levelType == kLevelLander ? 0.8f : 1.5f;
    angle += std::clamp(d, -most, most);
  }
};

// ---- plunger: a crusher that slams down onto its anvil and rises again ----

class GEnemyPlunger : public GEnemy {
 public:
  static inline LIBImage* picture = nullptr;
  int period = 90, cycle = 0;
  float lift = 0, travel = 140;

  static void LoadImages(const GParams& p) {
    (void)p;
    picture = creature::LoadBottomCentred(PicturePath(Pic::kPlunger, 2), true);
    LoadKind("plungerbase");
  }
  static void FreeImages() { picture = nullptr; }

  void Setup(const GParams& p) override {
    indestructible = 1, layer = 1;
    period = Param(p, 0) != 0 ? std::max(30, Param(p, 0)) : 90;
    cycle = Wrapped(Param(p, 1), period);
    lift = 0, travel = 140;
    SpawnChild("plungerbase", x, y - 10, {0});
  }
  // Falls over ten ticks, stays down five, rises over ten and waits raised.
  void Update() override {
    cycle = (cycle + 1) % period;
    const int c = cycle;
    lift = c < 10 ? (10 - c) / 10.0f : c < 15 ? 0 : c < 25 ? (c - 15) / 10.0f : 1;
    y = homeY - lift * travel;
    if (c == 10) Slam();
    if (c == 20) GSound::PlayHiss(x, y);
  }
  // The ship is always hurt by it; shots are stopped only while it is low.
  int Collides(const LIBImage* other, float ox, float oy, int oFrame, float rotation, float scaleX,
               float scaleY) override {
    if (other != GPlayer::collisionImage && !(cycle > 0 && cycle < 20)) return 0;
    return GEnemy::Collides(other, ox, oy, oFrame, rotation, scaleX, scaleY);
  }
  const LIBImage* Image() const override { return picture; }
  bool Rotates() const override { return false; }
  int ImageFrame() const override { return 0; }

 private:
  // The clang and a row of dust every 10 pixels along the anvil, from the whole pixel 50 to
  // its left (counted, so a plunger far out in the level cannot run the row away).
  void Slam() const {
    GSound::PlayClang(x, y);
    const double first = Pixel(static_cast<double>(x) - 50);
    for (int i = 0; i <= 10 && first + 10 * i <= static_cast<double>(x) + 50; ++i) {
      const float vx = Rnd(-2, 2);
      const float vy = Rnd(-2, 2);
      GSmoke::Create(GSmoke::kEngine, static_cast<float>(first + 10 * i), homeY - 8, vx, vy);
    }
  }
};

// ---- plungerbase: the anvil under a plunger; shots pass over it ----

class GEnemyPlungerbase : public GEnemy {
 public:
  static inline LIBImage* picture = nullptr;

  static void LoadImages(const GParams& p) {
    (void)p;
    picture = LIBImage::LoadTiledImage(PicturePath(Pic::kPlunger, 1), plat::imageflags::kFiltered);
    if (picture != nullptr) picture->SetHandle(static_cast<float>(picture->width / 2), 0);
  }
  static void FreeImages() { picture = nullptr; }

  void Setup(const GParams& p) override {
    (void)p;
    indestructible = 1, layer = 1;
  }
  int Collides(const LIBImage* other, float ox, float oy, int oFrame, float rotation, float scaleX,
               float scaleY) override {
    if (other == nullptr || other != GPlayer::collisionImage) return 0;
    return GEnemy::Collides(other, ox, oy, oFrame, rotation, scaleX, scaleY);
  }
  const LIBImage* Image() const override { return picture; }
  bool Rotates() const override { return false; }
  int ImageFrame() const override { return 0; }
};

// ---- hsteam: the invisible scalding jet a pipe blows sideways ----

class GEnemyHsteam : public GEnemy {
 public:
  static inline LIBImage* mask = nullptr;
  int life = 0;
  float facing = -1;

  // A collision mask only, its background in the house mask colour.
  static void LoadImages(const GParams& p) {
    (void)p;
    int r = 0, g = 0, b = 0;
    plat::GetMaskColor(&r, &g, &b);
    plat::SetMaskColor(255, 0, 114);
    mask = LIBImage::LoadImage(PicturePath(Pic::kHsteamMask), plat::imageflags::kMasked);
    plat::SetMaskColor(r, g, b);
    if (mask != nullptr) mask->SetHandle(0, static_cast<float>(mask->height / 2));
  }
  static void FreeImages() { mask = nullptr; }

  void Setup(const GParams& p) override {
    indestructible = 1;
    life = Param(p, 0);
    facing = Param(p, 1) > 0 ? 1.0f : -1.0f;
    if (facing < 0) angle = 180;
  }
  void Update() override {
    const float vx = Rnd(4 * facing, 15 * facing);
    const float vy = Rnd(-1, 1);
    GSmoke::Create(GSmoke::kEngine, x, y, vx, vy);
    if (age >= life) Remove(this);
  }
  void Draw(float sx, float sy, float drawAngle) override { (void)sx, (void)sy, (void)drawAngle; }
  const LIBImage* Image() const override { return mask; }
  int ImageFrame() const override { return 0; }
};

namespace {

// The kinds of this file, as rows of the enemy kind table.
const GEnemyKind kRows[] = {
    GEnemyKind::Of<GEnemyCannon>("cannon"),   GEnemyKind::Of<GEnemyCannonball>("cannonball"),
    GEnemyKind::Of<GEnemyPlunger>("plunger"), GEnemyKind::Of<GEnemyPlungerbase>("plungerbase"),
    GEnemyKind::Of<GEnemyHsteam>("hsteam"),   GEnemyKind::Of<GEnemySnowgun>("snowgun"),
};

}  // namespace

const GEnemyKindGroup kSnowWorldGuns = kRows;
