#include "player/player.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "effects/debris.h"
#include "effects/explosion.h"
#include "effects/particle.h"
#include "effects/pickup.h"
#include "effects/smoke.h"
#include "engine/display.h"
#include "engine/image.h"
#include "engine/platform/image_flags.h"
#include "engine/platform/video.h"
#include "engine/random.h"
#include "player/lander.h"
#include "player/shot.h"
#include "player/targets.h"
#include "player/walker.h"
#include "services/config.h"
#include "services/ginput.h"
#include "services/gsound.h"
#include "world/camera.h"
#include "world/level.h"
#include "world/level_end.h"
#include "world/message.h"
#include "world/pictures.h"
#include "world/player_view.h"
#include "world/scenery.h"

int GPlayer::score = 0;
int GPlayer::lives = 0;
int GPlayer::shields = 0;
int GPlayer::alive = 0;
int GPlayer::deathTime = 0;
int GPlayer::invulnerable = 0;
float GPlayer::startX = 0, GPlayer::startY = 0;
float GPlayer::x = 0, GPlayer::y = 0;
float GPlayer::vx = 0, GPlayer::vy = 0;
float GPlayer::lean = 0;
int GPlayer::frame = 0;
int GPlayer::started = 0;
int GPlayer::weapon = 0;
int GPlayer::weaponTime = 0;
int GPlayer::fireCooldown = 0;
int GPlayer::fireHeld = 0;
const char* GPlayer::hurtBy = "";
int GPlayer::ramDamage = 0;
int GPlayer::fuel = 0;
int GPlayer::lowFuel = 0;
LIBImage* GPlayer::bodyImage = nullptr;
LIBImage* GPlayer::collisionImage = nullptr;

