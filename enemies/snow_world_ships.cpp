// The craft of the snow world: the armoured big ship that shadows the player from above, the
// snow boss that sways across the top of the shooter level bombarding the player with ice and
// rockets, and the dome ship that guards a box of the lander level. The big ship and the boss
// show their damage in stages: when the hit points come down to a stage's value exactly, the
// next picture shows with a burst, and smoke rises from the wounds each stage opens.
#include <algorithm>
#include <cmath>
#include <vector>

#include "effects/smoke.h"
#include "enemies/creature_kit.h"
#include "enemies/enemy.h"
#include "engine/image.h"
#include "engine/random.h"
#include "player/player.h"
#include "world/camera.h"
#include "world/level_end.h"

using creature::Shower;
using creature::Sign;
using creature::Wear;

// A craft that shows its damage stage in `frame`, one picture per stage, unturned.
template <typename Base>
class GArmoured : public Base {
 public:
  bool Rotates() const override { return false; }
  int ImageFrame() const override { return 0; }
  // Called for every point of damage, so a stage is passed through exactly once.
  int OnHit() override {
    creature::Crack(*this, Damage());
    return 0;
  }
  void OnDestroy() override { creature::Effects(*this, Damage().death); }

 protected:
  virtual const Wear& Damage() const = 0;
  // Every other tick a puff from each wound the damage has opened.
  void Smoke() const { creature::Smoke(*this, Damage().vents); }
};

// ---- bship: shadows the player from above for ten seconds, firing down, then sinks away ----

namespace {

const Wear kBigShipWear = {{{75, 1}, {50, 2}, {25, 3}},
                           {Boom::kPop,
                            {},
                            {{Chunk::kGirder, 4, 0.25f, {0, -40}},
                             {Chunk::kGirder, 4, 0.25f, {0, 40}},
                             {Chunk::kCog, 2, 0.2f, {-20, 0}},
                             {Chunk::kCog, 2, 0.2f, {20, 0}}}},
                           {Boom::kBang,
                            {{0, 0}},
                            {{Chunk::kGirder, 5, 0.35f, {0, -40}},
                             {Chunk::kGirder, 5, 0.35f, {0, 40}},
                             {Chunk::kCog, 3, 0.25f, {-20, 0}},
                             {Chunk::kCog, 3, 0.25f, {20, 0}},
                             {Chunk::kPanel, 2, 0.2f, {0, 0}}}},
                           {{75, {-10, -35}, -1},
                            {75, {20, -45}, 1},
                            {50, {-30, -30}, -1},
                            {50, {0, 65}, 1},
                            {25, {-15, 20}, -1}}};
constexpr int kShadowTicks = 300;  // then it sinks away

}  // namespace

class GEnemyBship : public GArmoured<GEnemyNumbered<GEnemyBship, 4>> {
 public:
  static constexpr Pic kPictures = Pic::kBship;
  float vx = 0, vy = 0;

  static void LoadImages(const GParams& p) {
    GEnemyNumbered::LoadImages(p);
    LoadKind("bullet");
  }

  void Setup(const GParams& p) override {
    (void)p;
    score = 5000, hp = 100, frame = 0;
    vx = vy = 0;
  }
  // It seeks the height 300 pixels above the player, but no higher than 90 pixels below the
  // top of the view.
  void Update() override {
    vx += 0.2f * static_cast<float>(Sign(GPlayer::x - x));
    if (age < kShadowTicks) {
      const float height = std::max(GCamera::state.cameraY + 90, GPlayer::y - 300);
      vy += 0.15f * static_cast<float>(Sign(height - y));
    } else {
      vy += 0.15f;
    }
    vx *= 0.95f, vy *= 0.95f;
    x += vx, y += vy;
    y += GCamera::state.cameraDY;
    if (age > 60 && age % 15 == 0 && std::fabs(GPlayer::x - x) < 200 && GPlayer::y - y > 50)
      SpawnChild("bullet", x - 6, y - 2, {0, 10});
    Smoke();
    if (y > GCamera::state.cameraY + ViewH() + 192) Remove(this);
  }
  const LIBImage* Image() const override { return Picture(frame); }

