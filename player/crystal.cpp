/*
 * Carries a crystal through its life: Add places it, Touch makes it the carried one, FollowTheMan
 * drags it along until it is at the hatch, and FlyToTheSlot takes it to the status line, marks its
 * slot and removes it. UpdateAll drives the last two steps once per tick. The carried and flying
 * pointers refer to items of the list, so removal goes through Remove, which keeps them right.
 * Init must come before the level's records are run, as it empties the state and installs their
 * handler.
 */
#include "player/crystal.h"

#include <algorithm>
#include <cmath>

#include "effects/debris.h"
#include "effects/particle.h"
#include "engine/display.h"
#include "engine/draw_params.h"
#include "engine/image.h"
#include "engine/platform/image_flags.h"
#include "engine/platform/video.h"
#include "player/hud.h"
#include "player/mask_colour.h"
#include "player/player.h"
#include "services/gsound.h"
#include "world/camera.h"
#include "world/level.h"
#include "world/pictures.h"

GCrystal::State GCrystal::state;

namespace {

constexpr int kFramesPer = 10;
// Three crystals of ten frames need 30 cells; DrawAll relies on this when it picks a frame.
static_assert(Picture(Pic::kCrystal).frames == GCrystal::kCount * kFramesPer,
              "a turn of cells for every crystal");

// The carried crystal keeps about this far (across plus down) from a point above the man's
// feet: pulled in from farther, pushed off when nearer.
constexpr float kCarryHeight = 35, kCarryDistance = 64, kCarryPull = 0.0005f, kCarryDamping = 0.9f;
// The hatch of the landed ship, from where the ship was placed.
constexpr float kHatchX = 80, kHatchY = -80, kHatchHalfW = 64, kHatchHalfH = 80;
constexpr float kFlySpeed = 15;  // across plus down, per tick
constexpr float kArrived = 20;
constexpr float kSlotSpacing = 40, kSlotY = 26;

void CrystalCommand(const GLevelCall& call) {
  GCrystal::Add(call.args[0], static_cast<float>(call.args[1]), static_cast<float>(call.args[2]));
}

// The status line counts its slots with its own constant, so an index outside the array answers 0
// here.
int Returned(int i) { return i >= 0 && i < GCrystal::kCount ? GCrystal::state.returned[i] : 0; }

// Loaded with the first crystal, so a level without crystals loads neither picture. Both get a
// middle handle, which puts the mask and the picture around the same point. A load that failed is
// tried again at the next Add.
void LoadImages() {
  if (GCrystal::state.image == nullptr) {
    GCrystal::state.image = LoadPictureAtlas(Pic::kCrystal, plat::imageflags::kDefault);
    if (GCrystal::state.image != nullptr) GCrystal::state.image->MidHandle();
  }
  if (GCrystal::state.mask == nullptr) {
    GCrystal::state.mask = LoadOnMaskColour([] {
      return LIBImage::LoadImage(PicturePath(Pic::kCrystalMask), plat::imageflags::kMasked);
    });
    if (GCrystal::state.mask != nullptr) GCrystal::state.mask->MidHandle();
  }
}

void MoveBy(GCrystal& c) {
  c.x += c.vx;
  c.y += c.vy;
  GDebris::Create(Chunk::kSpark, c.x, c.y, 2, 1, 0);
}

// For a ship placed at (500, 400) the hatch centre is (580, 320), and the box runs from 516 to 644
// across and 240 to 400 down, edges excluded.
bool AtHatch(const GCrystal& c) {
  return std::abs(c.x - (GPlayer::startX + kHatchX)) < kHatchHalfW &&
         std::abs(c.y - (GPlayer::startY + kHatchY)) < kHatchHalfH;
}

void FollowTheMan(GCrystal& c) {
  const float ex = GPlayer::x - c.x, ey = GPlayer::y - kCarryHeight - c.y;
  // A spring whose sign turns at 64: with ex 100 and ey 0, k is 36 * 0.0005 = 0.018 and a resting
  // crystal gets 1.8 * 0.9 = 1.62 towards the man; with ex 40, k is -0.012 and it is pushed away.
  const float k = (std::abs(ex) + std::abs(ey) - kCarryDistance) * kCarryPull;
  c.vx = (c.vx + k * ex) * kCarryDamping;
  c.vy = (c.vy + k * ey) * kCarryDamping;
  MoveBy(c);
  if (!AtHatch(c)) return;
  // Clearing the pointer lets the man pick up the next crystal at once. The points are given here,
  // not on arrival at the slot.
  GCrystal::state.carried = nullptr;
  c.inFlight = 1;
  GSound::PlayCrystalReturn();
  GPlayer::AddScore(GCrystal::kReturnPoints, 1, 0, 0);
}

void FlyToTheSlot(GCrystal& c) {
  float tx = 0, ty = 0;
  // Asked anew each tick, because the slot moves through the world with the camera.
  GCrystal::SlotPosition(c.number, tx, ty);
  const float ex = tx - c.x, ey = ty - c.y;
  // At least 1, so a crystal exactly on its slot does not divide by zero. With ex 30 and ey -60, n
  // is 90 and the velocity (5, -10), 15 in sum.
  const float n = std::max(1.0f, std::abs(ex) + std::abs(ey));
  c.vx = ex / n * kFlySpeed;
  c.vy = ey / n * kFlySpeed;
  MoveBy(c);
  // n was measured before this tick's move, so a crystal that started within 20 has arrived.
  if (n > kArrived) return;
  // The number is read before Remove, after which c must not be used.
  GCrystal::state.returned[c.number] = 1;
  GCrystal::Remove(&c);
  GCrystal::state.allReturned =
      std::all_of(std::begin(GCrystal::state.returned), std::end(GCrystal::state.returned),
                  [](int r) { return r != 0; })
          ? 1
          : 0;
}

// The first crystal in flight, or null.
GCrystal* FirstInFlight() {
  return GCrystal::state.list.Find([](const GCrystal& c) { return c.inFlight != 0; });
}

void Draw(const GCrystal& c, int frame, float glow) {
  float sx = 0, sy = 0;
  fx::ScreenPoint(c.x, c.y, c.vx, c.vy, sx, sy);
  DrawImage(GCrystal::state.image, sx, sy, frame, DrawParams{});
  const DrawParams halo = DrawParams{}.Blended(plat::blend::kLight).Faded(glow).Scaled(1.2f);
  DrawImage(GCrystal::state.image, sx, sy, frame, halo);
}

}  // namespace

