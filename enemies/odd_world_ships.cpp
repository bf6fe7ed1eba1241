// The craft and creatures of the odd world's shooter level: the weird boss that sways across
// the top of the view swinging its arms, dropping blobs and laughing at the player; the blobs
// it drops, which loop across the screen before falling away; the swooping ships the waves
// bring in; and the floating eyeball that blinks shut when hit, shrugs off shots while shut
// and answers each of them with a fan of bullets.
#include <algorithm>
#include <cmath>
#include <vector>

#include "enemies/creature_kit.h"
#include "enemies/enemy.h"
#include "engine/image.h"
#include "engine/random.h"
#include "player/player.h"
#include "player/shot.h"
#include "services/gsound.h"
#include "world/camera.h"
#include "world/level.h"
#include "world/level_end.h"

using creature::Sign;

// ---- weirdboss: sways across the top of the view, swings its arms in turn and drops blobs

namespace {

// Fireballs at both shoulders, debris thrown from them and from the middle of the body.
creature::Burst BossBlast(Boom sound, float scale, float coreScale) {
  return {sound,
          {{-60, -80}, {60, -80}},
          {{Chunk::kPanel, 8, scale, {-60, -80}},
           {Chunk::kPanel, 8, scale, {60, -80}},
           {Chunk::kGirder, 6, coreScale, {0, -50}}}};
}
// Damage pictures 1, 2 and 3 show at 900, 600 and 300 hit points.
const creature::Wear kBossWear = {
    {{900, 1}, {600, 2}, {300, 3}},
    BossBlast(Boom::kBang, 0.4f, 0.3f),
    BossBlast(Boom::kRumble, 0.5f, 0.4f),
    {{900, {-25, -95}, -1}, {600, {35, -110}, 1}, {300, {0, -20}, -1}, {300, {80, -100}, 1}}};
constexpr creature::Spot kShoulder = {100, -80};  // the right shoulder; the left mirrors it
constexpr int kBossEntry = 90;
constexpr int kBlobEvery = 90;
constexpr int kArmCycle = 120, kLeftSwingAt = 0, kRightSwingAt = 60, kSwingTicks = 20;
constexpr int kLaughEvery = 50;
constexpr int kPodPickup = 6;  // the pickup its weapon pods carry
constexpr int kFlashTicks = 3;

// The arm's frame `t` ticks into its swing: out over frames 1 and 2 and back through 1.
int SwingFrame(int t) {
  if (t < 0 || t >= kSwingTicks) return 0;
  const int f = std::clamp(t / 4, 0, 3);
  return f == 3 ? 1 : f;
}

}  // namespace

class GEnemyWeirdboss : public GEnemy {
 public:
  static constexpr int kBodies = 4;
  static inline LIBImage* bodies[kBodies] = {};
  static inline LIBImage* arms[2] = {};  // left, right; hung from the top middle
  static constexpr Pic kArms[2] = {Pic::kWeirdbossarm1, Pic::kWeirdbossarm2};
  int entryTimer = 0;
  float phase = 0;
  int shotTimer = 0;
  int leftArmFrame = 0, rightArmFrame = 0;
  int flash = 0;

  static void LoadImages(const GParams& p) {
    (void)p;
    for (int n = 1; n <= kBodies; ++n)
      bodies[n - 1] = creature::LoadBottomCentred(PicturePath(Pic::kWeirdboss, n), true);
    for (int n = 1; n <= 2; ++n) {
      LIBImage* arm = LoadPicture(PicturePath(kArms, n), plat::imageflags::kFiltered, false);
      if (arm != nullptr) arm->SetHandle(static_cast<float>(arm->width / 2), 0);
      arms[n - 1] = arm;
    }
    LoadKind("blob");
    LoadKind("weaponpod");
  }
  static void FreeImages() {
    std::fill(std::begin(bodies), std::end(bodies), nullptr);
    std::fill(std::begin(arms), std::end(arms), nullptr);
  }

