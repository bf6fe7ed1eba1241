// Pixel-exact overlap: the fixed-point inverse mapping, the transformed masks in 64-bit column
// stripes, their cache, and the stripe-by-stripe test of two placed pictures.
#include "engine/overlap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// u and v are kept in units of 2^-(F+1) so that pixel centres (q + 1/2) stay integers.
constexpr int kUnitBits = kOverlapFracBits + 1;
// A transformed picture whose box holds more pixels than this is not kept as a bitmap; its
// pixels are mapped one by one when tested.
constexpr int64_t kMaxRasterPixels = int64_t{1} << 22;
constexpr size_t kDefaultMaxEntries = 4096;
constexpr size_t kDefaultMaxBytes = size_t{32} << 20;
// Bookkeeping counted against the byte bound for every entry, besides its bits.
constexpr size_t kEntryOverhead = 192;

uint64_t g_nextMaskId = 1;

// floor(v / 2^n) for either sign, without relying on how >> treats negative numbers.
int64_t FloorShift(int64_t v, int n) { return v >= 0 ? v >> n : ~(~v >> n); }

// ---- the inverse mapping ----

struct Mapping {
  int64_t m00 = 0, m01 = 0, m10 = 0, m11 = 0;  // kOverlapFracBits fraction bits
  int64_t hx = 0, hy = 0;                      // kUnitBits fraction bits
  int width = 0, height = 0;                   // texels of the mask
};

void CosSinDegrees(float degrees, double* c, double* s) {
  struct Quarter {
    double degrees, c, s;
  };
  static const Quarter kQuarters[] = {{0, 1, 0}, {90, 0, 1}, {180, -1, 0}, {270, 0, -1}};
  double r = std::fmod(static_cast<double>(degrees), 360.0);
  if (r < 0) r += 360.0;
  if (r >= 360.0) r -= 360.0;
  for (const Quarter& q : kQuarters) {
    if (r == q.degrees) {
      *c = q.c, *s = q.s;
      return;
    }
  }
  constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
  *c = std::cos(r * kRadiansPerDegree);
  *s = std::sin(r * kRadiansPerDegree);
}

int64_t ToFixed(double v, int bits) { return std::llround(std::ldexp(v, bits)); }

double Clamped(float v, double limit) { return std::clamp(static_cast<double>(v), -limit, limit); }

// The scale as the mapping uses it; false when that axis covers nothing.
bool EffectiveScale(float s, double* out) {
  const double magnitude = std::fabs(static_cast<double>(s));
  if (magnitude < kOverlapMinScale) return false;
  *out = std::copysign(std::min(magnitude, kOverlapMaxScale), static_cast<double>(s));
  return true;
}

bool PoseFinite(const OverlapPose& p) {
  const float fields[] = {p.x, p.y, p.handleX, p.handleY, p.rotation, p.scaleX, p.scaleY};
  for (float f : fields) {
    if (!std::isfinite(f)) return false;
  }
  return true;
}

int64_t TruncatedPosition(float v) {
  return static_cast<int64_t>(Clamped(v, kOverlapMaxPosition));  // toward zero
}

bool MakeMapping(const SolidMask& mask, const OverlapPose& p, Mapping* m) {
  double sx = 0, sy = 0;
  if (!EffectiveScale(p.scaleX, &sx) || !EffectiveScale(p.scaleY, &sy)) return false;
  double c = 0, s = 0;
  CosSinDegrees(p.rotation, &c, &s);
  m->m00 = ToFixed(c / sx, kOverlapFracBits);
  m->m01 = ToFixed(s / sx, kOverlapFracBits);
  m->m10 = ToFixed(-s / sy, kOverlapFracBits);
  m->m11 = ToFixed(c / sy, kOverlapFracBits);
  m->hx = ToFixed(Clamped(p.handleX, kOverlapMaxHandle), kUnitBits);
  m->hy = ToFixed(Clamped(p.handleY, kOverlapMaxHandle), kUnitBits);
  m->width = mask.Width();
  m->height = mask.Height();
  return true;
}

