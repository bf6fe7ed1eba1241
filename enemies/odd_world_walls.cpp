// The wall creatures of the odd world's shooter level: the huge hand that reaches in from a
// side wall as it passes the middle of the view, and the base from which four spikes shoot
// out of a side wall and back in a travelling wave. Both are obstacles that cannot be
// destroyed; they creep along the level only while the view scrolls.
#include <algorithm>
#include <cmath>

#include "enemies/creature_kit.h"
#include "enemies/enemy.h"
#include "engine/draw_params.h"
#include "engine/image.h"
#include "engine/platform/video.h"
#include "engine/random.h"
#include "engine/timer.h"
#include "services/gsound.h"
#include "world/camera.h"

namespace {

// What both wall creatures share: the wall they hang on and their creep along the level.
class GWallCreature : public GEnemy {
 public:
  float speed = 0;
  int side = 0;  // -1 on the left wall, +1 on the right

 protected:
  // Param 0 below 1 is the left wall; param 1 is the creep in tenths of a pixel a tick.
  void Mount(const GParams& p) {
    indestructible = 1;
    side = Param(p, 0) < 1 ? -1 : 1;
    speed = static_cast<float>(Param(p, 1)) / 10;
  }
  // While the view scrolls and the creature is within `ahead` pixels above the view or
  // `behind` below it.
  void Creep(float ahead, float behind) {
    const float top = GCamera::state.cameraY;
    if (GCamera::state.cameraDY != 0 && y >= top - ahead && y <= top + ViewH() + behind) y += speed;
  }
  bool Below(float margin) const { return y > GCamera::state.cameraY + ViewH() + margin; }
};

}  // namespace

// ---- sidehand: reaches into the view from its wall as it passes the middle ----

class GEnemySidehand : public GWallCreature {
 public:
  static inline LIBImage* picture = nullptr;  // frame 0 reaches from the left wall, 1 the right

  static void LoadImages(const GParams& p) {
    (void)p;
    picture = LoadPicture(PicturePath(Pic::kSidehand), plat::imageflags::kFiltered);
  }
  static void FreeImages() { picture = nullptr; }

  // It waits just beyond its wall, out of the view (half its width in whole pixels).
  void Setup(const GParams& p) override {
    Mount(p);
    frame = std::clamp(side, 0, 1);
    const int halfWidth = picture != nullptr ? picture->width / 2 : 0;
    homeX += static_cast<float>(side * (halfWidth + 20));
    x = homeX;
  }
  // Fully out at the middle of the view, back in the wall 100 pixels above or below it.
  void Update() override {
    Creep(256, 256);
    const float middle = GCamera::state.cameraY + ViewH() / 2;
    const float reach = std::clamp(1 - std::fabs(middle - y) / 100, 0.0f, 1.0f);
    x = homeX - Width() * static_cast<float>(side) * reach;
    if (age == 90)
      GSound::PlayLaugh(GCamera::state.cameraX + 320, GCamera::state.cameraY + 240, Rand(1, 4));
    if (Below(128)) Remove(this);
  }
  const LIBImage* Image() const override { return picture; }
  bool Rotates() const override { return false; }

 private:
  float Width() const { return picture != nullptr ? static_cast<float>(picture->width) : 0; }
};

// ---- sidespike: four spikes shoot out of a base on the wall and back, one after another ----

namespace {

constexpr int kSpikes = 4;
constexpr int kSpikeCycle = 120;     // ticks from in to out and back in
constexpr float kSpikeTravel = 640;  // how far in the wall a spike goes
constexpr float kSpikeLag = 0.25f;   // how far behind the one above each spike runs
constexpr float kFirstSpike = -365, kSpikeGap = 110, kBaseAt = -200;

}  // namespace

class GEnemySidespike : public GWallCreature {
 public:
  static inline LIBImage* spike = nullptr;
  static inline LIBImage* base = nullptr;

  static void LoadImages(const GParams& p) {
    (void)p;
    spike = LoadWallEnd(PicturePath(Pic::kSidespike));
    base = LoadWallEnd(PicturePath(Pic::kSidespikebase));
  }
  static void FreeImages() { spike = base = nullptr; }

  // The spikes point away from their wall. The kind keeps its retraction (1 in the wall, 0
  // fully out) in `x`; its place on the wall is `homeX`.
  void Setup(const GParams& p) override {
    Mount(p);
    angle = side > 0 ? 180 : 0;
    x = 1;
  }
  void Update() override {
    Creep(256, 456);
    const float t = static_cast<float>(age % kSpikeCycle) / kSpikeCycle;
    x = std::fabs(2 * t - 1);
    if (Below(500)) Remove(this);
  }
  void Draw(float sx, float sy, float drawAngle) override {
    (void)sx, (void)drawAngle;
    GEnemyShape shapes[kSpikes + 1];
    Layout(homeX - GCamera::state.cameraX, sy, x - dx * (1 - GTimer::tween), shapes);
    const DrawParams turned = DrawParams{}.Turned(angle);
    for (const GEnemyShape& s : shapes) DrawImage(s.image, s.x, s.y, 0, turned);
  }
  int Collides(const LIBImage* other, float ox, float oy, int oFrame, float rotation, float scaleX,
               float scaleY) override {
    GEnemyShape shapes[kSpikes + 1];
    Layout(homeX, y, x, shapes);
    for (const GEnemyShape& s : shapes)
      if (ShapeTouches(s, other, ox, oy, oFrame, rotation, scaleX, scaleY)) return 1;
    return 0;
  }
  GBox Box() const override {
    GEnemyShape shapes[kSpikes + 1];
    Layout(homeX, y, x, shapes);
    GBox box;
    for (const GEnemyShape& s : shapes) box.Add(ImageBox(s.image, s.x, s.y, s.angle, 1, 1));
    return box;
  }

 private:
  static LIBImage* LoadWallEnd(const std::string& path) {
    LIBImage* image = LoadPicture(path, plat::imageflags::kFiltered, false);
    if (image != nullptr) image->SetHandle(0, static_cast<float>(image->height / 2));
    return image;
  }
  // The four spikes from the top down, each a quarter of the cycle behind the one above it
  // (the lag runs the way the retraction moves and turns back at its ends), then the base;
  // all from the anchor (wallX, anchorY) with retraction s.
  void Layout(float wallX, float anchorY, float s, GEnemyShape out[kSpikes + 1]) const {
    float step = kSpikeLag * static_cast<float>(creature::Sign(dx));
    for (int i = 0; i < kSpikes; ++i) {
      out[i] = {spike, wallX + static_cast<float>(side) * s * kSpikeTravel,
                anchorY + kFirstSpike + kSpikeGap * static_cast<float>(i), 0, angle};
      s += step;
      if (s < 0 || s > 1) {
        s = s < 0 ? -s : 2 - s;
        step = -step;
      }
    }
    out[kSpikes] = {base, wallX, anchorY + kBaseAt, 0, angle};
  }
};

namespace {

// The kinds of this file, as rows of the enemy kind table.
const GEnemyKind kRows[] = {
    GEnemyKind::Of<GEnemySidehand>("sidehand"),
    GEnemyKind::Of<GEnemySidespike>("sidespike"),
};

}  // namespace

const GEnemyKindGroup kOddWorldWalls = kRows;
