/*
 * Runs the enemies of a level from creation to removal. Level commands, waves and scenery all
 * create them through Spawn, which sets the common fields and then lets the kind's Setup adjust
 * them. UpdateAll moves each active enemy, records its step for smooth drawing and kills those out
 * of hit points; DrawAll uses that step to draw between ticks. An enemy leaves through Remove, or
 * through Kill when it earns effects and score, and its wave is told once either way. Init
 * installs the hooks other families call, and Free clears the command handlers and empties the
 * list.
 */
#include "enemies/enemy.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "enemies/enemy_hits.h"
#include "enemies/wave.h"
#include "engine/display.h"
#include "engine/draw_params.h"
#include "engine/image.h"
#include "engine/platform/trig.h"
#include "engine/timer.h"
#include "player/player.h"
#include "player/targets.h"
#include "world/camera.h"
#include "world/level.h"
#include "world/level_tables.h"
#include "world/scenery_interactive.h"
#include "world/scenery_machines.h"

GEnemy::State GEnemy::state;

namespace {

constexpr double kDegrees = 3.14159265358979323846 / 180;

}  // namespace

// ---- helpers ----

float GEnemy::Sin(double degrees) { return static_cast<float>(trig::Sin(degrees * kDegrees)); }
float GEnemy::Cos(double degrees) { return static_cast<float>(trig::Cos(degrees * kDegrees)); }
float GEnemy::Atan2(double y, double x) { return static_cast<float>(trig::Atan2(y, x) / kDegrees); }
int GEnemy::Pixel(double v) {
  // NaN is the one value unequal to itself. It would pass through the limits below unpredictably,
  // and converting it to int is undefined.
  if (!(v == v)) return 0;
  // Limited to the range of int before the cast, which is undefined outside it. Fractions are cut
  // towards zero, so -3.7 gives -3.
  return static_cast<int>(std::max(-2147483648.0, std::min(2147483647.0, std::trunc(v))));
}

float GEnemy::ViewW() { return static_cast<float>(Display::width); }
float GEnemy::ViewH() { return static_cast<float>(Display::height); }

bool GEnemy::OffView(float margin) const {
  const float left = GCamera::state.cameraX, top = GCamera::state.cameraY;
  return x < left - margin || x > left + ViewW() + margin || y < top - margin ||
         y > top + ViewH() + margin;
}

// ---- typical shapes ----

void GEnemy::Draw(float sx, float sy, float drawAngle) {
  const LIBImage* image = Image();
  if (image == nullptr) return;
  DrawImage(image, sx, sy, ImageFrame(), DrawParams{}.Turned(Rotates() ? drawAngle : 0));
}

int GEnemy::ShapeTouches(const GEnemyShape& shape, const LIBImage* other, float ox, float oy,
                         int oFrame, float rotation, float scaleX, float scaleY) {
  if (shape.image == nullptr || other == nullptr) return 0;
  // The enemy's shape is tested at whole pixels, while the other image keeps the position it was
  // given.
  return ImagesOverlap(shape.image, std::trunc(shape.x), std::trunc(shape.y), shape.frame,
                       shape.angle, 1, 1, other, ox, oy, oFrame, rotation, scaleX, scaleY);
}

int GEnemy::Collides(const LIBImage* other, float ox, float oy, int oFrame, float rotation,
                     float scaleX, float scaleY) {
  GEnemyShape shapes[kMaxShapes];
  // Shapes fills this array and returns how many it wrote, so no kind may write more than
  // kMaxShapes.
  const int n = Shapes(shapes);
  for (int i = 0; i < n; ++i) {
    if (ShapeTouches(shapes[i], other, ox, oy, oFrame, rotation, scaleX, scaleY)) return 1;
  }
  return 0;
}

GEnemy* GEnemy::SpawnChild(const char* keyword, float cx, float cy, const GParams& params) {
  // The child joins no wave, and the final 0 skips loading its pictures; a kind can load them
  // ahead with LoadKind.
  return Spawn(KindOf(keyword), Pixel(cx), Pixel(cy), params, nullptr, 0);
}

void GEnemy::LoadKind(const char* keyword, const GParams& params) {
  const GEnemyKind& row = EnemyKind(KindOf(keyword));
  if (row.loadImages != nullptr) row.loadImages(params);
}

// ---- the family ----

GEnemy* GEnemy::Create(int number) {
  if (number < 0 || number >= kKindCount) return nullptr;
  const GEnemyKind& row = EnemyKind(number);
  return row.create != nullptr ? row.create() : nullptr;
}

void GEnemy::CommandEnemy(const GLevelCall& call) {
  const auto& a = call.args;
  // Needs at least three arguments: kind, x and y. The rest, possibly none, go to the kind as its
  // parameters, and the final 1 has its pictures loaded.
  Spawn(a[0], a[1], a[2], GParams(a.begin() + 3, a.end()), nullptr, 1);
}

