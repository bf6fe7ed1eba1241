// The creatures of the jungle surface: the monkey in his tree with the coconuts he throws, the
// insect that homes on the player, parrots (flapping about their roost, or hatched from an egg
// and flying off), the giant parrot on its perch with its eggs and seeds, the looping worm, and
// the great green head buried in the ground that fights with four tentacles.
#include <algorithm>
#include <climits>
#include <cmath>

#include "enemies/creature_kit.h"
#include "enemies/enemy.h"
#include "engine/draw_params.h"
#include "engine/image.h"
#include "engine/platform/video.h"
#include "engine/random.h"
#include "player/player.h"
#include "player/walker.h"
#include "services/gsound.h"
#include "world/camera.h"

using creature::Chance;
using creature::Sign;

namespace {

// The pictures that stand for the player's own body in collision tests.
bool IsPlayerBody(const LIBImage* image) {
  if (image == nullptr) return false;
  if (image == GPlayer::collisionImage || image == GPlayer::bodyImage) return true;
  return std::find(std::begin(GWalker::pictures.images), std::end(GWalker::pictures.images),
                   image) != std::end(GWalker::pictures.images);
}

}  // namespace

// ---- monkey: sits in a tree and throws coconuts at the player ----

class GEnemyMonkey : public GEnemyPictured<GEnemyMonkey> {
 public:
  static constexpr Pic kPicture = Pic::kMonkey;
  static inline const creature::Burst kPain = {
      Boom::kNone, {}, {{Chunk::kRock, 2, 0.1f}, {Chunk::kPlate, 1, 0.1f}}, {1, 0, 0, 0, 4}};
  static inline const creature::Burst kDeath = {
      Boom::kNone, {}, {{Chunk::kRock, 5, 0.15f}, {Chunk::kPlate, 2, 0.15f}}, {7, 5, -5, 5, 4}};
  int throwTimer = 0;

  static void LoadImages(const GParams& p) {
    GEnemyPictured::LoadImages(p);
    LoadKind("coconut", {0});
  }
  void Setup(const GParams& p) override {
    score = 1000, hp = 2;
    if (Param(p, 0) != 0) layer = 1;
    throwTimer = 0;
  }
  void Update() override {
    if (throwTimer == 0) {
      if (age % 60 == 0 && std::fabs(GPlayer::x - x) < 280 && GPlayer::y - y > -50) Throw();
    } else if (++throwTimer == 15) {
      throwTimer = 0;
      GSound::PlayMonkey(x, y, Rand(0, 3));  // chatter; 0 is silent
    }
    frame = std::clamp(throwTimer / 3, 0, 2);
  }
  bool Rotates() const override { return false; }
  int OnHit() override {
    creature::Effects(*this, kPain);
    return 0;
  }
  void OnDestroy() override {
    GSound::PlayMonkey(x, y, 4);
    creature::Effects(*this, kDeath);
  }

 private:
  // Lobbed at 14 up, sideways by a thirtieth of the distance to the player.
  void Throw() {
    throwTimer = 1;
    const int vx = Pixel(std::floor((GPlayer::x - x) * 0.033 + 0.5));
    SpawnChild("coconut", x - 5, y + 10, {vx, -14});
  }
};

// ---- coconut: falls with drag and cracks on the ground ----

class GEnemyCoconut : public GEnemyPictured<GEnemyCoconut> {
 public:
  static constexpr Pic kPicture = Pic::kCoconut;
  static inline const creature::Burst kDeath = {
      Boom::kNone, {}, {{Chunk::kRock, 4, 0.13f}}, {5, 0, 0, 0}};
  float vx = 0, vy = 0;

  void Setup(const GParams& p) override {
    hp = 1;
    vx = static_cast<float>(Param(p, 0));
    vy = static_cast<float>(Param(p, 1));
    angle = 0, frame = 0;
  }
  void Update() override {
    vy += 1;
    vx *= 0.98f, vy *= 0.95f;
    vy = std::min(vy, 10.0f);
    x += vx, y += vy;
    angle += 2 * vx;
    creature::Landed(*this);
  }
  void OnDestroy() override {
    GSound::PlayCrack(x, y);
    creature::Effects(*this, kDeath);
  }
};

// ---- bug: homes on the player near its home, drifts back otherwise ----