namespace {

constexpr int kControlTicks = 60;  // the level's first ticks, in which the ship flies in alone
constexpr int kRespawnTick = 61;
constexpr int kDeadForever = -99999999;
constexpr int kShieldTicks = 60;
constexpr int kRespawnTicks = 90;
constexpr int kExtraLifeStep = 100000;
constexpr int kBonusPoints = 1000;
constexpr int kPowerUpTicks = 600;
constexpr int kMaxPowerUpTicks = 2970;
constexpr int kPopUpTicks = 20;
constexpr int kMaskRed = 255, kMaskGreen = 0, kMaskBlue = 114;

// What a life starts with, by level type (menu, shooter, lander, walker).
constexpr int kFreshWeapon[] = {0, 4, 0, 1};
constexpr int kRamDamage[] = {0, 1, 1, 0};
constexpr float kPopUpRise[] = {50, 50, 50, 100};

// The weapon a pickup kind gives (kinds 1-6); the bonus coin gives points instead.
constexpr int kPickupWeapon[] = {0, 2, 3, 5, 6, 7, 8};
// Each weapon (0-8) by the body that fires it (the level type: 1 ship, 3 man, 0 none) and its
// counterpart on the other body: the 3-way shots, the beams and the rockets.
constexpr int kWeaponBody[] = {0, 3, 3, 3, 1, 1, 1, 3, 1};
constexpr int kCounterpart[] = {0, 4, 5, 6, 1, 2, 3, 8, 7};

// The ship of shooter levels.
constexpr float kShipSpeedX = 15, kShipSpeedY = 10.5f;
constexpr float kFlyInThrust = -0.4f;
constexpr float kFlyInHeight = 380;  // the fly-in ends this far below the view's top
constexpr float kRespawnHeight = 400;
constexpr float kMaxLean = 2;
constexpr float kGunX = 1, kGunY = -31;

struct Controls {
  float h = 0, v = 0;
  int fire = 0, jump = 0;
  bool Any() const { return h != 0 || v != 0 || fire != 0 || jump != 0; }
};

int TypeIndex() {
  const int type = GLevel::state.levelType;
  return type >= 0 && type < static_cast<int>(std::size(kFreshWeapon)) ? type : kLevelMenu;
}

float Sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

// Moves p into [low, high]; the velocity loses what the position overshot.
void KeepInside(float& p, float& v, float low, float high) {
  if (p < low) {
    v -= p - low;
    p = low;
  }
  if (p > high) {
    v -= p - high;
    p = high;
  }
}

// The ship flies by itself during the level's first ticks (until it is high enough) and
// while the level ends.
bool LevelEnding() {
  return GLevelEnd::state.levelCompleteTicks > 0 || GLevelEnd::state.endTicks > 0;
}
bool InFirstTicks() { return GLevel::state.levelTick < kControlTicks; }

// `steer` (when set) turns the raw controls into the body's before they may be zeroed.
Controls ReadControls(void (*steer)(Controls& c)) {
  Controls c;
  c.h = GInput::axisX;
  c.v = GInput::axisY;
  c.fire = GInput::fire;
  c.jump = GInput::jump;
  if (steer != nullptr) steer(c);
  const int type = GLevel::state.levelType;
  const bool flying = type == kLevelShooter || type == kLevelLander;
  const bool frozen = GLevelEnd::CountdownRunning() != 0 || (flying && InFirstTicks());
  return frozen ? Controls{} : c;
}

LIBImage* LoadCollisionImage(const std::string& path) {
  int r = 0, g = 0, b = 0;
  plat::GetMaskColor(&r, &g, &b);
  plat::SetMaskColor(kMaskRed, kMaskGreen, kMaskBlue);
  LIBImage* image = LIBImage::LoadImage(path, plat::imageflags::kMasked);
  plat::SetMaskColor(r, g, b);
  if (image != nullptr) image->MidHandle();
  return image;
}

// ---- the ship ----

void ShipLoad() {
  GPlayer::bodyImage = LoadPicture(Pic::kShipShooter, plat::imageflags::kFiltered);
  GPlayer::collisionImage = LoadCollisionImage(PicturePath(Pic::kShipShooterMask));
}

void ShipExhaust(const Controls& c) {
  const float px = GPlayer::x, py = GPlayer::y + 24;
  if (c.v < -0.3f || std::abs(c.h) > 0.5f) {
    if (Rnd(0, 1) >= 0.5f) return;
    const float svx = Rnd(-1, 1);
    const float svy = Rnd(1, 3);
    GSmoke::Create(GSmoke::kEngine, px, py, svx, svy);
  } else if (GLevel::state.levelTick % 8 < 3) {
    const float svx = Rnd(-1, 1);
    const float svy = Rnd(5, 6);
    GSmoke::Create(GSmoke::kEngine, px, py, svx, svy);
  }
}

void ShipFire(const Controls& c) {
  if (c.fire == 0 && c.jump == 0) {
    // The standard gun fires as fast as the button is pressed.
    if (GPlayer::fireHeld > 0 && GPlayer::weapon == 4) GPlayer::fireCooldown = 0;
    GPlayer::fireHeld = 0;
    return;
  }
  GPlayer::fireHeld += 1;
  if (GPlayer::fireCooldown >= 1) return;
  GShot::FireShip(GPlayer::weapon, GPlayer::x + kGunX, GPlayer::y + kGunY);
  const int w = std::clamp(GPlayer::weapon, 0, 8);
  GPlayer::fireCooldown = GShot::kFireDelay[w];
}

void ShipMove(Controls c) {
  const bool flyIn = (InFirstTicks() && GPlayer::y > GCamera::state.cameraY + kFlyInHeight);
  if (flyIn || LevelEnding()) {
    c.v = kFlyInThrust;
    GSound::PlayThrust();
  }
  ShipExhaust(c);
  GPlayer::vx = (kShipSpeedX * c.h + GPlayer::vx) * 0.5f;
  // Relative to the scrolling view, so that the ship keeps pace when left alone.
  const float scroll = GCamera::state.cameraDY;
  GPlayer::vy = ((kShipSpeedY * c.v + GPlayer::vy) - scroll) * 0.55f + scroll;
  float lean = (GPlayer::lean + Sign(c.h) * 0.5f) * 0.95f;
  if (lean < 0) lean += 0.25f;
  if (lean > 0) lean -= 0.25f;
  GPlayer::lean = std::clamp(lean, -kMaxLean, kMaxLean);
  ShipFire(c);
  GPlayer::frame = static_cast<int>(std::max(0.0f, std::min(4.0f, 2.5f - GPlayer::lean)));
}

void ShipBounds() {
  const float left = GCamera::state.cameraX, top = GCamera::state.cameraY;
  const float w = static_cast<float>(Display::width), h = static_cast<float>(Display::height);
  KeepInside(GPlayer::x, GPlayer::vx, left + 32, left + w - 32);
  if (InFirstTicks() || LevelEnding()) {
    KeepInside(GPlayer::y, GPlayer::vy, top - 128, top + h + 128);
  } else {
    KeepInside(GPlayer::y, GPlayer::vy, top + 80, top + h - 40);
  }
}

int ShipCollide() {
  if (GConfig::cheatOn != 0 || GPlayer::invulnerable > 0) return 0;
  const LIBImage* mask = GPlayer::collisionImage;
  const float px = GPlayer::x, py = GPlayer::y;
  const int enemies = GTargets::HitAll(GPlayer::ramDamage, mask, px, py, 0, 0, 1, 1);
  const int ground = GScenery::CollideAll(mask, px, py, 0, 0, 1, 1);
  if (enemies > 0) {
    GPlayer::hurtBy = GTargets::LastHitName();
  } else if (ground > 0) {
    GPlayer::hurtBy = "ground";
  }
  return enemies + ground;
}

void ShipRespawn() {
  GPlayer::x = GPlayer::startX;
  GPlayer::y = GCamera::state.cameraY + kRespawnHeight;
}

void ShipDraw() {
  if (GPlayer::invulnerable >= 1 && GPlayer::invulnerable % 5 >= 2) return;
  float sx = 0, sy = 0;
  fx::ScreenPoint(GPlayer::x, GPlayer::y, GPlayer::vx, GPlayer::vy, sx, sy);
  plat::SetColor(255, 255, 255);
  plat::SetBlend(plat::blend::kAlpha);
  DrawImage(GPlayer::bodyImage, sx, sy, GPlayer::frame);
}

// The lander and the man stay inside the level.
void LevelBounds() {
  KeepInside(GPlayer::x, GPlayer::vx, 32, GLevel::state.levelWidth - 32);
  KeepInside(GPlayer::y, GPlayer::vy, -128, GLevel::state.levelHeight);
}

// A body of the player: what a level type plays with.
struct Body {
  void (*load)();
  void (*move)(Controls c);
  void (*bounds)();
  int (*collide)();  // the harmful touches of this tick
  void (*respawn)();
  void (*draw)();
  // Optional (null: not needed by the body). steer: see ReadControls. dying: each tick of the
  // death sequence; a body that has one is also drawn while dead. freshLife: after the common
  // counters of a fresh life were reset. pickups: the pickup test and whatever else the body
  // picks up, returning the pickup result (null: the collision image, frame 0, unturned).
  // startY: where the level's start height puts the body (null: there).
  void (*steer)(Controls& c) = nullptr;
  void (*dying)() = nullptr;
  void (*freshLife)() = nullptr;
  int (*pickups)() = nullptr;
  float (*startY)(float y) = nullptr;
};

constexpr Body kShip = {&ShipLoad, &ShipMove, &ShipBounds, &ShipCollide, &ShipRespawn, &ShipDraw};

// The lander (player/lander.cpp): FIRE or JUMP fires its engine.
constexpr Body kLander = {
    &GLander::Load,    [](Controls c) { GLander::Move(c.h, c.fire != 0 || c.jump != 0); },
    &LevelBounds,      &GLander::Collide,
    &GLander::Respawn, &GLander::Draw,
    nullptr,           nullptr,
    nullptr,           &GLander::Pickups,
    &GLander::StartY};

// The man on foot (player/walker.cpp).
constexpr Body kMan = {&GWalker::Load,
                       [](Controls c) { GWalker::Move(c.h, c.v, c.fire, c.jump); },
                       &LevelBounds,
                       &GWalker::Collide,
                       &GWalker::Respawn,
                       &GWalker::Draw,
                       [](Controls& c) { GWalker::Steer(c.h, c.v); },
                       &GWalker::Dying,
                       &GWalker::FreshLife,
                       &GWalker::Pickups};

// The body of the level type; the menu has none.
const Body* const kBodies[] = {nullptr, &kShip, &kLander, &kMan};

const Body* CurrentBody() { return kBodies[TypeIndex()]; }

// A fresh life's weapon and counters.
void FreshLife() {
  GPlayer::vx = 0;
  GPlayer::vy = 0;
  GPlayer::lean = 0;
  GPlayer::frame = 0;
  GPlayer::started = 0;
  GPlayer::weapon = kFreshWeapon[TypeIndex()];
  GPlayer::weaponTime = 0;
  GPlayer::fireCooldown = 0;
  GPlayer::fireHeld = 0;
  GPlayer::fuel = GPlayer::kFuel;
  GPlayer::lowFuel = 0;
  if (const Body* body = CurrentBody(); body != nullptr && body->freshLife != nullptr)
    body->freshLife();
}

// A pickup meant for the other body gives this body's counterpart; the lander fires nothing
// and takes no weapon.
void ApplyPickup(int kind) {
  if (kind == GPickup::kBonus) {
    GPlayer::AddScore(kBonusPoints, 1, 0, 0);
  } else if (kind >= 1 && kind < static_cast<int>(std::size(kPickupWeapon))) {
    const int type = GLevel::state.levelType;
    if (type != kLevelShooter && type != kLevelWalker) return;
    const int w = kPickupWeapon[kind];
    GPlayer::SetWeapon(kWeaponBody[w] == type ? w : kCounterpart[w]);
  }
}

// The weapon power-up runs out into the body's standard gun.
void CountPowerUp() {
  if (GPlayer::weapon == 1 || GPlayer::weapon == 4) return;
  GPlayer::weaponTime = std::max(0, GPlayer::weaponTime - 1);
  if (GPlayer::weaponTime >= 1) return;
  const int type = GLevel::state.levelType;
  if (type == kLevelShooter || type == kLevelWalker) GPlayer::SetWeapon(kFreshWeapon[type]);
}

// The death sequence, in which `dying` (when set) moves the body; false while the player is
// out of play this tick.
bool ComeBack(void (*dying)()) {
  if (GPlayer::alive != 0) return true;
  if (GPlayer::deathTime < 0) return false;
  GPlayer::deathTime += 1;
  if (GPlayer::deathTime < kRespawnTick) {
    if (dying != nullptr) dying();
    return false;
  }
  GPlayer::Respawn();
  return GPlayer::alive != 0;
}

void PlayerCommand(const GLevelCall& call) {
  GPlayer::Place(static_cast<float>(call.args[0]), static_cast<float>(call.args[1]));
}

void CameraTarget(float& tx, float& ty) {
  tx = GPlayer::x;
  ty = GPlayer::y;
}

}  // namespace

