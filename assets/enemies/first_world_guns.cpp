// The guns and wall creatures of the first worlds:
// - the turret (50x76): a steel dome on a ring with olive armour plates, turning about its
//   pivot (25, 25); its one barrel points down at rotation 0 and its muzzle lies 45 px below
//   the pivot, where its bullets start;
// - the rocket tree, in two pictures that stand on the middle of their bottom edge: 1 the
//   crown of fronds behind the rocket (drawn 15 px left of the foot and 57 px up), 2 the
//   hollow trunk in front of it, whose broken top at (-12, -72) from the foot is where the
//   rocket comes out;
// - the wall tentacle (248x64 cells, the wall end at (0, 32)): frame 0 curled at rest, frames
//   1-3 lashing out ever further, 3 at full stretch.
#include <cmath>
#include <vector>

#include "../families.h"
#include "../registry.h"
#include "manifest_out.h"
#include "mesh.h"

namespace gen {
namespace {

using art::Mesh;
using art::V3;
using draw::Color;
using draw::Hex;
using kit::Pt;

const Color kMetal = Hex(0xa0a0b0);
const Color kMetalDark = Hex(0x6a6a78);
const Color kRust = Hex(0x8c3020);
const Color kOlive = Hex(0x56703a);
const Color kLeafDark = Hex(0x2e6b2a);
const Color kLeaf = Hex(0x78b040);
const Color kDeep = Hex(0x1f5a3a);
const Color kWood = Hex(0x6a4424);
const Color kWoodDark = Hex(0x3a2614);
const Color kPlum = Hex(0x7a3470);  // the tentacle stands out against the green cliffs

// ---------------------------------------------------------------------------------------------
// The turret: model z up, the barrel along +y.

constexpr double kPivotX = 25, kPivotY = 25, kMuzzle = 45;

Mesh TurretModel() {
  Mesh m;
  const int ring = m.AddMaterial({kMetalDark, 0.4f, false, [](V3 p) {
                                    const double a = std::atan2(p.y, p.x) * 180 / draw::kPi + 360;
                                    return std::fmod(a, 45) < 9 ? kRust : kMetalDark;
                                  }});
  // Olive armour with dark seams between its four plates, a steel hatch on top and a rust
  // seam round the dome's foot.
  const int dome = m.AddMaterial({kOlive, 0.45f, false, [](V3 p) {
                                    if (p.z < 3.2) return kRust;
                                    if (std::hypot(p.x, p.y) < 6.5) return kMetal;
                                    const double a = std::atan2(p.y, p.x) * 180 / draw::kPi + 360;
                                    return std::fmod(a + 45, 90) < 4 ? Hex(0x34442a) : kOlive;
                                  }});
  const int steel = m.AddMaterial({Hex(0x7c7c8a), 0.6f, false, nullptr});
  const int bore = m.AddMaterial({Hex(0x2a2a32), 0.2f, false, nullptr});
  const int eye = m.AddMaterial({Hex(0xff4828), 0, true, nullptr});
  m.Torus({0, 0, 1.5}, 19.5, 3.4, 36, 10, ring, 0);
  std::vector<art::Station> cap;
  for (int i = 0; i <= 10; ++i) {
    const double a = i * draw::kPi / 20;
    cap.push_back({13 * std::sin(a), 18.5 * std::cos(a)});
  }
  m.Lathe({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, cap, 32, dome, 1);
  m.Lathe({0, 0, 8}, {0, 1, 0}, {0, 0, 1},
          {{6, 5.6}, {15, 4.4}, {kMuzzle - 11, 3.6}, {kMuzzle - 11, 5.4}, {kMuzzle - 1, 5.4}}, 16,
          steel, 2);
  m.Lathe({0, kMuzzle - 1, 8}, {0, 1, 0}, {0, 0, 1}, {{0, 2.6}, {0.8, 2.2}}, 12, bore, 3);
  m.Sphere({-7, 9, 11}, 2.4, 12, eye, 4);
  return m;
}

gen::Rgba Turret(int) {
  return kit::Paint(50, 76, [](cairo_t* cr) {
    art::DrawMesh(cr, TurretModel(), {art::Mat3{}, kPivotX, kPivotY, 0});
    kit::Gloss(cr, kPivotX - 7, kPivotY - 8, 5, 3.2, 0.5);
  });
}

// ---------------------------------------------------------------------------------------------
// The rocket tree.

constexpr int kCrownW = 150, kCrownH = 124;
constexpr int kTrunkW = 96, kTrunkH = 84;
// The trunk's broken top, where the rocket comes out, in each picture's own pixels.
constexpr Pt kTubeInTrunk{kTrunkW / 2.0 - 12, kTrunkH - 72.0};
constexpr Pt kTubeInCrown{kCrownW / 2.0 + 3, kCrownH - 15.0};

// A broad leaf from `root` out along `degrees` (0 right, -90 up), its midrib bending down
// by `droop` at the tip: a pointed blade widest a third of the way out, with side veins.
void Leaf(cairo_t* cr, Pt root, double degrees, double length, double width, double droop,
          Color c) {
  const double a = degrees * draw::kPi / 180;
  const Pt dir{std::cos(a), std::sin(a)};
  auto at = [&](double s) {
    return Pt{root.x + dir.x * length * s, root.y + dir.y * length * s + droop * s * s};
  };
  std::vector<Pt> left, right, rib;
  const int steps = 16;
  for (int i = 0; i <= steps; ++i) {
    const double s = double(i) / steps;
    const Pt p = at(s), q = at(std::min(1.0, s + 0.05)), o = at(std::max(0.0, s - 0.05));
    const double tx = q.x - o.x, ty = q.y - o.y, tl = std::max(1e-6, std::hypot(tx, ty));
    const double w = width * std::pow(std::sin(draw::kPi * s), 0.8) * (1.15 - 0.5 * s);
    left.push_back({p.x - ty / tl * w, p.y + tx / tl * w});
    right.push_back({p.x + ty / tl * w, p.y - tx / tl * w});
    rib.push_back(p);
  }
  std::vector<Pt> outline = left;
  for (auto it = right.rbegin(); it != right.rend(); ++it) outline.push_back(*it);
  kit::Poly(cr, outline);
  kit::Shade(cr, c, 1.3);
  for (int i = 3; i < steps - 1; i += 2) {  // side veins sweeping out towards the tip
    for (const std::vector<Pt>* edge : {&left, &right}) {
      const Pt e = (*edge)[std::min(steps, i + 2)];
      cairo_move_to(cr, rib[i].x, rib[i].y);
      cairo_line_to(cr, rib[i].x + (e.x - rib[i].x) * 0.8, rib[i].y + (e.y - rib[i].y) * 0.8);
    }
  }
  kit::Line(cr, draw::Darker(c, 0.7), 0.8);
  for (int i = 0; i <= steps; ++i)
    i == 0 ? cairo_move_to(cr, rib[i].x, rib[i].y) : cairo_line_to(cr, rib[i].x, rib[i].y);
  kit::Line(cr, draw::Lighter(c, 0.3), 1.2);
}

struct LeafSpec {
  double degrees, length, width, droop;
  double shade;  // 0 deep, 1 bright
};
// Back to front: the far leaves darker.
const LeafSpec kCrownLeaves[] = {
    {-118, 96, 13, 10, 0.05}, {-62, 96, 13, 10, 0.05}, {-150, 80, 14, 34, 0.2},
    {-30, 80, 14, 34, 0.2},   {-92, 92, 12, 4, 0.35},  {-136, 84, 14, 20, 0.5},
    {-44, 84, 14, 20, 0.5},   {-172, 68, 13, 30, 0.7}, {-8, 68, 13, 30, 0.7},
    {-106, 70, 12, 10, 0.85}, {-74, 70, 12, 10, 0.9}};

gen::Rgba Crown() {
  return kit::Paint(kCrownW, kCrownH, [](cairo_t* cr) {
    const Pt root{kTubeInCrown.x, kTubeInCrown.y - 4};
    for (const LeafSpec& f : kCrownLeaves)
      Leaf(cr, root, f.degrees, f.length, f.width, f.droop, draw::Mix(kDeep, kLeaf, f.shade));
    // Coconut-like pods at the heart of the crown, with the dark back of the hollow trunk.
    for (double side : {-1.0, 1.0}) {
      kit::Ellipse(cr, root.x + side * 11, root.y - 2, 6, 5.5);
      kit::Shade(cr, Hex(0xc06a28), 1.2);
    }
    kit::Ellipse(cr, kTubeInCrown.x, kTubeInCrown.y, 12, 6);
    kit::Shade(cr, kWoodDark, 1.2);
  });
}

// The trunk's outline: a root flare at the foot, leaning a little left up to the broken top.
void TrunkPath(cairo_t* cr) {
  const double top = kTubeInTrunk.y, tx = kTubeInTrunk.x, foot = kTrunkH - 1.0;
  cairo_move_to(cr, 4, foot);
  cairo_curve_to(cr, 18, foot - 6, 28, foot - 14, 31, foot - 30);
  cairo_curve_to(cr, 30, 46, tx - 14, 30, tx - 13, top + 2);
  // The broken top: a ragged lip.
  const double lip[][2] = {{-13, 2}, {-9, -3}, {-5, 1}, {-1, -4}, {3, 0}, {8, -2}, {12, 3}};
  for (const auto& l : lip) cairo_line_to(cr, tx + l[0], top + l[1]);
  cairo_curve_to(cr, tx + 13, 30, 60, 46, 62, foot - 30);
  cairo_curve_to(cr, 66, foot - 14, 78, foot - 6, 92, foot);
  cairo_close_path(cr);
}

gen::Rgba Trunk() {
  return kit::Paint(kTrunkW, kTrunkH, [](cairo_t* cr) {
    TrunkPath(cr);
    kit::Shade(cr, kWood, 1.6, true);
    cairo_save(cr);
    cairo_clip(cr);
    // Bark: grooves winding up the trunk, and a knot.
    for (double gx : {-10.0, -4.0, 2.0, 8.0}) {
      cairo_move_to(cr, kTubeInTrunk.x + gx, kTubeInTrunk.y + 6);
      cairo_curve_to(cr, kTubeInTrunk.x + gx * 1.2 + 3, 36, 48 + gx * 2.2 - 4, 58, 48 + gx * 3.6,
                     kTrunkH);
    }
    kit::Line(cr, Hex(0x2a1a0c, 0.6), 1.5);
    kit::Ellipse(cr, 52, 52, 4, 6);
    kit::Shade(cr, kWoodDark, 1.0);
    cairo_restore(cr);
    // Moss on the roots and a few short fronds hanging over the lip.
    for (double side : {-1.0, 1.0}) {
      kit::Ellipse(cr, 48 + side * 30, kTrunkH - 5, 11, 4);
      kit::Shade(cr, kLeafDark, 1.0);
    }
    const Pt lip{kTubeInTrunk.x, kTubeInTrunk.y + 3};
    Leaf(cr, lip, 165, 24, 6, 12, draw::Mix(kLeafDark, kLeaf, 0.7));
    Leaf(cr, lip, 15, 24, 6, 12, draw::Mix(kLeafDark, kLeaf, 0.8));
    // A dark seam where the rocket tube meets the lip.
    cairo_move_to(cr, kTubeInTrunk.x - 8, kTubeInTrunk.y + 1);
    cairo_curve_to(cr, kTubeInTrunk.x - 3, kTubeInTrunk.y + 4, kTubeInTrunk.x + 4,
                   kTubeInTrunk.y + 4, kTubeInTrunk.x + 8, kTubeInTrunk.y + 1);
    kit::Line(cr, kWoodDark, 1.6);
  });
}

gen::Rgba TreePicture(int n) { return n == 1 ? Crown() : Trunk(); }

// ---------------------------------------------------------------------------------------------
// The wall tentacle: a tapering arm out of a fleshy root at the wall, suckers on its underside.

constexpr double kRootY = Picture(Pic::kSidetentacle).cellH / 2.0;  // the root at the wall's middle

struct Lash {
  double length;  // how far the tip reaches from the wall
  double wave;    // the swing of its S-curve
  double curl;    // how far the tip hooks up
};
const Lash kLashes[4] = {{92, 6, 20}, {158, 14, 12}, {206, 10, 6}, {244, 4, 2}};

Pt Spine(const Lash& l, double s) {
  const double x = l.length * s;
  const double y = kRootY + l.wave * std::sin(draw::kPi * 1.6 * s) * s -
                   l.curl * draw::Smooth(0.55, 1.0, s) * draw::Smooth(0.55, 1.0, s);
  return {x, y};
}

void TentacleFrame(cairo_t* cr, int frame) {
  const Lash& l = kLashes[frame];
  const int steps = 40;
  std::vector<Pt> top, bottom, spine;
  for (int i = 0; i <= steps; ++i) {
    const double s = double(i) / steps;
    const Pt p = Spine(l, s), q = Spine(l, std::min(1.0, s + 0.01)),
             o = Spine(l, std::max(0.0, s - 0.01));
    const double tx = q.x - o.x, ty = q.y - o.y, tl = std::max(1e-6, std::hypot(tx, ty));
    const double r = 17 * (1 - s) + 1.8 * s;
    top.push_back({p.x + ty / tl * r, p.y - tx / tl * r});
    bottom.push_back({p.x - ty / tl * r, p.y + tx / tl * r});
    spine.push_back(p);
  }
  std::vector<Pt> outline = top;
  for (auto it = bottom.rbegin(); it != bottom.rend(); ++it) outline.push_back(*it);
  kit::Poly(cr, outline);
  kit::Shade(cr, kPlum, 1.6, true);
  cairo_save(cr);
  cairo_clip(cr);
  // A paler belly along the underside, and a sheen along the back: it reads round.
  for (size_t i = 0; i < bottom.size(); ++i)
    i == 0 ? cairo_move_to(cr, bottom[i].x, bottom[i].y)
           : cairo_line_to(cr, bottom[i].x, bottom[i].y);
  kit::Line(cr, Hex(0xe890b8, 0.5), 9);
  for (size_t i = 0; i < top.size(); ++i)
    i == 0 ? cairo_move_to(cr, top[i].x, top[i].y + 4) : cairo_line_to(cr, top[i].x, top[i].y + 3);
  kit::Line(cr, Color{1, 1, 1, 0.18}, 2.5);
  cairo_restore(cr);
  // Suckers in a row along the belly, smaller towards the tip.
  for (int i = 3; i < steps - 2; i += 3) {
    const double s = double(i) / steps, r = 3.6 * (1 - s) + 1.0;
    const Pt b = bottom[i], p = spine[i];
    const Pt c{p.x + (b.x - p.x) * 0.62, p.y + (b.y - p.y) * 0.62};
    kit::Ellipse(cr, c.x, c.y, r, r * 0.8);
    kit::Shade(cr, Hex(0xffb0c8), 0.8);
    kit::Ellipse(cr, c.x, c.y, r * 0.4, r * 0.35);
    kit::Flat(cr, Hex(0x5a1a38));
  }
  // The root: a knot of flesh where it grows out of the wall.
  kit::Ellipse(cr, 2, kRootY, 13, 22);
  kit::Shade(cr, draw::Mix(kPlum, kWoodDark, 0.5), 1.6);
  for (double dy : {-12.0, 0.0, 12.0}) {
    cairo_move_to(cr, 0, kRootY + dy - 3);
    cairo_curve_to(cr, 7, kRootY + dy - 1, 8, kRootY + dy + 2, 3, kRootY + dy + 4);
  }
  kit::Line(cr, Hex(0x102a18, 0.7), 1.3);
}

void GenFirstWorldGuns(Out& out) {
  art::Write(out, {
                      art::Singles(Pic::kJunglegun, Turret),
                      art::Singles(Pic::kTreelauncher, TreePicture),
                      art::Strip(Pic::kSidetentacle, TentacleFrame),
                  });
}

}  // namespace

QEX_FAMILY("enemy_guns", GenFirstWorldGuns);

}  // namespace gen
