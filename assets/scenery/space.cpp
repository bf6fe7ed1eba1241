// The shooter levels' walls and far pieces: side walls, meteor orbit rings and space stations.
//
// Numbering, by world:
//   side         1-2 CLAY-ROCK (banded rock; rock with rusty pipes), 3 WILD-CLAY (mossy cliff
//                with vines), 4 SNOW-CLAY (icy cliff), 5 ODD-CLAY (candy wall with crystals),
//                6 FINAL BATTLE (armoured hull). 128x512 each.
//   meteororbit  1-3 the three rings of one orbit (radii 150, 116, 84), drawn together
//   spacestation 1 a wheel station 256x256, 2 a long station with solar wings 320x192
//
// Side walls hang on their left-middle handle at the left screen edge (turned 180 degrees they
// make the right wall). Their rock starts at the picture's left edge and ends in a rugged face
// 40 to 100 px in; the face meets the top and bottom edges at the same place in every wall of
// a world and the textures repeat over the height, so walls stacked 512 px apart form one
// unbroken wall. The light on them is soft, so the turned wall does not look lit from below.
#include <algorithm>
#include <cmath>
#include <vector>

#include "../registry.h"
#include "scenery_kit.h"

namespace scen {
namespace {

// ---- side walls ----

constexpr int kSideW = 128, kSideH = 512;

enum class Extra { kNone, kPipes, kVines, kIcicles, kCrystals, kHull };
struct SideDef {
  World world;
  Extra extra;
};
const SideDef kSides[6] = {{kClay, Extra::kNone},    {kClay, Extra::kPipes},
                           {kWild, Extra::kVines},   {kSnow, Extra::kIcicles},
                           {kOdd, Extra::kCrystals}, {kSpace, Extra::kHull}};

// Where the rock face lies at height y: the world's shared line near the top and bottom
// edges, the wall's own in between.
double FaceX(const SideDef& d, int n, double y) {
  const double u = y / kSideH;
  const double win = draw::Smooth(0, 60, y) * draw::Smooth(kSideH, kSideH - 60.0, y);
  if (d.extra == Extra::kHull) {  // armour plates in steps
    const double step = std::floor(u * 8);
    const double own = draw::Noise(step + 0.5, 0.5, 600 + n);
    return 52 + 30 * own * win;
  }
  const double shared = draw::FbmWrap(u * 5, 0.5, 3, 5, 640 + d.world);
  const double own = draw::FbmWrap(u * 5, 4.5 + n, 4, 5, 650 + n);
  const double f = shared + (own - shared) * win;
  // Sharper outcrops: folded noise, so the face has ledges and bays rather than waves.
  const double crag = std::fabs(draw::FbmWrap(u * 12, 2.5 + n, 2, 12, 660 + n) - 0.5);
  return 42 + 100 * (f - 0.3) + 18 * crag * win;
}

void SideRock(Pic& pic, const SideDef& d, int n) {
  auto path = [&](cairo_t* cr) {
    cairo_move_to(cr, -2, -1);
    for (double y = -1; y <= kSideH + 1; y += 1) cairo_line_to(cr, FaceX(d, n, y), y);
    cairo_line_to(cr, -2, kSideH + 1);
    cairo_close_path(cr);
  };
  Relief r;
  r.bevel = 14, r.bump = 1.6, r.grain = 9, r.seed = 670 + d.world;
  r.open = kOpenLeft | kOpenTop | kOpenBottom;
  r.wrap.y = kSideH;
  r.flat = 0.45;
  StoneLook k = TerrainStone(d.world);
  k.wrap.y = kSideH;
  k.seed = 680 + d.world;
  k.strataTilt = 0;
  if (d.extra == Extra::kHull) {
    pic.Layer(path, r, [](const Sample& s) {
      Color c = Metal(Hex(0x4a5064), 3)(s);
      // Plate seams every 64 px and rows of rivets.
      const double seam = std::fabs(std::fmod(s.y, 64.0) - 32);
      c = draw::Mix(c, draw::Darker(c, 0.5), draw::Smooth(30.5, 31.6, seam));
      if (seam < 28 && std::fabs(std::fmod(s.y, 16.0) - 8) < 1.2 &&
          std::fabs(std::fmod(s.x, 24.0) - 14) < 1.2)
        c = draw::Lighter(c, 0.35);
      return c;
    });
    return;
  }
  pic.Layer(path, r, Stone(k));
}

void SideExtras(Pic& pic, const SideDef& d, int n) {
  cairo_t* cr = pic.cr();
  draw::Rng rng(690 + n);
  switch (d.extra) {
    case Extra::kPipes: {  // two rusty pipes down the wall, clamped every 128 px
      for (double x : {12.0, 24.0}) {
        Relief r;
        r.bevel = 3, r.open = kOpenTop | kOpenBottom;
        pic.Layer([=](cairo_t* c) { cairo_rectangle(c, x - 3.5, -1, 7, kSideH + 2); }, r,
                  Metal(Hex(0x8c4a2a), 5), 1.2);
      }
      for (int y = 64; y < kSideH; y += 128)
        pic.Fill([=](cairo_t* c) { kit::RoundRect(c, 6, y - 4, 26, 8, 2); },
                 Metal(Hex(0x6a6a78), 6), 2);
      break;
    }
    case Extra::kVines:  // vines hanging over the face, with leaves
      for (int i = 0; i < 6; ++i) {
        const double y0 = 30 + i * 80 + rng.Uniform(-10, 10), x0 = FaceX(d, n, y0) - 6;
        const double len = rng.Uniform(50, 110);
        std::vector<Pt> pts;
        for (int k = 0; k <= 6; ++k) {
          const double y = y0 + len * k / 6;
          pts.push_back({std::min(x0, FaceX(d, n, y) + 4) + 3 * std::sin(k * 1.3 + i), y});
        }
        OpenCurve(cr, pts);
        kit::Line(cr, Hex(0x14361a), 3.2);
        OpenCurve(cr, pts);
        kit::Line(cr, Hex(0x4a8a30), 1.6);
        for (size_t k = 1; k < pts.size(); ++k) {
          const double side = k % 2 ? 1 : -1;
          kit::Ellipse(cr, pts[k].x + side * 4, pts[k].y, 4, 2.4);
          kit::Shade(cr, Hex(0x3a8a34), 1);
        }
      }
      break;
    case Extra::kIcicles:  // icicles under the overhangs
      for (double y = 20; y < kSideH - 30; y += 1) {
        const double x = FaceX(d, n, y);
        if (FaceX(d, n, y + 6) < x - 5 && rng.Uniform(0, 1) < 0.18) {
          const double len = rng.Uniform(10, 24);
          pic.Fill(
              [=](cairo_t* c) {
                kit::Poly(c, {{x - 8, y - 2}, {x - 1, y - 2}, {x - 5, y + len}});
              },
              Ice(700 + static_cast<int>(y)), 2, 1);
          y += 14;
        }
      }
      break;
    case Extra::kCrystals: {
      const double ys[4] = {70, 190, 300, 430};
      for (double y : ys) {
        const double x = FaceX(d, n, y) - 4, lean = 0.9 + rng.Uniform(-0.25, 0.25);
        const Color c = y > 250 ? Hex(0x40d0c0) : Hex(0x9060e0);
        const double len = rng.Uniform(26, 40), rad = 6;
        const std::vector<Pt> body = {
            {0, -rad}, {len - rad * 1.4, -rad}, {len, 0}, {len - rad * 1.4, rad}, {0, rad}};
        pic.Fill(
            [=](cairo_t* cc) {
              cairo_save(cc);
              cairo_translate(cc, x, y);
              cairo_rotate(cc, lean - 0.9);
              kit::Poly(cc, body);
              cairo_restore(cc);
            },
            Lit(c, 0.3, 0.6), 3);
      }
      break;
    }
    case Extra::kHull:  // warning lights and vents along the plates
      for (int y = 40; y < kSideH; y += 64) {
        kit::RoundRect(cr, 8, y - 6, 18, 12, 2);
        kit::Shade(cr, Hex(0x2a2e40), 1);
        for (int k = 0; k < 3; ++k) {
          cairo_move_to(cr, 10, y - 3 + k * 3), cairo_line_to(cr, 24, y - 3 + k * 3);
          kit::Line(cr, Hex(0x0a0c14), 1);
        }
        const double lx = FaceX(d, 6, y + 20) - 8;
        kit::Ellipse(cr, lx, y + 20, 2.2, 2.2);
        kit::Shade(cr, Hex(0xff4040), 0.8);
      }
      break;
    default:
      break;
  }
}

void GenSides(gen::Out& out) {
  const GPicture& e = Picture(::Pic::kSide);
  for (int n = 1; n <= CountN(e); ++n) {
    const SideDef& d = kSides[std::min(n, 6) - 1];
    Pic pic(kSideW, kSideH);
    SideRock(pic, d, n);
    SideExtras(pic, d, n);
    Write(out, e, n, 1, pic.Finish());
  }
}

// ---- meteor orbit rings ----

// Dim grey-brown rock, lit from the top-left, for the far rings: well under the brightness of
// the shots that fly past them.
Color FarRock(const Sample& s) {
  return Ramp({Hex(0x100f18), Hex(0x2a2632), Hex(0x463f4c), Hex(0x625a60)}, s.light * 0.95);
}

void Orbit(Pic& pic, double radius, int count, double spread, uint32_t seed) {
  draw::Rng rng(seed);
  const double c = pic.w() / 2.0;
  // A faint band of dust under the rocks, so the ring reads as one belt.
  cairo_t* cr = pic.cr();
  for (int i = 0; i < count * 6; ++i) {
    const double a = rng.Uniform(0, 2 * draw::kPi), r = radius + rng.Uniform(-spread, spread) * 1.3;
    kit::Ellipse(cr, c + r * std::cos(a), c + r * std::sin(a), 0.7, 0.7);
    kit::Flat(cr, Hex(0x6a6270, rng.Uniform(0.15, 0.35)));
  }
  for (int i = 0; i < count; ++i) {
    const double a = 2 * draw::kPi * (i + rng.Uniform(-0.3, 0.3)) / count;
    const double r = radius + rng.Uniform(-spread, spread);
    const double size = rng.Uniform(2.5, 1 + 8 * rng.Uniform(0.3, 1));
    const auto pts = BlobPoints(c + r * std::cos(a), c + r * std::sin(a), size,
                                size * rng.Uniform(0.65, 1), 8, 0.25, rng.Next());
    pic.Fill([&](cairo_t* cr) { ClosedPath(cr, pts, false); }, FarRock, std::max(1.0, size * 0.5),
             size > 4 ? 1.2 : 0.8);
  }
}

void GenOrbits(gen::Out& out) {
  const GPicture& e = Picture(::Pic::kMeteororbit);
  const struct {
    double radius;
    int count;
  } rings[3] = {{150, 84}, {116, 66}, {84, 48}};
  for (int n = 1; n <= CountN(e); ++n) {
    const auto& ring = rings[std::min(n, 3) - 1];
    const int size = static_cast<int>(2 * (ring.radius + 22));
    Pic pic(size, size);
    Orbit(pic, ring.radius, ring.count, 12, 720 + n);
    Write(out, e, n, 1, pic.Finish());
  }
}

// ---- space stations ----

const Color kHull = Hex(0x8088a0), kHullDark = Hex(0x4a5064), kHaze = Hex(0x1a2040);

// Lit windows in a row along a line from a to b.
void Windows(cairo_t* cr, Pt a, Pt b, int n, Color lit = Hex(0xffd880)) {
  for (int i = 0; i < n; ++i) {
    const double t = (i + 0.5) / n;
    kit::Ellipse(cr, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 1.1, 1.1);
    kit::Flat(cr, i % 3 == 1 ? Hex(0x80c8ff) : lit);
  }
}

void WheelStation(Pic& pic) {
  const double c = 128, ro = 118, ri = 100;
  for (int i = 0; i < 4; ++i) {  // spokes
    const double a = draw::kPi / 4 + i * draw::kPi / 2;
    pic.Fill(
        [=](cairo_t* cr) {
          Beams(cr,
                {{{c + 20 * std::cos(a), c + 20 * std::sin(a)},
                  {c + ri * std::cos(a), c + ri * std::sin(a)}}},
                7);
        },
        Metal(kHullDark, 4), 2.5, 1.2);
  }
  pic.Fill(
      [=](cairo_t* cr) {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        kit::Ellipse(cr, c, c, ro, ro);
        kit::Ellipse(cr, c, c, ri, ri);
      },
      Metal(kHull, 5), 7);
  cairo_t* cr = pic.cr();
  for (int i = 0; i < 12; ++i) {  // modules on the rim with windows
    const double a = i * draw::kPi / 6;
    cairo_save(cr);
    cairo_translate(cr, c + (ro + ri) / 2 * std::cos(a), c + (ro + ri) / 2 * std::sin(a));
    cairo_rotate(cr, a + draw::kPi / 2);
    kit::RoundRect(cr, -12, -6, 24, 12, 2);
    kit::Shade(cr, draw::Mix(kHull, kHullDark, 0.4), 1);
    Windows(cr, {-9, 0}, {9, 0}, 5);
    cairo_restore(cr);
  }
  pic.Fill([=](cairo_t* c2) { kit::Ellipse(c2, c, c, 24, 24); }, Metal(kHull, 6), 10);
  pic.Fill([=](cairo_t* c2) { kit::RoundRect(c2, c - 6, c - 40, 12, 18, 3); }, Metal(kHullDark, 7),
           3);
  kit::Ellipse(cr, c, c, 8, 8);
  kit::Shade(cr, Hex(0x2a3048), 1.2);
  kit::Halo(cr, c, c - 42, 5, Hex(0xff6060), 0.45);  // kept faint: a light, not a halo
  kit::Ellipse(cr, c, c - 42, 1.8, 1.8);
  kit::Flat(cr, Hex(0xff8080));
}

void LongStation(Pic& pic) {
  const double cy = 96;
  cairo_t* cr = pic.cr();
  for (double x : {70.0, 250.0}) {  // solar wings above and below the spine
    for (double side : {-1.0, 1.0}) {
      const double y0 = side < 0 ? cy - 90 : cy + 18;
      pic.Fill([=](cairo_t* c) { cairo_rectangle(c, x - 26, y0, 52, 72); },
               [](const Sample& s) {
                 Color c = Ramp({Hex(0x0c1440), Hex(0x203a8a), Hex(0x5080d0)}, s.light);
                 const double gx = std::fabs(std::fmod(s.x, 8.0) - 4),
                              gy = std::fabs(std::fmod(s.y, 8.0) - 4);
                 return draw::Mix(c, Hex(0x8090b0), draw::Smooth(3.2, 3.9, std::max(gx, gy)));
               },
               1.5, 1.2);
      pic.Fill([=](cairo_t* c) { cairo_rectangle(c, x - 2, side < 0 ? cy - 20 : cy + 6, 4, 14); },
               Metal(kHullDark, 8), 1, 1);
    }
  }
  pic.Fill([=](cairo_t* c) { cairo_rectangle(c, 8, cy - 5, 304, 10); }, Metal(kHullDark, 9), 3,
           1.2);
  const struct { double x, w, r; } mods[3] = {{110, 56, 16}, {160, 40, 20}, {210, 56, 16}};
  for (const auto& m : mods) {
    pic.Fill(
        [=](cairo_t* c) { kit::RoundRect(c, m.x - m.w / 2, cy - m.r, m.w, 2 * m.r, m.r * 0.7); },
        Metal(kHull, 10), m.r * 0.8);
    Windows(cr, {m.x - m.w / 2 + 6, cy - m.r * 0.35}, {m.x + m.w / 2 - 6, cy - m.r * 0.35}, 6);
  }
  // A dish at one end and a docking cone at the other.
  pic.Fill([=](cairo_t* c) { kit::Ellipse(c, 14, cy, 7, 20); }, Metal(Hex(0xc0c4d0), 11), 5);
  pic.Fill(
      [=](cairo_t* c) {
        kit::Poly(c, {{300, cy - 10}, {316, cy - 5}, {316, cy + 5}, {300, cy + 10}});
      },
      Metal(kHull, 12), 3);
  kit::Ellipse(cr, 316, cy, 1.6, 1.6);
  kit::Flat(cr, Hex(0x80ff90));
}

void GenStations(gen::Out& out) {
  const GPicture& e = Picture(::Pic::kSpacestation);
  for (int n = 1; n <= CountN(e); ++n) {
    const bool wheel = n == 1;
    Pic pic(wheel ? 256 : 320, wheel ? 256 : 192);
    wheel ? WheelStation(pic) : LongStation(pic);
    cairo_surface_t* s = pic.Finish();
    Haze(s, kHaze, 0.45);  // far away: well under the enemies in front of it
    Write(out, e, n, 1, s);
  }
}

void GenSpace(gen::Out& out) {
  GenSides(out);
  GenOrbits(out);
  GenStations(out);
}

}  // namespace

QEX_FAMILY("space", GenSpace);

}  // namespace scen
