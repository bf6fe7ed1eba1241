// The fast overlap test held against the plain per-pixel form of the same rule, plus the
// parts of the rule that can be worked out by hand (quarter turns, truncation, the alpha bit).
#include "engine/overlap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/engine/overlap_reference.h"

namespace {

namespace ref = overlap_reference;

// A small xorshift generator with a fixed seed, so every run tests the same cases.
class XorShift {
 public:
  explicit XorShift(uint64_t seed) : s_(seed) {}
  uint64_t Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return s_;
  }
  int Int(int lo, int hi) { return lo + static_cast<int>(Next() % uint64_t(hi - lo + 1)); }
  float Real(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>((Next() >> 40) * (1.0 / (1 << 24)));
  }
  bool Chance(int percent) { return Int(0, 99) < percent; }
  template <typename T, size_t N>
  T Pick(const T (&table)[N]) {
    return table[Int(0, static_cast<int>(N) - 1)];
  }

 private:
  uint64_t s_;
};

using AlphaFn = std::function<int(int, int)>;

SolidMask MakeMask(int w, int h, const AlphaFn& alpha) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 200);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) rgba[(static_cast<size_t>(y) * w + x) * 4 + 3] = alpha(x, y);
  }
  return SolidMask::FromRgba(rgba.data(), w, h, w * 4);
}

SolidMask Disc(int size) {
  const double r = size / 2.0;
  return MakeMask(size, size, [r](int x, int y) {
    const double dx = x + 0.5 - r, dy = y + 0.5 - r;
    return dx * dx + dy * dy <= r * r ? 255 : 0;
  });
}

// Masks of every kind the game has: blobs, rings, bars, lines, specks, noise and sprites with
// wide transparent margins, from 1 to 200 texels a side so that pictures span one to several
// stripes.
SolidMask RandomMask(XorShift& rng) {
  const int w = rng.Chance(20) ? rng.Int(60, 200) : rng.Int(1, 70);
  const int h = rng.Int(1, 90);
  const int kind = rng.Int(0, 6);
  const uint64_t salt = rng.Next();
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
  const AlphaFn kinds[] = {
      [=](int x, int y) {  // noise
        uint64_t v = (salt ^ (uint64_t(x) * 0x9E3779B97F4A7C15ull) ^ (uint64_t(y) << 32)) *
                     0xD6E8FEB86659FD93ull;
        return static_cast<int>((v >> 56) & 0xFF);
      },
      [=](int x, int y) {  // ellipse
        const double dx = (x + 0.5 - cx) / cx, dy = (y + 0.5 - cy) / cy;
        return dx * dx + dy * dy <= 1 ? 255 : 0;
      },
      [=](int x, int y) {  // ring
        const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        return d <= r && d >= r * 0.6 ? 255 : 0;
      },
      [](int, int) { return 255; },                            // full rectangle
      [=](int x, int y) { return x * h == y * w ? 255 : 0; },  // one-pixel line
      [=](int x, int y) {                                      // specks
        return ((x * 7 + y * 13 + static_cast<int>(salt & 31)) % 37) == 0 ? 128 : 127;
      },
      [=](int x, int y) {  // a small blob somewhere in a transparent frame
        const double bx = (salt & 0xFF) / 255.0 * w, by = ((salt >> 8) & 0xFF) / 255.0 * h;
        const double br = 1 + ((salt >> 16) & 0xFF) / 255.0 * r;
        return std::hypot(x + 0.5 - bx, y + 0.5 - by) <= br ? 255 : 0;
      },
  };
  return MakeMask(w, h, kinds[kind]);
}

