// Pixel-exact overlap: the fixed-point inverse mapping, the transformed masks in 64-bit column
// stripes, their cache, and the stripe-by-stripe test of two placed pictures.
#include "engine/overlap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

#include "engine/platform/trig.h"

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

// floor(v / 2^n) for either sign, without relying on how >> treats negative numbers.
int64_t FloorShift(int64_t v, int n) { return v >= 0 ? v >> n : ~(~v >> n); }

// ---- the inverse mapping ----

struct Mapping {
  int64_t m00 = 0, m01 = 0, m10 = 0, m11 = 0;  // kOverlapFracBits fraction bits
  int64_t hx = 0, hy = 0;                      // kUnitBits fraction bits
  int width = 0, height = 0;                   // texels of the mask
  SolidMask::Bounds solid;                     // where its solid texels lie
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
  *c = trig::Cos(r * kRadiansPerDegree);
  *s = trig::Sin(r * kRadiansPerDegree);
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
  m->solid = mask.SolidBounds();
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
// the corners of the rectangle of solid texels solved back through the fixed-point matrix
// itself, so the rounding of the matrix cannot push a solid pixel outside; one pixel of margin
// covers the double arithmetic of the solve.
bool LooseBox(const Mapping& m, OverlapBox* box) {
  const double det = static_cast<double>(m.m00) * static_cast<double>(m.m11) -
                     static_cast<double>(m.m01) * static_cast<double>(m.m10);
  if (det == 0) return false;
  const double u0 = std::ldexp(m.solid.x0, kUnitBits), u1 = std::ldexp(m.solid.x1, kUnitBits);
  const double v0 = std::ldexp(m.solid.y0, kUnitBits), v1 = std::ldexp(m.solid.y1, kUnitBits);
  double minX = HUGE_VAL, maxX = -HUGE_VAL, minY = HUGE_VAL, maxY = -HUGE_VAL;
  for (double u : {u0, u1}) {
    for (double v : {v0, v1}) {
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

// floor(a / b) for b > 0, either sign of a.
int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return a % b != 0 && a < 0 ? q - 1 : q;
}

// Narrows [*first, *last) to the x for which lo <= f0 + x * step < hi.
void KeepWithin(int64_t f0, int64_t step, int64_t lo, int64_t hi, int* first, int* last) {
  int64_t a = *first, b = *last;
  if (step > 0) {
    a = std::max(a, -FloorDiv(f0 - lo, step));  // the ceiling of (lo - f0) / step
    b = std::min(b, -FloorDiv(f0 - hi, step));
  } else if (step < 0) {
    a = std::max(a, FloorDiv(f0 - hi, -step) + 1);
    b = std::min(b, FloorDiv(f0 - lo, -step) + 1);
  } else if (f0 < lo || f0 >= hi) {
    b = a;
  }
  // a and b lie within the old run only when the new one is not empty.
  if (a < b) {
    *first = static_cast<int>(a);
    *last = static_cast<int>(b);
  } else {
    *last = *first;
  }
}

// Row by row over the loose box. On each row the pixels whose centres land inside the rectangle
// of solid texels form one run, solved exactly from the fixed-point steps; only that run is
// walked, its texels read straight from the mask's words and gathered 64 pixels at a time.
// Every pixel gets the same answer MappedSolid gives it.
Raster RasteriseMask(const SolidMask& mask, const Mapping& m, const OverlapBox& loose) {
  const int lw = static_cast<int>(loose.x1 - loose.x0), lh = static_cast<int>(loose.y1 - loose.y0);
  const int words = (lw + 63) / 64;
  std::vector<uint64_t> rows(static_cast<size_t>(words) * lh, 0);
  int minX = lw, maxX = -1, minY = lh, maxY = -1;
  const int64_t stepU = 2 * m.m00, stepV = 2 * m.m10;
  const int64_t u0 = int64_t{m.solid.x0} << kUnitBits, u1 = int64_t{m.solid.x1} << kUnitBits;
  const int64_t v0 = int64_t{m.solid.y0} << kUnitBits, v1 = int64_t{m.solid.y1} << kUnitBits;
  for (int y = 0; y < lh; ++y) {
    const int64_t cx = 2 * loose.x0 + 1, cy = 2 * (loose.y0 + y) + 1;
    const int64_t uStart = m.m00 * cx + m.m01 * cy + m.hx;
    const int64_t vStart = m.m10 * cx + m.m11 * cy + m.hy;
    int first = 0, last = lw;
    KeepWithin(uStart, stepU, u0, u1, &first, &last);
    KeepWithin(vStart, stepV, v0, v1, &first, &last);
    if (first >= last) continue;
    uint64_t* row = &rows[static_cast<size_t>(y) * words];
    int64_t u = uStart + first * stepU, v = vStart + first * stepV;
    uint64_t gathered = 0;
    for (int x = first; x < last; ++x, u += stepU, v += stepV) {
      const int tx = static_cast<int>(u >> kUnitBits), ty = static_cast<int>(v >> kUnitBits);
      gathered |= ((mask.Row(ty)[tx >> 6] >> (tx & 63)) & 1) << (x & 63);
      if ((x & 63) == 63) {
        row[x >> 6] = gathered;
        gathered = 0;
      }
    }
    if (last & 63) row[last >> 6] = gathered;
    const int w0 = first >> 6, w1 = (last - 1) >> 6;
    int lo = w0, hi = w1;
    while (lo <= w1 && row[lo] == 0) ++lo;
    if (lo > w1) continue;
    while (row[hi] == 0) --hi;
    minX = std::min(minX, 64 * lo + __builtin_ctzll(row[lo]));
    maxX = std::max(maxX, 64 * hi + 63 - __builtin_clzll(row[hi]));
    minY = std::min(minY, y);
    maxY = y;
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

// What the cache keeps for one (mask, rotation, scale, handle): the stripes, or the mapping and
// a box to walk. A pose starts out walked pixel by pixel, with a budget of pixels worth about
// what rasterising it costs; once its tests would overspend the budget it is rasterised. So a
// pose tested once or twice (a spinning picture, a new angle every tick) is never rasterised,
// and one tested often is rasterised once. Pictures too large for a bitmap are always walked.
struct Shape {
  static constexpr int64_t kAlwaysDirect = -1;

  bool covers = false;
  bool direct = false;
  int64_t budget = kAlwaysDirect;  // pixels still to walk before rasterising
  Mapping mapping;
  OverlapBox box;  // relative to the truncated position: tight for stripes, loose for direct
  Raster raster;

  bool Pending() const { return direct && budget != kAlwaysDirect; }
  size_t Bytes() const { return raster.bits.size() * sizeof(uint64_t) + kEntryOverhead; }
  bool Solid(const SolidMask& mask, int64_t qx, int64_t qy) const {
    if (!direct) return raster.Solid(qx, qy);
    if (qx < box.x0 || qy < box.y0 || qx >= box.x1 || qy >= box.y1) return false;
    return MappedSolid(mask, mapping, qx, qy);
  }
  void Rasterise(const SolidMask& mask) {
    raster = RasteriseMask(mask, mapping, box);
    covers = raster.w > 0;
    box = raster.box;
    direct = false;
    budget = 0;
  }
};

Shape BuildShape(const SolidMask& mask, const OverlapPose& p) {
  Shape shape;
  OverlapBox loose;
  if (!MakeMapping(mask, p, &shape.mapping) || !LooseBox(shape.mapping, &loose)) return shape;
  const int64_t area = (loose.x1 - loose.x0) * (loose.y1 - loose.y0);
  shape.covers = shape.direct = true;
  shape.box = loose;
  // Walking a pixel costs about twice what rasterising does per pixel of the loose box.
  if (area <= kMaxRasterPixels) shape.budget = area / 2;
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

  // Rasterises a pending shape in place (its slot and address stay). The byte bound is kept
  // again at the next insertion.
  void Rasterise(int slot, const SolidMask& mask) {
    Shape& shape = *slots_[slot].shape;
    bytes_ -= shape.Bytes();
    shape.Rasterise(mask);
    bytes_ += shape.Bytes();
    ++rasters_;
  }
  void Spend(int slot, int64_t pixels) { slots_[slot].shape->budget -= pixels; }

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
  uint64_t Rasters() const { return rasters_; }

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
  uint64_t builds_ = 0, rasters_ = 0;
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

// ---- the tests ----

bool MasksOverlap(const SolidMask& a, const OverlapPose& pa, const SolidMask& b,
                  const OverlapPose& pb) {
  int slotA = -1, slotB = -1;
  Placed placedA, placedB;
  if (!Place(a, pa, -1, &slotA, &placedA)) return false;
  if (!Place(b, pb, slotA, &slotB, &placedB)) return false;
  OverlapBox shared;
  if (!Intersect(placedA.WorldBox(), placedB.WorldBox(), &shared)) return false;
  // A pending side walks the shared box from its budget, or is rasterised when that runs out
  // (which tightens its box).
  Cache& cache = Cache::Get();
  for (const auto& [slot, mask] : {std::pair{slotA, &a}, std::pair{slotB, &b}}) {
    const Shape& shape = cache.At(slot);
    if (!shape.Pending()) continue;
    const int64_t area = (shared.x1 - shared.x0) * (shared.y1 - shared.y0);
    if (area <= shape.budget) {
      cache.Spend(slot, area);
      continue;
    }
    cache.Rasterise(slot, *mask);
    if (!shape.covers || !Intersect(placedA.WorldBox(), placedB.WorldBox(), &shared)) return false;
  }
  if (placedA.shape->direct || placedB.shape->direct) {
    // The stripes side first: it is the cheaper question.
    return placedA.shape->direct ? PixelsOverlap(placedB, placedA, shared)
                                 : PixelsOverlap(placedA, placedB, shared);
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
  // The tight box needs the stripes.
  if (placed.shape->Pending()) Cache::Get().Rasterise(slot, m);
  if (!placed.shape->covers) return false;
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
uint64_t OverlapCache::Rasters() { return Cache::Get().Rasters(); }
