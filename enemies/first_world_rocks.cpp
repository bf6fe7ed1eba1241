// The drifting rocks of the first worlds' shooter levels: tumbling meteors that smash each
// other, floating islands (the biggest carries a gun) and the rock with a turret that tracks
// the player.
#include <algorithm>
#include <cmath>

#include "enemies/creature_kit.h"
#include "enemies/enemy.h"
#include "engine/draw_params.h"
#include "engine/image.h"
#include "engine/platform/video.h"
#include "engine/random.h"
#include "player/player.h"
#include "world/camera.h"
#include "world/level.h"

namespace {

// Whether a rock moving by (vx, vy) is more than 100 pixels beyond the view edge it moves
// towards (each axis by itself).
bool PastLeadingEdge(float x, float y, float vx, float vy, float viewW, float viewH) {
  const float left = GCamera::state.cameraX, top = GCamera::state.cameraY;
  if (vx < 0 ? x < left - 100 : x > left + viewW + 100) return true;
  return vy < 0 ? y < top - 100 : y > top + viewH + 100;
}

// p - 1 kept far from the int limits (any size outside the table is a random one).
int ShapeIndex(int p) { return static_cast<int>(std::clamp<long long>(p - 1LL, -1000, 1000)); }

}  // namespace

// A rock of one of several shapes that drifts at a fixed velocity and leaves the way it goes.
template <typename Kind, int N>
class GDriftingRock : public GEnemyNumbered<Kind, N> {
 public:
  float vx = 0, vy = 0, spin = 0;

  const LIBImage* Image() const override { return this->Picture(this->frame); }
  int ImageFrame() const override { return 0; }

 protected:
  void Drift() { this->x += vx, this->y += vy; }
  void LeaveWhenPast() {
    if (PastLeadingEdge(this->x, this->y, vx, vy, GEnemy::ViewW(), GEnemy::ViewH())) {
      GEnemy::Remove(this);
    }
  }
};

// ---- meteor: four sizes; two meteors of different velocities destroy each other ----

class GEnemyMeteor : public GDriftingRock<GEnemyMeteor, 4> {
 public:
  static constexpr Pic kPictures = Pic::kMeteor;

  void Setup(const GParams& p) override {
    frame = ShapeIndex(Param(p, 0));
    hp = 2 * std::max(1, 4 - frame);
    if (frame < 0 || frame > 3) frame = Rand(0, 3);
    score = 100;
    vx = static_cast<float>(Param(p, 1));
    vy = static_cast<float>(Param(p, 2));
    angle = 30 * x + 10 * y;
    spin = (std::fmod(angle + x + y, 200.0f) - 100) / 100;
  }
  void Update() override {
    Drift();
    angle += spin;
    if (GEnemy* other = FirstStruck()) {
      Destroy(this);
      Destroy(other);
      return;
    }
    LeaveWhenPast();
  }
  void OnDestroy() override {
    const int n = std::max(1, 4 - frame);
    const float spread = 8.0f * n;
    creature::Effects(*this, {Boom::kPop,
                              {},
                              {{Chunk::kRock, 2 * n + 2, 0.1f + 0.05f * n}},
                              {2 * n + 1, spread, -spread, spread}});
  }

 private:
  // The first other active meteor of another velocity, within 200 pixels, that this one
  // touches.
  GEnemy* FirstStruck() const {
    static const int kMeteor = KindOf("meteor");
    const LIBImage* mine = Image();
    if (mine == nullptr) return nullptr;
    const GBox reach = ImageBox(mine, x, y, angle, 1, 1);
    return state.list.Find([&](GEnemy& e) {
      if (&e == this || e.kind != kMeteor || e.active != 1 || e.gone) return false;
      const auto& m = static_cast<const GEnemyMeteor&>(e);
      if (m.vx == vx && m.vy == vy) return false;
      if (std::fabs(e.x - x) > 200 || std::fabs(e.y - y) > 200) return false;
      if (!e.Box().Meets(reach)) return false;
      return e.Collides(mine, x, y, 0, angle, 1, 1) != 0;
    });
  }
};

// ---- island: five shapes; shape 1 is big and carries a gun that turns with it ----

class GEnemyIsland : public GDriftingRock<GEnemyIsland, 5> {
 public:
  static constexpr Pic kPictures = Pic::kIsland;
  static inline const creature::Burst kDeath = {
      Boom::kPop, {}, {{Chunk::kPanel, 5, 0.25f}, {Chunk::kRock, 3, 0.25f}}, {7, 20, -20, 20}};
  static inline const creature::Burst kBigDeath = {
      Boom::kPop, {{}}, {{Chunk::kPanel, 5, 0.25f}, {Chunk::kRock, 3, 0.25f}}};

