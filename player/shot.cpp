#include "player/shot.h"

#include <algorithm>
#include <iterator>

#include "effects/debris.h"
#include "effects/particle.h"
#include "effects/smoke.h"
#include "engine/display.h"
#include "engine/draw_params.h"
#include "engine/image.h"
#include "engine/platform/image_flags.h"
#include "engine/platform/video.h"
#include "engine/random.h"
#include "player/targets.h"
#include "services/gsound.h"
#include "world/camera.h"
#include "world/pictures.h"
#include "world/scenery.h"

const int GShot::kFireDelay[9] = {99999999, 10, 8, 15, 6, 4, 13, 10, 8};
GShot::State GShot::state;

namespace {

// From the start scale of 0.35 a shot reaches full size in about 13 ticks (0.65 / 0.05).
constexpr float kGrowth = 0.05f;  // per tick, for the 3-way shots
constexpr float kBeamStep = 48;   // the length of one tested beam segment
constexpr int kBeamSegments = 4;

struct ShotImage {
  LIBImage* GShot::State::*image;
  Pic pic;  // a strip of cells or a single picture, centred either way
  plat::ImageFlags flags;
};

const ShotImage kImages[] = {
    {&GShot::State::bulletImage, Pic::kShotBullet, plat::imageflags::kFiltered},
    {&GShot::State::threeWayImage, Pic::kShot3way, plat::imageflags::kSprite},
    {&GShot::State::beamImage, Pic::kShotBeam, plat::imageflags::kFiltered},
    {&GShot::State::rocketImage, Pic::kShotRocket, plat::imageflags::kSprite},
};

// Which way a sideways shot's picture faces.
enum class Facing {
  kNone,   // frame 0
  kLeft,   // frame 1 when flying left: max(0, min(1, 1 - dir))
  kRight,  // frame 1 when flying right: max(0, min(1, dir))
};

// How a shot moves and what it tests each tick; true when it is spent.
using Motion = bool (*)(GShot& s, float px, float py);

bool MoveManBullet(GShot& s, float px, float py);
bool MoveManBeam(GShot& s, float px, float py);
bool MoveShipBullet(GShot& s, float px, float py);
bool MoveShipBeam(GShot& s, float px, float py);
bool MoveManRocket(GShot& s, float px, float py);
bool MoveShipRocket(GShot& s, float px, float py);

struct ShotType {
  LIBImage* GShot::State::*image;
  float speedX;   // vx = speedX * dir
  float spreadY;  // vy = spreadY * spread + speedY
  float speedY;
  // The start ahead of the given position: one step of the velocity along x or y, and a fixed
  // distance (along dir for x).
  bool stepX, stepY;
  float aheadX, aheadY;
  Facing facing;
  float scale;  // the start scale
  int damage;
  Motion motion;
  int blend;
  float drawRotation;
  float drawScale;  // 0: the shot's own scale
};

const ShotType kTypes[] = {
    {},
    {&GShot::State::bulletImage, 16, 2, 0, false, true, 0, 0, Facing::kLeft, 1, 1, &MoveManBullet,
     plat::blend::kLight, 0, 0},
    {&GShot::State::threeWayImage, 16, 2, 0, false, true, 0, 0, Facing::kRight, 0.35f, 1,
     &MoveManBullet, plat::blend::kLight, 0, 0},
    {&GShot::State::beamImage, 48, 0, 0, false, false, 128, 0, Facing::kNone, 1, 1, &MoveManBeam,
     plat::blend::kLight, 0, 0},
    {&GShot::State::bulletImage, 2, 0, -18, true, false, 0, 0, Facing::kNone, 1, 1, &MoveShipBullet,
     plat::blend::kLight, 90, 0},
    {&GShot::State::threeWayImage, 2, 0, -18, true, false, 0, 0, Facing::kNone, 0.35f, 1,
     &MoveShipBullet, plat::blend::kLight, 90, 0},
    {&GShot::State::beamImage, 0, 0, -48, false, false, 0, -128, Facing::kNone, 1, 1, &MoveShipBeam,
     plat::blend::kLight, 90, 0},
    {&GShot::State::rocketImage, 8, 0, 0, false, false, 0, 0, Facing::kRight, 1, 5, &MoveManRocket,
     plat::blend::kAlpha, 0, 0.66f},
    {&GShot::State::rocketImage, 0, 0, -8, false, false, 0, 0, Facing::kNone, 1, 5, &MoveShipRocket,
     plat::blend::kAlpha, 90, 1},
};
constexpr int kTypeCount = static_cast<int>(std::size(kTypes));

const ShotType* TypeOf(int type) {
  return type >= 1 && type < kTypeCount ? &kTypes[type] : nullptr;
}

const LIBImage* ImageOf(const GShot& s) { return GShot::state.*kTypes[s.type].image; }

int FacingFrame(Facing facing, int dir) {
  switch (facing) {
    case Facing::kLeft:
      // A dir of 1 gives frame 0 and a dir of -1 gives frame 1; kRight is the reverse.
      return std::max(0, std::min(1, 1 - dir));
    case Facing::kRight:
      return std::max(0, std::min(1, dir));
    case Facing::kNone:
      break;
  }
  return 0;
}

float Sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }
float ViewLeft() { return GCamera::state.cameraX; }
float ViewRight() { return GCamera::state.cameraX + static_cast<float>(Display::width); }
float ViewTop() { return GCamera::state.cameraY; }

