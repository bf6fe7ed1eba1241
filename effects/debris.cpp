/*
 * Runs short-lived debris particles whose look and behaviour come from one table row per kind.
 * Create picks the row and rolls the random start values; Update and Draw look the row up again
 * from the particle's stored kind. The particles and their images sit in one shared state, which
 * Init must reset and fill before anything is drawn. Each tick Update moves a particle and returns
 * true to have the walk in UpdateAll drop it.
 */
#include "effects/debris.h"

#include <algorithm>
#include <string>

#include "engine/display.h"
#include "engine/draw_params.h"
#include "engine/image.h"
#include "engine/platform/video.h"
#include "engine/random.h"
#include "world/camera.h"
#include "world/level.h"
#include "world/pictures.h"
#include "world/sky.h"

GDebris::State GDebris::state;

namespace {

constexpr int kChunkFrames = Picture(Pic::kDebris).frames;
static_assert(GDebris::kChunkImages == Picture(Pic::kDebris).count1, "a picture for every chunk");
constexpr float kGravity = 0.5f;
constexpr float kFastLow = 12, kFastHigh = 20;

// How a kind moves and animates each tick besides moving.
enum class Motion {
  kFall,     // gravity outside shooter levels
  kTumble,   // gravity outside shooter levels; the frame turns through the 8 chunk frames
  kSparkle,  // frame = min(1, age / 10); ends at age 20
};
enum class Start { kFrame, kAge };  // which value starts random

struct DebrisKind {
  Chunk kind;
  int image;      // 0 the shards strip, n the chunk image n
  int frameBase;  // first strip frame drawn
  float speedLow, speedHigh;
  Start start;
  int startLow, startHigh;
  Motion motion;
  bool glow;  // drawn a second time additively
};

// Three kinds share the shards strip through frameBase: shards use frames 0-5, sparks 6-7 and
// glints 12-13, since a sparkle's own frame is 0 or 1. Sparkles start at a random age, so within
// the view a spark lasts 10 to 20 ticks and a glint 10 to 15.
constexpr DebrisKind kKinds[] = {
    {Chunk::kShard, 0, 0, 1, 5, Start::kFrame, 0, 5, Motion::kFall, false},
    {Chunk::kPlate, 1, 0, 1, 5, Start::kFrame, 0, 7, Motion::kTumble, false},
    {Chunk::kGirder, 2, 0, 1, 5, Start::kFrame, 0, 7, Motion::kTumble, false},
    {Chunk::kPanel, 3, 0, 1, 5, Start::kFrame, 0, 7, Motion::kTumble, false},
    {Chunk::kCog, 4, 0, 1, 5, Start::kFrame, 0, 7, Motion::kTumble, false},
    {Chunk::kRock, 5, 0, 1, 5, Start::kFrame, 0, 7, Motion::kTumble, false},
    {Chunk::kEmber, 6, 0, 1, 5, Start::kFrame, 0, 7, Motion::kTumble, true},
    {Chunk::kSpark, 0, 6, 1.5f, 2, Start::kAge, 0, 10, Motion::kSparkle, false},
    {Chunk::kGlint, 0, 12, 1, 1.5f, Start::kAge, 5, 10, Motion::kSparkle, false},
};

constexpr int kSparkleEnd = 20;

// Null for a number without a row, such as 7; the callers check for that before they use the row.
const DebrisKind* KindOf(Chunk kind) {
  for (const DebrisKind& k : kKinds) {
    if (k.kind == kind) return &k;
  }
  return nullptr;
}

const LIBImage* ImageOf(const DebrisKind& k) {
  return k.image == 0 ? GDebris::state.shards : GDebris::state.chunks[k.image - 1];
}

}  // namespace

void GDebris::Init() {
  state = {};
  GSky::dust = [](float x, float y) { Create(Chunk::kShard, x, y, 1, 1, 1); };
  state.shards = LoadPicture(Pic::kShards, plat::imageflags::kFiltered);
  for (int n = 1; n <= kChunkImages; ++n)
    state.chunks[n - 1] = LoadPicture(PicturePath(Pic::kDebris, n), plat::imageflags::kFiltered);
}