  void Setup(const GParams& p) override {
    (void)p;
    score = 50000, hp = 1200, frame = 0;
    entryTimer = kBossEntry, phase = 0, shotTimer = 0, flash = 0;
    leftArmFrame = rightArmFrame = 0;
  }
  void Update() override {
    flash = std::max(0, flash - 1);
    y += GCamera::state.cameraDY;  // it keeps its place on the scrolling screen
    if (!creature::Descend(*this, entryTimer)) Fight();
    creature::Smoke(*this, kBossWear.vents);
    creature::ReleasePod(*this, kPodPickup);
  }
  void Draw(float sx, float sy, float drawAngle) override {
    (void)drawAngle;
    GEnemyShape shapes[kMaxShapes];
    const int n = Shapes(shapes);
    for (int i = 0; i < n; ++i) {
      const GEnemyShape& s = shapes[i];
      creature::DrawLit(s.image, sx + s.x - x, sy + s.y - y, s.frame, flash > 0);
    }
  }
  // The body of the damage stage, then the left and the right arm.
  int Shapes(GEnemyShape out[kMaxShapes]) const override {
    out[0] = {bodies[std::clamp(frame, 0, kBodies - 1)], x, y, 0, 0};
    out[1] = {arms[0], x - kShoulder.dx, y + kShoulder.dy, leftArmFrame, 0};
    out[2] = {arms[1], x + kShoulder.dx, y + kShoulder.dy, rightArmFrame, 0};
    return 3;
  }
  // Called for every point of damage, so a stage is passed through exactly once.
  int OnHit() override {
    flash = kFlashTicks;
    creature::Crack(*this, kBossWear);
    return 0;
  }
  void OnDestroy() override {
    creature::Effects(*this, kBossWear.death);
    GLevelEnd::LevelComplete(GPlayer::x, GPlayer::y);
  }

 private:
  void Fight() {
    phase += 1;
    x = homeX + 200 * Sin(3.5 * phase);
    y += 4.5f * Sin(3 * phase);
    shotTimer += 1;
    if (shotTimer % kBlobEvery == 0) {
      const float blobX = Rnd(200, 440);
      SpawnChild("blob", blobX, GCamera::state.cameraY - 80, {0});  // it falls in from above
    }
    const int c = shotTimer % kArmCycle;
    leftArmFrame = SwingFrame(c - kLeftSwingAt);
    rightArmFrame = SwingFrame(c - kRightSwingAt);
    if (age % kLaughEvery == kLaughEvery - 1 && creature::Chance(0.5f))
      GSound::PlayLaugh(x, y, Rand(1, 4));
  }
};

// ---- blob: drops in from above and loops across the screen in a fixed figure ----

class GEnemyBlob : public GEnemyPictured<GEnemyBlob> {
 public:
  static constexpr Pic kPicture = Pic::kBlob;
  static inline const creature::Burst kDeath = {
      Boom::kThunder, {{}}, {{Chunk::kPanel, 8, 0.3f}, {Chunk::kGirder, 4, 0.15f}}};
  float side = 0;  // -1 it loops out to the left first, +1 to the right
  int stage = 0;
  float vx = 0, vy = 0;

  void Setup(const GParams& p) override {
    (void)p;
    score = 1000, hp = 11;
    side = x >= GLevel::state.levelWidth / 2 ? 1.0f : -1.0f;
    stage = 0;
    vx = vy = 0;
  }
  void Update() override {
    if (stage == 0) {
      vy += 0.2f;
      if (y > GCamera::state.cameraY - 20) stage = 1;
    } else {
      stage = std::min(stage + 1, 1 << 30);
      Loop();
    }
    vx *= 0.98f, vy *= 0.97f;
    x += vx, y += vy;
    y += GCamera::state.cameraDY;
    frame = (age / 4) % 4;
    if (age % 30 == 0) GSound::PlayRoar(x, y, 5, 0);
    if (y > GCamera::state.cameraY + ViewH() + 128) Remove(this);
  }
  bool Rotates() const override { return false; }
  void OnDestroy() override { creature::Effects(*this, kDeath); }

