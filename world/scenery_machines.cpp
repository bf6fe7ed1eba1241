// Scenery machines: lifts, spiked wheels, geysers, the rock slide, steam pipes, volcanoes and
// the gun rail.
#include "world/scenery_machines.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/display.h"
#include "engine/draw_params.h"
#include "engine/image.h"
#include "engine/platform/video.h"
#include "engine/random.h"
#include "services/gsound.h"
#include "world/camera.h"
#include "world/level.h"
#include "world/pictures.h"

// Moves and animates machines placed in a level, mostly from the level's tick and random numbers.
// LoadImages fills picture sets and pointers shared by the whole file, Setup turns the numbered
// parameters into one object's state, Update advances that state tick by tick, and the drawing and
// touch code reads it. Geyser, pipe and volcano each compare a cycle's phase with its period to
// choose between rest and eruption. The lift instead works through statics: Collides records a
// ride and Carry applies it later, so one ride is remembered for all lifts together. kRows ties
// each class to its name.
int GSceneryLift::lastTouch = -1;
float GSceneryLift::carryDX = 0, GSceneryLift::carryDY = 0;

namespace {

using H = GSceneryHandle;

GSceneryImages gLift{Pic::kLift, H::kTopCentre};
// The wheels hang from their hubs (kWheelHubs), not from a handle of the common set.
const GSceneryImages gWheelFiles{Pic::kStickwheel, H::kCentre};
GSceneryImages gGeyser{Pic::kGeyser, H::kBottomCentre};
GSceneryImages gPipe{Pic::kPipe, H::kBottomCentre};
GSceneryImages gVolcano{Pic::kVolcano, H::kBottomCentre};
GSceneryImages gLava{Pic::kVolcanolava, H::kBottomCentre};
GSceneryImages gRail{Pic::kRail, H::kLeftMiddle};

struct Hub {
  int x, y;
};
constexpr Hub kWheelHubs[] = {{157, 150}, {149, 164}, {88, 114}, {85, 99}};
constexpr int kWheelCount = 4;
constexpr int kCreakingWheels = 2;  // the big wooden ones
// One pointer per wheel picture, shared by all wheels that show it. FreeImages only clears these
// pointers and deletes nothing itself.
LIBImage* gWheels[kWheelCount] = {};

constexpr Hub kGunTopHandle = {35, 28};
LIBImage* gGunTop = nullptr;

// The engine smoke that rises out of vents and craters.
void RisingSmoke(float sx, float sy) {
  // Both speeds are drawn before the hook is tested, so the number of random draws is the same
  // with and without smoke. The negative vy sends the smoke up the screen.
  const float vx = Rnd(-1, 1);
  const float vy = Rnd(-5, -1);
  if (GScenery::smoke != nullptr) GScenery::smoke(sx, sy, vx, vy);
}

}  // namespace

// ---- lift ----

void GSceneryLift::Carry(float& cx, float& cy) {
  // A touch at tick 100 carries at ticks 100, 101 and 102, and no longer at 103. A negative
  // difference means that the touch is later than the present tick, so it is ignored. The initial
  // -1 falls inside the window at ticks 0 and 1, which moves nobody only because carryDX and
  // carryDY are zeroed along with it.
  const int since = GLevel::state.levelTick - lastTouch;
  if (since < 0 || since >= kCarryTicks) return;
  cx += carryDX;
  cy += carryDY;
}

void GSceneryLift::LoadImages(const GParams& params) { gLift.Load(Param(params, 0)); }

void GSceneryLift::FreeImages() {
  gLift.Free();
  lastTouch = -1;
  carryDX = carryDY = 0;
}

void GSceneryLift::Setup(const GParams& params) {
  Show(gLift, Param(params, 0));
  touchDY = -2;
  travelX = static_cast<float>(Param(params, 1));
  travelY = static_cast<float>(Param(params, 2));
  // Steps never fall below 10, so the divisions below cannot meet a zero: 0 gives 30, while 5 or a
  // negative number gives 10. A travel of 60 in 30 steps makes stepX 2.
  steps = Param(params, 3) == 0 ? 30 : std::max(10, Param(params, 3));
  pause = std::max(0, Param(params, 4));
  wait = 0, step = 0, direction = 1;
  stepX = travelX / static_cast<float>(steps);
  stepY = travelY / static_cast<float>(steps);
  lastTouch = -1;
  carryDX = carryDY = 0;
}

