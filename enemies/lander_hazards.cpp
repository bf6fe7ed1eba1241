// The guards of the lander levels — the sweeping copter and the wall pod that fires slugs
// sideways — and the hazards of the shooter levels: ice chunks that split when shot, the gun
// carriage that rides a rail across the view, and mines that burst into fragments.
#include <algorithm>
#include <cmath>

#include "enemies/creature_kit.h"
#include "enemies/enemy.h"
#include "engine/draw_params.h"
#include "engine/image.h"
#include "engine/platform/video.h"
#include "engine/random.h"
#include "engine/timer.h"
#include "player/player.h"
#include "services/gsound.h"
#include "world/camera.h"
#include "world/level.h"
#include "world/scenery_machines.h"

namespace {

// p - 1 clamped into 0..last (for a 1-based size or variant from a level file).
int IndexFrom(int p, int last) { return static_cast<int>(std::clamp<long long>(p - 1LL, 0, last)); }

}  // namespace

// Something that drifts with the scrolling view at its own velocity and leaves through the
// edge it travels towards, once it is `kMargin` pixels beyond it (each axis by itself).
template <typename Base, int kMargin>
class GDrifter : public Base {
 public:
  float vx = 0, vy = 0;

 protected:
  void Drift() {
    this->y += GCamera::state.cameraDY;
    this->x += vx, this->y += vy;
    const float left = GCamera::state.cameraX, top = GCamera::state.cameraY;
    const bool pastX =
        vx < 0 ? this->x < left - kMargin : this->x > left + GEnemy::ViewW() + kMargin;
    const bool pastY = vy < 0 ? this->y < top - kMargin : this->y > top + GEnemy::ViewH() + kMargin;
    if (pastX || pastY) GEnemy::Remove(this);
  }
};

// ---- ice: a tumbling chunk that breaks into two smaller ones when shot ----

class GEnemyIce : public GDrifter<GEnemyNumbered<GEnemyIce, 7>, 100> {
 public:
  static constexpr Pic kPictures = Pic::kIce;
  float speed = 0, heading = 0;  // heading 0 is straight down, 90 to the right

  // The size is held in `frame`: 0-2 large, 3-4 medium, 5-6 small.
  void Setup(const GParams& p) override {
    score = 100, hp = 1;
    frame = IndexFrom(Param(p, 0), 6);
    speed = static_cast<float>(Param(p, 1));
    heading = static_cast<float>(Param(p, 2));
    if (p.size() > 3) layer = p[3] != 0 ? 1 : 0;
    vx = speed * Sin(heading);
    vy = speed * Cos(heading);
    angle = Rnd(0, 360);
  }
  void Update() override { Drift(); }
  // Solid ice under a glint of light.
  void Draw(float sx, float sy, float drawAngle) override {
    creature::DrawLit(Image(), sx, sy, 0, true, DrawParams{}.Turned(drawAngle));
  }
  // A fresh chunk can neither hit nor be hit.
  int Collides(const LIBImage* other, float ox, float oy, int oFrame, float rotation, float scaleX,
               float scaleY) override {
    if (age < 6) return 0;
    return GEnemy::Collides(other, ox, oy, oFrame, rotation, scaleX, scaleY);
  }
  const LIBImage* Image() const override { return Picture(frame); }
  int ImageFrame() const override { return 0; }
  void OnDestroy() override {
    const int n = std::max(1, 7 - frame);  // bigger chunks, bigger bursts
    const float spread = 4.0f * n;
    creature::Effects(*this, {Boom::kPop,
                              {},
                              {{Chunk::kEmber, n + 2, 0.05f + 0.03f * n}},
                              {2 * n + 1, spread, -spread, spread}});
    if (frame <= 2) Split(4, 25);
    if (frame == 3 || frame == 4) Split(6, 15);
  }

 private:
  // Two chunks of size `size` or one more, a little faster, turned by -+`turn` degrees.
  void Split(int size, int turn) const {
    const int faster = Pixel(static_cast<double>(speed) + 1);
    for (int side : {-1, 1}) {
      SpawnChild("ice", x, y, {Rand(size, size + 1), faster, Pixel(heading + side * turn)});
    }
  }
};

// ---- copter: a small helicopter sweeping left and right ----

class GEnemyCopter : public GEnemy {
 public:
  static inline const creature::Burst kDeath = {
      Boom::kBang,
      {{}},
      {{Chunk::kCog, 2, 0.33f}, {Chunk::kRock, 2, 0.33f}, {Chunk::kPlate, 1, 0.33f}}};
  static inline LIBImage* body = nullptr;
  static inline LIBImage* blade = nullptr;
  float range = 0, vx = 0;

