/*
 * Turns stick positions and key presses into the moves of one menu tick, with one latch per axis
 * carried over between ticks.
 */
#include "services/menu_input.h"

#include "engine/joystick.h"
#include "engine/platform/input.h"
#include "services/screen.h"

int GMenuInput::latchX = 0, GMenuInput::latchY = 0;

void GMenuInput::Reset() { latchX = latchY = 0; }

int GMenuInput::StickStep(float value, int& latch) {
  // A value of 0.7 held gives 1 once and then 0, until it comes back between -0.5 and 0.5.
  if (value > -0.5f && value < 0.5f) {
    latch = 0;
    return 0;
  }
  if (latch) return 0;
  latch = 1;
  return value < 0 ? -1 : 1;
}

GMenuMoves GMenuInput::Read(bool arrows) {
  GMenuMoves m;
  m.step = StickStep(LIBJoystick::y, latchY);
  m.change = StickStep(LIBJoystick::x, latchX);
  if (arrows) {
    m.step += GScreen::KeySteps(plat::vk::kUp, plat::vk::kDown);
    m.change += GScreen::KeySteps(plat::vk::kLeft, plat::vk::kRight);
    m.choose = GScreen::ChooseKeyHit();
  }
  m.choose |= LIBJoystick::hit[kPadChoose];
  m.back = plat::KeyHits(plat::vk::kEscape) > 0 || LIBJoystick::hit[kPadBack] ? 1 : 0;
  return m;
}