 protected:
  const Wear& Damage() const override { return kBigShipWear; }
};

// ---- snowboss: sways across the top of the view dropping ice and rockets; weapon pods drift
// down to help the player ----

namespace {

std::vector<Shower> StageDebris(float scale, float coreScale) {
  return {{Chunk::kCog, 6, scale, {-60, -90}},
          {Chunk::kCog, 6, scale, {60, -90}},
          {Chunk::kCog, 6, scale, {0, -140}},
          {Chunk::kCog, 6, scale, {0, -50}},
          {Chunk::kGirder, 6, coreScale, {0, -50}}};
}
const Wear kSnowBossWear = {
    {{900, 1}, {600, 2}, {300, 3}},
    {Boom::kBang, {{-60, -90}, {60, -90}}, StageDebris(0.4f, 0.3f)},
    {Boom::kRumble, {{-60, -90}, {60, -90}, {0, -50}}, StageDebris(0.5f, 0.4f)},
    {{900, {-30, -130}, -1}, {600, {65, -45}, 1}, {300, {-95, -75}, -1}, {300, {15, -90}, 1}}};
constexpr int kEntryTicks = 90;
constexpr int kFlashTicks = 3;
constexpr int kPodPickup = 4;

}  // namespace

class GEnemySnowboss : public GArmoured<GEnemy> {
 public:
  static inline LIBImage* pictures[4] = {};
  int entryTimer = 0;
  float phase = 0;
  int shotTimer = 0;
  int flash = 0;

  static void LoadImages(const GParams& p) {
    (void)p;
    for (int n = 1; n <= 4; ++n)
      pictures[n - 1] = creature::LoadBottomCentred(PicturePath(Pic::kSnowboss, n), true);
    LoadKind("rocket");
    LoadKind("ice");
    LoadKind("weaponpod");
  }
  static void FreeImages() { std::fill(std::begin(pictures), std::end(pictures), nullptr); }

  void Setup(const GParams& p) override {
    (void)p;
    score = 40000, hp = 1200, frame = 0;
    entryTimer = kEntryTicks, phase = 0, shotTimer = 0, flash = 0;
  }
  void Update() override {
    flash = std::max(0, flash - 1);
    y += GCamera::state.cameraDY;  // it keeps its place on the scrolling screen
    if (!creature::Descend(*this, entryTimer)) Fight();
    Smoke();
    creature::ReleasePod(*this, kPodPickup);
  }
  // The picture, and while a hit flashes, the same once more in light blending.
  void Draw(float sx, float sy, float drawAngle) override {
    (void)drawAngle;
    creature::DrawLit(Image(), sx, sy, 0, flash > 0);
  }
  const LIBImage* Image() const override { return pictures[std::clamp(frame, 0, 3)]; }
  int OnHit() override {
    flash = kFlashTicks;
    return GArmoured::OnHit();
  }
  void OnDestroy() override {
    GArmoured::OnDestroy();
    GLevelEnd::LevelComplete(GPlayer::x, GPlayer::y);
  }

 protected:
  const Wear& Damage() const override { return kSnowBossWear; }

 private:
  // Sways 200 pixels either side of home and bobs; ice falls on a player below every 60
  // ticks, and rockets leave its left and right launchers in turn every 60.
  void Fight() {
    phase += 1;
    x = homeX + 200 * Sin(2 * phase);
    y += 2.5f * Sin(3 * phase);
    shotTimer += 1;
    if (shotTimer % 60 == 30 && std::fabs(GPlayer::x - x) < 250) {
      const int size = Rand(4, 5);
      SpawnChild("ice", x + 20, y - 10, {size, 5, 0, 1});
    }
    if (shotTimer % 120 == 0) SpawnChild("rocket", x - 90, y - 40, {0, 8, 1});
    if (shotTimer % 120 == 60) SpawnChild("rocket", x + 110, y - 35, {0, 8, 1});
  }
};

