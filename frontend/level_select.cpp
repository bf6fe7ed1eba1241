/*
 * Lets the player pick a starting level on a map and returns the choice. Setup loads the pictures,
 * centres the map and registers a clickable region for each open entry; Update turns keys, stick,
 * pointer and buttons into selection, result or back; Run checks those between frames. Draw paints
 * the links and entries up to LastOpen, coloured by their position relative to the selection. The
 * saucer and the roaring head are decoration with their own small timers. Finish must run before
 * the next Setup, because pictures and regions are held in static storage.
 */
#include "frontend/level_select.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/display.h"
#include "engine/image.h"
#include "engine/joystick.h"
#include "engine/platform/input.h"
#include "engine/platform/trig.h"
#include "engine/platform/video.h"
#include "engine/pointer.h"
#include "engine/random.h"
#include "engine/regions.h"
#include "engine/timer.h"
#include "manifest/pictures.h"
#include "services/config.h"
#include "services/gfont.h"
#include "services/ginput.h"
#include "services/gsound.h"
#include "services/screen.h"
#include "services/trace.h"

LIBImage* GLevelSelect::map = nullptr;
LIBImage* GLevelSelect::spot = nullptr;
LIBImage* GLevelSelect::line = nullptr;
LIBImage* GLevelSelect::glow = nullptr;
LIBImage* GLevelSelect::saucer = nullptr;
LIBImage* GLevelSelect::head[GLevelSelect::kHeadFrames] = {};
int GLevelSelect::selection = 0;
int GLevelSelect::hovered = -1;
int GLevelSelect::result = 0;
int GLevelSelect::back = 0;
int GLevelSelect::joystickLatch = 0;
int GLevelSelect::animationTicks = 0;
int GLevelSelect::roarTimer = 0;
float GLevelSelect::glowAngle = 0;
float GLevelSelect::saucerX = GLevelSelect::kOffScreen;
float GLevelSelect::saucerY = GLevelSelect::kOffScreen;
float GLevelSelect::saucerDX = 0, GLevelSelect::saucerDY = 0;
float GLevelSelect::mapX = 0, GLevelSelect::mapY = 0;

namespace {

using Place = GLevelSelect::Place;

// The small spots of the levels, relative to the map's top-left corner.
constexpr Place kSpots[GLevelSelect::kEntries] = {
    {130, 45, 0},  {208, 45, 0},  {296, 40, 0},  {370, 40, 0},  {440, 40, 0},
    {535, 130, 0}, {540, 185, 0}, {540, 265, 0}, {475, 345, 0}, {390, 360, 0},
    {315, 360, 0}, {195, 355, 0}, {150, 210, 0}};
// The circle of each world (its third level): centre and diameter.
constexpr Place kCircles[GLevelSelect::kWorlds] = {
    {296, 80, 85}, {481, 105, 82}, {461, 307, 74}, {237, 315, 83}};

constexpr int kLastEntry = GLevelSelect::kEntries - 1;
// Sides of the square hit areas; the circle's 96 is a little more than the widest circle, 85.
constexpr int kCircleRegion = 96, kSpotRegion = 72;
constexpr int kTitleLine = 20, kFirstWorldLine = 21;
constexpr float kHeadX = -85, kHeadY = 305, kHeadAngle = 50;
constexpr int kRoarFrame = 3, kRoarTicks = 20, kRoarGap = 60;
constexpr float kGlowSize = 128, kSpotGlowScale = 0.4f, kGlowTurn = 5;
constexpr float kSaucerStartY = -64, kSaucerDX = 7, kSaucerDY = 9, kSaucerMargin = 128;
constexpr float kChance = 0.01f;  // of a saucer or a roar, per tick
constexpr int kJoyMethod = 1;
constexpr int kPadBack = 1;  // B
constexpr float kDegreesPerRadian = 57.2957795f;

struct Rgb {
  int r, g, b;
};
constexpr Rgb kPassed = {192, 80, 80}, kSelected = {255, 64, 64}, kAhead = {128, 128, 128};
constexpr Rgb kLinkPassed = {128, 64, 64}, kLinkAhead = {64, 64, 64};

void SetColour(const Rgb& c) { plat::SetColor(c.r, c.g, c.b); }

// Entries 2, 5, 8 and 11, the third level of each world.
bool IsCircle(int i) { return i % 3 == 2; }

LIBImage* LoadTiled(const std::string& path, int flags) {
  return LIBImage::LoadTiledImage(path, flags);
}

// A picture that fails to load stays null, so each handle is set only after a check. The handles
// matter to the drawing code: spot and glow turn about their middle, the line is placed by the
// middle of its left end, and the saucer by its bottom left corner.
void LoadImages() {
  GLevelSelect::map = LoadTiled(manifest::PathOf(Pic::kLevelMap), 0);
  GLevelSelect::spot = LIBImage::LoadImage(manifest::PathOf(Pic::kLevelSpot), 6);
  if (GLevelSelect::spot) GLevelSelect::spot->MidHandle();
  GLevelSelect::line = LIBImage::LoadImage(manifest::PathOf(Pic::kLevelLine), 6);
  if (GLevelSelect::line)
    GLevelSelect::line->SetHandle(0, static_cast<float>(GLevelSelect::line->height / 2));
  GLevelSelect::glow = LoadTiled(manifest::PathOf(Pic::kLevelGlow), 6);
  if (GLevelSelect::glow) GLevelSelect::glow->MidHandle();
  GLevelSelect::saucer = LoadTiled(manifest::PathOf(Pic::kLayerUfo1, 1), 6);
  if (GLevelSelect::saucer)
    GLevelSelect::saucer->SetHandle(0, static_cast<float>(GLevelSelect::saucer->height));
  for (int f = 0; f < GLevelSelect::kHeadFrames; ++f) {
    // The head's pictures are numbered from 1, the array from 0.
    LIBImage* h = LoadTiled(manifest::PathOf(Pic::kGreenhead, f + 1), 2);
    if (h) h->SetHandle(static_cast<float>(h->width / 2), static_cast<float>(h->height));
    GLevelSelect::head[f] = h;
  }
}

// Zero speed is what marks the saucer as absent; UpdateSaucer tests it before starting a new one.
void ResetSaucer() {
  GLevelSelect::saucerX = GLevelSelect::saucerY = GLevelSelect::kOffScreen;
  GLevelSelect::saucerDX = GLevelSelect::saucerDY = 0;
}

float ScreenX(const Place& p) { return GLevelSelect::mapX + p.x; }
float ScreenY(const Place& p) { return GLevelSelect::mapY + p.y; }

const Rgb& EntryColour(int i) {
  if (i < GLevelSelect::selection) return kPassed;
  return i == GLevelSelect::selection ? kSelected : kAhead;
}

}  // namespace