  static void LoadImages(const GParams& p) {
    GDriftingRock::LoadImages(p);
    LoadKind("bullet");
  }
  void Setup(const GParams& p) override {
    frame = ShapeIndex(Param(p, 0));
    if (frame < 0 || frame > 4) frame = Rand(0, 4);
    vx = static_cast<float>(Param(p, 1));
    vy = static_cast<float>(Param(p, 2));
    score = Big() ? 2000 : 200;
    hp = Big() ? 20 : 5;
    angle = 10 * y + 30 * x;
    spin = std::fmod(y / 7 + 3 * x, 29.0f) - 14;
    if (spin >= -2 && spin <= 2) spin *= 4;
    spin *= Big() ? 0.2f : 0.08f;
  }
  void Update() override {
    angle += spin;
    Drift();
    if (Big() && age % 20 == 0) {
      const float a = angle + 43;
      const float c = Cos(a), s = Sin(a);
      SpawnChild("bullet", x + 80 * c, y + 80 * s,
                 {static_cast<int>(8 * c), static_cast<int>(8 * s)});
    }
    LeaveWhenPast();
  }
  void OnDestroy() override { creature::Effects(*this, Big() ? kBigDeath : kDeath); }

 private:
  bool Big() const { return frame == 0; }
};

// ---- meteorgun: a drifting rock whose turret tracks the player ----

class GEnemyMeteorgun : public GEnemy {
 public:
  static inline const creature::Burst kDeath = {
      Boom::kBang, {{}}, {{Chunk::kRock, 6, 0.25f}}, {6, 24, -24, 24}};
  static inline LIBImage* rock = nullptr;
  static inline LIBImage* gun = nullptr;
  float rockAngle = 0, vx = 0, vy = 0;

  static void LoadImages(const GParams& p) {
    (void)p;
    rock = LoadPicture(PicturePath(Pic::kMeteorgunrock), plat::imageflags::kFiltered);
    gun = LIBImage::LoadTiledImage(PicturePath(Pic::kMeteorgun), plat::imageflags::kFiltered);
    if (gun != nullptr) gun->SetHandle(31, 31);
    LoadKind("bullet");
  }
  static void FreeImages() { rock = gun = nullptr; }

  void Setup(const GParams& p) override {
    score = 2500, hp = 30;
    vx = static_cast<float>(Param(p, 0));
    vy = static_cast<float>(Param(p, 1));
    rockAngle = 30 * y + 10 * x;
    angle = 0;
    frame = 0;
  }
  void Update() override {
    x += vx, y += vy;
    Aim();
    // Every gun of the level fires on the same ticks.
    if (GLevel::state.levelTick % 30 == 0) {
      const float s = Sin(angle), c = Cos(angle);
      SpawnChild("bullet", x - 85 * s, y + 85 * c,
                 {-static_cast<int>(8 * s), static_cast<int>(8 * c)});
    }
    if (PastLeadingEdge(x, y, vx, vy, ViewW(), ViewH())) Remove(this);
  }
  void Draw(float sx, float sy, float drawAngle) override {
    DrawImage(rock, sx, sy, 0, DrawParams{}.Turned(rockAngle));
    DrawImage(gun, sx, sy, 0, DrawParams{}.Turned(drawAngle));
  }
  int Shapes(GEnemyShape out[kMaxShapes]) const override {
    out[0] = GEnemyShape{rock, x, y, 0, rockAngle};
    out[1] = GEnemyShape{gun, x, y, 0, angle};
    return 2;
  }
  void OnDestroy() override { creature::Effects(*this, kDeath); }

 private:
  // Turns the gun (0 down, 90 to the left) towards the player by at most 1.5 degrees a tick.
  void Aim() {
    float ex = GPlayer::x - x, ey = GPlayer::y - y;
    if (ex == 0) ex = 0.1f;
    if (ey == 0) ey = 0.1f;
    const float target = std::fmod(Atan2(-ex, ey) + 720, 360.0f);
    float d = target - std::fmod(angle + 720, 360.0f);
    if (d >= 180) d -= 360;
    if (d < -180) d += 360;
    angle += std::clamp(d, -1.5f, 1.5f);
  }
};

namespace {

// The kinds of this file, as rows of the enemy kind table.
const GEnemyKind kRows[] = {
    GEnemyKind::Of<GEnemyMeteor>("meteor"),
    GEnemyKind::Of<GEnemyIsland>("island"),
    GEnemyKind::Of<GEnemyMeteorgun>("meteorgun"),
};

}  // namespace

const GEnemyKindGroup kFirstWorldRocks = kRows;
