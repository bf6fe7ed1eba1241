// Trees: 25 designs in two sizes, standing on their bottom-centre handle (the foot of the trunk
// at the middle of the bottom edge). Size 2 is the full tree, size 1 the same tree at 60%.
//
// Numbering, by world:
//   CLAY-ROCK  1 dead tree, 2 rust acacia, 3 bulb tree, 4 thorn bush, 5 flame cypress
//   WILD-CLAY  6 palm, 7 twin palm, 8 broadleaf, 9 tall jungle tree, 10 tree fern, 11 banana,
//              12 bamboo, 13 blossom tree, 14 root tree, 15 fruit bush
//   SNOW-CLAY  16 pine, 17 tall pine, 18 twin pines, 19 frosted tree, 20 ice tree
//   ODD-CLAY   21 lollipop, 22 candy floss, 23 gumdrop tree, 24 twin floss, 25 soft swirl
#include <algorithm>
#include <cmath>
#include <vector>

#include "../registry.h"
#include "plant_kit.h"

namespace scen {
namespace {

using plant::Pen;

// Bark and leaf colours of one world, each triple running from dark to light. Bark() turns the
// first triple into a wood material; the leaf triple goes to Canopy or Foliage where a tree brings
// no colours of its own.
struct Look {
  Color barkDark, bark, barkLight;
  Color leafDark, leaf, leafLight;
};
const Look kClayLook = {Hex(0x3a2a24), Hex(0x6a5040), Hex(0x9a8068),
                        Hex(0x5a2a1a), Hex(0xc07040), Hex(0xf0b070)};
const Look kWildLook = {Hex(0x2a1a0e), Hex(0x5a3a20), Hex(0x8a6038),
                        Hex(0x14401e), Hex(0x2e7a2e), Hex(0x80c048)};
const Look kSnowLook = {Hex(0x2a2430), Hex(0x4a4048), Hex(0x7a6a70),
                        Hex(0x0f3028), Hex(0x1f5a48), Hex(0x4a8a70)};

Material Bark(const Look& l, uint32_t seed) {
  WoodLook w;
  w.dark = l.barkDark, w.mid = l.bark, w.light = l.barkLight, w.vertical = true, w.seed = seed;
  w.grainPx = 3;
  return Wood(w);
}

// ---- shared parts ----

// A trunk along a curve from the foot up, tapering, with a flared foot.
void Trunk(Pen& p, const std::vector<Pt>& line, double w0, double w1, const Look& l,
           uint32_t seed) {
  // The segments and the flare go into one path, so the bevel and outline follow the whole trunk
  // instead of ringing each piece. The line needs at least one point, and its first point is the
  // foot.
  p.Fill(
      [&](cairo_t* cr) {
        for (size_t i = 0; i + 1 < line.size(); ++i) {
          // t counts segments, not points, so the taper goes in steps: BulbTree's three points
          // give two segments, 13 and then 8 px wide. A two-point line has a single segment, which
          // keeps w0; the test also avoids dividing by zero.
          const double t = line.size() > 2 ? double(i) / (line.size() - 2) : 0;
          kit::Capsule(cr, line[i], line[i + 1], (w0 + (w1 - w0) * t) / 2);
        }
        const Pt f = line.front();  // the flare where it meets the ground
        // The foot is 1.8 w0 wide at the ground and narrows to 0.9 w0 at a height of 1.2 w0. With
        // w0 = 10 that is 18 px down to 9 px over 12 px.
        kit::Poly(cr, {{f.x - w0 * 0.9, f.y},
                       {f.x - w0 * 0.45, f.y - w0 * 1.2},
                       {f.x + w0 * 0.45, f.y - w0 * 1.2},
                       {f.x + w0 * 0.9, f.y}});
      },
      Bark(l, seed), w0 * 0.4);
}

// A circular leaf clump: centre and radius in the coordinates of the full-size tree.
struct Blob {
  double x, y, r;
};

// A canopy of leaf clumps: the clumps fill one shape with a leafy, bumpy relief; then smaller
// clumps towards the top-left add lit masses.
void Canopy(Pen& p, const std::vector<Blob>& blobs, Color dark, Color mid, Color light,
            uint32_t seed) {
  Relief r;
  r.bevel = 14, r.bump = 2.2, r.grain = 5, r.seed = seed;
  p.Layer(
      [&](cairo_t* cr) {
        // All arcs turn the same way, so overlapping clumps fill as their union. Without the new
        // sub-path, cairo would draw a straight line from the end of one circle to the start of
        // the next.
        for (const Blob& b : blobs) {
          cairo_new_sub_path(cr);
          cairo_arc(cr, b.x, b.y, b.r, 0, 2 * draw::kPi);
        }
      },
      r, plant::Foliage(dark, mid, light, seed));
  Relief hi = r;
  hi.bevel = 8, hi.seed = seed + 1;
  p.Layer(
      [&](cairo_t* cr) {
        for (const Blob& b : blobs) {
          // Clumps under 12 px get no lit mass of their own. ThornBush's tufts have a radius of 8,
          // so for them this second path stays empty.
          if (b.r < 12) continue;
          cairo_new_sub_path(cr);
          // The lit circle stays inside its clump: its centre moves by about 0.39 r and its radius
          // is 0.55 r, reaching 0.94 r at most. So this layer never widens the silhouette, which
          // is also the collision mask. For r = 28 the shift is 7 px left and 8.4 px up, with a
          // radius of 15.4.
          cairo_arc(cr, b.x - b.r * 0.25, b.y - b.r * 0.3, b.r * 0.55, 0, 2 * draw::kPi);
        }
      },
      hi, plant::Foliage(mid, draw::Mix(mid, light, 0.5), draw::Lighter(light, 0.2), seed + 2),
      0.9);
}

// A ring of clumps around (cx, cy) making a rounded crown.
std::vector<Blob> Crown(double cx, double cy, double rx, double ry, int n, double r,
                        uint32_t seed) {
  draw::Rng rng(seed);
  // The centre clump fills the hole the ring would leave, so the result holds n + 1 clumps. The
  // ring's centres lie at 75% of rx and ry, and its clumps may reach past them: in Broadleaf rx is
  // 61.2, but a clump can extend to 45.9 + 32.2 = 78.1 px from the middle.
  std::vector<Blob> b = {{cx, cy, std::min(rx, ry) * 0.8}};
  for (int i = 0; i < n; ++i) {
    const double a = 2 * draw::kPi * i / n + rng.Uniform(-0.2, 0.2);
    b.push_back(
        {cx + rx * 0.75 * std::cos(a), cy + ry * 0.75 * std::sin(a), r * rng.Uniform(0.8, 1.15)});
  }
  return b;
}

// Branches: a recursive fork of capsules from (x, y) at angle a (radians from straight up).
void Fork(std::vector<Seg>& segs, std::vector<double>& widths, Pt at, double a, double len,
          double w, int depth, draw::Rng& rng) {
  // The angle is measured from straight up and y grows downwards, hence the minus: a = 0 goes up
  // and a positive angle leans right.
  const Pt end{at.x + len * std::sin(a), at.y - len * std::cos(a)};
  // segs and widths grow in step; entry i of both describes the same branch, and Branches relies
  // on that.
  segs.push_back({at, end});
  widths.push_back(w);
  if (depth == 0) return;
  const int n = depth > 1 ? 2 : rng.Int(2, 3);
  for (int i = 0; i < n; ++i) {
    // Centres the fan on the parent's direction: two children lean -0.35 and +0.35 rad, three lean
    // -0.7, 0 and +0.7, each with up to 0.15 rad of jitter.
    const double spread = (i - (n - 1) / 2.0) * 0.7 + rng.Uniform(-0.15, 0.15);
    // Depth falls by one per level, which ends the recursion, and width shrinks to 62%: 14, 8.7,
    // 5.4, 3.3, 2.1 for DeadTree. The rng is shared by reference, so an extra draw in one branch
    // changes all the branches after it.
    Fork(segs, widths, end, a + spread, len * rng.Uniform(0.6, 0.78), w * 0.62, depth - 1, rng);
  }
}

// Draws the branches and returns the tips of the outermost twigs.
std::vector<Pt> Branches(Pen& p, Pt foot, double len, double w, int depth, const Material& m,
                         uint32_t seed) {
  draw::Rng rng(seed);
  std::vector<Seg> segs;
  std::vector<double> widths;
  Fork(segs, widths, foot, 0, len, w, depth, rng);
  p.Fill(
      [&](cairo_t* cr) {
        for (size_t i = 0; i < segs.size(); ++i)
          kit::Capsule(cr, segs[i].a, segs[i].b, widths[i] / 2);
      },
      m, w * 0.3, 1.1);
  std::vector<Pt> tips;
  // All last-level twigs have the same width, w times 0.62 to the power of depth, so the smallest
  // width identifies them. Their parents are about 1.6 times as thick, far outside the 1% left for
  // rounding. Fork adds at least the first segment, so the list is never empty here.
  const double thinnest = *std::min_element(widths.begin(), widths.end());
  for (size_t i = 0; i < segs.size(); ++i)
    if (widths[i] <= thinnest * 1.01) tips.push_back(segs[i].b);
  return tips;
}

// A palm frond from the crown: a drooping midrib with leaflets cut into its outline.
void Frond(Pen& p, Pt crown, double a, double len, const Material& m) {
  std::vector<Pt> left, right;
  const int n = 14;
  for (int i = 0; i <= n; ++i) {
    const double t = double(i) / n;
    const double x = crown.x + std::sin(a) * len * t;
    const double y = crown.y - std::cos(a) * len * t + len * 0.45 * t * t;  // droops
    // This is the derivative of the two lines above divided by len: the sag 0.45 t² contributes
    // 0.9 t. Change the droop there and this factor must follow, or the leaflets no longer stand
    // square to the midrib. The length l cannot be zero: when sin(a) is 0, cos(a) is 1 or -1, and
    // 0.9 t stays below 1.
    const double dx = std::sin(a), dy = -std::cos(a) + 0.9 * t;  // the midrib's direction
    const double l = std::hypot(dx, dy), nx = -dy / l, ny = dx / l;
    // The width starts at zero at the crown, peaks near t = 0.45 and is back to zero from t =
    // 0.91. Without the min the sine would turn negative near the tip and the two sides would
    // cross. The alternating factor cuts the teeth: for len = 60 the half-width is about 5.4 px at
    // i = 6 and 10 px at i = 7.
    const double wdt =
        len * 0.13 * std::sin(draw::kPi * std::min(1.0, t * 1.1)) * (i % 2 ? 1.3 : 0.7);
    left.push_back({x + nx * wdt, y + ny * wdt});
    right.push_back({x - nx * wdt, y - ny * wdt});
  }
  p.Fill(
      [&](cairo_t* cr) {
        cairo_move_to(cr, crown.x, crown.y);
        for (const Pt& q : left) cairo_line_to(cr, q.x, q.y);
        // Back along the other side in reverse, so that the outline runs round the frond from tip
        // to crown instead of crossing itself.
        for (auto it = right.rbegin(); it != right.rend(); ++it) cairo_line_to(cr, it->x, it->y);
        cairo_close_path(cr);
      },
      m, len * 0.05, 1.1);
}

// ---- CLAY-ROCK ----

void DeadTree(Pen& p, double w, double h) {
  Branches(p, {w / 2, h}, h * 0.33, 14, 4, Bark(kClayLook, 1), 101);
}

void Acacia(Pen& p, double w, double h) {
  Branches(p, {w / 2, h}, h * 0.42, 12, 2, Bark(kClayLook, 2), 102);
  // A flat umbrella: a broad band of small clumps, thickest in the middle.
  draw::Rng rng(103);
  std::vector<Blob> top;
  for (int i = 0; i < 16; ++i) {
    // thick is 0 at both ends and 1 in the middle, so the upper row's radius grows from 9 to 16 px
    // and the lower row's from 8 to 13. At w = 180 the centres run from x = 18 to 162.
    const double t = i / 15.0, x = w * (0.1 + 0.8 * t), thick = std::sin(draw::kPi * t);
    top.push_back({x, h * 0.26 + rng.Uniform(-4, 4) - 6 * thick, 9 + 7 * thick});
    top.push_back({x, h * 0.3 + rng.Uniform(-3, 3), 8 + 5 * thick});
  }
  Canopy(p, top, Hex(0x4a2014), Hex(0x9a5430), Hex(0xd89050), 104);
}

void BulbTree(Pen& p, double w, double h) {
  Trunk(p, {{w / 2, h}, {w / 2 - 4, h * 0.6}, {w / 2 + 3, h * 0.3}}, 13, 8, kClayLook, 3);
  const Pt bulbs[5] = {{w / 2 + 3, h * 0.18},
                       {w * 0.25, h * 0.36},
                       {w * 0.75, h * 0.4},
                       {w * 0.3, h * 0.6},
                       {w * 0.72, h * 0.62}};
  for (const Pt& b : bulbs) {
    // The stem goes first and ends inside the bulb, whose ellipse spans b.y - 22 to b.y + 14, so
    // the bulb hides its end.
    p.Stem({{w / 2, b.y + 14}, {b.x, b.y + 4}}, 4, 3, kClayLook.bark);
    p.Fill([=](cairo_t* cr) { kit::Ellipse(cr, b.x, b.y - 4, 15, 18); },
           [](const Sample& s) {
             Color c = Ramp({Hex(0x2a1030), Hex(0x5a2a5e), Hex(0x9a4a8a), Hex(0xe090c8)}, s.light);
             // Yellow flecks appear where the noise exceeds 0.8 and reach their full 70% share at
             // 0.95.
             return draw::Mix(c, Hex(0xffcf40),
                              0.7 * draw::Smooth(0.8, 0.95, draw::Noise(s.x / 2, s.y / 2, 3)));
           },
           12);
  }
}

void ThornBush(Pen& p, double w, double h) {
  const std::vector<Pt> tips = Branches(p, {w / 2, h}, h * 0.32, 9, 3, Bark(kClayLook, 4), 105);
  std::vector<Blob> leaves;  // dry tufts at the twig ends
  // Set 3 px below the tip with a radius of 8, each tuft covers the end of its twig.
  for (const Pt& t : tips) leaves.push_back({t.x, t.y + 3, 8});
  Canopy(p, leaves, Hex(0x4a3a14), Hex(0x8a7a34), Hex(0xd0c070), 106);
}

void FlameTree(Pen& p, double w, double h) {
  Trunk(p, {{w / 2, h}, {w / 2, h * 0.8}}, 10, 8, kClayLook, 5);
  p.Layer(
      [=](cairo_t* cr) {
        cairo_move_to(cr, w / 2, 2);
        // The control points at 0.95 w pull the side out to only about 0.84 w, since a cubic
        // reaches 0.25 * 0.5 + 0.75 * 0.95 at its middle. The lower point at 0.86 h lies below the
        // trunk's top at 0.8 h, so the crown covers the trunk's end.
        cairo_curve_to(cr, w * 0.95, h * 0.35, w * 0.95, h * 0.75, w / 2, h * 0.86);
        cairo_curve_to(cr, w * 0.05, h * 0.75, w * 0.05, h * 0.35, w / 2, 2);
      },
      [] {
        Relief r;
        r.bevel = 18, r.bump = 2, r.grain = 4, r.seed = 107;
        return r;
      }(),
      plant::Foliage(Hex(0x6a3a10), Hex(0xc08030), Hex(0xf0c060), 107));
}

// ---- WILD-CLAY ----

void PalmAt(Pen& p, Pt foot, double h, double lean, uint32_t seed) {
  std::vector<Pt> line;
  for (int i = 0; i <= 6; ++i) {
    const double t = i / 6.0;
    // The lean grows with t squared, so the trunk leaves the ground upright and bends more towards
    // the top. It ends at 0.72 h to leave room for the fronds: the upright one, 0.3 h long, rises
    // only 0.55 of its length because of the droop, which brings the palm to about 0.89 h.
    line.push_back({foot.x + lean * h * t * t, foot.y - h * 0.72 * t});
  }
  Trunk(p, line, 12, 8, kWildLook, seed);
  const Pt crown = line.back();
  const Material leaf = plant::Leafy(seed);
  // Seven fronds from -2.1 to 2.1 rad; the outermost pass the horizontal (about 1.57) and hang
  // down. They come after the trunk and before the coconuts, which lie over their bases.
  for (int i = 0; i < 7; ++i) Frond(p, crown, -2.1 + i * 0.7, h * 0.3, leaf);
  for (int i = 0; i < 3; ++i)  // coconuts
    p.Fill(
        [=](cairo_t* cr) {
          kit::Ellipse(cr, crown.x - 6 + i * 6, crown.y + 5 + (i % 2) * 3, 4.5, 4.5);
        },
        Lit(Hex(0x6a4424)), 3, 1);
}

void Palm(Pen& p, double w, double h) { PalmAt(p, {w / 2, h}, h, 0.1, 110); }

void TwinPalm(Pen& p, double w, double h) {
  // The shorter palm is drawn first so the taller one stands in front. Their feet are 12 px apart
  // and they lean away from each other.
  PalmAt(p, {w / 2 + 6, h}, h * 0.8, 0.25, 111);
  PalmAt(p, {w / 2 - 6, h}, h, -0.18, 112);
}

void Broadleaf(Pen& p, double w, double h) {
  Trunk(p, {{w / 2, h}, {w / 2 + 4, h * 0.6}, {w / 2 - 2, h * 0.45}}, 16, 10, kWildLook, 8);
  Canopy(p, Crown(w / 2, h * 0.36, w * 0.36, h * 0.24, 8, 28, 113), kWildLook.leafDark,
         kWildLook.leaf, kWildLook.leafLight, 114);
}

void TallJungle(Pen& p, double w, double h) {
  Trunk(p, {{w / 2, h}, {w / 2 - 3, h * 0.5}, {w / 2 + 2, h * 0.16}}, 15, 8, kWildLook, 9);
  for (int i = 0; i < 3; ++i) {
    // Tiers go from top to bottom, each overlapping the one above. The lowest has r = 34 and
    // reaches 47.6 + 25.8 = 73.4 px from the middle, just inside the 75 px half-width, so larger
    // clumps would be cut off at the picture's edge.
    const double y = h * (0.18 + 0.2 * i), r = 22 + 6 * i;
    std::vector<Blob> tier;
    for (int k = -2; k <= 2; ++k)
      tier.push_back({w / 2 + k * r * 0.7, y + std::fabs(k) * 4, r * (1 - 0.12 * std::fabs(k))});
    Canopy(p, tier, kWildLook.leafDark, kWildLook.leaf, kWildLook.leafLight, 115 + i);
  }
}

void TreeFern(Pen& p, double w, double h) {
  Trunk(p, {{w / 2, h}, {w / 2 + 2, h * 0.45}}, 12, 10, kWildLook, 10);
  const Material leaf = plant::Foliage(Hex(0x1f5a2a), Hex(0x4a9a3a), Hex(0x9ad060), 118);
  // The crown point must equal the trunk's last point, or the fronds come loose from it. With
  // eight steps from -1.75 to 1.75 rad, no frond points straight up.
  for (int i = 0; i < 8; ++i) Frond(p, {w / 2 + 2, h * 0.45}, -1.75 + i * 0.5, w * 0.4, leaf);
}

void Banana(Pen& p, double w, double h) {
  Trunk(p, {{w / 2, h}, {w / 2, h * 0.55}}, 14, 11, kWildLook, 11);
  const Material leaf = plant::Foliage(Hex(0x1f6a2a), Hex(0x40a040), Hex(0xa0e070), 119);
  const double as[5] = {-1.05, -0.55, 0.05, 0.55, 1.05};
  // The listed angles are leans from upright; subtracting a quarter turn makes 0 point along -y,
  // which is up.
  for (double a : as) p.Leaf({w / 2, h * 0.55}, h * 0.44, a - draw::kPi / 2, leaf, 0.22);
}

void Bamboo(Pen& p, double w, double h) {
  const double xs[4] = {w * 0.3, w * 0.5, w * 0.68, w * 0.42};
  for (int i = 0; i < 4; ++i) {
    const double x = xs[i], top = h * (0.05 + 0.12 * (i % 3));
    p.Fill([=](cairo_t* cr) { kit::RoundRect(cr, x - 5, top, 10, h - top, 4); },
           [=](const Sample& s) {
             Color c = Ramp({Hex(0x2a4a10), Hex(0x6a9a30), Hex(0xb0d060), Hex(0xe8f0a0)}, s.light);
             // node is the distance from the middle of a 26 px section, so it peaks at 13 where
             // two sections meet. The dark ring begins 1.5 px from the joint and is full from 0.2
             // px. Counting from top makes the rings start at each cane's own upper end.
             const double node = std::fabs(std::fmod(s.y - top, 26.0) - 13);
             return draw::Mix(c, Hex(0x3a5a18), draw::Smooth(11.5, 12.8, node));
           },
           4, 1.1);
    p.Leaf({x, top + 30}, 30, -0.5 - draw::kPi * (i % 2), plant::Leafy(120 + i), 0.18);
  }
}

void Blossom(Pen& p, double w, double h) {
  Branches(p, {w / 2, h}, h * 0.34, 14, 3, Bark(kWildLook, 13), 121);
  Canopy(p, Crown(w / 2, h * 0.34, w * 0.34, h * 0.2, 9, 24, 122), Hex(0x8a2a50), Hex(0xe060a0),
         Hex(0xffb0d0), 123);
}

void RootTree(Pen& p, double w, double h) {
  const Material bark = Bark(kWildLook, 14);
  p.Fill(
      [=](cairo_t* cr) {  // arching roots
        for (double side : {-1.0, 1.0})
          for (int i = 0; i < 2; ++i) {
            // Two roots on each side reach the ground 28 and 54 px from the middle, each 6 px wide
            // at its foot.
            const double x1 = w / 2 + side * (28 + i * 26);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, w / 2 - 5, h * 0.62);
            cairo_curve_to(cr, w / 2 + side * 10, h * 0.6, x1, h * 0.7, x1 - side * 3, h);
            cairo_line_to(cr, x1 + side * 3, h);
            cairo_curve_to(cr, x1 + side * 4, h * 0.66, w / 2 + side * 14, h * 0.56, w / 2 + 5,
                           h * 0.56);
            cairo_close_path(cr);
          }
      },
      bark, 3, 1.1);
  // This trunk starts in the air at 0.62 h. Drawn after the roots, its flared foot, about 25 px
  // wide, covers the 10 px wide place where they meet.
  Trunk(p, {{w / 2, h * 0.62}, {w / 2 + 3, h * 0.38}}, 14, 10, kWildLook, 15);
  Canopy(p, Crown(w / 2, h * 0.28, w * 0.32, h * 0.16, 7, 24, 124), kWildLook.leafDark,
         kWildLook.leaf, kWildLook.leafLight, 125);
}

void FruitBush(Pen& p, double w, double h) {
  Canopy(p, Crown(w / 2, h * 0.55, w * 0.38, h * 0.32, 8, 26, 126), kWildLook.leafDark,
         kWildLook.leaf, kWildLook.leafLight, 127);
  draw::Rng rng(128);
  const Color fruit[3] = {Hex(0xc03020), Hex(0xf0c020), Hex(0x2080e0)};
  for (int i = 0; i < 8; ++i) {
    const double x = w * rng.Uniform(0.22, 0.78), y = h * rng.Uniform(0.3, 0.8);
    p.Fill([=](cairo_t* cr) { kit::Ellipse(cr, x, y, 5, 5); }, Lit(fruit[i % 3], 0.35, 0.55), 4, 1);
  }
}

// ---- SNOW-CLAY ----

void PineAt(Pen& p, double x, double foot, double h, double w, uint32_t seed) {
  Trunk(p, {{x, foot}, {x, foot - h * 0.3}}, w * 0.14, w * 0.1, kSnowLook, seed);
  const int tiers = 4;
  for (int i = 0; i < tiers; ++i) {  // bottom tier first, each upper one over it
    // Tiers are 0.2 h apart but 0.34 h tall, so each covers the top of the one below. The last is
    // shortened to 0.26 h, which puts the tip at 0.98 h; at 0.34 h it would stand at 1.06 h, above
    // the picture.
    const double y1 = foot - h * (0.12 + 0.2 * i), y0 = y1 - h * (i == tiers - 1 ? 0.26 : 0.34);
    const double hw = w * 0.47 * (1 - 0.19 * i);
    Relief r;
    r.bevel = 8, r.bump = 1.2, r.grain = 3, r.seed = seed + i;
    p.Layer(
        [=](cairo_t* cr) {
          cairo_move_to(cr, x, y0);
          // Down the right slope, then back along the hem in eleven points: even k sit 6 px above
          // y1 and odd k 2 px, giving the ragged edge. The test for zero also holds for negative
          // k.
          cairo_curve_to(cr, x + hw * 0.3, y0 + (y1 - y0) * 0.5, x + hw * 0.8, y1 - 6, x + hw, y1);
          for (int k = 5; k >= -5; --k)
            cairo_line_to(cr, x + hw * k / 5.0, y1 - 2 - 4 * (k % 2 == 0));
          cairo_curve_to(cr, x - hw * 0.8, y1 - 6, x - hw * 0.3, y0 + (y1 - y0) * 0.5, x, y0);
          cairo_close_path(cr);
        },
        r,
        [=](const Sample& s) {
          Color c =
              plant::Foliage(kSnowLook.leafDark, kSnowLook.leaf, kSnowLook.leafLight, seed + i)(s);
          // Snow on the upper slopes of each tier.
          const double lie =
              draw::Smooth(0.1, 0.3, s.up + 0.3 * (draw::Noise(s.x / 3, s.y / 3, seed) - 0.5));
          // lie is 0 below 0.1 and 1 from 0.3, and the noise shifts s.up by up to 0.15 either way
          // to break up the snow line. A slope with s.up = 0.3 is fully covered at noise 0.5 but
          // mostly bare where the noise is near 0.
          return draw::Mix(c, Ramp({Hex(0x98b0e0), Hex(0xe8f0ff), Hex(0xffffff)}, s.light), lie);
        });
  }
}

void Pine(Pen& p, double w, double h) { PineAt(p, w / 2, h, h, w, 130); }
void TallPine(Pen& p, double w, double h) { PineAt(p, w / 2, h, h, w * 0.9, 131); }
void TwinPines(Pen& p, double w, double h) {
  PineAt(p, w * 0.64, h, h * 0.75, w * 0.5, 132);
  PineAt(p, w * 0.36, h, h, w * 0.6, 133);
}

void FrostTree(Pen& p, double w, double h) {
  Branches(
      p, {w / 2, h}, h * 0.29, 13, 4,
      [](const Sample& s) {
        const Color c = Ramp({Hex(0x2a3050), Hex(0x6a7890), Hex(0xc8d8f0), Hex(0xffffff)}, s.light);
        // The range starts just below zero, so the frost also takes hold on upright faces, unlike
        // the pines' snow, which needs a face turned upwards.
        return draw::Mix(c, Hex(0xffffff), draw::Smooth(-0.05, 0.2, s.up));
      },
      134);
}

void IceTree(Pen& p, double w, double h) {
  Branches(p, {w / 2, h}, h * 0.36, 12, 3, Ice(135), 136);
  draw::Rng rng(137);
  for (int i = 0; i < 6; ++i) {  // crystals on the branch ends
    const double x = w * rng.Uniform(0.2, 0.8), y = h * rng.Uniform(0.1, 0.45),
                 s = rng.Uniform(6, 10);
    p.Fill(
        [=](cairo_t* cr) {
          kit::Poly(cr, {{x, y - s * 1.6}, {x + s * 0.6, y}, {x, y + s}, {x - s * 0.6, y}});
        },
        Ice(138 + i), 3, 1);
  }
}

// ---- ODD-CLAY ----

void Stick(Pen& p, double x, double foot, double top, double w) {
  // top is the y of the upper end, not a height, and must lie above foot. The corner radius of w /
  // 2 rounds both ends.
  p.Fill([=](cairo_t* cr) { kit::RoundRect(cr, x - w / 2, top, w, foot - top, w / 2); },
         Lit(Hex(0xfff4f0), 0.55, 0.4), w * 0.4, 1.1);
}

void Lollipop(Pen& p, double w, double h) {
  Stick(p, w / 2, h, h * 0.4, 9);
  const double cx = w / 2, cy = h * 0.3, r = w * 0.45;
  p.Fill([=](cairo_t* cr) { kit::Ellipse(cr, cx, cy, r, r); },
         [=](const Sample& s) {
           const double a = std::atan2(s.y - cy, s.x - cx), d = std::hypot(s.x - cx, s.y - cy) / r;
           // Four stripe pairs round the disc, twisted by three periods from centre to rim. The 4
           // must stay whole: atan2 jumps from pi to -pi on the left, and a whole number of
           // periods hides the seam. The 10 keeps the sum positive, as fmod of a negative number
           // is negative and would always come out pink. At a = 0, d = 0.1 gives 0.3 (pink) and d
           // = 0.5 gives 0.5 (cream).
           const bool pink = std::fmod(a / (2 * draw::kPi) * 4 + d * 3 + 10, 1.0) < 0.5;
           return Ramp({Hex(0x602050), pink ? Hex(0xf060a0) : Hex(0xfff0f8), Hex(0xffffff)},
                       s.light * 0.95);
         },
         r * 0.6);
  // This draws on the picture's own context and not through the Pen, so positions and radii are
  // scaled by hand. At k = 0.6 the x of 35.2 becomes 21.1; without the factor the gloss would miss
  // the small lollipop's highlight.
  kit::Gloss(p.pic.cr(), (cx - r * 0.4) * p.k, (cy - r * 0.4) * p.k, r * 0.3 * p.k, r * 0.2 * p.k,
             0.6);
}

void Floss(Pen& p, double x, double foot, double h, double w, Color mid, uint32_t seed) {
  // The stick ends at 0.6 h, inside the crown centred at 0.64 h, and the canopy drawn after it
  // hides the end.
  Stick(p, x, foot, foot - h * 0.6, 7);
  Canopy(p, Crown(x, foot - h * 0.64, w * 0.34, h * 0.18, 9, w * 0.18, seed),
         draw::Darker(mid, 0.6), mid, draw::Lighter(mid, 0.55), seed + 1);
}

void CandyFloss(Pen& p, double w, double h) { Floss(p, w / 2, h, h, w, Hex(0xf080c0), 140); }
void TwinFloss(Pen& p, double w, double h) {
  Floss(p, w * 0.66, h, h * 0.8, w * 0.6, Hex(0x40d0c0), 142);
  Floss(p, w * 0.36, h, h, w * 0.65, Hex(0xf080c0), 144);
}

void Gumdrops(Pen& p, double w, double h) {
  Stick(p, w / 2, h, h * 0.2, 8);
  const Color cs[4] = {Hex(0x40d0c0), Hex(0xf070b0), Hex(0xfff0a0), Hex(0x9060e0)};
  for (int i = 0; i < 4; ++i) {
    const double y = h * (0.72 - 0.17 * i), r = w * (0.42 - 0.07 * i);
    p.Fill(
        [=](cairo_t* cr) {
          cairo_move_to(cr, w / 2 - r, y);
          // The dome rises 0.825 r above its flat base, three quarters of the control points' 1.1
          // r. The lowest, with r = 42, is about 35 px tall.
          cairo_curve_to(cr, w / 2 - r, y - r * 1.1, w / 2 + r, y - r * 1.1, w / 2 + r, y);
          cairo_close_path(cr);
        },
        [=](const Sample& s) {
          Color c = Ramp({draw::Darker(cs[i], 0.4), cs[i], draw::Lighter(cs[i], 0.5)}, s.light);
          if (draw::Noise(s.x / 1.5, s.y / 1.5, 150 + i) > 0.88)
            c = draw::Lighter(c, 0.6);  // sugar
          return c;
        },
        r * 0.5);
  }
}

void SoftServe(Pen& p, double w, double h) {
  p.Fill(
      [=](cairo_t* cr) {
        kit::Poly(cr, {{w / 2 - 22, h * 0.55}, {w / 2 + 22, h * 0.55}, {w / 2, h}});
      },
      [](const Sample& s) {
        Color c = Ramp({Hex(0x8a5020), Hex(0xd89850), Hex(0xf0c878)}, s.light);
        const double gx = std::fabs(std::fmod(s.x + s.y + 100, 8.0) - 4),
                     gy = std::fabs(std::fmod(s.x - s.y + 100, 8.0) - 4);
        // The edges are given in reverse, so the darkening is full below 0.2 and gone above 0.9.
        // The min lets a line in either direction darken the waffle.
        return draw::Mix(c, draw::Darker(c, 0.7), draw::Smooth(0.9, 0.2, std::min(gx, gy)));
      },
      6);
  for (int i = 0; i < 4; ++i) {  // the swirl: rolls getting smaller to a tip
    // Each roll is r tall and the next one up overlaps it: the first spans y = 71 to 105 and the
    // second 54 to 82 at h = 170. The first also covers the cone's rim at 93.5.
    const double y = h * (0.52 - 0.12 * i), r = w * (0.34 - 0.06 * i);
    p.Fill([=](cairo_t* cr) { kit::Ellipse(cr, w / 2 + (i % 2 ? 4 : -4), y, r, r * 0.5); },
           Lit(i % 2 ? Hex(0xf0a0d0) : Hex(0xfff0f8), 0.5, 0.5), r * 0.45);
  }
  p.Fill(
      [=](cairo_t* cr) {
        kit::Poly(cr, {{w / 2 - 8, h * 0.16}, {w / 2 + 8, h * 0.16}, {w / 2 + 2, 2}});
      },
      Lit(Hex(0xfff0f8), 0.5, 0.5), 4);
}

using TreeFn = void (*)(Pen&, double w, double h);
// w and h are the size of the full tree in px, and also the units its draw function works in, at
// both sizes.
struct TreeDef {
  TreeFn draw;
  int w, h;
};
// The position in the table is the picture number less one, so moving a row changes which tree
// appears under a number.
const TreeDef kTrees[25] = {
    {DeadTree, 120, 160},   {Acacia, 180, 150},     {BulbTree, 110, 170},  {ThornBush, 100, 90},
    {FlameTree, 70, 180},   {Palm, 170, 200},       {TwinPalm, 200, 200},  {Broadleaf, 170, 180},
    {TallJungle, 150, 230}, {TreeFern, 140, 150},   {Banana, 130, 150},    {Bamboo, 90, 220},
    {Blossom, 160, 170},    {RootTree, 170, 170},   {FruitBush, 140, 130}, {Pine, 100, 190},
    {TallPine, 100, 230},   {TwinPines, 150, 200},  {FrostTree, 130, 160}, {IceTree, 110, 170},
    {Lollipop, 110, 180},   {CandyFloss, 140, 180}, {Gumdrops, 100, 180},  {TwinFloss, 170, 180},
    {SoftServe, 100, 170},
};

void WriteTrees(gen::Out& out, int first, int last) {
  const GPicture& e = Picture(::Pic::kTree);
  for (int n = first; n <= std::min(last, CountN(e)); ++n)
    for (int m = 1; m <= CountM(e); ++m) {
      // first must be at least 1, or the index falls below the table. Numbers above 25 would
      // repeat the last design.
      const TreeDef& d = kTrees[std::min(n, 25) - 1];
      const double k = m == 1 ? 0.6 : 1.0;
      // Rounded, because a product such as 0.6 times a width may land just below a whole number
      // and a plain cast would lose a pixel. DeadTree's 120 x 160 becomes 72 x 96.
      Pic pic(static_cast<int>(std::lround(d.w * k)), static_cast<int>(std::lround(d.h * k)));
      Pen pen{pic, k};
      // The function gets the unscaled size and the Pen carries k, so both sizes share the same
      // seeds and shapes.
      d.draw(pen, d.w, d.h);
      Write(out, e, n, m, pic.Finish());
    }
}

// The two ranges must meet without gap or overlap: a gap leaves trees unwritten, an overlap writes
// them twice.
void GenTreesA(gen::Out& out) { WriteTrees(out, 1, 12); }
void GenTreesB(gen::Out& out) { WriteTrees(out, 13, 25); }

}  // namespace

QEX_FAMILY("trees_a", GenTreesA);
QEX_FAMILY("trees_b", GenTreesB);

}  // namespace scen