 private:
  // Out to its own side, a sink, across to the far side, a climb, back again, then away
  // below: fifty ticks each.
  void Loop() {
    const float w = ViewW();
    const bool left = side <= 0;
    if (stage < 50) {
      vy += 0.1f;
      vx += left ? -std::min(0.15f, (x - 150) * 0.005f) : std::min(0.15f, ((w - 150) - x) * 0.005f);
    } else if (stage < 100) {
      vy += 0.1f;
    } else if (stage < 150) {
      vx += left ? std::min(0.3f, (w - x) * 0.01f) : -std::min(0.3f, x * 0.01f);
    } else if (stage < 200) {
      vy -= 0.25f;
    } else if (stage < 250) {
      vx += left ? -std::min(0.3f, x * 0.01f) : std::min(0.3f, (w - x) * 0.01f);
    } else {
      vy += 0.2f;
    }
  }
};

// ---- fship: swoops down the screen in a curve that bends ever more sideways ----

class GEnemyFship : public GEnemyNumbered<GEnemyFship, 2> {
 public:
  static constexpr Pic kPictures[] = {Pic::kFship1, Pic::kFship2};  // intact, damaged
  static constexpr int kDamagedAt = 3;
  static inline const creature::Burst kDamage = {
      Boom::kPop, {}, {{Chunk::kShard, 4, 1}, {Chunk::kGirder, 3, 0.2f}}};
  static inline const creature::Burst kDeath = {
      Boom::kBang, {{}}, {{Chunk::kGirder, 6, 0.25f}, {Chunk::kCog, 2, 0.25f}}};
  float sweep = 0, vy = 0, sway = 0;
  int image = 0;

  void Setup(const GParams& p) override {
    score = 1000, hp = 6;
    sweep = static_cast<float>(Param(p, 0)) * 0.6f;
    vy = 4.6f, sway = 0;
    frame = 2, image = 0;
  }
  // Frames 0-4 bank from a left-hand turn to a right-hand one; 2 is level flight.
  void Update() override {
    sway += 0.05f * static_cast<float>(Sign(sweep));
    x += sweep * std::fabs(sway);
    y += vy;
    frame = static_cast<int>(std::clamp(2.5f + sway, 0.0f, 4.0f));
    if (creature::BelowView(*this)) Remove(this);
  }
  const LIBImage* Image() const override { return Picture(image); }
  bool Rotates() const override { return false; }
  int OnHit() override {
    if (hp == kDamagedAt) image = 1, creature::Effects(*this, kDamage);
    return 0;
  }
  void OnDestroy() override { creature::Effects(*this, kDeath); }
};

// ---- eyeball: drifts down between the side margins; blinks shut when hit ----

namespace {

constexpr int kOpen = 0, kHalfShut = 1, kShut = 2;
constexpr float kMargin = 100;
constexpr int kScreamAt = 3, kHalfShutAt = 5, kShutAt = 10, kHeldAt = 30, kOpeningAt = 40,
              kOpenAt = 45;
constexpr int kFanAt = 5, kFanEnd = 9;
constexpr float kFanRadius = 40, kFanSpeed = 7;

}  // namespace

class GEnemyEyeball : public GEnemyPictured<GEnemyEyeball> {
 public:
  static constexpr Pic kPicture = Pic::kEyeball;
  static inline const creature::Burst kDeath = {
      Boom::kBang,
      {{}},
      {{Chunk::kGirder, 6, 0.25f}, {Chunk::kRock, 2, 0.25f}, {Chunk::kCog, 2, 0.25f}}};
  float accel = 0, vx = 0, vy = 0, direction = 0;
  int blinkTimer = 0, burstTimer = 0, flash = 0;

  static void LoadImages(const GParams& p) {
    GEnemyPictured::LoadImages(p);
    LoadKind("bullet");
  }

