// The projectiles enemies fire: bullet, beam, rocket, twirl and seed. The firing kind spawns
// them (no wave, no image loading: its own LoadImages loads theirs). All but the rocket are
// indestructible and let the player's shots pass through.
#include <algorithm>
#include <cmath>

#include "effects/smoke.h"
#include "enemies/creature_kit.h"
#include "enemies/enemy.h"
#include "engine/draw_params.h"
#include "engine/image.h"
#include "engine/random.h"
#include "player/player.h"
#include "player/shot.h"
#include "services/gsound.h"
#include "world/camera.h"
#include "world/level.h"
#include "world/level_tables.h"
#include "world/scenery.h"

namespace {

// An indestructible projectile the player's shots fly through.
template <typename Kind>
class GUnshootable : public GEnemyPictured<Kind> {
 public:
  float vx = 0, vy = 0;

  int Collides(const LIBImage* other, float ox, float oy, int oFrame, float rotation, float scaleX,
               float scaleY) override {
    // The other party is known only by its image, so a shot is recognised by its picture; anything
    // else gets the ordinary enemy test.
    if (GShot::IsShotImage(other)) return 0;
    return GEnemy::Collides(other, ox, oy, oFrame, rotation, scaleX, scaleY);
  }

 protected:
  // Sets off at (svx, svy); the first drawn frame is interpolated along it.
  void Launch(float svx, float svy) {
    this->indestructible = 1;
    this->layer = GEnemy::kProjectileLayer;
    vx = svx, vy = svy;
    this->dx = vx, this->dy = vy;
  }
};

}  // namespace

// ---- bullet: a straight shot that pulses between yellow and red ----

class GEnemyBullet : public GUnshootable<GEnemyBullet> {
 public:
  static constexpr Pic kPicture = Pic::kBullet;

  void Setup(const GParams& p) override {
    const int px = Param(p, 0), py = Param(p, 1);
    Launch(static_cast<float>(px), px == 0 && py == 0 ? 12 : static_cast<float>(py));
    if (Param(p, 2) == 0) GSound::PlayEnemyBullet(x, y);
  }
  void Update() override {
    x += vx, y += vy;
    if (OffView(16)) Remove(this);
  }
  void Draw(float sx, float sy, float drawAngle) override {
    (void)drawAngle;
    // Pulses between pale yellow and hot orange, bright in both; the picture's dark rim stays
    // dark.
    const int green = std::abs((age * 32) % 512 - 256);
    const int g = std::min(255, 180 + green * 75 / 256), b = 40 + green * 100 / 256;
    DrawImage(picture, sx, sy, 0, DrawParams{}.Tinted(255, g, b));
  }
  bool Rotates() const override { return false; }
  int ImageFrame() const override { return 0; }
};

// ---- beam and twirl: vertical streaks ----

template <typename Kind>
class GStreak : public GUnshootable<Kind> {
 public:
  void Setup(const GParams& p) override {
    this->Launch(0, Param(p, 0) != 0 ? static_cast<float>(Param(p, 0)) : 12);
    Kind::Sound(this->x, this->y);
  }
  void Update() override {
    this->y += this->vy;
    const float top = GCamera::state.cameraY;
    if (this->y < top - 48 || this->y > top + GEnemy::ViewH() + 48) GEnemy::Remove(this);
  }
  void Draw(float sx, float sy, float drawAngle) override {
    (void)drawAngle;
    // With alpha, not light: a dark rim round a hot core reads on a bright sky too.
    DrawImage(this->picture, sx, sy, 0, DrawParams{});
  }
  bool Rotates() const override { return false; }
  int ImageFrame() const override { return 0; }
};

class GEnemyBeam : public GStreak<GEnemyBeam> {
 public:
  static constexpr Pic kPicture = Pic::kBeam;
  static void Sound(float sx, float sy) { GSound::PlayEnemyBeam(sx, sy); }
};

class GEnemyTwirl : public GStreak<GEnemyTwirl> {
 public:
  static constexpr Pic kPicture = Pic::kTwirl;
  static void Sound(float sx, float sy) { GSound::PlayWhip(sx, sy); }
};

// ---- rocket: straight or homing, trailing smoke; can be shot down ----