  static void LoadImages(const GParams& p) {
    (void)p;
    body = LoadPicture(PicturePath(Pic::kCopter), plat::imageflags::kFiltered);
    blade = LoadPicture(PicturePath(Pic::kCopterblade), plat::imageflags::kFiltered, false);
    if (blade != nullptr) blade->SetHandle(blade->width / 2.0f, static_cast<float>(blade->height));
  }
  static void FreeImages() { body = blade = nullptr; }

  // A negative range starts it moving left.
  void Setup(const GParams& p) override {
    score = 500;
    const float signedRange = Param(p, 0) != 0 ? static_cast<float>(Param(p, 0)) : 100;
    vx = 2.0f * static_cast<float>(creature::Sign(signedRange));
    range = std::fabs(signedRange);
  }
  // It eases round at either end of its sweep, the body tilting with its speed.
  void Update() override {
    x += vx;
    if (x <= homeX - range) vx = std::min(vx + 0.2f, 2.0f);
    if (x >= homeX + range) vx = std::max(vx - 0.2f, -2.0f);
    frame = static_cast<int>(std::clamp(1.25f * vx + 2, 0.0f, 4.0f));
    GSound::PlayCopter(x, y);
  }
  void Draw(float sx, float sy, float drawAngle) override {
    (void)drawAngle;
    DrawImage(blade, sx, sy - 16, age % 4, DrawParams{});
    DrawImage(body, sx, sy, frame, DrawParams{});
  }
  int Shapes(GEnemyShape out[kMaxShapes]) const override {
    out[0] = GEnemyShape{blade, x, y - 16, age % 4, 0};
    out[1] = GEnemyShape{body, x, y, frame, 0};
    return 2;
  }
  void OnDestroy() override { creature::Effects(*this, kDeath); }
};

// ---- gunpod: a pod on a wall that opens and fires a slug sideways, once a period ----

class GEnemyGunpod : public GEnemy {
 public:
  static inline const creature::Burst kDeath = {Boom::kBang, {{}}, {{Chunk::kRock, 5, 0.5f}}};
  static inline LIBImage* pictures[2] = {};  // facing left, facing right
  int facing = 0, period = 0;

  // Only the variant the pod faces.
  static void LoadImages(const GParams& p) {
    const int variant = std::clamp(Param(p, 0), 0, 1);
    pictures[variant] =
        LoadPicture(PicturePath(Pic::kGunpod, variant + 1), plat::imageflags::kFiltered);
    LoadKind("gunpodbullet", p);
  }
  static void FreeImages() { pictures[0] = pictures[1] = nullptr; }

  void Setup(const GParams& p) override {
    score = 500;
    facing = std::clamp(Param(p, 0), 0, 1);
    period = std::max(60, Param(p, 1));
    age += std::clamp(Param(p, 2), -(1 << 30), 1 << 30);  // its phase
  }
  // c counts down from `period` to 1: the pod opens over 20 ticks from c = 39, fires at
  // c = 20 and shuts again.
  void Update() override {
    int phase = age % period;  // negative while a negative start phase runs off
    if (phase < 0) phase += period;
    const int c = period - phase;
    if (c == 39) GSound::PlayGunpod(x, y);
    frame = c >= 20 && c < 40 ? (39 - c) / 4 : c < 20 ? c / 4 : 0;
    if (c == 20) SpawnChild("gunpodbullet", x + 48.0f * facing - 24, y - 6, {facing});
  }
  const LIBImage* Image() const override { return pictures[facing]; }
  bool Rotates() const override { return false; }
  void OnDestroy() override { creature::Effects(*this, kDeath); }
};

// ---- gunpodbullet: the pod's slug, flying sideways until it hits rock or leaves ----

class GEnemyGunpodbullet : public GEnemyPictured<GEnemyGunpodbullet> {
 public:
  static constexpr Pic kPicture = Pic::kGunpodbullet;
  static inline const creature::Burst kDeath = {
      Boom::kPop, {}, {{Chunk::kPlate, 3, 0.2f}, {Chunk::kRock, 2, 0.2f}}, {3, 0, 0, 0}};
  int direction = 0;  // 0 left, 1 right; also its frame

  void Setup(const GParams& p) override {
    direction = std::clamp(Param(p, 0), 0, 1);
    frame = direction;
  }
  void Update() override {
    x += (2.0f * direction - 1) * 12;
    if (creature::TerrainHit(*this)) {
      Destroy(this);
      return;
    }
    const float left = GCamera::state.cameraX;
    if (x < left - 64 || x > left + ViewW() + 64) Remove(this);
  }
  bool Rotates() const override { return false; }
  void OnDestroy() override { creature::Effects(*this, kDeath); }
};

// ---- railgun: a gun carriage that the rail scenery carries across the view ----

