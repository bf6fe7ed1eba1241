// The living ships of the jungle world, in its deep greens and wood browns:
// - the tentacle ship: a scalloped shell (frames 0-2: whole, cracked, broken open), its glass
//   domes on a picture of their own (drawn over the shell at the same point), and seven arm
//   poses of one wave cycle, drawn 171x124 with the shell's cell at (52, 8) so that all three
//   line up on one handle; the two long arms end in the emitters the beams leave from
//   (57 px left and 35 px right of the middle, 64 px below it) in pose 0, the firing pose;
// - the vine ship: a ribbed pod under a crown of leaves with a flower mouth at the bottom,
//   frames 0-2 leaning left, level, right, frames 3-5 the spit: petals opening, wide open
//   round the glowing charge, and snapping out as the pod squeezes.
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
using draw::Color;
using draw::Hex;
using kit::Pt;

const Color kLeafDark = Hex(0x2e6b2a);
const Color kLeaf = Hex(0x78b040);
const Color kDeep = Hex(0x1f5a3a);
const Color kWood = Hex(0x6a4424);
const Color kWoodDark = Hex(0x3a2614);
const Color kPink = Hex(0xff7aa0);
const Color kRed = Hex(0xc03020);
const Color kYellow = Hex(0xf0c020);

// ---------------------------------------------------------------------------------------------
// Tentacle ship.

// The shell's cell as the manifest gives it; the domes and the arms are drawn about its middle.
constexpr int kBodyW = Picture(Pic::kTentacleship).cellW,
              kBodyH = Picture(Pic::kTentacleship).cellH;
constexpr double kMidX = kBodyW / 2.0, kMidY = kBodyH / 2.0;
constexpr int kArmsW = 171, kArmsH = 124;
constexpr double kArmsX = 52, kArmsY = 8;  // the shell's cell inside the arms picture

struct Dome {
  double x, y, r;
};
const Dome kDomes[3] = {{kMidX, 30, 11.5}, {kMidX - 16, 47, 6}, {kMidX + 16, 47, 6}};

// A wound in the shell: the frame it first shows in, where, and how big.
struct Wound {
  int frame;
  double x, y, r;
};
const Wound kWounds[] = {
    {1, 13, 30, 5}, {1, 50, 58, 4}, {2, 54, 24, 6}, {2, 24, 62, 5}, {2, 38, 12, 3.5}};

FieldPoint Shell(double x, double y, int frame) {
  static const Outline rim{kMidX, kMidY, 30.5, 33.5, 0.035, 9, 801};
  static const art::RockLook skin{kDeep, kLeafDark, kLeaf, kWood, 0.12, 0.25, 4, 802};
  FieldPoint p;
  const double rho = rim.Rho(x, y);
  if (rho >= 1) return p;
  p.inside = true;
  const double a = std::atan2(y - kMidY, x - kMidX);
  const double rib = 0.5 + 0.5 * std::cos(a * 9);  // plates fanning out from the middle
  p.h = 13 * std::sqrt(std::max(0.0, 1 - rho * rho)) + rib * 1.6 * draw::Smooth(0.35, 0.8, rho);
  Color c = art::StoneAt(skin, x, y);
  c = draw::Mix(c, kWood, draw::Smooth(0.8, 0.9, rho) * 0.7);  // a woody rim
  c = draw::Mix(c, kWoodDark, (1 - draw::Smooth(0.0, 0.12, rib)) * draw::Smooth(0.3, 0.5, rho));
  for (const Dome& d : kDomes) {  // collars under the domes
    const double t = std::hypot(x - d.x, y - d.y) - d.r;
    if (t < 2.5) p.h += 2.2 * (1 - draw::Smooth(0, 2.5, t)), c = draw::Mix(c, kWood, 0.8);
  }
  for (const Wound& w : kWounds) {
    if (frame < w.frame) continue;
    const double t = std::hypot(x - w.x, (y - w.y) * 1.2) / w.r;
    const double ragged = t + (draw::Noise(x * 0.7, y * 0.7, 803) - 0.5) * 0.5;
    if (ragged < 1) {  // the hole: dark insides with embers
      p.h -= 4 * (1 - ragged);
      const double ember = draw::Noise(x * 0.9, y * 0.9, 804);
      c = ember > 0.72 ? Hex(0xff7020) : Hex(0x1a1208);
      p.emissive = ember > 0.72;
    } else if (ragged < 2.2) {  // scorched round it
      c = draw::Mix(c, Hex(0x2a2418), 0.7 * (1 - draw::Smooth(1, 2.2, ragged)));
    }
  }
  p.base = c;
  p.gloss = 0.15f;
  return p;
}

