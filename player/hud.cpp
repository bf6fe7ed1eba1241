/*
 * Draws the status line and keeps the figures it shows. Update runs per tick and moves the shown
 * score and lives towards the player's real ones, while Draw only reads them, along with the
 * player and level state. The drawing helpers share the platform's colour, alpha, scale and blend
 * settings, so each one that changes them puts them back for the next. Init loads the images from
 * one table and carries the shown figures from level to level.
 */
#include "player/hud.h"

#include <algorithm>
#include <cmath>

#include "engine/display.h"
#include "engine/image.h"
#include "engine/platform/image_flags.h"
#include "engine/platform/trig.h"
#include "engine/platform/video.h"
#include "engine/timer.h"
#include "player/player.h"
#include "services/config.h"
#include "services/gfont.h"
#include "services/gsound.h"
#include "world/level.h"
#include "world/pictures.h"

GHud::State GHud::state;
// Set by the crystal family's Init and cleared by its Free, so it is tested for null before a
// call.
GHud::CrystalSource GHud::crystalReturned = nullptr;

namespace {

constexpr int kDigits = 8;
constexpr float kLifeAnimStep = 0.05f;  // the fly-in of a won life lasts 20 ticks
constexpr int kWarningTicks = 20;
constexpr int kBlinkTicks = 10;
constexpr float kFullBar = 256;
constexpr int kCrystals = 3;
constexpr int kCrystalFrames = 10;  // per crystal

// Names its target by a pointer to member, which lets one table serve both the loading in Init and
// the clearing in Free.
struct HudImage {
  LIBImage* GHud::State::*image;
  Pic pic;  // a strip of cells or a single picture
  plat::ImageFlags flags;
  bool centre;
};

const HudImage kImages[] = {
    {&GHud::State::lifeIcon, Pic::kLife, plat::imageflags::kPlain, false},
    {&GHud::State::heart, Pic::kHeart, plat::imageflags::kDefault, true},
    {&GHud::State::fuelLabel, Pic::kFuel, plat::imageflags::kPlain, false},
    {&GHud::State::fuelBox, Pic::kFuelBox, plat::imageflags::kPlain, false},
    {&GHud::State::fuelBar, Pic::kFuelBar, plat::imageflags::kFiltered, false},
    {&GHud::State::crystal, Pic::kCrystal, plat::imageflags::kDefault, true},
    {&GHud::State::crystalOutline, Pic::kCrystalOutline, plat::imageflags::kFiltered, true},
    {&GHud::State::weaponIcon, Pic::kPickupWeapon, plat::imageflags::kFiltered, true},
};

LIBImage* Load(const HudImage& entry) {
  // A cell width above 0 marks a strip of cells; an entry without one is a single picture.
  if (Picture(entry.pic).cellW > 0) return LoadPictureAtlas(entry.pic, entry.flags);
  return LIBImage::LoadImage(PicturePath(entry.pic), entry.flags);
}

float Width() { return static_cast<float>(Display::width); }
float HalfWidth() { return static_cast<float>(Display::width / 2); }
constexpr float kTop = GHud::kTop;

// A dark rim under the status line's texts and icons, so they read over a bright boss.
constexpr float kShadowAlpha = 0.6f;
struct Offset {
  float dx, dy;
};
// The four diagonals make a rim of one pixel, and the last offset deepens it to the lower right.
constexpr Offset kShadow[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {2, 2}};

// Draws `draw` at the shadow's offsets in black, then once in white where it belongs.
template <typename F>
void Shadowed(F draw) {
  // The callback runs six times and must draw the same thing each time. The shadows come first so
  // that the white copy covers them; colour white and alpha 1 are left behind.
  plat::SetColor(0, 0, 0);
  plat::SetAlpha(kShadowAlpha);
  for (const Offset& o : kShadow) draw(o.dx, o.dy);
  plat::SetColor(255, 255, 255);
  plat::SetAlpha(1);
  draw(0, 0);
}

void Text(const std::string& text, float x, float y) {
  Shadowed([&](float dx, float dy) { GFont::Draw(text, x + dx, y + dy, 0, 0, -1, -1, -1); });
}
void Icon(const LIBImage* image, float x, float y, int frame) {
  Shadowed([&](float dx, float dy) { DrawImage(image, x + dx, y + dy, frame); });
}

void DrawScore() { Text(GHud::ScoreText(GHud::state.shownScore), 16, kTop + 6); }

void DrawLives() {
  const int frame = GLevel::state.levelType == kLevelWalker ? 1 : 0;
  Icon(GHud::state.lifeIcon, Width() - 96, kTop, frame);
  // Shows the lives in reserve, without the one being played: 3 gives "x2", and both 1 and 0 give
  // "x0".
  Text("x" + std::to_string(std::max(0, GHud::state.shownLives - 1)), Width() - 72, kTop + 6);
  if (GHud::state.lifeAnim <= 0) return;
  // The won life slides in from below left, shrinking from four times its size.
  const float a = GHud::state.lifeAnim + kLifeAnimStep * (1 - GTimer::tween);
  plat::SetAlpha(1 - a);
  plat::SetScale(1 + 3 * a, 1 + 3 * a);
  DrawImage(GHud::state.lifeIcon, Width() - 96 - 150 * a, kTop + 100 * a, frame);
  plat::SetAlpha(1);
  plat::SetRotation(0);
  plat::SetScale(1, 1);
}

void DrawShields() {
  for (int i = 1; i <= GHud::HeartsShown(); ++i) {
    // Counting from 1 puts the first heart 46 below the top, under the lives, and the others 28
    // apart.
    DrawImage(GHud::state.heart, Width() - 45, kTop + 18 + 28 * static_cast<float>(i));
  }
}

void DrawFuel() {
  if (GLevel::state.levelType != kLevelLander) return;
  // Red for the first 5 ticks of every 10. The tint covers the bar and the label, and white is set
  // again before the box is drawn.
  if (GPlayer::lowFuel != 0 && GLevel::state.levelTick % kBlinkTicks < kBlinkTicks / 2) {
    plat::SetColor(255, 0, 0);
  }
  DrawImageSized(GHud::state.fuelBar, HalfWidth() - 69, kTop + 8, GHud::FuelBarWidth(GPlayer::fuel),
                 16);
  DrawImage(GHud::state.fuelLabel, HalfWidth() - 130, kTop);
  plat::SetColor(255, 255, 255);
  DrawImage(GHud::state.fuelBox, HalfWidth() - 70, kTop + 8);
}

// The three slots where the crystals of a walker level end up; a returned one glows.
void DrawCrystalSlots() {
  if (GLevel::state.levelType != kLevelWalker) return;
  constexpr float kDegrees = 3.14159265358979323846f / 180;
  // The same 30-tick swing from 0 to 0.5 as the glow in player/crystal.cpp, so a slot pulses in
  // step with the loose crystals.
  const float glow = (static_cast<float>(trig::Sin(
                          12.0f * static_cast<float>(GLevel::state.levelTick % 30) * kDegrees)) +
                      1) *
                     0.25f;
  for (int i = 0; i < kCrystals; ++i) {
    const float sx = HalfWidth() - 40 + 40 * static_cast<float>(i), sy = kTop + 16;
    const int frame = kCrystalFrames * i;
    DrawImage(GHud::state.crystalOutline, sx, sy);
    // With no source installed every slot counts as empty.
    const bool returned = GHud::crystalReturned != nullptr && GHud::crystalReturned(i) != 0;
    if (returned) {
      DrawImage(GHud::state.crystal, sx, sy, frame);
      // A second, larger copy adds light over the first; the blend must go back to alpha before
      // the next slot's outline.
      plat::SetBlend(plat::blend::kLight);
      plat::SetAlpha(glow);
      plat::SetScale(1.2f, 1.2f);
      DrawImage(GHud::state.crystal, sx, sy, frame);
      plat::SetBlend(plat::blend::kAlpha);
      plat::SetRotation(0);
      plat::SetScale(1, 1);
    } else {
      // A crystal still missing is a faint copy over its outline. The alpha is restored after the
      // branch, for both cases.
      plat::SetAlpha(0.5f);
      DrawImage(GHud::state.crystal, sx, sy, frame);
    }
    plat::SetAlpha(1);
  }
}

void DrawPowerUp() {
  const int type = GLevel::state.levelType;
  if ((type != kLevelShooter && type != kLevelWalker) || GPlayer::weaponTime <= 0) return;
  // Weapons 2, 3, 4 and 5 give cells 0, 1, 1 and 2, so 3 and 4 share an icon.
  int k = GPlayer::weapon - 2;
  if (k >= 2) k -= 1;
  Icon(GHud::state.weaponIcon, Width() - 200, kTop + 16, k);
  Text(GHud::SecondsText(GPlayer::weaponTime), Width() - 184, kTop + 6);
}

}  // namespace