class GEnemyRailgun : public GEnemyPictured<GEnemyRailgun>, public GSceneryRailRider {
 public:
  // A fireball, a bang and cogs from the foot of the gun.
  static inline const creature::Burst kDeath = {
      Boom::kBang, {{0, 20}}, {{Chunk::kCog, 6, 0.28f, {0, 20}}}, {}, {0, 20}};
  float step = 0;  // how far the rail moves it sideways per tick

  static void LoadImages(const GParams& p) {
    (void)p;
    picture = LoadPicture(PicturePath(Pic::kRailgun), plat::imageflags::kFiltered, false);
    if (picture != nullptr) picture->SetHandle(35, 28);  // on the rail
    LoadKind("beam", {0});
  }

  void SetStep(float s) override { step = s; }
  void Setup(const GParams& p) override {
    (void)p;
    score = 2000, hp = 10;
  }
  // Every rail gun of the level fires on the same ticks.
  void Update() override {
    if (GLevel::state.levelTick % 30 == 0) SpawnChild("beam", x + step, y + 100, {11});
    if (y > GCamera::state.cameraY + ViewH() + 100) Remove(this);
  }
  // The rail, not Update, moves it sideways, so it interpolates that movement itself.
  void Draw(float sx, float sy, float drawAngle) override {
    GEnemyPictured::Draw(sx - step * (1 - GTimer::tween), sy, drawAngle);
  }
  // The ship flies through it.
  int Collides(const LIBImage* other, float ox, float oy, int oFrame, float rotation, float scaleX,
               float scaleY) override {
    if (other == GPlayer::collisionImage) return 0;
    return GEnemy::Collides(other, ox, oy, oFrame, rotation, scaleX, scaleY);
  }
  // Wide enough for the rail's move between the update pass and the next hit test.
  GBox Box() const override {
    GBox box = GEnemy::Box();
    if (box.Empty()) return box;
    const double reach = std::fabs(static_cast<double>(step));
    box.left -= reach, box.right += reach;
    return box;
  }
  bool Rotates() const override { return false; }
  void OnDestroy() override { creature::Effects(*this, kDeath); }
};

// ---- mine: a floating mine that bursts into twelve fragments ----

class GEnemyMine : public GDrifter<GEnemyPictured<GEnemyMine>, 128> {
 public:
  static constexpr Pic kPicture = Pic::kMine;
  static inline const creature::Burst kDeath = {Boom::kBang, {{}}, {}};

  static void LoadImages(const GParams& p) {
    GEnemyPictured::LoadImages(p);
    LoadKind("minefrag", {0});
  }
  // Its turn depends only on where it was made, and it keeps it.
  void Setup(const GParams& p) override {
    score = 1000, hp = 1;
    vx = static_cast<float>(Param(p, 0));
    vy = static_cast<float>(Param(p, 1));
    angle = y * 9.31f + x * 13.67f;
  }
  void Update() override { Drift(); }
  int ImageFrame() const override { return 0; }
  void OnDestroy() override {
    creature::Effects(*this, kDeath);
    for (int a = 0; a < 360; a += 30) SpawnChild("minefrag", x, y, {a});
  }
};

// ---- minefrag: a shard flying out of a burst mine; it hurts the ship, shots pass it ----

class GEnemyMinefrag : public GDrifter<GEnemyPictured<GEnemyMinefrag>, 128> {
 public:
  static void LoadImages(const GParams& p) {
    (void)p;
    picture = LoadPicture(PicturePath(Pic::kMinefrag), plat::imageflags::kFiltered, false);
    if (picture != nullptr) picture->SetHandle(0, picture->height / 2.0f);  // points outwards
  }

  void Setup(const GParams& p) override {
    indestructible = 1;
    layer = kProjectileLayer;
    angle = static_cast<float>(Param(p, 0));
    vx = 8 * Cos(angle), vy = 8 * Sin(angle);
  }
  void Update() override { Drift(); }
  int Collides(const LIBImage* other, float ox, float oy, int oFrame, float rotation, float scaleX,
               float scaleY) override {
    if (other != GPlayer::collisionImage) return 0;
    return GEnemy::Collides(other, ox, oy, oFrame, rotation, scaleX, scaleY);
  }
  int ImageFrame() const override { return 0; }
};

namespace {

// The kinds of this file, as rows of the enemy kind table.
const GEnemyKind kRows[] = {
    GEnemyKind::Of<GEnemyCopter>("copter"),
    GEnemyKind::Of<GEnemyGunpod>("gunpod"),
    GEnemyKind::Of<GEnemyGunpodbullet>("gunpodbullet"),
    GEnemyKind::Of<GEnemyIce>("ice"),
    GEnemyKind::Of<GEnemyRailgun>("railgun"),
    GEnemyKind::Of<GEnemyMine>("mine"),
    GEnemyKind::Of<GEnemyMinefrag>("minefrag"),
};

}  // namespace

const GEnemyKindGroup kLanderHazards = kRows;