// Whether the pixel at q (relative to the truncated position) lands on a solid texel. q must
// lie within the picture's box, which keeps every product inside 64 bits.
bool MappedSolid(const SolidMask& mask, const Mapping& m, int64_t qx, int64_t qy) {
  const int64_t cx = 2 * qx + 1, cy = 2 * qy + 1;
  const int64_t tx = FloorShift(m.m00 * cx + m.m01 * cy + m.hx, kUnitBits);
  const int64_t ty = FloorShift(m.m10 * cx + m.m11 * cy + m.hy, kUnitBits);
  if (tx < 0 || ty < 0 || tx >= m.width || ty >= m.height) return false;
  return mask.Solid(static_cast<int>(tx), static_cast<int>(ty));
}

// A box (relative to the truncated position) holding every pixel the mapping makes solid:
// the corners of the texel rectangle solved back through the fixed-point matrix itself, so
// the rounding of the matrix cannot push a solid pixel outside; one pixel of margin covers the
// double arithmetic of the solve.
bool LooseBox(const Mapping& m, OverlapBox* box) {
  const double det = static_cast<double>(m.m00) * static_cast<double>(m.m11) -
                     static_cast<double>(m.m01) * static_cast<double>(m.m10);
  if (det == 0) return false;
  const double uEnd = std::ldexp(m.width, kUnitBits), vEnd = std::ldexp(m.height, kUnitBits);
  double minX = HUGE_VAL, maxX = -HUGE_VAL, minY = HUGE_VAL, maxY = -HUGE_VAL;
  for (double u : {0.0, uEnd}) {
    for (double v : {0.0, vEnd}) {
      const double du = u - static_cast<double>(m.hx), dv = v - static_cast<double>(m.hy);
      const double cx = (static_cast<double>(m.m11) * du - static_cast<double>(m.m01) * dv) / det;
      const double cy = (static_cast<double>(m.m00) * dv - static_cast<double>(m.m10) * du) / det;
      const double qx = (cx - 1) / 2, qy = (cy - 1) / 2;
      minX = std::min(minX, qx), maxX = std::max(maxX, qx);
      minY = std::min(minY, qy), maxY = std::max(maxY, qy);
    }
  }
  box->x0 = static_cast<int64_t>(std::floor(minX)) - 1;
  box->y0 = static_cast<int64_t>(std::floor(minY)) - 1;
  box->x1 = static_cast<int64_t>(std::ceil(maxX)) + 2;
  box->y1 = static_cast<int64_t>(std::ceil(maxY)) + 2;
  return true;
}

// ---- transformed masks ----

// The solid pixels of one transformed mask, relative to the truncated position, in 64-bit
// column stripes over the tight box: bit i of bits[stripe * h + y] is column 64 * stripe + i.
struct Raster {
  OverlapBox box;  // tight
  int w = 0, h = 0, stripes = 0;
  std::vector<uint64_t> bits;

  bool Solid(int64_t qx, int64_t qy) const {
    const int64_t col = qx - box.x0, row = qy - box.y0;
    if (col < 0 || row < 0 || col >= w || row >= h) return false;
    return (bits[static_cast<size_t>(col >> 6) * h + row] >> (col & 63)) & 1;
  }
};

// 64 bits of a row-major bit row starting at bit `first` (bits past the row read as 0).
uint64_t RowBits(const uint64_t* row, int words, int64_t first) {
  const int64_t i = first >> 6;
  const int shift = static_cast<int>(first & 63);
  uint64_t bits = row[i] >> shift;
  if (shift != 0 && i + 1 < words) bits |= row[i + 1] << (64 - shift);
  return bits;
}