OverlapPose RandomShape(XorShift& rng, const SolidMask& m) {
  static const float kQuarterTurns[] = {0, 90, 180, 270, -90, 360, 450, -270, 720};
  static const float kScales[] = {1, -1, 0.5f, 2, -0.5f, 1.5f, 3, 0.25f};
  OverlapPose p;
  p.rotation = rng.Chance(25) ? rng.Pick(kQuarterTurns) : rng.Real(-720, 720);
  const auto scale = [&rng]() {
    if (rng.Chance(40)) return rng.Pick(kScales);
    const float s = rng.Real(0.2f, 3.0f);
    return rng.Chance(25) ? -s : s;
  };
  p.scaleX = scale();
  p.scaleY = rng.Chance(50) ? p.scaleX : scale();
  switch (rng.Int(0, 3)) {
    case 0:
      break;  // top-left
    case 1:
      p.handleX = m.Width() / 2.0f, p.handleY = m.Height() / 2.0f;
      break;
    default:
      p.handleX = rng.Real(-0.5f * m.Width(), 1.5f * m.Width());
      p.handleY = rng.Real(-0.5f * m.Height(), 1.5f * m.Height());
  }
  return p;
}

// A random shape placed at random within +-range of the origin.
OverlapPose RandomPlacedShape(XorShift& rng, const SolidMask& m, float range) {
  OverlapPose p = RandomShape(rng, m);
  p.x = rng.Real(-range, range), p.y = rng.Real(-range, range);
  return p;
}

std::string Describe(int i, const OverlapPose& p) {
  return testing::PrintToString(i) + " rot " + testing::PrintToString(p.rotation) + " scale " +
         testing::PrintToString(p.scaleX) + "," + testing::PrintToString(p.scaleY);
}

// Moves pb so that b's solid box lands somewhere over or beside a's (each within 70 percent
// of the two half-widths), where answers of both kinds occur.
void PlaceNear(XorShift& rng, const SolidMask& a, const OverlapPose& pa, const SolidMask& b,
               OverlapPose* pb) {
  pb->x = pb->y = 0;
  OverlapBox ba, bb;
  if (!MaskWorldBounds(a, pa, &ba) || !MaskWorldBounds(b, *pb, &bb)) {
    pb->x = pa.x + rng.Real(-50, 50), pb->y = pa.y + rng.Real(-50, 50);
    return;
  }
  const float rx = 0.35f * static_cast<float>(ba.x1 - ba.x0 + bb.x1 - bb.x0);
  const float ry = 0.35f * static_cast<float>(ba.y1 - ba.y0 + bb.y1 - bb.y0);
  pb->x = 0.5f * static_cast<float>(ba.x0 + ba.x1 - bb.x0 - bb.x1) + rng.Real(-rx, rx);
  pb->y = 0.5f * static_cast<float>(ba.y0 + ba.y1 - bb.y0 - bb.y1) + rng.Real(-ry, ry);
}

// Both orders of the fast test against the reference; returns the answer.
bool CheckPair(const SolidMask& a, const OverlapPose& pa, const SolidMask& b,
               const OverlapPose& pb) {
  const bool expected = ref::ReferenceOverlap(a, pa, b, pb);
  EXPECT_EQ(MasksOverlap(a, pa, b, pb), expected);
  EXPECT_EQ(MasksOverlap(b, pb, a, pa), expected);
  return expected;
}

bool BoundsMeet(const SolidMask& a, const OverlapPose& pa, const SolidMask& b,
                const OverlapPose& pb) {
  OverlapBox ba, bb;
  if (!MaskWorldBounds(a, pa, &ba) || !MaskWorldBounds(b, pb, &bb)) return false;
  return ba.x0 < bb.x1 && bb.x0 < ba.x1 && ba.y0 < bb.y1 && bb.y0 < ba.y1;
}

class OverlapTest : public ::testing::Test {
 protected:
  void SetUp() override { OverlapCache::SetLimits(4096, size_t{32} << 20); }
  void TearDown() override { OverlapCache::SetLimits(4096, size_t{32} << 20); }
};