void GEnemy::CommandWave(const GLevelCall& call) {
  const auto& a = call.args;
  // The first four arguments are the wave's own, so there must be at least that many.
  GWave::Launch(a[0], a[1], a[2], a[3], GParams(a.begin() + 4, a.end()));
}

namespace {

// What the scenery asks of the enemies: huts, barracks, vents and rails create and keep them.
void ServeTheScenery() {
  GSceneryEnemies::preload = [](const char* keyword) {
    const GEnemyKind& row = EnemyKind(GEnemy::KindOf(keyword));
    if (row.loadImages != nullptr) row.loadImages(GParams{0});
  };
  GSceneryEnemies::spawn = [](const char* keyword, float x, float y, const GParams& params) {
    // Loads no pictures; preload above does that separately.
    GEnemy* made = GEnemy::Spawn(GEnemy::KindOf(keyword), GEnemy::Pixel(x), GEnemy::Pixel(y),
                                 params, nullptr, 0);
    // A weak pointer lets the scenery notice that its enemy is gone without keeping it in memory.
    // It is empty when nothing was created.
    return made != nullptr ? made->Weak() : std::weak_ptr<GEnemy>();
  };
  GSceneryEnemies::alive = [](const GEnemy& enemy) { return enemy.hp >= 1 && enemy.gone == 0; };
  GSceneryEnemies::carry = [](GEnemy& enemy, float x, float y, float step) {
    enemy.x = x;
    enemy.y = y;
    // The position is set for any enemy, but only kinds that are also rail riders are told the
    // step.
    if (auto* rider = dynamic_cast<GSceneryRailRider*>(&enemy)) rider->SetStep(step);
  };
}

}  // namespace

void GEnemy::Init() {
  GWave::Init();
  GEnemyHits::Forget();
  state = {};
  GTargets::hitAll = HitAll;
  GTargets::lastHitName = [] { return KindName(LastHitKind()); };
  ServeTheScenery();
  GLevel::SetHandler(kCmdEnemy, CommandEnemy);
  GLevel::SetHandler(kCmdWave, CommandWave);
}

void GEnemy::Free() {
  GLevel::SetHandler(kCmdEnemy, nullptr);
  GLevel::SetHandler(kCmdWave, nullptr);
  // The waves go first and their members forget them, so the removal below tells no wave.
  GWave::Free();
  for (int k = 0; k < kKindCount; ++k) {
    const GEnemyKind& row = EnemyKind(k);
    if (row.freeImages != nullptr) row.freeImages();
  }
  // Remove takes the enemy off the list itself, so the callback returns false.
  state.list.Walk([](GEnemy& e) {
    Remove(&e);
    return false;
  });
  GEnemyHits::Forget();
  state = {};
}

GEnemy* GEnemy::Spawn(int number, int sx, int sy, const GParams& params, GWave* owner,
                      int loadFlag) {
  // Owned here until the list takes it over, so a number without a creator leaves nothing behind.
  std::shared_ptr<GEnemy> made(Create(number));
  if (!made) return nullptr;
  GEnemy* e = made.get();
  e->kind = number;
  // Defaults that Setup may replace, which is why it runs after them.
  e->score = 0, e->hp = 1, e->layer = 0, e->indestructible = 0;
  e->homeX = e->x = static_cast<float>(sx);
  e->homeY = e->y = static_cast<float>(sy);
  e->angle = e->dx = e->dy = e->dAngle = 0;
  e->frame = 0;
  e->age = 0;
  // In shooter levels an enemy waits until the view comes near (see UpdateAll); elsewhere it acts
  // from its first tick.
  e->active = GLevel::state.levelType == kLevelShooter ? 0 : 1;
  // The list now holds the enemy, and e stays usable because it points to the same object. It is
  // listed before Setup runs.
  state.list.Append(std::move(made));
  if (loadFlag != 0) EnemyKind(number).loadImages(params);
  e->Setup(params);
  GEnemyHits::Spawned(*e);
  // Set only after Setup, so the wave gains a member that is fully set up.
  e->wave = owner;
  if (owner != nullptr) GWave::AddMember(owner, e);
  return e;
}

void GEnemy::Remove(GEnemy* enemy) {
  if (enemy == nullptr || enemy->gone) return;
  // Marked before anything else is told, so a repeated call for the same enemy returns at once.
  enemy->gone = 1;
  if (enemy->wave != nullptr) {
    // The 0 reports a member that left without being killed; Kill passes 1.
    GWave::MemberGone(enemy->wave, enemy, 0);
    enemy->wave = nullptr;
  }
  state.list.Remove(enemy);
  GEnemyHits::Removed();
}

void GEnemy::Destroy(GEnemy* enemy) {
  if (enemy == nullptr || enemy->gone) return;
  Kill(*enemy);
}