Raster Rasterise(const SolidMask& mask, const Mapping& m, const OverlapBox& loose) {
  const int lw = static_cast<int>(loose.x1 - loose.x0), lh = static_cast<int>(loose.y1 - loose.y0);
  const int words = (lw + 63) / 64;
  std::vector<uint64_t> rows(static_cast<size_t>(words) * lh, 0);
  int minX = lw, maxX = -1, minY = lh, maxY = -1;
  const int64_t stepU = 2 * m.m00, stepV = 2 * m.m10;
  for (int y = 0; y < lh; ++y) {
    const int64_t cx = 2 * loose.x0 + 1, cy = 2 * (loose.y0 + y) + 1;
    int64_t u = m.m00 * cx + m.m01 * cy + m.hx;
    int64_t v = m.m10 * cx + m.m11 * cy + m.hy;
    uint64_t* row = &rows[static_cast<size_t>(y) * words];
    for (int x = 0; x < lw; ++x, u += stepU, v += stepV) {
      const int64_t tx = FloorShift(u, kUnitBits), ty = FloorShift(v, kUnitBits);
      if (tx < 0 || ty < 0 || tx >= m.width || ty >= m.height) continue;
      if (!mask.Solid(static_cast<int>(tx), static_cast<int>(ty))) continue;
      row[x >> 6] |= uint64_t{1} << (x & 63);
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = y;
    }
  }
  Raster r;
  if (maxX < 0) return r;
  r.w = maxX - minX + 1;
  r.h = maxY - minY + 1;
  r.stripes = (r.w + 63) / 64;
  r.box = {loose.x0 + minX, loose.y0 + minY, loose.x0 + maxX + 1, loose.y0 + maxY + 1};
  r.bits.assign(static_cast<size_t>(r.stripes) * r.h, 0);
  for (int s = 0; s < r.stripes; ++s) {
    for (int y = 0; y < r.h; ++y) {
      const uint64_t* row = &rows[static_cast<size_t>(minY + y) * words];
      r.bits[static_cast<size_t>(s) * r.h + y] = RowBits(row, words, minX + 64 * s);
    }
  }
  return r;
}

// What the cache keeps for one (mask, rotation, scale, handle): the stripes, or for pictures
// too large for a bitmap the mapping and a box to walk.
struct Shape {
  bool covers = false;
  bool direct = false;
  Mapping mapping;
  OverlapBox box;  // relative to the truncated position: tight for stripes, loose for direct
  Raster raster;

  size_t Bytes() const { return raster.bits.size() * sizeof(uint64_t) + kEntryOverhead; }
  bool Solid(const SolidMask& mask, int64_t qx, int64_t qy) const {
    if (!direct) return raster.Solid(qx, qy);
    if (qx < box.x0 || qy < box.y0 || qx >= box.x1 || qy >= box.y1) return false;
    return MappedSolid(mask, mapping, qx, qy);
  }
};

Shape BuildShape(const SolidMask& mask, const OverlapPose& p) {
  Shape shape;
  OverlapBox loose;
  if (!MakeMapping(mask, p, &shape.mapping) || !LooseBox(shape.mapping, &loose)) return shape;
  if ((loose.x1 - loose.x0) * (loose.y1 - loose.y0) > kMaxRasterPixels) {
    shape.covers = shape.direct = true;
    shape.box = loose;
    return shape;
  }
  shape.raster = Rasterise(mask, shape.mapping, loose);
  shape.covers = shape.raster.w > 0;
  shape.box = shape.raster.box;
  return shape;
}

// ---- the cache ----

struct Key {
  uint64_t id;
  uint32_t rotation, scaleX, scaleY, handleX, handleY;
  bool operator==(const Key& o) const {
    return id == o.id && rotation == o.rotation && scaleX == o.scaleX && scaleY == o.scaleY &&
           handleX == o.handleX && handleY == o.handleY;
  }
};

uint32_t FloatBits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

Key MakeKey(const SolidMask& mask, const OverlapPose& p) {
  return {mask.Id(),           FloatBits(p.rotation), FloatBits(p.scaleX),
          FloatBits(p.scaleY), FloatBits(p.handleX),  FloatBits(p.handleY)};
}