// Every pixel of one transformed picture, and its tight box, as the reference finds them.
TEST_F(OverlapTest, SolidPixelsAndTightBoundsMatchReference) {
  XorShift rng(0x5EED0001);
  for (int i = 0; i < 600; ++i) {
    const SolidMask m = RandomMask(rng);
    const OverlapPose p = RandomPlacedShape(rng, m, 300);
    SCOPED_TRACE(Describe(i, p));
    OverlapBox expected, got;
    const bool any = ref::ReferenceBounds(m, p, &expected);
    ASSERT_EQ(MaskWorldBounds(m, p, &got), any);
    if (any) {
      EXPECT_EQ(got.x0, expected.x0);
      EXPECT_EQ(got.y0, expected.y0);
      EXPECT_EQ(got.x1, expected.x1);
      EXPECT_EQ(got.y1, expected.y1);
    }
    const ref::Transform t = ref::MakeTransform(m, p);
    if (!t.covers) continue;
    const OverlapBox scan = ref::PaddedBox(m, t, 8);
    int mismatches = 0;
    for (int64_t y = scan.y0; y < scan.y1; ++y) {
      for (int64_t x = scan.x0; x < scan.x1; ++x) {
        mismatches += MaskSolidAt(m, p, x, y) != ref::SolidAt(m, t, x, y);
      }
    }
    EXPECT_EQ(mismatches, 0);
  }
}

// Thousands of random pairs placed so that they often touch, often only nearly touch.
TEST_F(OverlapTest, RandomPairsMatchReferenceInBothOrders) {
  XorShift rng(0x5EED0002);
  int hits = 0, boxOnlyMisses = 0;
  const int kPairs = 4000;
  for (int i = 0; i < kPairs; ++i) {
    const SolidMask a = RandomMask(rng);
    const SolidMask b = rng.Chance(10) ? a : RandomMask(rng);
    OverlapPose pa = RandomShape(rng, a), pb = RandomShape(rng, b);
    pa.x = rng.Real(-500, 500), pa.y = rng.Real(-500, 500);
    PlaceNear(rng, a, pa, b, &pb);
    SCOPED_TRACE(testing::Message() << "pair " << i);
    const bool hit = CheckPair(a, pa, b, pb);
    hits += hit;
    boxOnlyMisses += !hit && BoundsMeet(a, pa, b, pb);
  }
  // The cases must exercise the pixel test, not just the box reject.
  EXPECT_GT(hits, kPairs / 5);
  EXPECT_GT(boxOnlyMisses, kPairs / 10);
}

// Pairs of poses met for the first time, placed without asking for their boxes, so that many
// are answered pixel by pixel before (or without) being rasterised.
TEST_F(OverlapTest, FreshPosesMatchReferenceInBothOrders) {
  XorShift rng(0x5EED0007);
  const uint64_t builds = OverlapCache::Builds(), rasters = OverlapCache::Rasters();
  int hits = 0;
  const int kPairs = 2000;
  for (int i = 0; i < kPairs; ++i) {
    const SolidMask a = RandomMask(rng), b = RandomMask(rng);
    OverlapPose pa = RandomShape(rng, a), pb = RandomShape(rng, b);
    pa.x = rng.Real(-500, 500), pa.y = rng.Real(-500, 500);
    OverlapBox ba, bb;
    if (!ref::ReferenceBounds(a, pa, &ba) || !ref::ReferenceBounds(b, pb, &bb)) continue;
    const float rx = 0.35f * static_cast<float>(ba.x1 - ba.x0 + bb.x1 - bb.x0);
    const float ry = 0.35f * static_cast<float>(ba.y1 - ba.y0 + bb.y1 - bb.y0);
    pb.x = 0.5f * static_cast<float>(ba.x0 + ba.x1 - bb.x0 - bb.x1) + rng.Real(-rx, rx);
    pb.y = 0.5f * static_cast<float>(ba.y0 + ba.y1 - bb.y0 - bb.y1) + rng.Real(-ry, ry);
    SCOPED_TRACE(testing::Message() << "pair " << i);
    hits += CheckPair(a, pa, b, pb);
  }
  EXPECT_GT(hits, kPairs / 5);
  // Both ways of answering were taken.
  const uint64_t built = OverlapCache::Builds() - builds;
  const uint64_t rasterised = OverlapCache::Rasters() - rasters;
  EXPECT_GT(rasterised, built / 10);
  EXPECT_LT(rasterised, built - built / 10);
}