void GSceneryLift::Update() {
  if (wait < 1) {
    step += direction;
    // With 30 steps the lift turns on reaching step 30 and again on reaching 0. The direction
    // flips on arrival, before the rest, so during the rest it already names the way the lift will
    // leave. With a pause of 0 it leaves on the next tick.
    if (step >= steps || step < 1) {
      direction = -direction;
      wait = pause;
    }
  } else {
    --wait;
  }
  // The place is worked out afresh from home and the step count, so rounding does not build up
  // over many trips and step 0 is exactly home.
  x = homeX + static_cast<float>(step) * stepX;
  y = homeY + static_cast<float>(step) * stepY;
}

bool GSceneryLift::IsFeet(const LIBImage* other, int otherFrame) {
  if (other == nullptr || otherFrame != kFeetSensorFrame) return false;
  const std::string& path = other->path;  // as resolved: the store's prefix may lead it
  const std::string feet = manifest::PathOf(kFeetSensor);
  // Only the end of the path is compared, because a prefix may lead it. The size test must come
  // first: without it the unsigned subtraction would wrap round for a path shorter than the
  // feet's.
  return path.size() >= feet.size() &&
         path.compare(path.size() - feet.size(), feet.size(), feet) == 0;
}

int GSceneryLift::Collides(const LIBImage* other, float ox, float oy, int otherFrame,
                           float rotation, float scaleX, float scaleY) {
  const int hit = GScenery::Collides(other, ox, oy, otherFrame, rotation, scaleX, scaleY);
  if (hit != 0 && image != kNoCarryImage && IsFeet(other, otherFrame)) {
    lastTouch = GLevel::state.levelTick;
    // A resting lift records a ride of zero, which also replaces any older movement. At the far
    // end with no pause, direction is already -1, so a stepX of 2 is recorded as -2, the very
    // movement the next Update makes.
    const bool moving = wait < 1;
    carryDX = moving ? static_cast<float>(direction) * stepX : 0;
    carryDY = moving ? static_cast<float>(direction) * stepY : 0;
  }
  return hit;
}

// ---- stickwheel ----

void GSceneryStickwheel::LoadImages(const GParams& params) {
  const int slot = gWheelFiles.Slot(Param(params, 0));
  // A slot that is already filled is kept, so several wheels with one picture load it once. A
  // failed load leaves the slot null, and the next call tries again.
  if (gWheels[slot] != nullptr) return;
  LIBImage* wheel =
      LIBImage::LoadTiledImage(gWheelFiles.Path(Param(params, 0)), plat::imageflags::kFiltered);
  if (wheel != nullptr) wheel->SetHandle(kWheelHubs[slot].x, kWheelHubs[slot].y);
  gWheels[slot] = wheel;
}

void GSceneryStickwheel::FreeImages() {
  std::fill(std::begin(gWheels), std::end(gWheels), nullptr);
}

void GSceneryStickwheel::Setup(const GParams& params) {
  image = gWheelFiles.Slot(Param(params, 0));
  // A parameter of 150 turns the wheel by 1.5 degrees per tick; a negative one turns it the other
  // way.
  spin = static_cast<float>(Param(params, 1)) / 100.0f;
  angle = static_cast<float>(Param(params, 2));
}

void GSceneryStickwheel::Update() {
  angle += spin;
  // Slots count from 0, so slots 0 and 1 are pictures 1 and 2. The slot is tested first, so the
  // other wheels draw no random number here.
  if (image < kCreakingWheels && Rnd(0, 100) < 1) GSound::PlayCreak(-1, x, y);
  if (EveryTicks(10)) GSound::PlayClick(x, y);
}

const LIBImage* GSceneryStickwheel::Picture() const {
  return image >= 0 && image < kWheelCount ? gWheels[image] : nullptr;
}

// ---- geyser ----

void GSceneryGeyser::LoadImages(const GParams& params) {
  gGeyser.Load(1);
  PreloadEnemyKind("steam");
  // The test matches the one for the boulders flag in Setup, so boulders are preloaded just for
  // the geysers that throw them.
  if (Param(params, 2) != 0) PreloadEnemyKind("boulder");
}

void GSceneryGeyser::FreeImages() { gGeyser.Free(); }

void GSceneryGeyser::Setup(const GParams& params) {
  Show(gGeyser, 1);
  cycle.Start(Param(params, 0), Param(params, 1));
  boulders = Param(params, 2) != 0 ? 1 : 0;
}

