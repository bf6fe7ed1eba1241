// The creatures of the odd world's surface: the pogo creature that bounces on its spring along
// its patrol and chases a player who comes near, the angel that hovers at home and swoops on
// him, the spider bobbing on its thread, the dancer that ends every dance with a ring of
// bullets, and the great green head that rises out of the ground once the level is won.
#include <algorithm>
#include <cmath>
#include <cstdlib>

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
#include "world/level_end.h"

using creature::Magnitude;
using creature::Sign;

namespace {

// A frame that swings 0, 1, ..., peak and back down, moving on every `ticks` ticks (the walk
// up starts at `peak`).
int Swing(int age, int ticks, int peak) { return std::abs((age / ticks) % (2 * peak) - peak); }

}  // namespace

// A creature with one picture, upright, that shows the kind's kPain when hit and its kDeath
// when destroyed.
template <typename Kind>
class GWounded : public GEnemy {
 public:
  static inline LIBImage* picture = nullptr;
  static void FreeImages() { picture = nullptr; }
  const LIBImage* Image() const override { return picture; }
  bool Rotates() const override { return false; }
  int OnHit() override {
    creature::Effects(*this, Kind::kPain);
    return 0;
  }
  void OnDestroy() override { creature::Effects(*this, Kind::kDeath); }
};

// ---- pogo: hops 120 pixels every 30 ticks along its patrol; heads for a player close by ----

class GEnemyPogo : public GWounded<GEnemyPogo> {
 public:
  static constexpr int kHop = 30;
  static inline const creature::Burst kPain = {
      Boom::kNone,
      {},
      {{Chunk::kRock, 2, 0.1f, {0, -40}}, {Chunk::kPlate, 1, 0.1f, {0, -40}}},
      {1, 0, -40, -40, 4}};
  static inline const creature::Burst kDeath = {Boom::kThunder,
                                                {},
                                                {{Chunk::kCog, 2, 0.15f, {-40, -40}},
                                                 {Chunk::kCog, 2, 0.15f, {40, -40}},
                                                 {Chunk::kRock, 6, 0.15f, {0, -40}},
                                                 {Chunk::kPlate, 4, 0.15f, {0, -20}}},
                                                {10, 10, -55, -10, 4}};
  float range = 0, accel = 0, vx = 0;

  static void LoadImages(const GParams& p) {
    (void)p;
    picture = creature::LoadBottomCentred(PicturePath(Pic::kPogo));
  }

  void Setup(const GParams& p) override {
    score = 2000, hp = 4;
    range = static_cast<float>(Magnitude(Param(p, 0), 100));
    x += static_cast<float>(Param(p, 1));  // starts away from home and makes for it
    accel = 0.1f * static_cast<float>(creature::Facing(homeX - x));
    vx = 0, frame = 2;
  }
  void Update() override {
    float d = GPlayer::x - x;
    if (d == 0) d = 0.1f;
    if (std::fabs(d) < 220 && std::fabs(GPlayer::y - y) < 130) {
      accel = std::fabs(accel) * static_cast<float>(Sign(d));
    }
    creature::TurnAtEnds(x, homeX, range, accel);
    vx = (vx + accel) * 0.98f;
    x += vx;
    y = homeY - 120 * Sin((age % kHop) * 6.0);
    if (age % kHop == 0) {  // lands and springs off again
      GSound::PlayBoing(x, y);
      GSmoke::Puff(x, y - 15, 0);
    }
    frame = Swing(age, 2, 4);
  }
};

// ---- angel: drifts about its home; swoops on a player inside its range ----

class GEnemyAngel : public GEnemyPictured<GEnemyAngel> {
 public:
  static constexpr Pic kPicture = Pic::kAngel;
  static constexpr float kChest = 35;  // it makes for the man's chest, not his feet
  static inline const creature::Burst kDeath = {Boom::kThunder,
                                                {},
                                                {{Chunk::kRock, 6, 0.15f, {0, -30}},
                                                 {Chunk::kPlate, 4, 0.15f, {0, -30}},
                                                 {Chunk::kPanel, 2, 0.1f, {0, -30}}},
                                                {10, 0, -30, 30, 4}};
  float rangeX = 0, rangeY = 0, vx = 0, vy = 0;

