// The bosses of the first two worlds, built as height fields (lit and outlined by surface.h)
// with each damage stage its own picture:
// - the rock fortress (360x260, handle at the middle of its bottom edge): a clay rock under a
//   walled courtyard, a metal keep with the round bastion its swinging gun sits on at
//   (190, 45), and two watch towers; stages 1-3 show it whole, holed and burning, wrecked. The
//   holes lie where the game lets the smoke of each stage rise;
// - its hangar (180x360, handle at the top-left): a hall whose roof (a picture of its own,
//   drawn over the fighter that is lowered out of it) ends at y 176, a launch deck below it
//   down which the fighter leaves from (85, 200), and a girder reaching right under the
//   fortress; roof and hall break open stage by stage;
// - the fighter it launches (60x84, nose down, exhaust at the top);
// - the leaf giant (320x270, handle at the middle of its bottom edge): a bark giant with a
//   crown of leaves and a glowing face, its right shoulder a seat for the launcher at
//   (240, 40); stages 1-4 tear its leaves, burn its bark and put out an eye;
// - the launcher (60x151 cells, handle at the top-left): a seed pod whose flower mouth at the
//   bottom throws the leaves, frames 0-3 whole to split open;
// - the four leaves it throws, the vine stalk's three segments (19x70, handle at the bottom
//   middle, 0 the top one) and the vine hand (100x120, hanging from (48, 1)), frames 0-3 open
//   to closed.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "../families.h"
#include "../registry.h"
#include "manifest_out.h"
#include "mesh.h"
#include "rock.h"

