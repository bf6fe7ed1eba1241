// The player's three bodies: the shooter ship (banking frames from a small 3D model rolled
// about its long axis), the lander with its touchdown foot, the man on foot with his sensor
// mask, and the landed base ship of the walker levels.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "families.h"
#include "registry.h"
#include "sprite_kit.h"

namespace gen {
namespace {

using draw::Color;
using draw::Hex;
using kit::Pt;

const Color kHull = Hex(0xc8d0e0);
const Color kGlow = Hex(0x40a0ff);
const Color kDarkMetal = Hex(0x586274);

// ---------------------------------------------------------------------------------------------
// Shooter ship: 62x77 cells, nose up, guns 19 px either side of the axis at x = 32.

constexpr int kShipW = Picture(Pic::kShipShooter).cellW, kShipH = Picture(Pic::kShipShooter).cellH;
constexpr double kShipAxis = 32;

struct V3 {
  double x, y, z;
};

// Rolls a model point about the ship's long axis (positive roll banks to the right: the right
// wing dips away from the viewer) and projects it onto the cell.
struct Roll {
  double c, s;
  explicit Roll(double degrees)
      : c(std::cos(degrees * draw::kPi / 180)), s(std::sin(degrees * draw::kPi / 180)) {}
  Pt P(V3 v) const { return {kShipAxis + v.x * c + v.z * s, v.y}; }
  V3 R(V3 v) const { return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c}; }
};

// Brightness of a face from its rolled normal (Newell's method over the whole outline, so
// collinear runs of points do no harm), lit from the top-left and the front.
Color Lit(Color base, const Roll& roll, const std::vector<V3>& pts) {
  V3 n{0, 0, 0};
  for (size_t i = 0; i < pts.size(); ++i) {
    const V3 a = roll.R(pts[i]), b = roll.R(pts[(i + 1) % pts.size()]);
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  if (n.z < 0) n = {-n.x, -n.y, -n.z};
  const double len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  const double l = len > 0 ? (-0.45 * n.x - 0.55 * n.y + 1.0 * n.z) / (len * 1.2379) : 1;
  const double k = 0.3 + 0.8 * std::max(0.0, l);
  return k >= 1 ? draw::Lighter(base, std::min(0.5, (k - 1) * 2.5)) : draw::Darker(base, k);
}

kit::Part Face(const Roll& roll, const std::vector<V3>& pts, Color base, double outline = 1.2) {
  std::vector<Pt> flat;
  for (const V3& v : pts) flat.push_back(roll.P(v));
  const Color c = Lit(base, roll, pts);
  return {[flat](cairo_t* cr) { kit::Poly(cr, flat); }, c, outline, nullptr, true};
}

// Fuselage profile: half width and ridge height along the ship.
struct Station {
  double y, w, z;
};
const Station kFuselage[] = {{2.5, 0.6, 1.0}, {8, 3.2, 3.2},  {15, 5.2, 5.0}, {25, 6.4, 6.4},
                             {40, 6.8, 6.5},  {55, 6.4, 5.6}, {63, 5.2, 4.2}, {68, 4.2, 3.0}};

std::vector<V3> Flank(double side) {
  std::vector<V3> pts;
  for (const Station& s : kFuselage) pts.push_back({0, s.y, s.z});
  for (int i = static_cast<int>(std::size(kFuselage)) - 1; i >= 0; --i)
    pts.push_back({side * kFuselage[i].w, kFuselage[i].y, 0});
  return pts;
}

kit::Body ShipBody(double rollDeg) {
  const Roll r(rollDeg);
  kit::Body body;
  const Color wing = Hex(0xb0bace), pod = Hex(0x9aa4b8);
  // Forward strakes tie the gun pods to the fuselage.
  for (double side : {-1.0, 1.0})
    body.push_back(Face(
        r, {{side * 5, 15, 2}, {side * 18, 21, 3}, {side * 18, 33, 3}, {side * 5, 31, 2}}, wing));
  // The wing that dips away is drawn first; the wings rise towards their tips.
  for (double side : {rollDeg >= 0 ? 1.0 : -1.0, rollDeg >= 0 ? -1.0 : 1.0}) {
    const std::vector<V3> w = {
        {side * 5.5, 25, 0.5}, {side * 27, 48, 5.5}, {side * 28, 56, 5.5}, {side * 5.5, 62, 0.5}};
    kit::Part p = Face(r, w, wing);
    const Pt a = r.P({side * 8, 31, 1.1}), b = r.P({side * 25.5, 50.5, 5.2});
    p.detail = [a, b](cairo_t* cr) {  // the blue stripe along the leading edge
      cairo_move_to(cr, a.x, a.y);
      cairo_line_to(cr, b.x, b.y);
      kit::Line(cr, kGlow, 1.6);
    };
    body.push_back(p);
    body.push_back(Face(
        r, {{side * 4.5, 55, 1}, {side * 13, 63, 2.2}, {side * 13, 68, 2.2}, {side * 4.5, 67.5, 1}},
        wing));
  }
  // Gun pods with their barrels, level with the muzzles at y = 7.5.
  for (double side : {-1.0, 1.0}) {
    const Pt top = r.P({side * 19, 12, 3}), bottom = r.P({side * 19, 47, 3.5});
    const Pt tip = r.P({side * 19, 7.5, 3});
    body.push_back({[=](cairo_t* cr) { kit::Capsule(cr, top, bottom, 3.1); }, pod, 1.2,
                    [=](cairo_t* cr) {
                      cairo_move_to(cr, top.x - 3.2, top.y + 12);
                      cairo_line_to(cr, top.x + 3.2, top.y + 12);
                      kit::Line(cr, kDarkMetal, 1.0);
                    },
                    true});
    body.push_back({[=](cairo_t* cr) {
                      kit::Capsule(cr, {tip.x, tip.y + 1}, top, 1.6);
                    },
                    kDarkMetal, 1.0, nullptr, true});
  }
  // Fuselage flanks: the one turned away first.
  const double away = rollDeg >= 0 ? 1.0 : -1.0;
  body.push_back(Face(r, Flank(away), kHull));
  body.push_back(Face(r, Flank(-away), kHull));
  // Canopy on the ridge.
  const Pt cc = r.P({0, 23, 6.8});
  const double crx = 3.4 * std::fabs(r.c) + 1.2 * std::fabs(r.s);
  body.push_back({[=](cairo_t* cr) { kit::Ellipse(cr, cc.x, cc.y, crx, 6.5); }, kGlow, 1.0,
                  [=](cairo_t* cr) { kit::Gloss(cr, cc.x - crx * 0.4, cc.y - 2.5, 1.6, 3, 0.8); },
                  true});
  // Engine nozzle.
  body.push_back(
      Face(r, {{-3.4, 66.5, 2}, {3.4, 66.5, 2}, {2.8, 70.5, 2}, {-2.8, 70.5, 2}}, kDarkMetal, 1.0));
  return body;
}

void ShipFrame(cairo_t* cr, int frame) {
  const double roll = frame >= 5 ? 0 : (2 - frame) * 24.0;
  const Roll r(roll);
  const Pt n = r.P({0, 71, 2});
  // Exhaust glow stays below half alpha: it reads as light, not as hull.
  kit::Halo(cr, n.x, n.y + 1.5, frame == 5 ? 9 : 6.5, Hex(0x9fd4ff), 0.44);
  if (frame == 5) kit::Halo(cr, n.x, n.y + 4.5, 6, Hex(0xffffff), 0.3);
  kit::DrawBody(cr, ShipBody(roll));
}

// ---------------------------------------------------------------------------------------------
// Lander: 62x77 cells, axis at x = 31, nozzle 24 px below the centre; the front foot is the
// 10x4 touchdown block at columns 26-35, rows 72-75.

constexpr double kLanderAxis = 31;
constexpr int kFootX = 26, kFootY = 72, kFootW = 10, kFootH = 4;

// The lander: side legs, engine bell, descent stage, the front leg's strut, cabin and window.
kit::Body LanderBody() {
  const double a = kLanderAxis;
  kit::Body b;
  const Color leg = Hex(0x8e98ac);
  for (double side : {-1.0, 1.0}) {  // side legs, behind the stage
    b.push_back({[=](cairo_t* cr) {
                   kit::Capsule(cr, {a + side * 16, 50}, {a + side * 24.5, 68}, 1.7);
                 },
                 leg, 1.0, nullptr, true});
    b.push_back({[=](cairo_t* cr) {
                   kit::Capsule(cr, {a + side * 12, 56}, {a + side * 23.5, 66}, 1.1);
                 },
                 leg, 0.8, nullptr, true});
    b.push_back({[=](cairo_t* cr) { kit::Ellipse(cr, a + side * 25, 69.4, 4.6, 1.7); }, kDarkMetal,
                 1.0, nullptr, true});
  }
  // Engine bell under the descent stage.
  b.push_back({[=](cairo_t* cr) {
                 kit::Poly(cr, {{a - 5.5, 54}, {a + 5.5, 54}, {a + 8.5, 64}, {a - 8.5, 64}});
               },
               Hex(0x6a7488), 1.2,
               [=](cairo_t* cr) {
                 kit::Ellipse(cr, a, 63.5, 7, 1.6);
                 kit::Flat(cr, Hex(0x1c2230));
               },
               true});
  // Descent stage: an octagonal box with panel lines.
  b.push_back({[=](cairo_t* cr) {
                 kit::Poly(cr, {{a - 15, 40},
                                {a + 15, 40},
                                {a + 20, 45},
                                {a + 20, 53},
                                {a + 15, 57},
                                {a - 15, 57},
                                {a - 20, 53},
                                {a - 20, 45}});
               },
               Hex(0xaab4c6), 1.3,
               [=](cairo_t* cr) {
                 for (double x : {a - 8.0, a + 8.0}) {
                   cairo_move_to(cr, x, 41);
                   cairo_line_to(cr, x, 56);
                 }
                 kit::Line(cr, Hex(0x6a7488, 0.8), 0.8);
                 for (double x : {a - 14.0, a + 14.0}) {
                   kit::Ellipse(cr, x, 48.5, 1.6, 1.6);
                   kit::Flat(cr, Hex(0xffd040));
                 }
               },
               true});
  // Front leg, coming towards the viewer: its strut is hull, its foot the touchdown block.
  b.push_back({[=](cairo_t* cr) {
                 kit::Capsule(cr, {a, 55}, {a, 72.5}, 1.8);
               },
               leg, 1.0, nullptr, true});
  // Cabin with its big window and the reaction-control quads.
  for (double side : {-1.0, 1.0})
    b.push_back({[=](cairo_t* cr) { kit::RoundRect(cr, a + side * 17.5 - 2.5, 26, 5, 7, 1.2); },
                 Hex(0x8e98ac), 1.0, nullptr, true});
  b.push_back({[=](cairo_t* cr) {
                 cairo_new_sub_path(cr);
                 cairo_arc(cr, a, 24, 15.5, draw::kPi, 2 * draw::kPi);
                 cairo_line_to(cr, a + 16, 41);
                 cairo_line_to(cr, a - 16, 41);
                 cairo_close_path(cr);
               },
               kHull, 1.4,
               [=](cairo_t* cr) {
                 cairo_move_to(cr, a - 16, 35);
                 cairo_line_to(cr, a + 16, 35);
                 kit::Line(cr, Hex(0x8a94a8), 1.0);
               },
               true});
  b.push_back({[=](cairo_t* cr) { kit::Ellipse(cr, a, 24, 7.2, 7.2); }, kGlow, 1.2,
               [=](cairo_t* cr) { kit::Gloss(cr, a - 2.6, 21, 3, 2.6, 0.85); }, true});
  b.push_back({[=](cairo_t* cr) {
                 kit::Capsule(cr, {a + 4, 9.5}, {a + 7, 3}, 0.9);
               },
               Hex(0x8e98ac), 0.7, nullptr, true});
  return b;
}

void LanderFoot(cairo_t* cr) {
  kit::RoundRect(cr, kFootX + 0.5, kFootY + 0.5, kFootW - 1, kFootH - 1, 1.2);
  kit::Shade(cr, kDarkMetal, 1.0);
}

void LanderFrame(cairo_t* cr, int frame) {
  const double a = kLanderAxis;
  if (frame == 5) {  // main engine burning
    kit::Halo(cr, a, 68, 9, Hex(0x9fd4ff), 0.44);
  }
  kit::DrawBody(cr, LanderBody());
  LanderFoot(cr);
  // Drifting right fires the left-hand jets (and the other way round); they read as light.
  const int push = frame >= 5 ? 0 : 2 - frame;
  if (push != 0) {
    const double side = push > 0 ? -1 : 1, len = std::abs(push) * 4.5;
    for (int i = 0; i < 2; ++i)
      kit::Halo(cr, a + side * (20 + len * (0.4 + 0.5 * i)), 29.5, 3 + len * 0.35 * (1 + i),
                Hex(0xcfe8ff), 0.42 - 0.12 * i);
  }
}

void LanderMask(cairo_t* cr, int frame) {
  if (frame == 0) {  // the hull: everything above the touchdown rows
    cairo_rectangle(cr, 0, 0, kShipW, kFootY);
    cairo_clip(cr);
    kit::FillBody(cr, LanderBody());
  } else {
    cairo_rectangle(cr, kFootX, kFootY, kFootW, kFootH);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
  }
}

// ---------------------------------------------------------------------------------------------
// The landed base ship (walker levels): handle at the middle of the bottom edge; the hatch is
// lit about 80 px above the ground and the engine fires about 40 px above it.

constexpr int kBaseW = 200, kBaseH = 172;

constexpr double kBaseMid = kBaseW / 2.0, kBaseGround = kBaseH;
const Color kLeg = Hex(0x8e98ac);

void BaseLegs(cairo_t* cr) {
  const double a = kBaseMid, g = kBaseGround;
  for (double side : {-1.0, 1.0}) {
    for (int pass = 0; pass < 2; ++pass) {  // a dark edge under a lighter strut
      cairo_move_to(cr, a + side * 62, g - 70);
      cairo_line_to(cr, a + side * 88, g - 6);
      kit::Line(cr, pass == 0 ? draw::Darker(kLeg, 0.45) : kLeg, pass == 0 ? 7 : 4.5);
    }
    kit::Capsule(cr, {a + side * 50, g - 56}, {a + side * 80, g - 26}, 2);
    kit::Shade(cr, kLeg, 1.2);
    kit::RoundRect(cr, a + side * 88 - 11, g - 7, 22, 6, 2.5);
    kit::Shade(cr, kDarkMetal, 1.4);
  }
  for (double dx : {-18.0, 18.0}) {  // engine bells
    kit::Poly(
        cr,
        {{a + dx - 8, g - 58}, {a + dx + 8, g - 58}, {a + dx + 12, g - 36}, {a + dx - 12, g - 36}});
    kit::Shade(cr, Hex(0x6a7488), 1.6);
    kit::Ellipse(cr, a + dx, g - 37, 10.5, 2.5);
    kit::Flat(cr, Hex(0x1c2230));
  }
}

void BaseHull(cairo_t* cr) {
  const double a = kBaseMid, g = kBaseGround;
  kit::Poly(cr, {{a - 58, g - 124},
                 {a + 58, g - 124},
                 {a + 82, g - 100},
                 {a + 82, g - 72},
                 {a + 62, g - 54},
                 {a - 62, g - 54},
                 {a - 82, g - 72},
                 {a - 82, g - 100}});
  kit::Shade(cr, Hex(0xb4bece), 2.0);
  for (double y : {g - 100, g - 72}) {
    cairo_move_to(cr, a - 80, y);
    cairo_line_to(cr, a + 80, y);
  }
  kit::Line(cr, Hex(0x7a8498), 1.2);
  for (double side : {-1.0, 1.0}) {
    // A stripe in the pilot's orange, portholes and a marker light on each side.
    kit::Poly(cr, {{a + side * 19, g - 99},
                   {a + side * 81, g - 99},
                   {a + side * 81, g - 95},
                   {a + side * 19, g - 95}});
    kit::Flat(cr, Hex(0xf08020));
    for (double dx : {42.0, 70.0}) {
      kit::Ellipse(cr, a + side * dx, g - 86, 4.5, 4.5);
      kit::Shade(cr, kGlow, 1.2);
      kit::Gloss(cr, a + side * dx - 1.5, g - 87.5, 2, 1.6, 0.8);
    }
    kit::Ellipse(cr, a + side * 76, g - 86, 2.4, 2.4);
    kit::Flat(cr, Hex(0xffd040));
  }
}

// The open hatch, lit from inside, and the ramp down to the ground.
void BaseHatch(cairo_t* cr) {
  const double a = kBaseMid, g = kBaseGround;
  auto door = [&] { kit::RoundRect(cr, a - 16, g - 106, 32, 44, 6); };
  door();
  kit::Flat(cr, Hex(0x2a4a78));
  cairo_save(cr);
  door();
  cairo_clip(cr);
  kit::Halo(cr, a, g - 80, 30, Hex(0xd8f0ff), 1);
  cairo_restore(cr);
  door();
  kit::Line(cr, Hex(0x3a4458), 2);
  kit::Poly(cr, {{a - 15, g - 62}, {a + 15, g - 62}, {a + 24, g - 1}, {a - 24, g - 1}});
  kit::Shade(cr, Hex(0x98a2b6), 1.4);
  for (int i = 1; i < 6; ++i) {
    const double y = g - 62 + i * 10, hw = 15 + i * 1.5;
    cairo_move_to(cr, a - hw, y);
    cairo_line_to(cr, a + hw, y);
  }
  kit::Line(cr, Hex(0x6a7488), 1.0);
}

// The upper cabin with its canopy, antenna and beacon.
void BaseCabin(cairo_t* cr) {
  const double a = kBaseMid, g = kBaseGround;
  cairo_new_sub_path(cr);
  cairo_arc(cr, a, g - 124, 44, draw::kPi, 2 * draw::kPi);
  cairo_close_path(cr);
  kit::Shade(cr, kHull, 2.0);
  cairo_new_sub_path(cr);
  cairo_arc(cr, a, g - 128, 30, draw::kPi * 1.08, draw::kPi * 1.92);
  cairo_close_path(cr);
  kit::Shade(cr, kGlow, 1.6);
  kit::Gloss(cr, a - 12, g - 146, 10, 5, 0.7);
  kit::Capsule(cr, {a + 36, g - 158}, {a + 30, g - 144}, 1.3);
  kit::Shade(cr, kLeg, 1.0);
  kit::Halo(cr, a + 36.5, g - 159, 4, Hex(0xff4040), 1);
}

void BaseShip(cairo_t* cr) {
  BaseLegs(cr);
  BaseHull(cr);
  BaseHatch(cr);
  BaseCabin(cr);
}

// ---------------------------------------------------------------------------------------------
// The man: 64x77 cells with his feet at (32, 75) (128x77 for the death frames, feet at
// (64, 75)). Poses are built facing right; the facing-left pictures are their mirror images.

constexpr int kManW = Picture(Pic::kManWalk1).cellW, kManH = Picture(Pic::kManWalk1).cellH;
constexpr int kDieW = Picture(Pic::kManDie1).cellW;
constexpr double kGround = 72.3;  // ankle height of a standing man: soles end at row 75

kit::ManPose Standing() {
  kit::ManPose p;
  p.footNear = {4, kGround - p.hip.y};
  p.footFar = {-4, kGround - p.hip.y};
  p.handNear = {7, 14};
  p.handFar = {-2, 19};
  p.gunAngle = 22;
  p.lean = 2;
  return p;
}

// Walking: each foot slides back along the ground for half the cycle and swings forward,
// lifted, for the other half; the hip dips when the stride is widest.
kit::ManPose Walking(int frame) {
  kit::ManPose p;
  const double q = frame / 8.0;
  p.hip.y = 46.5 + 0.9 * std::cos(4 * draw::kPi * q);
  p.lean = 6;
  auto foot = [&](double ph) -> Pt {
    ph -= std::floor(ph);
    if (ph < 0.5) return {9 - 36 * ph, kGround - p.hip.y};
    const double s = (ph - 0.5) / 0.5;
    return {-9 + 18 * s, kGround - p.hip.y - 6.5 * std::sin(draw::kPi * s)};
  };
  p.footNear = foot(q);
  p.footFar = foot(q + 0.5);
  const double swing = std::sin(2 * draw::kPi * q);
  p.handFar = {6 * swing, 18.5 - 1.5 * std::fabs(swing)};
  p.handNear = {8 - 1.5 * swing, 13 + 0.8 * std::cos(4 * draw::kPi * q)};
  p.gunAngle = 18 + 4 * swing;
  p.footTilt = (q >= 0.5 && q < 0.875) ? 12 : 0;
  return p;
}

// Aiming: the gun level at shoulder height, its muzzle near the front edge of the cell; the
// far hand steadies it from below.
void Aim(kit::ManPose& p) {
  const Pt s = kit::ManShoulder(p);
  p.handNear = {45.5 - s.x, 27.3 - s.y};
  p.handFar = {45.5 - (s.x - 2.5) - 3, 30.5 - (s.y + 0.5)};
  p.gunAngle = 0;
}

kit::ManPose Shooting(int frame) {
  kit::ManPose p = Standing();
  p.footNear = {7.5, kGround - p.hip.y};
  p.footFar = {-6.5, kGround - p.hip.y};
  p.lean = 4;
  if (frame == 0) {
    p.handNear = {7.5, 14}, p.gunAngle = 35;
  } else if (frame == 1) {
    p.handNear = {10, 6}, p.gunAngle = 14, p.handFar = {4, 14};
  } else {
    Aim(p);
  }
  return p;
}

// Jump frames: 0 rising, 1 falling, 2 rising while shooting, 3 falling while shooting.
kit::ManPose Jumping(int frame) {
  kit::ManPose p;
  const bool rising = frame % 2 == 0;
  p.hip.y = 45;
  if (rising) {
    p.lean = 8;
    p.footNear = {9, 15};
    p.footFar = {-5, 23};
    p.handNear = {9, 9}, p.gunAngle = 8;
    p.handFar = {-8, 13};
    p.footTilt = 10;
  } else {
    p.lean = -2;
    p.footNear = {6, 26};
    p.footFar = {-5, 24};
    p.handNear = {11, 2}, p.gunAngle = -8;
    p.handFar = {-10, -3};
    p.footTilt = -15;
  }
  if (frame >= 2) Aim(p);
  return p;
}

// Dying, facing right: hit from the front he topples backwards and ends flat on his back.
struct DiePose {
  kit::ManPose pose;
  double fall;  // degrees toppled backwards
};
DiePose Dying(int frame) {
  kit::ManPose p = Standing();
  p.hip.x = 64;
  const double falls[4] = {16, 48, 78, 90};
  if (frame == 0) {
    p.handNear = {5, -15}, p.handFar = {-5, -16}, p.gunAngle = 70;
  } else if (frame == 1) {
    p.handNear = {-4, -15}, p.handFar = {-10, -12}, p.gunAngle = 110;
    p.footNear = {7, 21}, p.footFar = {2, 24};
  } else {
    p.handNear = {-2, -19}, p.handFar = {-8, -16}, p.gunAngle = 150;
    p.footNear = {3, 25}, p.footFar = {-2, 25.5};
  }
  return {p, falls[frame]};
}

void DrawDying(cairo_t* cr, int frame) {
  const DiePose d = Dying(frame);
  const double t = d.fall * draw::kPi / 180;
  // Topple about the heels, lifted so he comes to rest on his air tank, and slid forwards so
  // the body lying on the ground stays centred on the handle.
  cairo_translate(cr, 64 + 28 * std::sin(t), kGround + 2 - 12.5 * std::sin(t));
  cairo_rotate(cr, -t);
  cairo_translate(cr, -64, -(kGround + 2));
  kit::DrawMan(cr, d.pose);
}

// Draws a man picture facing left (mirrored) or right.
kit::CellPaint Facing(bool right, double w, std::function<void(cairo_t*, int)> paint) {
  return [right, w, paint](cairo_t* cr, int f) {
    if (!right) kit::MirrorX(cr, w);
    paint(cr, f);
  };
}

void ManWalk(cairo_t* cr, int f) { kit::DrawMan(cr, f == 8 ? Standing() : Walking(f)); }
void ManJump(cairo_t* cr, int f) { kit::DrawMan(cr, Jumping(f)); }
void ManShoot(cairo_t* cr, int f) { kit::DrawMan(cr, Shooting(f)); }

// The sensor strip: 0 left side, 1 right side, 2 feet, 3 head. The sides stop well above the
// feet so slopes do not read as walls; the feet sensor reaches a pixel below the soles.
struct Box {
  int x, y, w, h;
};
constexpr Box kSensors[4] = {{20, 12, 5, 44}, {39, 12, 5, 44}, {25, 66, 14, 11}, {26, 8, 12, 8}};

void ManSensor(cairo_t* cr, int f) {
  const Box& b = kSensors[f];
  cairo_rectangle(cr, b.x, b.y, b.w, b.h);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
}

// Two-facing strips: the left-facing cells first, then the right-facing ones.
gen::Rgba BothFacings(Pic pic, const kit::CellPaint& paint) {
  const GPicture& e = Picture(pic);
  const int w = e.cellW, h = e.cellH, perFacing = e.frames / 2;
  return kit::Join({kit::Strip(w, h, perFacing, Facing(false, w, paint)),
                    kit::Strip(w, h, perFacing, Facing(true, w, paint))});
}

void WriteMan(Out& out) {
  out.Png(Pic::kManWalk1, kit::Strip(Pic::kManWalk1, Facing(false, kManW, ManWalk)));
  out.Png(Pic::kManWalk2, kit::Strip(Pic::kManWalk2, Facing(true, kManW, ManWalk)));
  out.Png(Pic::kManJump, BothFacings(Pic::kManJump, ManJump));
  out.Png(Pic::kManShoot, BothFacings(Pic::kManShoot, ManShoot));
  out.Png(Pic::kManDie1, kit::Strip(Pic::kManDie1, Facing(false, kDieW, DrawDying)));
  out.Png(Pic::kManDie2, kit::Strip(Pic::kManDie2, Facing(true, kDieW, DrawDying)));
  const GPicture& mask = Picture(Pic::kManMask);
  out.Png(Pic::kManMask, kit::MaskStrip(mask.cellW, mask.cellH, mask.frames, ManSensor));
}

// ---------------------------------------------------------------------------------------------

void WritePlayer(Out& out) {
  out.Png(Pic::kShipShooter, kit::Strip(Pic::kShipShooter, ShipFrame));
  out.Png(Pic::kShipShooterMask, kit::MaskStrip(kShipW, kShipH, 1, [](cairo_t* cr, int) {
            kit::FillBody(cr, ShipBody(0));
          }));
  out.Png(Pic::kShipLander, kit::Strip(Pic::kShipLander, LanderFrame));
  const GPicture& landerMask = Picture(Pic::kShipLanderMask);
  out.Png(Pic::kShipLanderMask,
          kit::MaskStrip(landerMask.cellW, landerMask.cellH, landerMask.frames, LanderMask));
  out.Png(Pic::kBaseship, kit::Paint(kBaseW, kBaseH, BaseShip));
  WriteMan(out);
}

}  // namespace

void GenPlayer(Out& out) { WritePlayer(out); }

QEX_FAMILY("player", GenPlayer);

}  // namespace gen
