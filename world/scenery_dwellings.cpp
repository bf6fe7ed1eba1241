// Scenery dwellings: the hut and the barracks that send out troops, the vine gate, the giant
// face and the chicken box.
#include "world/scenery_dwellings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/image.h"
#include "services/gsound.h"
#include "world/level.h"
#include "world/pictures.h"
#include "world/player_view.h"

namespace {

using H = GSceneryHandle;

GSceneryImages gHut{Pic::kHut, H::kBottomCentre};
GSceneryImages gHutDoor{Pic::kHutdoor, H::kBottomLeft};
GSceneryImages gBarracks{Pic::kBarracks, H::kBottomCentre};
GSceneryImages gVinegate{Pic::kVinegate, H::kBottomCentre};
GSceneryImages gFace{Pic::kFace, H::kBottomLeft};
GSceneryImages gChickenbox{Pic::kChickenbox, H::kTopCentre};
// The lid hangs from the box's hinge, on the side it faces: its handle moves with the frame.
LIBImage* gLid = nullptr;

}  // namespace

// ---- troop houses ----

void GSceneryTroopHouse::Setup(const GParams& params) {
  // The house takes no part in touch tests, so whatever reaches it passes through.
  touchable = false;
  troopsLeft = Param(params, 0);
  triggerDistance = Param(params, 1);
  troopRange = Param(params, 2);
  troopOffset = std::clamp(Param(params, 3), -kSceneryMaxOffset, kSceneryMaxOffset);
}

// Waking is for good: once `ticks` has moved, the distance no longer matters and the player may
// walk away. The comparison is strict, so a trigger distance of 0 never wakes the house.
bool GSceneryTroopHouse::Awake() const {
  return ticks > 0 || std::fabs(GPlayerView::Where().x - x) < static_cast<float>(triggerDistance);
}

// The count drops even when the spawn creates nothing. The kept troop is then empty and counts as
// dead, so the house goes on to the next one and Done() can still come true.
void GSceneryTroopHouse::SendTroop(float tx, float ty, int offset) {
  --troopsLeft;
  troop.Keep(SpawnEnemyKind("troop", tx, ty, {troopRange, offset}));
}

// ---- hut ----

void GSceneryHut::LoadImages(const GParams&) {
  gHut.Load(1);
  gHutDoor.Load(1);
  PreloadEnemyKind("troop");
}

void GSceneryHut::FreeImages() {
  gHut.Free();
  gHutDoor.Free();
}

void GSceneryHut::Setup(const GParams& params) {
  GSceneryTroopHouse::Setup(params);
  Show(gHut, 1);
}

void GSceneryHut::Update() {
  if (!Awake()) return;
  ++ticks;
  // The clock keeps running while the door moves, but openings start only on its multiples of 30.
  // A door that opens at tick 30 is closed again at tick 69, so the next opening is at tick 90 at
  // the earliest, and later if the troop still lives.
  if (door == 0) {
    if (troopsLeft > 0 && !troop.Alive() && ticks % kOpenEvery == 0) {
      door = 1;
      GSound::PlayDoorOpen(x + 50, y);
    }
    return;
  }
  ++door;
  // The troop steps out of the door towards its post, `troopOffset` further on.
  if (door == kTroopOut) SendTroop(x + 80 + static_cast<float>(troopOffset), y - 13, -troopOffset);
  // Jumping from 20 to -20 lets the same increment run the door back to 0. The shut sound comes at
  // -1, one tick before the door counts as closed.
  if (door > kDoorOpen) door = -(kDoorOpen + 1);
  if (door == -1) GSound::PlayDoorShut(x + 50, y);
}

void GSceneryHut::Draw(float sx, float sy, float) {
  // The door swings out behind the hut's wall.
  const LIBImage* doorPicture = gHutDoor.At(0);
  // The absolute value plays the frames backwards on closing: 1..3 gives frame 0, 4..7 frame 1,
  // and 8 or more frame 2, so the door is fully open just as the troop steps out at 8. It is drawn
  // before the hut, which covers part of it.
  if (door != 0 && doorPicture != nullptr)
    DrawPicture(doorPicture, sx + 40, sy - 7, std::clamp(std::abs(door) / 4, 0, 2), 0);
  DrawPicture(Picture(), sx, sy, 0, 0);
}