// ---- domeship: guards a box round its home, chasing the player inside it and firing sideways;
// it moves along one axis at a time ----

class GEnemyDomeship : public GEnemyPictured<GEnemyDomeship> {
 public:
  static constexpr Pic kPicture = Pic::kDomeship;
  static constexpr int kLeft = 0, kRight = 4;  // the frames that face fully left and right
  static constexpr float kNear = 10;           // close enough on an axis to switch to the other
  static inline const creature::Burst kDeath = {Boom::kBang,
                                                {{}},
                                                {{Chunk::kCog, 5, 0.2f},
                                                 {Chunk::kPlate, 2, 0.15f},
                                                 {Chunk::kRock, 2, 0.15f},
                                                 {Chunk::kGirder, 1, 0.15f}}};
  float boxLeft = 0, boxRight = 0, boxUp = 0, boxDown = 0, vx = 0, vy = 0;
  int axis = 0;  // 0 moving sideways, 1 up or down

  static void LoadImages(const GParams& p) {
    GEnemyPictured::LoadImages(p);
    LoadKind("bullet");
  }

  void Setup(const GParams& p) override {
    boxLeft = std::fabs(static_cast<float>(Param(p, 0)));
    boxRight = std::fabs(static_cast<float>(Param(p, 1)));
    boxUp = std::fabs(static_cast<float>(Param(p, 2)));
    boxDown = std::fabs(static_cast<float>(Param(p, 3)));
    vx = vy = 0, axis = 0;
    frame = boxLeft <= boxRight ? kRight : kLeft;
  }
  void Update() override {
    float tx = homeX - x, ty = homeY - y;
    if (PlayerInBox()) {
      tx = GPlayer::x - x, ty = GPlayer::y - y;
      if (age % 60 == 0) Fire();
    }
    axis == 0 ? Slide(tx) : Climb(ty);
    vx *= 0.93f, vy *= 0.93f;
    x += vx, y += vy;
    if (age % 3 == 0) frame = std::clamp(frame + Sign(tx), kLeft, kRight);  // one step a turn
  }
  bool Rotates() const override { return false; }
  void OnDestroy() override { creature::Effects(*this, kDeath); }

 private:
  bool PlayerInBox() const {
    const float ox = GPlayer::x - homeX, oy = GPlayer::y - homeY;
    return -boxLeft < ox && ox < boxRight && -boxUp < oy && oy < boxDown;
  }
  // Only when fully turned to a side.
  void Fire() const {
    if (frame == kLeft) SpawnChild("bullet", x - 40, y + 10, {-8, 0});
    if (frame == kRight) SpawnChild("bullet", x + 40, y + 10, {8, 0});
  }
  // Sideways with a thruster puff every third tick behind it.
  void Slide(float tx) {
    if (std::fabs(tx) < kNear) {
      axis = 1;
      return;
    }
    const float side = static_cast<float>(Sign(tx));
    vx += 0.2f * side;
    if (age % 3 == 0) {
      const float pvy = Rnd(-1, 1);
      GSmoke::Create(GSmoke::kEngine, x - 2 - 40 * side, y, -2 * side, pvy);
    }
  }
  // Up or down, with a puff from the belly every third tick while it climbs.
  void Climb(float ty) {
    if (std::fabs(ty) < kNear) {
      axis = 0;
      return;
    }
    vy += 0.2f * static_cast<float>(Sign(ty));
    if (age % 3 == 0 && ty < 0) {
      const float pvx = Rnd(-1, 1);
      GSmoke::Create(GSmoke::kEngine, x, y + 28, pvx, 2);
    }
  }
};

namespace {

// The kinds of this file, as rows of the enemy kind table.
const GEnemyKind kRows[] = {
    GEnemyKind::Of<GEnemyBship>("bship"),
    GEnemyKind::Of<GEnemySnowboss>("snowboss"),
    GEnemyKind::Of<GEnemyDomeship>("domeship"),
};

}  // namespace

const GEnemyKindGroup kSnowWorldShips = kRows;
