#include "player/walker.h"

#include <algorithm>
#include <cmath>

#include "effects/debris.h"
#include "effects/particle.h"
#include "effects/pickup.h"
#include "effects/smoke.h"
#include "engine/display.h"
#include "engine/draw_params.h"
#include "engine/image.h"
#include "engine/platform/image_flags.h"
#include "engine/random.h"
#include "player/crystal.h"
#include "player/mask_colour.h"
#include "player/player.h"
#include "player/shot.h"
#include "player/targets.h"
#include "services/config.h"
#include "services/ginput.h"
#include "services/gsound.h"
#include "world/camera.h"
#include "world/level.h"
#include "world/level_end.h"
#include "world/pictures.h"
#include "world/scenery.h"
#include "world/scenery_lift.h"

GWalker::State GWalker::state;
GWalker::Pictures GWalker::pictures;

namespace {

using plat::imageflags::kFiltered;

// The man's strips, the handle at his feet.
constexpr Pic kStrips[GWalker::kImageCount] = {Pic::kManWalk1, Pic::kManWalk2, Pic::kManJump,
                                               Pic::kManShoot, Pic::kManDie1,  Pic::kManDie2};
constexpr int kCellH = Picture(Pic::kManWalk1).cellH, kFeetY = 75;

// Frames within the strips.
constexpr int kStandFrame = 8;   // of the walk strips
constexpr int kWalkFrames = 8;   // 0-7 walking
constexpr int kJumpRight = 4;    // the jump strip's right-facing half
constexpr int kShootRight = 3;   // the shoot strip's right-facing half
constexpr int kDyingFrames = 4;  // 0-3

// Walking and jumping.
constexpr float kWalkPush = 5;  // settles at 5 pixels per tick with the damping
constexpr float kStepRate = 0.885f;
constexpr float kCycle = 16;
constexpr float kDeadZone = 0.33f;  // smaller axis values count as none
constexpr float kUpToJump = -0.9f;
constexpr int kJumpStart = -3;  // ground as a jump starts; he may still jump while above it
constexpr float kJumpSpeed = -20;
constexpr float kJumpCut = 1.35f;  // added while rising without the jump held
constexpr float kGravity = 0.9f, kMaxFall = 12;
constexpr float kDampX = 0.5f, kDampY = 0.95f;
constexpr float kHardLanding = 6;  // faster falls land with a step sound and a dust cloud
constexpr int kMaxLift = kCellH;   // a slope lifts him at most his height in one tick
constexpr int kLongAir = -6;       // from below this ground value he shows the jump picture
constexpr float kFallingPose = 6;  // vy from which the jump picture shows him falling

// Shooting.
constexpr float kMuzzleX = 46, kMuzzleY = -50;
constexpr int kHoldStep = 2;

// The mouse cursor.
constexpr float kCursorSpeed = 20;
constexpr float kCursorMargin = 16;
constexpr float kCursorNear = 10;  // closer than this the man stops and the cursor creeps on
constexpr float kCursorCreep = 5;
constexpr float kPullDecay = 0.5f, kPullNeeded = 2.5f;
constexpr float kCursorShown = 12;  // the cursor shows from this distance, fading in
constexpr float kCursorRise = 16;

// Death.
constexpr float kDeadGravity = 0.5f;
constexpr int kDeathBeam = 35;   // the body beams away at this tick of his death
constexpr int kDeathFaded = 40;  // and is gone by this one

// The beam and the take-off.
constexpr float kBeamSpread = 8;
constexpr int kBeamHeight = 60, kBeamHeightDead = 35;
constexpr int kTakeOffBeam = 16;   // the man beams up at this tick of the countdown
constexpr int kTakeOffGone = 24;   // and is gone from this one
constexpr int kTakeOffRise = 25;   // the ship rises after this one
constexpr float kRiseRate = 0.1f;  // the ship's height: kRiseRate * k * k
constexpr float kBaseX = 80;       // the ship stands this far right of the start
constexpr float kExhaustX = 75, kExhaustY = -40;

float Sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }
bool FacingRight() { return GPlayer::lean > 0; }

LIBImage* LoadStrip(Pic pic, plat::ImageFlags flags) {
  LIBImage* image = LoadPicture(pic, flags, false);
  if (image != nullptr) image->SetHandle(static_cast<float>(Picture(pic).cellW / 2), kFeetY);
  return image;
}

LIBImage* LoadSensors() {
  return LoadOnMaskColour([] { return LoadStrip(Pic::kManMask, plat::imageflags::kMasked); });
}