// A pose tested again and again is rasterised once; until then its answers come from mapping
// pixels one by one, and they agree with the reference throughout.
TEST_F(OverlapTest, APoseTestedOftenIsRasterisedOnce) {
  const SolidMask disc = Disc(64);
  const SolidMask dot = MakeMask(1, 1, [](int, int) { return 255; });
  OverlapPose pd, pp;
  pd.rotation = 37, pd.handleX = pd.handleY = 32, pd.x = 100.5f, pd.y = 200.25f;
  OverlapCache::Clear();
  const uint64_t rasters = OverlapCache::Rasters();
  const auto check = [&](int x, int y) {
    pp.x = static_cast<float>(x), pp.y = static_cast<float>(y);
    ASSERT_EQ(MasksOverlap(disc, pd, dot, pp), ref::ReferenceOverlap(disc, pd, dot, pp))
        << x << "," << y;
  };
  for (int i = 0; i < 10; ++i) check(90 + i, 200);
  // The dot's own pose is rasterised at once (its box is hardly more than the dot); the
  // disc's is not.
  EXPECT_EQ(OverlapCache::Rasters(), rasters + 1);
  for (int y = 150; y < 250; ++y) {
    for (int x = 50; x < 150; ++x) check(x, y);
  }
  EXPECT_EQ(OverlapCache::Rasters(), rasters + 2);
  EXPECT_EQ(OverlapCache::Entries(), 2u);
}

// The rough boxes hold every solid pixel of the picture, loose and tight alike, and a pose
// that covers nothing has none.
TEST_F(OverlapTest, RoughBoxesHoldEverySolidPixel) {
  XorShift rng(0x5EED0008);
  for (int i = 0; i < 1500; ++i) {
    const SolidMask m = RandomMask(rng);
    const OverlapPose p = RandomPlacedShape(rng, m, 3000);
    SCOPED_TRACE(Describe(i, p));
    OverlapBox solid;
    const bool any = ref::ReferenceBounds(m, p, &solid);
    for (bool tight : {false, true}) {
      RoughBox box;
      if (!RoughWorldBox(m.SolidBounds(), p, tight, &box)) {
        EXPECT_FALSE(any);
        continue;
      }
      if (!any) continue;
      EXPECT_LE(box.cx - box.halfW, static_cast<float>(solid.x0));
      EXPECT_GE(box.cx + box.halfW, static_cast<float>(solid.x1));
      EXPECT_LE(box.cy - box.halfH, static_cast<float>(solid.y0));
      EXPECT_GE(box.cy + box.halfH, static_cast<float>(solid.y1));
    }
  }
  RoughBox box, far;
  OverlapPose vanishing;
  vanishing.scaleY = 1e-4f;
  EXPECT_FALSE(RoughWorldBox(Disc(8).SolidBounds(), vanishing, true, &box));
  EXPECT_FALSE(RoughWorldBox(SolidMask().SolidBounds(), OverlapPose{}, true, &box));
  // Beyond the reach of float arithmetic the box gives way to the pixel test.
  OverlapPose distant;
  distant.x = 3e6f;
  ASSERT_TRUE(RoughWorldBox(Disc(8).SolidBounds(), distant, true, &far));
  ASSERT_TRUE(RoughWorldBox(Disc(8).SolidBounds(), OverlapPose{}, true, &box));
  EXPECT_TRUE(RoughBoxesMeet(far, box));
}

