/*
 * Polls the pointer and joystick once per Update, then lets controlMethod choose which device
 * fills the shared axisX, axisY, fire and jump. Those four are overwritten on each Update, so
 * readers see the state of the latest call. Init sets up the pointer before showing it and clears
 * the four values; Free undoes the pointer and joystick setup.
 */
#include "services/ginput.h"

#include <algorithm>
#include <cstring>

#include "engine/display.h"
#include "engine/joystick.h"
#include "engine/platform/input.h"
#include "engine/platform/video.h"
#include "engine/pointer.h"
#include "engine/timer.h"

// Indexed by controlMethod in the order Update switches on; MouseMethod depends on both mouse
// names sharing their first five letters.
const char* const GInput::kMethodNames[GInput::kMethodCount] = {"keyboard", "joystick", "mouse",
                                                                "mouse2"};
int GInput::controlMethod = 2;
int GInput::defaultKeys = 1;
int GInput::keySlots[GInput::kSlotCount] = {0, 0, 0, 0, 0, 0};
int GInput::pointerShown = 1;
float GInput::axisX = 0, GInput::axisY = 0;
int GInput::fire = 0, GInput::jump = 0;

namespace {
// The fixed keyboard mapping: arrows steer, Space or either Ctrl fires.
constexpr int kFireKeys[] = {plat::vk::kSpace, plat::vk::kLeftCtrl, plat::vk::kRightCtrl};

int Held(int vk) { return plat::KeyDown(vk) ? 1 : 0; }
float Clamp1(float v) { return std::clamp(v, -1.0f, 1.0f); }
}  // namespace

void GInput::Init() {
  plat::SetMaskColor(248, 0, 0);
  LIBPointer::SetPointer("data/interface/pointer.png", 2);
  LIBPointer::UseCustom(1);
  ShowPointer(1);
  LIBJoystick::Init();
  Flush();
  axisX = axisY = 0;
  fire = jump = 0;
}

void GInput::Free() {
  LIBPointer::RemovePointer();
  LIBJoystick::Disable();
}

void GInput::Flush() { plat::FlushInput(); }

void GInput::SetControlMethod(int index) {
  // An index outside 0 to 3 is ignored and the previous method stays, which keeps the lookup in
  // MouseMethod within the array.
  if (index >= 0 && index < kMethodCount) controlMethod = index;
}

void GInput::ShowPointer(int flag) {
  // Update reads this flag too: with a mouse method, hiding the pointer also starts the
  // recentring.
  pointerShown = flag;
  LIBPointer::SetVisible(flag);
}

bool GInput::MouseMethod() { return std::strncmp(kMethodNames[controlMethod], "mouse", 5) == 0; }

void GInput::Update() {
  LIBPointer::Update();
  LIBJoystick::Update();

  // A movement of 4 gives 0.4; 10 or more gives the full 1.
  const float mx = Clamp1(LIBPointer::dx * 0.1f), my = Clamp1(LIBPointer::dy * 0.1f);
  const int mouseFire = LIBPointer::leftDown ? 1 : 0, mouseJump = LIBPointer::rightDown ? 1 : 0;
  // While playing with the mouse the pointer is kept at the centre so it never meets an edge.
  if (!pointerShown && MouseMethod())
    LIBPointer::MoveTo(Display::width / 2, Display::height / 2, 0);

  const float jx = Clamp1(LIBJoystick::x), jy = Clamp1(LIBJoystick::y);
  int joyFire = 0, joyJump = 0;
  // Even buttons (0, 2, 4...) fire and odd ones jump.
  for (int b = 0; b < 16; ++b) (b % 2 == 0 ? joyFire : joyJump) |= LIBJoystick::down[b] ? 1 : 0;

  switch (controlMethod) {
    case 0:
      if (defaultKeys) {
        // Opposite keys held together cancel out: 1 - 1 = 0.
        axisX = static_cast<float>(Held(plat::vk::kRight) - Held(plat::vk::kLeft));
        axisY = static_cast<float>(Held(plat::vk::kDown) - Held(plat::vk::kUp));
        fire = 0;
        for (int k : kFireKeys) fire |= Held(k);
        // The fixed mapping has no jump key, so a value left by another method is cleared.
        jump = 0;
      } else {
        axisX = static_cast<float>(Held(keySlots[kRight]) - Held(keySlots[kLeft]));
        axisY = static_cast<float>(Held(keySlots[kDown]) - Held(keySlots[kUp]));
        fire = Held(keySlots[kFire]);
        jump = Held(keySlots[kJump]);
      }
      break;
    case 1:
      axisX = jx, axisY = jy, fire = joyFire, jump = joyJump;
      break;
    default:
      axisX = mx, axisY = my, fire = mouseFire, jump = mouseJump;
      break;
  }
}

void GInput::DrawPointer() { LIBPointer::Draw(GTimer::tween); }