  void Setup(const GParams& p) override {
    score = 2000, hp = 11;
    accel = std::fabs(static_cast<float>(Param(p, 0))) * 0.1f;
    direction = static_cast<float>(Sign(static_cast<float>(Param(p, 0))));
    vx = 0, vy = 1;
    frame = kOpen;
    blinkTimer = burstTimer = flash = 0;
  }
  void Update() override {
    // Shot to death while open: it goes before the eye can shut and keep it alive.
    if (hp <= 0 && indestructible == 0) return;
    flash = std::max(0, flash - 1);
    Drift();
    if (blinkTimer > 0) Blink();
    if (burstTimer > 0) Fan();
    if (indestructible != 0) hp = std::max(1, hp);
    if (creature::BelowView(*this)) Remove(this);
  }
  void Draw(float sx, float sy, float drawAngle) override {
    (void)drawAngle;
    creature::DrawLit(picture, sx, sy, frame, flash > 0);
  }
  bool Rotates() const override { return false; }
  // A player's shot that strikes the shut eye sets off a fan (none while one is under way).
  int Collides(const LIBImage* other, float ox, float oy, int oFrame, float rotation, float scaleX,
               float scaleY) override {
    const int hit = GEnemy::Collides(other, ox, oy, oFrame, rotation, scaleX, scaleY);
    if (hit != 0 && Shut() && GShot::IsShotImage(other)) burstTimer = std::max(burstTimer, 1);
    return hit;
  }
  // An open eye flashes and loses the point; a shut one gets it back. Either way it blinks.
  int OnHit() override {
    if (Shut()) {
      hp += 1;
    } else {
      flash = kFlashTicks;
    }
    blinkTimer = std::max(blinkTimer, 1);
    return 0;
  }
  void OnDestroy() override { creature::Effects(*this, kDeath); }

 private:
  bool Shut() const { return frame == kShut; }
  // Bounces between the side margins; it keeps its place on the screen once in view.
  void Drift() {
    if (x < kMargin) direction = std::fabs(direction);
    if (x > ViewW() - kMargin) direction = -std::fabs(direction);
    vx = (vx + direction * accel) * 0.97f;
    x += vx;
    y += vy;
    if (y > GCamera::state.cameraY - 40) y += GCamera::state.cameraDY;
  }
  // Half shut, shut (held shut while a fan is under way), half open, open.
  void Blink() {
    blinkTimer += 1;
    if (blinkTimer == kScreamAt) GSound::PlayScream(x, y);
    if (blinkTimer < kHalfShutAt) {
      frame = kOpen;
    } else if (blinkTimer < kShutAt) {
      frame = kHalfShut;
    } else if (blinkTimer < kOpeningAt) {
      frame = kShut, indestructible = 1;
      if (burstTimer > 0) blinkTimer = std::min(blinkTimer, kHeldAt);
    } else if (blinkTimer < kOpenAt) {
      frame = kHalfShut, indestructible = 0;
    } else {
      frame = kOpen, blinkTimer = 0;
    }
  }
  // Five silent bullets spread downwards from 30 to 150 degrees, with one bullet sound.
  void Fan() {
    burstTimer += 1;
    if (burstTimer == kFanAt) {
      for (int a = 30; a <= 150; a += 30) {
        const float c = Cos(a), s = Sin(a);
        SpawnChild("bullet", x + kFanRadius * c, y + kFanRadius * s,
                   {static_cast<int>(kFanSpeed * c), static_cast<int>(kFanSpeed * s), 1});
      }
      GSound::PlayEnemyBullet(x, y);
    }
    if (burstTimer > kFanEnd) burstTimer = 0;
  }
};

namespace {

// The kinds of this file, as rows of the enemy kind table.
const GEnemyKind kRows[] = {
    GEnemyKind::Of<GEnemyWeirdboss>("weirdboss"),
    GEnemyKind::Of<GEnemyBlob>("blob"),
    GEnemyKind::Of<GEnemyFship>("fship"),
    GEnemyKind::Of<GEnemyEyeball>("eyeball"),
};

}  // namespace

const GEnemyKindGroup kOddWorldShips = kRows;