// Offsets between the two tight boxes at and around the 64-column stripe boundaries.
TEST_F(OverlapTest, StripeBoundaryOffsetsMatchReference) {
  static const int kOffsets[] = {-129, -128, -65, -64, -63, -1,  0,  1,
                                 62,   63,   64,  65,  127, 128, 129};
  XorShift rng(0x5EED0003);
  for (int i = 0; i < 120; ++i) {
    const SolidMask a = RandomMask(rng), b = RandomMask(rng);
    OverlapPose pa = rng.Chance(50) ? OverlapPose{} : RandomShape(rng, a);
    OverlapPose pb = rng.Chance(50) ? OverlapPose{} : RandomShape(rng, b);
    pa.x = rng.Real(-100, 100), pa.y = rng.Real(-100, 100);
    OverlapBox ba, bb;
    if (!MaskWorldBounds(a, pa, &ba) || !MaskWorldBounds(b, pb, &bb)) continue;
    for (int offset : kOffsets) {
      // Whole-pixel positions move the tight box by exactly that much.
      pb.x = static_cast<float>(ba.x0 + offset - bb.x0);
      pb.y = static_cast<float>(ba.y0 + rng.Int(-3, 3) - bb.y0);
      SCOPED_TRACE(testing::Message() << "case " << i << " offset " << offset);
      CheckPair(a, pa, b, pb);
    }
  }
}

// A one-pixel probe against a 130-wide picture solid only in columns 0, 63, 64 and 129.
TEST_F(OverlapTest, ProbeFindsColumnsAtStripeEdges) {
  const SolidMask wide = MakeMask(
      130, 1, [](int x, int) { return x == 0 || x == 63 || x == 64 || x == 129 ? 255 : 0; });
  const SolidMask probe = MakeMask(1, 1, [](int, int) { return 255; });
  OverlapPose pw, pp;
  pw.x = -40.5f;  // truncates to -40
  for (int dx = -70; dx <= 200; ++dx) {
    pp.x = static_cast<float>(-40 + dx);
    const bool expected = dx == 0 || dx == 63 || dx == 64 || dx == 129;
    EXPECT_EQ(MasksOverlap(wide, pw, probe, pp), expected) << dx;
    EXPECT_EQ(MasksOverlap(probe, pp, wide, pw), expected) << dx;
  }
}

// A texel counts from alpha 128 (the top bit) up.
TEST_F(OverlapTest, AlphaThresholdIs128) {
  struct Case {
    int alpha;
    bool solid;
  };
  static const Case kCases[] = {{0, false},  {1, false},  {127, false},
                                {128, true}, {129, true}, {255, true}};
  const SolidMask probe = MakeMask(1, 1, [](int, int) { return 255; });
  for (const Case& c : kCases) {
    const SolidMask m = MakeMask(3, 1, [&c](int x, int) { return x == 1 ? c.alpha : 0; });
    EXPECT_EQ(m.Solid(1, 0), c.solid) << c.alpha;
    EXPECT_EQ(m.Empty(), !c.solid) << c.alpha;
    OverlapPose pm, pp;
    pp.x = 1;
    EXPECT_EQ(MasksOverlap(m, pm, probe, pp), c.solid) << c.alpha;
    EXPECT_EQ(MasksOverlap(probe, pp, m, pm), c.solid) << c.alpha;
    EXPECT_EQ(ref::ReferenceOverlap(m, pm, probe, pp), c.solid) << c.alpha;
  }
}

