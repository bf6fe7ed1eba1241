// The craft of the snow world, slate hulls under ice-blue armour with frost on their upper
// edges, fur-orange markings and cyan glows, each damage stage its own picture:
// - the big ship (100x150, centred), nose down with its belly gun just left of the middle;
//   stages 1-4 whole, holed where the smoke of each stage rises, burning, wrecked;
// - the snow boss (300x180, handle at the middle of its bottom edge): a broad armoured
//   ice-breaker of the sky with a glass command dome, rocket pods under each wing (launching
//   from (60, 140) and (260, 145)), the ice chute at its keel (170, 170), and icicles hanging
//   along its wings; stages 1-4 tear holes where the game lets the smoke rise, rip the armour
//   off the right wing, then shatter the dome, put the lights out and break the left wing tip;
// - the dome ship (85x71 cells): a saucer with a glass dome whose pilot and side gun turn from
//   facing left (frame 0, muzzle at (2, 45)) through facing the viewer (2) to facing right (4,
//   muzzle at (83, 45)).
#include <algorithm>
#include <cmath>
#include <vector>

#include "../families.h"
#include "../registry.h"
#include "manifest_out.h"
#include "snow_palette.h"

namespace gen {
namespace {

using draw::Color;
using draw::Hex;
using kit::kDeg;
using kit::Pt;
using namespace snow;

const Color kIron = Hex(0x22262f);
const Color kInk = Hex(0x0c0e16);
const Color kEmber = Hex(0xff7020);
const Color kFlame = Hex(0xffd060);

// A small deterministic scatter for ragged edges.
double Jitter(int i, int seed) {
  const uint32_t h = static_cast<uint32_t>(i * 7919 + seed * 104729) * 2654435761u;
  return static_cast<double>(h >> 8) / static_cast<double>(1u << 24);
}

void Rivet(cairo_t* cr, double x, double y, double r = 1.2) {
  kit::Ellipse(cr, x, y, r, r);
  kit::Shade(cr, kFrost, 0.4);
}

void Path(cairo_t* cr, const std::vector<Pt>& pts) {
  for (size_t i = 0; i < pts.size(); ++i)
    i == 0 ? cairo_move_to(cr, pts[i].x, pts[i].y) : cairo_line_to(cr, pts[i].x, pts[i].y);
}

// Frost along the top of the current path's shape (consumes it).
void Frosted(cairo_t* cr, double top, double depth) {
  cairo_save(cr);
  cairo_clip(cr);
  cairo_move_to(cr, -10, top - 2);
  cairo_line_to(cr, 400, top - 2);
  for (double x = 400; x > -10; x -= 5)
    cairo_line_to(cr, x, top + depth * (0.5 + 0.5 * std::sin(x * 1.3)));
  cairo_close_path(cr);
  kit::Flat(cr, Hex(0xf4f8ff, 0.92));
  cairo_restore(cr);
}

// Icicles hanging from the points, `len` long at most.
void Icicles(cairo_t* cr, const std::vector<Pt>& roots, double len, int seed) {
  for (size_t i = 0; i < roots.size(); ++i) {
    const Pt r = roots[i];
    const double l = len * (0.45 + 0.55 * Jitter(static_cast<int>(i), seed));
    const double w = 2 + 1.5 * Jitter(static_cast<int>(i) + 50, seed);
    kit::Poly(cr, {{r.x - w, r.y - 1}, {r.x + w, r.y - 1}, {r.x + 0.3, r.y + l}});
    kit::Shade(cr, Hex(0xd8ecff, 0.95), 0.6);
  }
}

// A light: lit it glows, out it is a dark lens.
void Lamp(cairo_t* cr, Pt at, double r, Color c, bool lit) {
  if (lit) kit::Halo(cr, at.x, at.y, r * 3, c, 0.6);
  kit::Ellipse(cr, at.x, at.y, r, r);
  kit::Shade(cr, lit ? c : Hex(0x20242c), 0.6);
  if (lit) kit::Gloss(cr, at.x - r * 0.3, at.y - r * 0.35, r * 0.4, r * 0.3, 0.9);
}

// A breach torn by the damage: soot blown round it, a ragged hole with bent plate at its lip,
// embers glowing in its depth, and (when `burning`) a fire licking out of it.
void Wound(cairo_t* cr, Pt c, double r, int seed, bool burning) {
  cairo_pattern_t* soot = cairo_pattern_create_radial(c.x, c.y, r * 0.6, c.x, c.y, r * 2.1);
  cairo_pattern_add_color_stop_rgba(soot, 0, 0.06, 0.05, 0.06, 0.85);
  cairo_pattern_add_color_stop_rgba(soot, 1, 0.06, 0.05, 0.06, 0);
  cairo_arc(cr, c.x, c.y, r * 2.1, 0, 2 * draw::kPi);
  cairo_set_source(cr, soot);
  cairo_fill(cr);
  cairo_pattern_destroy(soot);
  std::vector<Pt> rim;
  for (int i = 0; i < 11; ++i) {
    const double a = i * 360.0 / 11 * kDeg;
    const double k = 0.65 + 0.55 * Jitter(i, seed);
    rim.push_back({c.x + std::cos(a) * r * k, c.y + std::sin(a) * r * k * 0.85});
  }
  kit::Poly(cr, rim);
  kit::Shade(cr, Hex(0x8a9ab0), 1.2);  // bent plate
  for (Pt& p : rim) p = {c.x + (p.x - c.x) * 0.72, c.y + (p.y - c.y) * 0.72};
  kit::Poly(cr, rim);
  kit::Flat(cr, Hex(0x0e0a0c));
  kit::Halo(cr, c.x + r * 0.1, c.y + r * 0.15, r * 0.55, kEmber, 0.9);
  for (int i = 0; i < 4; ++i) {
    const double a = Jitter(i + 20, seed) * 2 * draw::kPi;
    kit::Ellipse(cr, c.x + std::cos(a) * r * 0.3, c.y + std::sin(a) * r * 0.25, 1.1, 0.9);
    kit::Flat(cr, kFlame);
  }
  if (!burning) return;
  kit::Halo(cr, c.x, c.y - r * 0.5, r * 1.6, kEmber, 0.35);
  cairo_move_to(cr, c.x - r * 0.5, c.y);
  cairo_curve_to(cr, c.x - r * 0.6, c.y - r * 0.9, c.x - r * 0.1, c.y - r * 1.1, c.x + r * 0.1,
                 c.y - r * 1.7);
  cairo_curve_to(cr, c.x + r * 0.3, c.y - r * 1.0, c.x + r * 0.7, c.y - r * 0.7, c.x + r * 0.5,
                 c.y);
  cairo_close_path(cr);
  kit::Flat(cr, Hex(0xff8a28, 0.9));
  kit::Ellipse(cr, c.x, c.y - r * 0.35, r * 0.25, r * 0.45);
  kit::Flat(cr, Hex(0xffe080, 0.9));
}

// A crack running from a wound: `steps` jagged segments along `heading` degrees.
void Crack(cairo_t* cr, Pt from, double heading, double len, int seed) {
  std::vector<Pt> pts{from};
  Pt p = from;
  for (int i = 0; i < 5; ++i) {
    const double a = (heading + (Jitter(i, seed) - 0.5) * 70) * kDeg;
    p = {p.x + std::cos(a) * len / 5, p.y + std::sin(a) * len / 5};
    pts.push_back(p);
  }
  Path(cr, pts);
  kit::Line(cr, Hex(0x0c0a0e, 0.9), 1.3);
}

struct Breach {
  int stage;  // shows from this stage on
  Pt at;
  double r;
  double crackHeading;  // where its crack runs
};

void Breaches(cairo_t* cr, int stage, const std::vector<Breach>& breaches, int seed) {
  for (size_t i = 0; i < breaches.size(); ++i) {
    const Breach& b = breaches[i];
    if (stage < b.stage) continue;
    const int s = seed + static_cast<int>(i) * 13;
    Crack(cr, b.at, b.crackHeading, b.r * 3, s);
    Crack(cr, b.at, b.crackHeading + 150, b.r * 2, s + 5);
    Wound(cr, b.at, b.r, s, stage >= b.stage + 1 || stage == 3);
  }
}

// ---------------------------------------------------------------------------------------------
// Big ship, 100x150, nose down.

constexpr int kShipW = 100, kShipH = 150;

const std::vector<Breach> kShipBreaches = {{1, {40, 40}, 6, 200},
                                           {1, {70, 30}, 5, -30},
                                           {2, {20, 45}, 6, 160},
                                           {2, {50, 140}, 4, 20},
                                           {3, {35, 95}, 6, 120}};

void ShipEngines(cairo_t* cr, int stage) {
  for (double x : {30.0, 70.0}) {
    if (stage < 3 || x > 50) kit::Halo(cr, x, 6, 10, kCyan, 0.8);
    kit::RoundRect(cr, x - 9, 4, 18, 22, 5);
    kit::Shade(cr, kSteel, 1.3);
    kit::Ellipse(cr, x, 7, 6, 3);
    kit::Flat(cr, stage < 3 || x > 50 ? kCyan : kInk);
  }
}

void ShipWings(cairo_t* cr, int stage) {
  for (double side : {-1.0, 1.0}) {
    const double m = 50;
    kit::Poly(
        cr, {{m + side * 16, 58}, {m + side * 49, 72}, {m + side * 47, 96}, {m + side * 16, 100}});
    kit::Shade(cr, kIce, 1.4, true);
    Frosted(cr, 58, 4);
    kit::Poly(cr,
              {{m + side * 30, 80}, {m + side * 46, 84}, {m + side * 45, 90}, {m + side * 30, 89}});
    kit::Flat(cr, kFur);
    Rivet(cr, m + side * 22, 66);
    Rivet(cr, m + side * 22, 94);
    Lamp(cr, {m + side * 46, 76}, 2.2, side < 0 ? Hex(0xff5040) : kCyan, stage < 3);
  }
  Icicles(cr, {{12, 98}, {20, 100}, {28, 100}, {72, 100}, {80, 100}, {88, 98}}, 10, 3);
}

void ShipHull(cairo_t* cr, int stage) {
  // The hull from the engines down to the nose.
  cairo_move_to(cr, 24, 18);
  cairo_line_to(cr, 76, 18);
  cairo_curve_to(cr, 84, 60, 74, 110, 54, 146);
  cairo_line_to(cr, 46, 146);
  cairo_curve_to(cr, 26, 110, 16, 60, 24, 18);
  cairo_close_path(cr);
  kit::Shade(cr, kSlate, 1.8, true);
  Frosted(cr, 18, 5);
  // Armour plates down the spine.
  for (int i = 0; i < 3; ++i) {
    const double y = 26 + i * 22;
    kit::RoundRect(cr, 33 + i * 1.5, y, 34 - i * 3, 18, 3);
    kit::Shade(cr, kIce, 1.1);
    Rivet(cr, 36 + i * 1.5, y + 3);
    Rivet(cr, 64 - i * 1.5, y + 3);
  }
  cairo_move_to(cr, 40, 95);  // the orange chevron
  cairo_line_to(cr, 50, 104);
  cairo_line_to(cr, 60, 95);
  kit::Line(cr, kFur, 3);
  // The belly gun, the canopy and the nose light.
  kit::Ellipse(cr, 44, 73, 6, 6);
  kit::Shade(cr, kIron, 1.0);
  kit::RoundRect(cr, 42, 73, 4, 10, 1.5);
  kit::Shade(cr, kSteel, 0.8);
  kit::Ellipse(cr, 50, 118, 9, 13);
  kit::Shade(cr, stage < 3 ? Hex(0x3a8ac8) : Hex(0x182030), 1.2);
  if (stage < 3) kit::Gloss(cr, 47, 112, 3, 5, 0.7);
  if (stage >= 3) Crack(cr, {50, 118}, 60, 12, 9);
  Lamp(cr, {50, 140}, 2, kCyan, stage < 2);
}

gen::Rgba BigShip(int n) {
  const int stage = n - 1;
  return kit::Paint(kShipW, kShipH, [stage](cairo_t* cr) {
    ShipEngines(cr, stage);
    ShipWings(cr, stage);
    ShipHull(cr, stage);
    Breaches(cr, stage, kShipBreaches, 11);
  });
}

// ---------------------------------------------------------------------------------------------
// Snow boss, 300x180, standing on (150, 180).

constexpr int kBossW = 300, kBossH = 180;
const Pt kDome{150, 46};
const Pt kPods[2] = {{60, 140}, {260, 145}};
const Pt kChute{170, 170};

const std::vector<Breach> kBossBreaches = {{1, {120, 50}, 12, 200}, {2, {215, 135}, 12, -20},
                                           {3, {55, 105}, 13, 160}, {3, {165, 90}, 12, 40},
                                           {2, {240, 92}, 8, 210},  {3, {98, 128}, 8, 110}};

// The wing outline; with the left tip broken off in the last stage.
std::vector<Pt> BossWing(int stage) {
  std::vector<Pt> pts = {{150, 22},  {212, 30},  {262, 52},  {296, 84},  {292, 100}, {248, 112},
                         {206, 138}, {182, 170}, {150, 178}, {118, 170}, {94, 138},  {52, 112}};
  if (stage >= 3) {
    pts.insert(pts.end(), {{30, 106}, {22, 96}, {30, 90}, {18, 84}, {26, 74}, {40, 60}});
  } else {
    pts.insert(pts.end(), {{8, 100}, {4, 84}, {38, 52}});
  }
  pts.push_back({88, 30});
  return pts;
}

// Engines along the back, glowing cyan while they run.
void BossEngines(cairo_t* cr, int stage) {
  for (int i = 0; i < 4; ++i) {
    const double x = 84 + i * 44;
    const bool lit = !(stage >= 2 && i == 3) && !(stage >= 3 && i == 0);
    if (lit) kit::Halo(cr, x, 12, 18, kCyan, 0.75);
    kit::RoundRect(cr, x - 13, 6, 26, 26, 6);
    kit::Shade(cr, kSteel, 1.4);
    kit::Ellipse(cr, x, 10, 9, 4);
    kit::Flat(cr, lit ? kCyan : kInk);
  }
}

void BossArmour(cairo_t* cr, int stage) {
  // Plates on the wings; the right wing's are ripped off from stage 2, baring its frame.
  for (double side : {-1.0, 1.0}) {
    const bool torn = side > 0 && stage >= 2;
    const double m = 150;
    const std::vector<Pt> plate = {{m + side * 62, 44},
                                   {m + side * 118, 58},
                                   {m + side * 136, 86},
                                   {m + side * 100, 104},
                                   {m + side * 58, 96}};
    kit::Poly(cr, plate);
    if (torn) {
      kit::Flat(cr, Hex(0x141820));
      for (int k = 0; k < 4; ++k) {  // girders
        const double x = m + side * (66 + k * 18);
        cairo_move_to(cr, x, 48 + k * 4);
        cairo_line_to(cr, x + side * 6, 98 - k * 2);
      }
      kit::Line(cr, kSteel, 3);
      cairo_move_to(cr, m + side * 62, 70);
      cairo_line_to(cr, m + side * 132, 82);
      kit::Line(cr, kSteel, 2.5);
      Path(cr, {{m + side * 100, 104}, {m + side * 112, 110}, {m + side * 106, 98}});
      kit::Shade(cr, kIce, 1.0);  // a bent shred still hanging on
      continue;
    }
    kit::Shade(cr, kIce, 1.5, true);
    Frosted(cr, 44, 5);
    cairo_move_to(cr, m + side * 90, 51);  // panel seams
    cairo_line_to(cr, m + side * 80, 100);
    cairo_move_to(cr, m + side * 64, 74);
    cairo_line_to(cr, m + side * 128, 74);
    kit::Line(cr, Hex(0x3a4a68), 0.9);
    for (double k : {0.2, 0.5, 0.8}) Rivet(cr, m + side * (66 + 60 * k), 48 + 12 * k);
    kit::Poly(
        cr,
        {{m + side * 104, 80}, {m + side * 128, 84}, {m + side * 122, 92}, {m + side * 98, 90}});
    kit::Flat(cr, kFur);
  }
}

void BossPods(cairo_t* cr, int stage) {
  for (int i = 0; i < 2; ++i) {
    const Pt p = kPods[i];
    kit::RoundRect(cr, p.x - 17, p.y - 40, 34, 44, 8);
    kit::Shade(cr, kSlate, 1.5, true);
    Frosted(cr, p.y - 40, 4);
    for (double dx : {-8.0, 8.0}) {  // the rocket noses in their tubes
      kit::Ellipse(cr, p.x + dx, p.y - 2, 6, 6);
      kit::Flat(cr, kInk);
      const bool loaded = !(stage >= 3 && i == 0 && dx > 0);
      if (!loaded) continue;
      kit::Ellipse(cr, p.x + dx, p.y - 1, 4.2, 4.6);
      kit::Shade(cr, kFur, 0.8);
    }
    cairo_rectangle(cr, p.x - 17, p.y - 24, 34, 4);
    kit::Flat(cr, kFur);
  }
}

void BossKeel(cairo_t* cr, int stage) {
  // The ice chute, frosted, with icicles round its mouth.
  kit::RoundRect(cr, kChute.x - 14, kChute.y - 30, 28, 28, 5);
  kit::Shade(cr, kSteel, 1.4);
  kit::Ellipse(cr, kChute.x, kChute.y - 6, 10, 4);
  kit::Flat(cr, kInk);
  kit::Halo(cr, kChute.x, kChute.y - 7, 8, kCyan, stage < 3 ? 0.6 : 0.2);
  // Icicles along the wings' trailing edges; the right wing loses its own in stage 2.
  std::vector<Pt> left = {{60, 110}, {72, 114}, {84, 122}, {100, 140}, {112, 156}};
  std::vector<Pt> right = {{240, 114}, {226, 120}, {214, 128}, {200, 142}, {188, 156}};
  if (stage < 3) left.insert(left.begin(), {{14, 104}, {26, 107}, {40, 108}});
  Icicles(cr, left, 16, 5);
  if (stage < 2) {
    right.insert(right.begin(), {{288, 102}, {272, 106}, {258, 110}});
    Icicles(cr, right, 16, 8);
  }
}

void BossDome(cairo_t* cr, int stage) {
  kit::Ellipse(cr, kDome.x, kDome.y + 6, 40, 22);  // the collar
  kit::Shade(cr, kSlate, 1.6, true);
  Frosted(cr, kDome.y - 16, 4);
  for (int i = 0; i < 10; ++i) {
    const double a = (200 + i * 15) * kDeg;
    Rivet(cr, kDome.x + std::cos(a) * 34, kDome.y + 8 + std::sin(a) * 17);
  }
  kit::Ellipse(cr, kDome.x, kDome.y, 28, 24);
  if (stage < 3) {
    kit::Halo(cr, kDome.x, kDome.y, 30, kCyan, 0.5);
    kit::Ellipse(cr, kDome.x, kDome.y, 28, 24);
    kit::Shade(cr, Hex(0x2a7ab8), 1.4);
    // The commander's cold eyes behind the glass.
    for (double dx : {-8.0, 8.0}) {
      kit::Ellipse(cr, kDome.x + dx, kDome.y + 2, 4.5, 2.8);
      kit::Flat(cr, Hex(0xc8fcff));
    }
    kit::Gloss(cr, kDome.x - 10, kDome.y - 10, 10, 5, 0.7);
  } else {
    kit::Shade(cr, Hex(0x141c2c), 1.4);
    for (int i = 0; i < 6; ++i) Crack(cr, {kDome.x + 4, kDome.y - 2}, i * 60 + 15, 22, 40 + i);
    kit::Halo(cr, kDome.x + 4, kDome.y + 4, 12, kEmber, 0.5);
  }
  for (int i = 0; i < 5; ++i) {  // the dome's ribs
    const double dx = (i - 2) * 11;
    cairo_move_to(cr, kDome.x + dx * 1.2, kDome.y + 22);
    cairo_curve_to(cr, kDome.x + dx * 1.25, kDome.y, kDome.x + dx * 0.7, kDome.y - 18,
                   kDome.x + dx * 0.3, kDome.y - 24);
  }
  kit::Line(cr, Hex(0x202838, 0.8), 1.4);
}

void BossHull(cairo_t* cr, int stage) {
  kit::Poly(cr, BossWing(stage));
  kit::Shade(cr, kSlate, 2.0, true);
  Frosted(cr, 22, 6);
  // The spine from the dome down to the keel, with its orange stripes.
  kit::Poly(cr, {{124, 60}, {176, 60}, {188, 134}, {166, 172}, {134, 172}, {112, 134}});
  kit::Shade(cr, kSteel, 1.4);
  for (double i = 0; i < 3; ++i) {
    const double y = 112 + i * 14;
    kit::Poly(cr, {{128 + i * 4, y},
                   {150, y + 8},
                   {172 - i * 4, y},
                   {172 - i * 4, y + 4},
                   {150, y + 12},
                   {128 + i * 4, y + 4}});
    kit::Flat(cr, kFur);
  }
  // Seams and rivets over the hull's plating.
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, 150 + side * 36, 60);
    cairo_line_to(cr, 150 + side * 44, 150);
    cairo_move_to(cr, 150 + side * 40, 104);
    cairo_line_to(cr, 150 + side * 96, 118);
    kit::Line(cr, Hex(0x2a303c, 0.9), 1.0);
    for (double k = 0; k < 1; k += 0.125) {
      Rivet(cr, 150 + side * (40 + 100 * k), 30 + 22 * k * k + 6, 1.1);
    }
    kit::RoundRect(cr, 150 + side * 60 - 9, 116 + (side > 0 ? 2 : 0), 18, 7, 2);  // vents
    kit::Shade(cr, kIron, 0.8);
  }
  // Wing-tip lights: red to the left, cyan to the right.
  if (stage < 3) Lamp(cr, {12, 90}, 3, Hex(0xff5040), true);
  Lamp(cr, {288, 90}, 3, kCyan, stage < 3);
  Lamp(cr, {150, 100}, 3.2, kCyan, stage < 2);
}