class GEnemyBug : public GEnemy {
 public:
  static inline const creature::Burst kDeath = {
      Boom::kThunder,
      {},
      {{Chunk::kCog, 2, 0.15f}, {Chunk::kPlate, 1, 0.15f}, {Chunk::kGirder, 2, 0.15f}},
      {5, 0, 0, 0, 4}};
  static inline LIBImage* body = nullptr;
  static inline LIBImage* wings = nullptr;
  float range = 0, vx = 0, vy = 0;

  static void LoadImages(const GParams& p) {
    (void)p;
    body = LoadPicture(PicturePath(Pic::kBug), plat::imageflags::kFiltered);
    wings = LoadPicture(PicturePath(Pic::kBugwings), plat::imageflags::kFiltered);
  }
  static void FreeImages() { body = wings = nullptr; }

  void Setup(const GParams& p) override {
    score = 500;
    range = Param(p, 0) != 0 ? static_cast<float>(Param(p, 0)) : 300;
    vx = vy = 0;
  }
  void Update() override {
    const float px = GPlayer::x, py = GPlayer::y - 35;
    const bool near = std::fabs(px - homeX) + std::fabs(py - homeY) < range;
    const float tx = (near ? px : homeX) + Rnd(-8, 8);
    const float ty = (near ? py : homeY) + Rnd(-8, 8);
    vx = (vx + Pull(tx - x)) * 0.95f;
    vy = (vy + Pull(ty - y)) * 0.95f;
    x += vx, y += vy;
    frame = x < GPlayer::x ? 1 : 0;  // faces the player
    GSound::PlayInsect(x, y);
  }
  void Draw(float sx, float sy, float drawAngle) override {
    (void)drawAngle;
    DrawImage(body, sx, sy, frame, DrawParams{});
    DrawImage(wings, sx, sy, age % 3 + 3 * frame, DrawParams{}.Faded(0.5f));
  }
  int Shapes(GEnemyShape out[kMaxShapes]) const override {
    out[0] = GEnemyShape{body, x, y, frame, 0};
    out[1] = GEnemyShape{wings, x, y, 3 * frame, 0};
    out[2] = GEnemyShape{wings, x, y, 3 * frame + 2, 0};
    return 3;
  }
  void OnDestroy() override { creature::Effects(*this, kDeath); }

 private:
  // Steady acceleration towards the target, whatever its distance.
  static float Pull(float d) { return d / (std::fabs(d) + 1) * 0.18f; }
};

// ---- parrot: flaps about inside a box round its home, or flies straight off ----

class GEnemyParrot : public GEnemyPictured<GEnemyParrot> {
 public:
  static constexpr Pic kPicture = Pic::kParrot;
  static constexpr int kFacingRight = 6;  // frames 0-5 face left, 6-11 right
  static inline const creature::Burst kDeath = {Boom::kThunder,
                                                {},
                                                {{Chunk::kPanel, 4, 0.2f},
                                                 {Chunk::kRock, 1, 0.15f},
                                                 {Chunk::kCog, 1, 0.15f},
                                                 {Chunk::kGirder, 1, 0.15f}},
                                                {5, 10, 0, 0, 4}};
  float scale = 1, rangeX = 0, rangeY = 0, vx = 0, vy = 0, ax = 0, ay = 0;
  int flyThrough = 0;

  void Setup(const GParams& p) override {
    score = 500;
    scale = (std::fabs(static_cast<float>(Param(p, 0))) + 2) / 4;
    rangeX = std::fabs(static_cast<float>(Param(p, 1)));
    rangeY = std::fabs(static_cast<float>(Param(p, 2)));
    flyThrough = Param(p, 3) != 0 ? 1 : 0;
    vx = vy = 0;
    ax = 0.3f, ay = 0.2f;
    if (flyThrough != 0) {
      score = 0;
      ax = static_cast<float>(Param(p, 1)) / 100;
      ay = static_cast<float>(Param(p, 2)) / 100;
    }
  }
  void Update() override {
    if (flyThrough == 0) {
      Bounce(x, homeX, rangeX, ax);
      Bounce(y, homeY, rangeY, ay);
    } else if (OffView(128)) {
      Remove(this);
      return;
    }
    vx = (vx + ax) * 0.95f;
    vy = (vy + ay) * 0.95f;
    x += vx, y += vy;
    const int flap = (age / 2) % 7;
    frame = (flap == 6 ? 2 : flap) + Facing();
    if (age % 40 == 0 && Chance(0.3f)) GSound::PlaySquawk(x, y, Rand(1, 4));
  }
  void Draw(float sx, float sy, float drawAngle) override {
    (void)drawAngle;
    DrawImage(picture, sx, sy, frame, DrawParams{}.Scaled(scale));
  }
  // The body against the player's body; against shots the wings up and down, so a shot finds
  // the bird wherever its wings are.
  int Collides(const LIBImage* other, float ox, float oy, int oFrame, float rotation, float scaleX,
               float scaleY) override {
    if (picture == nullptr || other == nullptr) return 0;
    const auto test = [&](int f) {
      return ImagesOverlap(picture, std::trunc(x), std::trunc(y), f, 0, scale, scale, other, ox, oy,
                           oFrame, rotation, scaleX, scaleY) != 0;
    };
    if (IsPlayerBody(other)) return test(frame) ? 1 : 0;
    return test(Facing()) || test(Facing() + 5) ? 1 : 0;
  }
  GBox Box() const override { return ImageBox(picture, x, y, 0, scale, scale); }
  void OnDestroy() override {
    GSound::PlaySquawk(x, y, 2);
    creature::Effects(*this, kDeath);
  }

