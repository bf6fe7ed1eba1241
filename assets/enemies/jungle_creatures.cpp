// The creatures of the jungle surface, in warm fur, wood browns and parrot colours so that they
// stand out against the deep greens of the forest:
// - the monkey sitting in his tree, 48x56: frame 0 at rest, 1 the throwing arm up high as the
//   coconut leaves it, 2 the arm down and the mouth open in a hoot; the coconut itself;
// - the insect, 69x21, frame 0 facing left and 1 right, with its wings on a picture of their
//   own (32x67, drawn over the body at the same centre): frames 0-2 up, level and down for the
//   left-facing body, 3-5 the same facing right;
// - the parrot, 78x46: frames 0-5 face left, the wing beating down from fully up (0) to fully
//   down (5), frames 6-11 the same facing right;
// - the giant parrot on its perch (foot of the picture on the branch), facing left: 1 at rest,
//   2 squawking, 3 spitting seeds from its beak 32 px left of the middle and 140 px above the
//   branch; its egg;
// - the worm, 85x74 with its ends on the bottom row: one loop of its stride over nine frames,
//   the body gathered into its highest arch in frame 4 and stretched out flat in frames 0 and
//   8 (a stride looks the same played in either direction);
// - the tentacles of the buried green head, 85x114 with the root at the middle of the bottom
//   edge: frames 0-5 from straight up to lashing over in a hook; tentacle 1 lashes to the
//   right, tentacle 2 (its mirror) to the left.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "../families.h"
#include "../registry.h"
#include "manifest_out.h"