// The scenery first, then the enemies, each touched one losing the shot's damage: a shot that
// meets a wall still hits the enemy it overlaps there. The enemy test may reach further across
// (scaleY) than the scenery test.
bool Strikes(const GShot& s, float px, float py, float rotation, float scaleX, float sceneryScaleY,
             float enemyScaleY) {
  const LIBImage* image = ImageOf(s);
  const bool wall =
      GScenery::CollideAll(image, px, py, s.frame, rotation, scaleX, sceneryScaleY) > 0;
  const bool foe =
      GTargets::HitAll(s.damage, image, px, py, s.frame, rotation, scaleX, enemyScaleY) > 0;
  return wall || foe;
}

void Impact(float mx, float my, int pieces) {
  GDebris::Create(Chunk::kSpark, mx, my, pieces, 0.5f, 0);
  GDebris::Create(Chunk::kShard, mx, my, pieces, 0.33f, 0);
  GSound::PlayDink();
}

void RocketBlast(float mx, float my, int shards) {
  for (int i = 0; i < 5; ++i) {
    const float svx = Rnd(-2, 2);
    const float svy = Rnd(-2, 2);
    GSmoke::Create(GSmoke::kEngine, mx, my, svx, svy);
  }
  GDebris::Create(Chunk::kSpark, mx, my, 6, 1, 0);
  GDebris::Create(Chunk::kShard, mx, my, shards, 1, 0);
  GSound::PlayExplosion(Boom::kPop, mx, my);
}

// Ship shots test only inside the view: never above its top strip, never at its side edges.
bool ShipTestPoint(float px, float& py) {
  // Changes the caller's py, so the strike test and the impact point both use the clamped height:
  // with the view's top at 1000, a py of 990 becomes 1022. It therefore has to run before Strikes.
  py = std::max(py, ViewTop() + 22);
  return px > ViewLeft() + 8 && px < ViewRight() - 8;
}

bool MoveManBullet(GShot& s, float px, float py) {
  // The sideways spread dies out. A spread of 2 starts at 4 per tick, then 3.6, 3.24 and so on, so
  // the shot ends less than 40 from its muzzle line.
  s.vy *= 0.9f;
  const bool hit = Strikes(s, px, py, 0, s.scale, s.scale, s.scale);
  // s.x is still one step ahead of px here, so the sparks appear halfway: px 100 and s.x 116 give
  // 108.
  if (hit) Impact((px + s.x) / 2, (py + s.y) / 2, 3);
  return hit || s.x < ViewLeft() - 8 || s.x > ViewRight() + 8;
}

bool MoveShipBullet(GShot& s, float px, float py) {
  // Makes the fan level off: dir 3 starts at 6 per tick and drifts less than 120 in all.
  s.vx *= 0.95f;
  const bool hit = ShipTestPoint(px, py) && Strikes(s, px, py, 90, s.scale, s.scale, s.scale);
  if (hit) Impact((px + s.x) / 2, (py + s.y) / 2, 3);
  return hit || s.y < ViewTop() - 8;
}