 private:
  int Facing() const { return ax > 0 ? kFacingRight : 0; }
  // The acceleration turns back towards home once the bird is out of its range.
  static void Bounce(float at, float home, float reach, float& a) {
    if (at < home - reach) a = std::fabs(a);
    if (at > home + reach) a = -std::fabs(a);
  }
};

// ---- bigparrot: a giant on its perch; drops eggs on a player below, spits seeds to its left
// ----

class GEnemyBigparrot : public GEnemyNumbered<GEnemyBigparrot, 3> {
 public:
  static constexpr Pic kPictures = Pic::kBigparrot;
  int noSeeds = 0, noEggs = 0, squawkTimer = 0, eggTimer = 0, spitTimer = 0;

  static void LoadImages(const GParams& p) {
    (void)p;
    for (int n = 1; n <= 3; ++n)
      pictures[n - 1] = creature::LoadBottomCentred(PicturePath(kPictures, n), true);
    LoadKind("egg", {0});
    LoadKind("seed", {0});
  }
  void Setup(const GParams& p) override {
    indestructible = 1;
    noSeeds = Param(p, 0) != 0 ? 1 : 0;
    noEggs = Param(p, 1) != 0 ? 1 : 0;
    squawkTimer = eggTimer = spitTimer = 0;
  }
  void Update() override {
    const float d = GPlayer::x - x;
    Squawk();
    if (noEggs == 0) DropEgg(d);
    if (noSeeds == 0) Spit(d);
  }
  void Draw(float sx, float sy, float drawAngle) override {
    (void)drawAngle;
    DrawImage(Picture(frame), sx, sy, 0, DrawParams{});
  }
  // Shots fly past it and it hurts nobody.
  int Shapes(GEnemyShape out[kMaxShapes]) const override {
    (void)out;
    return 0;
  }

 private:
  void Squawk() {
    if (squawkTimer == 0) {
      frame = 0;
      if (age % 30 == 0 && Chance(0.3f)) {
        GSound::PlaySquawk(x, y, Rand(1, 4));
        squawkTimer = 10;
      }
    } else {
      frame = 1;
      squawkTimer = std::max(0, squawkTimer - 1);
    }
  }
  void DropEgg(float d) {
    if (eggTimer == 0 && std::fabs(d) < 160) {
      SpawnChild("egg", x - 8, y - 32, {0});
      GSound::PlayWhoosh(x, y);
      eggTimer = 90;
    } else {
      eggTimer = std::max(0, eggTimer - 1);
    }
  }
  // Three seeds at three speeds to the left, then a rest of 60 ticks.
  void Spit(float d) {
    if (spitTimer == 0 && squawkTimer == 0 && d > -280 && d < -160) {
      for (int speed : {-12, -7, -2}) SpawnChild("seed", x - 32, y - 140, {speed, 0});
      GSound::PlayRasp(x, y);
      spitTimer = 1;
    }
    if (spitTimer == 0) return;
    spitTimer += 1;
    if (spitTimer < 10) frame = 2;  // beak open
    if (spitTimer > 59) spitTimer = 0;
  }
};

// ---- egg: dropped by the big parrot; hatches a parrot when it breaks ----

class GEnemyEgg : public GEnemyPictured<GEnemyEgg> {
 public:
  static constexpr Pic kPicture = Pic::kEgg;
  static inline const creature::Burst kDeath = {
      Boom::kThunder, {}, {{Chunk::kGirder, 5, 0.2f}}, {5, 0, 0, 0}};
  float vy = 0;