void GCrystal::Init() {
  // Also forgets the image pointers, so the next Add asks for the pictures again.
  state = {};
  GLevel::SetHandler(kCmdCrystal, &CrystalCommand);
  GHud::crystalReturned = &Returned;
}

void GCrystal::Free() {
  GLevel::SetHandler(kCmdCrystal, nullptr);
  GHud::crystalReturned = nullptr;
  state = {};
}

GCrystal* GCrystal::Add(int number, float x, float y) {
  if (number < 1 || number > kCount) return nullptr;
  LoadImages();
  GCrystal c;
  // Records count from 1, the slots and frames from 0.
  c.number = number - 1;
  c.x = c.homeX = x;
  c.y = c.homeY = y;
  return state.list.Append(c);
}

// A crystal that goes also stops being carried or flying.
void GCrystal::Remove(GCrystal* crystal) {
  if (crystal == state.carried) state.carried = nullptr;
  state.list.Remove(crystal);
  // Looked up after the removal, so it cannot name the crystal that just went.
  state.flying = FirstInFlight();
}

// A crystal brought home while another still flies to its slot flies beside it: both arrive.
void GCrystal::UpdateAll() {
  // Done before the walk: a crystal that reaches the hatch here is already in flight and makes its
  // first move to the slot in the same tick.
  if (state.carried != nullptr) FollowTheMan(*state.carried);
  state.list.Walk([](GCrystal& c) {
    if (c.inFlight != 0) FlyToTheSlot(c);
    return false;
  });
  state.flying = FirstInFlight();
}

// Each crystal turns through its ten frames every 20 ticks, and glows over 30.
void GCrystal::DrawAll(int pass) {
  const int tick = GLevel::state.levelTick;
  const int turn = (tick / 2) % kFramesPer;
  // Twelve degrees a tick close the circle in 30 ticks; the result swings between 0 and 0.5.
  const float glow = (fx::SinDegrees(12.0f * static_cast<float>(tick % 30)) + 1) * 0.25f;
  // The flying crystal draws once, in front, like the carried one.
  state.list.Each([&](const GCrystal& c) {
    const bool front = &c == state.carried || c.inFlight != 0;
    // Crystal 2 at tick 7 shows frame 10 * 2 + 3 = 23.
    if (front == (pass == 1)) Draw(c, kFramesPer * c.number + turn, glow);
  });
}

void GCrystal::Touch(const LIBImage* picture, float x, float y, int frame, float rotation,
                     float scaleX, float scaleY) {
  if (state.carried != nullptr) return;
  state.list.Walk([&](GCrystal& c) {
    const bool touched =
        c.inFlight == 0 && ImagesOverlap(state.mask, c.x, c.y, 0, 0, 1, 1, picture, x, y, frame,
                                         rotation, scaleX, scaleY) != 0;
    if (touched) {
      state.carried = &c;
      GSound::PlayCrystalCollect();
    }
    return false;
  });
}

// Compares addresses, so a pointer that is not in the list gives -1 as well.
int GCrystal::IndexOf(const GCrystal* crystal) {
  int n = 0, found = -1;
  state.list.Each([&](const GCrystal& c) {
    if (&c == crystal) found = n;
    ++n;
  });
  return found;
}

void GCrystal::SlotPosition(int number, float& x, float& y) {
  // With the camera at 0 and a width of 640 the slots lie at 280, 320 and 360. DrawCrystalSlots in
  // player/hud.cpp uses the same spacing, and the two must change together or crystals land beside
  // their outlines.
  x = GCamera::state.cameraX + static_cast<float>(Display::width / 2) - kSlotSpacing +
      kSlotSpacing * static_cast<float>(number);
  y = GCamera::state.cameraY + kSlotY;
}
