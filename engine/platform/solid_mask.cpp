#include "engine/platform/solid_mask.h"

#include <algorithm>
#include <utility>

namespace plat {
namespace {

uint64_t g_nextMaskId = 1;

}  // namespace

SolidMask::SolidMask(SolidMask&& other) noexcept { *this = std::move(other); }

SolidMask& SolidMask::operator=(SolidMask&& other) noexcept {
  if (this != &other) {
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    words_ = std::exchange(other.words_, 0);
    solidCount_ = std::exchange(other.solidCount_, 0);
    bounds_ = std::exchange(other.bounds_, Bounds());
    id_ = std::exchange(other.id_, 0);
    bits_ = std::move(other.bits_);
    other.bits_.clear();
  }
  return *this;
}

SolidMask SolidMask::FromRgba(const uint8_t* rgba, int width, int height, int strideBytes) {
  SolidMask m;
  if (!rgba || width <= 0 || height <= 0 || width > kSolidMaskMaxSide ||
      height > kSolidMaskMaxSide || strideBytes < width * 4) {
    return m;
  }
  m.width_ = width;
  m.height_ = height;
  m.words_ = (width + 63) / 64;
  m.bits_.assign(static_cast<size_t>(m.words_) * height, 0);
  Bounds& b = m.bounds_;
  b = {width, height, 0, 0};
  for (int y = 0; y < height; ++y) {
    const uint8_t* px = rgba + static_cast<size_t>(y) * strideBytes;
    uint64_t* row = &m.bits_[static_cast<size_t>(y) * m.words_];
    for (int x = 0; x < width; ++x) {
      if (!(px[x * 4 + 3] & 0x80)) continue;
      row[x >> 6] |= uint64_t{1} << (x & 63);
      ++m.solidCount_;
      b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x + 1), y + 1};
    }
  }
  if (m.solidCount_ == 0) b = Bounds();
  m.id_ = g_nextMaskId++;
  return m;
}

}  // namespace plat