  static void LoadImages(const GParams& p) {
    GEnemyPictured::LoadImages(p);
    LoadKind("parrot", {0});
  }
  void Setup(const GParams& p) override {
    (void)p;
    layer = 1;
    angle = 0, vy = 0, frame = 0;
  }
  void Update() override {
    vy = std::min((vy + 1) * 0.95f, 7.0f);
    y += vy;
    creature::Landed(*this);
  }
  // The chick flies off towards the player's side and upwards.
  void OnDestroy() override {
    const int side = Sign(GPlayer::x - x);
    SpawnChild("parrot", x, y - 8, {1, side * 30, Rand(-20, -5), 1});
    GSound::PlayCrack(x, y);
    creature::Effects(*this, kDeath);
  }
};

// ---- worm: loops along the ground between homeX - range and homeX + range ----

class GEnemyWorm : public GEnemy {
 public:
  static constexpr int kFrames = 9;
  static constexpr int kTurnFrame = 4;  // the loop gathered up: the only point it turns at
  static inline const creature::Burst kDeath = {Boom::kThunder,
                                                {},
                                                {{Chunk::kPanel, 10, 0.15f, {0, -40}},
                                                 {Chunk::kRock, 3, 0.15f, {0, -40}},
                                                 {Chunk::kGirder, 3, 0.15f, {0, -40}}},
                                                {5, 0, -40, -40, 4}};
  static inline LIBImage* picture = nullptr;
  float range = 0, vx = 0;

  static void LoadImages(const GParams& p) {
    (void)p;
    picture = creature::LoadBottomCentred(PicturePath(Pic::kWorm));
  }
  static void FreeImages() { picture = nullptr; }

  void Setup(const GParams& p) override {
    score = 1000, hp = 3;
    range = static_cast<float>(Param(p, 0) != 0 ? Param(p, 0) : 100);
    vx = 1.7222222f * static_cast<float>(Sign(range));  // 31 pixels a loop
    range = std::fabs(range);
    frame = 0;
  }
  void Update() override {
    x += vx;
    if (age % 2 != 0) return;
    frame = (frame - Sign(vx) + kFrames) % kFrames;
    if (frame != kTurnFrame) return;
    if (x <= homeX - range) vx = std::fabs(vx);
    if (x >= homeX + range) vx = -std::fabs(vx);
    GSound::PlaySuck(x, y);
  }
  const LIBImage* Image() const override { return picture; }
  bool Rotates() const override { return false; }
  void OnDestroy() override { creature::Effects(*this, kDeath); }
};

// ---- tentacleboss: a giant head buried in the ground; rises when the player comes near and
// attacks with four tentacles that burst out of the ground round it ----

class GEnemyTentacleboss : public GEnemy {
 public:
  static constexpr int kTentacles = 4;
  static constexpr int kHeads = 4;
  static constexpr int kRiseTicks = 30;
  static constexpr int kCycle = 180;
  static constexpr int kTentacleImage[kTentacles] = {0, 0, 1, 1};
  static constexpr float kTentacleX[kTentacles] = {-230, -110, 130, 250};
  static inline LIBImage* heads[kHeads] = {};
  static inline LIBImage* tentacles[2] = {};
  static constexpr Pic kTentaclePictures[2] = {Pic::kTentacle1, Pic::kTentacle2};

  int timer = 0, cycle = 0, tentacleFrame = 0;
  float tentacleX[kTentacles] = {}, tentacleY[kTentacles] = {};

  static void LoadImages(const GParams& p) {
    (void)p;
    for (int n = 1; n <= kHeads; ++n)
      heads[n - 1] = creature::LoadBottomCentred(PicturePath(Pic::kGreenhead, n), true);
    for (int n = 1; n <= 2; ++n)
      tentacles[n - 1] = creature::LoadBottomCentred(PicturePath(kTentaclePictures, n));
  }
  static void FreeImages() {
    std::fill(std::begin(heads), std::end(heads), nullptr);
    std::fill(std::begin(tentacles), std::end(tentacles), nullptr);
  }

