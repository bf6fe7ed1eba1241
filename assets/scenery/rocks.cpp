// The rocks of the planet surfaces: 58 pictures, each in a 16- and a 32-bit variant, centred on
// their middle (the game turns them about it).
//
// Numbering, by world (level designers pick by it):
//   CLAY-ROCK  1-16   rust and ochre sandstone, banded, dust on the tops
//   WILD-CLAY 17-32   rounded brown stone under moss
//   SNOW-CLAY 33-48   fractured blue stone with snow on the tops
//   ODD-CLAY  49-58   candy rock, gumdrops and teal crystals
// Within each of the first three worlds the same sixteen shapes in the world's own cut:
//   +1 pebble pile 56x40      +2 boulder 64x56           +3 split boulder 104x80
//   +4 boulder 144x120        +5 table rock 208x144      +6 slab 128x48
//   +7 long slab 256x72       +8 spire 56x144            +9 tall spire 88x240
//   +10 overhang 192x112      +11 wide overhang 256x160  +12 cluster 160x104
//   +13 ledge 128x96          +14 wide ledge 256x96      +15 arch 224x144
//   +16 crag 176x224
// (add the number to 0, 16 or 32). ODD-CLAY: 49 gumdrop 64x56, 50 swirl boulder 112x96,
// 51 candy slab 160x56, 52 crystal 56x96, 53 crystal cluster 128x120, 54 big crystal cluster
// 208x192, 55 crystal spire 72x240, 56 candy ledge 128x96, 57 wide candy ledge 256x96,
// 58 candy crag with crystals 240x176.
//
// Ledges (13, 14, 29, 30, 45, 46, 56, 57) are 96 px tall like the floors and carry the same
// surface 24 px below their top: placed with their centre 48 px above a floor's handle line
// (unrotated) their tops run level with the floor's.
#include <algorithm>
#include <cmath>
#include <vector>

#include "../registry.h"
#include "scenery_kit.h"

namespace scen {
namespace {

enum class Shape {
  kPebbles,
  kBoulder,
  kSplit,
  kTable,
  kSlab,
  kSpire,
  kOverhang,
  kCluster,
  kLedge,
  kArch,
  kCrag,
  kGumdrop,
  kSwirl,
  kCrystal,
  kCrystals,
};

struct RockDef {
  Shape shape;
  int w, h;
};

const RockDef kTerrainSet[16] = {
    {Shape::kPebbles, 56, 40},    {Shape::kBoulder, 64, 56},    {Shape::kSplit, 104, 80},
    {Shape::kBoulder, 144, 120},  {Shape::kTable, 208, 144},    {Shape::kSlab, 128, 48},
    {Shape::kSlab, 256, 72},      {Shape::kSpire, 56, 144},     {Shape::kSpire, 88, 240},
    {Shape::kOverhang, 192, 112}, {Shape::kOverhang, 256, 160}, {Shape::kCluster, 160, 104},
    {Shape::kLedge, 128, 96},     {Shape::kLedge, 256, 96},     {Shape::kArch, 224, 144},
    {Shape::kCrag, 176, 224},
};

const RockDef kOddSet[10] = {
    {Shape::kGumdrop, 64, 56},  {Shape::kSwirl, 112, 96},     {Shape::kSlab, 160, 56},
    {Shape::kCrystal, 56, 96},  {Shape::kCrystals, 128, 120}, {Shape::kCrystals, 208, 192},
    {Shape::kCrystal, 72, 240}, {Shape::kLedge, 128, 96},     {Shape::kLedge, 256, 96},
    {Shape::kCrag, 240, 176},
};

// How a world cuts its stone.
struct Cut {
  World world;
  bool smooth;   // curved outlines (else straight facets)
  double rough;  // outline jitter
  int corners;   // points around a boulder
  StoneLook look;
};

const Cut kCuts[4] = {
    {kClay, false, 0.16, 15, TerrainStone(kClay)},
    {kWild, true, 0.12, 11, TerrainStone(kWild)},
    {kSnow, false, 0.2, 11, TerrainStone(kSnow)},
    {kOdd, true, 0.05, 12, TerrainStone(kOdd)},
};

// One rock being drawn: its picture, its cut and a seed of its own.
struct Rock {
  Pic& pic;
  const Cut& cut;
  uint32_t seed;
  double w, h;