// Its death effects and reward, then out of play (if it is not already).
void GEnemy::Kill(GEnemy& enemy) {
  // Set first so that UpdateAll does not kill it again when its own update has already called
  // Destroy.
  enemy.killed = 1;
  enemy.OnDestroy();
  static const int kMine = KindOf("mine");
  // Lander levels give no score for enemies. Elsewhere a mine also passes its position, while
  // other kinds pass zeros.
  if (enemy.score != 0 && GLevel::state.levelType != kLevelLander) {
    if (enemy.kind == kMine) {
      GPlayer::AddScore(enemy.score, 1, enemy.x, enemy.y);
    } else {
      GPlayer::AddScore(enemy.score, 0, 0, 0);
    }
  }
  if (enemy.wave != nullptr) {
    GWave::MemberGone(enemy.wave, &enemy, 1);
    // Cleared so that Remove below does not report the same member a second time, as one that
    // merely left.
    enemy.wave = nullptr;
  }
  // Does nothing if the enemy was already removed earlier in the tick.
  Remove(&enemy);
}

namespace {

// v brought into (low, high) by whole turns (high - low is 360 or 720). A value too large for
// single turns to change it is first reduced with fmod, which gives the same result exactly.
float Normalised(float v, float low, float high) {
  // An infinite v becomes NaN here; every comparison with NaN is false, so both loops below end.
  if (std::fabs(v) >= 1e6f) v = std::fmod(v, 360.0f);
  while (v <= low) v += 360;
  while (v >= high) v -= 360;
  return v;
}

}  // namespace

void GEnemy::UpdateAll() {
  ++boxEpoch_;
  GEnemyHits::updating = true;
  state.list.Walk([](GEnemy& e) {
    if (e.active == 0) {
      // With the camera at 1000, an enemy wakes once its y is above 872. It returns below either
      // way, so its first update and its first year of age come on the next tick.
      if (e.y > GCamera::state.cameraY - 128) e.active = 1;
      return false;
    }
    const float oldX = e.x, oldY = e.y, oldAngle = e.angle;
    ++e.age;
    e.Update();
    // Taken from the positions before and after, so it covers every way the update moved the enemy
    // and replaces whatever the update stored in dx.
    e.dx = e.x - oldX;
    e.dy = e.y - oldY;
    // A turn from 350 to 10 differs by -340, which becomes 20, so drawing between ticks turns the
    // short way.
    e.dAngle = Normalised(e.angle - oldAngle, -180, 180);
    e.angle = Normalised(e.angle, -360, 360);
    // Shot down in the tick its own update takes it out of play (off the view, or done): the
    // kill still counts, with its effects and score.
    if (e.indestructible == 0 && e.hp <= 0 && e.killed == 0) Kill(e);
    return false;
  });
  GEnemyHits::updating = false;
  ++boxEpoch_;
  // Runs after the walk, when this tick's moves and deaths are settled.
  GWave::UpdateAll();
}

void GEnemy::DrawAll(int drawLayer) {
  // The share of the last step still to be drawn. With tween at 0.25, x at 100 and dx at 8, the
  // enemy is drawn at 94.
  const float t = 1 - GTimer::tween;
  state.list.Each([&](GEnemy& e) {
    if (e.active != 1 || e.layer != drawLayer) return;
    float sx = e.x - e.dx * t, sy = e.y - e.dy * t;
    const float a = e.angle - e.dAngle * t;
    GCamera::ToScreen(sx, sy);
    const DrawStateGuard rest;  // each kind starts from rest and leaves rest behind
    e.Draw(sx, sy, a);
  });
}

std::string GEnemy::KindNumber(const std::string& name) {
  const int index = kEnemyKindTable.Find(name);
  // The same number as KindOf, as text; an unknown name gives 0 in both.
  return std::to_string(index > 0 ? index : 0);
}

int GEnemy::KindOf(const std::string& name) {
  const int index = kEnemyKindTable.Find(name);
  return index > 0 ? index : 0;
}

const char* GEnemy::KindName(int kind) {
  // Kind 0 and any number outside the table share the first word.
  return kind > 0 && kind < kEnemyKindTable.count ? kEnemyKindTable.words[kind]
                                                  : kEnemyKindTable.words[0];
}

int GEnemy::LastHitKind() { return GEnemyHits::lastStruckKind; }

int GEnemy::HitAll(int damage, const LIBImage* image, float hx, float hy, int hFrame,
                   float rotation, float scaleX, float scaleY) {
  if (image == nullptr) return 0;
  // The image's bounding box is worked out once here and passed along as reach; an empty one means
  // that nothing can be hit.
  const GEnemyHits::Query q{damage, image,  hx,
                            hy,     hFrame, rotation,
                            scaleX, scaleY, ImageBox(image, hx, hy, rotation, scaleX, scaleY)};
  return q.reach.Empty() ? 0 : GEnemyHits::Hit(q);
}
