/*
 * Keeps the coins and weapon power-ups of a level in one shared list, from level command to
 * collection. Init loads the pictures and registers the command handlers, which place pickups
 * through Create; Free takes the handlers away again. Collect tests a caller's image against the
 * collision masks and returns the kind taken. The hidden counter links the steps: 0 means the
 * pickup can be taken, and above 0 it counts the ticks since it was, which UpdateAll advances and
 * the drawing turns into a fade.
 */
#include "effects/pickup.h"

#include <algorithm>

#include "effects/debris.h"
#include "effects/particle.h"
#include "engine/draw_params.h"
#include "engine/image.h"
#include "engine/platform/image_flags.h"
#include "engine/platform/video.h"
#include "services/gsound.h"
#include "world/level.h"
#include "world/pictures.h"

GPickup::State GPickup::state;

namespace {

constexpr float kFallSpeed = 2.5f;  // shooter levels: down the screen, towards the player
constexpr int kReturnTicks = 749;   // a taken walker power-up is back once hidden passes this
constexpr int kBlinkFrom = 600;     // and blinks from here on
constexpr int kWeaponKinds = 6;
static_assert(Picture(Pic::kPickupWeapon).frames == kWeaponKinds, "a cell for every weapon");
constexpr int kCoinFrames = Picture(Pic::kPickupBonus).frames;
constexpr int kMaskRed = 255, kMaskGreen = 0, kMaskBlue = 114;

struct PickupImage {
  LIBImage* GPickup::State::*image;
  Pic pic;  // a strip of cells, or a single collision image
};

const PickupImage kImages[] = {
    {&GPickup::State::coinImage, Pic::kPickupBonus},
    {&GPickup::State::coinMask, Pic::kPickupBonusMask},
    {&GPickup::State::weaponImage, Pic::kPickupWeapon},
    {&GPickup::State::weaponMask, Pic::kPickupWeaponMask},
};

LIBImage* Load(const PickupImage& entry) {
  // A picture with a cell size is a drawn strip; the others are collision masks, and their mask
  // colour has to be set before they load.
  if (Picture(entry.pic).cellW > 0) return LoadPictureAtlas(entry.pic, plat::imageflags::kFiltered);
  plat::SetMaskColor(kMaskRed, kMaskGreen, kMaskBlue);
  return LIBImage::LoadImage(PicturePath(entry.pic), plat::imageflags::kMasked);
}

bool Coin(const GPickup& p) { return p.kind == GPickup::kBonus; }

// A weapon power-up in a walker level comes back after a while; everything else goes.
bool Returns(const GPickup& p) { return !Coin(p) && GLevel::state.levelType == kLevelWalker; }

const LIBImage* MaskOf(const GPickup& p) {
  return Coin(p) ? GPickup::state.coinMask : GPickup::state.weaponMask;
}

// Fading out right after it was taken, then blinking shortly before it returns.
float HiddenAlpha(int hidden) {
  // Hidden 1 gives 0.9 and hidden 10 gives 0, so the power-up stays invisible from there until the
  // blinking starts.
  if (hidden < kBlinkFrom) return std::max(0.0f, 1 - 0.1f * static_cast<float>(hidden));
  // Five ticks off, five ticks on: 600 / 5 = 120 is even and gives 0, 605 / 5 = 121 is odd and
  // gives 1. The last stretch, 745 to 749, is an on phase, so it runs straight into the full
  // return.
  return static_cast<float>((hidden / 5) % 2);
}

void Draw(const GPickup& p) {
  if (p.kind == 0) return;
  float sx = 0, sy = 0;
  fx::ScreenPoint(p.x, p.y, p.vx, p.vy, sx, sy);
  if (Coin(p)) {
    // The level's clock picks the cell, two ticks for each, so the coins turn in step with one
    // another.
    const int coinFrame = (GLevel::state.levelTick / 2) % kCoinFrames;
    DrawImage(GPickup::state.coinImage, sx, sy, coinFrame, DrawParams{});
    return;
  }
  const float alpha = p.hidden > 0 ? HiddenAlpha(p.hidden) : 1;
  DrawImage(GPickup::state.weaponImage, sx, sy, p.kind - 1, DrawParams{}.Faded(alpha));
}

// The kinds with a picture: the coin and the weapons. Any other would be an invisible pickup
// that gives nothing.
bool KnownKind(int kind) { return kind == GPickup::kBonus || (kind >= 1 && kind <= kWeaponKinds); }

void CommandWeapon(const GLevelCall& call) {
  const int kind = call.args[0];
  // Create would also accept kBonus, so the weapon range is checked here first.
  if (kind < 1 || kind > kWeaponKinds) return;
  GPickup::Create(kind, static_cast<float>(call.args[1]), static_cast<float>(call.args[2]));
}

void CommandBonus(const GLevelCall& call) {
  // The kind comes from the command's fixed values, so the position starts at argument 0 and not
  // at 1 as for weapons.
  GPickup::Create(call.fixed[0], static_cast<float>(call.args[0]),
                  static_cast<float>(call.args[1]));
}

}  // namespace