// The ship's height above the ground at take-off tick t: 0 until it lifts off.
float RiseAt(int t) {
  const float k = static_cast<float>(std::max(0, t - kTakeOffRise));
  return kRiseRate * k * k;
}

// ---- the steps of a tick ----

void Shoot(float& h, int fire) {
  if (fire == 0) {
    // The standard gun fires as fast as the button is pressed.
    if (GPlayer::fireHeld > 0 && GPlayer::weapon == 1) GPlayer::fireCooldown = 0;
    GPlayer::fireHeld = 0;
    return;
  }
  const bool standing = GWalker::state.ground > 0;
  if (standing) {
    // He plants his feet to shoot.
    GPlayer::x -= 0.5f * GPlayer::vx;
    GPlayer::vx *= 0.5f;
  }
  if (std::abs(h) >= kDeadZone) GPlayer::lean = Sign(h);
  if (standing && GPlayer::fireHeld != 0) h = 0;
  GPlayer::fireHeld += kHoldStep;
  // The first tick of pressing only aims.
  if (GPlayer::fireHeld <= kHoldStep || GPlayer::fireCooldown >= 1) return;
  const float facing = GPlayer::lean;
  GShot::FireMan(GPlayer::weapon, GPlayer::x + kMuzzleX * facing, GPlayer::y + kMuzzleY,
                 static_cast<int>(facing));
  GPlayer::fireCooldown = GShot::kFireDelay[std::clamp(GPlayer::weapon, 0, 8)];
}

void Walk(float h) {
  if (std::abs(h) < kDeadZone) {
    GWalker::state.stepTime = GWalker::kStanding;
    return;
  }
  GPlayer::lean = Sign(h);
  GPlayer::vx += kWalkPush * GPlayer::lean;
  // From standing the cycle picks up where kStanding leaves it within the cycle.
  GWalker::state.stepTime = std::fmod(GWalker::state.stepTime + kStepRate, kCycle);
}

// He may still jump during the first ticks after walking off an edge, but not again in the
// air; letting go while rising cuts the jump short.
void Jump(float v, int jump) {
  const bool jumping = jump != 0 || v <= kUpToJump;
  if (jumping && GWalker::state.ground > kJumpStart) {
    GWalker::state.ground = kJumpStart;
    GPlayer::vy = kJumpSpeed;
    GSound::PlayJump();
  } else if (!jumping && GWalker::state.ground < kJumpStart + 1 && GPlayer::vy < 0) {
    GPlayer::vy += kJumpCut;
  }
}

void Fall() {
  GPlayer::vy = std::min(kMaxFall, GPlayer::vy + kGravity);
  if (GWalker::state.ground < 1) GWalker::state.ground -= 1;
  GPlayer::vx *= kDampX;
  GPlayer::vy *= kDampY;
}

// He bounces off a ceiling, lands on the ground (lifted out of a slope) and stops at walls.
void Touch() {
  float& x = GPlayer::x;
  float& y = GPlayer::y;
  if (GPlayer::vy <= 0 && GWalker::Senses(GWalker::kHead, x, y) != 0)
    GPlayer::vy += std::max(4.0f, -0.5f * GPlayer::vy);
  if (GPlayer::vy >= 0) {
    if (GWalker::Senses(GWalker::kFeet, x, y) != 0) {
      const float landing = GPlayer::vy;
      if (landing > kHardLanding) GSound::PlayStep();
      GWalker::state.ground = 1;
      GPlayer::vy = 0;
      for (int lift = 0; lift < kMaxLift && GWalker::Senses(GWalker::kFeet, x, y - 1) != 0; ++lift)
        y -= 1;
      if (landing > kHardLanding) GSmoke::Puff(x + 2 * GPlayer::vx, y - 5, 0);
    } else {
      GWalker::state.ground = std::min(GWalker::state.ground, 0);
    }
  }
  if (GPlayer::vx < 0 && GWalker::Senses(GWalker::kLeftSide, x, y) != 0) GPlayer::vx = 0;
  if (GPlayer::vx > 0 && GWalker::Senses(GWalker::kRightSide, x, y) != 0) GPlayer::vx = 0;
}

// One footstep per half cycle, with a puff of dust while on the ground.
void Footstep() {
  const float phase = std::fmod(GWalker::state.stepTime, kCycle / 2);
  if (!(phase > 2 && phase < 2.875f)) return;
  GSound::PlayStep();
  if (GWalker::state.ground > 0) GSmoke::Puff(GPlayer::x + GPlayer::vx, GPlayer::y - 5, 1);
}