class GEnemyRocket : public GEnemyPictured<GEnemyRocket> {
 public:
  static constexpr Pic kPicture = Pic::kRocket;
  static inline const creature::Burst kDeath = {
      Boom::kPop, {{}}, {{Chunk::kPanel, 3, 0.2f}, {Chunk::kPlate, 3, 0.2f}}};
  float vx = 0, vy = 0;
  int homing = 0;

  void Setup(const GParams& p) override {
    hp = 1;
    layer = kProjectileLayer;
    vx = static_cast<float>(Param(p, 0));
    vy = static_cast<float>(Param(p, 1));
    homing = Param(p, 2);
    if (vx == 0 && vy == 0) vy = 8;
    dx = vx, dy = vy;
    angle = Heading();
    GSound::PlayEnemyRocket(x, y);
  }
  void Update() override {
    const bool shooter = GLevel::state.levelType == kLevelShooter;
    if (homing != 0) Steer(shooter ? 0.6f : 0.3f);
    angle = Heading();
    x += vx, y += vy;
    if (age % 2 == 0) Trail();
    if (GScenery::CollideAll(picture, x, y, 0, angle, 1, 1) != 0 ||
        (homing != 0 && age > (shooter ? 150 : 120))) {
      Destroy(this);
      return;
    }
    if (OffView(256)) Remove(this);
  }
  int ImageFrame() const override { return 0; }
  void OnDestroy() override { creature::Effects(*this, kDeath); }

 private:
  // 0 points up, 90 to the right.
  float Heading() const { return std::fmod(Atan2(vx, -vy) + 360, 360.0f); }
  // The pull is shared between the axes in proportion to distance: with the player 30 across and
  // 10 down, 0.6 becomes 0.45 and 0.15. The drag limits the speed along one axis to about 9.4 for
  // a pull of 0.6 and 4.7 for 0.3. A distance of 0 skips the division.
  void Steer(float pull) {
    const float ex = GPlayer::x - x, ey = GPlayer::y - y;
    const float n = std::fabs(ex) + std::fabs(ey);
    if (n > 0) vx += ex / n * pull, vy += ey / n * pull;
    vx *= 0.94f, vy *= 0.94f;
  }
  void Trail() const {
    // 25 pixels behind the centre, opposite the heading: at angle 0 the smoke starts below, at 90
    // to the left.
    const float sx = x - 25 * Sin(angle), sy = y + 25 * Cos(angle);
    const float svx = Rnd(-2, 2);
    const float svy = Rnd(-2, 2);
    GSmoke::Create(GSmoke::kEngine, sx, sy, svx, svy);
  }
};

// ---- seed: an arcing shot that falls with drag ----

class GEnemySeed : public GUnshootable<GEnemySeed> {
 public:
  static constexpr Pic kPicture = Pic::kSeed;

  void Setup(const GParams& p) override {
    // No default speed is needed here: a seed launched at (0, 0) still falls, as Update adds
    // gravity.
    Launch(static_cast<float>(Param(p, 0)), static_cast<float>(Param(p, 1)));
  }
  void Update() override {
    // With the drag below, the fall levels off at 12 pixels a tick: (12 + 0.5) * 0.96 = 12.
    // Sideways speed dies away, so a seed launched at 4 drifts less than 200 pixels in all.
    vy += 0.5f;
    vx *= 0.98f;
    vy *= 0.96f;
    x += vx, y += vy;
    // Measured from the right, unlike the rocket's heading: 0 points right and 90 straight down.
    angle = Atan2(vy, vx);
    if (OffView(32)) Remove(this);
  }
  int ImageFrame() const override { return 0; }
};

namespace {

// The kinds of this file, as rows of the enemy kind table.
const GEnemyKind kRows[] = {
    GEnemyKind::Of<GEnemyBullet>("bullet"), GEnemyKind::Of<GEnemyBeam>("beam"),
    GEnemyKind::Of<GEnemyRocket>("rocket"), GEnemyKind::Of<GEnemyTwirl>("twirl"),
    GEnemyKind::Of<GEnemySeed>("seed"),
};

}  // namespace

const GEnemyKindGroup kProjectiles = kRows;
