/*
 * Runs a modal screen that collects one key code per control and hands the set to GInput only
 * after it closes. Run calls Setup, then repeats GScreen::Frame with Update and Draw until done,
 * reset or cancel is set, then Finish and Apply. Each Update lets the pointer, the pad and the
 * reserved keys act first and searches for a new key only if none of them ended the screen. The
 * state is static and outlives a run, so Setup has to clear it before the loop starts.
 */
#include "services/key_config.h"

#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/image.h"
#include "engine/joystick.h"
#include "engine/platform/input.h"
#include "engine/platform/video.h"
#include "engine/pointer.h"
#include "engine/regions.h"
#include "engine/timer.h"
#include "manifest/pictures.h"
#include "services/control_names.h"
#include "services/gfont.h"
#include "services/ginput.h"
#include "services/gsound.h"
#include "services/menu_input.h"
#include "services/screen.h"
#include "services/trace.h"

int GKeyConfig::editedKeys[GKeyConfig::kSlots] = {};
int GKeyConfig::slot = 0;
int GKeyConfig::acceptDelay = 0;
int GKeyConfig::selected = -1;
int GKeyConfig::padLatch = 0;
int GKeyConfig::reset = 0, GKeyConfig::cancel = 0, GKeyConfig::done = 0;
LIBImage* GKeyConfig::bar = nullptr;

namespace {

// Line numbers in the game's text table. The six controls take 91 to 96, so the two buttons follow
// at 97 and 98 in the order of their indices.
constexpr int kHeadingLine = 7, kPressKeyLine = 90, kFirstControlLine = 91, kFirstButtonLine = 97;
constexpr int kButtons = 2;
constexpr int kHintLine = 163;
constexpr int kResetKey = plat::vk::kF1;
constexpr int kPadChoose = 0, kPadBack = 1, kPadReset = 3;  // A, B, Y
constexpr float kKeysTop = 150, kKeysRow = 20, kKeysColumn = 200, kKeysScale = 0.62f;
constexpr float kHintY = 430;
constexpr int kFirstCode = 1, kLastCode = 255;

float ButtonY(int i) {
  // The centre of row i, not its top: 350 for the first button and 378 for the second.
  return static_cast<float>(GKeyConfig::kButtonTop + GKeyConfig::kButtonHeight * i);
}

// 1 when an earlier slot already has this key.
bool TakenBefore(int code, int slot) {
  // Only slots before the one being asked are compared, so the zeros in the slots still to come
  // play no part.
  for (int j = 0; j < slot; ++j)
    if (GKeyConfig::editedKeys[j] == code) return true;
  return false;
}

}  // namespace

bool GKeyConfig::Reserved(int code) {
  // These codes are skipped before their presses are read, so the search in AcceptKeys does not
  // use up the F1 and Escape hits that PadAndReservedKeys looks for.
  return code == plat::vk::kEscape || code == plat::vk::kP ||
         (code >= plat::vk::kF1 && code <= plat::vk::kF12);
}

void GKeyConfig::Setup() {
  GInput::ShowPointer(1);
  GInput::Flush();
  GScreen::StartBackdrop();
  bar = LIBImage::LoadTiledImage(manifest::PathOf(Pic::kBar), -1);
  if (bar) bar->MidHandle();
  // Each region is centred on its drawn row: button 0 covers y 336 to 364 and button 1 starts at
  // 364, so they touch without overlapping. The region ids are the values that selected takes.
  for (int i = 0; i < kButtons; ++i)
    LIBRegions::AddRegion(kRegionGroup, i, Display::width / 2 - kButtonWidth / 2,
                          kButtonTop + kButtonHeight * i - kButtonHeight / 2, kButtonWidth,
                          kButtonHeight);
  for (int& key : editedKeys) key = 0;
  selected = -1;
  padLatch = 0;
  slot = 0;
  acceptDelay = 0;
  reset = cancel = done = 0;
  GInput::Flush();
  GTimer::Reset();
  plat::SetClsColor(0, 0, 0);
  plat::Cls();
}

void GKeyConfig::AcceptKeys() {
  // The count starts at 1 when a key is accepted and goes up once a tick, so it passes
  // kAcceptTicks (10) on the tenth tick after that. No key is searched for in the meantime.
  if (acceptDelay > 0) {
    if (++acceptDelay > kAcceptTicks) {
      // After the last control slot goes back to 5, since Draw still indexes with it in the frame
      // that follows. acceptDelay is left above 0 there, which keeps the prompt hidden and the
      // last key shown.
      if (++slot > kSlots - 1) {
        slot = kSlots - 1;
        done = 1;
      } else {
        acceptDelay = 0;
      }
      // Keys pressed during the pause were not read here, so they are flushed before the next
      // control is asked.
      GInput::Flush();
    }
    return;
  }
  // With several keys down in one tick the lowest code wins, because the search stops at the first
  // one it takes.
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    if (Reserved(code)) continue;
    // Reading a key's presses clears them: a key an earlier slot has is passed over for good.
    if (plat::KeyHits(code) == 0 || TakenBefore(code, slot)) continue;
    editedKeys[slot] = code;
    acceptDelay = 1;
    GSound::PlayClick(0, 0);
    return;
  }
}

