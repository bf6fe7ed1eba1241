// The enemies of the odd world's shooter level, in its candy pinks, teals, purples and white
// china, as height fields and small models (lit and outlined by surface.h):
// - the weird boss (280x230, handle at the middle of its bottom edge): a pink china teapot
//   come alive, with a lid for a hat, a spout and a handle, three eyes and a wide laughing
//   mouth; stages 1-4 crack it, hole it, put out an eye and set it smoking where the game lets
//   the smoke of each stage rise;
// - its arms (85x210 cells, hung from the top middle): a noodle arm with a china claw, frame 0
//   hanging, 1 and 2 swinging in towards the body; the second picture is the right arm;
// - the blob it drops (128x60, four frames of a wobble);
// - the swooping ship (85x70, nose down, frames 0-4 banking from a left-hand turn to a
//   right-hand one), whole and damaged;
// - the eyeball (96x82 on bat wings, frames open, half shut, shut);
// - the side hand (237x87, frame 0 reaching out of the left wall, 1 out of the right);
// - the side spike (a candy-cane cone, its root at the left middle) and its base (a pillar
//   on the wall with four collars the spikes shoot out of).
#include <algorithm>
#include <cmath>
#include <vector>

#include "../families.h"
#include "../registry.h"
#include "manifest_out.h"
#include "mesh.h"