void GPickup::Init() {
  state = {};
  int r = 0, g = 0, b = 0;
  // The mask colour is a shared setting that Load changes, so the caller's colour is kept here and
  // put back after the loop.
  plat::GetMaskColor(&r, &g, &b);
  for (const PickupImage& entry : kImages) {
    LIBImage* image = Load(entry);
    if (image != nullptr) image->MidHandle();
    state.*entry.image = image;
  }
  plat::SetMaskColor(r, g, b);
  GLevel::SetHandler(kCmdWeapon, &CommandWeapon);
  GLevel::SetHandler(kCmdBonus, &CommandBonus);
}

void GPickup::Free() {
  GLevel::SetHandler(kCmdWeapon, nullptr);
  GLevel::SetHandler(kCmdBonus, nullptr);
  state = {};
}

GPickup* GPickup::Create(int kind, float x, float y) {
  if (!KnownKind(kind)) return nullptr;
  GPickup p;
  p.kind = kind;
  p.x = x;
  p.y = y;
  if (GLevel::state.levelType == kLevelShooter) p.vy = kFallSpeed;
  return state.list.Append(p);
}

void GPickup::Remove(GPickup* pickup) { state.list.Remove(pickup); }

void GPickup::UpdateAll() {
  state.list.Walk([](GPickup& p) {
    // Collect sets hidden to 1, so the 749th tick after that brings it to 750 and back to 0, ready
    // to be taken again.
    if (p.hidden > 0 && ++p.hidden > kReturnTicks) p.hidden = 0;
    p.x += p.vx;
    p.y += p.vy;
    return false;
  });
}

void GPickup::DrawAll() {
  state.list.Each([](const GPickup& p) { Draw(p); });
}

int GPickup::Collect(const LIBImage* image, float x, float y, int frame, float rotation,
                     float scaleX, float scaleY) {
  if (image == nullptr) return 0;
  GPickup* taken = state.list.Find([&](const GPickup& p) {
    if (p.hidden != 0 || p.kind <= 0) return false;
    // The mask is tested at whole pixels: a pickup at y 102.5, as falling by 2.5 gives, is tested
    // at 102.
    const float px = static_cast<float>(static_cast<int>(p.x));
    const float py = static_cast<float>(static_cast<int>(p.y));
    return ImagesOverlap(MaskOf(p), px, py, 0, 0, 1, 1, image, x, y, frame, rotation, scaleX,
                         scaleY) != 0;
  });
  if (taken == nullptr) return 0;
  // Kind and position are read before Remove, after which the pickup must not be used.
  const int kind = taken->kind;
  GDebris::Create(Chunk::kSpark, taken->x, taken->y, 12, 1, 0);
  if (Coin(*taken)) {
    GSound::PlayBonus();
  } else {
    GSound::PlayPowerUp();
  }
  if (Returns(*taken)) {
    taken->hidden = 1;
  } else {
    Remove(taken);
  }
  return kind;
}