namespace gen {
namespace {

using draw::Color;
using draw::Hex;
using kit::kDeg;
using kit::Pt;

const Color kRed = Hex(0xc03020);
const Color kYellow = Hex(0xf0c020);
const Color kBlue = Hex(0x2080e0);
const Color kPink = Hex(0xff7aa0);
const Color kWood = Hex(0x6a4424);
const Color kWoodDark = Hex(0x3a2614);
const Color kFur = Hex(0x7a4a26);
const Color kFurLight = Hex(0xe0b07a);
const Color kInk = Hex(0x181010);
const Color kIvory = Hex(0xf4ecd8);

// An eye: white, a dark pupil looking along (lx, ly), and a glint.
void Eye(cairo_t* cr, double x, double y, double r, double lx = 0, double ly = 0) {
  kit::Ellipse(cr, x, y, r, r * 1.05);
  kit::Shade(cr, Hex(0xfaf6ea), 0.9);
  kit::Ellipse(cr, x + lx * r * 0.3, y + ly * r * 0.3, r * 0.58, r * 0.62);
  kit::Flat(cr, kInk);
  kit::Ellipse(cr, x + lx * r * 0.3 - r * 0.22, y + ly * r * 0.3 - r * 0.25, r * 0.2, r * 0.2);
  kit::Flat(cr, Hex(0xffffff));
}

// A tapered limb along a spine: `points` from root to tip, radius r0 at the root to r1 at the
// tip; the outline path is left for the caller to fill.
void Taper(cairo_t* cr, const std::vector<Pt>& points, double r0, double r1) {
  const size_t n = points.size();
  std::vector<Pt> left, right;
  for (size_t i = 0; i < n; ++i) {
    const Pt a = points[i == 0 ? 0 : i - 1], b = points[i + 1 < n ? i + 1 : n - 1];
    const double dx = b.x - a.x, dy = b.y - a.y, d = std::max(1e-6, std::hypot(dx, dy));
    const double r = r0 + (r1 - r0) * double(i) / double(n - 1);
    left.push_back({points[i].x - dy / d * r, points[i].y + dx / d * r});
    right.push_back({points[i].x + dy / d * r, points[i].y - dx / d * r});
  }
  cairo_move_to(cr, left[0].x, left[0].y);
  for (size_t i = 1; i < n; ++i) cairo_line_to(cr, left[i].x, left[i].y);
  const Pt tip = points[n - 1];
  cairo_arc(cr, tip.x, tip.y, r1, 0, 0);  // joins the two sides round the tip
  for (size_t i = n; i-- > 0;) cairo_line_to(cr, right[i].x, right[i].y);
  cairo_close_path(cr);
}

// A curve walked from `start` heading `heading` degrees, turning by turn(s) degrees per unit
// of length at the fraction s of `length`.
std::vector<Pt> Curl(Pt start, double heading, double length, int steps,
                     const std::function<double(double)>& turn) {
  std::vector<Pt> pts{start};
  double a = heading;
  const double ds = length / steps;
  Pt p = start;
  for (int i = 1; i <= steps; ++i) {
    a += turn(double(i) / steps) * ds;
    p = {p.x + std::cos(a * kDeg) * ds, p.y + std::sin(a * kDeg) * ds};
    pts.push_back(p);
  }
  return pts;
}

// A feather: a leaf-like blade from base along `angle`, `len` long.
void Feather(cairo_t* cr, Pt base, double angle, double len, double width, Color c,
             double outline = 1.0) {
  cairo_save(cr);
  cairo_translate(cr, base.x, base.y);
  cairo_rotate(cr, angle * kDeg);
  cairo_move_to(cr, 0, -width * 0.5);
  cairo_curve_to(cr, len * 0.4, -width * 0.62, len * 0.85, -width * 0.45, len, 0);
  cairo_curve_to(cr, len * 0.85, width * 0.45, len * 0.4, width * 0.62, 0, width * 0.5);
  cairo_close_path(cr);
  kit::Shade(cr, c, outline);
  cairo_restore(cr);
}

// ---------------------------------------------------------------------------------------------
// Monkey, 48x56, sitting, facing the viewer.

void MonkeyArm(cairo_t* cr, Pt shoulder, Pt hand, double bend) {
  const Pt elbow{(shoulder.x + hand.x) / 2 + bend,
                 (shoulder.y + hand.y) / 2 + std::fabs(bend) * 0.3};
  Taper(cr, {shoulder, elbow, hand}, 3.4, 2.8);
  kit::Shade(cr, kFur, 1.2);
  kit::Ellipse(cr, hand.x, hand.y, 3.1, 2.8);
  kit::Shade(cr, kFurLight, 1.0);
}

void MonkeyFrame(cairo_t* cr, int frame) {
  // The tail curls down and round behind him.
  cairo_move_to(cr, 31, 46);
  cairo_curve_to(cr, 44, 48, 46, 36, 41, 31);
  kit::Line(cr, draw::Darker(kFur, 0.45), 4.6);
  cairo_move_to(cr, 31, 46);
  cairo_curve_to(cr, 44, 48, 46, 36, 41, 31);
  kit::Line(cr, kFur, 2.6);
  // Body and belly.
  kit::Ellipse(cr, 24, 40, 12, 12.5);
  kit::Shade(cr, kFur, 1.4);
  kit::Ellipse(cr, 24, 42, 7.5, 8.5);
  kit::Shade(cr, kFurLight, 0.9);
  // Legs folded in front, feet forward.
  for (double side : {-1.0, 1.0}) {
    kit::Ellipse(cr, 24 + side * 8.5, 49, 5.5, 4.5);
    kit::Shade(cr, kFur, 1.2);
    kit::Ellipse(cr, 24 + side * 6, 53, 4.6, 2.4);
    kit::Shade(cr, kFurLight, 1.0);
  }
  // Arms: the left one rests on his knee; the throwing arm (on the picture's left, where the
  // coconut leaves) is down, raised, or swung forward.
  MonkeyArm(cr, {33, 33}, {32, 47}, 3);
  const Pt hands[3] = {{15, 47}, {9, 8}, {11, 41}};
  MonkeyArm(cr, {15, 33}, hands[frame], frame == 1 ? -3 : -4);
  // Head: ears, the dark head, the pale face mask.
  for (double side : {-1.0, 1.0}) {
    kit::Ellipse(cr, 24 + side * 11, 19, 4.2, 4.6);
    kit::Shade(cr, kFur, 1.2);
    kit::Ellipse(cr, 24 + side * 11, 19.3, 2.4, 2.8);
    kit::Flat(cr, draw::Mix(kFurLight, kPink, 0.35));
  }
  kit::Ellipse(cr, 24, 17, 10.5, 10);
  kit::Shade(cr, kFur, 1.4);
  cairo_move_to(cr, 24, 11.5);
  cairo_curve_to(cr, 27, 8, 33, 10, 32, 16);
  cairo_curve_to(cr, 33, 23, 29, 27, 24, 27);
  cairo_curve_to(cr, 19, 27, 15, 23, 16, 16);
  cairo_curve_to(cr, 15, 10, 21, 8, 24, 11.5);
  kit::Shade(cr, kFurLight, 1.0);
  Eye(cr, 20.5, 16.5, 2.6, 0, 0.3);
  Eye(cr, 27.5, 16.5, 2.6, 0, 0.3);
  kit::Ellipse(cr, 22.8, 20.8, 0.7, 0.5);  // nostrils
  kit::Flat(cr, kWoodDark);
  kit::Ellipse(cr, 25.2, 20.8, 0.7, 0.5);
  kit::Flat(cr, kWoodDark);
  if (frame == 2) {  // hooting
    kit::Ellipse(cr, 24, 24, 3, 2.4);
    kit::Shade(cr, Hex(0x5a1818), 0.8);
  } else {
    cairo_move_to(cr, 20.5, 23);
    cairo_curve_to(cr, 22.5, 24.6, 25.5, 24.6, 27.5, 23);
    kit::Line(cr, kWoodDark, 0.9);
  }
  kit::Gloss(cr, 19, 11, 4, 2.4, 0.35);
}

gen::Rgba Coconut(int) {
  return kit::Paint(18, 18, [](cairo_t* cr) {
    kit::Ellipse(cr, 9, 9, 7.8, 7.4);
    kit::Shade(cr, Hex(0x7a4a24), 1.3);
    for (int i = 0; i < 7; ++i) {  // husk fibres
      const double a = (i * 52 + 20) * kDeg;
      cairo_move_to(cr, 9 + std::cos(a) * 2.5, 9 + std::sin(a) * 2.5);
      cairo_line_to(cr, 9 + std::cos(a + 0.4) * 6.5, 9 + std::sin(a + 0.4) * 6.5);
    }
    kit::Line(cr, Hex(0x4a2a14, 0.8), 0.8);
    for (const Pt e : {Pt{7, 6}, Pt{11, 6.2}, Pt{9, 9.2}}) {
      kit::Ellipse(cr, e.x, e.y, 1.2, 1.1);
      kit::Flat(cr, Hex(0x2a160a));
    }
    kit::Gloss(cr, 6.5, 5.5, 2.6, 1.6, 0.5);
  });
}

// ---------------------------------------------------------------------------------------------
// Insect: a wasp-striped body, drawn facing right; its thorax (where the wings grow) is at the
// middle of the cell.

constexpr double kWingRootX = 2.5;  // the wings' root ahead of the middle

void BugBody(cairo_t* cr, const art::Cell& cell) {
  const double cx = cell.MidX(), cy = cell.MidY();
  for (double dx : {-3.0, 1.0, 5.0}) {  // legs dangling
    cairo_move_to(cr, cx + dx, cy + 3);
    cairo_line_to(cr, cx + dx - 2, cy + 8.5);
    cairo_line_to(cr, cx + dx - 4.5, cy + 9.5);
  }
  kit::Line(cr, kInk, 1.0);
  // Abdomen: long, tapering towards the sting, in yellow and black bands.
  cairo_move_to(cr, cx - 4, cy - 4.2);
  cairo_curve_to(cr, cx - 16, cy - 6, cx - 28, cy - 3, cx - 33, cy + 0.5);
  cairo_line_to(cr, cx - 34.2, cy + 1.3);
  cairo_curve_to(cr, cx - 28, cy + 4, cx - 16, cy + 6, cx - 4, cy + 4.2);
  cairo_close_path(cr);
  kit::Shade(cr, kYellow, 1.2, true);
  cairo_save(cr);
  cairo_clip(cr);
  for (double bx = cx - 9; bx > cx - 34; bx -= 6) {
    cairo_rectangle(cr, bx - 2.2, 0, 2.6, cell.h);
    kit::Flat(cr, Hex(0x201410));
  }
  cairo_restore(cr);
  cairo_move_to(cr, cx - 4, cy - 4.2);
  cairo_curve_to(cr, cx - 16, cy - 6, cx - 28, cy - 3, cx - 33, cy + 0.5);
  kit::Line(cr, draw::Darker(kYellow, 0.35), 0.9);
  kit::Gloss(cr, cx - 14, cy - 2.5, 8, 1.5, 0.5);
  // Thorax and head with big red eyes and mandibles.
  kit::Ellipse(cr, cx, cy, 6.4, 5.4);
  kit::Shade(cr, Hex(0x3a2a18), 1.2);
  kit::Ellipse(cr, cx + 9, cy + 0.5, 5, 4.6);
  kit::Shade(cr, Hex(0x2a1e12), 1.2);
  kit::Ellipse(cr, cx + 10.5, cy - 0.8, 3.4, 3.6);
  kit::Shade(cr, kRed, 0.9);
  kit::Gloss(cr, cx + 9.6, cy - 2.4, 1.5, 1.0, 0.9);
  cairo_move_to(cr, cx + 12.5, cy + 3);
  cairo_curve_to(cr, cx + 15, cy + 4, cx + 16, cy + 6, cx + 14, cy + 7.5);
  kit::Line(cr, kInk, 1.1);
  cairo_move_to(cr, cx + 10, cy - 4);  // feeler
  cairo_curve_to(cr, cx + 13, cy - 8, cx + 17, cy - 9, cx + 20, cy - 8);
  kit::Line(cr, kInk, 0.8);
}

void BugFrame(cairo_t* cr, const art::Cell& cell, int frame) {
  if (frame == 0) kit::MirrorX(cr, cell.w);
  BugBody(cr, cell);
}

// One pair of wings from the root, swept back towards the tail; `lift` 1 up, 0 level, -1 down.
void Wings(cairo_t* cr, const art::Cell& cell, double lift) {
  const Pt root{cell.MidX() + kWingRootX, cell.MidY()};
  const double up = -90 * lift;  // straight up, or straight down
  const Color film = Hex(0xd8f0ff, 0.86);
  for (int w = 0; w < 2; ++w) {  // the hind wing behind, shorter
    const double len = w == 0 ? 30 : 26, sweep = w == 0 ? -12 : -28;
    const double a = (lift == 0 ? 180 + sweep * 0.5 : up + (lift > 0 ? sweep : -sweep));
    const double width = lift == 0 ? 4 : 9.5;
    Feather(cr, root, a, len, width, w == 0 ? film : Hex(0xc0e0f8, 0.86), 0.8);
  }
  cairo_move_to(cr, root.x, root.y);  // the leading vein
  cairo_line_to(cr, root.x + std::cos(up * kDeg - 0.2 * lift) * 24,
                root.y + std::sin(up * kDeg - 0.2 * lift) * 24);
  kit::Line(cr, Hex(0x6080a0, 0.7), 0.7);
}

void WingFrame(cairo_t* cr, const art::Cell& cell, int frame) {
  if (frame < 3) kit::MirrorX(cr, cell.w);
  Wings(cr, cell, 1.0 - frame % 3);
}

// ---------------------------------------------------------------------------------------------
// Parrot, 78x46, built facing right.

void ParrotWing(cairo_t* cr, Pt root, double beat) {
  // beat 0: fully up ... 1: fully down, swinging through the back, where the wing is seen
  // edge on and looks shortest.
  const double a = -100 - 200 * beat;
  const double reach = 0.5 + 0.5 * std::fabs(std::sin(a * kDeg));
  const double back = a > -180 ? -1 : 1;  // the way the feathers fan out towards the tail
  for (int i = 5; i >= 0; --i) {          // flight feathers, blue
    const Color c = i < 3 ? kBlue : draw::Mix(kBlue, Hex(0x0f3a7a), 0.35);
    Feather(cr, {root.x - i * 1.6, root.y}, a + back * i * 7, (27 - i * 1.5) * reach, 6.5, c);
  }
  Feather(cr, root, a + back * 6, 17 * reach, 10, kYellow, 1.1);  // a band of yellow coverts
  Feather(cr, root, a + back * 8, 10 * reach, 8, kRed, 1.0);      // the red shoulder
}

void ParrotFrame(cairo_t* cr, const art::Cell& cell, int frame) {
  const bool left = frame < 6;
  if (left) kit::MirrorX(cr, cell.w);
  const double beat = (frame % 6) / 5.0;
  const Pt root{42, 20};
  // Tail: long red feathers with blue tips, trailing to the left.
  for (int i = 0; i < 3; ++i) {
    Feather(cr, {30, 25.5 + i * 0.8}, 172 + i * 6, 28 - i * 3, 5, i == 1 ? kBlue : kRed, 1.0);
  }
  // Body.
  cairo_move_to(cr, 30, 25);
  cairo_curve_to(cr, 36, 16, 52, 14, 58, 18);
  cairo_curve_to(cr, 60, 24, 52, 31, 42, 31);
  cairo_curve_to(cr, 36, 31, 31, 29, 30, 25);
  cairo_close_path(cr);
  kit::Shade(cr, kRed, 1.3);
  // Head with the white face, dark eye and hooked beak.
  kit::Ellipse(cr, 59, 16.5, 6.6, 6.2);
  kit::Shade(cr, kRed, 1.2);
  kit::Ellipse(cr, 61, 17.2, 3.6, 3.2);
  kit::Flat(cr, kIvory);
  kit::Ellipse(cr, 61, 16.6, 1.3, 1.3);
  kit::Flat(cr, kInk);
  cairo_move_to(cr, 64, 13.5);
  cairo_curve_to(cr, 69.5, 13, 71.5, 17.5, 69, 22);
  cairo_curve_to(cr, 68, 19.5, 66.5, 19, 64.5, 19.5);
  cairo_close_path(cr);
  kit::Shade(cr, kIvory, 1.0);
  cairo_move_to(cr, 64.5, 19.5);
  cairo_curve_to(cr, 66.5, 20, 67.5, 21.5, 66, 23);
  cairo_line_to(cr, 64, 21);
  cairo_close_path(cr);
  kit::Shade(cr, Hex(0x3a3028), 0.8);
  kit::Gloss(cr, 57, 13.5, 3, 1.6, 0.5);
  ParrotWing(cr, root, beat);
  // Feet tucked under.
  cairo_move_to(cr, 44, 30.5);
  cairo_line_to(cr, 41, 33.5);
  cairo_move_to(cr, 47, 30.5);
  cairo_line_to(cr, 44.5, 33.8);
  kit::Line(cr, Hex(0x504040), 1.3);
}

// ---------------------------------------------------------------------------------------------
// Giant parrot on a perch: a blue-and-gold bird facing left; the branch along the bottom.

constexpr int kBigW = 150, kBigH = 190;
constexpr double kBigMid = kBigW / 2.0;
constexpr double kBeakX = kBigMid - 32, kBeakY = kBigH - 140;  // where seeds leave

void Perch(cairo_t* cr) {
  cairo_move_to(cr, 4, kBigH - 9);
  cairo_curve_to(cr, 40, kBigH - 13, 100, kBigH - 11, kBigW - 4, kBigH - 8);
  cairo_line_to(cr, kBigW - 4, kBigH - 0.5);
  cairo_curve_to(cr, 100, kBigH - 2, 40, kBigH - 3, 4, kBigH - 0.5);
  cairo_close_path(cr);
  kit::Shade(cr, kWood, 1.4);
  cairo_move_to(cr, 14, kBigH - 5);
  cairo_line_to(cr, 52, kBigH - 6);
  cairo_move_to(cr, 82, kBigH - 5.5);
  cairo_line_to(cr, 128, kBigH - 4.5);
  kit::Line(cr, kWoodDark, 0.9);
  Feather(cr, {20, kBigH - 9}, -150, 16, 7, Hex(0x2e6b2a));  // a sprig of leaves
  Feather(cr, {130, kBigH - 9}, -40, 15, 7, Hex(0x78b040));
}

void BigParrotBody(cairo_t* cr) {
  cairo_move_to(cr, 50, 64);
  cairo_curve_to(cr, 34, 92, 34, 140, 50, 162);
  cairo_curve_to(cr, 58, 172, 86, 174, 98, 164);
  cairo_curve_to(cr, 110, 140, 110, 92, 90, 62);
  cairo_curve_to(cr, 80, 50, 60, 50, 50, 64);
  cairo_close_path(cr);
  kit::Shade(cr, kYellow, 1.6, true);
  cairo_save(cr);
  cairo_clip(cr);
  for (int row = 0; row < 6; ++row)  // scalloped breast feathers
    for (int col = 0; col < 4; ++col) {
      const double x = 44 + col * 11 + (row % 2) * 5.5, y = 82 + row * 14;
      cairo_move_to(cr, x - 5, y);
      cairo_curve_to(cr, x - 3, y + 5, x + 3, y + 5, x + 5, y);
    }
  kit::Line(cr, Hex(0xb08010, 0.6), 1.0);
  cairo_restore(cr);
  kit::Gloss(cr, 54, 88, 8, 16, 0.3);
}

void BigParrotWing(cairo_t* cr) {
  cairo_move_to(cr, 80, 64);
  cairo_curve_to(cr, 108, 74, 116, 130, 104, 174);
  cairo_curve_to(cr, 92, 150, 80, 110, 80, 64);
  cairo_close_path(cr);
  kit::Shade(cr, kBlue, 1.5);
  for (int i = 0; i < 5; ++i) {  // the edges of the folded flight feathers
    const double y = 90 + i * 16;
    cairo_move_to(cr, 86 + i * 2, y);
    cairo_curve_to(cr, 96 + i, y + 4, 102, y + 10, 104, y + 18);
  }
  kit::Line(cr, Hex(0x0f3a7a, 0.8), 1.1);
  for (int i = 0; i < 3; ++i) Feather(cr, {82, 66.0 + i * 5}, 68, 24.0 + i * 4, 9, kBlue, 1.1);
}

void BigParrotFeet(cairo_t* cr) {
  for (double x : {62.0, 80.0}) {
    for (double toe : {-5.0, 0.0, 5.0}) {
      cairo_move_to(cr, x, 168);
      cairo_line_to(cr, x + toe, kBigH - 8);
    }
    kit::Line(cr, Hex(0x3a3034), 3.4);
  }
}

// The head: blue crown, white face with dark lines of feathers, green forehead, and the black
// hooked beak, its lower half dropped by `open` pixels.
void BigParrotHead(cairo_t* cr, double open, bool seed) {
  const double hx = 65, hy = 42;
  kit::Ellipse(cr, hx, hy, 22, 20);
  kit::Shade(cr, kBlue, 1.5);
  kit::Ellipse(cr, hx - 10, hy + 2, 12, 11);
  kit::Shade(cr, kIvory, 1.0);
  for (int i = 0; i < 3; ++i) {
    const double y = hy + 3 + i * 3.2;
    cairo_move_to(cr, hx - 17, y);
    cairo_curve_to(cr, hx - 13, y - 2, hx - 8, y - 1, hx - 4, y + 2);
  }
  kit::Line(cr, Hex(0x202028), 0.8);
  kit::Ellipse(cr, hx - 4, hy - 14, 8, 4);
  kit::Flat(cr, Hex(0x3aa040));
  Eye(cr, hx - 6, hy - 4, 4.4, -0.6, 0);
  cairo_move_to(cr, hx - 20, hy + 8);  // lower beak
  cairo_curve_to(cr, hx - 26, hy + 10 + open, hx - 32, hy + 13 + open, hx - 36, hy + 12 + open);
  cairo_curve_to(cr, hx - 30, hy + 18 + open, hx - 20, hy + 18 + open * 0.5, hx - 14, hy + 12);
  cairo_close_path(cr);
  kit::Shade(cr, Hex(0x2a2628), 1.0);
  if (open > 0) {  // the mouth
    kit::Ellipse(cr, hx - 26, hy + 10 + open * 0.45, 5, 1.5 + open * 0.35);
    kit::Flat(cr, Hex(0xb03040));
  }
  cairo_move_to(cr, hx - 18, hy - 6);  // upper beak: the hook
  cairo_curve_to(cr, hx - 34, hy - 10, hx - 44, hy + 4, hx - 38, hy + 16);
  cairo_curve_to(cr, hx - 36, hy + 10, hx - 30, hy + 6, hx - 18, hy + 8);
  cairo_close_path(cr);
  kit::Shade(cr, Hex(0x3a3438), 1.2);
  kit::Gloss(cr, hx - 28, hy - 4, 5, 2.2, 0.55);
  kit::Gloss(cr, hx - 6, hy - 14, 10, 4, 0.35);
  if (seed) {  // on its way out, where the seeds leave
    kit::Ellipse(cr, kBeakX - 2, kBeakY + 2, 3.8, 2.8);
    kit::Shade(cr, Hex(0xd8b060), 0.8);
  }
}

void BigParrot(cairo_t* cr, int pose) {
  static constexpr double kOpen[3] = {0, 7, 15};
  for (int i = 0; i < 3; ++i)  // the long tail, down past the branch behind it
    Feather(cr, {96, 132}, 66.0 + i * 9, 56.0 - i * 6, 13, i == 1 ? Hex(0x1a60b0) : kBlue, 1.3);
  Perch(cr);
  BigParrotBody(cr);
  BigParrotWing(cr);
  BigParrotFeet(cr);
  BigParrotHead(cr, kOpen[pose], pose == 2);
}

gen::Rgba BigParrotPicture(int n) {
  return kit::Paint(kBigW, kBigH, [n](cairo_t* cr) { BigParrot(cr, n - 1); });
}

gen::Rgba Egg(int) {
  return kit::Paint(22, 28, [](cairo_t* cr) {
    cairo_move_to(cr, 11, 1.5);
    cairo_curve_to(cr, 18, 1.5, 20.5, 14, 20.5, 18);
    cairo_curve_to(cr, 20.5, 24, 16, 26.5, 11, 26.5);
    cairo_curve_to(cr, 6, 26.5, 1.5, 24, 1.5, 18);
    cairo_curve_to(cr, 1.5, 14, 4, 1.5, 11, 1.5);
    cairo_close_path(cr);
    kit::Shade(cr, Hex(0xf2ead0), 1.3);
    draw::Rng rng(77);
    for (int i = 0; i < 9; ++i) {
      const double x = rng.Uniform(5, 17), y = rng.Uniform(7, 23);
      kit::Ellipse(cr, x, y, rng.Uniform(0.8, 1.6), rng.Uniform(0.7, 1.3));
      kit::Flat(cr, Hex(0x5a90c0, 0.85));
    }
    kit::Gloss(cr, 7.5, 8, 3, 4.5, 0.6);
  });
}

// ---------------------------------------------------------------------------------------------
// Worm, 85x74: an arch of fixed length whose ends are drawn in and pushed out by 15.5 px each
// (31 px a stride, its speed over one loop).

constexpr double kWormLength = 98, kWormSpan = 70, kWormGather = 31, kWormR = 7.5;

// The arch: a sine hump over [-span/2, span/2] whose height keeps the length fixed.
std::vector<Pt> WormSpine(const art::Cell& cell, double span) {
  auto length = [span](double h) {
    double len = 0;
    Pt prev{-span / 2, 0};
    for (int i = 1; i <= 64; ++i) {
      const double u = i / 64.0;
      const Pt p{-span / 2 + span * u, -h * std::sin(draw::kPi * u)};
      len += std::hypot(p.x - prev.x, p.y - prev.y);
      prev = p;
    }
    return len;
  };
  double lo = 0, hi = 80;
  for (int i = 0; i < 40; ++i) {
    const double mid = (lo + hi) / 2;
    (length(mid) < kWormLength ? lo : hi) = mid;
  }
  std::vector<Pt> pts;
  for (int i = 0; i <= 24; ++i) {
    const double u = i / 24.0;
    pts.push_back(
        {cell.MidX() - span / 2 + span * u, cell.h - kWormR - 0.5 - lo * std::sin(draw::kPi * u)});
  }
  return pts;
}

void WormFrame(cairo_t* cr, const art::Cell& cell, int frame) {
  const double gather = std::pow(std::sin(draw::kPi * (frame + 0.5) / 9), 2);
  const std::vector<Pt> spine = WormSpine(cell, kWormSpan - kWormGather * gather);
  const Color skin = draw::Mix(kPink, Hex(0xc04878), 0.35), band = Hex(0x8a2a5a);
  for (const Pt p : {spine.front(), spine.back()}) {  // dirt kicked up round the ends
    kit::Ellipse(cr, p.x, cell.h - 3, 8, 3);
    kit::Shade(cr, kWood, 1.0);
  }
  // Segments from the ends in, each a lit ring with a dark band.
  for (size_t i = 0; i < spine.size(); ++i) {
    const double s = double(i) / (spine.size() - 1);
    const double r = kWormR * (0.8 + 0.2 * std::sin(draw::kPi * s));
    kit::Ellipse(cr, spine[i].x, spine[i].y, r, r);
    kit::Shade(cr, i % 3 == 0 ? band : skin, 1.1);
  }
  for (size_t i = 0; i < spine.size(); i += 2) {  // a pale belly line under the arch
    kit::Ellipse(cr, spine[i].x, spine[i].y + kWormR * 0.45, kWormR * 0.45, kWormR * 0.25);
    kit::Flat(cr, Hex(0xffc0d0, 0.7));
  }
  const Pt top = spine[spine.size() / 2];
  for (double side : {-1.0, 1.0}) {  // spines along the crest
    cairo_move_to(cr, top.x + side * 9, top.y - kWormR + 1);
    cairo_line_to(cr, top.x + side * 12, top.y - kWormR - 5);
    cairo_line_to(cr, top.x + side * 14, top.y - kWormR + 2);
    cairo_close_path(cr);
    kit::Shade(cr, kYellow, 0.8);
  }
  kit::Ellipse(cr, top.x, top.y, kWormR + 2.5, kWormR + 1.5);  // the face on the crest
  kit::Shade(cr, skin, 1.2);
  Eye(cr, top.x - 3.8, top.y - 1.5, 3.2, 0, 0.4);
  Eye(cr, top.x + 3.8, top.y - 1.5, 3.2, 0, 0.4);
  cairo_move_to(cr, top.x - 4, top.y + 4.5);
  cairo_curve_to(cr, top.x - 1.5, top.y + 6.5 + gather * 1.5, top.x + 1.5,
                 top.y + 6.5 + gather * 1.5, top.x + 4, top.y + 4.5);
  kit::Line(cr, Hex(0x501030), 1.2);
}

// ---------------------------------------------------------------------------------------------
// Tentacles, 85x114: rooted at the bottom centre, lashing over to the right as the frames go.

constexpr double kTentRoot = 13, kTentTip = 2.2;
const Color kGreen = Hex(0x50c050), kUnderside = Hex(0xd8e890);

double TentRadius(double s) { return kTentRoot + (kTentTip - kTentRoot) * s; }

// Frame 0 stands nearly straight; each frame curls the end further over, the curl growing
// towards the tip. The curve is shrunk about its root until it fits the cell.
std::vector<Pt> TentacleSpine(const art::Cell& cell, int frame) {
  const double curl = frame / 5.0;
  const Pt root{cell.MidX() - 6 * curl, cell.h - 1.0};
  std::vector<Pt> spine = Curl(
      root, -96, 118, 32, [curl](double s) { return 0.15 + (0.3 + 7.5 * curl * curl) * s * s; });
  double fit = 1;
  for (size_t i = 0; i < spine.size(); ++i) {
    const double r = TentRadius(double(i) / (spine.size() - 1)) + 2;
    const double dx = spine[i].x - root.x, dy = spine[i].y - root.y;
    if (dx > 0) fit = std::min(fit, (cell.w - r - root.x) / dx);
    if (dx < 0) fit = std::min(fit, (r - root.x) / dx);
    if (dy < 0) fit = std::min(fit, (r - root.y) / dy);
  }
  for (Pt& p : spine) p = {root.x + (p.x - root.x) * fit, root.y + (p.y - root.y) * fit};
  return spine;
}

// The side of the spine at point i, towards the inside of the curl (+1) or the outside (-1),
// `share` of the radius out.
Pt TentSide(const std::vector<Pt>& spine, size_t i, double side, double share) {
  const Pt a = spine[i == 0 ? 0 : i - 1], b = spine[std::min(i + 1, spine.size() - 1)];
  const double dx = b.x - a.x, dy = b.y - a.y, d = std::max(1e-6, std::hypot(dx, dy));
  const double r = TentRadius(double(i) / (spine.size() - 1)) * share * side;
  return {spine[i].x - dy / d * r, spine[i].y + dx / d * r};
}

void TentacleFrame(cairo_t* cr, const art::Cell& cell, int frame, bool mirrored) {
  if (mirrored) kit::MirrorX(cr, cell.w);
  const std::vector<Pt> spine = TentacleSpine(cell, frame);
  Taper(cr, spine, kTentRoot, kTentTip);
  kit::Shade(cr, kGreen, 1.8);
  // The pale underside along the inside of the curl, with its suckers.
  std::vector<Pt> under;
  for (size_t i = 0; i < spine.size(); ++i) under.push_back(TentSide(spine, i, 1, 0.45));
  Taper(cr, under, kTentRoot * 0.5, kTentTip * 0.5);
  kit::Flat(cr, draw::Mix(kUnderside, kGreen, 0.25));
  for (size_t i = 2; i + 2 < spine.size(); i += 2) {
    const double r = TentRadius(double(i) / (spine.size() - 1));
    const Pt in = TentSide(spine, i, 1, 0.5);
    kit::Ellipse(cr, in.x, in.y, 1 + r * 0.24, 1 + r * 0.24);
    kit::Shade(cr, Hex(0xf4c0b0), 0.7);
    kit::Ellipse(cr, in.x, in.y, 0.4 + r * 0.1, 0.4 + r * 0.1);
    kit::Flat(cr, Hex(0x9a4a50));
    const Pt out = TentSide(spine, i, -1, 0.55);  // dark spots down the back
    kit::Ellipse(cr, out.x, out.y, 0.8 + r * 0.14, 0.6 + r * 0.1);
    kit::Flat(cr, Hex(0x2e7a2e, 0.8));
  }
  for (size_t i = 0; i < spine.size(); ++i) {  // a sheen down the back
    const Pt p = TentSide(spine, i, -1, 0.3);
    i == 0 ? cairo_move_to(cr, p.x, p.y) : cairo_line_to(cr, p.x, p.y);
  }
  kit::Line(cr, Hex(0xe0ffe0, 0.3), 1.8);
}

void Tentacle1(cairo_t* cr, const art::Cell& cell, int frame) {
  TentacleFrame(cr, cell, frame, false);
}
void Tentacle2(cairo_t* cr, const art::Cell& cell, int frame) {
  TentacleFrame(cr, cell, frame, true);
}

void GenJungleCreatures(Out& out) {
  art::Write(out, {
                      art::Strip(Pic::kMonkey, MonkeyFrame),
                      art::Singles(Pic::kCoconut, Coconut),
                      art::Strip(Pic::kBug, BugFrame),
                      art::Strip(Pic::kBugwings, WingFrame),
                      art::Strip(Pic::kParrot, ParrotFrame),
                      art::Singles(Pic::kBigparrot, BigParrotPicture),
                      art::Singles(Pic::kEgg, Egg),
                      art::Strip(Pic::kWorm, WormFrame),
                      art::Strip(Pic::kTentacle1, Tentacle1),
                      art::Strip(Pic::kTentacle2, Tentacle2),
                  });
}

}  // namespace

QEX_FAMILY("enemy_creatures", GenJungleCreatures);

}  // namespace gen