  void Setup(const GParams& p) override {
    (void)p;
    layer = 1, indestructible = 1;
    y += HeadHeight();  // buried
    timer = cycle = tentacleFrame = 0;
    for (int i = 0; i < kTentacles; ++i) tentacleX[i] = 0, tentacleY[i] = Hidden();
  }
  void Update() override {
    if (timer == 0) {
      if (std::fabs(GPlayer::x - x) < 256) timer = 1, Roar();
      return;
    }
    timer += 1;
    if (timer < kRiseTicks) {
      y = homeY + (1 - static_cast<float>(timer) / kRiseTicks) * HeadHeight();
      frame = 3;  // mouth open
      return;
    }
    if (timer >= kRiseTicks + 1000 * kCycle) timer -= 1000 * kCycle;  // the same phases
    x += 0.5f * Cos(2.0 * timer);
    y += 0.5f * Sin(4.0 * timer);
    cycle = (timer - kRiseTicks) % kCycle;
    Tentacles();
    AnimateHead();
  }
  void Draw(float sx, float sy, float drawAngle) override {
    (void)drawAngle;
    DrawImage(heads[std::clamp(frame, 0, kHeads - 1)], sx, sy, 0, DrawParams{});
    for (int i = 0; i < kTentacles; ++i)
      DrawImage(Tentacle(i), sx + tentacleX[i], sy + tentacleY[i], tentacleFrame, DrawParams{});
  }
  // The head as drawn (what shows of it), though only the tentacles are ever hit.
  const LIBImage* Image() const override { return heads[std::clamp(frame, 0, kHeads - 1)]; }
  bool Rotates() const override { return false; }
  // Only the tentacles: the head is never hit.
  int Shapes(GEnemyShape out[kMaxShapes]) const override {
    for (int i = 0; i < kTentacles; ++i)
      out[i] = GEnemyShape{Tentacle(i), x + tentacleX[i], y + tentacleY[i], tentacleFrame, 0};
    return kTentacles;
  }

 private:
  static const LIBImage* Tentacle(int i) { return tentacles[kTentacleImage[i]]; }
  static float HeadHeight() {
    return heads[0] != nullptr ? static_cast<float>(heads[0]->height) : 0;
  }
  // A tentacle this far below the head's foot lies wholly under the ground.
  static float Hidden() {
    return (tentacles[0] != nullptr ? static_cast<float>(tentacles[0]->height) : 0) + 32;
  }
  void Roar() const { GSound::PlayRoar(x, y - 400, 1, 0); }
  void Whip() const { GSound::PlayWhip(x, y - 400); }

  // Out of the ground in ten ticks (the inner pair faster), thrashing for seventy, back in ten.
  void Tentacles() {
    const float hidden = Hidden();
    if (cycle == 0) {
      std::copy(std::begin(kTentacleX), std::end(kTentacleX), tentacleX);
      tentacleFrame = 0;
      Whip();
    } else if (cycle < 10) {
      SetDepths(hidden * (1 - 0.08f * cycle), hidden * (1 - 0.1f * cycle));
    } else if (cycle < 80) {
      tentacleFrame = std::abs((cycle / 3) % 10 - 5);
      if (Rnd(0, 100) < 5) Whip();
    } else if (cycle < 90) {
      const float sunk = static_cast<float>(cycle - 79);
      SetDepths(hidden * (sunk * 0.08f + 0.2f), hidden * (sunk * 0.1f));
    }
  }
  void SetDepths(float outer, float inner) {
    tentacleY[0] = tentacleY[3] = outer;
    tentacleY[1] = tentacleY[2] = inner;
  }
  // Snaps its jaw as the tentacles come out; roars late in the cycle.
  void AnimateHead() {
    static constexpr int kSnapUntil[] = {30, 32, 34, 36, 38};
    static constexpr int kSnapFrame[] = {0, 1, 2, 1, 0};
    const int k = cycle % 90;
    for (int i = 0; i < 5; ++i) {
      if (k < kSnapUntil[i]) {
        frame = kSnapFrame[i];
        break;
      }
    }
    if (cycle == 150) frame = 3, Roar();
    if (cycle == 175) frame = 0;
  }
};

namespace {

// The kinds of this file, as rows of the enemy kind table.
const GEnemyKind kRows[] = {
    GEnemyKind::Of<GEnemyMonkey>("monkey"),
    GEnemyKind::Of<GEnemyCoconut>("coconut"),
    GEnemyKind::Of<GEnemyBug>("bug"),
    GEnemyKind::Of<GEnemyParrot>("parrot"),
    GEnemyKind::Of<GEnemyBigparrot>("bigparrot"),
    GEnemyKind::Of<GEnemyEgg>("egg"),
    GEnemyKind::Of<GEnemyWorm>("worm"),
    GEnemyKind::Of<GEnemyTentacleboss>("tentacleboss"),
};

}  // namespace

const GEnemyKindGroup kJungleCreatures = kRows;