// The player lives for the whole game: its level command and the camera's target stay
// installed from here through every level of the game.
void GPlayer::Init() {
  GPlayerView::where = [] { return GPlayerView{x, y, alive != 0, bodyImage}; };
}

void GPlayer::NewGame() {
  score = 0;
  lives = kNewGameLives;
  shields = kShields;
  // Nothing of the last game (a death that ended it, the man of its walker level) is carried
  // into this one.
  deathTime = 0;
  GWalker::NewGame();
  GLevel::SetHandler(kCmdPlayer, &PlayerCommand);
  GCamera::targetSource = &CameraTarget;
}

void GPlayer::Free() {
  bodyImage = nullptr;
  collisionImage = nullptr;
  GWalker::Free();
}

void GPlayer::Place(float px, float py) {
  ramDamage = kRamDamage[TypeIndex()];
  Free();
  const Body* body = CurrentBody();
  if (body != nullptr) body->load();
  startX = x = px;
  startY = y = body != nullptr && body->startY != nullptr ? body->startY(py) : py;
  hurtBy = "";
  FreshLife();
  alive = 1;
  invulnerable = 0;
  BeamEffect();
}

void GPlayer::Respawn() {
  lives -= 1;
  if (lives < 1) {
    deathTime = kDeadForever;
    return;
  }
  shields = kShields;
  FreshLife();
  if (const Body* body = CurrentBody()) body->respawn();
  alive = 1;
  invulnerable = kRespawnTicks;
  BeamEffect();
}