void Cracks(cairo_t* cr, int frame) {
  if (frame == 0) return;
  const std::vector<std::vector<Pt>> lines = {{{13, 30}, {8, 36}, {9, 42}},
                                              {{50, 58}, {44, 63}, {45, 68}},
                                              {{54, 24}, {59, 31}, {57, 38}},
                                              {{24, 62}, {30, 56}, {28, 50}},
                                              {{38, 12}, {44, 8}}};
  for (size_t i = 0; i < lines.size(); ++i) {
    if ((i < 2 ? 1 : 2) > frame) continue;
    for (size_t k = 0; k < lines[i].size(); ++k)
      k == 0 ? cairo_move_to(cr, lines[i][k].x, lines[i][k].y)
             : cairo_line_to(cr, lines[i][k].x, lines[i][k].y);
    kit::Line(cr, Hex(0x141008), 1.1);
  }
}

void ShellFrame(cairo_t* cr, int frame) {
  art::DrawField(cr, [frame](double x, double y) { return Shell(x, y, frame); });
  Cracks(cr, frame);
}

gen::Rgba Domes(int) {
  return kit::Paint(kBodyW, kBodyH, [](cairo_t* cr) {
    art::Mesh m;
    const int glass = m.AddMaterial({Hex(0x3a90e0), 0.95f, false, nullptr});
    const int core = m.AddMaterial({Hex(0xff7aa0), 0, true, nullptr});
    for (size_t i = 0; i < std::size(kDomes); ++i) {
      const Dome& d = kDomes[i];
      m.Sphere({d.x - kMidX, d.y - kMidY, 0}, d.r, 24, glass, static_cast<int>(i));
    }
    m.Sphere({0, 30 - kMidY, 4}, 4.5, 16, core, 9);  // the pilot's glowing brain
    art::DrawMesh(cr, m, {art::Mat3{}, kMidX, kMidY, 0});
    for (const Dome& d : kDomes)
      kit::Gloss(cr, d.x - d.r * 0.38, d.y - d.r * 0.4, d.r * 0.35, d.r * 0.25, 0.8);
  });
}

// An arm: from its root on the shell to its tip, waving; in arms-picture coordinates.
struct Arm {
  Pt root, tip;
  double r0, r1;  // thickness at the root and at the tip
  double bend;    // a steady bow to one side
  double wave;    // how far the wave swings it
  bool emitter;
};
const Arm kArms[4] = {
    {{-9, 26}, {-15, 70}, 3.6, 1.6, 3, 4, false},
    {{9, 27}, {15, 71}, 3.6, 1.6, -3, 4, false},
    {{-21, 20}, {-57, 64}, 5.2, 2.4, 9, 6, true},
    {{21, 22}, {35, 64}, 5.2, 2.4, -6, 6, true},
};

Pt ArmPoint(const Arm& a, double s, double phase, Pt* normal) {
  const double tx = a.tip.x + 3 * (std::cos(phase) - 1), ty = a.tip.y + 2 * std::sin(phase);
  const double dx = tx - a.root.x, dy = ty - a.root.y, len = std::max(1e-6, std::hypot(dx, dy));
  const Pt n{-dy / len, dx / len};
  const double off = a.bend * std::sin(draw::kPi * s) +
                     a.wave * std::sin(draw::kPi * s) * std::sin(2 * draw::kPi * s * 0.9 - phase);
  *normal = n;
  return {a.root.x + dx * s + n.x * off, a.root.y + dy * s + n.y * off};
}

void ArmShape(cairo_t* cr, const Arm& a, double phase, std::vector<Pt>* spine) {
  const int steps = 28;
  std::vector<Pt> left, right;
  spine->clear();
  for (int i = 0; i <= steps; ++i) {
    const double s = double(i) / steps;
    Pt n0, n1;
    const Pt p = ArmPoint(a, s, phase, &n0);
    const Pt q = ArmPoint(a, std::min(1.0, s + 0.01), phase, &n1);
    const Pt o = ArmPoint(a, std::max(0.0, s - 0.01), phase, &n1);
    const double tx = q.x - o.x, ty = q.y - o.y, tl = std::max(1e-6, std::hypot(tx, ty));
    const double r = a.r0 + (a.r1 - a.r0) * s;
    left.push_back({p.x - ty / tl * r, p.y + tx / tl * r});
    right.push_back({p.x + ty / tl * r, p.y - tx / tl * r});
    spine->push_back(p);
  }
  for (auto it = right.rbegin(); it != right.rend(); ++it) left.push_back(*it);
  kit::Poly(cr, left);
}

