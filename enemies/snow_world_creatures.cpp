// The creatures and traps of the snow surface: the eskimo angler who casts his hook at the
// player and reels it in, the big penguin that waddles on its patrol throwing snowballs, the
// camp fire that burns the man who walks into it, and the buried mine that jumps up under his
// feet.
#include <algorithm>
#include <cmath>
#include <memory>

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

using creature::Sign;

class GEnemyHook;

// ---- eskimo: casts his hook towards the player and reels it in, again and again ----

class GEnemyEskimo : public GEnemy {
 public:
  static constexpr int kCastTicks = 40, kReelTicks = 120;
  static inline const creature::Burst kPain = {
      Boom::kNone,
      {},
      {{Chunk::kRock, 2, 0.1f, {0, -30}}, {Chunk::kPlate, 1, 0.1f, {0, -30}}},
      {1, 0, -30, -30, 4}};
  static inline const creature::Burst kDeath = {
      Boom::kThunder,
      {},
      {{Chunk::kRock, 6, 0.15f, {0, -35}}, {Chunk::kPlate, 3, 0.15f, {0, -10}}},
      {10, 4, -70, 0, 4}};
  static inline LIBImage* picture = nullptr;
  std::weak_ptr<GEnemy> hook;
  int facing = -1;
  // 1..40 while casting; -120..0 while reeling in, the cast starting again at 0.
  int castTimer = 0;
  float tipX = 0, tipY = 0;  // the rod's tip, where the line hangs from

  static void LoadImages(const GParams& p);
  static void FreeImages() { picture = nullptr; }

  void Setup(const GParams& p) override;
  void Update() override;
  const LIBImage* Image() const override { return picture; }
  bool Rotates() const override { return false; }
  int OnHit() override {
    creature::Effects(*this, kPain);
    return 0;
  }
  void OnDestroy() override { creature::Effects(*this, kDeath); }
  bool Reeling() const { return castTimer < 1; }
};

// ---- hook: the indestructible hook on the end of the eskimo's line ----

class GEnemyHook : public GEnemyPictured<GEnemyHook> {
 public:
  std::weak_ptr<GEnemy> owner;
  float vx = 0, vy = 0;

  // Hung from its eye.
  static void LoadImages(const GParams& p) {
    (void)p;
    picture = LoadPicture(PicturePath(Pic::kHook), plat::imageflags::kFiltered, false);
    if (picture != nullptr) picture->SetHandle(static_cast<float>(picture->width / 2), 3);
  }

  void Setup(const GParams& p) override {
    (void)p;
    indestructible = 1;
    vx = vy = 0, angle = 0;
    owner.reset();
  }
  void Throw(float tvx, float tvy) { vx = tvx, vy = tvy; }
  // Pulled towards a point 60 pixels below the rod's tip while the line is reeled in; flying
  // out under gravity otherwise; resting where it lands. Once its eskimo is dead it drops.
  void Update() override {
    const GEnemyEskimo* angler = Angler();
    if (angler == nullptr) {
      vy += 0.5f;
      if (y > GLevel::state.levelHeight + 64) {
        Remove(this);
        return;
      }
    } else {
      if (angler->Reeling()) {
        const float tx = angler->tipX - x;
        vx += static_cast<float>(Sign(tx));
        vy +=
            static_cast<float>(Sign(angler->tipY + 60 - y)) * 100 / std::max(100.0f, std::fabs(tx));
        vx *= 0.95f;
      } else {
        vx *= 0.99f;
      }
      creature::TerrainHit(*this) ? vy *= 0.5f : vy += 0.5f;
    }
    vy *= 0.95f;
    vy = std::min(vy, 10.0f);
    x += vx, y += vy;
    angle += 2 * vx;
  }
  // The hook, and the line up to the rod while its eskimo lives.
  void Draw(float sx, float sy, float drawAngle) override {
    GEnemyPictured::Draw(sx, sy, drawAngle);
    const GEnemyEskimo* angler = Angler();
    if (angler == nullptr || age <= 1) return;
    DrawLine(sx, sy, angler->tipX - GCamera::state.cameraX, angler->tipY - GCamera::state.cameraY,
             DrawParams{}.Tinted(0, 0, 0));
  }
  int ImageFrame() const override { return 0; }

 private:
  // The living eskimo holding the line, or null.
  const GEnemyEskimo* Angler() const {
    const std::shared_ptr<GEnemy> o = owner.lock();
    if (!o || o->hp < 1) return nullptr;
    return static_cast<const GEnemyEskimo*>(o.get());
  }
};

void GEnemyEskimo::LoadImages(const GParams& p) {
  picture = creature::LoadBottomCentred(PicturePath(Pic::kEskimo));
  LoadKind("hook", p);
}