void GPlayer::Hit(int hits) {
  if (GConfig::cheatOn != 0 || GLevelEnd::CountdownRunning() != 0 || hits <= 0) return;
  if (GConfig::difficultyEasy != 0) {
    if (invulnerable > 0) return;
    shields -= 1;
    if (shields >= 0) {
      invulnerable = kShieldTicks;
      if (GLevel::state.levelType == kLevelWalker) {
        GSound::PlayDie();
      } else {
        GExplosion::Create(GExplosion::kFireball, x, y, 0, 0);
        GSound::PlayExplosion(Boom::kBang, -1, -1);
      }
      return;
    }
    shields = 0;
  }
  Die();
}

void GPlayer::Die() {
  if (GLevel::state.levelType == kLevelWalker) {
    GSound::PlayDie();
  } else {
    GExplosion::Create(GExplosion::kFireball, x, y, 0, 0);
    GDebris::Create(Chunk::kRock, x, y, 2, 0.33f, 0);
    GDebris::Create(Chunk::kPanel, x, y, 2, 0.33f, 0);
    GDebris::Create(Chunk::kCog, x, y, 1, 0.33f, 0);
    GSound::PlayExplosion(Boom::kBlast, -1, -1);
  }
  alive = 0;
  deathTime = 0;
  if (lives < 2) GLevelEnd::GameOver();
}