void Pose() {
  const bool longAir = GWalker::state.ground < kLongAir;
  const bool falling = GPlayer::vy >= kFallingPose;
  const int right = FacingRight() ? 1 : 0;
  if (GPlayer::fireHeld < 1) {
    if (longAir) {
      GWalker::state.manImage = GWalker::kJump;
      GPlayer::frame = (falling ? 1 : 0) + kJumpRight * right;
      return;
    }
    GWalker::state.manImage = right != 0 ? GWalker::kWalkRight : GWalker::kWalkLeft;
    const bool walking = GWalker::state.stepTime != GWalker::kStanding;
    GPlayer::frame = walking ? static_cast<int>(std::fmod(
                                   std::floor((GWalker::state.stepTime + 1) / 2), kWalkFrames))
                             : kStandFrame;
    Footstep();
  } else if (longAir) {
    GWalker::state.manImage = GWalker::kJump;
    GPlayer::frame = (falling ? 3 : 2) + kJumpRight * right;
  } else {
    GWalker::state.manImage = GWalker::kShoot;
    GPlayer::frame = std::min(2, GPlayer::fireHeld) + kShootRight * right;
  }
}

// Once the level is won the man beams up and the ship lifts off, shaking the view.
void TakeOff() {
  const int t = GWalker::TakeOffTicks();
  if (t <= 0) return;
  if (t == kTakeOffBeam) GPlayer::BeamEffect();
  const float x = GPlayer::startX + kExhaustX;
  const float y = GPlayer::startY + kExhaustY - RiseAt(t);
  const float svx = Rnd(-5, 5);
  const float svy = Rnd(1, 3);
  GSmoke::Create(GSmoke::kEngine, x, y, svx, svy);
  GSound::PlayThrust();
  GCamera::Shake(1);
}

void DrawMan(float alpha) {
  const LIBImage* image = GWalker::HitImage();
  if (image == nullptr) return;
  float sx = 0, sy = 0;
  fx::ScreenPoint(GPlayer::x, GPlayer::y, GPlayer::vx, GPlayer::vy, sx, sy);
  DrawImage(image, sx, sy, GPlayer::frame, DrawParams{}.Faded(alpha));
}

void DrawCursor() {
  const float distance = std::abs(GWalker::state.cursorX - GPlayer::x);
  if (!GInput::MouseMethod() || distance < kCursorShown || GWalker::pictures.cursorImage == nullptr)
    return;
  const float lag = 1 - GTimer::tween;
  float sx = GWalker::state.cursorX - GWalker::state.cursorDX * lag;
  float sy = GPlayer::y - kCursorRise - GPlayer::vy * lag;
  GCamera::ToScreen(sx, sy);
  const DrawParams look = DrawParams{}.Faded(std::min(0.9f, 0.02f * (distance - kCursorShown)));
  DrawImage(GWalker::pictures.cursorImage, sx, sy, GWalker::state.cursorX >= GPlayer::x ? 1 : 0,
            look);
}

}  // namespace

void GWalker::Load() {
  for (int i = 0; i < kImageCount; ++i) pictures.images[i] = LoadStrip(kStrips[i], kFiltered);
  pictures.sensors = LoadSensors();
  pictures.baseImage = LIBImage::LoadTiledImage(PicturePath(Pic::kBaseship), kFiltered);
  if (pictures.baseImage != nullptr)
    pictures.baseImage->SetHandle(pictures.baseImage->width / 2, pictures.baseImage->height);
  pictures.cursorImage = LoadPictureAtlas(Pic::kCursor, kFiltered);
  if (pictures.cursorImage != nullptr) pictures.cursorImage->MidHandle();
  GPlayer::bodyImage = pictures.images[kWalkLeft];
  GPlayer::collisionImage = pictures.sensors;
}

void GWalker::Free() { pictures = {}; }

void GWalker::NewGame() { state = {}; }

void GWalker::FreshLife() {
  state = {};
  state.cursorX = GPlayer::x;
}

void GWalker::Steer(float& h, float& v) {
  if (!GInput::MouseMethod()) return;
  const float old = state.cursorX;
  const float left = GCamera::state.cameraX + kCursorMargin;
  const float right = GCamera::state.cameraX + static_cast<float>(Display::width) - kCursorMargin;
  state.cursorX = std::clamp(state.cursorX + kCursorSpeed * h, left, right);
  state.cursorDX = state.cursorX - old;
  const float d = state.cursorX - GPlayer::x;
  if (std::abs(d) >= kCursorNear) {
    h = std::clamp(d, -1.0f, 1.0f);
  } else {
    state.cursorX -= kCursorCreep * Sign(d);
    state.cursorDX -= kCursorCreep * Sign(d);
    h = 0;
  }
  // A quick flick upwards jumps.
  state.cursorPull += v;
  state.cursorPull -= kPullDecay * Sign(state.cursorPull);
  v = std::abs(state.cursorPull) < kPullNeeded ? 0 : Sign(state.cursorPull);
}