  void Setup(const GParams& p) override {
    score = 1000, hp = 4;
    rangeX = static_cast<float>(Magnitude(Param(p, 0), 100));
    rangeY = static_cast<float>(Magnitude(Param(p, 1), 100));
    vx = vy = 0;
  }
  void Update() override {
    const float px = GPlayer::x, py = GPlayer::y - kChest;
    const bool near = std::fabs(px - homeX) < rangeX && std::fabs(py - homeY) < rangeY;
    float tx = px, ty = py;
    if (!near) {  // a restless point near home
      tx = homeX + Rnd(-rangeX / 3, rangeX / 3);
      ty = homeY + Rnd(-rangeY / 3, rangeY / 3);
    }
    vx = (vx + creature::Toward(tx - x, 0.1f)) * 0.98f;
    vy = (vy + creature::Toward(ty - y, 0.1f)) * 0.98f;
    x += vx, y += vy;
    frame = Swing(age, 2, 3);
    GSound::PlayAngel(x, y, 0);
  }
  bool Rotates() const override { return false; }
  void OnDestroy() override { creature::Effects(*this, kDeath); }
};

// ---- spider: bobs on its thread, lowest at the start of each period ----

class GEnemySpider : public GWounded<GEnemySpider> {
 public:
  static inline const creature::Burst kPain = {
      Boom::kNone,
      {},
      {{Chunk::kRock, 2, 0.1f, {0, 20}}, {Chunk::kPlate, 1, 0.1f, {0, 20}}},
      {1, 0, 20, 20, 4}};
  static inline const creature::Burst kDeath = {
      Boom::kThunder,
      {},
      {{Chunk::kRock, 6, 0.15f, {0, 20}}, {Chunk::kPlate, 4, 0.15f, {0, 20}}},
      {10, 15, 10, 30, 4}};
  float drop = 0;
  int period = 0, phaseOffset = 0;
  float thread = 0;

  // Hung from the middle of its top edge, where the thread ends.
  static void LoadImages(const GParams& p) {
    (void)p;
    picture = LoadPicture(PicturePath(Pic::kSpider), plat::imageflags::kFiltered, false);
    if (picture != nullptr) picture->SetHandle(static_cast<float>(picture->width / 2), 0);
  }

  void Setup(const GParams& p) override {
    score = 1000, hp = 3, layer = 1;
    drop = static_cast<float>(Magnitude(Param(p, 0), 300));
    period = Magnitude(Param(p, 1), 90);
    phaseOffset = Magnitude(Param(p, 2));
    thread = static_cast<float>(Magnitude(Param(p, 3), 600));
  }
  void Update() override {
    const double t = creature::CyclePhase(age, phaseOffset, period);
    y = homeY + drop * (1 - Sin(180 * t));
    if (t == 0) GSound::PlaySpring(x, y);
  }
  // The thread from `thread` pixels above home down into the body, then the spider.
  void Draw(float sx, float sy, float drawAngle) override {
    float topX = x, topY = homeY - thread;
    GCamera::ToScreen(topX, topY);
    // Only the stretch inside the view: a line costs a pixel per pixel of its length.
    const float top = std::max(topY, -1.0f), bottom = std::min(sy + 10, ViewH() + 1);
    if (top < bottom && sx >= -1 && sx <= ViewW() + 1) {
      DrawLine(sx, top, sx, bottom, DrawParams{}.Tinted(64, 64, 0));
    }
    GEnemy::Draw(sx, sy, drawAngle);
  }
  int ImageFrame() const override { return 0; }
};

// ---- dancer: dances on the spot; each 116-tick dance ends with a ring of ten bullets ----