void GHud::Init(int newGame) {
  // Copied before the state is wiped, because the shown figures must outlive it unless a new game
  // starts. A fly-in is not carried over: if the shown lives are still behind, Update starts it
  // again from 1.
  const State last = state;
  state = {};
  if (newGame != 0) {
    // Starting at the full number keeps the first lives from flying in as if they had been won.
    state.shownLives = GPlayer::kNewGameLives;
  } else {
    state.shownScore = last.shownScore;
    state.shownLives = last.shownLives;
  }
  for (const HudImage& entry : kImages) {
    LIBImage* image = Load(entry);
    if (image != nullptr && entry.centre) image->MidHandle();
    state.*entry.image = image;
  }
}

// The shown score and lives stay for the next level of the game.
void GHud::Free() {
  for (const HudImage& entry : kImages) state.*entry.image = nullptr;
}

void GHud::Update() {
  const int lives = GPlayer::lives;
  // A lost life shows at once; a won one waits for its fly-in.
  if (lives < state.shownLives) state.shownLives = lives;
  // A won life lost again while it flies in: the fly-in ends with it.
  if (state.shownLives >= lives) state.lifeAnim = 0;
  if (state.shownLives < lives) {
    if (state.lifeAnim > 0) {
      state.lifeAnim -= kLifeAnimStep;
      // Twenty steps of 0.05 may leave a rounding crumb above 0.
      if (state.lifeAnim <= kLifeAnimStep / 2) {
        state.lifeAnim = 0;
        // Jumps straight to the real number, so two lives won together share one fly-in.
        state.shownLives = lives;
      }
    } else {
      state.lifeAnim = 1;
    }
  }
  const int score = GPlayer::score;
  if (state.shownScore != score) {
    // A tenth of the gap in whole hundreds, at least 100: from 0 to 20000 the steps are 2000, then
    // 1800, and so on, slowing to 100 near the end. The cap in the next line stops an overshoot,
    // and makes a score that fell show at once.
    state.shownScore += std::max(100, (score - state.shownScore) / 1000 * 100);
    state.shownScore = std::min(state.shownScore, score);
  }
  const bool lander = GLevel::state.levelType == kLevelLander;
  // Sounds every 20 ticks while the fuel is low, on lander levels alone.
  if (lander && GPlayer::lowFuel != 0 && GLevel::state.levelTick % kWarningTicks == 0) {
    GSound::PlayWarning();
  }
}