void GEnemyEskimo::Setup(const GParams& p) {
  score = 2000, hp = 4;
  facing = Param(p, 0) > 0 ? 1 : -1;
  castTimer = 0;
  frame = 2 * std::clamp(facing, 0, 1);
  tipX = x - 25.0f * facing, tipY = y - 111;
  GEnemy* child = SpawnChild("hook", x - 25.0f * facing, y - 60, {0});
  if (auto* h = dynamic_cast<GEnemyHook*>(child)) {
    hook = h->Weak();
    h->owner = Weak();
  }
}

// The cast throws the hook up and out; 40 ticks later the reeling in starts, and 121 ticks
// after that the next cast.
void GEnemyEskimo::Update() {
  if (castTimer == 0) {
    castTimer = 1;
    if (auto h = std::dynamic_pointer_cast<GEnemyHook>(hook.lock())) h->Throw(10.0f * facing, -15);
  } else if (castTimer < 0) {
    castTimer += 1;
  } else if (++castTimer > kCastTicks) {
    castTimer = -kReelTicks;
  }
  const int facingRight = std::clamp(facing, 0, 1);
  if (Reeling()) {
    frame = 2 * facingRight;
    tipX = x - 25.0f * facing, tipY = y - 111;  // the rod held up over his shoulder
  } else {
    frame = 2 * facingRight + 1;
    tipX = x + 30.0f * facing, tipY = y - 106;  // the rod swung out in front
  }
  if (castTimer < -60) GSound::PlayReel(x, y);
  if (castTimer >= 1) GSound::PlayCast(x, y);
}

// ---- penguin: waddles on its patrol, turns to face the player, throws a snowball and jumps ----

class GEnemyPenguin : public GEnemy {
 public:
  static constexpr int kStand = 5;  // walking frames are 4-6, 5 standing
  static constexpr int kThrowAt = 12, kJumpFrom = 24, kThrowEnd = 59;
  static inline const creature::Burst kPain = {
      Boom::kNone, {}, {{Chunk::kPlate, 4, 0.1f, {0, -40}}}, {1, 0, -40, -40, 4}};
  static inline const creature::Burst kDeath = {Boom::kThunder,
                                                {},
                                                {{Chunk::kPlate, 4, 0.15f, {0, -90}},
                                                 {Chunk::kPlate, 4, 0.15f, {0, -50}},
                                                 {Chunk::kRock, 2, 0.15f, {0, -20}}},
                                                {10, 5, -80, 0, 4}};
  static inline LIBImage* pictures[2] = {};  // facing left, facing right
  static constexpr Pic kPictures[2] = {Pic::kPenguin1, Pic::kPenguin2};
  float range = 100;
  int image = 0;
  float vx = 0;
  int throwTimer = 0;

  static void LoadImages(const GParams& p) {
    (void)p;
    for (int n = 1; n <= 2; ++n)
      pictures[n - 1] = creature::LoadBottomCentred(PicturePath(kPictures, n));
    LoadKind("cannonball");
  }
  static void FreeImages() { pictures[0] = pictures[1] = nullptr; }

  // A start offset puts it out of its patrol, walking back home.
  void Setup(const GParams& p) override {
    score = 2000, hp = 8;
    range = std::fabs(static_cast<float>(Param(p, 0) != 0 ? Param(p, 0) : 100));
    x += static_cast<float>(Param(p, 1));
    vx = 2.0f * static_cast<float>(creature::Facing(homeX - x));
    image = FacingRight();
    frame = 4;
    throwTimer = 0;
  }
  void Update() override {
    float d = GPlayer::x - x;
    if (d == 0) d = 0.1f;
    const float e = GPlayer::y - y;
    throwTimer == 0 ? Walk(d, e) : Throw(d);
    image = FacingRight();
  }
  const LIBImage* Image() const override { return pictures[image]; }
  bool Rotates() const override { return false; }
  int OnHit() override {
    creature::Effects(*this, kPain);
    return 0;
  }
  void OnDestroy() override { creature::Effects(*this, kDeath); }

 private:
  int FacingRight() const { return std::clamp(Sign(vx), 0, 1); }
  void Walk(float d, float e) {
    const float oldX = x;
    x += vx;
    y = homeY;
    if (age % 3 == 0) {  // turns at the ends of its patrol
      if (x <= homeX - range) vx = std::fabs(vx);
      if (x >= homeX + range) vx = -std::fabs(vx);
    }
    x = std::clamp(x, homeX - range, homeX + range);
    if (std::fabs(d) < 250 && -100 < e && e < 120) {
      vx = std::fabs(vx) * static_cast<float>(Sign(d));
      if (age % 35 == 0) {
        throwTimer = 1;
        GSound::PlayRoar(x, y, 4, 0);
      }
    }
    static constexpr int kWaddle[4] = {0, 1, 2, 1};
    frame = 4 + (x == oldX ? 1 : kWaddle[(age / 3) % 4]);
  }
  // Winds up and throws at 12 (farther players get a flatter throw), winds down, then jumps.
  void Throw(float d) {
    const int side = Sign(vx);
    if (throwTimer == kThrowAt)
      SpawnChild("cannonball", x + static_cast<float>(side), y - 90,
                 {side * 12, 5 - Pixel(std::fabs(d) / 18)});
    if (throwTimer < kThrowAt) {
      frame = std::clamp(throwTimer / 3, 0, 3);
    } else if (throwTimer < kJumpFrom) {
      frame = std::clamp(3 - (throwTimer - kThrowAt) / 3, 0, 3);
    } else {
      y = homeY - 100 * Sin((throwTimer - kJumpFrom) * 5.0);
      frame = 4;
    }
    if (++throwTimer > kThrowEnd) {
      throwTimer = 0;
      GSmoke::Puff(x, y + 4, 0);
    }
  }
};

