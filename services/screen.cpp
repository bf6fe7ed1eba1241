/*
 * Gives the menu screens their shared frame, input and drawing steps. Frame, in the header, runs
 * the caller's update for each tick TickDue reports, then its draw, then Present. The backdrop
 * functions pass through to whatever hooks are installed in the static backdrop. Input comes from
 * two kinds of source: the plat hit counts, which a read uses up, and LIBJoystick::hit, which can
 * be read repeatedly until it is cleared.
 */
#include "services/screen.h"

#include <algorithm>

#include "engine/display.h"
#include "engine/image.h"
#include "engine/joystick.h"
#include "engine/platform/input.h"
#include "engine/platform/system.h"
#include "engine/platform/video.h"
#include "engine/pointer.h"
#include "engine/timer.h"
#include "services/caption.h"
#include "services/gfont.h"
#include "services/overlay.h"

namespace {

// The custom pointer's picture is 28 x 29 pixels of visible arrow.
constexpr int kPointerWidth = 28;
constexpr int kPointerHeight = 29;
constexpr int kFadeMs = 500;
constexpr int kChooseKeys[] = {plat::vk::kReturn, plat::vk::kSpace, plat::vk::kLeftCtrl,
                               plat::vk::kRightCtrl};

constexpr int kNotPresses[] = {
    16, 17, 18, 20, 44, 91, 92, 93, 144, 145, 160, 161, 162, 163, 164, 165, plat::vk::kF12};
constexpr int kPadButtons = 16;

// A backdrop step that is not installed does nothing.
void Run(void (*step)()) {
  if (step) step();
}

}  // namespace

GBackdrop GScreen::backdrop;

bool GScreen::TickDue() { return GTimer::Tick() != 0; }

void GScreen::Present() {
  // The overlay has to come before the flip, as it draws into the picture about to be shown and
  // its hook may copy that picture.
  GOverlay::Finish();
  plat::Flip(false);
  plat::ProcessEvents();
}

void GScreen::KeepPointerIn(int left, int top, int right, int bottom) {
  // std::clamp needs its low bound no higher than its high one, so on a display smaller than the
  // pointer the right and bottom limits are raised to left and top.
  LIBPointer::MoveTo(std::clamp(LIBPointer::x, left, std::max(left, right)),
                     std::clamp(LIBPointer::y, top, std::max(top, bottom)), 1);
}

void GScreen::KeepPointerOnScreen() {
  KeepPointerIn(0, 0, Display::width - kPointerWidth, Display::height - kPointerHeight);
}

int GScreen::ChooseKeyHit() {
  int hits = 0;
  // Adding up the hits instead of stopping at the first reads all four keys, so no press is left
  // for a later screen to find.
  for (int key : kChooseKeys) hits += plat::KeyHits(key);
  return hits > 0 ? 1 : 0;
}

int GScreen::JoyButtonHit() {
  for (int b = 0; b < LIBJoystick::kButtons; ++b)
    if (LIBJoystick::hit[b]) return 1;
  return 0;
}

bool GScreen::CountsAsPress(int vk) {
  for (int k : kNotPresses)
    if (k == vk) return false;
  return true;
}

bool GScreen::AnyPress() {
  bool pressed = plat::GetChar() != 0;
  // The read stands to the left of each || so that it still happens once pressed is true; swapped
  // round, the remaining presses would stay waiting. Keys that do not count are used up too.
  for (int vk = 1; vk < plat::kKeyCount; ++vk)
    pressed = (plat::KeyHits(vk) > 0 && CountsAsPress(vk)) || pressed;
  for (int b = 0; b < kPadButtons; ++b) pressed = plat::JoyButtonHits(b) > 0 || pressed;
  pressed = plat::JoyStartHits() > 0 || pressed;
  return plat::MouseHits(1) > 0 || pressed;
}

void GScreen::ForgetJoyHits() {
  for (int& hit : LIBJoystick::hit) hit = 0;
}

int GScreen::KeySteps(int lessKey, int moreKey) {
  // Several presses of one key in a tick still make one step, and a press of both keys gives 0.
  return (plat::KeyHits(moreKey) > 0 ? 1 : 0) - (plat::KeyHits(lessKey) > 0 ? 1 : 0);
}

void GScreen::StartBackdrop() { Run(backdrop.start); }
void GScreen::UpdateBackdrop() { Run(backdrop.update); }

void GScreen::DrawBackground() {
  Run(backdrop.drawBack);
  Run(backdrop.drawFront);
}

void GScreen::FreeBackdrop() { Run(backdrop.free); }

void GScreen::PlainDrawing() {
  plat::SetColor(255, 255, 255);
  plat::SetAlpha(1);
  plat::SetBlend(plat::blend::kAlpha);
}

void GScreen::DrawMenuRow(const LIBImage* bar, const std::string& text, float x, float y,
                          int selected) {
  if (selected) {
    plat::SetBlend(plat::blend::kLight);
    DrawImage(bar, x, y);
    plat::SetBlend(plat::blend::kAlpha);
  }
  GFont::Draw(text, x, y, 1, 1, 255, 255, selected ? 192 : 64);
  plat::SetColor(255, 255, 255);
}

void GScreen::FadeToBlack() { LIBFader::FadeOut(kFadeMs, 0, 0, 0); }

void GScreen::ClearAndPresent() {
  plat::SetClsColor(0, 0, 0);
  plat::Cls();
  plat::Flip(true);
}

// The pointer is taken by reference and cleared, so a second call with it does nothing.
void GScreen::ReleaseImage(LIBImage*& image) {
  if (image) image->Release();
  image = nullptr;
}