void GHud::Draw() {
  plat::SetColor(255, 255, 255);
  plat::SetBlend(plat::blend::kAlpha);
  DrawScore();
  DrawLives();
  DrawShields();
  DrawFuel();
  DrawCrystalSlots();
  DrawPowerUp();
}

std::string GHud::ScoreText(int score) {
  // 1250 becomes "00001250"; of a longer number the last eight digits stay, 123456789 giving
  // "23456789".
  std::string text = std::to_string(score);
  if (text.size() > kDigits) return text.substr(text.size() - kDigits);
  return std::string(kDigits - text.size(), '0') + text;
}

std::string GHud::SecondsText(int weaponTime) {
  // Rounds up in steps of 30 ticks: 30 gives "x1", 31 gives "x2". The cap of 99 holds the text to
  // two digits.
  return "x" + std::to_string(std::min(99, (weaponTime - 1) / 30 + 1));
}

float GHud::FuelBarWidth(int fuel) {
  // A full tank is 256 wide and half a tank 128; the conversion to float comes first, so no
  // fraction is cut off.
  return static_cast<float>(fuel) * kFullBar / static_cast<float>(GPlayer::kFuel);
}

// Hearts belong to the easy setting; shields below 0 count as none.
int GHud::HeartsShown() { return GConfig::difficultyEasy != 0 ? std::max(0, GPlayer::shields) : 0; }