// ---- campfire: burns the man who walks into it; shots fly through ----

class GEnemyCampfire : public GEnemy {
 public:
  static inline LIBImage* picture = nullptr;

  static void LoadImages(const GParams& p) {
    (void)p;
    picture = creature::LoadBottomCentred(PicturePath(Pic::kCampfire));
  }
  static void FreeImages() { picture = nullptr; }

  void Setup(const GParams& p) override {
    (void)p;
    indestructible = 1, frame = 0;
  }
  void Update() override {
    if (age % 3 == 0) {
      frame = (frame + Rand(1, 2)) % 4;
      const float vx = Rnd(-1, 1);
      const float vy = Rnd(-5, -1);
      const float sx = x + Rnd(-20, 20);
      GSmoke::Create(GSmoke::kEngine, sx, y - 80, vx, vy);
    }
    GSound::PlayCampfire(x, y);
  }
  // Only the man, and only the narrower core of the flames.
  int Collides(const LIBImage* other, float ox, float oy, int oFrame, float rotation, float scaleX,
               float scaleY) override {
    if (picture == nullptr || !creature::IsManImage(other)) return 0;
    return ImagesOverlap(picture, std::trunc(x), std::trunc(y), frame, 0, 0.66f, 1, other, ox, oy,
                         oFrame, rotation, scaleX, scaleY);
  }
  const LIBImage* Image() const override { return picture; }
  bool Rotates() const override { return false; }
};

// ---- landmine: jumps up when the man steps near it and explodes in the air ----

class GEnemyLandmine : public GEnemy {
 public:
  static constexpr int kBlastAt = 15;
  static inline const creature::Burst kDeath = {
      Boom::kBang, {{}}, {{Chunk::kPlate, 3, 0.15f}, {Chunk::kEmber, 6, 0.1f}}};
  static inline LIBImage* picture = nullptr;
  static inline LIBImage* blast = nullptr;
  int trigger = 0;  // ticks since it was set off (0: waiting)
  float vy = 0;

  static void LoadImages(const GParams& p) {
    (void)p;
    picture = creature::LoadBottomCentred(PicturePath(Pic::kLandmine));
    int r = 0, g = 0, b = 0;
    plat::GetMaskColor(&r, &g, &b);
    plat::SetMaskColor(255, 0, 255);
    blast = LIBImage::LoadTiledImage(PicturePath(Pic::kLandmineMask), plat::imageflags::kFiltered);
    plat::SetMaskColor(r, g, b);
    if (blast != nullptr) blast->MidHandle();
  }
  static void FreeImages() { picture = blast = nullptr; }

  void Setup(const GParams& p) override {
    indestructible = 1, layer = 1;
    angle = static_cast<float>(Param(p, 0));
    trigger = 0, vy = 0;
  }
  void Update() override {
    if (trigger == 0) {
      if (std::fabs(GPlayer::x - x) < 30 && std::fabs(GPlayer::y - y) < 20) {
        trigger = 1, vy = -10;
        GSound::PlayBeep(x, y, 1);
      }
      return;
    }
    trigger += 1;
    vy = (vy + 1) * 0.98f;
    y += vy;
    frame = (trigger / 4) % 2;
    if (trigger % 8 == 0) GSound::PlayBeep(x, y, 2);
    if (trigger > kBlastAt) Destroy(this);
  }
  const LIBImage* Image() const override { return picture; }
  // Never hit by shots: it hurts only in the tick before it bursts, through its blast.
  int Shapes(GEnemyShape out[kMaxShapes]) const override {
    if (trigger != kBlastAt) return 0;
    out[0] = GEnemyShape{blast, x, y, 0, angle};
    return 1;
  }
  void OnDestroy() override { creature::Effects(*this, kDeath); }
};

namespace {

// The kinds of this file, as rows of the enemy kind table.
const GEnemyKind kRows[] = {
    GEnemyKind::Of<GEnemyEskimo>("eskimo"),     GEnemyKind::Of<GEnemyHook>("hook"),
    GEnemyKind::Of<GEnemyCampfire>("campfire"), GEnemyKind::Of<GEnemyLandmine>("landmine"),
    GEnemyKind::Of<GEnemyPenguin>("penguin"),
};

}  // namespace

const GEnemyKindGroup kSnowWorldCreatures = kRows;