gen::Rgba SnowBoss(int n) {
  const int stage = n - 1;
  return kit::Paint(kBossW, kBossH, [stage](cairo_t* cr) {
    BossEngines(cr, stage);
    BossHull(cr, stage);
    BossArmour(cr, stage);
    BossKeel(cr, stage);
    BossPods(cr, stage);
    BossDome(cr, stage);
    Breaches(cr, stage, kBossBreaches, 23);
  });
}

// ---------------------------------------------------------------------------------------------
// Dome ship, 85x71: frame 2 faces the viewer; each frame turns 45 degrees.

constexpr double kHullY = 44;

void DomeshipFrame(cairo_t* cr, const art::Cell& cell, int frame) {
  const double domeX = cell.MidX();
  const double turn = (frame - 2) * 45 * kDeg;  // 0 facing the viewer, +90 right
  const double s = std::sin(turn), c = std::cos(turn);
  // The belly thruster and the landing lights.
  kit::RoundRect(cr, domeX - 7, kHullY + 8, 14, 12, 3);
  kit::Shade(cr, kSteel, 1.1);
  kit::Halo(cr, domeX, kHullY + 21, 6, kCyan, 0.6);
  // The saucer: the lower bowl, the frosted rim and the deck the dome sits on.
  kit::Ellipse(cr, domeX, kHullY + 5, 27, 11);
  kit::Shade(cr, kSlate, 1.4);
  kit::Ellipse(cr, domeX, kHullY, 39, 9);
  kit::Shade(cr, kIce, 1.6, true);
  Frosted(cr, kHullY - 9, 3);
  kit::Ellipse(cr, domeX, kHullY - 3, 27, 5.5);
  kit::Shade(cr, kSteel, 1.0);
  for (int i = 0; i < 8; ++i) {  // lights round the rim, turning with the ship
    const double a = turn + i * 45 * kDeg;
    if (std::cos(a) < 0.2) continue;  // behind
    Lamp(cr, {domeX + std::sin(a) * 35, kHullY + 2 + std::cos(a) * 3}, 1.5, i == 0 ? kFur : kCyan,
         true);
  }
  // The glass dome with the pilot looking the way the ship faces.
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, cell.w, kHullY - 3);
  cairo_clip(cr);
  kit::Ellipse(cr, domeX, kHullY - 12, 16, 16);
  kit::Shade(cr, Hex(0x4a9ad8), 1.3);
  const double px = domeX + s * 5;
  kit::Ellipse(cr, px, kHullY - 12, 6.5, 7);
  kit::Shade(cr, kSlate, 0.8);
  for (double e : {-2.4, 2.4}) {
    if (std::fabs(s) > 0.9 && e * s < 0) continue;  // the far eye is hidden in profile
    kit::Ellipse(cr, px + s * 3 + e * c, kHullY - 13, 1.5, 1.7);
    kit::Flat(cr, kCyan);
  }
  kit::Ellipse(cr, domeX, kHullY - 12, 16, 16);
  kit::Flat(cr, Hex(0xd8f0ff, 0.18));  // the glass over him
  kit::Gloss(cr, domeX - 6, kHullY - 21, 6, 3.5, 0.8);
  cairo_restore(cr);
  // The side gun on its ring: reaching out to the side, or seen end on from the front.
  const double gx = domeX + s * 26, gy = kHullY + 2;
  kit::Ellipse(cr, gx, gy, 6, 5);
  kit::Shade(cr, kSteel, 1.1);
  if (std::fabs(s) > 0.1) {
    const double tip = domeX + s * 40;
    kit::RoundRect(cr, std::min(gx, tip), gy - 2.6, std::fabs(tip - gx), 5.2, 2);
    kit::Shade(cr, kSlate, 1.0);
    kit::Ellipse(cr, tip, gy, 1.6 * std::fabs(c) + 1, 2.6);
    kit::Flat(cr, kInk);
  } else {
    kit::Ellipse(cr, gx, gy + 1, 3.2, 3.2);
    kit::Flat(cr, kInk);
  }
  cairo_rectangle(cr, gx - 1, gy - 5, 2, 2);
  kit::Flat(cr, kFur);
}

void GenSnowShips(Out& out) {
  art::Write(out, {
                      art::Singles(Pic::kBship, BigShip),
                      art::Singles(Pic::kSnowboss, SnowBoss),
                      art::Strip(Pic::kDomeship, DomeshipFrame),
                  });
}

}  // namespace

QEX_FAMILY("enemy_snow_ships", GenSnowShips);

}  // namespace gen
