/*
 * Samples the mouse into shared static state and draws a custom picture between the last two
 * sampled positions. Update runs once per logic tick, and Draw then steps back from x and y by
 * part of dx and dy. The system pointer gives way to the picture only in full screen.
 */
#include "engine/pointer.h"

#include "engine/display.h"
#include "engine/path.h"
#include "engine/platform/input.h"

namespace {

constexpr int kAlphaBlend = 3;

}  // namespace

std::shared_ptr<plat::Image> LIBPointer::image;
int LIBPointer::custom = 0;
int LIBPointer::visible = 1;
int LIBPointer::x = 0;
int LIBPointer::y = 0;
int LIBPointer::dx = 0;
int LIBPointer::dy = 0;
int LIBPointer::moved = 0;
int LIBPointer::leftDown = 0;
int LIBPointer::leftHit = 0;
int LIBPointer::rightDown = 0;
int LIBPointer::rightHit = 0;

void LIBPointer::SetPointer(const std::string& path, plat::ImageFlags flags) {
  RemovePointer();
  if (path.empty()) {
    image.reset();
    custom = 0;
  } else {
    custom = 1;
    image = plat::Image::Load(LIBPath::Resolve(path), flags);
  }
  moved = 0;
  plat::MoveMouse(Display::width / 2, Display::height / 2);
  visible = 1;
  // After a failed load image is null, so this call puts custom back to 0 and the system pointer
  // shows.
  UseCustom(custom);
  SetVisible(visible);
}

void LIBPointer::RemovePointer() {
  image.reset();
  plat::ShowSystemPointer(true);
  visible = 1;
  custom = 0;
}

void LIBPointer::UseCustom(int flag) {
  custom = image ? flag : 0;
  SetVisible(visible);
}

void LIBPointer::SetVisible(int flag) {
  visible = flag;
  plat::ShowSystemPointer(visible == 1 && (Display::windowed != 0 || custom == 0));
}

void LIBPointer::Update() {
  dx = plat::MouseX() - x;
  dy = plat::MouseY() - y;
  x += dx;
  y += dy;
  moved = (dx != 0 || dy != 0) ? 1 : 0;
  leftDown = plat::MouseDown(1) ? 1 : 0;
  leftHit = plat::MouseHits(1);
  rightDown = plat::MouseDown(2) ? 1 : 0;
  rightHit = plat::MouseHits(2);
}

void LIBPointer::MoveTo(int newX, int newY, int keepMovement) {
  plat::MoveMouse(newX, newY);
  // Keeping the movement leaves x - dx, where Draw starts, unchanged: from x 100 and dx 4, a move
  // to 150 gives dx 54, still starting at 96.
  if (keepMovement != 0) {
    dx += newX - x;
    dy += newY - y;
  }
  x = newX;
  y = newY;
  if (keepMovement == 0) dx = dy = 0;
}

void LIBPointer::Draw(float tween) {
  if (!image || visible != 1 || Display::windowed != 0 || custom != 1) return;
  const int previousBlend = plat::GetBlend();
  plat::SetBlend(kAlphaBlend);
  // Tween 0 gives the previous position and 1 the current one: x 110, dx 10 and tween 0.25 draw at
  // 102.5.
  image->Draw(x + dx * (tween - 1), y + dy * (tween - 1), 0);
  plat::SetBlend(previousBlend);
}