// The beams pierce: up to four segments along the beam are tested each tick, each hit making
// its own sparks, and nothing spends the beam but leaving the view.
bool MoveManBeam(GShot& s, float px, float py) {
  const float step = Sign(s.vx) * kBeamStep;
  const float low = ViewLeft() + 24, high = ViewRight() - 24;
  // Segments run from 72 behind the tested point to 72 ahead: px 500 flying right gives 428, 476,
  // 524 and 572. The beam also moves 48 per tick, so a target standing away from the view's edges
  // can be struck on several ticks by the same beam.
  float sx = px - Sign(s.vx) * 72;
  for (int n = 0; n < kBeamSegments; ++n) {
    sx = std::clamp(sx, low, high);
    if (Strikes(s, sx, py, 0, 0.25f, 1, 1)) Impact(sx, py, 2);
    sx += step;
    // Ends the loop once a segment was tested at the edge. With high at 600, a segment clamped to
    // 600 steps to 648, past 647. Without this the remaining segments would be clamped back and
    // strike the same spot again in one tick.
    if (sx < low - 47 || sx > high + 47) break;
  }
  return s.x > ViewRight() + 96 || s.x < ViewLeft() - 96;
}

bool MoveShipBeam(GShot& s, float px, float py) {
  const float step = Sign(s.vy) * kBeamStep;
  const float low = ViewTop() + 40;
  // The ship's beam flies up, so its sign is -1 and the first segment lies 72 below py. Only the
  // top is clamped.
  float sy = py - Sign(s.vy) * 72;
  for (int n = 0; n < kBeamSegments; ++n) {
    sy = std::max(sy, low);
    if (Strikes(s, px, sy, 90, 0.25f, 4, 8)) Impact(px, sy, 2);
    sy += step;
    if (sy < low - 47) break;
  }
  return s.y < ViewTop() - 96;
}

bool MoveManRocket(GShot& s, float px, float py) {
  // Accelerates along dir towards a limit of 19 per tick: from 8 the next speed is (8 + 1) * 0.95
  // = 8.55. MoveShipRocket does the same upwards.
  s.vx = (s.vx + static_cast<float>(s.dir)) * 0.95f;
  const bool hit = Strikes(s, px, py, 0, 1, 1, 1);
  if (hit) RocketBlast((px + s.x) / 2, (py + s.y) / 2, 6);
  if (s.age % 2 == 0) {
    GSmoke::Create(GSmoke::kEngine, s.x - 12 * static_cast<float>(s.dir) - 3, s.y - 1, 0,
                   Rnd(-1, 1));
  }
  return hit || s.x < ViewLeft() - 16 || s.x > ViewRight() + 16;
}

bool MoveShipRocket(GShot& s, float px, float py) {
  s.vy = (s.vy - 1) * 0.95f;
  const bool hit = ShipTestPoint(px, py) && Strikes(s, px, py, 90, 1, 1, 1);
  if (hit) RocketBlast((px + s.x) / 2, (py + s.y) / 2, 4);
  if (s.age % 2 == 0) GSmoke::Create(GSmoke::kEngine, s.x - 3, s.y + 12, Rnd(-1, 1), s.vy * 0.5f);
  return hit || s.y < ViewTop() - 16;
}

// One tick of a shot; true when it is spent.
bool Step(GShot& s) {
  if (TypeOf(s.type) == nullptr) return true;
  const ShotType& t = kTypes[s.type];
  s.age += 1;
  if (t.scale < 1) s.scale = std::min(1.0f, s.scale + kGrowth);
  // The shot is kept one step ahead: this tick tests where it was.
  const float px = s.x - s.vx, py = s.y - s.vy;
  // px and py were taken before the motion changes the velocity, so they are exactly last tick's
  // position. The motion must also run before the move below, because the impact points average
  // the old and the current position.
  const bool spent = t.motion(s, px, py);
  s.x += s.vx;
  s.y += s.vy;
  return spent;
}

void DrawShot(const GShot& s) {
  if (TypeOf(s.type) == nullptr) return;
  const ShotType& t = kTypes[s.type];
  float sx = 0, sy = 0;
  fx::ScreenPoint(s.x, s.y, s.vx, s.vy, sx, sy);
  const float scale = t.drawScale > 0 ? t.drawScale : s.scale;
  const DrawParams look = DrawParams{}.Blended(t.blend).Turned(t.drawRotation).Scaled(scale);
  DrawImage(ImageOf(s), sx, sy, s.frame, look);
}

// ---- volleys ----

enum class Gunner { kShip, kMan };

struct VolleyShot {
  float dx;  // from the origin, along the man's facing
  int dir;   // along the man's facing
  int spread;
};

