#include "player/lander.h"

#include <algorithm>
#include <cmath>

#include "effects/particle.h"
#include "effects/pickup.h"
#include "effects/smoke.h"
#include "engine/draw_params.h"
#include "engine/image.h"
#include "engine/platform/image_flags.h"
#include "engine/random.h"
#include "player/mask_colour.h"
#include "player/pad.h"
#include "player/player.h"
#include "player/targets.h"
#include "services/config.h"
#include "services/gsound.h"
#include "world/level.h"
#include "world/level_end.h"
#include "world/pictures.h"
#include "world/scenery.h"

namespace {

constexpr int kHull = 0, kFoot = 1;  // the mask's frames

constexpr float kTiltDamping = 0.95f;
constexpr float kTiltDrift = 0.03f;  // sideways push per degree of tilt
constexpr float kThrust = 0.6f;
// The engine has no force at the top of the level and its full force from y = 333 down.
constexpr float kPowerPerPixel = 0.003f;
constexpr float kGravity = 0.2f;
constexpr float kDrag = 0.98f;
constexpr float kNozzle = 24;  // below the ship's middle, along its axis
constexpr float kExhaustSpeed = 8;
constexpr float kDustChance = 0.25f;

float Power() { return std::clamp(kPowerPerPixel * GPlayer::y, 0.0f, 1.0f); }

void Exhaust(float sinLean, float cosLean) {
  if (GLevel::state.levelTick % 2 != 0) return;
  const float x = GPlayer::x - kNozzle * sinLean, y = GPlayer::y + kNozzle * cosLean;
  const float vx = Rnd(-1, 1) - kExhaustSpeed * sinLean;
  const float vy = Rnd(-1, 1) + kExhaustSpeed * cosLean;
  GSmoke::Create(GSmoke::kEngine, x, y, vx, vy);
}

// The main engine; it runs by itself, burning nothing, until the first input of the life.
void Burn(int engine) {
  if (engine == 0 && GPlayer::started != 0) return;
  if (GPlayer::fuel <= 0 && GConfig::cheatOn == 0) return;
  if (GPlayer::started != 0) GPlayer::fuel = std::max(0, GPlayer::fuel - 1);
  const float sinLean = fx::SinDegrees(GPlayer::lean), cosLean = fx::CosDegrees(GPlayer::lean);
  const float power = Power();
  GPlayer::vx += kThrust * sinLean * power;
  GPlayer::vy -= kThrust * cosLean * power;
  Exhaust(sinLean, cosLean);
  GSound::PlayThrust();
}

// Dust blown sideways off the pad under the engine.
void PadDust() {
  if (Rnd(0, 1) >= kDustChance) return;
  const float y = GPlayer::y + kNozzle;
  const float leftVX = -Rnd(3, 4), leftVY = Rnd(-1.5f, 0);
  GSmoke::Create(GSmoke::kEngine, GPlayer::x, y, leftVX, leftVY);
  const float rightVX = Rnd(3, 4), rightVY = Rnd(-1.5f, 0);
  GSmoke::Create(GSmoke::kEngine, GPlayer::x, y, rightVX, rightVY);
}

// The foot on a pad: too fast is a crash, else the landing pad ends the level; either way the
// ship stands on the pad and refuels.
void Touchdown() {
  const int pad =
      GPad::Touch(GPlayer::collisionImage, GPlayer::x, GPlayer::y, kFoot, GPlayer::lean, 1, 1);
  GLander::onPad = pad != 0 ? 1 : 0;
  if (pad == 0) return;
  const float limit = GLander::kSoftLanding;
  if (GPlayer::vy > limit || std::abs(GPlayer::vx) > limit) {
    GPlayer::Hit(std::abs(pad));
  } else if (pad < 0) {
    GLevelEnd::LevelComplete(GPlayer::x, GPlayer::y);
  }
  GPlayer::vx = 0;
  GPlayer::vy = std::min(GPlayer::vy, 0.0f);
  GPlayer::lean = 0;
  GPlayer::fuel = std::min(GPlayer::fuel + GLander::kRefuelPerTick, GPlayer::kFuel);
  GPlayer::lowFuel = 0;
  PadDust();
}

}  // namespace

int GLander::onPad = 0;

void GLander::Load() {
  onPad = 0;
  GPlayer::bodyImage = LoadPicture(Pic::kShipLander, plat::imageflags::kFiltered);
  GPlayer::collisionImage =
      LoadOnMaskColour([] { return LoadPicture(Pic::kShipLanderMask, plat::imageflags::kMasked); });
}

void GLander::Move(float h, int engine) {
  GPlayer::lowFuel = GPlayer::fuel < kLowFuel ? 1 : 0;
  GPlayer::lean = (GPlayer::lean + h) * kTiltDamping;
  GPlayer::vx += kTiltDrift * GPlayer::lean;
  Burn(engine);
  GPlayer::vx *= kDrag;
  GPlayer::vy = (GPlayer::vy + kGravity) * kDrag;
  Touchdown();
  // Frame 2 hangs still, 0 and 1 drift right, 3 and 4 drift left.
  const float frame = std::clamp(2.5f - 0.3f * GPlayer::vx, 0.0f, 4.0f);
  GPlayer::frame = static_cast<int>(std::floor(frame));
}

// The pads count in as they answer: the body on a refuel pad is a crash (+1), while the body
// on the landing pad takes one touch off the count (-1).
int GLander::Collide() {
  // A ship that crashed on touchdown this tick is already gone.
  if (GConfig::cheatOn != 0 || GPlayer::alive == 0) return 0;
  const LIBImage* hull = GPlayer::collisionImage;
  const float x = GPlayer::x, y = GPlayer::y, lean = GPlayer::lean;
  int hits = 0;
  if (GPlayer::invulnerable == 0)
    hits += GTargets::HitAll(GPlayer::ramDamage, hull, x, y, kHull, lean, 1, 1);
  hits += GScenery::CollideAll(hull, x, y, kHull, lean, 1, 1);
  return hits + GPad::Touch(hull, x, y, kHull, lean, 1, 1);
}

int GLander::Pickups() {
  return GPickup::Collect(GPlayer::collisionImage, GPlayer::x, GPlayer::y, kHull, GPlayer::lean, 1,
                          1);
}

// Where the weakening engine balances gravity, in whole pixels.
const float GLander::kHoverY = std::floor(kGravity / (kThrust * kPowerPerPixel));

float GLander::StartY(float y) { return std::max(y, kHoverY); }

void GLander::Respawn() {
  float x = GPlayer::startX, y = GPlayer::startY;
  if (GPad::LastPadPosition(x, y) != 0) GPlayer::started = 1;
  GPlayer::x = x;
  GPlayer::y = y;
}

void GLander::Draw() {
  if (GPlayer::invulnerable >= 1 && GPlayer::invulnerable % 5 >= 2) return;
  float sx = 0, sy = 0;
  fx::ScreenPoint(GPlayer::x, GPlayer::y, GPlayer::vx, GPlayer::vy, sx, sy);
  DrawImage(GPlayer::bodyImage, sx, sy, GPlayer::frame, DrawParams{}.Turned(GPlayer::lean));
}
