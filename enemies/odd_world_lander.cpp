// The oddities between the rocks of the odd world's lander level: balloons with a big eye that
// drift across the level and drop their pupils, fish that leap in arcs, hands that snap out of
// the walls, chickens let out of their boxes, and the giant china: teacups that stand in the
// way and teapots that tip and pour tea.
#include <algorithm>
#include <cmath>

#include "enemies/creature_kit.h"
#include "enemies/enemy.h"
#include "engine/draw_params.h"
#include "engine/image.h"
#include "engine/platform/video.h"
#include "player/player.h"
#include "services/gsound.h"
#include "world/camera.h"
#include "world/level.h"

using creature::Magnitude;

namespace {

// p clamped into 0..1 (a variant or side from a level file).
int ZeroOrOne(long long p) { return static_cast<int>(std::clamp(p, 0LL, 1LL)); }

}  // namespace

// A kind whose picture is chosen by `frame` from a pair, only the named one of which is loaded.
template <typename Kind>
class GEnemyPair : public GEnemy {
 public:
  static inline LIBImage* pictures[2] = {};
  static void FreeImages() { pictures[0] = pictures[1] = nullptr; }
  const LIBImage* Image() const override { return pictures[ZeroOrOne(frame)]; }
  int ImageFrame() const override { return 0; }
};

// ---- balloon: drifts sideways round the level; its pupil drops out every 60 ticks ----

class GEnemyBalloon : public GEnemy {
 public:
  static constexpr float kWrap = 64;  // how far past a side it goes before it comes round
  static constexpr int kEyeShut = 20, kEyeOpen = 40, kEyeFade = 10;
  static inline LIBImage* body = nullptr;
  static inline LIBImage* eye = nullptr;
  float vx = 0;
  int hidden = 0;    // ticks it stays out of sight after coming round
  int eyeTimer = 0;  // -20..-1 without its pupil, 0..39 with it (fading in over the first 10)

  static void LoadImages(const GParams& p) {
    (void)p;
    body = LIBImage::LoadTiledImage(PicturePath(Pic::kBalloon), plat::imageflags::kFiltered);
    if (body != nullptr) body->SetHandle(45, 145);  // the middle of the eye
    eye = LoadPicture(PicturePath(Pic::kBallooneye), plat::imageflags::kFiltered);
    LoadKind("pupil", {0});
  }
  static void FreeImages() { body = eye = nullptr; }

  void Setup(const GParams& p) override {
    vx = static_cast<float>(Param(p, 0));
    hidden = 0, eyeTimer = 0;
  }
  void Update() override {
    hidden = std::max(0, hidden - 1);
    x += vx;
    const float right = GLevel::state.levelWidth + kWrap;
    if (x < -kWrap || x > right) {
      x = x < -kWrap ? right : -kWrap;
      hidden = 2;  // no streak across the level
    }
    y = homeY + 5 * Sin(10.0 * age);
    if (++eyeTimer < kEyeOpen) return;
    eyeTimer = -kEyeShut;
    if (y > GCamera::state.cameraY - 150) {  // not far above the view
      SpawnChild("pupil", x, y, {0});
      GSound::PlayWhoosh(x, y);
    }
  }
  void Draw(float sx, float sy, float drawAngle) override {
    (void)drawAngle;
    if (hidden > 0) return;
    DrawImage(body, sx, sy, 0, DrawParams{});
    if (eyeTimer < 0) return;
    const float opened = std::min(1.0f, static_cast<float>(eyeTimer) / kEyeFade);
    DrawImage(eye, sx, sy, 0, DrawParams{}.Faded(opened));
  }
  // The balloon alone, not its eye; nothing while out of sight.
  int Shapes(GEnemyShape out[kMaxShapes]) const override {
    if (hidden > 0) return 0;
    out[0] = GEnemyShape{body, x, y, 0, 0};
    return 1;
  }
  void OnDestroy() override {
    static const creature::Burst kEnvelope = {Boom::kBang,
                                              {{0, -100}, {0, 0}},
                                              {{Chunk::kCog, 4, 0.15f, {0, -100}},
                                               {Chunk::kGirder, 4, 0.15f, {0, -100}},
                                               {Chunk::kPanel, 4, 0.15f, {0, -100}}}};
    static const creature::Burst kEye = {
        Boom::kNone, {}, {{Chunk::kRock, 6, 0.15f}, {Chunk::kCog, 4, 0.15f}}, {10, 20, 30, 130, 4}};
    creature::Effects(*this, kEnvelope);
    creature::Effects(*this, kEye);
  }
};

// ---- pupil: a balloon's pupil, falling until it cracks on the rock ----