// ---- barracks ----

void GSceneryBarracks::LoadImages(const GParams&) {
  gBarracks.Load(1);
  PreloadEnemyKind("troop");
}

void GSceneryBarracks::FreeImages() { gBarracks.Free(); }

void GSceneryBarracks::Setup(const GParams& params) {
  GSceneryTroopHouse::Setup(params);
  Show(gBarracks, 1);
}

void GSceneryBarracks::Update() {
  // The clock stands still while a troop lives or none is left. It reaches 50, sends a troop and
  // stays at 50 until that one dies, then counts on to 100 for the next.
  if (!Awake() || troopsLeft < 1 || troop.Alive()) return;
  ++ticks;
  if (ticks % kSendEvery == 0)
    SendTroop(x - 10 - static_cast<float>(troopOffset), y - 5, troopOffset);
}

// ---- vine gate ----

void GSceneryVinegate::LoadImages(const GParams&) { gVinegate.Load(1); }

void GSceneryVinegate::FreeImages() { gVinegate.Free(); }

void GSceneryVinegate::Setup(const GParams& params) {
  Show(gVinegate, 1);
  trigger = static_cast<float>(Param(params, 0));
  rise = static_cast<float>(Param(params, 1));
}

// The sign of the trigger picks the side: -200 fires once the player is more than 200 pixels left
// of the gate, 200 once he is as far to the right. A trigger of 0 counts as left.
bool GSceneryVinegate::Passed() const {
  const float beyond = GPlayerView::Where().x - x;
  return trigger <= 0 ? beyond < trigger : beyond > trigger;
}

void GSceneryVinegate::Update() {
  if (triggered == 0) {
    if (!Passed()) return;
    triggered = 1;
    // The search runs once, at the trigger, so it can also find huts placed after the gate. The
    // null check keeps the first match, though the walk goes on through the whole list.
    GScenery::state.list.Each([this](GScenery& s) {
      if (hut == nullptr) hut = dynamic_cast<GSceneryHut*>(&s);
    });
  }
  if (closing == 0) {
    // Steps of 10 may overshoot: a rise of -95 ends at -100. A rise of 0 or more never moves the
    // gate. Closing may begin before the top is reached, and the gate then sinks from where it
    // stands and does not rise again.
    if (y > homeY + rise) {
      y -= kRiseStep;
      GSound::PlayEruption(x, y);
    }
    // A gate with no hut to wait for stays open.
    if (hut != nullptr && hut->Done()) closing = 1;
  } else if (y < homeY) {
    y += kSinkStep;
    GSound::PlayEruption(x, y);
  }
}

// ---- face ----

void GSceneryFace::LoadImages(const GParams&) { gFace.Load(1); }

void GSceneryFace::FreeImages() { gFace.Free(); }

void GSceneryFace::Setup(const GParams&) { Show(gFace, 1); }

void GSceneryFace::Update() {
  // Breath out at the start of each 240 ticks, in halfway through, from the open mouth.
  const int phase = GLevel::state.levelTick % 240;
  // The phase comes from the level clock, not from the object, so all faces breathe in step.
  if (phase == 0) GSound::PlayBlow(x + 250, y - 100);
  if (phase == 120) GSound::PlaySuck(x + 250, y - 100);
}

// ---- chicken box ----

void GSceneryChickenbox::LoadImages(const GParams&) {
  gChickenbox.Load(1);
  gLid = LoadPicture(Pic::kChickenboxlid, plat::imageflags::kFiltered, false);
  PreloadEnemyKind("chicken");
}

void GSceneryChickenbox::FreeImages() {
  gChickenbox.Free();
  // With the pointer null, LidPose reports no lid, and drawing and touch tests leave it out.
  gLid = nullptr;
}

