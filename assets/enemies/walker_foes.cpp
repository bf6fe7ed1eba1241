// The foes and traps on foot of the planet surfaces, in the metal greys and rust of the rock
// world:
// - the troop: an armoured soldier with a lit visor, 48x68 cells with his feet on the bottom
//   row at the middle; troop1 walks left and troop2 right (six frames of one stride each),
//   troop3 is 64x68: frames 0-1 face left (raising the rifle, then aimed), 2-3 the same facing
//   right; aimed, the muzzle lies on the cell's edge 51 px above the feet, where his bullets
//   start;
// - the spears: four spikes pointing right (+x), their tip on the right edge, the butt on the
//   left edge at half height (the handle);
// - the boulders a geyser throws: dark volcanic rock with glowing veins, 1 the largest;
// - the steam's collision mask: the scalding column over the geyser's mouth, its foot at the
//   middle of the bottom edge.
#include <algorithm>
#include <cmath>
#include <vector>

#include "../families.h"
#include "../registry.h"
#include "manifest_out.h"
#include "rock.h"

namespace gen {
namespace {

using art::FieldPoint;
using art::Outline;
using art::RockLook;
using draw::Color;
using draw::Hex;
using kit::Pt;

const Color kMetal = Hex(0xa0a0b0);
const Color kMetalDark = Hex(0x6a6a78);
const Color kSteel = Hex(0x4a4a58);
const Color kRust = Hex(0x8c3020);
const Color kAccent = Hex(0xffcf40);

Pt Add(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }

// The middle joint of a two-bone limb from `root` towards `end` (pulled in to reach), bent
// to the side `bend` (+1: to the left of the line from root to end, in picture coordinates).
Pt Bend(Pt root, Pt* end, double l1, double l2, double bend) {
  double dx = end->x - root.x, dy = end->y - root.y;
  double d = std::hypot(dx, dy);
  const double reach = l1 + l2 - 0.01;
  if (d > reach) {
    *end = {root.x + dx * reach / d, root.y + dy * reach / d};
    dx = end->x - root.x, dy = end->y - root.y, d = reach;
  }
  if (d < 1e-6) return {root.x, root.y + l1};
  const double along = (l1 * l1 - l2 * l2 + d * d) / (2 * d);
  const double out = std::sqrt(std::max(0.0, l1 * l1 - along * along));
  return {root.x + dx / d * along + dy / d * out * bend,
          root.y + dy / d * along - dx / d * out * bend};
}

// ---------------------------------------------------------------------------------------------
// Troop.

constexpr double kThigh = 13.5, kShin = 13.5, kUpperArm = 9.5, kForearm = 9.5;
constexpr double kSole = 66.5;  // the bottom of the boots
constexpr double kMuzzle = 22;

struct TroopPose {
  double cx;             // the hip's x in the cell
  double hipY;           // the hip's height in the cell
  double lean;           // degrees forward
  Pt footNear, footFar;  // ankles relative to the hip
  Pt handNear, handFar;  // wrists relative to the shoulder
  double gunAngle;       // degrees below the forward horizontal
  double gunY = 0;       // the gun's grip lowered from the near wrist
};

Pt Shoulder(const TroopPose& p) {
  const double t = p.lean * draw::kPi / 180;
  return {p.cx + std::sin(t) * 19, p.hipY - std::cos(t) * 19};
}

void Leg(cairo_t* cr, Pt hip, Pt rel, Color armour) {
  Pt ankle = Add(hip, rel);
  const Pt knee = Bend(hip, &ankle, kThigh, kShin, 1);
  kit::Capsule(cr, hip, knee, 4.4);
  kit::Shade(cr, armour, 1.3);
  kit::Capsule(cr, knee, ankle, 3.8);
  kit::Shade(cr, armour, 1.3);
  kit::Ellipse(cr, knee.x + 0.8, knee.y, 3.4, 3.2);  // knee guard
  kit::Shade(cr, kRust, 1.0);
  kit::RoundRect(cr, ankle.x - 4.5, ankle.y - 2.5, 11.5, 6, 2.2);  // boot
  kit::Shade(cr, kSteel, 1.2);
}

Pt Arm(cairo_t* cr, Pt shoulder, Pt rel, Color armour) {
  Pt wrist = Add(shoulder, rel);
  const Pt elbow = Bend(shoulder, &wrist, kUpperArm, kForearm, -1);
  kit::Capsule(cr, shoulder, elbow, 3.5);
  kit::Shade(cr, armour, 1.2);
  kit::Capsule(cr, elbow, wrist, 3.2);
  kit::Shade(cr, armour, 1.2);
  kit::Ellipse(cr, wrist.x, wrist.y, 3.0, 3.0);  // glove
  kit::Shade(cr, kSteel, 1.0);
  return wrist;
}

// A heavy rifle held at the grip; the muzzle kMuzzle px ahead of the grip along the barrel.
void Rifle(cairo_t* cr, Pt grip, double angle) {
  cairo_save(cr);
  cairo_translate(cr, grip.x, grip.y);
  cairo_rotate(cr, angle * draw::kPi / 180);
  kit::Poly(cr, {{-12, -3.5}, {-3, -3.5}, {-3, 2.5}, {-11, 4.5}});  // stock
  kit::Shade(cr, kMetalDark, 1.1);
  kit::RoundRect(cr, -4, -4.5, 18, 6.5, 1.6);  // body
  kit::Shade(cr, kSteel, 1.2);
  kit::RoundRect(cr, 2, -7, 7, 2.8, 1);  // sight
  kit::Shade(cr, kMetalDark, 0.9);
  kit::RoundRect(cr, 13, -3.6, kMuzzle - 13, 3.4, 1);  // barrel
  kit::Shade(cr, kMetal, 1.0);
  kit::Poly(cr, {{0, 2}, {4, 2}, {5, 8}, {1.5, 8}});  // magazine
  kit::Shade(cr, kRust, 1.0);
  kit::Ellipse(cr, 8, -1.4, 1.6, 1.1);  // charge light
  kit::Flat(cr, kAccent);
  cairo_restore(cr);
}

void Head(cairo_t* cr, Pt neck, double lean) {
  const double t = lean * draw::kPi / 180;
  const Pt c{neck.x + std::sin(t) * 6.5 + 1, neck.y - std::cos(t) * 6.5};
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_rotate(cr, t);
  kit::Ellipse(cr, 0, 0.5, 7.6, 7.4);  // helmet
  kit::Shade(cr, kMetal, 1.4);
  kit::Poly(cr, {{-7, -2.5}, {-2, -8.2}, {2, -8.2}, {-3, -1.5}});  // rust crest
  kit::Flat(cr, kRust);
  kit::Poly(cr, {{-8.5, 3}, {9, 3}, {9.5, 5.5}, {-8.5, 5.5}});  // brim
  kit::Shade(cr, kMetalDark, 1.0);
  kit::Poly(cr, {{1.5, -2.5}, {8.6, -2.5}, {8.8, 2}, {1.5, 2}});  // visor
  kit::Shade(cr, kAccent, 0.9);
  kit::Gloss(cr, 6, -1.5, 2.2, 0.9, 0.9);
  kit::Gloss(cr, -2.5, -3.5, 3, 2, 0.55);
  cairo_restore(cr);
}

void Torso(cairo_t* cr, const TroopPose& p) {
  cairo_save(cr);
  cairo_translate(cr, p.cx, p.hipY);
  cairo_rotate(cr, p.lean * draw::kPi / 180);
  kit::RoundRect(cr, -12.5, -20, 7, 15, 2);  // power pack on the back
  kit::Shade(cr, kMetalDark, 1.2);
  kit::Ellipse(cr, -9, -17, 1.4, 1.4);
  kit::Flat(cr, kAccent);
  kit::Poly(cr, {{-6.5, 1}, {-7.5, -13}, {-6.5, -21}, {6.5, -21}, {7.5, -13}, {6.5, 1}});  // chest
  kit::Shade(cr, kMetal, 1.4);
  kit::Poly(cr, {{-2, -20}, {5, -20}, {6, -12}, {-1, -9}});  // chest plate
  kit::Shade(cr, kRust, 1.0);
  kit::RoundRect(cr, -7, -3, 14, 4, 1.2);  // belt
  kit::Shade(cr, kSteel, 1.0);
  kit::RoundRect(cr, -1.5, -2.5, 3, 3, 0.6);
  kit::Flat(cr, kAccent);
  cairo_restore(cr);
}

void Troop(cairo_t* cr, const TroopPose& p) {
  const Color far = draw::Darker(kMetal, 0.72);
  const Pt shoulder = Shoulder(p);
  const Pt farShoulder{shoulder.x - 2.5, shoulder.y + 0.5};
  Arm(cr, farShoulder, p.handFar, far);
  Leg(cr, {p.cx - 1.5, p.hipY}, p.footFar, draw::Darker(kMetalDark, 0.8));
  Torso(cr, p);
  Leg(cr, {p.cx + 1.5, p.hipY}, p.footNear, kMetalDark);
  const double t = p.lean * draw::kPi / 180;
  Head(cr, {p.cx + std::sin(t) * 22, p.hipY - std::cos(t) * 22}, p.lean);
  Pt wrist = Add(shoulder, p.handNear);
  Bend(shoulder, &wrist, kUpperArm, kForearm, -1);
  Rifle(cr, {wrist.x, wrist.y + p.gunY}, p.gunAngle);
  Arm(cr, shoulder, p.handNear, kMetal);
  kit::RoundRect(cr, shoulder.x - 4, shoulder.y - 2.5, 7.5, 6, 2.2);  // shoulder guard
  kit::Shade(cr, kRust, 1.1);
}

constexpr double kHipY = 38;
constexpr double kAnkle = kSole - 3.5 - kHipY;  // ankle below the hip, standing

// One stride in six frames: each foot slides back along the ground for half of it and swings
// forward, lifted, for the other half; the hip dips where the stride is widest.
TroopPose Walking(const art::Cell& cell, int frame) {
  TroopPose p;
  const double q = frame / 6.0;
  p.cx = cell.MidX() - 1;
  p.hipY = kHipY + 0.9 * std::cos(4 * draw::kPi * q);
  p.lean = 7;
  auto foot = [&](double ph) -> Pt {
    ph -= std::floor(ph);
    const double ground = kSole - 3.5 - p.hipY;
    if (ph < 0.5) return {11 - 44 * ph, ground};
    const double s = (ph - 0.5) / 0.5;
    return {-11 + 22 * s, ground - 6 * std::sin(draw::kPi * s)};
  };
  p.footNear = foot(q);
  p.footFar = foot(q + 0.5);
  const double swing = std::sin(2 * draw::kPi * q);
  p.handFar = {5 * swing, 17 - std::fabs(swing)};
  p.handNear = {7, 13 + 0.8 * std::cos(4 * draw::kPi * q)};
  p.gunAngle = 16 + 3 * swing;
  return p;
}

// Firing: planted feet; frame 0 brings the rifle up, frame 1 aims it level with the muzzle on
// the cell's right edge at 51 px above the soles.
TroopPose Firing(const art::Cell& cell, int frame) {
  TroopPose p;
  p.cx = cell.MidX() - 2;
  p.hipY = kHipY;
  p.lean = 3;
  p.footNear = {7, kAnkle};
  p.footFar = {-7, kAnkle};
  const Pt s = Shoulder(p);
  if (frame == 0) {
    p.handNear = {8, 9};
    p.handFar = {6, 15};
    p.gunAngle = 28;
  } else {
    const double muzzleY = kSole + 0.5 - 51;
    const Pt grip{cell.w - kMuzzle, muzzleY + 1.9};  // the barrel's axis runs 1.9 above the grip
    p.handNear = {grip.x - s.x, grip.y - s.y};
    p.handFar = {grip.x + 6 - (s.x - 2.5), grip.y + 3 - (s.y + 0.5)};
    p.gunAngle = 0;
  }
  return p;
}

// Left-facing pictures are the right-facing ones mirrored.
void Facing(cairo_t* cr, bool left, double w) {
  if (left) kit::MirrorX(cr, w);
}

void WalkLeft(cairo_t* cr, const art::Cell& cell, int frame) {
  Facing(cr, true, cell.w);
  Troop(cr, Walking(cell, frame));
}
void WalkRight(cairo_t* cr, const art::Cell& cell, int frame) { Troop(cr, Walking(cell, frame)); }
void Fire(cairo_t* cr, const art::Cell& cell, int frame) {
  Facing(cr, frame < 2, cell.w);
  Troop(cr, Firing(cell, frame % 2));
  if (frame % 2 == 1) kit::Halo(cr, cell.w - 2.5, kSole + 0.5 - 51, 3.5, kAccent, 0.45);
}

// ---------------------------------------------------------------------------------------------
// Spears: the butt at the left edge, the tip at the right edge, pointing along +x.

struct SpearLook {
  int w, h;
  Color shaft, head;
  double headLength;  // of the spike at the front
  bool barbed;
};
const SpearLook kSpears[4] = {
    {128, 16, kMetalDark, Hex(0xeef2ff), 34, false},    // a rock-world spike, bright steel
    {128, 16, Hex(0x6a4424), Hex(0xc0c8d0), 30, true},  // a jungle spear, lashed steel head
    {192, 18, kSteel, Hex(0xc0703c), 44, true},         // a long lance with a rusty head
    {80, 24, Hex(0x5a2a1a), Hex(0xe0a060), 40, false},  // a short thick stone horn
};

gen::Rgba Spear(int n) {
  const SpearLook& s = kSpears[n - 1];
  return kit::Paint(s.w, s.h, [&s](cairo_t* cr) {
    const double mid = s.h / 2.0, base = s.w - s.headLength, r = s.h * 0.16;
    kit::RoundRect(cr, 0.5, mid - r, base + 2, 2 * r, r);  // shaft
    kit::Shade(cr, s.shaft, 1.2);
    for (double x = 6; x < base - 4; x += 14) {  // grip bands or rivets
      kit::RoundRect(cr, x, mid - r - 0.8, 3, 2 * r + 1.6, 0.8);
      kit::Shade(cr, draw::Darker(s.shaft, 0.7), 0.8);
    }
    const double half = s.h / 2.0 - 1;
    std::vector<Pt> head = {{base - 2, mid - half * 0.55}, {base + 4, mid - half}};
    if (s.barbed) head.push_back({base + 8, mid - half * 0.45});
    head.push_back({s.w - 0.5, mid});
    if (s.barbed) head.push_back({base + 8, mid + half * 0.45});
    head.push_back({base + 4, mid + half});
    head.push_back({base - 2, mid + half * 0.55});
    kit::Poly(cr, head);
    kit::Shade(cr, s.head, 1.2);
    cairo_move_to(cr, base + 3, mid);  // the ridge along the blade
    cairo_line_to(cr, s.w - 4, mid);
    kit::Line(cr, draw::Lighter(s.head, 0.5), 1.0);
    kit::RoundRect(cr, base - 4, mid - r - 1.5, 5, 2 * r + 3, 1.2);  // collar
    kit::Shade(cr, kRust, 1.0);
  });
}

// ---------------------------------------------------------------------------------------------
// Boulders: volcanic rock, dark with glowing veins; 1 is the largest.

constexpr int kBoulderSize[4] = {46, 38, 30, 24};

gen::Rgba Boulder(int n) {
  const int size = kBoulderSize[n - 1];
  const double c = size / 2.0, r = c - 2.5;
  const Outline o =
      art::FitIn({c, c, r, r * 0.88, 0.16, 5 + n, 300u + n}, 2, 2, size - 2, size - 2);
  const std::vector<art::Crater> craters = art::Scatter(o, 4 - n / 2, r * 0.14, r * 0.3, 310u + n);
  const RockLook basalt{Hex(0x241c22), Hex(0x45363a), Hex(0x76625a), kRust, 0.25, 1.0, 5, 320u + n};
  return kit::Paint(size, size, [&](cairo_t* cr) {
    art::DrawField(cr, [&](double x, double y) {
      FieldPoint p = art::Boulder(o, basalt, craters, r * 0.8, x, y);
      if (!p.inside) return p;
      // Veins of lava where the noise runs through its middle, deep in the rock, and the
      // stone round them warmed by the heat.
      const double vein = std::fabs(draw::Fbm(x / 13, y / 13, 3, 330u + n) - 0.5);
      const double inner = 1 - draw::Smooth(0.0, 0.85, o.Rho(x, y));
      const double glow = (1 - draw::Smooth(0.008, 0.03, vein)) * draw::Smooth(0.05, 0.3, inner);
      const double warm = (1 - draw::Smooth(0.02, 0.09, vein)) * inner;
      p.base = draw::Mix(p.base, Hex(0x8a3418), warm * 0.7);
      if (glow > 0.35) {
        p.base = draw::Mix(Hex(0xff5a14), Hex(0xffc050), glow);
        p.emissive = true;
        p.h -= 1.2 * glow;
      }
      return p;
    });
  });
}

// ---------------------------------------------------------------------------------------------
// Steam: where the column scalds, from the geyser's mouth up (a collision mask only).

constexpr int kSteamW = 48, kSteamH = 176;

void SteamColumn(cairo_t* cr, int) {
  const double mid = kSteamW / 2.0;
  cairo_move_to(cr, mid - 7, kSteamH);
  cairo_curve_to(cr, mid - 12, kSteamH - 60, mid - 22, kSteamH - 110, mid - 21, 22);
  cairo_curve_to(cr, mid - 20, 4, mid + 20, 4, mid + 21, 22);
  cairo_curve_to(cr, mid + 22, kSteamH - 110, mid + 12, kSteamH - 60, mid + 7, kSteamH);
  cairo_close_path(cr);
  kit::Flat(cr, Hex(0xffffff));
}

void GenWalkerFoes(Out& out) {
  art::Write(out, {
                      art::Strip(Pic::kTroop1, WalkLeft),
                      art::Strip(Pic::kTroop2, WalkRight),
                      art::Strip(Pic::kTroop3, Fire),
                      art::Singles(Pic::kSpear, Spear),
                      art::Singles(Pic::kBoulder, Boulder),
                  });
  out.Png(manifest::PathOf(Pic::kSteamMask),
          kit::MaskStrip(kSteamW, kSteamH, 1, SteamColumn, kit::kMaskColor, true));
}

}  // namespace

QEX_FAMILY("enemy_walkers", GenWalkerFoes);

}  // namespace gen
