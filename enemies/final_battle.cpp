// The final battle: a giant green head with two clawed arms. Once the view reaches it, it keeps
// bursting into the view from one of the four edges (the top, the first time), hangs there for
// two seconds and withdraws, and a weapon pod drifts down every ten seconds to arm the player.
// The player's bullet shot cannot hurt it (the family's hit test shrugs it off); every other
// shot can, and its death ends the game.
#include <algorithm>

#include "effects/explosion.h"
#include "enemies/creature_kit.h"
#include "enemies/enemy.h"
#include "engine/display.h"
#include "engine/draw_params.h"
#include "engine/image.h"
#include "engine/platform/video.h"
#include "engine/random.h"
#include "player/player.h"
#include "services/gsound.h"
#include "world/camera.h"
#include "world/level_end.h"

namespace {

// One appearance: 30 ticks sliding in, 60 in full view, 30 sliding out.
constexpr int kSlide = 30, kTurn = 60;
constexpr float kHidden = 600;  // how far outside the view it starts an appearance
constexpr int kFlashTicks = 2;
constexpr int kFlapTicks = 6;  // the arms flap between their two pictures
// A weapon pod carrying pickup 3 drifts down every 300 ticks, the first at age 30.
constexpr int kPodPeriod = 300, kPodFirst = 30, kPodPickup = 3;

// How the boss lies along one edge of the view. The head stands on its foot at the edge, turned
// so that it grows into the view: its foot is at the view's top-left plus `at` (0 none, 1 half
// the view, rounded down, 2 all of it) plus `out` times the distance it is still hidden. On the
// top and left edges it stands a pixel further out, where the turned picture's edge meets the
// view's.
struct Edge {
  float angle;
  int atX, atY;
  float outX, outY;
  float armX[2], armY[2];  // the arms' feet, from the head's
};
const Edge kEdges[4] = {
    {180, 1, 0, 0, -1, {-200, 200}, {0, 0}},  // top: upside down
    {0, 1, 2, 0, 1, {200, -200}, {0, 0}},     // bottom
    {90, 0, 1, -1, 0, {0, 0}, {-150, 150}},   // left
    {-90, 2, 1, 1, 0, {0, 0}, {150, -150}},   // right
};

// The explosions of its death, about the head's foot.
const creature::Spot kDeathBlasts[] = {{0, 0}, {-150, 0}, {150, 0}, {0, -150}, {0, 150}};

float HalfViewW() { return static_cast<float>(Display::width / 2); }
float HalfViewH() { return static_cast<float>(Display::height / 2); }
float Across(int at, int size) {
  return static_cast<float>(at == 1 ? size / 2 : at == 2 ? size : 0);
}

}  // namespace

class GEnemyFinalboss : public GEnemy {
 public:
  static constexpr int kHeads = 4, kArms = 4;
  static inline LIBImage* heads[kHeads] = {};
  static inline LIBImage* arms[kArms] = {};  // the first arm's two pictures, then the second's

  int flash = 0;
  int direction = 1;  // +1 coming in, -1 withdrawing
  int progress = 0;   // 0 out of sight ... 60; in full view from 30
  int side = 0;       // the edge it comes from: 0 top, 1 bottom, 2 left, 3 right
  float armX[2] = {}, armY[2] = {};
  int armFrame = 0;
  int firstAppearance = 1;

  static void LoadImages(const GParams& p) {
    (void)p;
    for (int n = 1; n <= kHeads; ++n)
      heads[n - 1] = creature::LoadBottomCentred(PicturePath(Pic::kGreenhead, n), true);
    for (int n = 1; n <= kArms; ++n)
      arms[n - 1] = creature::LoadBottomCentred(PicturePath(Pic::kGreenarm, n), true);
    LoadKind("weaponpod");
  }
  static void FreeImages() {
    for (LIBImage*& image : heads) image = nullptr;
    for (LIBImage*& image : arms) image = nullptr;
  }