// The pad and the keys that are never bound work the buttons: the stick or D-pad chooses one
// and A presses it; F1 or Y resets, Escape or B cancels.
void GKeyConfig::PadAndReservedKeys() {
  // With two buttons the direction of the push makes no difference: 0 goes to 1, and both 1 and -1
  // (none) go to 0.
  if (GMenuInput::StickStep(LIBJoystick::y, padLatch) != 0) selected = selected == 0 ? 1 : 0;
  // Both keys are read every tick before either result is used, so a press of one does not leave
  // the other's waiting.
  const bool resetKey = plat::KeyHits(kResetKey) > 0 || LIBJoystick::hit[kPadReset];
  const bool backKey = plat::KeyHits(plat::vk::kEscape) > 0 || LIBJoystick::hit[kPadBack];
  const bool pressed = LIBJoystick::hit[kPadChoose] && selected >= 0;
  if (resetKey || (pressed && selected == 0)) reset = 1;
  if (backKey || (pressed && selected == 1)) cancel = 1;
  if (reset || cancel) GSound::PlayClick(0, 0);
}

void GKeyConfig::Update() {
  GScreen::UpdateBackdrop();
  GInput::Update();
  GScreen::KeepPointerOnScreen();
  const int hovered = LIBRegions::FindRegion(kRegionGroup, LIBPointer::x, LIBPointer::y);
  // A resting pointer leaves the selection alone, otherwise it would undo the pad's choice on the
  // next tick.
  if (LIBPointer::moved) selected = hovered;
  if (LIBPointer::leftHit) {
    GSound::PlayClick(0, 0);
    if (selected == 0) reset = 1;
    if (selected == 1) cancel = 1;
  }
  PadAndReservedKeys();
  // A tick that ends the screen must not also bind a key.
  if (reset || cancel) return;
  AcceptKeys();
}

std::string GKeyConfig::KeyShown(int i) {
  // While control 2 is being asked, 0 and 1 show their new keys and 2 to 5 the current ones;
  // during the pause after its key, 2 shows the new one as well.
  if (i < slot || (i == slot && acceptDelay > 0)) return GControlNames::KeyName(editedKeys[i]);
  const std::vector<int> keys = GControlNames::KeysOf(i);
  return keys.empty() ? "" : GControlNames::KeyName(keys.front());
}

void GKeyConfig::DrawKeys() {
  for (int i = 0; i < kSlots; ++i) {
    // Even controls go in the left column and odd ones in the right, two to a row: control 3 is on
    // the right at y 170.
    const float x = Display::width / 2.0f + (i % 2 == 0 ? -kKeysColumn : kKeysColumn / 4);
    const float y = kKeysTop + kKeysRow * static_cast<float>(i / 2);
    const bool asked = i == slot && acceptDelay == 0;
    plat::SetColor(255, 255, asked ? 64 : 255);
    GFont::DrawScaled(GFont::Line(kFirstControlLine + i) + ": " + KeyShown(i), x, y, kKeysScale, 0);
  }
  plat::SetColor(255, 255, 255);
}

void GKeyConfig::Draw() {
  GScreen::DrawBackground();
  GScreen::PlainDrawing();
  const float midX = Display::width / 2.0f;
  GFont::DrawLine(kHeadingLine, midX, 120, 1, 1, 255, 128, 96);
  if (acceptDelay == 0) {
    GFont::DrawLine(kPressKeyLine, midX, 220, 1, 1, 255, 255, 255);
    GFont::DrawLine(kFirstControlLine + slot, midX, 260, 1, 1, 255, 255, 255);
  }
  for (int i = 0; i < kButtons; ++i)
    GScreen::DrawMenuRow(bar, GFont::Line(kFirstButtonLine + i), midX, ButtonY(i), selected == i);
  DrawKeys();
  GFont::DrawScaled(GFont::Line(kHintLine), midX, kHintY, kKeysScale, 1);
  GInput::DrawPointer();
}

void GKeyConfig::Finish() {
  GScreen::FreeBackdrop();
  GScreen::ReleaseImage(bar);
  LIBRegions::RemoveGroup(kRegionGroup);
}

// Reset wins over everything else, and a cancel takes neither branch, so GInput keeps what it had.
// From Run the last branch is reached only with done set, when all six slots hold a key.
void GKeyConfig::Apply() {
  if (reset) {
    GInput::defaultKeys = 1;
  } else if (!cancel) {
    GInput::defaultKeys = 0;
    for (int i = 0; i < kSlots; ++i) GInput::keySlots[i] = editedKeys[i];
  }
}

int GKeyConfig::Run() {
  GTrace::Screen("keyconfig");
  Setup();
  while (!done && !reset && !cancel) {
    // Closing the window counts as a cancel, so a half-entered set is not stored.
    if (Display::closeRequest) {
      cancel = 1;
      break;
    }
    GScreen::Frame(Update, Draw);
  }
  Finish();
  GScreen::FadeToBlack();
  Apply();
  return 0;
}