void DrawArm(cairo_t* cr, const Arm& a, double phase) {
  const Color skin = draw::Mix(kLeafDark, kLeaf, 0.45);
  std::vector<Pt> spine;
  kit::Ellipse(cr, a.root.x, a.root.y, a.r0 + 1.6, a.r0 + 1.6);  // the socket it grows from
  kit::Shade(cr, kWood, 1.2);
  ArmShape(cr, a, phase, &spine);
  kit::Shade(cr, skin, 1.4);
  for (size_t i = 0; i < spine.size(); ++i)  // a sheen along the arm: it reads round
    i == 0 ? cairo_move_to(cr, spine[i].x - 0.9, spine[i].y - 0.9)
           : cairo_line_to(cr, spine[i].x - 0.9, spine[i].y - 0.9);
  kit::Line(cr, Color{1, 1, 1, 0.22}, a.r1 * 0.9);
  for (size_t i = 7; i + 3 < spine.size(); i += 3) {  // suckers down the arm
    const double s = double(i) / (spine.size() - 1), r = 1.5 * (1 - s * 0.5);
    kit::Ellipse(cr, spine[i].x, spine[i].y, r, r);
    kit::Shade(cr, kPink, 0.7);
  }
  const Pt tip = spine.back();
  if (a.emitter) {  // the beam emitter: a hot bulb
    kit::Halo(cr, tip.x, tip.y, 8, Hex(0xffb040), 0.45);
    kit::Ellipse(cr, tip.x, tip.y, 4.2, 4.2);
    kit::Shade(cr, kRed, 1.2);
    kit::Halo(cr, tip.x - 0.5, tip.y - 0.5, 3, Hex(0xfff0a0), 1.0);
  } else {
    kit::Ellipse(cr, tip.x, tip.y, a.r1 + 0.6, a.r1 + 0.6);
    kit::Shade(cr, kLeaf, 1.2);
  }
}

gen::Rgba Arms(int n) {
  const double phase = 2 * draw::kPi * (n - 1) / 7;
  return kit::Paint(kArmsW, kArmsH, [phase](cairo_t* cr) {
    cairo_translate(cr, kArmsX + kMidX, kArmsY + kMidY);
    for (const Arm& a : kArms) DrawArm(cr, a, phase);
  });
}

// ---------------------------------------------------------------------------------------------
// Vine ship: the pod in the middle of its cell.

constexpr double kPodX = Picture(Pic::kVineship).cellW / 2.0, kPodY = 58, kMouthY = 120;

struct VinePose {
  double lean;     // degrees, the pod's tilt (negative leans left)
  double open;     // the petals: 0 closed bud ... 1 wide open
  double charge;   // glow in the mouth
  double squeeze;  // the pod pressed together as it spits
};
const VinePose kVinePoses[6] = {{-9, 0, 0, 0},     {0, 0, 0, 0},    {9, 0, 0, 0},
                                {0, 0.45, 0.3, 0}, {0, 1, 1, 0.04}, {0, 0.75, 0.5, 0.1}};

FieldPoint Pod(double x, double y, double squeeze) {
  const double rx = 21 * (1 + squeeze), ry = 33 * (1 - squeeze);
  static const art::RockLook skin{kDeep, kLeafDark, kLeaf, Hex(0x9ad060), 0.15, 0.2, 4, 901};
  FieldPoint p;
  const double u = (x - kPodX) / rx, v = (y - kPodY) / ry, d = u * u + v * v;
  if (d >= 1) return p;
  p.inside = true;
  const double ribs = 0.5 + 0.5 * std::cos(std::asin(std::clamp(u, -1.0, 1.0)) * 7);
  p.h = 14 * std::sqrt(1 - d) + ribs * 1.8;
  Color c = art::StoneAt(skin, x, y);
  c = draw::Mix(c, kDeep, (1 - ribs) * 0.5);
  p.base = c;
  p.gloss = 0.25f;
  return p;
}

void Leaf(cairo_t* cr, Pt base, double angle, double len, double width, Color color) {
  cairo_save(cr);
  cairo_translate(cr, base.x, base.y);
  cairo_rotate(cr, angle * draw::kPi / 180);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, len * 0.3, -width, len * 0.75, -width * 0.8, len, 0);
  cairo_curve_to(cr, len * 0.75, width * 0.8, len * 0.3, width, 0, 0);
  cairo_close_path(cr);
  kit::Shade(cr, color, 1.4);
  cairo_move_to(cr, 1, 0);
  cairo_curve_to(cr, len * 0.4, -1, len * 0.7, -0.5, len * 0.92, 0);
  kit::Line(cr, draw::Darker(color, 0.62), 1.0);
  cairo_restore(cr);
}

// A woody vine along the path `trace` makes: a dark edge under a lighter core.
void Vine(cairo_t* cr, const std::function<void()>& trace, double width) {
  trace();
  kit::Line(cr, kWoodDark, width);
  trace();
  kit::Line(cr, kWood, width * 0.5);
}