// Quarter turns move texels exactly: worked out by hand for an integer handle, where the
// pixel at q (relative to the position) samples the texel below.
TEST_F(OverlapTest, QuarterTurnsAreExact) {
  struct Turn {
    float degrees;
    int quarter;  // 0..3
  };
  static const Turn kTurns[] = {{0, 0},   {90, 1},  {180, 2},  {270, 3},  {-90, 3},
                                {360, 0}, {450, 1}, {-180, 2}, {-630, 1}, {1080, 0}};
  XorShift rng(0x5EED0004);
  const SolidMask m = MakeMask(37, 23, [&rng](int, int) { return rng.Chance(50) ? 255 : 0; });
  const int hx = 5, hy = 17;
  for (const Turn& t : kTurns) {
    OverlapPose p;
    p.x = 10.9f, p.y = -7.2f;  // truncates to (10, -7)
    p.handleX = hx, p.handleY = hy;
    p.rotation = t.degrees;
    for (int qy = -45; qy < 45; ++qy) {
      for (int qx = -45; qx < 45; ++qx) {
        const int tx[] = {qx + hx, qy + hx, hx - qx - 1, hx - qy - 1};
        const int ty[] = {qy + hy, hy - qx - 1, hy - qy - 1, qx + hy};
        const bool expected = m.Solid(tx[t.quarter], ty[t.quarter]);
        ASSERT_EQ(MaskSolidAt(m, p, 10 + qx, -7 + qy), expected)
            << t.degrees << " at " << qx << "," << qy;
      }
    }
  }
}

// The position is truncated toward zero; the pixel centre decides which texel a pixel takes.
TEST_F(OverlapTest, PositionTruncationAndPixelCentres) {
  struct Case {
    float x, handleX;
    int64_t left;  // first solid world column of a 3-wide solid picture
  };
  static const Case kCases[] = {
      {-3.7f, 0, -3}, {5.99f, 0, 5}, {-0.5f, 0, 0}, {7, 0.4f, 7},
      {7, 0.5f, 6},   {7, 0.6f, 6},  {7, -0.5f, 7}, {7, -0.6f, 8},
  };
  const SolidMask m = MakeMask(3, 2, [](int, int) { return 255; });
  for (const Case& c : kCases) {
    OverlapPose p;
    p.x = c.x, p.handleX = c.handleX;
    OverlapBox box;
    ASSERT_TRUE(MaskWorldBounds(m, p, &box));
    EXPECT_EQ(box.x0, c.left) << c.x << " handle " << c.handleX;
    EXPECT_EQ(box.x1, c.left + 3) << c.x << " handle " << c.handleX;
  }
}

// A picture with a zero or vanishing scale, or a non-finite field, covers nothing; huge
// scales count as the largest one.
TEST_F(OverlapTest, DegeneratePosesCoverNothing) {
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  const float kInf = std::numeric_limits<float>::infinity();
  const SolidMask m = MakeMask(8, 8, [](int, int) { return 255; });
  const SolidMask probe = MakeMask(64, 64, [](int, int) { return 255; });
  const std::function<void(OverlapPose&)> kBreaks[] = {
      [](OverlapPose& p) { p.scaleX = 0; },       [](OverlapPose& p) { p.scaleY = 0; },
      [](OverlapPose& p) { p.scaleX = -0.0f; },   [](OverlapPose& p) { p.scaleY = 1e-4f; },
      [&](OverlapPose& p) { p.rotation = kNaN; }, [&](OverlapPose& p) { p.x = kInf; },
      [&](OverlapPose& p) { p.handleY = kNaN; },  [&](OverlapPose& p) { p.scaleX = kInf; },
  };
  OverlapPose pp;
  pp.x = -30, pp.y = -30;
  for (const auto& breakPose : kBreaks) {
    OverlapPose p;
    breakPose(p);
    OverlapBox box;
    EXPECT_FALSE(MaskWorldBounds(m, p, &box));
    EXPECT_FALSE(MasksOverlap(m, p, probe, pp));
    EXPECT_FALSE(MasksOverlap(probe, pp, m, p));
    EXPECT_FALSE(ref::ReferenceOverlap(m, p, probe, pp));
  }
  const SolidMask dot = MakeMask(1, 1, [](int, int) { return 255; });
  OverlapPose huge, largest;
  huge.scaleX = huge.scaleY = 1e6f;
  largest.scaleX = largest.scaleY = static_cast<float>(kOverlapMaxScale);
  OverlapBox a, b;
  ASSERT_TRUE(MaskWorldBounds(dot, huge, &a));
  ASSERT_TRUE(MaskWorldBounds(dot, largest, &b));
  EXPECT_EQ(a.x1 - a.x0, 1024);
  EXPECT_EQ(a.x0, b.x0);
  EXPECT_EQ(a.y1, b.y1);
  EXPECT_FALSE(MasksOverlap(SolidMask(), OverlapPose{}, probe, OverlapPose{}));
}

