/*
 * Keeps a level's pads in one list and answers collision tests against them. Init installs the
 * handlers through which level records reach Add, which also loads the shared pictures. Touch
 * remembers the pad it hit in lastPad; drawing lights that pad if it is a refuel pad, and the
 * lander's respawn takes its position from it. UpdateAll advances the one animation clock that all
 * pads share.
 */
#include "player/pad.h"

#include "effects/smoke.h"
#include "engine/image.h"
#include "engine/platform/image_flags.h"
#include "engine/platform/video.h"
#include "player/mask_colour.h"
#include "player/player.h"
#include "services/gsound.h"
#include "world/camera.h"
#include "world/level.h"
#include "world/pictures.h"

GPad::State GPad::state;

namespace {

constexpr int kFrames = Picture(Pic::kLandingPad).frames;
constexpr float kTopRise = 42.5f;  // the refuel towers stand this far above the pad's base

// Every picture hangs from the middle of its bottom edge.
LIBImage* HangFromBottom(LIBImage* image) {
  // A picture that failed to load passes through as null, so LoadImages tries it again at the next
  // Add.
  if (image != nullptr)
    image->SetHandle(static_cast<float>(image->width / 2), static_cast<float>(image->height));
  return image;
}

LIBImage* LoadStrip(Pic pic) {
  return HangFromBottom(LoadPictureAtlas(pic, plat::imageflags::kFiltered));
}

void LoadImages() {
  if (GPad::state.padImage == nullptr) GPad::state.padImage = LoadStrip(Pic::kLandingPad);
  if (GPad::state.topImage == nullptr) GPad::state.topImage = LoadStrip(Pic::kLandingPadTop);
  if (GPad::state.maskImage == nullptr) {
    GPad::state.maskImage = HangFromBottom(LoadOnMaskColour([] {
      return LIBImage::LoadTiledImage(PicturePath(Pic::kLandingPadMask), plat::imageflags::kMasked);
    }));
  }
}

void PadCommand(const GLevelCall& call) {
  GPad::Add(static_cast<float>(call.args[0]), static_cast<float>(call.args[1]), call.fixed[0]);
}

// The smoke's view of the pads: pad i's base, 1 while there is one.
int PadAt(int i, float& x, float& y) {
  int n = 0;
  // The counter matches once, at list position i; an index outside the list leaves x and y
  // untouched.
  const GPad* found = GPad::state.list.Find([&](const GPad&) { return n++ == i; });
  if (found == nullptr) return 0;
  x = found->x;
  y = found->y;
  return 1;
}

void Draw(const GPad& pad) {
  float sx = pad.x, sy = pad.y;
  GCamera::ToScreen(sx, sy);
  const int tick = GPad::state.animTick;
  if (pad.type == GPad::kLanding) {
    DrawImage(GPad::state.padImage, sx, sy, (tick / 4) % kFrames);
    return;
  }
  // The active refuel pad's lights chase and its tower lamps blink.
  const bool active = &pad == GPad::state.lastPad;
  DrawImage(GPad::state.padImage, sx, sy, active ? (tick / 3) % kFrames : 0);
  // Top frame 0 is the unlit tower; an active pad alternates frames 1 and 2, eight ticks each.
  DrawImage(GPad::state.topImage, sx, sy - kTopRise, active ? (tick / 8) % 2 + 1 : 0);
}

}  // namespace

void GPad::Init() {
  state = {};
  GLevel::SetHandler(kCmdRefuel, &PadCommand);
  GLevel::SetHandler(kCmdPad, &PadCommand);
  GSmoke::padSource = &PadAt;
}

void GPad::Free() {
  GLevel::SetHandler(kCmdRefuel, nullptr);
  GLevel::SetHandler(kCmdPad, nullptr);
  GSmoke::padSource = nullptr;
  state = {};
}

GPad* GPad::Add(float x, float y, int type) {
  LoadImages();
  GPad pad;
  // Any type other than kLanding becomes a refuel pad.
  pad.type = type == kLanding ? kLanding : kRefuel;
  pad.x = x;
  pad.y = y;
  return state.list.Append(pad);
}

void GPad::Remove(GPad* pad) {
  // Cleared before the pad goes, or LastPadPosition would read a removed pad.
  if (pad == state.lastPad) state.lastPad = nullptr;
  state.list.Remove(pad);
}

void GPad::UpdateAll() { ++state.animTick; }

void GPad::DrawAll() {
  plat::SetColor(255, 255, 255);
  plat::SetBlend(plat::blend::kAlpha);
  state.list.Each([](const GPad& pad) { Draw(pad); });
}

int GPad::Touch(const LIBImage* image, float x, float y, int frame, float rotation, float scaleX,
                float scaleY) {
  GPad* pad = state.list.Find([&](const GPad& p) {
    return ImagesOverlap(state.maskImage, p.x, p.y, 0, 0, 1, 1, image, x, y, frame, rotation,
                         scaleX, scaleY) != 0;
  });
  if (pad == nullptr) return 0;
  GSound::PlayPad();
  // Runs before lastPad is updated, so resting on one pad sounds the checkpoint and scores once,
  // while PlayPad is called on every touch. The zero position makes AddScore show the points above
  // the player.
  if (pad != state.lastPad) {
    GSound::PlayCheckpoint();
    if (pad->type == kLanding) GPlayer::AddScore(kLandingPoints, 1, 0, 0);
  }
  state.lastPad = pad;
  return pad->type == kLanding ? -1 : 1;
}

int GPad::LastPadPosition(float& x, float& y) {
  if (state.lastPad == nullptr) return 0;
  x = state.lastPad->x;
  // y grows downward: a base at y = 500 restarts the lander at 420.
  y = state.lastPad->y - kRespawnHeight;
  return 1;
}

int GPad::LastPadIndex() {
  int n = 0, found = -1;
  state.list.Each([&](const GPad& p) {
    if (&p == state.lastPad) found = n;
    ++n;
  });
  return found;
}