namespace gen {
namespace {

using art::FieldPoint;
using art::Material;
using art::Mesh;
using art::V3;
using draw::Color;
using draw::Hex;
using draw::Mix;
using draw::Smooth;
using kit::kDeg;
using kit::Pt;

// ODD-CLAY.
const Color kNight = Hex(0x2a0f3a);
const Color kPlum = Hex(0x6a2a7a);
const Color kOrchid = Hex(0xe070c0);
const Color kTeal = Hex(0x40d0c0);
const Color kBlush = Hex(0xf0a0d0);
const Color kCream = Hex(0xfff0a0);
const Color kViolet = Hex(0x9060e0);
const Color kCandy = Hex(0xf06090);
const Color kChina = Hex(0xf6f2fa);
const Color kMint = Hex(0x70ff90);
// Wounds.
const Color kSoot = Hex(0x1c1020);
const Color kEmber = Hex(0xff7030);

// ---------------------------------------------------------------------------------------------
// Relief building blocks: each shape says whether it covers a point and how high; the highest
// shape covering a point shows there.

struct Relief {
  FieldPoint top;
  void Put(double h, Color c, int part, float gloss = 0.2f, bool glow = false) {
    if (top.inside && h <= top.h) return;
    top.inside = true;
    top.h = h, top.base = c, top.part = part, top.gloss = gloss, top.emissive = glow;
  }
};

double Len(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

// How far out a point lies in an ellipse: 0 in the middle, 1 on the rim.
double Ell(double x, double y, double cx, double cy, double rx, double ry) {
  return Len((x - cx) / rx, (y - cy) / ry);
}

// The height of a rounded dome of height h over the ellipse, or -1 outside it.
double Dome(double x, double y, double cx, double cy, double rx, double ry, double h) {
  const double d = Ell(x, y, cx, cy, rx, ry);
  return d < 1 ? h * std::sqrt(1 - d * d) : -1;
}

// Samples of a quadratic curve from a to b bent towards c.
std::vector<Pt> Curve(Pt a, Pt c, Pt b, int n = 24) {
  std::vector<Pt> out;
  for (int i = 0; i <= n; ++i) {
    const double t = static_cast<double>(i) / n, u = 1 - t;
    out.push_back(
        {u * u * a.x + 2 * u * t * c.x + t * t * b.x, u * u * a.y + 2 * u * t * c.y + t * t * b.y});
  }
  return out;
}

// A round tube along a polyline whose radius runs from r0 to r1, lying at height `base`: its
// height at the point, or -1 off it; `along` gets how far along (0..1) the nearest point is.
double Tube(double x, double y, const std::vector<Pt>& line, double r0, double r1, double base,
            double* along = nullptr) {
  double best = -1;
  const double n = static_cast<double>(line.size() - 1);
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const Pt a = line[i], b = line[i + 1];
    const double vx = b.x - a.x, vy = b.y - a.y, l2 = std::max(1e-9, vx * vx + vy * vy);
    const double t = std::clamp(((x - a.x) * vx + (y - a.y) * vy) / l2, 0.0, 1.0);
    const double s = (static_cast<double>(i) + t) / n;
    const double r = r0 + (r1 - r0) * s, d = Len(x - a.x - vx * t, y - a.y - vy * t);
    if (d >= r) continue;
    const double h = base + r * std::sqrt(1 - (d / r) * (d / r));
    if (h > best) {
      best = h;
      if (along != nullptr) *along = s;
    }
  }
  return best;
}

// A painted china glaze: a soft mottle of the colour with a little shine.
Color Glaze(Color c, double x, double y, uint32_t seed) {
  return Mix(c, draw::Lighter(c, 0.35), 0.5 * draw::Fbm(x / 18, y / 18, 3, seed));
}

// A hole broken into a surface from `stage` on: a torn lip round a dark pit with embers, soot
// blown round it.
struct Wound {
  int stage;
  double x, y, r;
};

void Break(Relief* r, double x, double y, int stage, const std::vector<Wound>& wounds) {
  if (!r->top.inside) return;
  for (const Wound& w : wounds) {
    if (stage < w.stage) continue;
    const double rho = Len(x - w.x, y - w.y) / w.r;
    if (rho > 2.4) continue;
    const double t = rho + (draw::Fbm(x * 0.2, y * 0.2, 2, 77) - 0.5) * 0.6;
    FieldPoint& p = r->top;
    if (t < 0.7) {
      const double ember = draw::Noise(x * 0.6, y * 0.6, 78);
      p.h -= 10 * (1 - t / 0.7) + 2;
      p.part = 90, p.gloss = 0;
      p.emissive = ember > 0.72 || t < 0.15;
      p.base = t < 0.15 ? Hex(0xd04818) : ember > 0.72 ? kEmber : Mix(kSoot, kPlum, 0.4 * ember);
    } else if (t < 1) {
      p.h += 2 * (1 - std::fabs(t - 0.85) / 0.15);
      p.base = Mix(p.base, kChina, 0.5);  // the broken china shows white at its edge
    } else {
      p.base = Mix(p.base, kSoot, 0.7 * (1 - Smooth(1, 2.4, t)));
    }
  }
}

struct Crack {
  int stage;
  std::vector<Pt> line;
};

void Cracks(cairo_t* cr, int stage, const std::vector<Crack>& cracks) {
  for (const Crack& c : cracks) {
    if (stage < c.stage) continue;
    for (size_t k = 0; k < c.line.size(); ++k)
      k == 0 ? cairo_move_to(cr, c.line[k].x, c.line[k].y)
             : cairo_line_to(cr, c.line[k].x, c.line[k].y);
    kit::Line(cr, Mix(kSoot, kPlum, 0.3), 1.4);
  }
}

gen::Rgba Relieved(int w, int h, const art::Field& field,
                   const std::function<void(cairo_t*)>& over = nullptr) {
  return kit::Paint(w, h, [&](cairo_t* cr) {
    art::DrawField(cr, field);
    if (over) over(cr);
  });
}

// An eye: a white china ball with a teal iris looking down at the player, or shut under its
// lid when `shut`.
void Eye(Relief* r, double x, double y, Pt at, double radius, double base, int part, bool shut) {
  const double h = Dome(x, y, at.x, at.y, radius, radius, radius * 0.6);
  if (h < 0) return;
  if (shut) {
    const bool lash = std::fabs(y - at.y - radius * 0.2) < 1.1;
    r->Put(base + h + 1, lash ? kNight : Glaze(kOrchid, x, y, 31), part, 0.3f);
    return;
  }
  const double iris = Len(x - at.x, y - at.y - radius * 0.28) / (radius * 0.52);
  Color c = kChina;
  bool glow = false;
  if (iris < 1) {
    c = iris < 0.45 ? kNight : Mix(kTeal, Hex(0x208880), Smooth(0.5, 1, iris));
    glow = iris >= 0.45 && iris < 0.7;
    if (glow) c = kMint;
  }
  r->Put(base + h, c, part, 0.7f, glow);
}

// ---------------------------------------------------------------------------------------------
// The weird boss, 280x230; its position is the middle of the bottom edge.

constexpr int kBossW = 280, kBossH = 230;
const Pt kBelly = {140, 138};
const Pt kEyes[3] = {{98, 112}, {182, 112}, {140, 76}};
constexpr double kEyeR[3] = {22, 22, 13};

// The wounds open where the game lets the smoke of each stage rise.
const std::vector<Wound> kBossWounds = {
    {1, 115, 135, 11}, {1, 60, 178, 6},   {2, 175, 120, 14}, {2, 208, 178, 8}, {2, 88, 60, 6},
    {3, 140, 210, 13}, {3, 220, 130, 12}, {3, 40, 118, 9},   {3, 160, 40, 7},  {3, 118, 168, 7}};
const std::vector<Crack> kBossCracks = {{1, {{115, 135}, {104, 146}, {108, 158}, {96, 170}}},
                                        {1, {{60, 178}, {74, 190}, {70, 202}}},
                                        {1, {{126, 46}, {118, 56}, {122, 64}}},
                                        {2, {{175, 120}, {192, 136}, {188, 150}, {206, 162}}},
                                        {2, {{175, 120}, {168, 96}, {176, 86}}},
                                        {2, {{88, 60}, {74, 72}, {78, 84}, {66, 92}}},
                                        {3, {{140, 210}, {128, 196}, {132, 186}}},
                                        {3, {{220, 130}, {236, 112}, {246, 114}}},
                                        {3, {{40, 118}, {30, 132}, {34, 146}}},
                                        {3, {{160, 40}, {176, 48}, {186, 44}}}};

// The belly: pink china with a teal band of cream dots round its lower half.
void Belly(Relief* r, double x, double y) {
  const double h = Dome(x, y, kBelly.x, kBelly.y, 112, 88, 56);
  if (h < 0) return;
  const double band = y - (kBelly.y + 40 + 0.12 * std::fabs(x - kBelly.x));
  Color c = Glaze(Mix(kCandy, kBlush, Smooth(200, 60, y) * 0.6), x, y, 11);
  if (band > -7 && band < 7) {
    const bool dot = Len(std::fmod(x + 400, 16) - 8, band) < 3.2;
    c = dot ? kCream : Glaze(kTeal, x, y, 12);
  }
  r->Put(h, Mix(c, kPlum, 0.45 * Smooth(150, 226, y)), 0, 0.45f);
}

// The lid it wears for a hat, with its knob, and the foot ring it stands on.
void LidAndFoot(Relief* r, double x, double y) {
  const double lid = Dome(x, y, 140, 52, 62, 20, 14);
  if (lid >= 0) {
    const bool rim = Ell(x, y, 140, 52, 62, 20) > 0.82;
    r->Put(50 + lid, rim ? kCream : Glaze(kChina, x, y, 13), 1, 0.6f);
  }
  const double knob = Dome(x, y, 140, 28, 14, 13, 12);
  if (knob >= 0) r->Put(66 + knob, Glaze(kTeal, x, y, 14), 2, 0.7f);
  const double foot = Dome(x, y, 140, 218, 74, 11, 8);
  if (foot >= 0) r->Put(14 + foot, Glaze(kViolet, x, y, 15), 3, 0.4f);
}

// The spout out of its left side and the handle on its right.
void SpoutAndHandle(Relief* r, double x, double y) {
  static const std::vector<Pt> spout = Curve({56, 132}, {14, 118}, {12, 56});
  static const std::vector<Pt> handle = Curve({232, 76}, {284, 92}, {238, 158});
  double along = 0;
  const double s = Tube(x, y, spout, 17, 9, 20, &along);
  if (s >= 0) {
    const bool mouth = along > 0.97 && Ell(x, y, 12, 56, 7, 5) < 1;
    r->Put(s, mouth ? kNight : Glaze(kCandy, x, y, 16), 4, 0.45f);
  }
  const double hd = Tube(x, y, handle, 9, 8, 22);
  if (hd >= 0) r->Put(hd, Glaze(kOrchid, x, y, 17), 5, 0.45f);
}

// The wide laughing mouth sunk into the belly: a dark pit with a tongue and a row of china
// teeth along its top, between raised lips.
void Mouth(Relief* r, double x, double y) {
  const double top = 150 - 0.004 * (x - 140) * (x - 140);
  const double bottom = 160 + 28 * std::sqrt(std::max(0.0, 1 - std::pow((x - 140) / 66, 2)));
  if (std::fabs(x - 140) > 66 || y < top - 3 || y > bottom + 3 || !r->top.inside) return;
  const double belly = r->top.h;
  FieldPoint& p = r->top;
  p.gloss = 0.4f;
  if (y < top || y > bottom) {
    p.h = belly + 2.5, p.base = Glaze(kOrchid, x, y, 18), p.part = 6;  // the lips
    return;
  }
  const double tooth = std::fmod(x - 74 + 400, 13);
  if (y < top + 10 - 0.6 * std::fabs(tooth - 6.5) && tooth > 1) {
    p.h = belly + 1, p.base = kChina, p.part = 7, p.gloss = 0.6f;
    return;
  }
  const double tongue = Dome(x, y, 140, bottom - 5, 32, 13, 6);
  p.h = belly - 12 + std::max(0.0, tongue), p.part = 8, p.gloss = 0.2f;
  p.base =
      tongue >= 0 ? Glaze(kOrchid, x, y, 19) : Mix(Hex(0x3a0c2a), kNight, Smooth(top, bottom, y));
}

FieldPoint BossAt(double x, double y, int stage) {
  Relief r;
  Belly(&r, x, y);
  Mouth(&r, x, y);
  LidAndFoot(&r, x, y);
  SpoutAndHandle(&r, x, y);
  const double belly = Dome(x, y, kBelly.x, kBelly.y, 112, 88, 56);
  for (int i = 0; i < 3; ++i) {
    const double base = std::max(belly, 40.0) - kEyeR[i] * 0.2;
    Eye(&r, x, y, kEyes[i], kEyeR[i], base, 10 + i, stage >= 3 && i == 1);
  }
  Break(&r, x, y, stage, kBossWounds);
  return r.top;
}

// Brows over the eyes that rise into a gleeful arch, and a blush on the cheeks.
void BossFace(cairo_t* cr, int stage) {
  for (int i = 0; i < 2; ++i) {
    const Pt e = kEyes[i];
    const double tilt = i == 0 ? -1 : 1;
    cairo_move_to(cr, e.x - 20, e.y - 26 + 6 * tilt);
    cairo_curve_to(cr, e.x - 8, e.y - 36, e.x + 8, e.y - 36, e.x + 20, e.y - 26 - 6 * tilt);
    kit::Line(cr, kNight, 3.2);
  }
  for (double cx : {58.0, 222.0}) kit::Halo(cr, cx, 142, 16, kOrchid, 0.35);
  if (stage >= 3) kit::Halo(cr, 182, 112, 20, kEmber, 0.25);
}

gen::Rgba BossPicture(int n) {
  const int stage = n - 1;
  return Relieved(
      kBossW, kBossH, [&](double x, double y) { return BossAt(x, y, stage); },
      [&](cairo_t* cr) {
        BossFace(cr, stage);
        Cracks(cr, stage, kBossCracks);
      });
}

// The arms, 85x210 cells hung from (42, 0): a striped noodle arm ending in a china claw that
// swings in towards the body (to the right for the left arm). The hanging claws end kArmReach
// below the shoulder, well short of the cell's foot: only when the boss sinks to the bottom of
// its bob do they dip into the strip at the foot of the view where the ship flies, so a
// player who watches it sink has time to slip between or past them.
constexpr double kArmReach = 154;
void ArmFrame(cairo_t* cr, const art::Cell& cell, int frame, bool right) {
  static const Pt kEnd[3] = {{42, 164}, {48, 150}, {50, 130}};
  static const Pt kBend[3] = {{42, 90}, {28, 96}, {16, 106}};
  // The claws reach about 36 below the wrist; the arm's curve is squeezed up to end there.
  const double squeeze = (kArmReach - 38) / (kEnd[0].y - 2);
  const auto fit = [&](Pt p) { return Pt{p.x, 2 + (p.y - 2) * squeeze}; };
  const Pt end = fit(kEnd[frame]), bend = fit(kBend[frame]);
  const std::vector<Pt> arm = Curve({42, 2}, bend, end);
  // The claw opens along the arm's last stretch as it swings.
  const Pt before = arm[arm.size() - 3];
  const double heading = 0.5 * std::atan2(end.y - before.y, end.x - before.x) + 0.25 * draw::kPi;
  const double spread = 24 + 8 * frame;
  std::vector<std::vector<Pt>> claws;
  for (int k = -1; k <= 1; ++k) {
    const double a = heading + k * spread * kDeg;
    const Pt root = {end.x + 8 * std::cos(a), end.y + 8 * std::sin(a)};
    const Pt tip = {end.x + 31 * std::cos(a + k * 0.3), end.y + 33 * std::sin(a + k * 0.3)};
    const Pt mid = {end.x + 24 * std::cos(a), end.y + 24 * std::sin(a)};
    claws.push_back(Curve(root, mid, tip, 8));
  }
  const art::Field field = [&](double px, double py) {
    const double x = right ? cell.w - px : px, y = py;
    Relief r;
    double along = 0;
    const double h = Tube(x, y, arm, 14, 9, 4, &along);
    if (h >= 0) {
      const bool stripe = std::fmod(along * 9, 1) < 0.3;
      r.Put(h, stripe ? Glaze(kTeal, x, y, 21) : Glaze(kCandy, x, y, 22), 0, 0.4f);
    }
    const double cuff = Dome(x, y, end.x, end.y, 15, 15, 11);
    if (cuff >= 0) r.Put(10 + cuff, Glaze(kViolet, x, y, 23), 1, 0.5f);
    for (const auto& claw : claws) {
      const double c = Tube(x, y, claw, 7, 1.5, 8);
      if (c >= 0) r.Put(c, Glaze(kChina, x, y, 24), 2, 0.7f);
    }
    const double shoulder = Dome(x, y, 42, 9, 19, 11, 8);
    if (shoulder >= 0) r.Put(14 + shoulder, Glaze(kOrchid, x, y, 25), 3, 0.4f);
    return r.top;
  };
  art::DrawField(cr, field);
}

// ---------------------------------------------------------------------------------------------
// The blob, 128x60: a glossy violet jelly with teal bubbles and goggling eyes that wobbles.

void BlobFrame(cairo_t* cr, const art::Cell& cell, int frame) {
  const double cx = cell.MidX(), cy = cell.MidY();
  const double w = std::sin(frame * 90 * kDeg), v = std::cos(frame * 90 * kDeg);
  const double rx = 52 + 5 * w, ry = 21 - 3 * w;
  const art::Field field = [=](double x, double y) {
    Relief r;
    const double a = std::atan2(y - cy, x - cx);
    const double lump = 1 + 0.08 * std::sin(5 * a + frame * 1.57) + 0.05 * std::sin(9 * a - v);
    const double d = Ell(x, y, cx, cy, rx * lump, ry * lump);
    if (d < 1) {
      const double bubble = draw::Noise(x / 7 + frame * 0.3, y / 7, 41);
      Color c = Mix(kViolet, kOrchid, 0.35 * Smooth(40, 14, y));
      if (bubble > 0.78) c = Mix(c, kTeal, 0.7);
      r.Put(16 * std::sqrt(1 - d * d), c, 0, 0.8f);
    }
    for (double side : {-1.0, 1.0}) {  // drips hanging from its belly
      const double dx = x - (cx + side * 24 + 4 * w), len = 6 + 4 * (side > 0 ? v : -v);
      const double drip = Dome(x, y, cx + side * 24 + 4 * w, cy + ry + len * 0.3, 5, len, 5);
      if (drip >= 0 && std::fabs(dx) < 6) r.Put(drip, kViolet, 0, 0.8f);
    }
    for (double side : {-1.0, 1.0}) {
      const Pt at = {cx + side * 13, 22 - 2 * w};
      const double e = Dome(x, y, at.x, at.y, 8, 8, 6);
      if (e < 0) continue;
      const bool pupil = Len(x - at.x - side * 1.5, y - at.y - 2.5) < 3.6;
      r.Put(14 + e, pupil ? kNight : kChina, 1, 0.7f);
    }
    return r.top;
  };
  art::DrawField(cr, field);
  cairo_move_to(cr, 56, 36 - w);
  cairo_curve_to(cr, 60, 41, 68, 41, 72, 36 - w);
  kit::Line(cr, kNight, 1.8);
  kit::Gloss(cr, 44, 18, 9, 4, 0.5);
}

// ---------------------------------------------------------------------------------------------
// The swooping ship, 85x70: a candy pod with swept bat wings and a china dome, nose down.

Mesh FshipModel(bool damaged) {
  Mesh m;
  const auto soot = [damaged](V3 p, Color c) {
    if (!damaged) return c;
    const double n = draw::Fbm(p.x / 6 + 10, p.y / 6 + 10, 3, 51);
    return n > 0.52 ? Mix(c, kSoot, std::min(0.9, (n - 0.52) * 4)) : c;
  };
  const int hull = m.AddMaterial({kCandy, 0.5f, false, [soot](V3 p) {
                                    const bool stripe = std::fmod(p.y + 40, 10) < 3;
                                    return soot(p, stripe ? kBlush : kCandy);
                                  }});
  const int wing = m.AddMaterial({kViolet, 0.4f, false, [soot](V3 p) {
                                    return soot(p, std::fabs(p.x) > 30 ? kTeal : kViolet);
                                  }});
  const int dome = m.AddMaterial({kChina, 0.9f, false, nullptr});
  const int glow = m.AddMaterial({kMint, 0, true, nullptr});
  const int tip = m.AddMaterial({damaged ? kEmber : kCream, 0, true, nullptr});
  const int rim = m.AddMaterial({kCream, 0.5f, false, nullptr});
  const V3 y{0, 1, 0}, z{0, 0, 1};
  m.Lathe({0, 0, 0}, y, z, {{-22, 5}, {-18, 11}, {-8, 15}, {4, 14.5}, {14, 10}, {21, 4}, {24, 0}},
          22, hull, 0);
  m.Sphere({0, -23, 0}, 3.6, 12, glow, 0);
  m.Sphere({0, 1, 8.5}, 9, 18, dome, 1);
  m.Torus({0, 1, 6}, 9.5, 1.8, 24, 8, rim, 1);
  // Swept wings scalloped at the trailing edge; the damaged ship has lost a left wing tip.
  for (double side : {-1.0, 1.0}) {
    std::vector<Pt> w = {{8, 10}, {40, -6}, {41, -20}, {31, -13}, {22, -18}, {10, -10}};
    if (damaged && side < 0) w = {{8, 10}, {27, 2}, {25, -10}, {22, -18}, {10, -10}};
    m.Slab({0, 0, -1}, {side, 0, 0}, y, w, 2.2, wing, side > 0 ? 2 : 3);
    if (!damaged || side > 0) m.Sphere({side * 40, -19, -1}, 2.8, 10, tip, side > 0 ? 2 : 3);
  }
  return m;
}

void FshipFrame(cairo_t* cr, const art::Cell& cell, int frame, bool damaged) {
  kit::Halo(cr, cell.MidX(), 5, 6, kMint, 0.45);
  art::DrawMesh(cr, FshipModel(damaged),
                {art::RotY((frame - 2) * 24.0) * art::RotX(12), cell.MidX(), cell.MidY() + 1});
  if (damaged) kit::Halo(cr, 34, 30, 7, kEmber, 0.5);
}
void IntactFshipFrame(cairo_t* cr, const art::Cell& cell, int frame) {
  FshipFrame(cr, cell, frame, false);
}
void DamagedFshipFrame(cairo_t* cr, const art::Cell& cell, int frame) {
  FshipFrame(cr, cell, frame, true);
}

// ---------------------------------------------------------------------------------------------
// The eyeball, 96x82: a china eye with pink veins on purple bat wings; its pink lids close
// over frames 0-2.

void EyeWing(cairo_t* cr, double cx, double side) {
  kit::Poly(cr, {{cx + side * 24, 30},
                 {cx + side * 45, 14},
                 {cx + side * 41, 32},
                 {cx + side * 45, 46},
                 {cx + side * 37, 44},
                 {cx + side * 36, 58},
                 {cx + side * 24, 50}});
  kit::Shade(cr, kPlum, 1.6);
  for (double t : {0.0, 1.0}) {
    cairo_move_to(cr, cx + side * 26, 38);
    cairo_line_to(cr, cx + side * (42 - 4 * t), 22 + 22 * t);
    kit::Line(cr, kViolet, 1.2);
  }
}

void EyeballFrame(cairo_t* cr, const art::Cell& cell, int frame) {
  EyeWing(cr, cell.MidX(), -1);
  EyeWing(cr, cell.MidX(), 1);
  const Pt c = {cell.MidX(), cell.MidY()};
  constexpr double kR = 30;
  // Where the upper lid's edge lies, and the lower lid's.
  const double upper = c.y - kR + (frame == 0 ? 6 : frame == 1 ? 24 : 33);
  const double lower = c.y + kR - (frame == 2 ? 27 : 3);
  const art::Field field = [=](double x, double y) {
    Relief r;
    const double h = Dome(x, y, c.x, c.y, kR, kR, kR * 0.8);
    if (h < 0) return r.top;
    const double lid = Dome(x, y, c.x, c.y, kR + 1.5, kR + 1.5, kR * 0.8 + 3);
    const double sag = 5 * (1 - std::pow((x - c.x) / kR, 2));
    if (y < upper + sag || y > lower - sag * 0.5) {
      const bool lash = frame == 2 && std::fabs(y - (upper + sag)) < 1.2;
      r.Put(lid, lash ? kNight : Glaze(kCandy, x, y, 61), 1, 0.4f);
      return r.top;
    }
    const double iris = Len(x - c.x, y - c.y - 5) / 14;
    const double vein = std::fabs(draw::Fbm(x / 9, y / 9, 3, 62) - 0.5);
    Color col = vein < 0.025 && iris > 1.3 ? Mix(kChina, kCandy, 0.8) : kChina;
    bool glow = false;
    if (iris < 1) {
      col = iris < 0.42 ? kNight : Mix(kTeal, Hex(0x1c7a70), Smooth(0.45, 1, iris));
      if (iris > 0.45 && iris < 0.62) col = kMint, glow = true;
    }
    r.Put(h, col, 0, 0.8f, glow);
    return r.top;
  };
  art::DrawField(cr, field);
  if (frame < 2) kit::Gloss(cr, 39, 34, 4, 2.6, 0.8);
}

// ---------------------------------------------------------------------------------------------
// The side hand, 237x87: a white china glove on a candy-striped sleeve coming out of the wall,
// its fingers reaching into the view.

FieldPoint HandAt(double x, double y) {
  Relief r;
  static const std::vector<Pt> sleeve = {{-4, 44}, {100, 44}};
  double along = 0;
  const double s = Tube(x, y, sleeve, 30, 25, 0, &along);
  if (s >= 0) {
    const bool stripe = std::fmod(x + 2 * std::fabs(y - 44) * 0.2 + 200, 22) < 11;
    r.Put(s, stripe ? Glaze(kCandy, x, y, 71) : Glaze(kBlush, x, y, 72), 0, 0.3f);
  }
  const double a = std::atan2(y - 44, x - 106);
  const double ruff = Dome(x, y, 106, 44, 14 + 2 * std::cos(10 * a), 34 + 3 * std::cos(10 * a), 12);
  if (ruff >= 0) r.Put(18 + ruff, Glaze(kViolet, x, y, 73), 1, 0.4f);
  const double palm = Dome(x, y, 146, 46, 34, 31, 20);
  if (palm >= 0) r.Put(palm, Glaze(kChina, x, y, 74), 2, 0.55f);
  static const std::vector<std::vector<Pt>> fingers = {
      Curve({160, 24}, {190, 14}, {214, 18}, 10), Curve({168, 38}, {200, 34}, {230, 36}, 10),
      Curve({168, 54}, {200, 56}, {226, 58}, 10), Curve({160, 68}, {186, 74}, {204, 72}, 10),
      Curve({132, 24}, {138, 12}, {154, 11}, 10)};  // the thumb over the top
  for (size_t k = 0; k < fingers.size(); ++k) {
    double t = 0;
    const double f = Tube(x, y, fingers[k], 10, 8, 6, &t);
    if (f < 0) continue;
    const bool nail = t > 0.82 && Len(x - fingers[k].back().x + 4, y - fingers[k].back().y) < 6;
    r.Put(f, nail ? kTeal : Glaze(kChina, x, y, 75), 3 + static_cast<int>(k), 0.55f);
  }
  return r.top;
}

void HandFrame(cairo_t* cr, const art::Cell& cell, int frame) {
  if (frame == 1) kit::MirrorX(cr, cell.w);
  const art::Field field = [](double x, double y) { return HandAt(x, y); };
  art::DrawField(cr, field);
  for (double k : {0.0, 1.0, 2.0}) {  // stitching on the back of the glove
    cairo_move_to(cr, 128, 34 + 10 * k);
    cairo_line_to(cr, 160, 36 + 8 * k);
    kit::Line(cr, Hex(0xb8b0c8), 1.1);
  }
}

// ---------------------------------------------------------------------------------------------
// The side spike, 256x48: a candy-cane cone, root at the left middle, pointing right; its base,
// 56x420, the pillar on the wall with a collar round each spike's way out.

constexpr int kSpikeW = 256, kSpikeH = 48;
constexpr int kBaseW = 56, kBaseH = 420;
constexpr double kSockets[4] = {45, 155, 265, 375};  // the spikes' heights in the base

gen::Rgba SpikePicture(int) {
  Mesh m;
  const int cane = m.AddMaterial({kChina, 0.6f, false, [](V3 p) {
                                    const double turn = std::atan2(p.z, p.y) / (2 * draw::kPi);
                                    // Wasp stripes, so it reads as a danger on the pink walls.
                                    return std::fmod(p.x / 26 + turn + 10, 1) < 0.45
                                               ? Hex(0x2a1030)
                                               : Hex(0xffd040);
                                  }});
  const int collar = m.AddMaterial({kTeal, 0.5f, false, nullptr});
  m.Lathe({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {{0, 16}, {3, 20}, {12, 20}, {15, 17}}, 24, collar, 0);
  m.Lathe({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {{15, 16}, {120, 9}, {200, 4}, {250, 0.2}}, 24, cane, 1);
  return kit::Paint(kSpikeW, kSpikeH, [&](cairo_t* cr) {
    art::DrawMesh(cr, m, {art::RotX(0), 2, kSpikeH / 2.0});
  });
}

FieldPoint BaseAt(double x, double y) {
  Relief r;
  const double qx = std::fabs(x - 20) - 17, qy = std::fabs(y - kBaseH / 2.0) - (kBaseH / 2.0 - 6);
  const double d = Len(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0);
  if (d < 3) {
    const bool band = std::fmod(y + 1000, 55) < 8;
    const double round = 10 * std::sqrt(std::max(0.0, 1 - std::pow((x - 20) / 20, 2)));
    const bool stud = Len(x - 12, std::fmod(y + 1000, 55) - 31) < 2.6;
    const Color c = band ? Glaze(kCandy, x, y, 81) : stud ? kCream : Glaze(kTeal, x, y, 82);
    r.Put(12 + round - 3 * Smooth(-6, 3, d), c, 0, 0.35f);
  }
  for (double sy : kSockets) {
    const double rho = Ell(x, y, 38, sy, 17, 25);
    if (rho >= 1) continue;
    const bool hole = Ell(x, y, 42, sy, 9, 19) < 1;
    const double h = 26 + 8 * std::sqrt(1 - rho * rho);
    r.Put(hole ? 18 : h, hole ? kNight : Glaze(kCream, x, y, 83), hole ? 9 : 1, 0.5f);
  }
  return r.top;
}

gen::Rgba BasePicture(int) {
  return Relieved(kBaseW, kBaseH, [](double x, double y) { return BaseAt(x, y); });
}

void GenOddWorldShips(Out& out) {
  art::Write(out, {
                      art::Singles(Pic::kWeirdboss, BossPicture),
                      art::Strip(Pic::kWeirdbossarm1, [](cairo_t* cr, const art::Cell& cell,
                                                         int f) { ArmFrame(cr, cell, f, false); }),
                      art::Strip(Pic::kWeirdbossarm2, [](cairo_t* cr, const art::Cell& cell,
                                                         int f) { ArmFrame(cr, cell, f, true); }),
                      art::Strip(Pic::kBlob, BlobFrame),
                      art::Strip(Pic::kFship1, IntactFshipFrame),
                      art::Strip(Pic::kFship2, DamagedFshipFrame),
                      art::Strip(Pic::kEyeball, EyeballFrame),
                      art::Strip(Pic::kSidehand, HandFrame),
                      art::Singles(Pic::kSidespike, SpikePicture),
                      art::Singles(Pic::kSidespikebase, BasePicture),
                  });
}

}  // namespace

QEX_FAMILY("enemy_odd_ships", GenOddWorldShips);

}  // namespace gen