namespace gen {
namespace {

using art::FieldPoint;
using art::Outline;
using art::RockLook;
using art::V3;
using draw::Color;
using draw::Hex;
using draw::Smooth;
using kit::Pt;

// CLAY-ROCK.
const Color kClayDark = Hex(0x5a2a1a);
const Color kClay = Hex(0x8c4a2a);
const Color kClayLight = Hex(0xc07040);
const Color kOchre = Hex(0xe0a060);
const Color kMetal = Hex(0xa0a0b0);
const Color kMetalDark = Hex(0x6a6a78);
const Color kRust = Hex(0x8c3020);
const Color kAccent = Hex(0xffcf40);
// WILD-CLAY.
const Color kWoodDark = Hex(0x3a2614);
const Color kWood = Hex(0x6a4424);
const Color kLeafDark = Hex(0x2e6b2a);
const Color kLeaf = Hex(0x78b040);
const Color kDeep = Hex(0x1f5a3a);
const Color kRed = Hex(0xc03020);
const Color kYellow = Hex(0xf0c020);
const Color kBlue = Hex(0x2080e0);
const Color kPink = Hex(0xff7aa0);
// Fire and soot, shared by every wound.
const Color kSoot = Hex(0x1a1210);
const Color kEmber = Hex(0xff7020);
const Color kFlame = Hex(0xffd060);

// ---------------------------------------------------------------------------------------------
// Building blocks of a relief: each piece answers for a point whether it covers it and how
// high; where pieces overlap the highest one shows.

struct Relief {
  FieldPoint top;
  void Add(const FieldPoint& p) {
    if (p.inside && (!top.inside || p.h > top.h)) top = p;
  }
};

FieldPoint Piece(double h, Color base, int part, float gloss = 0.1f) {
  FieldPoint p;
  p.inside = true;
  p.h = h;
  p.base = base;
  p.part = part;
  p.gloss = gloss;
  return p;
}

// The length of (dx, dy) (std::hypot's care for huge values costs time nobody needs here).
double Len(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

// How far out a point lies in an ellipse: 0 in the middle, 1 on the rim.
double Ell(double x, double y, double cx, double cy, double rx, double ry) {
  return Len((x - cx) / rx, (y - cy) / ry);
}
// The height of a dome of radius 1 at that distance (0 outside).
double DomeAt(double d) { return std::sqrt(std::max(0.0, 1 - d * d)); }

double SegDist(double x, double y, Pt a, Pt b, double* along = nullptr) {
  const double vx = b.x - a.x, vy = b.y - a.y, len2 = std::max(1e-9, vx * vx + vy * vy);
  const double t = std::clamp(((x - a.x) * vx + (y - a.y) * vy) / len2, 0.0, 1.0);
  if (along != nullptr) *along = t;
  return Len(x - a.x - vx * t, y - a.y - vy * t);
}

// Signed distance to a rounded rectangle centred at (cx, cy) with half sizes hw, hh.
double BoxDist(double x, double y, double cx, double cy, double hw, double hh, double r) {
  const double qx = std::fabs(x - cx) - hw + r, qy = std::fabs(y - cy) - hh + r;
  return Len(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
}

// A flat-topped slab of height h inside a shape (signed distance d, negative inside) whose
// edge falls away over `bevel` pixels.
double Bevel(double d, double h, double bevel) { return h - bevel * (1 - Smooth(0, -bevel, d)); }

// A rounded tube (a pipe, a root, a finger) of radius r along a to b, lying at height base.
bool Tube(double x, double y, Pt a, Pt b, double r, double base, double* h) {
  const double d = SegDist(x, y, a, b);
  if (d >= r) return false;
  *h = base + r * DomeAt(d / r);
  return true;
}

// A wound of a damage stage: it shows from `stage` on.
struct Wound {
  int stage;
  double x, y, r;
};

// Breaches the damage has torn: a torn, raised lip round a deep dark hole with embers glowing
// in its floor, and soot blown out round about.
void Burn(FieldPoint* p, double x, double y, int stage, const std::vector<Wound>& wounds,
          uint32_t seed) {
  for (const Wound& w : wounds) {
    if (stage < w.stage) continue;
    const double reach = Len(x - w.x, y - w.y) / w.r;
    if (reach > 2.6) continue;  // beyond the soot, however ragged the rim
    const double t = reach + (draw::Fbm(x * 0.18, y * 0.18, 2, seed) - 0.5) * 0.7;
    if (t < 0.62) {
      const double ember = draw::Noise(x * 0.7, y * 0.7, seed + 1);
      p->h -= 9 * (1 - t / 0.62) + 2;
      p->part = 90;
      p->gloss = 0;
      p->emissive = ember > 0.74 || t < 0.14;
      p->base = t < 0.14 ? Hex(0xc04010)
                         : (ember > 0.74 ? draw::Mix(kEmber, kFlame, (ember - 0.74) * 3)
                                         : draw::Mix(Hex(0x120c0a), Hex(0x3a1c12), ember));
    } else if (t < 1) {
      p->h += 1.8 * (1 - std::fabs(t - 0.8) / 0.2);
      p->base = draw::Mix(p->base, Hex(0x2a2220), 0.55);
    } else if (t < 2.2) {
      const double soot =
          0.78 * (1 - Smooth(1, 2.2, t)) * (0.6 + 0.4 * draw::Noise(x * 0.3, y * 0.3, seed + 2));
      p->base = draw::Mix(p->base, kSoot, soot);
    }
  }
}

// Rivets round a shape: bright dots where the distance to its edge is `in` and the position
// along it (s) passes a multiple of `every`.
bool Rivet(double d, double s, double in, double every) {
  return std::fabs(d + in) < 1.3 && std::fmod(std::fabs(s) + 1000 * every, every) < 2.2;
}

void Crack(cairo_t* cr, const std::vector<Pt>& line, double w = 1.3) {
  for (size_t k = 0; k < line.size(); ++k)
    k == 0 ? cairo_move_to(cr, line[k].x, line[k].y) : cairo_line_to(cr, line[k].x, line[k].y);
  kit::Line(cr, kSoot, w);
}

struct StagedCrack {
  int stage;
  std::vector<Pt> line;
};
void Cracks(cairo_t* cr, int stage, const std::vector<StagedCrack>& cracks) {
  for (const StagedCrack& c : cracks)
    if (stage >= c.stage) Crack(cr, c.line);
}

// The glow of the fires in the biggest holes (over the picture, not solid).
void Flames(cairo_t* cr, int stage, const std::vector<Wound>& wounds) {
  for (const Wound& w : wounds) {
    if (stage < w.stage || w.r < 12) continue;
    kit::Halo(cr, w.x, w.y, w.r * 0.95, kEmber, 0.3);
  }
}

gen::Rgba Relieved(int w, int h, const art::Field& field,
                   const std::function<void(cairo_t*)>& over = nullptr, int ss = 1) {
  return kit::Paint(w, h, [&](cairo_t* cr) {
    art::DrawField(cr, field, {}, ss);
    if (over) over(cr);
  });
}

// A picture with a damage stage per number: its relief at the stage, then the cracks, the
// glow of the fires in its wounds and whatever else is painted over it.
struct Staged {
  int w, h;
  FieldPoint (*relief)(double x, double y, int stage);
  const std::vector<StagedCrack>* cracks = nullptr;
  const std::vector<Wound>* wounds = nullptr;
  void (*over)(cairo_t* cr, int stage) = nullptr;
};

art::Art StagedSingles(Pic pic, const Staged& s) {
  return art::Singles(pic, [s](int n) {
    const int stage = n - 1;
    return Relieved(
        s.w, s.h, [&](double x, double y) { return s.relief(x, y, stage); },
        [&](cairo_t* cr) {
          if (s.over) s.over(cr, stage);
          if (s.cracks) Cracks(cr, stage, *s.cracks);
          if (s.wounds) Flames(cr, stage, *s.wounds);
        });
  });
}

// ---------------------------------------------------------------------------------------------
// The rock fortress, 360x260.

constexpr int kFortW = 360, kFortH = 260;
const Pt kGunMount = {190, 45};
const Pt kCourt = {186, 122};
constexpr double kCourtRx = 126, kCourtRy = 86;
const Pt kTowers[2] = {{64, 120}, {306, 122}};
constexpr double kTowerR[2] = {31, 29};
const Pt kGuns[2] = {{122, 176}, {252, 178}};  // the small turrets on the courtyard

const std::vector<Wound> kFortWounds = {
    {1, 36, 26, 13},  {1, 334, 104, 12}, {1, 148, 66, 8},   {1, 236, 124, 9},  {1, 100, 196, 8},
    {2, 34, 126, 13}, {2, 136, 212, 14}, {2, 276, 206, 14}, {2, 296, 184, 10}, {2, 320, 30, 13},
    {2, 206, 98, 14}, {2, 60, 112, 12},  {2, 246, 62, 8},   {2, 170, 158, 8}};
const std::vector<StagedCrack> kFortCracks = {
    {1, {{148, 66}, {139, 55}, {143, 46}}},    {1, {{236, 124}, {247, 132}, {253, 128}}},
    {1, {{36, 26}, {50, 38}, {58, 37}}},       {2, {{206, 98}, {220, 86}, {232, 88}}},
    {2, {{206, 98}, {196, 114}, {199, 128}}},  {2, {{136, 212}, {151, 202}, {159, 206}}},
    {2, {{276, 206}, {264, 190}, {268, 180}}}, {2, {{60, 112}, {50, 130}}}};

RockLook FortRock(uint32_t seed) {
  return {kClayDark, kClay, kClayLight, kOchre, 0.2, 1.1, 7, seed};
}
RockLook WallStone() {
  return {Hex(0x45414f), kMetalDark, Hex(0x8a8a98), kRust, 0.3, 0.45, 4, 1102};
}

// The rock the fortress is built into: a broad lump with crags rising at its corners and
// sides.
void FortRockAt(Relief* r, double x, double y) {
  struct Crag {
    Outline o;
    double h;
  };
  static const std::vector<Crag> crags = [] {
    std::vector<Crag> out = {
        {{180, 140, 172, 112, 0.1, 8, 1103}, 26}, {{40, 34, 34, 30, 0.22, 5, 1110}, 44},
        {{320, 36, 32, 30, 0.22, 5, 1111}, 42},   {{30, 124, 26, 34, 0.2, 4, 1112}, 36},
        {{336, 104, 22, 32, 0.2, 4, 1113}, 36},   {{134, 220, 36, 26, 0.2, 5, 1114}, 32},
        {{278, 208, 32, 26, 0.2, 5, 1115}, 32},   {{214, 232, 28, 20, 0.2, 4, 1116}, 28},
        {{76, 62, 40, 30, 0.2, 5, 1117}, 34},     {{288, 64, 40, 30, 0.2, 5, 1118}, 34}};
    for (Crag& c : out) c.o = art::FitIn(c.o, 2, 2, kFortW - 2, kFortH - 2);
    return out;
  }();
  // One rock: the crags melt into the lump where they meet.
  static const RockLook look = FortRock(1120);
  double e = 0;
  FieldPoint best;
  for (const Crag& c : crags) {
    if (std::fabs(x - c.o.cx) > c.o.rx * 1.6 || std::fabs(y - c.o.cy) > c.o.ry * 1.6) continue;
    const FieldPoint p = art::Boulder(c.o, look, {}, c.h, x, y);
    if (!p.inside) continue;
    e += std::exp(0.3 * p.h);
    best = p;
  }
  if (!best.inside) return;
  best.h = std::log(e) / 0.3;
  best.part = 0;
  r->Add(best);
}

// The curtain wall round the courtyard, merlons along its top, and the courtyard's plated floor.
void Courtyard(Relief* r, double x, double y) {
  const double e = Ell(x, y, kCourt.x, kCourt.y, kCourtRx, kCourtRy);
  if (e >= 1) return;
  if (e > 0.86) {
    const double a =
        std::atan2((y - kCourt.y) / kCourtRy, (x - kCourt.x) / kCourtRx) * 180 / draw::kPi + 360;
    const bool merlon = std::fmod(a, 11.25) < 6.5 && e > 0.9;
    Color c = art::StoneAt(WallStone(), x, y);
    if (std::fmod(a, 11.25) < 0.8) c = draw::Darker(c, 0.6);
    r->Add(Piece(46 + (merlon ? 5 : 0) - 3 * Smooth(0.93, 1, e), c, 1, 0.05f));
    return;
  }
  // Deck plates with seams, rust creeping in from the wall.
  const bool seam = std::fmod(x + 4, 24) < 1.2 || std::fmod(y + 10, 24) < 1.2;
  Color c = seam ? Hex(0x4c4a58)
                 : draw::Mix(kMetalDark, Hex(0x7a7888), draw::Fbm(x / 30, y / 30, 3, 1105));
  c = draw::Mix(c, kRust, 0.7 * Smooth(0.6, 0.86, e) * draw::Fbm(x / 12, y / 12, 3, 1106));
  r->Add(Piece(38, c, 2, 0.2f));
}

// The bolted ring a gun turns on.
Color GunRing(double x, double y, Pt at, double b, double r) {
  const double a = std::atan2(y - at.y, x - at.x) * 180 / draw::kPi + 360;
  if (b > r * 0.62 && b < r * 0.75 && std::fmod(a, 30) < 5) return Hex(0xd0d0dc);
  if (b < r * 0.62) return Hex(0x50505e);
  return b > r * 0.86 ? kMetalDark : kMetal;
}

// The keep in the middle: a bevelled armour block with the gun's round bastion on its back,
// red gun slits along its front and a yellow-striped blast door below it.
void Keep(Relief* r, double x, double y) {
  const double d = BoxDist(x, y, 190, 96, 62, 42, 16);
  if (d < 0) {
    Color c = draw::Mix(kMetal, Hex(0x8a8a9c), draw::Fbm(x / 20, y / 20, 3, 1107));
    if (std::fabs(x - 190) < 1 || std::fabs(y - 98) < 0.8) c = kMetalDark;  // plate seams
    if (std::fabs(x - 190 + (y - 96) * 0.8 - 30) < 5) c = draw::Mix(c, kRust, 0.75);
    if (Rivet(d, x + y, 5, 9)) c = Hex(0xd0d0dc);
    FieldPoint p = Piece(Bevel(d, 62, 7), c, 3, 0.35f);
    if (y > 127 && y < 132 && std::fmod(x - 140, 18) < 10 && x > 140 && x < 240 && d < -3) {
      p.base = Hex(0xff4828);  // gun slits glowing in the front face
      p.emissive = true;
    }
    r->Add(p);
  }
  const double b = Len(x - kGunMount.x, y - kGunMount.y);
  if (b < 36)
    r->Add(
        Piece(Bevel(b - 36, 68, 5) + (b < 27 ? 1.5 : 0), GunRing(x, y, kGunMount, b, 36), 4, 0.4f));
  const double g = BoxDist(x, y, 190, 196, 34, 15, 6);
  if (g < 0) {
    const bool stripe = g > -5 && std::fmod(x + y + 200, 10) < 5;
    Color c = stripe ? kAccent : (std::fabs(x - 190) < 1 ? Hex(0x30303a) : Hex(0x5a5866));
    r->Add(Piece(Bevel(g, 44, 3), c, 5, 0.25f));
  }
}

// A watch tower on the wall: a round wall with lit windows under a domed cap with a beacon.
void Tower(Relief* r, double x, double y, Pt at, double radius) {
  const double d = Len(x - at.x, y - at.y) / radius;
  if (d >= 1) return;
  const double a = std::atan2(y - at.y, x - at.x) * 180 / draw::kPi + 360;
  Color c = draw::Mix(kMetal, kMetalDark, Smooth(0.6, 1, d));
  if (d > 0.82) c = draw::Mix(c, kRust, 0.55);
  FieldPoint p = Piece(56 + 16 * DomeAt(d) * Smooth(1, 0.55, d) + (d < 0.55 ? 12 : 0), c, 6, 0.45f);
  if (d > 0.6 && d < 0.74 && std::fmod(a, 45) < 16) {
    p.base = kAccent;
    p.emissive = true;
  }
  if (d < 0.12) {
    p.base = Hex(0xff3020);
    p.emissive = true;
  }
  r->Add(p);
}

// A small turret on the courtyard: a dome on its ring with twin barrels pointing down.
void SmallGun(Relief* r, double x, double y, Pt at) {
  const double b = Len(x - at.x, y - at.y);
  if (b < 15) r->Add(Piece(44 + 8 * DomeAt(b / 15), b < 11 ? kMetal : kMetalDark, 9, 0.5f));
  for (double side : {-4.0, 4.0}) {
    double h;
    if (Tube(x, y, {at.x + side, at.y + 4}, {at.x + side, at.y + 26}, 2.6, 46, &h))
      r->Add(Piece(h, Hex(0x7c7c8a), 9, 0.6f));
  }
}

void Pipes(Relief* r, double x, double y) {
  const Pt runs[][2] = {{{92, 126}, {128, 114}},
                        {{278, 126}, {252, 116}},
                        {{90, 140}, {118, 168}},
                        {{280, 142}, {256, 170}}};
  for (const auto& run : runs) {
    double h;
    if (!Tube(x, y, run[0], run[1], 5.5, 40, &h)) continue;
    const double along = std::fmod(Len(x - run[0].x, y - run[0].y), 16);
    r->Add(Piece(h, along < 2 ? kMetalDark : Hex(0x8a6a58), 7, 0.5f));
  }
}

FieldPoint Fortress(double x, double y, int stage) {
  Relief r;
  FortRockAt(&r, x, y);
  if (!r.top.inside) return r.top;
  Courtyard(&r, x, y);
  Keep(&r, x, y);
  for (int i = 0; i < 2; ++i) Tower(&r, x, y, kTowers[i], kTowerR[i]);
  for (const Pt& g : kGuns) SmallGun(&r, x, y, g);
  Pipes(&r, x, y);
  Burn(&r.top, x, y, stage, kFortWounds, 1108);
  if (stage >= 2 && r.top.emissive && r.top.base.r > 0.9 && r.top.base.g > 0.7 &&
      draw::Noise(x / 6, y / 6, 1109) > 0.4) {
    r.top.emissive = false;  // the windows of a wrecked fortress go dark
    r.top.base = Hex(0x3a3a44);
  }
  return r.top;
}

const Staged kFortressPictures = {kFortW, kFortH, Fortress, &kFortCracks, &kFortWounds};

// ---------------------------------------------------------------------------------------------
// The hangar, 180x360: hall and roof.

constexpr int kHangarW = 180, kHangarH = 360;
constexpr double kBayX = 85, kRoofFront = 176;

const std::vector<Wound> kHallWounds = {{1, 50, 265, 12},  {1, 95, 115, 14},  {2, 50, 165, 11},
                                        {2, 100, 220, 12}, {2, 115, 325, 11}, {2, 150, 300, 8}};
const std::vector<Wound> kRoofHoles = {
    {1, 95, 115, 13}, {2, 50, 64, 13}, {2, 126, 40, 9}, {2, 52, 158, 10}};
const std::vector<StagedCrack> kHallCracks = {{1, {{50, 265}, {64, 282}, {60, 296}}},
                                              {2, {{100, 220}, {118, 236}}},
                                              {2, {{115, 325}, {98, 338}}}};

// The deck down which the fighters leave, with the walls beside it and the girder to the
// fortress.
FieldPoint Hall(double x, double y, int stage) {
  Relief r;
  const double outer = BoxDist(x, y, 87, 178, 78, 173, 14);
  if (outer < 0) {
    if (y < kRoofFront) {  // under the roof: the dark hall floor with its work lights
      const bool lamp =
          std::fmod(y, 40) < 4 && std::fabs(x - kBayX) > 30 && std::fabs(x - kBayX) < 36;
      FieldPoint p = Piece(6, lamp ? kAccent : Hex(0x34323c), 10, 0.1f);
      p.emissive = lamp;
      r.Add(p);
    } else if (std::fabs(x - kBayX) < 48) {  // the launch deck
      Color c = draw::Mix(Hex(0x5e5c6a), Hex(0x747282), draw::Fbm(x / 18, y / 18, 3, 1201));
      if (std::fmod(y, 30) < 1.2) c = Hex(0x403e4a);
      const bool dash = std::fabs(x - kBayX) < 2.5 && std::fmod(y, 22) < 11;
      const bool chevron = y > 318 && std::fmod(std::fabs(x - kBayX) + y, 14) < 7;
      if (dash || chevron) c = kAccent;
      FieldPoint p = Piece(8, c, 11, 0.2f);
      p.emissive = dash;
      r.Add(p);
    } else {  // the walls either side, rusting, with red lamps along their tops
      const double edge = std::min(std::fabs(std::fabs(x - kBayX) - 48), -outer);
      Color c = draw::Mix(kMetal, kMetalDark, draw::Fbm(x / 14, y / 14, 3, 1202));
      c = draw::Mix(c, kRust, 0.6 * Smooth(0.55, 0.7, draw::Fbm(x / 20, y / 24, 3, 1203)));
      FieldPoint p = Piece(10 + 14 * Smooth(0, 6, edge), c, 12, 0.35f);
      const double wx = x < kBayX ? 22 : 149;
      if (Len(x - wx, std::fmod(y - 180, 36) - 18) < 3.2) {
        p.base = Hex(0xff4030);
        p.emissive = true;
      }
      r.Add(p);
    }
  }
  // The girder under the fortress: two rails and the braces between them.
  if (x > 150 && y > 246 && y < 294) {
    const bool rail = y < 254 || y > 286;
    const double u = std::fmod(x - 150, 20);
    const bool brace =
        std::fabs(u - (y - 254) * 20 / 32) < 3 || std::fabs(u - (286 - y) * 20 / 32) < 3;
    if (rail || brace) r.Add(Piece(rail ? 16 : 13, rail ? kMetalDark : Hex(0x8a8a98), 13, 0.4f));
  }
  if (r.top.inside) Burn(&r.top, x, y, stage, kHallWounds, 1204);
  return r.top;
}

const Staged kHallPictures = {kHangarW, kHangarH, Hall, &kHallCracks, &kHallWounds};

// A barrel roof of ribbed plates over the hall, the door's striped lip along its front edge.
// Holes burnt through it open onto the hall below.
FieldPoint Roof(double x, double y, int stage) {
  FieldPoint p;
  const double u = (x - 87) / 76;
  if (std::fabs(u) >= 1 || y < 6 || y > kRoofFront) return p;
  for (const Wound& w : kRoofHoles) {
    if (stage < w.stage) continue;
    const double t = Len(x - w.x, y - w.y) / w.r;
    if (t + (draw::Noise(x * 0.4, y * 0.4, 1205) - 0.5) * 0.6 < 1) return p;
  }
  const double dish = Len(x - 120, y - 62);
  if (dish < 15) {  // a radar dish on the roof's shoulder
    const Color c = dish < 3 ? kAccent : (dish > 13 ? kMetalDark : Hex(0xc8c8d4));
    p = Piece(64 - 5 * DomeAt(dish / 13), c, 21, 0.6f);
    p.emissive = dish < 3;
    return p;
  }
  for (double vy : {34.0, 96.0}) {  // exhaust vents along the ridge
    const double v = BoxDist(x, y, 70, vy, 9, 12, 3);
    if (v < 0) {
      p = Piece(Bevel(v, 60, 2), std::fmod(y, 4) < 2 ? Hex(0x30303a) : kMetalDark, 22, 0.3f);
      return p;
    }
  }
  const double rib = std::fmod(y, 18) < 3 ? 2 : 0;
  Color c = draw::Mix(kMetal, Hex(0x8c8c9c), draw::Fbm(x / 16, y / 16, 3, 1206));
  c = draw::Mix(c, kRust, 0.5 * Smooth(0.6, 0.72, draw::Fbm(x / 22, y / 26, 3, 1207)));
  if (y > kRoofFront - 8) c = std::fmod(x + y, 12) < 6 ? kAccent : Hex(0x30303a);
  if (Len(x - 87, y - 150) < 3.5) c = Hex(0xff4030);
  p = Piece(28 + 26 * DomeAt(u) + rib, c, 20, 0.4f);
  p.emissive = Len(x - 87, y - 150) < 3.5;
  Burn(&p, x, y, stage, {{1, 95, 115, 22}, {2, 50, 64, 22}, {2, 126, 40, 16}, {2, 52, 158, 17}},
       1208);  // scorched round the holes
  return p;
}

const Staged kRoofPictures = {kHangarW, kHangarH, Roof};

// ---------------------------------------------------------------------------------------------
// The hangar's fighter, 60x84, nose down.

art::Mesh FighterModel() {
  art::Mesh m;
  const int hull = m.AddMaterial({kMetal, 0.5f, false, [](V3 p) {
                                    if (p.y > 4 && p.y < 8) return kRust;
                                    return p.y < -26 ? kMetalDark : kMetal;
                                  }});
  const int wing = m.AddMaterial({Hex(0x8a8a9a), 0.4f, false, [](V3 p) {
                                    return std::fabs(p.x) > 21 ? kRust : Hex(0x8a8a9a);
                                  }});
  const int canopy = m.AddMaterial({Hex(0xd04028), 0.9f, false, nullptr});
  const int glow = m.AddMaterial({Hex(0xffc050), 0, true, nullptr});
  const int lamp = m.AddMaterial({kAccent, 0, true, nullptr});
  const V3 y{0, 1, 0}, z{0, 0, 1};
  m.Lathe({0, 0, 0}, y, z, {{-32, 5}, {-26, 7}, {-12, 8.5}, {6, 8}, {20, 6}, {30, 3.2}, {36, 0}},
          22, hull, 0);
  m.Lathe({0, 0, 5.5}, y, z, {{2, 0}, {6, 3}, {14, 3.6}, {22, 2.4}, {25, 0}}, 16, canopy, 1);
  m.Sphere({0, -33, 0}, 3.6, 12, glow, 0);
  // Forward-swept wings with pods at their tips.
  const std::vector<Pt> wingR = {{6, -14}, {24, 2}, {27, 0}, {27, -8}, {8, -26}};
  for (double side : {-1.0, 1.0}) {
    m.Slab({0, 0, 0}, {side, 0, 0}, y, wingR, 2, wing, side > 0 ? 2 : 3);
    m.Lathe({side * 26, 0, 0}, y, z, {{-14, 0}, {-11, 2.6}, {6, 2.6}, {10, 0}}, 12, hull, 4);
    m.Sphere({side * 26, 9, 1.5}, 1.6, 8, lamp, 4);
  }
  return m;
}

gen::Rgba BossShip(int) {
  return kit::Paint(60, 84, [](cairo_t* cr) {
    kit::Halo(cr, 30, 7, 7, Hex(0xffb040), 0.45);
    kit::Halo(cr, 30, 7, 3, Hex(0xfff0c0), 0.4);
    art::DrawMesh(cr, FighterModel(), {art::RotX(-12), 30, 42});
  });
}

// ---------------------------------------------------------------------------------------------
// Leaves, shared by the giant's crown, the launcher, the vine and the thrown leaves.

struct LeafShape {
  Pt base;
  double angle, len, width;  // degrees, pixels
  Color color;
  double h;       // height of the leaf's base above the picture
  int burnt = 9;  // the stage from which it is burnt brown
  int lost = 9;   // the stage from which it is torn off
};

// A leaf seen from above: pointed at both ends, bulging along its midrib, curling up at its
// tip. Veins run out from the midrib.
bool LeafAt(const LeafShape& l, double x, double y, int stage, FieldPoint* out, int part) {
  if (stage >= l.lost) return false;
  const double bx = x - l.base.x, by = y - l.base.y;
  if (bx * bx + by * by >= l.len * l.len) return false;
  const double a = l.angle * draw::kPi / 180, c = std::cos(a), s = std::sin(a);
  const double u = (x - l.base.x) * c + (y - l.base.y) * s;
  const double v = -(x - l.base.x) * s + (y - l.base.y) * c;
  if (u <= 0 || u >= l.len) return false;
  const double t = u / l.len;
  const double half = l.width * std::pow(std::sin(draw::kPi * std::pow(t, 0.8)), 0.9);
  if (std::fabs(v) >= half) return false;
  const double q = std::fabs(v) / half;
  Color col = l.color;
  const double vein = std::fabs(std::fmod(u - std::fabs(v) * 0.9 + 100, 7) - 3.5);
  if (q < 0.08)
    col = draw::Darker(col, 0.7);
  else if (vein < 0.5 && q < 0.8)
    col = draw::Darker(col, 0.82);
  if (stage >= l.burnt) {
    col = draw::Mix(col, Hex(0x6a4020), 0.75);
    if (q > 0.6 && draw::Noise(x * 0.5, y * 0.5, 1301) > 0.55) return false;  // ragged edges
    col = draw::Mix(col, kSoot, 0.5 * Smooth(0.4, 1, q));
  }
  *out = Piece(l.h + 3 * (1 - q * q) + 5 * t * t, col, part, 0.25f);
  return true;
}

void AddLeaves(Relief* r, const std::vector<LeafShape>& leaves, double x, double y, int stage,
               int firstPart) {
  for (size_t i = 0; i < leaves.size(); ++i) {
    FieldPoint p;
    if (LeafAt(leaves[i], x, y, stage, &p, firstPart + static_cast<int>(i))) r->Add(p);
  }
}

// ---------------------------------------------------------------------------------------------
// The leaf giant, 320x270.

constexpr int kGiantW = 320, kGiantH = 270;
const Pt kHead = {160, 80};
const Pt kEyes[2] = {{137, 76}, {183, 76}};
constexpr double kMouthY = 106;

const std::vector<Wound> kGiantWounds = {
    {1, 200, 140, 10}, {1, 110, 136, 9},  {2, 150, 175, 12}, {2, 200, 112, 9}, {2, 120, 56, 7},
    {3, 90, 130, 12},  {3, 180, 230, 12}, {3, 158, 44, 8},   {3, 62, 198, 9},  {3, 238, 196, 8}};
const std::vector<StagedCrack> kGiantCracks = {
    {1, {{200, 140}, {214, 154}, {212, 168}}}, {2, {{150, 175}, {136, 192}, {140, 210}}},
    {2, {{120, 56}, {128, 64}, {126, 70}}},    {3, {{158, 44}, {170, 58}, {166, 64}}},
    {3, {{90, 130}, {74, 150}, {78, 166}}},    {3, {{180, 230}, {196, 246}}}};

// Bark: ridged lengthwise, with moss deep in the hollows.
Color BarkAt(double x, double y, uint32_t seed) {
  const double grain = draw::Fbm(x / 5, y / 26, 3, seed);
  Color c = draw::Mix(kWoodDark, Hex(0x8a5a30), Smooth(0.25, 0.75, grain));
  const double moss =
      Smooth(0.64, 0.74, draw::Fbm(x / 22, y / 22, 3, seed + 3)) * Smooth(0.5, 0.3, grain);
  return draw::Mix(c, kLeafDark, moss * 0.6);
}
double BarkRidges(double x, double y, uint32_t seed) {
  return 2.4 * (draw::Fbm(x / 4, y / 20, 3, seed + 5) - 0.5);
}

// The body: a bark torso under broad shoulders, the head between them, arms hanging down and
// roots trailing from its foot.
void GiantBody(Relief* r, double x, double y) {
  struct Blob {
    double cx, cy, rx, ry, h;
  };
  const Blob blobs[] = {{160, 176, 102, 74, 40},
                        {78, 134, 58, 40, 34},
                        {244, 132, 56, 40, 34},
                        {kHead.x, kHead.y, 56, 58, 54}};
  double e = 0;
  for (const Blob& b : blobs) {
    const double d = Ell(x, y, b.cx, b.cy, b.rx, b.ry);
    if (d < 1) e += std::exp(0.25 * b.h * DomeAt(d));
  }
  if (e > 0) {  // one trunk: the blobs melt into each other
    r->Add(Piece(std::log(e) / 0.25 + BarkRidges(x, y, 1401), BarkAt(x, y, 1402), 30, 0.08f));
  }
  const Pt arms[][3] = {{{48, 150}, {24, 196}, {32, 236}}, {{274, 150}, {296, 196}, {288, 236}}};
  for (const auto& arm : arms) {
    for (int k = 0; k < 2; ++k) {
      double h;
      if (Tube(x, y, arm[k], arm[k + 1], 17 - 3 * k, 10, &h))
        r->Add(Piece(h + BarkRidges(x, y, 1403), BarkAt(x, y, 1404), 31 + k, 0.08f));
    }
    for (int f = -1; f <= 1; ++f) {  // twig claws
      double h;
      const Pt tip{arm[2].x + f * 11, arm[2].y + 26 - std::abs(f) * 5};
      if (Tube(x, y, arm[2], tip, 5, 10, &h)) r->Add(Piece(h, Hex(0x7a5230), 33, 0.1f));
    }
  }
  const Pt roots[][2] = {{{118, 226}, {104, 264}},
                         {{146, 236}, {140, 266}},
                         {{206, 232}, {218, 264}},
                         {{236, 220}, {252, 256}}};
  for (const auto& root : roots) {
    double h;
    if (Tube(x, y, root[0], root[1], 9, 8, &h)) r->Add(Piece(h, BarkAt(x, y, 1405), 34, 0.08f));
  }
}

// The face: sunken glowing eyes under brows slanting down to the nose, a wide jagged mouth
// with thorn teeth and a glow inside. At the last stage the left eye is put out.
void GiantFace(FieldPoint* p, double x, double y, int stage) {
  if (Ell(x, y, kHead.x, kHead.y, 56, 58) > 0.95) return;
  for (int i = 0; i < 2; ++i) {
    const double side = i == 0 ? -1 : 1;
    const Pt e = kEyes[i];
    const double de = Len((x - e.x) / 1.3, y - e.y);
    p->h -= 10 * (1 - Smooth(0, 15, de));
    p->base = draw::Mix(p->base, kWoodDark, 0.6 * (1 - Smooth(6, 15, de)));
    const double browY = e.y - 13 + (x - e.x) * side * 0.4;
    p->h += 9 * (1 - Smooth(0, 5, std::fabs(y - browY))) * (1 - Smooth(13, 21, std::fabs(x - e.x)));
    if (de < 8.5) {
      const bool out = stage >= 3 && i == 0;
      p->base = out ? kSoot : draw::Mix(Hex(0xfff6b0), kYellow, Smooth(0, 8.5, de));
      p->emissive = !out;
      p->part = 40 + i;
      if (!out && std::fabs(x - e.x) < 1.4 && de < 7) p->base = Hex(0x301808);  // slit pupil
    }
  }
  const double nose = std::fabs(x - kHead.x);
  p->h += 7 * (1 - Smooth(0, 8, nose)) * Smooth(70, 82, y) * Smooth(98, 88, y);
  const double half = 13 * DomeAt(nose / 34);  // the mouth: widest in the middle
  const double jag = 2.2 * std::fabs(std::sin(x * 0.4));
  const double m = y - kMouthY;
  if (half > 0.5 && m > -half * 0.5 - jag && m < half * 0.5 + jag) {
    p->h -= 6;
    p->part = 42;
    const double edge = std::min(m + half * 0.5 + jag, half * 0.5 + jag - m);
    const bool tooth = edge < 3.2 && std::fmod(x + 300, 9) < 4.5;
    p->base =
        tooth ? Hex(0xe8d8a8) : draw::Mix(Hex(0xd06018), Hex(0x200a04), Smooth(0, 4, std::fabs(m)));
    p->emissive = !tooth;
  }
}

// A small deterministic hash for picking leaves to burn or tear off.
uint32_t Pick(uint32_t i, uint32_t salt) {
  uint32_t h = i * 2654435761u ^ salt * 40503u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return h ^ (h >> 15);
}

// A leaf length cut short where the leaf would reach past the top of the picture.
double Within(Pt base, double angle, double len) {
  const double up = -std::sin(angle * draw::kPi / 180);
  return up > 0.05 ? std::min(len, (base.y - 3) / up) : len;
}

std::vector<LeafShape> GiantLeaves() {
  std::vector<LeafShape> out;
  const Color greens[4] = {kLeafDark, kLeaf, kDeep, Hex(0x4e8c30)};
  auto add = [&](Pt base, double angle, double len, double width, double h) {
    const uint32_t i = static_cast<uint32_t>(out.size());
    const int burnt = Pick(i, 7) % 10 < 7 ? 1 + static_cast<int>(Pick(i, 8) % 3) : 9;
    const int lost = Pick(i, 9) % 10 < 3 ? 2 + static_cast<int>(Pick(i, 10) % 2) : 9;
    out.push_back({base, angle, len, width, greens[Pick(i, 11) % 4], h, burnt, lost});
  };
  // The crown: two rings of leaves fanning out round the top of the head and down its sides.
  for (int i = 0; i < 15; ++i) {
    const double a = 160 + i * 15.7, rad = a * draw::kPi / 180;
    const Pt base{kHead.x + std::cos(rad) * 40, kHead.y + std::sin(rad) * 42};
    add(base, a, Within(base, a, 52 - std::abs(i - 7) * 1.2), 15, 52 + (i % 2) * 3);
  }
  for (int i = 0; i < 9; ++i) {
    const double a = 200 + i * 17.5, rad = a * draw::kPi / 180;
    const Pt base{kHead.x + std::cos(rad) * 26, kHead.y + std::sin(rad) * 30};
    add(base, a, Within(base, a, 36), 11, 62 + (i % 2) * 2);
  }
  // Mantles over both shoulders, drooping outwards.
  for (int side = 0; side < 2; ++side) {
    const double s = side == 0 ? -1 : 1, cx = side == 0 ? 80 : 242;
    for (int i = 0; i < 7; ++i) {
      const double a = side == 0 ? 120 + i * 17 : 60 - i * 17;
      add({cx + s * (i * 3 - 6), 112 + i * 2.0}, a, 46 - i * 2, 13, 40 + (i % 2) * 3);
    }
  }
  // A skirt of leaves round the foot of the torso and a collar under the chin.
  for (int i = 0; i < 9; ++i)
    add({88 + i * 18.0, 226 + std::fabs(i - 4) * -3.0}, 90 + (i - 4) * 9, 34, 10, 42);
  for (int i = 0; i < 7; ++i) add({130 + i * 10.0, 128}, 62 + i * 9, 28, 8, 50);
  return out;
}

// Flowers in the crown in the jungle's parrot colours; burnt away at the last stage.
void CrownFlowers(cairo_t* cr, int stage) {
  struct Flower {
    Pt at;
    Color petals;
    int lost;
  };
  const Flower flowers[] = {{{116, 34}, kRed, 3},
                            {{206, 36}, kBlue, 3},
                            {{160, 16}, kYellow, 2},
                            {{90, 66}, kPink, 3},
                            {{232, 70}, kRed, 2}};
  for (const Flower& f : flowers) {
    if (stage >= f.lost) continue;
    for (int k = 0; k < 5; ++k) {
      const double a = (k * 72 - 90) * draw::kPi / 180;
      kit::Ellipse(cr, f.at.x + std::cos(a) * 6.5, f.at.y + std::sin(a) * 6.5, 5.5, 5.5);
      kit::Shade(cr, f.petals, 1.1);
    }
    kit::Ellipse(cr, f.at.x, f.at.y, 3.8, 3.8);
    kit::Shade(cr, f.petals.g > 0.7 && f.petals.r > 0.9 ? kRed : kYellow, 1.0);
  }
}

FieldPoint Giant(double x, double y, int stage) {
  static const std::vector<LeafShape> leaves = GiantLeaves();
  Relief r;
  GiantBody(&r, x, y);
  if (r.top.inside && r.top.part == 30) GiantFace(&r.top, x, y, stage);
  // The seat of the launcher on the right shoulder: a dark knot it grows from.
  if (r.top.inside && Len(x - 270, y - 62) < 20) r.top.base = kWoodDark;
  AddLeaves(&r, leaves, x, y, stage, 50);
  if (r.top.inside) Burn(&r.top, x, y, stage, kGiantWounds, 1406);
  return r.top;
}

const Staged kGiantPictures = {kGiantW, kGiantH, Giant, &kGiantCracks, &kGiantWounds, CrownFlowers};

// ---------------------------------------------------------------------------------------------
// The launcher, 60x151 cells: a striped seed pod under a woody cap, a flower mouth at its foot.

const std::vector<Wound> kPodWounds = {{1, 18, 108, 6}, {1, 36, 52, 5}, {2, 10, 45, 5},
                                       {2, 48, 118, 6}, {3, 40, 25, 5}, {3, 22, 124, 5},
                                       {3, 30, 86, 7}};
const std::vector<StagedCrack> kPodCracks = {{1, {{18, 108}, {26, 96}, {24, 88}}},
                                             {2, {{48, 118}, {40, 100}}},
                                             {3, {{30, 86}, {30, 60}, {34, 44}}}};

FieldPoint Pod(double x, double y, int stage) {
  Relief r;
  const double d = Ell(x, y, 30, 74, 25, 58);
  if (d < 1) {
    const double u = std::clamp((x - 30) / 25, -1.0, 1.0);
    const double ribs = 0.5 + 0.5 * std::cos(std::asin(u) * 7);
    Color c = draw::Mix(kDeep, kLeaf, 0.3 + 0.5 * ribs);
    if (ribs < 0.18) c = draw::Mix(kYellow, kLeaf, 0.3);  // yellow stripes in the grooves
    c = draw::Mix(c, Hex(0x3a2a10), stage * 0.12);
    r.Add(Piece(22 * DomeAt(d) + 2 * ribs, c, 60, 0.3f));
  }
  const double cap = Ell(x, y, 30, 16, 22, 12);
  if (cap < 1) r.Add(Piece(22 * DomeAt(cap) + 6, BarkAt(x, y, 1502), 61, 0.1f));
  const std::vector<LeafShape> collar = {{{20, 16}, 200, 22, 7, kLeafDark, 12, 3, 9},
                                         {{40, 16}, -20, 22, 7, kLeaf, 12, 2, 9},
                                         {{30, 10}, 270, 14, 6, kLeaf, 14, 1, 3}};
  AddLeaves(&r, collar, x, y, stage, 62);
  // Petals round the mouth, fewer as they are torn off.
  for (int k = 0; k < 6; ++k) {
    if (stage >= 2 && k % 2 == 1) continue;
    if (stage >= 3 && k == 2) continue;
    const double spread = (k - 2.5) / 2.5;
    const LeafShape petal{{30 + spread * 8, 128},
                          90 + spread * 62,
                          24,
                          8,
                          k % 2 ? kPink : draw::Mix(kPink, kRed, 0.5),
                          20,
                          3,
                          9};
    FieldPoint p;
    if (LeafAt(petal, x, y, stage, &p, 65 + k)) r.Add(p);
  }
  const double mouth = Ell(x, y, 30, 136, 9, 7);
  if (mouth < 1) {  // the throat, glowing with the next seed
    FieldPoint p = Piece(24 - 6 * DomeAt(mouth),
                         draw::Mix(kFlame, Hex(0x3a1008), Smooth(0.1, 1, mouth)), 72, 0);
    p.emissive = true;
    r.Add(p);
  }
  if (r.top.inside) Burn(&r.top, x, y, stage, kPodWounds, 1503);
  return r.top;
}

void PodFrame(cairo_t* cr, int frame) {
  art::DrawField(cr, [frame](double x, double y) { return Pod(x, y, frame); });
  Cracks(cr, frame, kPodCracks);
}

// ---------------------------------------------------------------------------------------------
// Thrown leaves: four shapes, turned about a third of the way in from the top-left (the stem).

struct Thrown {
  int w, h;
  Color color;
};
// The thrown leaves are in the fire colours of autumn, never the green of the jungle behind them.
const Thrown kThrown[4] = {
    {30, 22, Hex(0xff8a20)}, {26, 30, Hex(0xe03a20)}, {32, 22, kYellow}, {28, 28, kRed}};

gen::Rgba ThrownLeaf(int n) {
  const Thrown& t = kThrown[n - 1];
  const double a = std::atan2(t.h - 4.0, t.w - 4.0) * 180 / draw::kPi;
  const LeafShape leaf{{t.w / 3.0 - 3, t.h / 3.0 - 3}, a,       Len(t.w, t.h) * 0.82,
                       std::min(t.w, t.h) * 0.34,      t.color, 2};
  return Relieved(t.w, t.h, [leaf](double x, double y) {
    FieldPoint p;
    LeafAt(leaf, x, y, 0, &p, 0);
    return p;
  });
}

// ---------------------------------------------------------------------------------------------
// The vine: stalk segments (19x70, 0 the top one) and the grabbing hand (100x120).

constexpr int kStalkH = Picture(Pic::kVinestalk).cellH;
constexpr double kStalkX = Picture(Pic::kVinestalk).cellW / 2.0;

// The vine winds gently about the middle and meets the next segment in the middle.
double StalkMid(double y, int frame) {
  const double sway[3] = {2.2, -2.0, 1.6};
  return kStalkX + sway[frame] * std::sin(y / kStalkH * 2 * draw::kPi);
}

// A woody vine twisting about itself, a thorn and a small leaf sprouting from each segment.
FieldPoint Stalk(double x, double y, int frame) {
  Relief r;
  const double mid = StalkMid(y, frame);
  const double d = std::fabs(x - mid) / 5.2;
  if (d < 1) {
    const double twist = std::fmod(y + (x - mid) * 1.8 + frame * 9 + 100, 11);
    Color c = draw::Mix(BarkAt(x * 3, y, 1701), kLeafDark, 0.25);
    if (twist < 1.6) c = kWoodDark;
    r.Add(Piece(6 * DomeAt(d) + (twist < 1.6 ? -0.6 : 0), c, 0, 0.15f));
  }
  const double side = frame % 2 ? 1 : -1, sy = 22.0 + frame * 12;
  double h;
  const Pt root{StalkMid(sy, frame) + side * 4, sy};
  if (Tube(x, y, root, {root.x + side * 4.5, sy - 4}, 1.6, 5, &h))
    r.Add(Piece(h, Hex(0xe8d8a8), 1, 0.3f));
  const double ly = 50.0 - frame * 10;
  const LeafShape leaf{{StalkMid(ly, frame) - side * 3, ly},
                       side > 0 ? 235.0 : -55.0,
                       9,
                       3.2,
                       frame == 1 ? kLeafDark : kLeaf,
                       6};
  AddLeaves(&r, {leaf}, x, y, 0, 2);
  return r.top;
}

void StalkFrame(cairo_t* cr, int frame) {
  art::DrawField(cr, [frame](double x, double y) { return Stalk(x, y, frame); },
                 {1.2, 0.8, 1.5, 0.34});
}

const Pt kWrist = {48, 1};

// A bark hand with a thumb and four long twig fingers ending in thorns, each finger curling
// in towards the middle as the hand closes (frame 0 spread wide ... 3 clenched).
FieldPoint Hand(double x, double y, int frame) {
  const double close = frame / 3.0;
  Relief r;
  double h;
  if (Tube(x, y, kWrist, {48, 26}, 10, 4, &h)) r.Add(Piece(h, BarkAt(x, y, 1601), 0, 0.1f));
  const double palm = Ell(x, y, 48, 38, 23 - 4 * close, 19 - 2 * close);
  if (palm < 1) r.Add(Piece(13 * DomeAt(palm) + 8, BarkAt(x, y, 1602), 1, 0.1f));
  const double spreads[5] = {-1, -0.45, 0, 0.45, 1};
  for (int f = 0; f < 5; ++f) {
    const double sp = spreads[f], dir = sp < 0 ? -1 : 1;
    double ang = 90 - sp * (68 - 34 * close);  // degrees, 90 is straight down
    Pt p0{48 + sp * 15, 46 - std::fabs(sp) * 8};
    double seg = (f == 0 || f == 4 ? 19 : 23) * (f == 2 ? 1 - 0.3 * close : 1), rad = 6.5;
    for (int k = 0; k < 3; ++k) {
      const double a = ang * draw::kPi / 180;
      const Pt p1{p0.x + std::cos(a) * seg, p0.y + std::sin(a) * seg};
      if (Tube(x, y, p0, p1, rad, 6 + 2 * k, &h))
        r.Add(Piece(h + 4, BarkAt(x, y, 1603 + f), 2 + f, 0.12f));
      p0 = p1;
      ang += f == 2 ? 0 : dir * (10 + 40 * close);  // each joint curls in towards the middle
      seg *= 0.82, rad *= 0.8;
    }
    const double a = ang * draw::kPi / 180;
    const Pt thorn{p0.x + std::cos(a) * 8, p0.y + std::sin(a) * 8};
    if (Tube(x, y, p0, thorn, 2.6, 12, &h)) r.Add(Piece(h + 4, Hex(0xe8d8a8), 8 + f, 0.3f));
  }
  const std::vector<LeafShape> cuff = {{{42, 12}, 165, 24, 8, kLeafDark, 18},
                                       {{54, 12}, 15, 24, 8, kLeaf, 18}};
  AddLeaves(&r, cuff, x, y, 0, 20);
  return r.top;
}

void HandFrame(cairo_t* cr, int frame) {
  art::DrawField(cr, [frame](double x, double y) { return Hand(x, y, frame); });
}

void GenFirstWorldBosses(Out& out) {
  art::Write(out, {
                      StagedSingles(Pic::kRockboss, kFortressPictures),
                      StagedSingles(Pic::kRockbosshangar, kHallPictures),
                      StagedSingles(Pic::kRockbosshangarroof, kRoofPictures),
                      art::Singles(Pic::kRockbossship, BossShip),
                      art::Strip(Pic::kVinestalk, StalkFrame),
                      art::Strip(Pic::kVinehand, HandFrame),
                      StagedSingles(Pic::kLeafboss, kGiantPictures),
                      art::Strip(Pic::kLeafbosslauncher, PodFrame),
                      art::Singles(Pic::kLeaf, ThrownLeaf),
                  });
}

}  // namespace

QEX_FAMILY("enemy_bosses", GenFirstWorldBosses);

}  // namespace gen