  void Setup(const GParams& p) override {
    (void)p;
    score = 100000, hp = 400, frame = 0;
    flash = 0, direction = 1, progress = 0, side = 0, firstAppearance = 1;
  }
  void Update() override {
    flash = std::max(0, flash - 1);
    if (progress < 1) {
      side = firstAppearance != 0 ? 0 : Rand(0, 3);
      firstAppearance = 0;
      direction = 1;
    } else if (progress > kTurn - 1) {
      direction = -1;
    }
    LayOut();
    progress += direction;
    armFrame = (age / kFlapTicks) % 2;
    Roar();
    creature::ReleasePod(*this, kPodPickup, kPodPeriod, kPodFirst);
  }
  // The head, then the arms; each again in light blending while the hit flash lasts.
  void Draw(float sx, float sy, float drawAngle) override {
    if (!InSight()) return;
    const DrawParams turned = DrawParams{}.Turned(drawAngle);
    DrawParts(sx, sy, 0, 1, turned);
    DrawParts(sx, sy, 1, kParts, turned);
  }
  // Out of sight it is out of reach.
  int Shapes(GEnemyShape out[kMaxShapes]) const override {
    if (!InSight()) return 0;
    for (int i = 0; i < kParts; ++i) {
      const Part part = PartAt(i);
      out[i] = GEnemyShape{part.image, x + part.dx, y + part.dy, 0, angle};
    }
    return kParts;
  }
  int OnHit() override {
    flash = kFlashTicks;
    return 0;
  }
  void OnDestroy() override {
    const float cx = GCamera::state.cameraX + HalfViewW(), cy = GCamera::state.cameraY;
    creature::PlayBoom(Boom::kBang, cx, cy);
    creature::PlayBoom(Boom::kThunder, cx, cy);
    GSound::PlayLaugh(cx, cy + HalfViewH(), 3);
    for (const creature::Spot& s : kDeathBlasts) {
      GExplosion::Create(GExplosion::kFireball, x + s.dx, y + s.dy, 0, 0);
      creature::Throw(Chunk::kPanel, x + s.dx, y + s.dy, 8, 0.5f);
    }
    creature::Throw(Chunk::kRock, x, y, 6, 0.4f);
    GLevelEnd::LevelComplete(GPlayer::x, GPlayer::y);
  }

 private:
  static constexpr int kParts = 3;  // the head and the two arms
  struct Part {
    const LIBImage* image;
    float dx, dy;
  };

  bool InSight() const { return progress > 1; }
  Part PartAt(int i) const {
    if (i == 0) return {heads[std::clamp(frame, 0, kHeads - 1)], 0, 0};
    const int arm = i - 1;
    return {arms[std::clamp(armFrame, 0, 1) + 2 * arm], armX[arm], armY[arm]};
  }
  // Parts [from, to) at the screen position of the head, drawn as the params say.
  void DrawParts(float sx, float sy, int from, int to, const DrawParams& params) const {
    for (int lit = 0; lit <= (flash > 0 ? 1 : 0); ++lit) {
      const DrawParams pass = params.Blended(lit != 0 ? plat::blend::kLight : plat::blend::kAlpha);
      for (int i = from; i < to; ++i) {
        const Part part = PartAt(i);
        DrawImage(part.image, sx + part.dx, sy + part.dy, 0, pass);
      }
    }
  }
  // Along its edge, as far out as the progress of its appearance says: always laid out
  // relative to the view, wherever it was placed.
  void LayOut() {
    const Edge& e = kEdges[std::clamp(side, 0, 3)];
    const float offset = (1 - static_cast<float>(std::min(kSlide, progress)) / kSlide) * kHidden;
    angle = e.angle;
    x = GCamera::state.cameraX + Across(e.atX, Display::width) + e.outX * offset +
        std::min(e.outX, 0.0f);
    y = GCamera::state.cameraY + Across(e.atY, Display::height) + e.outY * offset +
        std::min(e.outY, 0.0f);
    for (int i = 0; i < 2; ++i) armX[i] = e.armX[i], armY[i] = e.armY[i];
  }
  // A roar as it starts to come into view, another as it starts to slide out.
  void Roar() const {
    const float cx = GCamera::state.cameraX + HalfViewW(),
                cy = GCamera::state.cameraY + HalfViewH();
    if (direction > 0 && progress == 3) GSound::PlayRoar(cx, cy, 1, 0);
    if (direction < 0 && progress == kSlide) GSound::PlayRoar(cx, cy, 2, 0);
  }
};

namespace {

// The kinds of this file, as rows of the enemy kind table.
const GEnemyKind kRows[] = {
    GEnemyKind::Of<GEnemyFinalboss>("finalboss"),
};

}  // namespace

const GEnemyKindGroup kFinalBattle = kRows;