// Three independent multiplies rather than a chain: the lookup is on the hot path.
uint64_t HashOf(const Key& k) {
  const uint64_t w1 = (uint64_t{k.rotation} << 32) | k.scaleX;
  const uint64_t w2 = (uint64_t{k.scaleY} << 32) | k.handleX;
  uint64_t h = (k.id * 0x9E3779B97F4A7C15ull) ^ (w1 * 0xFF51AFD7ED558CCDull) ^
               (w2 * 0xC4CEB9FE1A85EC53ull) ^ (k.handleY * 0xD6E8FEB86659FD93ull);
  return h ^ (h >> 29) ^ (h >> 47);
}

// Shapes in slots, found through an open-addressing index (linear probing, at most half
// full), evicted by a clock.
class Cache {
 public:
  static Cache& Get() {
    static Cache cache;
    return cache;
  }

  Cache() { Reindex(); }

  // The slot holding the shape for that mask and pose, built on first use. The slot `keep`
  // (or -1) is never evicted to make room.
  int Find(const SolidMask& mask, const OverlapPose& p, int keep) {
    const Key key = MakeKey(mask, p);
    const uint64_t hash = HashOf(key);
    for (size_t i = hash & tableMask_; table_[i] >= 0; i = (i + 1) & tableMask_) {
      Slot& s = slots_[table_[i]];
      if (s.hash == hash && s.key == key) {
        s.ref = true;
        return table_[i];
      }
    }
    auto shape = std::make_unique<Shape>(BuildShape(mask, p));
    ++builds_;
    const size_t bytes = shape->Bytes();
    Shrink(maxEntries_ - 1, maxBytes_ - std::min(bytes, maxBytes_), keep);
    int slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else {
      slot = static_cast<int>(slots_.size());
      slots_.emplace_back();
    }
    slots_[slot] = {key, hash, std::move(shape), true};
    Index(slot);
    ++live_;
    bytes_ += bytes;
    return slot;
  }
  const Shape& At(int slot) const { return *slots_[slot].shape; }

  void SetLimits(size_t maxEntries, size_t maxBytes) {
    maxEntries_ = std::max<size_t>(maxEntries, 2);
    maxBytes_ = maxBytes;
    Shrink(maxEntries_, maxBytes_, -1);
    Reindex();
  }
  void Clear() { Shrink(0, 0, -1); }
  size_t Entries() const { return live_; }
  size_t Bytes() const { return bytes_; }
  uint64_t Builds() const { return builds_; }

 private:
  struct Slot {
    Key key{};
    uint64_t hash = 0;
    std::unique_ptr<Shape> shape;  // null for a free slot
    bool ref = false;              // used since the clock hand last passed
  };

  void Index(int slot) {
    size_t i = slots_[slot].hash & tableMask_;
    while (table_[i] >= 0) i = (i + 1) & tableMask_;
    table_[i] = slot;
  }

  // Removes a slot from the index, shifting later entries of its probe run back into the gap.
  void Unindex(int slot) {
    size_t gap = slots_[slot].hash & tableMask_;
    while (table_[gap] != slot) gap = (gap + 1) & tableMask_;
    for (size_t j = (gap + 1) & tableMask_; table_[j] >= 0; j = (j + 1) & tableMask_) {
      const size_t home = slots_[table_[j]].hash & tableMask_;
      // The entry at j may move to the gap unless its home lies cyclically in (gap, j].
      const bool stays = gap <= j ? (gap < home && home <= j) : (gap < home || home <= j);
      if (stays) continue;
      table_[gap] = table_[j];
      gap = j;
    }
    table_[gap] = -1;
  }

