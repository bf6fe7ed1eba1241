/*
 * Turns the alpha channel of an RGBA picture into a bitmap of solid texels, gathering their count
 * and bounding box in the same pass over the rows. A picture that is accepted takes a fresh id
 * from one shared counter, while a refused one keeps id 0. Moving a mask clears the source's size
 * along with its bits, so the two cannot disagree.
 */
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
  // Starts inside out, so the first solid row sets every side.
  b = {width, height, 0, 0};
  for (int y = 0; y < height; ++y) {
    const uint8_t* px = rgba + static_cast<size_t>(y) * strideBytes;
    uint64_t* row = &m.bits_[static_cast<size_t>(y) * m.words_];
    // A word of 64 texels at a time, without a branch per texel; the bounds come from the
    // first and last set bit of the row.
    int first = -1, last = -1;
    for (int w = 0; w < m.words_; ++w) {
      // The last word may be partial: a width of 70 gives 2 words, the second with 6 texels and
      // zeros above them.
      const int x0 = w * 64, n = std::min(64, width - x0);
      const uint8_t* a = px + static_cast<size_t>(x0) * 4 + 3;
      uint64_t word = 0;
      // The top alpha bit is the whole test: 128 >> 7 is 1, 127 >> 7 is 0.
      for (int i = 0; i < n; ++i) word |= static_cast<uint64_t>(a[i * 4] >> 7) << i;
      row[w] = word;
      // Must come before the bit scans below, which are undefined for 0.
      if (word == 0) continue;
      m.solidCount_ += __builtin_popcountll(word);
      if (first < 0) first = x0 + __builtin_ctzll(word);
      last = x0 + 63 - __builtin_clzll(word);
    }
    if (first >= 0) b = {std::min(b.x0, first), std::min(b.y0, y), std::max(b.x1, last + 1), y + 1};
  }
  if (m.solidCount_ == 0) b = Bounds();
  m.id_ = g_nextMaskId++;
  return m;
}

}  // namespace plat