// Pictures scaled too large to keep as stripes are mapped pixel by pixel, with the same answers.
TEST_F(OverlapTest, OversizedPicturesMatchReference) {
  const SolidMask big = Disc(64);
  OverlapPose pb;
  pb.scaleX = pb.scaleY = 40;  // 2560 pixels across
  pb.rotation = 21;
  pb.handleX = pb.handleY = 32;
  XorShift rng(0x5EED0005);
  for (int i = 0; i < 200; ++i) {
    const SolidMask small = RandomMask(rng);
    OverlapPose ps = RandomShape(rng, small);
    // Around the rim, where both answers occur.
    const float angle = rng.Real(0, 6.2831853f), radius = rng.Real(1240, 1320);
    ps.x = radius * std::cos(angle), ps.y = radius * std::sin(angle);
    SCOPED_TRACE(testing::Message() << "probe " << i);
    CheckPair(big, pb, small, ps);
  }
  OverlapPose other = pb;
  other.x = 2500, other.rotation = -3;
  CheckPair(big, pb, big, other);
  other.x = 2600;
  CheckPair(big, pb, big, other);
}

// A transformed mask is built once per (mask, rotation, scale, handle), whatever the position.
TEST_F(OverlapTest, ShapesAreBuiltOncePerPose) {
  const SolidMask a = Disc(40), b = Disc(24);
  OverlapPose pa, pb;
  pa.rotation = 37, pb.rotation = 37;
  pb.scaleX = 1.5f;
  MasksOverlap(a, pa, b, pb);
  const uint64_t built = OverlapCache::Builds();
  for (int i = 0; i < 200; ++i) {
    pa.x = static_cast<float>(i), pb.y = static_cast<float>(i % 50) + 0.25f;
    MasksOverlap(a, pa, b, pb);
    MasksOverlap(b, pb, a, pa);
  }
  EXPECT_EQ(OverlapCache::Builds(), built);
  pb.rotation = 38;
  MasksOverlap(a, pa, b, pb);
  EXPECT_EQ(OverlapCache::Builds(), built + 1);
}

// One mask drawn in poses that differ in a single field each: every pose keeps its own
// transformed mask, even when they alternate.
TEST_F(OverlapTest, EveryPoseFieldKeysItsOwnShape) {
  const SolidMask m = MakeMask(50, 30, [](int x, int y) { return (x + 2 * y) % 7 ? 255 : 0; });
  OverlapPose base;
  base.rotation = 10, base.scaleX = 1.25f, base.scaleY = 0.75f;
  base.handleX = 12, base.handleY = 8;
  const std::function<void(OverlapPose&)> kChanges[] = {
      [](OverlapPose&) {},
      [](OverlapPose& p) { p.rotation = 10.5f; },
      [](OverlapPose& p) { p.scaleX = -1.25f; },
      [](OverlapPose& p) { p.scaleY = 1.75f; },
      [](OverlapPose& p) { p.handleX = 30; },
      [](OverlapPose& p) { p.handleY = 20; },
  };
  std::vector<OverlapPose> poses;
  for (const auto& change : kChanges) {
    poses.push_back(base);
    change(poses.back());
  }
  for (int round = 0; round < 2; ++round) {
    for (size_t i = 0; i < poses.size(); ++i) {
      OverlapBox got, expected;
      ASSERT_TRUE(ref::ReferenceBounds(m, poses[i], &expected));
      ASSERT_TRUE(MaskWorldBounds(m, poses[i], &got));
      EXPECT_TRUE(got.x0 == expected.x0 && got.y0 == expected.y0 && got.x1 == expected.x1 &&
                  got.y1 == expected.y1)
          << "pose " << i << " round " << round;
    }
  }
}