  void Reindex() {
    size_t size = 8;
    while (size < 2 * maxEntries_) size <<= 1;
    table_.assign(size, -1);
    tableMask_ = size - 1;
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].shape) Index(static_cast<int>(i));
    }
  }

  // Evicts by the clock until at most `entries` entries and `bytes` bytes remain, or only
  // the kept slot is left.
  void Shrink(size_t entries, size_t bytes, int keep) {
    const size_t pinned = keep >= 0 ? 1 : 0;
    while ((live_ > entries || bytes_ > bytes) && live_ > pinned) {
      hand_ = (hand_ + 1) % slots_.size();
      Slot& s = slots_[hand_];
      if (!s.shape || static_cast<int>(hand_) == keep) continue;
      if (s.ref) {
        s.ref = false;
        continue;
      }
      bytes_ -= s.shape->Bytes();
      Unindex(static_cast<int>(hand_));
      s.shape.reset();
      free_.push_back(static_cast<int>(hand_));
      --live_;
    }
  }

  std::vector<Slot> slots_;
  std::vector<int> free_;
  std::vector<int> table_;  // slot numbers, -1 for empty
  size_t tableMask_ = 0;
  size_t hand_ = 0, bytes_ = 0, live_ = 0;
  size_t maxEntries_ = kDefaultMaxEntries, maxBytes_ = kDefaultMaxBytes;
  uint64_t builds_ = 0;
};

// ---- placed pictures ----

struct Placed {
  const SolidMask* mask;
  const Shape* shape;
  int64_t x, y;  // truncated position

  OverlapBox WorldBox() const {
    return {x + shape->box.x0, y + shape->box.y0, x + shape->box.x1, y + shape->box.y1};
  }
  bool Solid(int64_t px, int64_t py) const { return shape->Solid(*mask, px - x, py - y); }
};

// Finds the picture's shape; false when it covers nothing.
bool Place(const SolidMask& mask, const OverlapPose& p, int keep, int* slot, Placed* out) {
  if (mask.Empty() || !PoseFinite(p)) return false;
  Cache& cache = Cache::Get();
  *slot = cache.Find(mask, p, keep);
  *out = {&mask, &cache.At(*slot), TruncatedPosition(p.x), TruncatedPosition(p.y)};
  return out->shape->covers;
}

bool Intersect(const OverlapBox& a, const OverlapBox& b, OverlapBox* out) {
  *out = {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
  return out->x0 < out->x1 && out->y0 < out->y1;
}

// Any row where A's 64 columns (taken from stripes lo and hi shifted by `shift`) meet B's.
bool AnyRowMeets(const uint64_t* lo, const uint64_t* hi, int shift, const uint64_t* b, int rows) {
  if (lo && hi) {
    for (int r = 0; r < rows; ++r) {
      if (((lo[r] >> shift) | (hi[r] << (64 - shift))) & b[r]) return true;
    }
  } else if (lo) {
    for (int r = 0; r < rows; ++r) {
      if ((lo[r] >> shift) & b[r]) return true;
    }
  } else if (hi) {  // only with shift != 0
    for (int r = 0; r < rows; ++r) {
      if ((hi[r] << (64 - shift)) & b[r]) return true;
    }
  }
  return false;
}

// The stripe test: for every stripe of B over the shared columns, the 64 columns of A under it
// are combined from at most two of A's stripes, and the shared rows are ANDed.
bool StripesOverlap(const Placed& pa, const Placed& pb, const OverlapBox& shared) {
  const Raster& a = pa.shape->raster;
  const Raster& b = pb.shape->raster;
  const int64_t ax0 = pa.x + a.box.x0, ay0 = pa.y + a.box.y0;
  const int64_t bx0 = pb.x + b.box.x0, by0 = pb.y + b.box.y0;
  const int rows = static_cast<int>(shared.y1 - shared.y0);
  const int64_t rowA = shared.y0 - ay0, rowB = shared.y0 - by0;
  const int64_t first = (shared.x0 - bx0) >> 6, last = (shared.x1 - 1 - bx0) >> 6;
  for (int64_t s = first; s <= last; ++s) {
    const int64_t offset = bx0 + 64 * s - ax0;  // A's column under bit 0 of B's stripe
    const int64_t sa = FloorShift(offset, 6);
    const int shift = static_cast<int>(offset - 64 * sa);
    const auto stripeOfA = [&](int64_t i) -> const uint64_t* {
      return i >= 0 && i < a.stripes ? &a.bits[static_cast<size_t>(i) * a.h + rowA] : nullptr;
    };
    const uint64_t* lo = stripeOfA(sa);
    const uint64_t* hi = shift != 0 ? stripeOfA(sa + 1) : nullptr;
    if (AnyRowMeets(lo, hi, shift, &b.bits[static_cast<size_t>(s) * b.h + rowB], rows)) {
      return true;
    }
  }
  return false;
}

// Pixel by pixel over the shared box, for pictures too large to keep as stripes.
bool PixelsOverlap(const Placed& a, const Placed& b, const OverlapBox& shared) {
  for (int64_t y = shared.y0; y < shared.y1; ++y) {
    for (int64_t x = shared.x0; x < shared.x1; ++x) {
      if (a.Solid(x, y) && b.Solid(x, y)) return true;
    }
  }
  return false;
}

}  // namespace

