// What the particle families (explosions, debris, smoke) share: the object list with the walk
// rules every family of the game follows, the draw constants, and the interpolated screen point
// of a moving particle.
#pragma once

#include <cmath>

#include "engine/platform/trig.h"
#include "engine/timer.h"
#include "world/camera.h"
#include "world/object_list.h"

namespace fx {

inline float CosDegrees(float degrees) {
  return static_cast<float>(trig::Cos(degrees * 3.14159265358979323846 / 180));
}
inline float SinDegrees(float degrees) {
  return static_cast<float>(trig::Sin(degrees * 3.14159265358979323846 / 180));
}

// Where a particle that moved by (vx, vy) in its last tick is drawn this frame: its position
// moved back along its velocity by the part of the tick not yet shown, then through the camera.
inline void ScreenPoint(float x, float y, float vx, float vy, float& sx, float& sy) {
  const float lag = 1 - GTimer::tween;
  sx = x - vx * lag;
  sy = y - vy * lag;
  GCamera::ToScreen(sx, sy);
}

}  // namespace fx

// The particle families keep their objects in the one list type of every family.
template <typename T>
using GParticleList = GList<T>;