class GEnemyPupil : public GEnemyPictured<GEnemyPupil> {
 public:
  static constexpr Pic kPicture = Pic::kBallooneye;
  static inline const creature::Burst kDeath = {
      Boom::kThunder, {}, {{Chunk::kPlate, 5, 0.15f}}, {5, 0, 0, 0}};
  float vy = 0;

  void Setup(const GParams& p) override {
    (void)p;
    vy = 0;
  }
  void Update() override {
    vy = creature::FallSpeed(vy);
    y += vy;
    creature::Landed(*this);
  }
  bool Rotates() const override { return false; }
  int ImageFrame() const override { return 0; }
  void OnDestroy() override {
    GSound::PlayCrack(x, y);
    creature::Effects(*this, kDeath);
  }
};

// ---- fish: leaps along its patrol in one arc from end to end ----

class GEnemyFish : public GEnemyPictured<GEnemyFish> {
 public:
  static constexpr Pic kPicture = Pic::kFish;
  static inline const creature::Burst kDeath = {
      Boom::kThunder,
      {},
      {{Chunk::kCog, 4, 0.15f, {0, -40}}, {Chunk::kPanel, 4, 0.15f, {0, -30}}},
      {10, 15, -5, 5, 4}};
  float range = 0, height = 0, speed = 0;

  void Setup(const GParams& p) override {
    layer = 1;
    range = static_cast<float>(Magnitude(Param(p, 0), 200));
    height = static_cast<float>(Magnitude(Param(p, 1), 100));
    speed = static_cast<float>(Param(p, 2) != 0 ? Param(p, 2) : 6);
    frame = 0;
  }
  // u runs from -1 at one end to 1 at the other: the arc peaks over home, the nose turned up
  // on the way up and down on the way down.
  void Update() override {
    x += speed;
    creature::TurnAtEnds(x, homeX, range, speed);
    frame = speed >= 0 ? 1 : 0;
    const float u = (x - homeX) / range;
    y = homeY - height * Sin((u + 1) * 90.0);
    angle = 30 * u;
  }
  void OnDestroy() override { creature::Effects(*this, kDeath); }
};

// ---- hand: snaps out of a wall for the first 30% of every period ----

class GEnemyHand : public GEnemy {
 public:
  static constexpr int kHidden = -1;
  static inline LIBImage* pictures[2] = {};  // out of a left wall, out of a right wall
  static constexpr Pic kHands[2] = {Pic::kHand1, Pic::kHand2};
  int side = 0, period = 0, phaseOffset = 0;

  // Hand 1 hangs from the middle of its left edge, hand 2 from its right: the wall.
  static void LoadImages(const GParams& p) {
    (void)p;
    for (int i = 0; i < 2; ++i) {
      LIBImage* image = LoadPicture(PicturePath(kHands, i + 1), plat::imageflags::kFiltered, false);
      if (image != nullptr)
        image->SetHandle(static_cast<float>(image->width * i), image->height / 2.0f);
      pictures[i] = image;
    }
  }
  static void FreeImages() { pictures[0] = pictures[1] = nullptr; }

  void Setup(const GParams& p) override {
    indestructible = 1, layer = 1;
    side = ZeroOrOne(Param(p, 0));
    period = Magnitude(Param(p, 1), 90);
    phaseOffset = Param(p, 2);
    frame = kHidden;
  }
  // Reaching out (frame 0), the snap (1), drawing back (0), then gone.
  void Update() override {
    const double t = creature::CyclePhase(age, phaseOffset, period);
    frame = t < 0.08 ? 0 : t < 0.22 ? 1 : t < 0.3 ? 0 : kHidden;
  }
  void Draw(float sx, float sy, float drawAngle) override {
    if (frame != kHidden) GEnemy::Draw(sx, sy, drawAngle);
  }
  int Shapes(GEnemyShape out[kMaxShapes]) const override {
    return frame == kHidden ? 0 : GEnemy::Shapes(out);
  }
  const LIBImage* Image() const override { return pictures[side]; }
  bool Rotates() const override { return false; }
};

// ---- chicken: flutters after the player for three seconds and bursts ----

class GEnemyChicken : public GEnemyPictured<GEnemyChicken> {
 public:
  static constexpr Pic kPicture = Pic::kChicken;
  static constexpr int kLife = 90;
  static constexpr int kFacingRight = 4;  // frames 0-3 face left, 4-7 right
  static inline const creature::Burst kDeath = {
      Boom::kNone, {}, {{Chunk::kRock, 3, 0.13f}, {Chunk::kCog, 3, 0.13f}}, {6, 15, -5, 5, 4}};
  int side = 0;
  float vx = 0, vy = 0;