// Rounds down to the first level of a world, so only the start of the world reached is open: a
// saved 7 gives 7 / 3 * 3 = 6, labelled 3-1. A negative value gives 0 and a huge one the last
// entry.
int GLevelSelect::LastOpen() {
  // The saved level comes from a file: keep the open range inside the map whatever it says.
  const int last = std::max(GConfig::highestLevel, 0) / 3 * 3;
  return std::min(last, kLastEntry);
}

// Spots carry a diameter of 0, which lets DrawLink treat both kinds alike. Entry 5 is a circle and
// takes kCircles[1].
GLevelSelect::Place GLevelSelect::EntryPlace(int i) {
  return IsCircle(i) ? kCircles[i / 3] : kSpots[i];
}

// Entry 7 becomes 3-2. The last entry lies beyond the four worlds and would come out as 5-1, so it
// has its own label.
std::string GLevelSelect::Label(int i) {
  if (i == kLastEntry) return "4-X";
  return std::to_string(i / 3 + 1) + "-" + std::to_string(i % 3 + 1);
}

void GLevelSelect::Setup() {
  back = 0;
  GInput::ShowPointer(1);
  GInput::Flush();
  LoadImages();
  // Without a map picture the size counts as 0 and the origin falls on the middle of the screen.
  const int mapWidth = map ? map->width : 0, mapHeight = map ? map->height : 0;
  mapX = static_cast<float>(Display::width / 2 - mapWidth / 2);
  mapY = static_cast<float>(Display::height / 2 - mapHeight / 2);
  // Needs mapX and mapY set above. Only open entries get a region, so the pointer cannot select a
  // closed one.
  for (int i = 0; i <= LastOpen(); ++i) {
    const Place p = EntryPlace(i);
    const int size = IsCircle(i) ? kCircleRegion : kSpotRegion;
    LIBRegions::AddRegion(kRegionGroup, i, static_cast<int>(ScreenX(p)) - size / 2,
                          static_cast<int>(ScreenY(p)) - size / 2, size, size);
  }
  selection = 0;
  hovered = -1;
  result = 0;
  joystickLatch = 0;
  ResetSaucer();
  glowAngle = 0;
  animationTicks = 0;
  roarTimer = 0;
  // Drops input that arrived while the pictures were loading.
  GInput::Flush();
  GTimer::Reset();
}

// One step per push of the stick, in every direction it is pushed.
void GLevelSelect::ReadJoystick() {
  const float x = LIBJoystick::x, y = LIBJoystick::y;
  const bool centred = x >= -0.5f && x <= 0.5f && y >= -0.5f && y <= 0.5f;
  if (centred) {
    joystickLatch = 0;
    return;
  }
  // The stick must return to within 0.5 of the centre on both axes before it counts again, so
  // rolling it from up to right gives no second step. A diagonal push adds both axes: down and
  // right is +2, up and right cancels out.
  if (joystickLatch) return;
  joystickLatch = 1;
  if (y < -0.5f) --selection;
  if (y > 0.5f) ++selection;
  if (x < -0.5f) --selection;
  if (x > 0.5f) ++selection;
}