void GSceneryGeyser::Update() {
  // With a period of 60, phases 0 to 59 only smoke, phase 60 spawns the jet, and later phases make
  // the noise and throw boulders. Phase 60 returns early, so the jet is not spawned again during
  // the eruption.
  const int64_t phase = cycle.Tick();
  const float ventY = y - 48;
  if (phase < cycle.period) {
    if (EveryTicks(10)) RisingSmoke(x, ventY);
    return;
  }
  if (phase == cycle.period) {
    // The jet lasts as long as the eruption.
    SpawnEnemyKind("steam", x, ventY, {cycle.period});
    return;
  }
  if (boulders != 0) {
    if (EveryTicks(10)) {
      const int vx = Rand(-5, 5);
      // Negative is upwards, so each boulder leaves at 16 to 32 pixels per tick before anything
      // else acts on it.
      const int vy = Rand(-32, -16);
      const int variant = Rand(2, 4);
      SpawnEnemyKind("boulder", x, y - 65, {vx, vy, variant});
    }
    GSound::PlayEruption(x, y);
  }
  GSound::PlaySteam(x, y);
}

// ---- landslide ----

void GSceneryLandslide::LoadImages(const GParams&) { PreloadEnemyKind("boulder"); }

void GSceneryLandslide::Setup(const GParams& params) {
  touchable = false;
  spread = Param(params, 0);
  // An interval of 0 or less becomes 1, which drops a boulder on every tick.
  interval = std::max(1, Param(params, 1));
}

void GSceneryLandslide::Update() {
  if (!EveryTicks(interval)) return;
  const float reach = static_cast<float>(spread);
  const float bx = x + Rnd(-reach, reach);
  const int vy = Rand(0, 7);
  const int variant = Rand(1, 4);
  // Boulders of the front slide fall in front of the player, the others behind him.
  SpawnEnemyKind("boulder", bx, y, {0, vy, variant, depth < 2 ? 1 : 0});
}

// ---- pipe ----

void GSceneryPipe::LoadImages(const GParams&) {
  gPipe.Load(1);
  PreloadEnemyKind("hsteam");
}

void GSceneryPipe::FreeImages() { gPipe.Free(); }

void GSceneryPipe::Setup(const GParams& params) {
  Show(gPipe, 1);
  facing = Param(params, 0) > 0 ? 1.0f : -1.0f;
  // The picture strip holds the left-facing pipe in frame 0 and the right-facing one in frame 1,
  // so frame and facing must be set together.
  frame = facing > 0 ? 1 : 0;
  cycle.Start(Param(params, 1), Param(params, 2));
}

void GSceneryPipe::Update() {
  const int64_t phase = cycle.Tick();
  // Facing is 1 or -1 and so mirrors the nozzle: a pipe at x 200 blows from 225 when it faces
  // right and from 175 when it faces left. The smoke's sideways speed below takes its sign the
  // same way.
  const float nozzleX = x + 25 * facing, nozzleY = y - 85;
  if (phase < cycle.period) {
    if (EveryTicks(10)) {
      const float vx = Rnd(facing, 5 * facing);
      const float vy = Rnd(-1, 1);
      if (smoke != nullptr) smoke(nozzleX, nozzleY, vx, vy);
    }
  } else if (phase == cycle.period) {
    SpawnEnemyKind("hsteam", nozzleX, nozzleY, {cycle.period, static_cast<int>(facing)});
  } else {
    GSound::PlaySteam(x, y);
  }
}

// ---- volcano ----

void GSceneryVolcano::LoadImages(const GParams&) {
  gVolcano.Load(1);
  gLava.LoadAll();
}

void GSceneryVolcano::FreeImages() {
  gVolcano.Free();
  gLava.Free();
}

void GSceneryVolcano::Setup(const GParams& params) {
  Show(gVolcano, 1);
  cycle.Start(Param(params, 0), Param(params, 1));
}

void GSceneryVolcano::Update() {
  const int64_t phase = cycle.Tick();
  // The phases are the other way round from the geyser and the pipe: the volcano erupts below the
  // period and rests from it on. Setting lavaFrame to -1 makes LavaPose fail, which removes the
  // lava from drawing, collision and touch box together.
  if (phase >= cycle.period) {
    lavaFrame = -1;
    if (EveryTicks(10)) RisingSmoke(x - 24, y - 125);
    return;
  }
  // The lava rises over the first 15 phases and sinks over the last 14.
  if (phase < 15) lavaHeight = std::min(kLavaTop, lavaHeight + kLavaStep);
  // With a period of 60 the lava reaches its top of 100 at phase 9, holds it until phase 45, sinks
  // from phase 46 and is down to 0 at phase 55.
  if (phase > cycle.period - 15) lavaHeight = std::max(0.0f, lavaHeight - kLavaStep);
  // Each of the four lava pictures stays for two level ticks: ticks 0 and 1 show picture 0, ticks
  // 6 and 7 picture 3, and tick 8 starts again.
  lavaFrame = (GLevel::state.levelTick / 2) % 4;
  GSound::PlayEruption(x, y);
  GSound::PlaySteam(x, y);
}