void GSceneryChickenbox::Setup(const GParams& params) {
  Show(gChickenbox, 1);
  facing = Param(params, 0) < 1 ? -1 : 1;
  frame = facing > 0 ? 1 : 0;
  reachX = std::fabs(static_cast<float>(Param(params, 1)));
  reachY = std::fabs(static_cast<float>(Param(params, 2)));
}

void GSceneryChickenbox::Update() {
  // The object's `angle` is the lid's, not the box's. Facing right it goes from -24 at state 2 to
  // -108 at state 9, holds through the chicken's tick, and returns to -12 at state 19.
  const float lean = -12.0f * static_cast<float>(facing);
  if (state == 0) {
    angle = 0;
    const GPlayerView player = GPlayerView::Where();
    // Both distances must be strictly within reach, so a reach of 0 on either axis keeps the box
    // shut.
    if (std::fabs(player.x - x) < reachX && std::fabs(player.y - y) < reachY) state = 1;
    return;
  }
  ++state;
  if (state < 1) {
    angle = 0;
  } else if (state < 10) {
    angle = lean * static_cast<float>(state);  // the lid opens
  } else if (state == 10) {
    SpawnEnemyKind("chicken", x + 15.0f * static_cast<float>(facing), y + 20, {facing});
  } else if (state < 20) {
    angle = lean * static_cast<float>(20 - state);  // and closes
  } else {
    // The rest counts up from -120 to 0, and only then is the player looked for again.
    state = -kRest;
    angle = 0;
  }
}

bool GSceneryChickenbox::LidPose(float lidAngle, GSceneryPose& pose) const {
  if (gLid == nullptr) return false;
  // All boxes share one lid picture, so the handle must be set for this box's side before each
  // use: the right edge for frame 0, the left edge for frame 1.
  gLid->SetHandle(frame == 0 ? static_cast<float>(gLid->width) : 0, 3);
  pose = GSceneryPose{gLid, x + 24.0f * static_cast<float>(facing), y + 3, frame, lidAngle, 1};
  return true;
}

void GSceneryChickenbox::Draw(float sx, float sy, float drawAngle) {
  DrawPicture(Picture(), sx, sy, frame, 0);
  GSceneryPose lid;
  // LidPose is called for the picture and its handle. The pose is in world coordinates, so the
  // same offsets, 24 and 3, are repeated here on the screen position and must stay equal.
  if (LidPose(drawAngle, lid))
    DrawPicture(lid.picture, sx + 24.0f * static_cast<float>(facing), sy + 3, frame, drawAngle);
}

// Touching both the box and the lid still counts as one touch, as the lid is tested only when the
// box is missed.
int GSceneryChickenbox::Collides(const LIBImage* other, float ox, float oy, int otherFrame,
                                 float rotation, float scaleX, float scaleY) {
  // The box stands upright; only the lid turns.
  GSceneryPose box;
  if (TouchPose(box)) {
    box.rotation = 0;
    if (PoseTouches(box, other, ox, oy, otherFrame, rotation, scaleX, scaleY) != 0) return 1;
  }
  GSceneryPose lid;
  return LidPose(angle, lid) ? PoseTouches(lid, other, ox, oy, otherFrame, rotation, scaleX, scaleY)
                             : 0;
}

// This must cover the same two poses as Collides, or CollideAll would pass over touches on the
// open lid.
GBox GSceneryChickenbox::TouchBox() const {
  GBox around;
  GSceneryPose pose;
  if (TouchPose(pose)) {
    pose.rotation = 0;
    around = PoseBox(pose);
  }
  if (LidPose(angle, pose)) around.Add(PoseBox(pose));
  return around;
}

namespace {

// The kinds of this file, as rows of the scenery kind table.
const GSceneryKind kRows[] = {
    GSceneryKind::Of<GSceneryHut>("hut"),
    GSceneryKind::Of<GSceneryBarracks>("barracks"),
    GSceneryKind::Of<GSceneryVinegate>("vinegate"),
    GSceneryKind::Of<GSceneryFace>("face"),
    GSceneryKind::Of<GSceneryChickenbox>("chickenbox"),
};

}  // namespace

const GSceneryKindGroup kSceneryDwellings = kRows;