void GLevelSelect::UpdateSaucer() {
  if (saucerDX != 0 || saucerDY != 0) {
    saucerX += saucerDX;
    saucerY += saucerDY;
    // Leaving past the bottom edge ends the flight and allows a new one to be drawn by chance.
    if (saucerY > Display::height + kSaucerMargin) ResetSaucer();
    return;
  }
  // About one start in 100 idle ticks. Each draw also advances the shared generator, so adding or
  // removing draws here changes what a seeded run gets afterwards.
  if (Rnd(0, 1) >= kChance) return;
  // The range is shifted 300 to the left because the saucer drifts right as it falls: from -300 it
  // reaches the left edge after 43 ticks, at y = -64 + 43 * 9 = 323.
  saucerX = Rnd(-300, static_cast<float>(Display::width - 300));
  saucerY = kSaucerStartY;
  saucerDX = kSaucerDX;
  saucerDY = kSaucerDY;
  GSound::PlayUfo();
}

void GLevelSelect::UpdateRoar() {
  if (roarTimer != 0) {
    // Counts 1 to 59 and wraps to 0, which permits the next roar. DrawHead shows the roaring frame
    // for values 1 to 19 of this count.
    roarTimer = (roarTimer + 1) % kRoarGap;
    return;
  }
  if (Rnd(0, 1) >= kChance) return;
  roarTimer = 1;
  GSound::PlayRoar(0, 0, Rand(1, 2), 1);
}

void GLevelSelect::Update() {
  GInput::Update();
  const int mapWidth = map ? map->width : 0, mapHeight = map ? map->height : 0;
  GScreen::KeepPointerIn(0, static_cast<int>(mapY), static_cast<int>(mapX) + mapWidth - 28,
                         static_cast<int>(mapY) + mapHeight - 29);

  const int previous = selection;
  selection += GScreen::KeySteps(plat::vk::kUp, plat::vk::kDown);
  selection += GScreen::KeySteps(plat::vk::kLeft, plat::vk::kRight);
  ReadJoystick();
  hovered = LIBRegions::FindRegion(kRegionGroup, LIBPointer::x, LIBPointer::y);
  // The pointer takes over only when it moves; at rest over an entry it would otherwise undo every
  // key or stick step.
  if (LIBPointer::moved && hovered >= 0) selection = hovered;
  // The steps above may run past either end; this brings the selection back to the open entries,
  // so it stops there and does not wrap.
  selection = std::clamp(std::min(selection, LastOpen()), 0, kLastEntry);

  int chosen = 0;
  // B goes back to the title, as Escape does; the pad's other buttons choose.
  if (LIBJoystick::hit[kPadBack]) {
    back = 1;
    // Leaving here means nothing can be chosen in the same tick; Run sees the flag before its next
    // frame.
    return;
  }
  if (GScreen::JoyButtonHit()) {
    // Choosing with the pad also switches the control method; a click or a key leaves it as it
    // was.
    GInput::SetControlMethod(kJoyMethod);
    chosen = 1;
  }
  if (LIBPointer::leftHit) chosen = 1;
  if (GScreen::ChooseKeyHit()) chosen = 1;
  if (chosen) {
    // Stored as entry + 1, so that 0 can mean no choice.
    result = selection + 1;
    GSound::PlayClick(0, 0);
  }

  ++animationTicks;
  UpdateSaucer();
  UpdateRoar();
  // A newly selected entry starts its turn afresh and is first drawn at 5 degrees.
  if (selection != previous) glowAngle = 0;
  glowAngle += kGlowTurn;
}

void GLevelSelect::DrawHead() {
  int frame = 0;
  if (roarTimer >= 1 && roarTimer < kRoarTicks) {
    frame = kRoarFrame;
  } else {
    // Each value of f lasts two ticks. The head goes through frames 0, 1, 2, 1 and then rests on 0
    // until the cycle of 100 ticks starts again.
    const int f = (animationTicks / 2) % 50;
    frame = f == 3 ? 1 : (f > 3 ? 0 : f);
  }
  plat::SetRotation(kHeadAngle);
  DrawImage(head[frame], mapX + kHeadX, mapY + kHeadY);
  plat::SetRotation(0);
  plat::SetScale(1, 1);
}