// Only forgets the particles and the image pointers; the images themselves are not released here.
void GDebris::Free() { state = {}; }

void GDebris::Create(Chunk kind, float x, float y, int count, float scale, int fast) {
  const DebrisKind* k = KindOf(kind);
  if (k == nullptr) return;
  for (int i = 0; i < count; ++i) {
    GDebris d;
    d.kind = kind;
    d.x = x;
    d.y = y;
    d.scale = scale * Rnd(0.66f, 1.33f);
    // 90 degrees is straight down because y grows down the screen. A fast particle makes no roll
    // for its angle, so adding, dropping or reordering rolls in this loop changes what later rolls
    // from the same seed give.
    d.angle = fast != 0 ? 90 : Rnd(0, 360);
    const float speed = fast != 0 ? Rnd(kFastLow, kFastHigh) : Rnd(k->speedLow, k->speedHigh);
    const int start = Rand(k->startLow, k->startHigh);
    (k->start == Start::kFrame ? d.frame : d.age) = start;
    d.vx = fx::CosDegrees(d.angle) * speed;
    d.vy = fx::SinDegrees(d.angle) * speed;
    state.list.Append(d);
  }
}

void GDebris::Remove(GDebris* debris) { state.list.Remove(debris); }

// Age 35 gives 4 - 3.5 = 0.5. A particle that lives on past 40 is still ticked but no longer
// visible.
float GDebris::AlphaAt(int age) { return std::clamp(4 - 0.1f * age, 0.0f, 1.0f); }

int GDebris::DrawnFrame() const {
  const DebrisKind* k = KindOf(kind);
  return k != nullptr ? k->frameBase + frame : 0;
}

bool GDebris::OffView() const {
  const float w = static_cast<float>(Display::width), h = static_cast<float>(Display::height);
  const float cx = GCamera::state.cameraX, cy = GCamera::state.cameraY;
  // Tests the particle's point, not its picture: with the camera at 100 and a width of 640, x from
  // 90 to 750 still counts as in view.
  return x < cx - kViewMargin || x > cx + w + kViewMargin || y < cy - kViewMargin ||
         y > cy + h + kViewMargin;
}

bool GDebris::Update() {
  const DebrisKind* k = KindOf(kind);
  if (k == nullptr) return true;
  ++age;
  const bool gravity = GLevel::state.levelType != kLevelShooter;
  switch (k->motion) {
    case Motion::kTumble:
      frame = (frame + 1) % kChunkFrames;
      [[fallthrough]];
    case Motion::kFall:
      if (gravity) vy += kGravity;
      break;
    case Motion::kSparkle:
      frame = std::min(1, age / 10);
      break;
  }
  // Gravity is added before the move, so vx and vy are exactly the step just taken; ScreenPoint
  // goes back along them to place the particle between ticks.
  x += vx;
  y += vy;
  if (k->motion == Motion::kSparkle && age >= kSparkleEnd) return true;
  return OffView() || age > kMaxAge;
}

void GDebris::UpdateAll() {
  state.list.Walk([](GDebris& d) { return d.Update(); });
}

void GDebris::Draw() const {
  const DebrisKind* k = KindOf(kind);
  if (k == nullptr) return;
  const LIBImage* image = ImageOf(*k);
  float sx = 0, sy = 0;
  fx::ScreenPoint(x, y, vx, vy, sx, sy);
  const DrawParams look = DrawParams{}.Scaled(scale).Turned(angle).Faded(AlphaAt(age));
  const int drawn = k->frameBase + frame;
  DrawImage(image, sx, sy, drawn, look);
  if (k->glow) DrawImage(image, sx, sy, drawn, look.Blended(plat::blend::kLight));
}

void GDebris::DrawAll() {
  state.list.Each([](const GDebris& d) { d.Draw(); });
}