// ---- SolidMask ----

SolidMask::SolidMask(SolidMask&& other) noexcept { *this = std::move(other); }

SolidMask& SolidMask::operator=(SolidMask&& other) noexcept {
  if (this != &other) {
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    words_ = std::exchange(other.words_, 0);
    solidCount_ = std::exchange(other.solidCount_, 0);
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
  for (int y = 0; y < height; ++y) {
    const uint8_t* px = rgba + static_cast<size_t>(y) * strideBytes;
    uint64_t* row = &m.bits_[static_cast<size_t>(y) * m.words_];
    for (int x = 0; x < width; ++x) {
      if (px[x * 4 + 3] & 0x80) {
        row[x >> 6] |= uint64_t{1} << (x & 63);
        ++m.solidCount_;
      }
    }
  }
  m.id_ = g_nextMaskId++;
  return m;
}

// ---- the tests ----

bool MasksOverlap(const SolidMask& a, const OverlapPose& pa, const SolidMask& b,
                  const OverlapPose& pb) {
  int slotA = -1, slotB = -1;
  Placed placedA, placedB;
  if (!Place(a, pa, -1, &slotA, &placedA)) return false;
  if (!Place(b, pb, slotA, &slotB, &placedB)) return false;
  OverlapBox shared;
  if (!Intersect(placedA.WorldBox(), placedB.WorldBox(), &shared)) return false;
  if (placedA.shape->direct || placedB.shape->direct) {
    return PixelsOverlap(placedA, placedB, shared);
  }
  return StripesOverlap(placedA, placedB, shared);
}

bool MaskSolidAt(const SolidMask& m, const OverlapPose& p, int64_t px, int64_t py) {
  // Every solid pixel lies within about 2^31 of the origin; farther ones are answered here so
  // that no subtraction below can overflow.
  constexpr int64_t kFar = int64_t{1} << 40;
  if (px < -kFar || px > kFar || py < -kFar || py > kFar) return false;
  int slot = -1;
  Placed placed;
  return Place(m, p, -1, &slot, &placed) && placed.Solid(px, py);
}

bool MaskWorldBounds(const SolidMask& m, const OverlapPose& p, OverlapBox* box) {
  int slot = -1;
  Placed placed;
  if (!Place(m, p, -1, &slot, &placed)) return false;
  *box = placed.WorldBox();
  return true;
}

void OverlapCache::SetLimits(size_t maxEntries, size_t maxBytes) {
  Cache::Get().SetLimits(maxEntries, maxBytes);
}
void OverlapCache::Clear() { Cache::Get().Clear(); }
size_t OverlapCache::Entries() { return Cache::Get().Entries(); }
size_t OverlapCache::Bytes() { return Cache::Get().Bytes(); }
uint64_t OverlapCache::Builds() { return Cache::Get().Builds(); }