  void Setup(const GParams& p) override {
    side = Param(p, 0) < 1 ? -1 : 1;
    vx = 10.0f * static_cast<float>(side), vy = 0;
    GSound::PlaySquawk(x, y, 5);
  }
  void Update() override {
    const float dx = GPlayer::x - x, dy = GPlayer::y - y;
    const float distance = std::fabs(dx) + std::fabs(dy);
    if (distance > 0) {  // on top of the player it has nowhere to turn
      vx += dx / distance * 0.26f;
      vy += dy / distance * 0.26f;
    }
    vx *= 0.94f, vy *= 0.94f;
    x += vx, y += vy;
    frame = std::abs((age / 2) % 6 - 3) + (vx > 0 ? kFacingRight : 0);
    if (age > kLife) Destroy(this);
  }
  bool Rotates() const override { return false; }
  void OnDestroy() override {
    GSound::PlaySquawk(x, y, 6);
    creature::Effects(*this, kDeath);
  }
};

// ---- teacup: a giant china cup standing in the way ----

class GEnemyTeacup : public GEnemyPair<GEnemyTeacup> {
 public:
  static int VariantOf(const GParams& p) { return ZeroOrOne(Param(p, 0) - 1LL); }
  static void LoadImages(const GParams& p) {
    const int v = VariantOf(p);
    pictures[v] = creature::LoadBottomCentred(PicturePath(Pic::kTeacup, v + 1), true);
  }
  void Setup(const GParams& p) override {
    indestructible = 1;
    frame = VariantOf(p);
  }
  bool Rotates() const override { return false; }
};

// ---- teapot: tips, pours six drops of tea from its spout and tips back, every 125 ticks ----

class GEnemyTeapot : public GEnemyPair<GEnemyTeapot> {
 public:
  static constexpr int kCycle = 125, kTipped = 30, kPoured = 90, kUpright = 120, kDripEvery = 10;
  static constexpr float kSpoutX = 65, kSpoutY = 82;  // where the drops leave, fully tipped
  int side = 0;  // -1: the spout on the left (variant 0), +1: on the right (variant 1)
  int fall = 0;  // how far its drops fall

  static void LoadImages(const GParams& p) {
    const int v = ZeroOrOne(Param(p, 0));
    LIBImage* image =
        LIBImage::LoadTiledImage(PicturePath(Pic::kTeapot, v + 1), plat::imageflags::kFiltered);
    if (image != nullptr) image->MidHandle();
    pictures[v] = image;
    LoadKind("tea", {0});
  }
  // The side follows the variant, so a pot always pours from the spout it shows.
  void Setup(const GParams& p) override {
    indestructible = 1;
    frame = ZeroOrOne(Param(p, 0));
    side = frame == 0 ? -1 : 1;
    fall = Magnitude(Param(p, 1));
  }
  void Update() override {
    const int c = age % kCycle;
    const float s = static_cast<float>(side);
    if (c < kTipped) {
      angle = 2.0f * c * s;
    } else if (c < kPoured) {
      if (c % kDripEvery != 0) return;
      SpawnChild("tea", x + kSpoutX * s, y + kSpoutY, {fall});
      GSound::PlayDrip(x, y);
    } else if (c < kUpright) {
      angle = 2.0f * (kUpright - c) * s;
    }
  }
};

// ---- tea: a drop poured from a teapot, falling its distance ----

class GEnemyTea : public GEnemyPictured<GEnemyTea> {
 public:
  static constexpr Pic kPicture = Pic::kTea;
  int fall = 0;
  float vy = 0;

  void Setup(const GParams& p) override {
    layer = 1;
    fall = Magnitude(Param(p, 0));
    vy = 0;
  }
  void Update() override {
    vy = creature::FallSpeed(vy);
    y += vy;
    if (y > homeY + static_cast<float>(fall) || creature::BelowView(*this)) Remove(this);
  }
  bool Rotates() const override { return false; }
  int ImageFrame() const override { return 0; }
  void OnDestroy() override { creature::PlayBoom(Boom::kThunder, x, y); }
};

namespace {

// The kinds of this file, as rows of the enemy kind table.
const GEnemyKind kRows[] = {
    GEnemyKind::Of<GEnemyHand>("hand"),     GEnemyKind::Of<GEnemyChicken>("chicken"),
    GEnemyKind::Of<GEnemyFish>("fish"),     GEnemyKind::Of<GEnemyBalloon>("balloon"),
    GEnemyKind::Of<GEnemyPupil>("pupil"),   GEnemyKind::Of<GEnemyTeacup>("teacup"),
    GEnemyKind::Of<GEnemyTeapot>("teapot"), GEnemyKind::Of<GEnemyTea>("tea"),
};

}  // namespace

const GEnemyKindGroup kOddWorldLander = kRows;
