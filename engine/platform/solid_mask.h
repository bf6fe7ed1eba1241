// The solid texels of one picture frame, one bit each: a texel is solid when its alpha is 128
// or more. Renderer images keep one per frame; pixel-exact collision reads them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

// Masks wider or taller than this are refused (FromRgba gives an empty mask).
constexpr int kSolidMaskMaxSide = 16384;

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
    return (Row(y)[x >> 6] >> (x & 63)) & 1;
  }
  // Row y (0 <= y < Height()): Words() words, bit x & 63 of word x >> 6 is texel x.
  const uint64_t* Row(int y) const { return &bits_[static_cast<size_t>(y) * words_]; }
  int Words() const { return words_; }
  bool Empty() const { return solidCount_ == 0; }
  // The smallest rectangle [x0, x1) x [y0, y1) holding every solid texel (all 0 when empty).
  struct Bounds {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  const Bounds& SolidBounds() const { return bounds_; }
  // Unique for the life of the program; keys the transformed-mask cache.
  uint64_t Id() const { return id_; }

 private:
  int width_ = 0, height_ = 0, words_ = 0;
  int solidCount_ = 0;
  Bounds bounds_;
  uint64_t id_ = 0;
  std::vector<uint64_t> bits_;  // row-major, words_ words per row
};

}  // namespace plat
