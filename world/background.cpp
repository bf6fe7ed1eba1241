/*
 * Forwards each call to the camera, sky, layer and level classes, and keeps no state itself.
 */
#include "world/background.h"

#include "world/camera.h"
#include "world/layer.h"
#include "world/level.h"
#include "world/sky.h"

void GBackground::Start() {
  GCamera::Init();
  GSky::Init();
  GLayer::Init();
  // Comes last because GLayer::Init installs the handlers for the level's layer records.
  GLevel::Init(0);
}

void GBackground::Update() {
  GLevel::Tick();
  GSky::Update();
  GLayer::UpdateAll();
  GCamera::Update();
}

void GBackground::DrawBack() {
  GSky::Draw();
  GLayer::DrawAll(0);
  GSky::DrawSnow(0);
}

void GBackground::DrawFront() {
  GLayer::DrawAll(1);
  GSky::DrawSnow(1);
}

void GBackground::Free() {
  GLayer::Free();
  GSky::Free();
  GCamera::Free();
  GLevel::Free();
}
