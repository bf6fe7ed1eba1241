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

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int kOverlapFracBits = 16;
constexpr double kOverlapMinScale = 1.0 / 1024;
constexpr double kOverlapMaxScale = 1024;
constexpr double kOverlapMaxHandle = 1 << 20;
constexpr double kOverlapMaxPosition = 1 << 30;
// Masks wider or taller than this are refused (FromRgba gives an empty mask).
constexpr int kSolidMaskMaxSide = 16384;

// The solid texels of one frame, one bit each.
class SolidMask {
 public:
  SolidMask() = default;
  SolidMask(const SolidMask&) = default;
  SolidMask& operator=(const SolidMask&) = default;
  // A moved-from mask is left empty, never half-valid.
  SolidMask(SolidMask&& other) noexcept;
  SolidMask& operator=(SolidMask&& other) noexcept;

  // rgba: straight-alpha RGBA8 rows of strideBytes each. A null pointer, a size outside
  // 1..kSolidMaskMaxSide or a stride shorter than a row gives an empty mask.
  static SolidMask FromRgba(const uint8_t* rgba, int width, int height, int strideBytes);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Solid(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    return (bits_[static_cast<size_t>(y) * words_ + (x >> 6)] >> (x & 63)) & 1;
  }
  bool Empty() const { return solidCount_ == 0; }
  // Unique for the life of the program; keys the transformed-mask cache.
  uint64_t Id() const { return id_; }

 private:
  int width_ = 0, height_ = 0, words_ = 0;
  int solidCount_ = 0;
  uint64_t id_ = 0;
  std::vector<uint64_t> bits_;  // row-major, words_ words per row
};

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
// an AND of the overlapping stripes row by row.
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

// The cache of transformed masks, keyed on the mask and the exact rotation, scale and handle.
// Eviction is a clock (second chance) under a bound on entries and on bytes.
class OverlapCache {
 public:
  // At least two entries are always kept (the two sides of the test being answered).
  static void SetLimits(size_t maxEntries, size_t maxBytes);
  static void Clear();
  static size_t Entries();
  static size_t Bytes();
  // How many transformed masks have been built since the program started.
  static uint64_t Builds();
};