// A hanging tendril, trailing to the side opposite the lean.
void Tendril(cairo_t* cr, Pt from, double side, double sway) {
  const Pt end{from.x + side * 5 - sway * 1.2, from.y + 34};
  Vine(
      cr,
      [&] {
        cairo_move_to(cr, from.x, from.y);
        cairo_curve_to(cr, from.x + side * 7 - sway * 0.6, from.y + 12, from.x + side * 2 - sway,
                       from.y + 24, end.x, end.y);
      },
      3.2);
  Leaf(cr, end, 90 - side * 25, 9, 3.5, kLeaf);
}

// The neck from the pod down to the flower.
void Neck(cairo_t* cr) {
  cairo_move_to(cr, kPodX - 6, kPodY + 26);
  cairo_curve_to(cr, kPodX - 5, kPodY + 38, kPodX - 3.5, kPodY + 44, kPodX - 3.5, kMouthY - 10);
  cairo_line_to(cr, kPodX + 3.5, kMouthY - 10);
  cairo_curve_to(cr, kPodX + 3.5, kPodY + 44, kPodX + 5, kPodY + 38, kPodX + 6, kPodY + 26);
  cairo_close_path(cr);
  kit::Shade(cr, kLeafDark, 1.4);
}

void Flower(cairo_t* cr, const VinePose& p) {
  const double y0 = kMouthY - 11;  // where the petals grow from
  const int petals = 6;
  for (int i = 0; i < petals; ++i) {
    // Closed, the petals point down together; open, they fan out round the mouth.
    const double spread = (i - (petals - 1) / 2.0) / ((petals - 1) / 2.0);
    const double angle = 90 + spread * (12 + 70 * p.open);
    const double len = 13 + 3 * p.open;
    Leaf(cr, {kPodX + spread * 3, y0}, angle, len, 5.5,
         i % 2 ? kPink : draw::Mix(kPink, kRed, 0.5));
  }
  if (p.charge > 0) {
    kit::Halo(cr, kPodX, kMouthY - 2, 6 + 6 * p.charge, Hex(0xfff0a0), 0.5);
    kit::Ellipse(cr, kPodX, kMouthY - 2, 3 + 3 * p.charge, 3 + 3 * p.charge);
    kit::Shade(cr, kYellow, 1.0);
    kit::Halo(cr, kPodX - 0.5, kMouthY - 2.5, 2 + 2.5 * p.charge, Hex(0xffffff), 0.9);
  }
}

void VineFrame(cairo_t* cr, int frame) {
  const VinePose& p = kVinePoses[frame];
  const double sway = p.lean * 0.5;
  cairo_translate(cr, kPodX, kPodY);
  cairo_rotate(cr, p.lean * draw::kPi / 180);
  cairo_translate(cr, -kPodX, -kPodY);
  for (double side : {-1.0, 1.0}) Tendril(cr, {kPodX + side * 15, kPodY + 20}, side, sway);
  Neck(cr);
  Flower(cr, p);
  for (double side : {-1.0, 1.0}) {  // the big side leaves and the crown
    Leaf(cr, {kPodX + side * 10, kPodY - 18}, side > 0 ? -32 : 212, 25, 9, kLeafDark);
    Leaf(cr, {kPodX + side * 4, kPodY - 28}, side > 0 ? -62 : 242, 26, 7, kLeaf);
  }
  Leaf(cr, {kPodX, kPodY - 28}, -90, 26, 6, kLeaf);
  art::DrawField(cr, [&p](double x, double y) { return Pod(x, y, p.squeeze); });
  Vine(
      cr,
      [&] {  // vines wrapped round the pod
        cairo_move_to(cr, kPodX - 20, kPodY - 8);
        cairo_curve_to(cr, kPodX - 6, kPodY + 4, kPodX + 8, kPodY - 16, kPodX + 20, kPodY - 4);
        cairo_move_to(cr, kPodX - 18, kPodY + 16);
        cairo_curve_to(cr, kPodX - 4, kPodY + 26, kPodX + 8, kPodY + 8, kPodX + 17, kPodY + 18);
      },
      3.4);
  for (double side : {-1.0, 1.0}) {  // eyes peering out between the leaves
    kit::Ellipse(cr, kPodX + side * 8, kPodY - 6, 4, 3);
    kit::Shade(cr, kYellow, 1.0);
    kit::Ellipse(cr, kPodX + side * 8.5, kPodY - 5.5, 1.2, 2.4);
    kit::Flat(cr, Hex(0x141008));
  }
}

void GenJungleShips(Out& out) {
  art::Write(out, {
                      art::Strip(Pic::kTentacleship, ShellFrame),
                      art::Singles(Pic::kTentacleshipdomes, Domes),
                      art::Singles(Pic::kTentacleshiparms, Arms),
                      art::Strip(Pic::kVineship, VineFrame),
                  });
}

}  // namespace

QEX_FAMILY("enemy_jungle", GenJungleShips);

}  // namespace gen