// The line from entry i to the next: from a circle it starts at the circle's edge, towards a
// circle it stops at the edge.
void GLevelSelect::DrawLink(int i) {
  if (!line || line->width <= 0) return;
  const Place a = EntryPlace(i), b = EntryPlace(i + 1);
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  // From entry 1 at (208, 45) to the circle at (296, 80) the distance is about 94.7; taking off
  // the radius 42.5 leaves a line of about 52.2. Shapes that touch or overlap get no line.
  const float length = distance - a.diameter / 2 - b.diameter / 2;
  if (distance <= 0 || length <= 0) return;
  const float startX = ScreenX(a) + dx / distance * a.diameter / 2;
  const float startY = ScreenY(a) + dy / distance * a.diameter / 2;
  SetColour(i < selection ? kLinkPassed : kLinkAhead);
  plat::SetRotation(trig::Atan2(dy, dx) * kDegreesPerRadian);
  // Stretches the picture along its length only. The width was checked at the top, as it is the
  // divisor here.
  plat::SetScale(length / static_cast<float>(line->width), 1);
  DrawImage(line, startX, startY);
  plat::SetRotation(0);
  plat::SetScale(1, 1);
}

void GLevelSelect::DrawEntry(int i) {
  const Place p = EntryPlace(i);
  const float x = ScreenX(p), y = ScreenY(p);
  if (!IsCircle(i)) {
    SetColour(EntryColour(i));
    if (i == selection) {
      // The spot is drawn twice, once normally and once with light blending over the shrunken
      // glow. Blend, scale and rotation are then put back for the entries that follow.
      plat::SetRotation(glowAngle);
      DrawImage(spot, x, y);
      plat::SetBlend(plat::blend::kLight);
      plat::SetScale(kSpotGlowScale, kSpotGlowScale);
      DrawImage(glow, x, y);
      plat::SetScale(1, 1);
      DrawImage(spot, x, y);
      plat::SetBlend(plat::blend::kAlpha);
      plat::SetRotation(0);
    } else {
      DrawImage(spot, x, y);
    }
  } else if (i == selection) {
    // Runs from 0.75 down to 0 and back over 60 ticks, so alpha swings between 1 and 0.25. A
    // circle that is not selected gets only its label.
    const float pulse = std::fabs(static_cast<float>(animationTicks % 60 - 30)) / 40.0f;
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(std::min(1.0f, 0.25f + pulse));
    plat::SetScale(p.diameter / kGlowSize, p.diameter / kGlowSize);
    DrawImage(glow, x, y);
    plat::SetScale(1, 1);
    plat::SetAlpha(1);
  }
  // The conditional makes a temporary Rgb, and binding it to a const reference keeps it alive to
  // the end of the function.
  const Rgb& c = i == selection ? Rgb{255, 255, 255} : EntryColour(i);
  GFont::Draw(Label(i), x - 2, y, 1, 1, c.r, c.g, c.b);
}

void GLevelSelect::Draw() {
  plat::SetClsColor(0, 0, 0);
  plat::Cls();
  GScreen::PlainDrawing();
  GFont::DrawLine(kTitleLine, Display::width / 2.0f, 20, 1, 1);
  DrawImage(map, mapX, mapY);
  DrawHead();
  const int last = LastOpen();
  for (int i = 0; i <= last; ++i) {
    // A link is drawn before the entries at both its ends, so they cover it. The last open entry
    // has none, as the next one is not shown.
    if (i < last) DrawLink(i);
    DrawEntry(i);
  }
  plat::SetColor(255, 255, 255);
  GFont::DrawLine(kFirstWorldLine + selection / 3, Display::width / 2.0f,
                  static_cast<float>(Display::height - 20), 1, 1, 255, 32, 32);
  GInput::DrawPointer();
  GScreen::PlainDrawing();
  // Draws the saucer between its last two positions: at tween 0 a full step behind, at 0.5 half a
  // step. This local hides the static back.
  const float back = 1 - GTimer::tween;
  DrawImage(saucer, saucerX - saucerDX * back, saucerY - saucerDY * back);
}

void GLevelSelect::Finish() {
  // Goes over the addresses of the static pointers, so that ReleaseImage is given the members
  // themselves and not copies.
  for (LIBImage** image : {&map, &spot, &line, &glow, &saucer}) GScreen::ReleaseImage(*image);
  for (LIBImage*& h : head) GScreen::ReleaseImage(h);
  // Regions left behind would be found before those that the next Setup adds.
  LIBRegions::RemoveGroup(kRegionGroup);
}

int GLevelSelect::Run() {
  GTrace::Screen("levelselect");
  Setup();
  for (;;) {
    if (Display::closeRequest) {
      result = -1;
      break;
    }
    // Tested before result, so going back wins over a choice made in the same frame.
    if (plat::KeyHits(plat::vk::kEscape) > 0 || back) {
      result = 0;
      break;
    }
    if (result > 0) break;
    GScreen::Frame(Update, Draw);
  }
  // Draws the final state once more before the fade; it has to come before Finish, which releases
  // the pictures.
  Draw();
  Finish();
  GScreen::FadeToBlack();
  return result;
}