  Relief Rel(double size) const {
    Relief r;
    r.bevel = std::clamp(size * 0.32, 4.0, 36.0);
    r.bump = cut.smooth ? 0.8 : 1.2;
    r.grain = 7;
    r.seed = seed;
    r.facets = cut.smooth ? 0 : cut.world == kSnow ? 0.25 : 0.4;
    r.facetPx = std::clamp(size * 0.22, 8.0, 26.0);
    return r;
  }
  StoneLook Look(double lift = 0) const {
    StoneLook k = cut.look;
    k.seed = seed;
    k.lift = lift;
    k.strataTilt = (static_cast<int>(seed % 5) - 2) * 0.04;
    return k;
  }
  // A layer kept clear of the picture's edges (smooth outlines swing out past their points).
  void Layer(const PathFn& path, const Relief& relief, const Material& m, double outline = 1.5) {
    pic.Layer(Fitted(path, 2, 2, w - 2, h - 2), relief, m, outline);
  }
  // A stone body along the outline points, drawn as one layer.
  void Body(const std::vector<Pt>& pts, double size, double lift = 0, double outline = 1.5) {
    Layer([&](cairo_t* cr) { ClosedPath(cr, pts, cut.smooth); }, Rel(size), Stone(Look(lift)),
          outline);
  }
  std::vector<Pt> Blob(double cx, double cy, double rx, double ry, uint32_t s,
                       double squash = 0.5) const {
    const int n = std::max(7, static_cast<int>(cut.corners * std::sqrt(std::max(rx, ry) / 40)));
    return BlobPoints(cx, cy, rx, ry, n, cut.rough, s, squash);
  }
};

// ---- the shapes ----

void Pebbles(Rock& r) {
  draw::Rng rng(r.seed);
  const struct {
    double x, y, rx, ry;
  } stones[4] = {{0.3, 0.62, 0.24, 0.3},
                 {0.7, 0.6, 0.26, 0.34},
                 {0.5, 0.4, 0.26, 0.32},
                 {0.18, 0.8, 0.14, 0.16}};
  for (const auto& s : stones)
    r.Body(r.Blob(s.x * r.w, s.y * r.h, s.rx * r.w, s.ry * r.h, rng.Next(), 0.3), s.rx * r.w * 2,
           rng.Uniform(-0.08, 0.05), 1.2);
}

void Boulder(Rock& r) {
  r.Body(r.Blob(r.w / 2, r.h / 2, r.w / 2 - 2, r.h / 2 - 2, r.seed, 0.55), std::min(r.w, r.h));
}

// Two halves of one boulder fallen a little apart.
void Split(Rock& r) {
  const std::vector<Pt> all = r.Blob(r.w / 2, r.h / 2, r.w / 2 - 6, r.h / 2 - 2, r.seed, 0.5);
  std::vector<Pt> left, right;
  const double cut = r.w * 0.48;
  for (const Pt& p : all) {
    if (p.x <= cut + 4) left.push_back({std::min(p.x, cut) - 3, p.y});
    if (p.x >= cut - 4) right.push_back({std::max(p.x, cut) + 3, p.y});
  }
  auto crack = [&](std::vector<Pt>& half, double dx) {  // a jagged fracture face
    for (int i = 0; i < 4; ++i)
      half.push_back({cut + dx + (i % 2 ? 3 : -2), r.h * (0.2 + 0.2 * i)});
  };
  crack(left, -3);
  std::sort(left.begin(), left.end(), [&](Pt a, Pt b) {
    return std::atan2(a.y - r.h / 2, a.x - r.w * 0.3) < std::atan2(b.y - r.h / 2, b.x - r.w * 0.3);
  });
  crack(right, 3);
  std::sort(right.begin(), right.end(), [&](Pt a, Pt b) {
    return std::atan2(a.y - r.h / 2, a.x - r.w * 0.7) < std::atan2(b.y - r.h / 2, b.x - r.w * 0.7);
  });
  r.Body(right, r.h, -0.06);
  for (Pt& p : left) p.x -= 2, p.y -= 1;
  r.Body(left, r.h);
}

// A mesa block: a flat top, steep banded sides and a skirt of scree at the foot.
void Table(Rock& r) {
  draw::Rng rng(r.seed);
  std::vector<Pt> pts;
  const double top = r.h * 0.08, foot = r.h - 2;
  pts.push_back({r.w * 0.16, top + 4});
  for (int i = 1; i < 8; ++i)
    pts.push_back({r.w * (0.16 + 0.68 * i / 8), top + rng.Uniform(-2, 2)});
  pts.push_back({r.w * 0.84, top + 5});
  pts.push_back({r.w * 0.86, r.h * 0.45});
  pts.push_back({r.w * 0.93, r.h * 0.72});
  pts.push_back({r.w - 3, foot});
  pts.push_back({3, foot});
  pts.push_back({r.w * 0.08, r.h * 0.7});
  pts.push_back({r.w * 0.14, r.h * 0.42});
  r.Body(pts, r.h * 0.7);
}

void Slab(Rock& r) {
  draw::Rng rng(r.seed);
  const double tilt = r.h * 0.12 * (r.seed % 2 ? 1 : -1);
  std::vector<Pt> pts;
  const int n = 6;
  for (int i = 0; i <= n; ++i) {
    const double t = double(i) / n;
    pts.push_back(
        {r.w * (0.03 + 0.94 * t), r.h * 0.18 + tilt * (t - 0.5) + rng.Uniform(-1.5, 1.5)});
  }
  pts.push_back({r.w * 0.98, r.h * 0.55});
  for (int i = n; i >= 0; --i) {
    const double t = double(i) / n;
    pts.push_back(
        {r.w * (0.06 + 0.88 * t), r.h * 0.9 + tilt * (t - 0.5) * 0.6 + rng.Uniform(-2, 1)});
  }
  pts.push_back({r.w * 0.02, r.h * 0.5});
  r.Body(pts, r.h);
}

// A tall spire: a hoodoo with a cap stone (clay), a mossy pillar (wild), an ice-split fang (snow).
void Spire(Rock& r) {
  draw::Rng rng(r.seed);
  std::vector<Pt> pts;
  const int n = 7;
  const double base = r.w * 0.46, tip = r.cut.world == kSnow ? 0.04 : 0.2;
  for (int i = 0; i <= n; ++i) {  // right side, bottom to top
    const double t = double(i) / n, wv = base * (1 - t) + base * tip * t;
    const double waist = r.cut.world == kClay ? 1 - 0.25 * std::sin(draw::kPi * t) : 1;
    pts.push_back({r.w / 2 + wv * waist + rng.Uniform(-2, 2), r.h - 2 - t * (r.h * 0.9)});
  }
  for (int i = n; i >= 0; --i) {
    const double t = double(i) / n, wv = base * (1 - t) + base * tip * t;
    const double waist = r.cut.world == kClay ? 1 - 0.25 * std::sin(draw::kPi * t) : 1;
    pts.push_back({r.w / 2 - wv * waist + rng.Uniform(-2, 2), r.h - 2 - t * (r.h * 0.86)});
  }
  r.Body(pts, r.w);
  if (r.cut.world == kClay)  // the cap stone of the hoodoo
    r.Body(r.Blob(r.w / 2, r.h * 0.1, r.w * 0.42, r.h * 0.075, r.seed + 3, 0.4), r.w * 0.4, 0.06);
}

// A cliff that overhangs: a wide top over an undercut, standing on a narrower foot.
void Overhang(Rock& r) {
  draw::Rng rng(r.seed);
  const bool both = r.w > 200;  // the wide one overhangs on both sides
  const double lip = r.h * 0.42;
  std::vector<Pt> pts = {{r.w * 0.03, r.h * 0.2}};
  for (int i = 1; i < 7; ++i)
    pts.push_back(
        {r.w * (0.03 + 0.94 * i / 7), r.h * (0.1 + 0.05 * std::sin(i)) + rng.Uniform(-2, 2)});
  pts.push_back({r.w * 0.97, r.h * 0.22});
  pts.push_back({r.w * 0.95, lip});
  pts.push_back({r.w * 0.8, lip + r.h * 0.06});
  pts.push_back({r.w * 0.66, r.h * 0.62});
  pts.push_back({r.w * 0.64, r.h - 2});
  pts.push_back({both ? r.w * 0.34 : r.w * 0.08, r.h - 2});
  if (both) {
    pts.push_back({r.w * 0.33, r.h * 0.62});
    pts.push_back({r.w * 0.2, lip + r.h * 0.05});
    pts.push_back({r.w * 0.05, lip - r.h * 0.02});
  } else {
    pts.push_back({r.w * 0.05, r.h * 0.6});
  }
  r.Body(pts, r.h * 0.5);
}

void Cluster(Rock& r) {
  draw::Rng rng(r.seed);
  r.Body(r.Blob(r.w * 0.62, r.h * 0.4, r.w * 0.3, r.h * 0.36, rng.Next()), r.h * 0.6, -0.1);
  r.Body(r.Blob(r.w * 0.3, r.h * 0.56, r.w * 0.26, r.h * 0.38, rng.Next()), r.h * 0.6);
  r.Body(r.Blob(r.w * 0.72, r.h * 0.72, r.w * 0.22, r.h * 0.26, rng.Next()), r.h * 0.45, 0.04);
}

// A flat-topped block of ground: the floors' surface on top, cliff faces at the sides.
void Ledge(Rock& r) {
  draw::Rng rng(r.seed);
  const World w = r.cut.world;
  auto top = [&](double x) { return kSurfaceTop - SurfaceDetail(w, x); };
  std::vector<Pt> face;
  for (double x = 6; x <= r.w - 6; x += 2) face.push_back({x, top(x)});
  const std::vector<Pt> right = {{r.w - 2, kSurfaceTop + 8},
                                 {r.w - 4, r.h * 0.55},
                                 {r.w - 10, r.h * 0.8},
                                 {r.w * 0.8, r.h - 2}};
  const std::vector<Pt> left = {
      {r.w * 0.2, r.h - 2}, {10, r.h * 0.82}, {3, r.h * 0.5}, {2, kSurfaceTop + 8}};
  auto path = [&](cairo_t* cr) {
    cairo_move_to(cr, face[0].x, face[0].y);
    for (const Pt& p : face) cairo_line_to(cr, p.x, p.y);
    for (const Pt& p : right) cairo_line_to(cr, p.x, p.y);
    for (int i = 1; i < 6; ++i)
      cairo_line_to(cr, r.w * (0.8 - 0.6 * i / 6), r.h - 2 - rng.Uniform(0, 6));
    for (const Pt& p : left) cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
  };
  Relief rel = r.Rel(40);
  rel.bevel = 6;
  StoneLook look = r.Look();
  look.cover = 0;
  look.wrap.x = kJoinPeriod;
  r.Layer(path, rel, [&](const Sample& s) { return GroundAt(look, s, s.y - kSurfaceTop); });
}

// A rock arch: the opening is a real gap you can fly through.
void Arch(Rock& r) {
  const std::vector<Pt> blob = r.Blob(r.w / 2, r.h / 2, r.w / 2 - 2, r.h / 2 - 2, r.seed, 0.9);
  // The outer outline from the right foot over the top to the left foot: the blob's points
  // by falling angle (angle 0 points right, a quarter turn points down).
  const int n = static_cast<int>(blob.size());
  std::vector<Pt> pts;
  for (int i = static_cast<int>(0.12 * n); i >= static_cast<int>(std::ceil(0.38 * n)) - n; --i)
    pts.push_back(blob[((i % n) + n) % n]);
  auto path = [&](cairo_t* cr) {
    cairo_move_to(cr, r.w * 0.28, r.h - 2);
    cairo_curve_to(cr, r.w * 0.28, r.h * 0.3, r.w * 0.72, r.h * 0.28, r.w * 0.72, r.h - 2);
    cairo_line_to(cr, r.w * 0.86, r.h - 2);
    for (const Pt& p : pts) cairo_line_to(cr, p.x, p.y);
    cairo_line_to(cr, r.w * 0.14, r.h - 2);
    cairo_close_path(cr);
  };
  r.Layer(path, r.Rel(r.h * 0.4), Stone(r.Look()));
}

// A tall crag: a massif of three summits over broad shoulders.
void Crag(Rock& r) {
  draw::Rng rng(r.seed);
  // Summits and the saddles between them, left to right: (x, y) as fractions.
  const double ridge[][2] = {{0.04, 0.62}, {0.1, 0.4},   {0.2, 0.24},  {0.3, 0.2},
                             {0.38, 0.3},  {0.46, 0.08}, {0.56, 0.04}, {0.64, 0.22},
                             {0.72, 0.26}, {0.8, 0.16},  {0.88, 0.3},  {0.95, 0.5}};
  std::vector<Pt> pts = {{r.w * 0.03, r.h - 2}};
  for (const auto& p : ridge) pts.push_back({r.w * p[0], r.h * p[1] + rng.Uniform(-3, 3)});
  pts.push_back({r.w * 0.97, r.h * 0.78});
  pts.push_back({r.w * 0.96, r.h - 2});
  r.Body(pts, r.w * 0.6);
}

// ---- odd world: candy and crystals ----

Color Candy(const Sample& s, double cx, double cy, uint32_t seed) {
  const Ground& g = GroundOf(kOdd);
  const double a = std::atan2(s.y - cy, s.x - cx), rr = std::hypot(s.x - cx, s.y - cy);
  const double swirl = std::sin(a * 3 + rr * 0.12 + draw::Noise(s.x / 20, s.y / 20, seed) * 2);
  Color c = draw::Mix(g.mid, Hex(0xfff0a0), 0.55 * draw::Smooth(0.2, 0.5, swirl));
  c = Ramp({Scaled(c, 0.35), Scaled(c, 0.75), c, draw::Lighter(c, 0.45)}, s.light);
  return c;
}

void Gumdrop(Rock& r) {
  const std::vector<Pt> pts =
      BlobPoints(r.w / 2, r.h * 0.55, r.w / 2 - 2, r.h * 0.45 - 1, 14, 0.03, r.seed, 0.9);
  Relief rel = r.Rel(r.w);
  rel.bevel = r.w * 0.35;
  rel.bump = 0.3;
  r.Layer([&](cairo_t* cr) { ClosedPath(cr, pts, true); }, rel,
          [&](const Sample& s) {
            Color c = Ramp({Hex(0x2a6a70), Hex(0x30a8a0), Hex(0x40d0c0), Hex(0xc8fff4)}, s.light);
            if (draw::Noise(s.x * 0.7, s.y * 0.7, r.seed) > 0.88)
              c = draw::Lighter(c, 0.6);  // sugar
            return c;
          });
}

void Swirl(Rock& r) {
  const std::vector<Pt> pts = r.Blob(r.w / 2, r.h / 2, r.w / 2 - 2, r.h / 2 - 2, r.seed, 0.5);
  Relief rel = r.Rel(r.w);
  rel.bevel = r.w * 0.3;
  r.Layer([&](cairo_t* cr) { ClosedPath(cr, pts, true); }, rel,
          [&](const Sample& s) { return Candy(s, r.w * 0.45, r.h * 0.45, r.seed); });
}

// One crystal: a six-sided prism with a pointed tip, rising from (x, y) at `lean` radians,
// its three visible faces lit by their own normals.
void Crystal(cairo_t* cr, double x, double y, double len, double rad, double lean, Color base) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, lean);
  const double shoulder = -len + rad * 1.6;
  const double xs[4] = {-rad, -rad * 0.35, rad * 0.35, rad};
  const double nxs[3] = {-0.75, 0, 0.75};
  std::vector<Pt> outline = {{-rad, 0}, {-rad, shoulder}, {0, -len}, {rad, shoulder}, {rad, 0}};
  for (int f = 0; f < 3; ++f) {
    const double ca = std::cos(lean), sa = std::sin(lean);
    for (int part = 0; part < 2; ++part) {  // the body, then the tip
      const double ny = part == 0 ? 0 : -0.6, nx = nxs[f];
      const double nz = std::sqrt(std::max(0.05, 1 - nx * nx - ny * ny));
      const double wx = nx * ca - ny * sa, wy = nx * sa + ny * ca;  // normal in the picture
      const double light = draw::HouseLight(wx, wy, nz, 0.15);
      const Color c =
          Ramp({Scaled(base, 0.3), Scaled(base, 0.7), base, draw::Lighter(base, 0.7)}, light);
      if (part == 0)
        kit::Poly(cr, {{xs[f], 0}, {xs[f], shoulder}, {xs[f + 1], shoulder}, {xs[f + 1], 0}});
      else
        kit::Poly(cr, {{xs[f], shoulder}, {0, -len}, {xs[f + 1], shoulder}});
      kit::Flat(cr, c);
    }
  }
  cairo_move_to(cr, xs[1], 0), cairo_line_to(cr, xs[1], shoulder), cairo_line_to(cr, 0, -len);
  cairo_move_to(cr, xs[2], 0), cairo_line_to(cr, xs[2], shoulder), cairo_line_to(cr, 0, -len);
  kit::Line(cr, draw::Lighter(base, 0.5), 0.7);
  kit::Gloss(cr, -rad * 0.5, shoulder * 0.5, rad * 0.25, len * 0.2, 0.45);
  kit::Poly(cr, outline);
  draw::Set(cr, draw::Darker(base, 0.4));
  cairo_set_line_width(cr, 1.5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_restore(cr);
}

const Color kCrystalColors[3] = {Hex(0x40d0c0), Hex(0x9060e0), Hex(0xf070b0)};

void OneCrystal(Rock& r) {
  const Color base = kCrystalColors[r.seed % 3];
  Relief rel = r.Rel(r.w);
  r.Layer(
      [&](cairo_t* cr) { kit::Ellipse(cr, r.w / 2, r.h - r.w * 0.16, r.w / 2 - 2, r.w * 0.15); },
      rel, [&](const Sample& s) { return Candy(s, r.w / 2, r.h, r.seed); });
  Crystal(r.pic.cr(), r.w / 2, r.h - r.w * 0.2, r.h - r.w * 0.22 - 3, r.w * 0.3, 0, base);
}

void Crystals(Rock& r) {
  draw::Rng rng(r.seed);
  const double s = r.h / 120;
  // A candy base with crystals standing out of it, the tallest at the back.
  const std::vector<Pt> base = r.Blob(r.w / 2, r.h * 0.8, r.w / 2 - 2, r.h * 0.19, r.seed, 0.7);
  const struct {
    double x, len, rad, lean;
  } xs[5] = {{0.55, 0.72, 0.09, 0.12},
             {0.35, 0.6, 0.08, -0.33},
             {0.7, 0.48, 0.07, 0.5},
             {0.25, 0.32, 0.06, -0.55},
             {0.5, 0.36, 0.06, -0.05}};
  for (int i = 0; i < 5; ++i) {
    const auto& c = xs[i];
    Crystal(r.pic.cr(), r.w * c.x, r.h * 0.78, r.h * c.len, r.w * c.rad * (1 + 0.1 * s), c.lean,
            kCrystalColors[(r.seed + i) % 3]);
  }
  Relief rel = r.Rel(r.h * 0.3);
  r.Layer([&](cairo_t* cr) { ClosedPath(cr, base, true); }, rel,
          [&](const Sample& sm) { return Candy(sm, r.w / 2, r.h, r.seed); });
}

void OddCrag(Rock& r) {
  Crag(r);
  Crystal(r.pic.cr(), r.w * 0.3, r.h * 0.6, r.h * 0.4, r.w * 0.06, -0.4, kCrystalColors[0]);
  Crystal(r.pic.cr(), r.w * 0.62, r.h * 0.5, r.h * 0.3, r.w * 0.05, 0.3, kCrystalColors[1]);
}

void DrawRock(Rock& r, Shape shape) {
  switch (shape) {
    case Shape::kPebbles:
      return Pebbles(r);
    case Shape::kBoulder:
      return Boulder(r);
    case Shape::kSplit:
      return Split(r);
    case Shape::kTable:
      return Table(r);
    case Shape::kSlab:
      return Slab(r);
    case Shape::kSpire:
      return Spire(r);
    case Shape::kOverhang:
      return Overhang(r);
    case Shape::kCluster:
      return Cluster(r);
    case Shape::kLedge:
      return Ledge(r);
    case Shape::kArch:
      return Arch(r);
    case Shape::kCrag:
      return r.cut.world == kOdd ? OddCrag(r) : Crag(r);
    case Shape::kGumdrop:
      return Gumdrop(r);
    case Shape::kSwirl:
      return Swirl(r);
    case Shape::kCrystal:
      return OneCrystal(r);
    case Shape::kCrystals:
      return Crystals(r);
  }
}

// Rocks first..last (1-based) of the manifest.
void WriteRocks(gen::Out& out, int first, int last) {
  const GPicture& e = Picture(::Pic::kRock);
  for (int n = first; n <= std::min(last, CountN(e)); ++n) {
    const int world = std::min(3, (n - 1) / 16);
    const RockDef& def = world < 3 ? kTerrainSet[(n - 1) % 16] : kOddSet[std::min(9, n - 49)];
    Pic pic(def.w, def.h);
    Rock rock{pic, kCuts[world], 1000u + 37u * n, double(def.w), double(def.h)};
    DrawRock(rock, def.shape);
    Write(out, e, n, 1, pic.Finish());
  }
}

void GenRocksA(gen::Out& out) { WriteRocks(out, 1, 29); }
void GenRocksB(gen::Out& out) { WriteRocks(out, 30, 58); }

}  // namespace

QEX_FAMILY("rocks_a", GenRocksA);
QEX_FAMILY("rocks_b", GenRocksB);

}  // namespace scen
