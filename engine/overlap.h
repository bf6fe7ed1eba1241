// Pixel-exact overlap of two transformed pictures on the world pixel grid.
//
// A world pixel is solid for a picture when its centre, mapped back through the picture's
// inverse transform (position truncated to whole pixels, then handle, rotation and scale) with
// nearest sampling, lands on a texel whose alpha is 128 or more. Two pictures overlap when
// some world pixel is solid for both. The mapping is done in fixed point so the answer is
// bit-identical everywhere and the same for (A, B) as for (B, A).
//
// The mapping, exactly (q is the world pixel minus the truncated position, F the fraction bits):
//   - a pose with a non-finite field, an empty mask, or a scale of magnitude below
//     kOverlapMinScale on either axis covers nothing; scales above kOverlapMaxScale count as
//     kOverlapMaxScale (sign kept); handles are clamped to +-kOverlapMaxHandle and positions to
//     +-kOverlapMaxPosition before they are truncated toward zero;
//   - the rotation is reduced to [0, 360) degrees; 0, 90, 180 and 270 use exact cosines and
//     sines, other angles the double-precision cos and sin of the angle in radians;
//   - inverse matrix m = (cos/sx, sin/sx; -sin/sy, cos/sy); M = m * 2^F and H = handle * 2^(F+1)
//     rounded to the nearest integer (halves away from zero);
//   - U = M00 (2 qx + 1) + M01 (2 qy + 1) + Hx and V = M10 (2 qx + 1) + M11 (2 qy + 1) + Hy
//     (twice the pixel centre, so everything stays an integer); the texel is
//     (floor(U / 2^(F+1)), floor(V / 2^(F+1))). Within the limits above no step overflows.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/platform/solid_mask.h"

constexpr int kOverlapFracBits = 16;
constexpr double kOverlapMinScale = 1.0 / 1024;
constexpr double kOverlapMaxScale = 1024;
constexpr double kOverlapMaxHandle = 1 << 20;
constexpr double kOverlapMaxPosition = 1 << 30;

// The masks the renderer keeps per frame are what the overlap reads.
using plat::kSolidMaskMaxSide;
using plat::SolidMask;

// Where and how a picture is drawn: its handle lands on (x, y); it is rotated by `rotation`
// degrees and scaled by (scaleX, scaleY) about the handle. The scale acts along the picture's
// own axes, then the rotation turns +x toward +y (clockwise on the screen, y pointing down).
struct OverlapPose {
  float x = 0, y = 0;
  float handleX = 0, handleY = 0;
  float rotation = 0;
  float scaleX = 1, scaleY = 1;
};

// The fast test: cached transformed masks in 64-bit column stripes, tight-bounds reject, then
// an AND of the overlapping stripes row by row. A pose met for the first time is answered by
// mapping the shared pixels one by one until that would have cost more than rasterising it
// (the answers are the same either way).
bool MasksOverlap(const SolidMask& a, const OverlapPose& pa, const SolidMask& b,
                  const OverlapPose& pb);

// Whether world pixel (px, py) is solid for the picture drawn with that pose.
bool MaskSolidAt(const SolidMask& m, const OverlapPose& p, int64_t px, int64_t py);

// The world box [x0, x1) x [y0, y1) of the picture's solid pixels; false when it covers none.
// The box is tight (the smallest) except for pictures too large to keep transformed, where it
// is a box that holds every solid pixel.
struct OverlapBox {
  int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
bool MaskWorldBounds(const SolidMask& m, const OverlapPose& p, OverlapBox* box);

// A box that holds every world pixel the picture can make solid, worked out from the
// rectangle of its solid texels and the pose alone, with no mask work: a handful of float
// multiplications, for rejecting pairs that are far apart. Unrotated it is the rectangle
// itself; rotated, the square around the circle the rectangle sweeps about the handle, its
// radius bounded by the sum of the two reaches unless `tight` (which costs a square root).
// Centre and half sizes are in world pixels. False when the pose covers nothing. A pose with
// a non-finite field, a position or handle beyond 2^20 or a scale beyond the largest gets a
// box that meets everything: the pixel test decides those.
//
// The margin covers the truncated position and the pixel centres (2 px), the float arithmetic
// here (1 px and 2^-20 of the reach) and the fixed-point rounding of the inverse matrix, which
// moves a pixel at distance r from the handle by at most r * scale * 2^-16 (twice that is
// allowed).
struct RoughBox {
  float cx = 0, cy = 0, halfW = 0, halfH = 0;
};
inline bool RoughWorldBox(const SolidMask::Bounds& texels, const OverlapPose& p, bool tight,
                          RoughBox* box) {
  const float ax = std::fabs(p.scaleX), ay = std::fabs(p.scaleY);
  constexpr float kMin = static_cast<float>(kOverlapMinScale);
  if (!(ax >= kMin && ay >= kMin) || texels.x0 >= texels.x1 || texels.y0 >= texels.y1) return false;
  constexpr float kFar = 1 << 20, kMax = static_cast<float>(kOverlapMaxScale);
  if (!(ax <= kMax && ay <= kMax && std::fabs(p.x) < kFar && std::fabs(p.y) < kFar &&
        std::fabs(p.handleX) < kFar && std::fabs(p.handleY) < kFar)) {
    constexpr float kEverywhere = 1e30f;
    *box = {0, 0, kEverywhere, kEverywhere};
    return true;
  }
  // The rectangle's centre relative to the handle (a mirrored axis turns it round) and its
  // half sizes, scaled.
  const float offX = (static_cast<float>(texels.x0 + texels.x1) * 0.5f - p.handleX) * p.scaleX;
  const float offY = (static_cast<float>(texels.y0 + texels.y1) * 0.5f - p.handleY) * p.scaleY;
  const float halfW = static_cast<float>(texels.x1 - texels.x0) * 0.5f * ax;
  const float halfH = static_cast<float>(texels.y1 - texels.y0) * 0.5f * ay;
  const float reachX = std::fabs(offX) + halfW, reachY = std::fabs(offY) + halfH;
  const float reach = tight ? std::sqrt(reachX * reachX + reachY * reachY) : reachX + reachY;
  const float margin = 3 + reach * (std::max(ax, ay) * (1.0f / 32768) + (1.0f / (1 << 20)));
  if (p.rotation == 0) {
    *box = {p.x + offX, p.y + offY, halfW + margin, halfH + margin};
  } else {
    *box = {p.x, p.y, reach + margin, reach + margin};
  }
  return true;
}
inline bool RoughBoxesMeet(const RoughBox& a, const RoughBox& b) {
  return std::fabs(a.cx - b.cx) < a.halfW + b.halfW && std::fabs(a.cy - b.cy) < a.halfH + b.halfH;
}

// The cache of transformed masks, keyed on the mask and the exact rotation, scale and handle.
// Eviction is a clock (second chance) under a bound on entries and on bytes.
class OverlapCache {
 public:
  // At least two entries are always kept (the two sides of the test being answered).
  static void SetLimits(size_t maxEntries, size_t maxBytes);
  static void Clear();
  static size_t Entries();
  static size_t Bytes();
  // How many poses have been taken in since the program started, and how many of them were
  // rasterised into stripes (a pose tested only a few times is answered pixel by pixel).
  static uint64_t Builds();
  static uint64_t Rasters();
};