struct Volley {
  int weapon;
  Gunner gunner;
  int type;
  void (*sound)();
  int count;
  // Holds at most four shots, and flashDX at most two guns; count and flashCount must stay within
  // these.
  VolleyShot shots[4];
  // The muzzle flash: sparks of kind 12 at each listed gun, this far from the origin.
  int flashPieces;
  int flashCount;
  float flashDX[2];
  float flashDY;
};

const Volley kVolleys[] = {
    {1, Gunner::kMan, 1, &GSound::PlayBullet, 1, {{0, 1, 0}}, 5, 1, {-10}, 0},
    {2, Gunner::kMan, 2, &GSound::Play3Way, 3, {{0, 1, -2}, {0, 1, 0}, {0, 1, 2}}, 0, 0, {}, 0},
    {3, Gunner::kMan, 3, &GSound::PlayBeam, 1, {{0, 1, 0}}, 0, 0, {}, 0},
    {4, Gunner::kShip, 4, &GSound::PlayBullet, 2, {{-19, 0, 0}, {19, 0, 0}}, 3, 2, {-19, 19}, 10},
    {5,
     Gunner::kShip,
     5,
     &GSound::Play3Way,
     4,
     {{-19, -3, 0}, {-19, 0, 0}, {19, 0, 0}, {19, 3, 0}},
     0,
     0,
     {},
     0},
    {6, Gunner::kShip, 6, &GSound::PlayBeam, 2, {{-19, 0, 0}, {19, 0, 0}}, 0, 0, {}, 0},
    {7, Gunner::kMan, 7, &GSound::PlayRocket, 1, {{0, 1, 0}}, 0, 0, {}, 0},
    {8, Gunner::kShip, 8, &GSound::PlayRocket, 2, {{-19, 0, 0}, {19, 0, 0}}, 0, 0, {}, 0},
};

void FireVolley(Gunner gunner, int weapon, float ox, float oy, int facing) {
  const Volley* v = nullptr;
  for (const Volley& candidate : kVolleys) {
    if (candidate.weapon == weapon && candidate.gunner == gunner) v = &candidate;
  }
  if (v == nullptr) return;
  const float along = static_cast<float>(facing);
  for (int i = 0; i < v->count; ++i) {
    const VolleyShot& shot = v->shots[i];
    GShot::Fire(ox + shot.dx * along, oy, v->type, shot.dir * facing, shot.spread);
  }
  for (int i = 0; i < v->flashCount; ++i) {
    GDebris::Create(Chunk::kGlint, ox + v->flashDX[i] * along, oy + v->flashDY, v->flashPieces, 1,
                    0);
  }
  v->sound();
}

}  // namespace

void GShot::Init() {
  state = {};
  for (const ShotImage& entry : kImages) state.*entry.image = LoadPicture(entry.pic, entry.flags);
}

void GShot::Free() { state = {}; }

GShot* GShot::Fire(float x, float y, int type, int dir, int spread) {
  const ShotType* t = TypeOf(type);
  if (t == nullptr) return nullptr;
  GShot s;
  s.type = type;
  s.dir = dir;
  s.spread = spread;
  s.vx = t->speedX * static_cast<float>(dir);
  s.vy = t->spreadY * static_cast<float>(spread) + t->speedY;
  s.x = x + (t->stepX ? s.vx : 0) + t->aheadX * static_cast<float>(dir);
  s.y = y + (t->stepY ? s.vy : 0) + t->aheadY;
  s.frame = FacingFrame(t->facing, dir);
  s.scale = t->scale;
  s.damage = t->damage;
  return state.list.Append(s);
}

void GShot::Remove(GShot* shot) { state.list.Remove(shot); }

void GShot::UpdateAll() {
  state.list.Walk([](GShot& s) { return Step(s); });
}

void GShot::DrawAll() {
  state.list.Each([](const GShot& s) { DrawShot(s); });
}

int GShot::IsShotImage(const LIBImage* image) {
  if (image == nullptr) return 0;
  for (const ShotImage& entry : kImages) {
    if (state.*entry.image == image) return 1;
  }
  return 0;
}

void GShot::FireShip(int weapon, float originX, float originY) {
  FireVolley(Gunner::kShip, weapon, originX, originY, 1);
}

void GShot::FireMan(int weapon, float originX, float originY, int facing) {
  FireVolley(Gunner::kMan, weapon, originX, originY, facing);
}