void GWalker::Move(float h, float v, int fire, int jump) {
  if (GLevel::state.levelTick == 1) GSound::PlayPad();
  if (GPlayer::lean == 0) GPlayer::lean = -1;
  Shoot(h, fire);
  Walk(h);
  Jump(v, jump);
  Fall();
  // A lift he stood on within the last ticks carries him along.
  GSceneryLift::Carry(GPlayer::x, GPlayer::y);
  Touch();
  Pose();
  if (GCrystal::state.allReturned != 0) GLevelEnd::LevelComplete(GPlayer::x, GPlayer::y);
  TakeOff();
}

int GWalker::Collide() {
  if (GConfig::cheatOn != 0 || GPlayer::invulnerable > 0) return 0;
  return GTargets::HitAll(GPlayer::ramDamage, HitImage(), GPlayer::x, GPlayer::y, GPlayer::frame, 0,
                          1, 1);
}

int GWalker::Pickups() {
  const LIBImage* image = HitImage();
  const float x = GPlayer::x, y = GPlayer::y;
  const int pickup = GPickup::Collect(image, x, y, GPlayer::frame, 0, 1, 1);
  GCrystal::Touch(image, x, y, GPlayer::frame, 0, 1, 1);
  return pickup;
}

void GWalker::Respawn() { GSound::PlayPad(); }

void GWalker::Dying() {
  if (state.ground < 1) {
    if (Senses(kFeet, GPlayer::x, GPlayer::y) != 0) {
      GPlayer::vy = 0;
    } else {
      GPlayer::vy += kDeadGravity;
    }
  }
  GPlayer::vx *= kDampX;
  GPlayer::vy *= kDampY;
  GPlayer::x += GPlayer::vx;
  GPlayer::y += GPlayer::vy;
  state.manImage = FacingRight() ? kDieRight : kDieLeft;
  GPlayer::frame = std::clamp(GPlayer::deathTime / 4, 0, kDyingFrames - 1);
  if (GPlayer::deathTime == kDeathBeam) GPlayer::BeamEffect();
}

void GWalker::Draw() {
  const int t = TakeOffTicks();
  if (t > 0) {
    if (t < kTakeOffGone) DrawMan(1 - 0.15f * static_cast<float>(std::max(0, t - kTakeOffBeam)));
    return;
  }
  if (GPlayer::alive == 0) {
    const int dead = GPlayer::deathTime;
    if (dead >= 0 && dead < kDeathFaded)
      DrawMan(std::clamp(1 - 0.2f * static_cast<float>(dead - kDeathBeam), 0.0f, 1.0f));
    return;
  }
  DrawCursor();
  if (GPlayer::invulnerable < 1 || GPlayer::invulnerable % 5 < 2) DrawMan(1);
}

void GWalker::DrawBase() {
  if (pictures.baseImage == nullptr) return;
  // Between the last tick's height and this one's.
  const int t = TakeOffTicks();
  const float now = RiseAt(t), before = RiseAt(t - 1);
  const float h = now - (now - before) * (1 - GTimer::tween);
  float sx = GPlayer::startX + kBaseX, sy = GPlayer::startY - h;
  GCamera::ToScreen(sx, sy);
  DrawImage(pictures.baseImage, sx, sy, 0, DrawParams{});
}

// A column of sparkles above his feet, shorter while he lies dead.
void GWalker::BeamEffect() {
  const int top = GPlayer::alive != 0 ? kBeamHeight : kBeamHeightDead;
  for (int i = 0; i <= top; i += 2) {
    const float x = GPlayer::x + Rnd(-kBeamSpread, kBeamSpread);
    GDebris::Create(Chunk::kSpark, x, GPlayer::y - static_cast<float>(i), 1, 1, 0);
  }
}

const LIBImage* GWalker::HitImage() {
  return state.manImage >= 0 && state.manImage < kImageCount ? pictures.images[state.manImage]
                                                             : nullptr;
}

int GWalker::Senses(Sensor sensor, float x, float y) {
  return GScenery::CollideAll(pictures.sensors, x, y, sensor, 0, 1, 1) != 0 ? 1 : 0;
}

int GWalker::TakeOffTicks() {
  return GLevelEnd::state.levelCompleteTicks + GLevelEnd::state.endTicks;
}