// The column of sparkles belongs to the man, who beams down in walker levels.
void GPlayer::BeamEffect() {
  if (GLevel::state.levelType == kLevelWalker) GWalker::BeamEffect();
}

void GPlayer::AddScore(int points, int popUp, float px, float py) {
  const int old = score;
  score += points;
  if (popUp != 0) {
    if (px == 0 && py == 0) {
      px = x;
      py = y - kPopUpRise[TypeIndex()];
    }
    GMessage::Add(std::to_string(points), px, py, kPopUpTicks, 128, 192, 255, 0);
  }
  if (score / kExtraLifeStep > old / kExtraLifeStep) {
    lives += 1;
    GSound::PlayExtraLife();
  }
}

void GPlayer::Update() {
  const Body* body = CurrentBody();
  if (body == nullptr || !ComeBack(body->dying)) return;
  const Controls c = ReadControls(body->steer);
  if (started == 0 && c.Any()) started = 1;
  invulnerable = std::max(0, invulnerable - 1);
  CountPowerUp();
  fireCooldown = std::max(0, fireCooldown - 1);
  body->move(c);
  x += vx;
  y += vy;
  body->bounds();
  const int hits = body->collide();
  const int pickup = body->pickups != nullptr ? body->pickups()
                                              : GPickup::Collect(collisionImage, x, y, 0, 0, 1, 1);
  Hit(hits);
  ApplyPickup(pickup);
}

// The landed ship belongs to walker levels.
void GPlayer::DrawBase() {
  if (GLevel::state.levelType == kLevelWalker) GWalker::DrawBase();
}

void GPlayer::Draw() {
  const Body* body = CurrentBody();
  if (body == nullptr || (alive == 0 && body->dying == nullptr)) return;
  body->draw();
}

void GPlayer::SetWeapon(int w) {
  if (w != weapon) fireCooldown = 5;
  weapon = w;
  if (w == 4 || w == 1) {
    weaponTime = 0;
  } else {
    weaponTime = std::min(weaponTime + kPowerUpTicks, kMaxPowerUpTicks);
  }
}
