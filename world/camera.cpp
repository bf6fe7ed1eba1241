/*
 * Keeps the view's top-left corner in level coordinates. Once per tick Update moves it by a rule
 * chosen from the level type, holds it inside the level and records the step it made, which
 * ToScreen combines with the timer's tween. CentreOn and Shake change the same state directly,
 * outside those rules.
 */
#include "world/camera.h"

#include <algorithm>
#include <iterator>

#include "engine/display.h"
#include "engine/random.h"
#include "engine/timer.h"
#include "world/level.h"

GCamera::State GCamera::state;
float GCamera::scrollStep = 1;
int GCamera::shakeOn = 1;
float GCamera::targetX = 0;
float GCamera::targetY = 0;
GCamera::TargetSource GCamera::targetSource = nullptr;

namespace {

// The view is the display; its halves are whole pixels.
int HalfWidth() { return Display::width / 2; }
int HalfHeight() { return Display::height / 2; }

void ScrollUp() { GCamera::state.cameraY -= GCamera::scrollStep; }

void Follow() {
  if (GCamera::targetSource != nullptr) GCamera::targetSource(GCamera::targetX, GCamera::targetY);
  // Each tick covers a fifth of the remaining distance: from 100 towards 200 the view goes to 120,
  // then to 136.
  GCamera::state.cameraX = GCamera::state.cameraX * 0.8f + (GCamera::targetX - HalfWidth()) * 0.2f;
  GCamera::state.cameraY = GCamera::state.cameraY * 0.8f + (GCamera::targetY - HalfHeight()) * 0.2f;
}

// How the view moves in a tick, by level type; the menu keeps it centred.
using MoveRule = void (*)();
const MoveRule kMoveRules[] = {nullptr, &ScrollUp, &Follow, &Follow};

}  // namespace

void GCamera::Init() { state = {}; }

void GCamera::Free() {}

void GCamera::Clamp() {
  // In a level narrower than the display the upper limit is negative, and the outer max turns it
  // into 0, so the view rests at the left edge.
  state.cameraX =
      std::max(0.0f, std::min(state.cameraX, GLevel::state.levelWidth - Display::width));
  state.cameraY =
      std::max(0.0f, std::min(state.cameraY, GLevel::state.levelHeight - Display::height));
}

void GCamera::CentreOn(float x, float y) {
  state.cameraX = x - HalfWidth();
  state.cameraY = y - HalfHeight();
  Clamp();
  state.cameraDX = 0;
  state.cameraDY = 0;
}

void GCamera::Shake(float amount) {
  if (shakeOn == 0) return;
  // Only the position jumps; cameraDX and cameraDY keep the step of the last Update.
  state.cameraX += Rnd(-amount, amount);
  state.cameraY += Rnd(-amount, amount);
  Clamp();
}

void GCamera::Update() {
  const int type = GLevel::state.levelType;
  if (type == kLevelMenu) {
    CentreOn(GLevel::state.levelWidth / 2, GLevel::state.levelHeight / 2);
    return;
  }
  if (type < 0 || type >= static_cast<int>(std::size(kMoveRules))) return;
  const float oldX = state.cameraX;
  const float oldY = state.cameraY;
  kMoveRules[type]();
  Clamp();
  // Measured after Clamp, so a view stopped by the level's edge records no movement.
  state.cameraDX = state.cameraX - oldX;
  state.cameraDY = state.cameraY - oldY;
}

void GCamera::ToScreen(float& x, float& y) {
  const float back = 1 - GTimer::tween;
  x = x - state.cameraX - state.cameraDX * back;
  y = y - state.cameraY - state.cameraDY * back;
}