bool GSceneryVolcano::LavaPose(GSceneryPose& pose) const {
  const LIBImage* lava = lavaFrame >= 0 ? gLava.At(lavaFrame) : nullptr;
  if (lava == nullptr) return false;
  // This pose is in level coordinates, for the touch tests. Draw repeats the same offsets from its
  // screen position, so a change here must be made there too, or the lava would burn where it is
  // not seen.
  pose = GSceneryPose{lava, x - 20, y - lavaHeight - 5, 0, 0, 1};
  return true;
}

void GSceneryVolcano::Draw(float sx, float sy, float) {
  GSceneryPose lava;
  if (LavaPose(lava)) {
    // The lava rises behind the mountain: drawn first, once blended and once more as light,
    // so that it glows.
    const float lx = sx - 20, ly = sy - lavaHeight - 5;
    DrawPicture(lava.picture, lx, ly, 0, 0);
    const GBox view{0, 0, static_cast<float>(Display::width), static_cast<float>(Display::height)};
    if (GScenery::ImageBox(lava.picture, lx, ly, 0, 1, 1).Meets(view)) {
      DrawImage(lava.picture, lx, ly, 0, DrawParams{}.Blended(plat::blend::kLight));
    }
  }
  DrawPicture(Picture(), sx, sy, 0, 0);
}

// The lava while it shows, and the mountain always: a lander or a man must not pass through
// the rock of the mountain only because lava shows above it.
int GSceneryVolcano::Collides(const LIBImage* other, float ox, float oy, int otherFrame,
                              float rotation, float scaleX, float scaleY) {
  GSceneryPose lava;
  if (LavaPose(lava) && PoseTouches(lava, other, ox, oy, otherFrame, rotation, scaleX, scaleY) != 0)
    return 1;
  return GScenery::Collides(other, ox, oy, otherFrame, rotation, scaleX, scaleY);
}

GBox GSceneryVolcano::TouchBox() const {
  GSceneryPose lava;
  GBox box = GScenery::TouchBox();
  // The box has to grow with the lava, since Collides also answers for lava that stands above the
  // mountain's own box.
  if (LavaPose(lava)) box.Add(PoseBox(lava));
  return box;
}

// ---- rail ----

void GSceneryRail::LoadImages(const GParams&) {
  gRail.Load(1);
  gGunTop = LoadPicture(Pic::kRailguntop, plat::imageflags::kFiltered, false);
  if (gGunTop != nullptr) gGunTop->SetHandle(kGunTopHandle.x, kGunTopHandle.y);
  PreloadEnemyKind("railgun");
}

void GSceneryRail::FreeImages() {
  gRail.Free();
  gGunTop = nullptr;
}

void GSceneryRail::Setup(const GParams& params) {
  Show(gRail, 1);
  touchable = false;
  vx = static_cast<float>(Param(params, 0));
  vy = static_cast<float>(Param(params, 1));
  // The rail keeps hold of its gun through this handle and asks it again before each use, because
  // the gun may be gone while the rail remains.
  gun.Keep(SpawnEnemyKind("railgun", x, y, {0}));
}

void GSceneryRail::Update() {
  // The old x must be taken before Drift, as the gun is told the distance really covered and not
  // vx.
  const float oldX = x;
  Drift(vy, vx);
  // How far the rail really moved its gun: nothing while the view (and so the rail) stands.
  if (GEnemy* carried = gun.Get()) GSceneryEnemies::carry(*carried, x, y, x - oldX);
  // The gun turns back 64 pixels inside either edge of the view.
  if (x < GCamera::state.cameraX + 64) vx = std::fabs(vx);
  if (x > GCamera::state.cameraX + static_cast<float>(Display::width) - 64) vx = -std::fabs(vx);
}

void GSceneryRail::Draw(float sx, float sy, float) {
  // The rail spans the view whatever its x; only the gun's top shows where the gun is.
  DrawPicture(Picture(), 0, sy, 0, 0);
  if (gGunTop != nullptr && gun.Alive()) DrawPicture(gGunTop, sx, sy, 0, 0, true);
}

namespace {

// The kinds of this file, as rows of the scenery kind table.
const GSceneryKind kRows[] = {
    GSceneryKind::Of<GSceneryLift>("lift"),     GSceneryKind::Of<GSceneryStickwheel>("stickwheel"),
    GSceneryKind::Of<GSceneryGeyser>("geyser"), GSceneryKind::Of<GSceneryLandslide>("landslide"),
    GSceneryKind::Of<GSceneryPipe>("pipe"),     GSceneryKind::Of<GSceneryVolcano>("volcano"),
    GSceneryKind::Of<GSceneryRail>("rail"),
};

}  // namespace

// A new machine in this file needs its own row in kRows to belong to this group.
const GSceneryKindGroup kSceneryMachines = kRows;