// With the cache squeezed to a few entries, or to almost no bytes, answers do not change.
TEST_F(OverlapTest, AnswersSurviveEviction) {
  struct Pair {
    SolidMask a, b;
    OverlapPose pa, pb;
    bool answer;
  };
  XorShift rng(0x5EED0006);
  std::vector<Pair> pairs;
  for (int i = 0; i < 300; ++i) {
    Pair p{RandomMask(rng), RandomMask(rng), {}, {}, false};
    p.pa = RandomShape(rng, p.a), p.pb = RandomShape(rng, p.b);
    PlaceNear(rng, p.a, p.pa, p.b, &p.pb);
    p.answer = MasksOverlap(p.a, p.pa, p.b, p.pb);
    pairs.push_back(std::move(p));
  }
  struct Limits {
    size_t entries, bytes;
  };
  static const Limits kLimits[] = {{8, size_t{1} << 20}, {2, size_t{1} << 20}, {4096, 1}};
  for (const Limits& limits : kLimits) {
    OverlapCache::SetLimits(limits.entries, limits.bytes);
    const uint64_t before = OverlapCache::Builds();
    for (int round = 0; round < 2; ++round) {
      for (const Pair& p : pairs) {
        EXPECT_EQ(MasksOverlap(p.a, p.pa, p.b, p.pb), p.answer);
        EXPECT_EQ(MasksOverlap(p.b, p.pb, p.a, p.pa), p.answer);
        EXPECT_LE(OverlapCache::Entries(), std::max<size_t>(limits.entries, 2));
      }
    }
    EXPECT_GT(OverlapCache::Builds(), before + pairs.size());  // it really evicted
  }
  OverlapCache::Clear();
  EXPECT_EQ(OverlapCache::Entries(), 0u);
  EXPECT_EQ(OverlapCache::Bytes(), 0u);
  EXPECT_EQ(MasksOverlap(pairs[0].a, pairs[0].pa, pairs[0].b, pairs[0].pb), pairs[0].answer);
}

// Bad pixel buffers give an empty mask; a moved-from mask is empty, not half-valid.
TEST_F(OverlapTest, MaskConstruction) {
  std::vector<uint8_t> rgba(64 * 4, 255);
  struct Case {
    const uint8_t* data;
    int w, h, stride;
  };
  const Case kBad[] = {{nullptr, 4, 4, 16},
                       {rgba.data(), 0, 4, 16},
                       {rgba.data(), 4, -1, 16},
                       {rgba.data(), 4, 4, 15},
                       {rgba.data(), kSolidMaskMaxSide + 1, 1, (kSolidMaskMaxSide + 1) * 4}};
  for (const Case& c : kBad) {
    const SolidMask m = SolidMask::FromRgba(c.data, c.w, c.h, c.stride);
    EXPECT_TRUE(m.Empty());
    EXPECT_EQ(m.Width(), 0);
    EXPECT_FALSE(m.Solid(0, 0));
  }
  // Rows are read with their stride: an 8x4 mask out of a 16-texel-wide buffer.
  SolidMask m = SolidMask::FromRgba(rgba.data(), 8, 4, 64);
  EXPECT_EQ(m.Width(), 8);
  EXPECT_TRUE(m.Solid(7, 3));
  const SolidMask copy = m;
  EXPECT_EQ(copy.Id(), m.Id());
  EXPECT_NE(SolidMask::FromRgba(rgba.data(), 8, 4, 64).Id(), m.Id());
  const SolidMask moved = std::move(m);
  EXPECT_TRUE(moved.Solid(7, 3));
  EXPECT_TRUE(m.Empty());  // NOLINT(bugprone-use-after-move): the point of the check
  EXPECT_EQ(m.Width(), 0);
  EXPECT_FALSE(m.Solid(7, 3));
}

}  // namespace
