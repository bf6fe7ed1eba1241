#include "world/camera.h"

#include <algorithm>
#include <iterator>

#include "engine/display.h"
#include "engine/random.h"
#include "engine/timer.h"
#include "world/level.h"

float GCamera::cameraX = 0;
float GCamera::cameraY = 0;
float GCamera::cameraDX = 0;
float GCamera::cameraDY = 0;
float GCamera::scrollStep = 1;
int GCamera::shakeOn = 1;
float GCamera::targetX = 0;
float GCamera::targetY = 0;
GCamera::TargetSource GCamera::targetSource = nullptr;

namespace {

// The view is the display; its halves are whole pixels.
int HalfWidth() { return Display::width / 2; }
int HalfHeight() { return Display::height / 2; }

void ScrollUp() { GCamera::cameraY -= GCamera::scrollStep; }

void Follow() {
  if (GCamera::targetSource != nullptr) GCamera::targetSource(GCamera::targetX, GCamera::targetY);
  GCamera::cameraX = GCamera::cameraX * 0.8f + (GCamera::targetX - HalfWidth()) * 0.2f;
  GCamera::cameraY = GCamera::cameraY * 0.8f + (GCamera::targetY - HalfHeight()) * 0.2f;
}

// How the view moves in a tick, by level type; the menu keeps it centred.
using MoveRule = void (*)();
const MoveRule kMoveRules[] = {nullptr, &ScrollUp, &Follow, &Follow};

}  // namespace

void GCamera::Init() {
  cameraX = 0;
  cameraY = 0;
  cameraDX = 0;
  cameraDY = 0;
}

void GCamera::Free() {}

void GCamera::Clamp() {
  cameraX = std::max(0.0f, std::min(cameraX, GLevel::levelWidth - Display::width));
  cameraY = std::max(0.0f, std::min(cameraY, GLevel::levelHeight - Display::height));
}

void GCamera::CentreOn(float x, float y) {
  cameraX = x - HalfWidth();
  cameraY = y - HalfHeight();
  Clamp();
  cameraDX = 0;
  cameraDY = 0;
}

void GCamera::Shake(float amount) {
  if (shakeOn == 0) return;
  cameraX += Rnd(-amount, amount);
  cameraY += Rnd(-amount, amount);
  Clamp();
}

void GCamera::Update() {
  const int type = GLevel::levelType;
  if (type == kLevelMenu) {
    CentreOn(GLevel::levelWidth / 2, GLevel::levelHeight / 2);
    return;
  }
  if (type < 0 || type >= static_cast<int>(std::size(kMoveRules))) return;
  const float oldX = cameraX;
  const float oldY = cameraY;
  kMoveRules[type]();
  Clamp();
  cameraDX = cameraX - oldX;
  cameraDY = cameraY - oldY;
}

void GCamera::ToScreen(float& x, float& y) {
  const float back = 1 - GTimer::tween;
  x = x - cameraX - cameraDX * back;
  y = y - cameraY - cameraDY * back;
}
