/*
 * Turns raw readings of joystick axes 0 and 1 and its buttons into static state that callers read
 * directly. Init switches reading on, and each Update polls the platform, widens the observed axis
 * range, then derives axis values and button states from it. Calibration happens in Init if a
 * joystick is present, otherwise in the first Update that finds one.
 */
#include "engine/joystick.h"

#include <algorithm>

#include "engine/platform/input.h"

namespace {

constexpr float kStartRange = 0.25f;
constexpr float kEdgeWeight = 0.33f;
constexpr float kCentreWeight = 0.66f;

// One axis: 0 inside the dead zone, then rising to full deflection at about two thirds of the
// way from the centre to the farthest reading seen on that side.
float CalibratedAxis(float raw, float centre, float low, float high) {
  float value = 0;
  const float highThreshold = kEdgeWeight * high + kCentreWeight * centre;
  const float lowThreshold = kEdgeWeight * low + kCentreWeight * centre;
  const float highSpan = (high - centre) * kEdgeWeight;
  const float lowSpan = (low - centre) * kEdgeWeight;
  // With centre 0 and high 1, threshold and span are both 0.33: raw 0.5 gives about 0.52, and 0.66
  // gives 1.
  if (raw > highThreshold && highSpan != 0) value = (raw - highThreshold) / highSpan;
  if (raw < lowThreshold && lowSpan != 0) value = -(raw - lowThreshold) / lowSpan;
  return std::clamp(value, -1.0f, 1.0f);
}

}  // namespace

int LIBJoystick::enabled = 0;
int LIBJoystick::available = 0;
float LIBJoystick::x = 0;
float LIBJoystick::y = 0;
float LIBJoystick::centreX = 0;
float LIBJoystick::centreY = 0;
float LIBJoystick::minX = 0;
float LIBJoystick::maxX = 0;
float LIBJoystick::minY = 0;
float LIBJoystick::maxY = 0;
int LIBJoystick::down[kButtons] = {};
int LIBJoystick::heldTicks[kButtons] = {};
int LIBJoystick::hit[kButtons] = {};

void LIBJoystick::Init() {
  x = y = 0;
  std::fill(down, down + kButtons, 0);
  std::fill(heldTicks, heldTicks + kButtons, 0);
  std::fill(hit, hit + kButtons, 0);
  enabled = 1;
  available = 0;
  if (plat::JoyCount() > 0) Calibrate();
}

void LIBJoystick::Calibrate() {
  available = 1;
  centreX = plat::JoyAxis(0);
  centreY = plat::JoyAxis(1);
  // Without a starting range, the first slight movement from a centre of 0 would itself become the
  // extreme and read as full deflection.
  minX = centreX - kStartRange;
  maxX = centreX + kStartRange;
  minY = centreY - kStartRange;
  maxY = centreY + kStartRange;
}

// The last axis and button values stay readable until the next Update clears them.
void LIBJoystick::Disable() { enabled = available = 0; }

void LIBJoystick::Update() {
  // Cleared before the early returns, so a disabled or absent joystick reads as neutral.
  x = y = 0;
  std::fill(down, down + kButtons, 0);
  std::fill(hit, hit + kButtons, 0);
  if (enabled == 0) return;
  const bool present = plat::JoyCount() > 0;
  if (present && available == 0) Calibrate();
  // Dropping the flag makes a reconnected joystick calibrate afresh.
  if (!present) available = 0;
  if (available == 0) return;
  const float a = plat::JoyAxis(0);
  const float b = plat::JoyAxis(1);
  // The range must take in this reading before it is used for scaling below.
  minX = std::min(minX, a);
  maxX = std::max(maxX, a);
  minY = std::min(minY, b);
  maxY = std::max(maxY, b);
  x = CalibratedAxis(a, centreX, minX, maxX);
  y = CalibratedAxis(b, centreY, minY, maxY);
  for (int i = 0; i < kButtons; ++i) {
    down[i] = plat::JoyButton(i) ? 1 : 0;
    // A button held for three ticks counts 1, 2, 3, and hit is set only at 1.
    heldTicks[i] = down[i] != 0 ? heldTicks[i] + 1 : 0;
    hit[i] = heldTicks[i] == 1 ? 1 : 0;
  }
}
