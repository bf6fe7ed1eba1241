// The overlap rule written out plainly, pixel by pixel, as the yardstick for the fast test:
// every world pixel of a generously padded box is mapped back through both pictures' inverse
// transforms. It shares no code with the fast form, only the rule and its limits.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/overlap.h"

namespace overlap_reference {

// The inverse transform of one placed picture in fixed point.
struct Transform {
  bool covers = false;
  int64_t posX = 0, posY = 0;          // truncated position
  int64_t a = 0, b = 0, c = 0, d = 0;  // inverse matrix, kOverlapFracBits fraction bits
  int64_t hx = 0, hy = 0;              // handle, kOverlapFracBits + 1 fraction bits
  // The same transform in doubles, for the padded box.
  double cs = 1, sn = 0, sx = 1, sy = 1, handleX = 0, handleY = 0;
};

inline int64_t FloorDiv(int64_t v, int64_t d) {
  int64_t q = v / d;
  if (v % d != 0 && v < 0) --q;
  return q;
}

inline Transform MakeTransform(const SolidMask& mask, const OverlapPose& p) {
  Transform t;
  if (mask.Empty()) return t;
  for (float f : {p.x, p.y, p.handleX, p.handleY, p.rotation, p.scaleX, p.scaleY}) {
    if (!std::isfinite(f)) return t;
  }
  double sx = p.scaleX, sy = p.scaleY;
  if (std::fabs(sx) < kOverlapMinScale || std::fabs(sy) < kOverlapMinScale) return t;
  sx = std::clamp(sx, -kOverlapMaxScale, kOverlapMaxScale);
  sy = std::clamp(sy, -kOverlapMaxScale, kOverlapMaxScale);

  double deg = std::fmod(static_cast<double>(p.rotation), 360.0);
  if (deg < 0) deg += 360.0;
  if (deg >= 360.0) deg -= 360.0;
  double cs, sn;
  if (deg == 0) {
    cs = 1, sn = 0;
  } else if (deg == 90) {
    cs = 0, sn = 1;
  } else if (deg == 180) {
    cs = -1, sn = 0;
  } else if (deg == 270) {
    cs = 0, sn = -1;
  } else {
    const double rad = deg * (3.14159265358979323846 / 180.0);
    cs = std::cos(rad), sn = std::sin(rad);
  }

  const double one = 65536.0;  // 2^kOverlapFracBits
  static_assert(kOverlapFracBits == 16, "the reference is written for 16 fraction bits");
  t.a = std::llround(cs / sx * one);
  t.b = std::llround(sn / sx * one);
  t.c = std::llround(-sn / sy * one);
  t.d = std::llround(cs / sy * one);
  const double handleX =
      std::clamp(static_cast<double>(p.handleX), -kOverlapMaxHandle, kOverlapMaxHandle);
  const double handleY =
      std::clamp(static_cast<double>(p.handleY), -kOverlapMaxHandle, kOverlapMaxHandle);
  t.hx = std::llround(handleX * 2 * one);
  t.hy = std::llround(handleY * 2 * one);
  t.posX = static_cast<int64_t>(
      std::trunc(std::clamp(static_cast<double>(p.x), -kOverlapMaxPosition, kOverlapMaxPosition)));
  t.posY = static_cast<int64_t>(
      std::trunc(std::clamp(static_cast<double>(p.y), -kOverlapMaxPosition, kOverlapMaxPosition)));
  t.cs = cs, t.sn = sn, t.sx = sx, t.sy = sy, t.handleX = handleX, t.handleY = handleY;
  t.covers = true;
  return t;
}

// Whether world pixel (px, py) is solid: its centre mapped back, texel by floor.
inline bool SolidAt(const SolidMask& mask, const Transform& t, int64_t px, int64_t py) {
  if (!t.covers) return false;
  const int64_t cx = 2 * (px - t.posX) + 1, cy = 2 * (py - t.posY) + 1;  // twice the centre
  const int64_t unit = int64_t{2} << kOverlapFracBits;
  const int64_t tx = FloorDiv(t.a * cx + t.b * cy + t.hx, unit);
  const int64_t ty = FloorDiv(t.c * cx + t.d * cy + t.hy, unit);
  if (tx < 0 || ty < 0 || tx >= mask.Width() || ty >= mask.Height()) return false;
  return mask.Solid(static_cast<int>(tx), static_cast<int>(ty));
}

// The picture's four corners drawn forward in doubles, widened by pad pixels and 5 percent.
inline OverlapBox PaddedBox(const SolidMask& mask, const Transform& t, int pad) {
  double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
  for (double u : {0.0, static_cast<double>(mask.Width())}) {
    for (double v : {0.0, static_cast<double>(mask.Height())}) {
      const double lx = (u - t.handleX) * t.sx, ly = (v - t.handleY) * t.sy;
      const double wx = t.posX + lx * t.cs - ly * t.sn, wy = t.posY + lx * t.sn + ly * t.cs;
      x0 = std::min(x0, wx), x1 = std::max(x1, wx), y0 = std::min(y0, wy), y1 = std::max(y1, wy);
    }
  }
  const double mx = pad + (x1 - x0) * 0.05, my = pad + (y1 - y0) * 0.05;
  return {static_cast<int64_t>(std::floor(x0 - mx)), static_cast<int64_t>(std::floor(y0 - my)),
          static_cast<int64_t>(std::ceil(x1 + mx)), static_cast<int64_t>(std::ceil(y1 + my))};
}

constexpr int kDefaultPad = 4;

inline bool ReferenceOverlap(const SolidMask& ma, const OverlapPose& pa, const SolidMask& mb,
                             const OverlapPose& pb, int pad = kDefaultPad) {
  const Transform ta = MakeTransform(ma, pa), tb = MakeTransform(mb, pb);
  if (!ta.covers || !tb.covers) return false;
  const OverlapBox ba = PaddedBox(ma, ta, pad), bb = PaddedBox(mb, tb, pad);
  const int64_t x0 = std::max(ba.x0, bb.x0), x1 = std::min(ba.x1, bb.x1);
  const int64_t y0 = std::max(ba.y0, bb.y0), y1 = std::min(ba.y1, bb.y1);
  for (int64_t y = y0; y < y1; ++y) {
    for (int64_t x = x0; x < x1; ++x) {
      if (SolidAt(ma, ta, x, y) && SolidAt(mb, tb, x, y)) return true;
    }
  }
  return false;
}

// The smallest box of the picture's solid pixels found in its padded box; false when none.
inline bool ReferenceBounds(const SolidMask& m, const OverlapPose& p, OverlapBox* out,
                            int pad = kDefaultPad) {
  const Transform t = MakeTransform(m, p);
  if (!t.covers) return false;
  const OverlapBox box = PaddedBox(m, t, pad);
  bool any = false;
  for (int64_t y = box.y0; y < box.y1; ++y) {
    for (int64_t x = box.x0; x < box.x1; ++x) {
      if (!SolidAt(m, t, x, y)) continue;
      if (!any) *out = {x, y, x + 1, y + 1};
      any = true;
      out->x0 = std::min(out->x0, x), out->x1 = std::max(out->x1, x + 1);
      out->y0 = std::min(out->y0, y), out->y1 = std::max(out->y1, y + 1);
    }
  }
  return any;
}

}  // namespace overlap_reference