class GEnemyDancer : public GWounded<GEnemyDancer> {
 public:
  static constexpr int kDance = 116, kThrowAt = 84, kBullets = 10;
  static inline const creature::Burst kPain = {
      Boom::kNone,
      {},
      {{Chunk::kRock, 2, 0.1f, {-20, -40}}, {Chunk::kPlate, 1, 0.1f, {-20, -40}}},
      {1, 0, -40, -40, 4, {-20, 0}}};
  static inline const creature::Burst kDeath = {
      Boom::kThunder,
      {},
      {{Chunk::kRock, 6, 0.15f, {-20, -40}}, {Chunk::kPlate, 4, 0.15f, {-20, -40}}},
      {10, 15, -80, -10, 4, {-20, 0}}};

  static void LoadImages(const GParams& p) {
    (void)p;
    picture = creature::LoadBottomCentred(PicturePath(Pic::kDancer));
    LoadKind("bullet", {0});
  }

  void Setup(const GParams& p) override {
    (void)p;
    score = 3000, hp = 10;
  }
  // Frame 0 is the pose with the arms thrown up: it roars at each one, and at the end of the
  // dance holds it while the ring flies out.
  void Update() override {
    const int c = age % kDance;
    if (c < kThrowAt) {
      frame = Swing(c, 3, 4);
      if (frame == 0) GSound::PlayRoar(x, y, 6, 0);
    } else if (c == kThrowAt) {
      frame = 0;
      GSound::PlayRoar(x, y, 7, 0);
      GSound::PlayEnemyBullet(x, y);
      for (int i = 0; i < kBullets; ++i) {
        const double a = 360.0 / kBullets * i;
        const int bx = static_cast<int>(8 * Cos(a)), by = static_cast<int>(8 * Sin(a));
        SpawnChild("bullet", x - 8, y - 40, {bx, by, 1});
      }
    }
  }
};

// ---- greenheadend: buried at the end of the level; rises when the level is complete ----

class GEnemyGreenheadend : public GEnemy {
 public:
  static constexpr int kRiseAfter = 40, kRoarAt = 50;
  static constexpr float kRiseSpeed = 10;
  static inline LIBImage* picture = nullptr;
  int timer = 0;  // 0 until the level is won, then ticks since (held once past the roar)

  static void LoadImages(const GParams& p) {
    (void)p;
    picture = creature::LoadBottomCentred(PicturePath(Pic::kGreenhead, 2), true);
  }
  static void FreeImages() { picture = nullptr; }

  void Setup(const GParams& p) override {
    (void)p;
    indestructible = 1, layer = 1;
    if (picture != nullptr) y += static_cast<float>(picture->height);  // wholly underground
    timer = 0;
  }
  void Update() override {
    if (GLevelEnd::state.levelCompleteTicks != 0 || GLevelEnd::state.endTicks != 0)
      timer = std::max(1, timer);
    if (timer == 0) return;
    if (timer <= kRoarAt) ++timer;
    if (timer > kRiseAfter) y = std::max(homeY, y - kRiseSpeed);
    if (timer == kRoarAt) GSound::PlayRoar(x, y - 200, 1, 0);
  }
  void Draw(float sx, float sy, float drawAngle) override {
    if (timer > 0) GEnemy::Draw(sx, sy, drawAngle);
  }
  // Scenery, not a foe: nothing touches it.
  int Shapes(GEnemyShape out[kMaxShapes]) const override {
    (void)out;
    return 0;
  }
  const LIBImage* Image() const override { return picture; }
  bool Rotates() const override { return false; }
  int ImageFrame() const override { return 0; }
};

namespace {

// The kinds of this file, as rows of the enemy kind table.
const GEnemyKind kRows[] = {
    GEnemyKind::Of<GEnemyPogo>("pogo"),
    GEnemyKind::Of<GEnemyAngel>("angel"),
    GEnemyKind::Of<GEnemySpider>("spider"),
    GEnemyKind::Of<GEnemyDancer>("dancer"),
    GEnemyKind::Of<GEnemyGreenheadend>("greenheadend"),
};

}  // namespace

const GEnemyKindGroup kOddWorldCreatures = kRows;
