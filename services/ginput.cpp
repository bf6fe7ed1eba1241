#include "services/ginput.h"

#include <algorithm>
#include <cstring>

#include "engine/display.h"
#include "engine/joystick.h"
#include "engine/platform/input.h"
#include "engine/platform/video.h"
#include "engine/pointer.h"
#include "engine/timer.h"
#include "manifest/pictures.h"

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
  LIBPointer::SetPointer(manifest::PathOf(Pic::kPointer), 2);
  LIBPointer::UseCustom(1);
  ShowPointer(1);
  LIBJoystick::Init();
  // A button already held (the one that skipped the splash) is no new press on the first screen.
  for (int b = 0; b < LIBJoystick::kButtons; ++b)
    LIBJoystick::heldTicks[b] = plat::JoyButton(b) ? 1 : 0;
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

namespace {

// What one device asks for in a tick.
struct DeviceControls {
  float x = 0, y = 0;
  int fire = 0, jump = 0;
};

// The six bound keys: the fixed arrows, Space and Ctrl mapping, or the configured slots.
DeviceControls KeyboardControls() {
  DeviceControls c;
  if (GInput::defaultKeys) {
    c.x = static_cast<float>(Held(plat::vk::kRight) - Held(plat::vk::kLeft));
    c.y = static_cast<float>(Held(plat::vk::kDown) - Held(plat::vk::kUp));
    for (int k : kFireKeys) c.fire |= Held(k);
    return c;
  }
  const int* slot = GInput::keySlots;
  c.x = static_cast<float>(Held(slot[GInput::kRight]) - Held(slot[GInput::kLeft]));
  c.y = static_cast<float>(Held(slot[GInput::kDown]) - Held(slot[GInput::kUp]));
  c.fire = Held(slot[GInput::kFire]);
  c.jump = Held(slot[GInput::kJump]);
  return c;
}

// The pad's stick and buttons: even buttons fire, odd ones jump.
DeviceControls PadControls() {
  DeviceControls c;
  c.x = Clamp1(LIBJoystick::x);
  c.y = Clamp1(LIBJoystick::y);
  for (int b = 0; b < 16; ++b) (b % 2 == 0 ? c.fire : c.jump) |= LIBJoystick::down[b] ? 1 : 0;
  return c;
}

DeviceControls MouseControls() {
  DeviceControls c;
  c.x = Clamp1(LIBPointer::dx * 0.1f);
  c.y = Clamp1(LIBPointer::dy * 0.1f);
  c.fire = LIBPointer::leftDown ? 1 : 0;
  c.jump = LIBPointer::rightDown ? 1 : 0;
  return c;
}

}  // namespace

// The keyboard's bound keys and a connected pad always steer, whatever the control method, so
// a new player is never stuck; the mouse steers under the two mouse methods. What several
// devices ask for at once adds up within the axes' range.
void GInput::Update() {
  LIBPointer::Update();
  LIBJoystick::Update();
  DeviceControls sum;
  auto add = [&sum](const DeviceControls& c) {
    sum.x += c.x, sum.y += c.y, sum.fire |= c.fire, sum.jump |= c.jump;
  };
  add(KeyboardControls());
  add(PadControls());
  if (MouseMethod()) {
    add(MouseControls());
    // While playing with the mouse the pointer is kept at the centre so it never meets an edge.
    if (!pointerShown) LIBPointer::MoveTo(Display::width / 2, Display::height / 2, 0);
  }
  axisX = Clamp1(sum.x), axisY = Clamp1(sum.y), fire = sum.fire, jump = sum.jump;
}

void GInput::DrawPointer() { LIBPointer::Draw(GTimer::tween); }
