// The mouse pointer as the menus see it: position and movement per logic tick, the buttons,
// and a custom pointer picture drawn in full screen in place of the system pointer.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/video.h"

class LIBPointer {
 public:
  // Loads the custom picture (path "" for none), centres the mouse and shows the pointer.
  static void SetPointer(const std::string& path, plat::ImageFlags flags);
  // Drops the custom picture and gives the system pointer back.
  static void RemovePointer();
  static void UseCustom(int flag);
  static void SetVisible(int flag);
  // Reads the mouse once per logic tick.
  static void Update();
  static void MoveTo(int x, int y, int keepMovement);
  // The custom picture, interpolated by tween, in full screen only.
  static void Draw(float tween);

  static std::shared_ptr<plat::Image> image;
  static int custom;
  static int visible;
  static int x, y;
  static int dx, dy;
  static int moved;
  static int leftDown, leftHit, rightDown, rightHit;
};
