// The creatures and oddities of the odd world's surface and caverns, in candy pinks, violets,
// teals and white china so that they read against the purple skies and mint rock:
// - the pogo creature, 128x85 cells standing on the foot of its spring at the middle of the
//   bottom edge: frames 0-4 from the spring squashed flat to fully stretched, its floppy ears
//   40 px out to either side;
// - the angel, 72x96 cells: a china doll with a halo, its wings beating from high (0) to low
//   (3);
// - the spider, hung from the middle of its top edge where its thread ends, head down;
// - the dancer, 64x98 cells on her toes at the middle of the bottom edge: frame 0 throws both
//   arms up (the pose in which she flings out her ring of bullets), 1-4 turn through a
//   pirouette;
// - the wall hands, 256x128 cells: hand1 reaches to the right out of a wall at its left edge,
//   hand2 (its mirror) to the left out of a wall at its right edge; frame 0 reaching open,
//   frame 1 thrust all the way out and snapped shut;
// - the chicken, 64x32 cells fluttering: frames 0-3 face left with the wings from up to down,
//   4-7 the same facing right;
// - the fish, 64x32: frame 0 faces left, 1 right;
// - the balloon, 90x290 with the empty socket of its eye at (45, 145), where its handle is,
//   and the string hanging below; the eye's iris and pupil on a picture of their own (the
//   same picture drops as the pupil);
// - the giant china: teacup 1 on its saucer with the handle to the right, teacup 2 a tall
//   teal cup with the handle to the left, both standing on the middle of their bottom edge;
//   teapot 1 with its spout to the left, its tip at (16, 88) so that, tipped 58 degrees about
//   the middle, it pours 65 px to the side and 82 below the middle; teapot 2 its mirror in
//   teal; and a drop of the tea.
#include <algorithm>
#include <cmath>
#include <vector>

#include "../families.h"
#include "../registry.h"
#include "manifest_out.h"

namespace gen {
namespace {

using draw::Color;
using draw::Hex;
using kit::Along;
using kit::kDeg;
using kit::Pt;

// ODD-CLAY.
const Color kViolet = Hex(0x9060e0);
const Color kPink = Hex(0xf06090);
const Color kCandy = Hex(0xf0a0d0);
const Color kTeal = Hex(0x40d0c0);
const Color kCream = Hex(0xfff0a0);
const Color kLime = Hex(0x70ff90);
const Color kPlum = Hex(0x6a2a7a);
const Color kChina = Hex(0xf6f2fa);
const Color kInk = Hex(0x1a0c22);
const Color kTea = Hex(0xb8642a);

// A round eye: white, the iris looking along (lx, ly), the pupil and a glint.
void Eye(cairo_t* cr, double x, double y, double r, Color iris, double lx = 0, double ly = 0) {
  kit::Ellipse(cr, x, y, r, r);
  kit::Shade(cr, kChina, std::max(0.7, r * 0.12));
  const double ix = x + lx * r * 0.3, iy = y + ly * r * 0.3;
  kit::Ellipse(cr, ix, iy, r * 0.62, r * 0.62);
  kit::Flat(cr, iris);
  kit::Ellipse(cr, ix, iy, r * 0.32, r * 0.32);
  kit::Flat(cr, kInk);
  kit::Ellipse(cr, ix - r * 0.25, iy - r * 0.25, r * 0.17, r * 0.17);
  kit::Flat(cr, Hex(0xffffff));
}

// A leaf-like blade (a feather, a fin, an ear) from its root along `angle`.
void Blade(cairo_t* cr, Pt root, double angle, double len, double width) {
  cairo_save(cr);
  cairo_translate(cr, root.x, root.y);
  cairo_rotate(cr, angle * kDeg);
  cairo_move_to(cr, 0, -width * 0.5);
  cairo_curve_to(cr, len * 0.4, -width * 0.7, len * 0.85, -width * 0.45, len, 0);
  cairo_curve_to(cr, len * 0.85, width * 0.45, len * 0.4, width * 0.7, 0, width * 0.5);
  cairo_close_path(cr);
  cairo_restore(cr);
}

// A limb of two capsules through a joint.
void Limb(cairo_t* cr, Pt a, Pt joint, Pt b, double r, Color c) {
  kit::Capsule(cr, a, joint, r);
  kit::Shade(cr, c, 1.1);
  kit::Capsule(cr, joint, b, r * 0.9);
  kit::Shade(cr, c, 1.1);
}

// ---------------------------------------------------------------------------------------------
// Pogo: a round pink ball with floppy teal ears on a coiled spring.

// A coil from y0 down to y1 around x, `turns` loops of half-width w, back half darker.
void Coil(cairo_t* cr, double x, double y0, double y1, double w, int turns) {
  const double step = (y1 - y0) / turns;
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < turns; ++i) {
      const double top = y0 + i * step;
      if (pass == 0) {  // the back of each turn
        cairo_move_to(cr, x + w, top);
        cairo_curve_to(cr, x + w * 0.5, top - step * 0.5, x - w * 0.5, top - step * 0.2, x - w,
                       top + step * 0.5);
        kit::Line(cr, draw::Darker(kViolet, 0.55), 2.6);
      } else {  // the front
        cairo_move_to(cr, x - w, top + step * 0.5);
        cairo_curve_to(cr, x - w * 0.5, top + step * 1.2, x + w * 0.5, top + step * 1.1, x + w,
                       top + step);
        kit::Line(cr, draw::Darker(kViolet, 0.4), 4.0);
        cairo_move_to(cr, x - w, top + step * 0.5);
        cairo_curve_to(cr, x - w * 0.5, top + step * 1.2, x + w * 0.5, top + step * 1.1, x + w,
                       top + step);
        kit::Line(cr, draw::Lighter(kViolet, 0.45), 2.2);
      }
    }
  }
}

void PogoFrame(cairo_t* cr, const art::Cell& cell, int frame) {
  const double cx = cell.MidX(), r = 19;
  const double spring = 12 + 6.5 * frame;
  const double foot = cell.h - 3.5;
  const double bodyY = foot - 4 - spring - r * 0.85;
  const double squash = 1.12 - 0.06 * frame;  // wide when landing, tall when stretched
  // Foot pad and spring.
  kit::RoundRect(cr, cx - 14, foot - 3, 28, 6, 3);
  kit::Shade(cr, kTeal, 1.1);
  Coil(cr, cx, foot - 3 - spring, foot - 3, 8.5, 4);
  // Ears, 40 px out to either side, flopping with the bounce.
  const double flop = 30 - 12 * frame;
  for (int side : {-1, 1}) {
    const Pt root{cx + side * r * 0.7, bodyY - r * 0.5};
    const double a = side < 0 ? 180 - flop : flop;
    Blade(cr, root, a, 36, 15);
    kit::Shade(cr, kTeal, 1.3);
    Blade(cr, Along(root, a, 6), a, 24, 7);
    kit::Flat(cr, Hex(0xf0a0d0, 0.8));
  }
  // The body: a squashy candy ball with a pale belly.
  kit::Ellipse(cr, cx, bodyY, r * squash, r / squash);
  kit::Shade(cr, kPink, 1.6);
  kit::Ellipse(cr, cx, bodyY + r * 0.45 / squash, r * 0.6 * squash, r * 0.4 / squash);
  kit::Flat(cr, Hex(0xf0a0d0, 0.85));
  kit::Gloss(cr, cx - r * 0.45, bodyY - r * 0.5, r * 0.4, r * 0.26, 0.8);
  // One big eye and a wide grin.
  Eye(cr, cx, bodyY - r * 0.2, 8.5, kViolet, 0, 0.2);
  cairo_move_to(cr, cx - 9, bodyY + 8);
  cairo_curve_to(cr, cx - 4, bodyY + 13 - frame * 0.6, cx + 4, bodyY + 13 - frame * 0.6, cx + 9,
                 bodyY + 8);
  kit::Line(cr, kInk, 1.6);
  // A lime antenna bobbing on top.
  const Pt tip{cx + 3 - frame, bodyY - r / squash - 9 + frame};
  cairo_move_to(cr, cx, bodyY - r / squash + 1);
  cairo_curve_to(cr, cx, tip.y + 4, tip.x, tip.y + 3, tip.x, tip.y);
  kit::Line(cr, kPlum, 1.4);
  kit::Ellipse(cr, tip.x, tip.y, 3, 3);
  kit::Shade(cr, kLime, 0.9);
}

// ---------------------------------------------------------------------------------------------
// Angel: a china doll in a violet gown with candy wings and a lime halo.

void Wing(cairo_t* cr, Pt root, int side, double lift) {
  // Three feathers fanning out, the top one longest.
  for (int i = 2; i >= 0; --i) {
    const double a = (side < 0 ? 180 : 0) - side * (lift - 22 * i);
    Blade(cr, root, a, 30 - 4 * i, 11);
    kit::Shade(cr, i == 0 ? kChina : draw::Mix(kChina, kCandy, 0.35 * i), 1.0);
  }
}

void AngelFrame(cairo_t* cr, const art::Cell& cell, int frame) {
  const double cx = cell.MidX();
  const double lift = 48 - 26 * frame;  // degrees above level of the wings' top feather
  Wing(cr, {cx - 5, 38}, -1, lift);
  Wing(cr, {cx + 5, 38}, 1, lift);
  // The gown: a bell from the shoulders, its hem in scallops.
  cairo_move_to(cr, cx - 7, 33);
  cairo_curve_to(cr, cx - 14, 52, cx - 17, 70, cx - 15, 84);
  for (int i = 0; i < 5; ++i) {
    const double x0 = cx - 15 + 6 * i;
    cairo_curve_to(cr, x0 + 1, 89, x0 + 5, 89, x0 + 6, 84);
  }
  cairo_curve_to(cr, cx + 17, 70, cx + 14, 52, cx + 7, 33);
  cairo_close_path(cr);
  kit::Shade(cr, kViolet, 1.4);
  cairo_rectangle(cr, cx - 10, 49, 20, 4);  // the sash
  kit::Flat(cr, kPink);
  // Arms folded in prayer.
  Limb(cr, {cx - 8, 37}, {cx - 8, 48}, {cx - 1, 45}, 2.8, kChina);
  Limb(cr, {cx + 8, 37}, {cx + 8, 48}, {cx + 1, 45}, 2.8, kChina);
  // Head: a china face with closed, smiling eyes and rosy cheeks.
  kit::Ellipse(cr, cx, 24, 11, 11.5);
  kit::Shade(cr, kChina, 1.4);
  kit::Ellipse(cr, cx, 16, 11, 6.5);  // candy curls
  kit::Shade(cr, kCream, 1.0);
  for (int side : {-1, 1}) {
    cairo_arc(cr, cx + side * 4.5, 24, 2.6, 0.15 * draw::kPi, 0.85 * draw::kPi);
    kit::Line(cr, kInk, 1.2);
    kit::Ellipse(cr, cx + side * 7, 28, 2.6, 1.7);
    kit::Flat(cr, Hex(0xf06090, 0.55));
  }
  kit::Ellipse(cr, cx, 30, 1.6, 1.2);
  kit::Flat(cr, kPink);
  kit::Gloss(cr, cx - 4, 20, 4, 2.5, 0.7);
  // The halo, bobbing a little with the wings.
  const double hy = 6 + 0.6 * frame;
  cairo_save(cr);
  cairo_translate(cr, cx, hy);
  cairo_scale(cr, 1, 0.32);
  cairo_arc(cr, 0, 0, 10, 0, 2 * draw::kPi);
  cairo_restore(cr);
  kit::Line(cr, draw::Darker(kLime, 0.45), 4.2);
  cairo_save(cr);
  cairo_translate(cr, cx, hy);
  cairo_scale(cr, 1, 0.32);
  cairo_arc(cr, 0, 0, 10, 0, 2 * draw::kPi);
  cairo_restore(cr);
  kit::Line(cr, kLime, 2.2);
}

// ---------------------------------------------------------------------------------------------
// Spider: a striped candy abdomen at the top where the thread ends, the head below.

constexpr int kSpiderW = 76, kSpiderH = 64;

gen::Rgba Spider(int) {
  return kit::Paint(kSpiderW, kSpiderH, [](cairo_t* cr) {
    const double cx = kSpiderW / 2.0;
    // Four legs a side, bent at the knee and reaching down.
    for (int side : {-1, 1}) {
      for (int i = 0; i < 4; ++i) {
        const Pt hip{cx + side * 6, 30.0 + 3 * i};
        const Pt knee{cx + side * (20 + 3 * i), 16.0 + 9 * i};
        const Pt foot{cx + side * (33 - 1.5 * i), 34.0 + 8 * i};
        Limb(cr, hip, knee, foot, 1.8, kPlum);
        kit::Ellipse(cr, foot.x, foot.y, 1.8, 1.8);
        kit::Flat(cr, kPink);
      }
    }
    // The abdomen, candy-striped.
    kit::Ellipse(cr, cx, 20, 14, 15);
    kit::Shade(cr, kViolet, 1.5);
    cairo_save(cr);
    kit::Ellipse(cr, cx, 20, 13, 14);
    cairo_clip(cr);
    for (int i = 0; i < 4; ++i) {
      cairo_rectangle(cr, cx - 15, 8.0 + 7 * i, 30, 3);
      kit::Flat(cr, Hex(0xf0a0d0, 0.9));
    }
    cairo_restore(cr);
    kit::Gloss(cr, cx - 5, 12, 5, 3.5, 0.7);
    // The head with two big eyes and four small, and fangs.
    kit::Ellipse(cr, cx, 43, 11, 10);
    kit::Shade(cr, kPlum, 1.4);
    Eye(cr, cx - 5, 44, 4.6, kLime, 0, 0.6);
    Eye(cr, cx + 5, 44, 4.6, kLime, 0, 0.6);
    for (int side : {-1, 1}) {
      kit::Ellipse(cr, cx + side * 3, 37, 1.3, 1.3);
      kit::Flat(cr, kLime);
      kit::Ellipse(cr, cx + side * 8, 38.5, 1.1, 1.1);
      kit::Flat(cr, kLime);
      kit::Poly(cr, {{cx + side * 2, 51}, {cx + side * 5, 51}, {cx + side * 3, 57}});
      kit::Shade(cr, kChina, 0.8);
    }
  });
}

// ---------------------------------------------------------------------------------------------
// Dancer: a pink ballerina with a long neck, a teal tutu and one huge eye.

struct DancerPose {
  double lean;        // degrees of the body off upright
  double armL, armR;  // degrees of each arm from straight up (outwards positive)
  double legLift;     // the free leg's angle from the standing one
  double turn;        // -1..1, which way the tutu and head face in the turn
};
const DancerPose kDancerPoses[5] = {
    {0, 20, 20, 10, 0},  // arms thrown up
    {-4, 70, 40, 40, -0.4}, {-8, 110, 80, 80, -0.8},
    {6, 80, 120, 55, 0.6},  {3, 150, 150, 25, 0.2},  // arms swept down
};

void DancerFrame(cairo_t* cr, const art::Cell& cell, int frame) {
  const DancerPose& p = kDancerPoses[frame];
  const double cx = cell.MidX(), toe = cell.h - 1.5;
  const double hipY = toe - 36;
  cairo_save(cr);
  cairo_translate(cr, cx, hipY);
  cairo_rotate(cr, p.lean * kDeg);
  // Legs: one on its toes straight down, the other lifted.
  Limb(cr, {1, 0}, {1, 18}, {1, 34}, 2.6, kPink);
  const Pt knee = Along({-1, 0}, 90 + p.legLift, 17);
  Limb(cr, {-1, 0}, knee, Along(knee, 90 + p.legLift * 1.4, 15), 2.6, kPink);
  // The tutu: a wide frill tilted with the turn.
  cairo_save(cr);
  cairo_translate(cr, 0, -2);
  cairo_rotate(cr, p.turn * 8 * kDeg);
  cairo_move_to(cr, -22, 2);
  for (int i = 0; i < 8; ++i) {
    const double x0 = -22 + 5.5 * i;
    cairo_curve_to(cr, x0 + 1, 8, x0 + 4.5, 8, x0 + 5.5, 2);
  }
  cairo_curve_to(cr, 14, -6, -14, -6, -22, 2);
  cairo_close_path(cr);
  kit::Shade(cr, kTeal, 1.2);
  cairo_restore(cr);
  // Torso and neck.
  cairo_move_to(cr, -6, -4);
  cairo_curve_to(cr, -8, -14, -6, -22, -3, -26);
  cairo_line_to(cr, 3, -26);
  cairo_curve_to(cr, 6, -22, 8, -14, 6, -4);
  cairo_close_path(cr);
  kit::Shade(cr, kPink, 1.3);
  cairo_rectangle(cr, -6.5, -8, 13, 3.5);
  kit::Flat(cr, kCream);
  // Arms from the shoulders.
  for (int side : {-1, 1}) {
    const double a = -90 + side * (side < 0 ? p.armL : p.armR);
    const Pt shoulder{side * 4.0, -24};
    const Pt elbow = Along(shoulder, a, 12);
    const Pt hand = Along(elbow, a + side * 18, 11);
    Limb(cr, shoulder, elbow, hand, 2.1, kPink);
    kit::Ellipse(cr, hand.x, hand.y, 2.6, 2.6);
    kit::Shade(cr, kCandy, 0.9);
  }
  Limb(cr, {0, -25}, {0, -31}, {0, -37}, 2.4, kPink);  // the long neck
  // The head: a round candy face with one huge eye looking where she turns.
  const Pt head{p.turn * 2, -45};
  kit::Ellipse(cr, head.x, head.y, 10, 10);
  kit::Shade(cr, kCandy, 1.4);
  Eye(cr, head.x + p.turn * 2, head.y, 6.2, kViolet, p.turn, 0);
  cairo_move_to(cr, head.x - 6, head.y - 6);  // lashes
  cairo_line_to(cr, head.x - 8, head.y - 9);
  cairo_move_to(cr, head.x, head.y - 7);
  cairo_line_to(cr, head.x, head.y - 10.5);
  cairo_move_to(cr, head.x + 6, head.y - 6);
  cairo_line_to(cr, head.x + 8, head.y - 9);
  kit::Line(cr, kInk, 1.2);
  kit::Ellipse(cr, head.x - 2, head.y - 12, 4.5, 3);  // a hair bun with a lime bow
  kit::Shade(cr, kViolet, 1.0);
  kit::Poly(cr, {{head.x + 2, head.y - 14}, {head.x + 8, head.y - 17}, {head.x + 8, head.y - 11}});
  kit::Shade(cr, kLime, 0.8);
  cairo_restore(cr);
}

// ---------------------------------------------------------------------------------------------
// Wall hands: a striped sleeve from the wall, a violet glove with pink nails.

// A finger from its knuckle along `angle`, curled by `curl` degrees at each joint.
void Finger(cairo_t* cr, Pt knuckle, double angle, double len, double r, double curl) {
  const Pt mid = Along(knuckle, angle, len * 0.55);
  const Pt tip = Along(mid, angle + curl, len * 0.45);
  kit::Capsule(cr, knuckle, mid, r);
  kit::Shade(cr, kViolet, 1.4);
  kit::Capsule(cr, mid, tip, r * 0.92);
  kit::Shade(cr, kViolet, 1.4);
  const Pt nail = Along(mid, angle + curl, len * 0.38);
  kit::Ellipse(cr, nail.x, nail.y, r * 0.6, r * 0.6);
  kit::Flat(cr, kPink);
}

// Hand 1, reaching right out of a wall at x = 0; `out` is how far the wrist has come.
void WallHand(cairo_t* cr, const art::Cell& cell, bool snapped) {
  const double mid = cell.MidY();
  const double wrist = snapped ? 178 : 112;
  // The sleeve: candy stripes growing out of the wall.
  cairo_save(cr);
  kit::RoundRect(cr, -10, mid - 17, wrist + 10, 34, 12);
  cairo_clip_preserve(cr);
  kit::Shade(cr, kCandy, 1.6);
  for (double x = 4; x < wrist; x += 18) {
    kit::Poly(cr, {{x, mid - 18}, {x + 8, mid - 18}, {x + 2, mid + 18}, {x - 6, mid + 18}});
    kit::Flat(cr, Hex(0xf06090, 0.8));
  }
  cairo_restore(cr);
  kit::RoundRect(cr, -10, mid - 17, wrist + 10, 34, 12);
  kit::Line(cr, draw::Darker(kPink, 0.4), 1.6);
  kit::RoundRect(cr, wrist - 10, mid - 21, 14, 42, 6);  // the cuff
  kit::Shade(cr, kChina, 1.4);
  // The palm and the fingers: spread wide while reaching, clenched in the snap.
  const Pt palm{wrist + 22, mid};
  if (snapped) {
    for (int i = 0; i < 4; ++i) Finger(cr, {palm.x + 12, mid - 15 + 10 * i}, 0, 26, 6, 150);
    kit::Ellipse(cr, palm.x, palm.y, 24, 22);
    kit::Shade(cr, kViolet, 1.6);
    Finger(cr, {palm.x + 2, mid - 14}, -30, 24, 6.5, 100);  // the thumb over the fist
  } else {
    kit::Ellipse(cr, palm.x, palm.y, 22, 20);
    kit::Shade(cr, kViolet, 1.6);
    for (int i = 0; i < 4; ++i)
      Finger(cr, {palm.x + 14, mid - 13 + 9 * i}, -27 + 18 * i, 40 - std::abs(i - 1.5) * 6, 6, 12);
    Finger(cr, {palm.x - 4, mid - 16}, -75, 28, 6.5, 25);  // the thumb
  }
  kit::Gloss(cr, palm.x - 8, palm.y - 9, 9, 5, 0.45);
}

void Hand1(cairo_t* cr, const art::Cell& cell, int frame) { WallHand(cr, cell, frame == 1); }
void Hand2(cairo_t* cr, const art::Cell& cell, int frame) {
  kit::MirrorX(cr, cell.w);
  WallHand(cr, cell, frame == 1);
}

// ---------------------------------------------------------------------------------------------
// Chicken: a plump china-white bird with a pink comb, fluttering; drawn facing left.

void ChickenFrame(cairo_t* cr, const art::Cell& cell, int frame) {
  if (frame >= 4) kit::MirrorX(cr, cell.w);
  const int flap = frame % 4;
  const double wing = -55 + 32 * flap;  // from high over the back to low under it
  const double cx = 33, cy = 17;
  // Dangling legs.
  for (double dx : {-2.0, 4.0}) {
    cairo_move_to(cr, cx + dx, cy + 6);
    cairo_line_to(cr, cx + dx + 2, cy + 13);
    kit::Line(cr, Hex(0xe09030), 1.6);
  }
  // Tail feathers.
  for (int i = 0; i < 3; ++i) {
    Blade(cr, {cx + 8, cy - 1}, -40 + 22 * i, 11, 6);
    kit::Shade(cr, i == 1 ? kCandy : kChina, 0.9);
  }
  kit::Ellipse(cr, cx, cy, 11, 8.5);  // body
  kit::Shade(cr, kChina, 1.3);
  // Head with comb, wattle and beak.
  const Pt head{cx - 11, cy - 6};
  kit::Poly(cr, {{head.x - 3, head.y - 5},
                 {head.x - 1, head.y - 10},
                 {head.x + 1, head.y - 6},
                 {head.x + 3, head.y - 10},
                 {head.x + 4, head.y - 4}});
  kit::Shade(cr, kPink, 0.9);
  kit::Ellipse(cr, head.x, head.y, 5.5, 5.2);
  kit::Shade(cr, kChina, 1.1);
  kit::Poly(cr,
            {{head.x - 4.5, head.y - 1}, {head.x - 10, head.y + 1}, {head.x - 4.5, head.y + 2.5}});
  kit::Shade(cr, kCream, 0.8);
  kit::Ellipse(cr, head.x - 3.5, head.y + 4.5, 1.6, 2.2);
  kit::Flat(cr, kPink);
  kit::Ellipse(cr, head.x - 1.2, head.y - 1.2, 1.5, 1.5);
  kit::Flat(cr, kInk);
  // The near wing, beating.
  Blade(cr, {cx + 1, cy - 2}, 180 + 15 - wing * 0.2 + 180 + wing, 18, 10);
  kit::Shade(cr, draw::Mix(kChina, kCandy, 0.45), 1.0);
}

// ---------------------------------------------------------------------------------------------
// Fish: a teal fish with candy stripes and a big eye; drawn facing left.

void FishFrame(cairo_t* cr, const art::Cell& cell, int frame) {
  if (frame == 1) kit::MirrorX(cr, cell.w);
  const double cy = cell.MidY();
  kit::Poly(cr, {{40, cy - 3}, {61, cy - 12}, {56, cy}, {61, cy + 12}, {40, cy + 3}});  // tail
  kit::Shade(cr, kPink, 1.1);
  Blade(cr, {30, cy - 7}, -160, 14, 7);  // dorsal fin
  kit::Shade(cr, kPink, 1.0);
  cairo_move_to(cr, 4, cy);
  cairo_curve_to(cr, 10, cy - 13, 36, cy - 12, 48, cy);
  cairo_curve_to(cr, 36, cy + 12, 10, cy + 12, 4, cy);
  cairo_close_path(cr);
  kit::Shade(cr, kTeal, 1.4, true);
  cairo_save(cr);
  cairo_clip(cr);
  for (double x : {22.0, 31.0, 40.0}) {
    kit::RoundRect(cr, x, cy - 14, 4, 28, 2);
    kit::Flat(cr, Hex(0xf0a0d0, 0.85));
  }
  cairo_restore(cr);
  Blade(cr, {22, cy + 3}, 150, 9, 5);  // side fin
  kit::Shade(cr, kCandy, 0.9);
  Eye(cr, 13, cy - 2, 4.5, kViolet, -0.6, 0);
  cairo_move_to(cr, 5, cy + 3);  // a pout
  cairo_line_to(cr, 9, cy + 3.5);
  kit::Line(cr, kInk, 1.2);
  kit::Gloss(cr, 24, cy - 6, 9, 2.5, 0.55);
}

// ---------------------------------------------------------------------------------------------
// Balloon: a tall pink envelope with teal gores and an empty eye socket; the eye's iris.

constexpr int kBalloonW = 90, kBalloonH = 290;
constexpr Pt kBalloonEye = {45, 145};
constexpr double kEyeR = 22, kIrisR = 15;

// The envelope: round at the top, narrowing to the knot at (45, 226).
void Envelope(cairo_t* cr) {
  cairo_move_to(cr, 45, 226);
  cairo_curve_to(cr, 20, 205, 2, 175, 2, 110);
  cairo_curve_to(cr, 2, 55, 22, 34, 45, 34);
  cairo_curve_to(cr, 68, 34, 88, 55, 88, 110);
  cairo_curve_to(cr, 88, 175, 70, 205, 45, 226);
  cairo_close_path(cr);
}

gen::Rgba Balloon(int) {
  return kit::Paint(kBalloonW, kBalloonH, [](cairo_t* cr) {
    // The string waving down from the knot, with a lime bow.
    cairo_move_to(cr, 45, 228);
    cairo_curve_to(cr, 34, 245, 56, 262, 44, 287);
    kit::Line(cr, kPlum, 1.8);
    Envelope(cr);
    kit::Shade(cr, kPink, 1.8, true);
    cairo_save(cr);
    cairo_clip(cr);
    for (double x : {-22.0, 22.0}) {  // two teal gores curving with the envelope
      cairo_move_to(cr, 45 + x * 0.15, 34);
      cairo_curve_to(cr, 45 + x * 1.5, 70, 45 + x * 1.5, 170, 45 + x * 0.2, 226);
      cairo_line_to(cr, 45 + x * 0.5, 226);
      cairo_curve_to(cr, 45 + x * 2.2, 170, 45 + x * 2.2, 70, 45 + x * 0.6, 34);
      cairo_close_path(cr);
      kit::Flat(cr, Hex(0x40d0c0, 0.85));
    }
    cairo_restore(cr);
    Envelope(cr);
    kit::Line(cr, draw::Darker(kPink, 0.4), 1.8);
    kit::Gloss(cr, 28, 70, 12, 22, 0.55);
    // The knot.
    kit::Poly(cr, {{40, 232}, {45, 223}, {50, 232}});
    kit::Shade(cr, kPink, 1.0);
    kit::Poly(cr, {{44, 258}, {34, 252}, {35, 264}});
    kit::Shade(cr, kLime, 0.9);
    kit::Poly(cr, {{44, 258}, {54, 252}, {53, 264}});
    kit::Shade(cr, kLime, 0.9);
    // The eye socket: white, the lids above and below, lashes.
    const Pt e = kBalloonEye;
    kit::Ellipse(cr, e.x, e.y, kEyeR + 4, kEyeR + 3);
    kit::Shade(cr, draw::Darker(kPink, 0.8), 1.2);
    kit::Ellipse(cr, e.x, e.y, kEyeR, kEyeR - 1);
    kit::Shade(cr, kChina, 1.2);
    kit::Ellipse(cr, e.x + 5, e.y + 6, kEyeR * 0.6, kEyeR * 0.45);
    kit::Flat(cr, Hex(0xd8c8e8, 0.6));
    for (int i = -2; i <= 2; ++i) {
      const Pt root = Along(e, -90 + 24 * i, kEyeR + 3);
      cairo_move_to(cr, root.x, root.y);
      const Pt tip = Along(e, -90 + 30 * i, kEyeR + 10);
      cairo_line_to(cr, tip.x, tip.y);
      kit::Line(cr, kInk, 1.6);
    }
  });
}

// The iris and pupil that sit in the socket (and drop out of it).
gen::Rgba BalloonEye(int) {
  const int size = static_cast<int>(2 * kIrisR + 4);
  return kit::Paint(size, size, [size](cairo_t* cr) {
    const double c = size / 2.0;
    kit::Ellipse(cr, c, c, kIrisR, kIrisR);
    kit::Shade(cr, kViolet, 1.4);
    kit::Ellipse(cr, c, c, kIrisR * 0.7, kIrisR * 0.7);
    kit::Flat(cr, Hex(0x70ff90, 0.45));
    kit::Ellipse(cr, c, c, kIrisR * 0.45, kIrisR * 0.45);
    kit::Flat(cr, kInk);
    kit::Ellipse(cr, c - 4.5, c - 4.5, 3, 3);
    kit::Flat(cr, Hex(0xffffff));
  });
}

// ---------------------------------------------------------------------------------------------
// The giant china.

struct CupLook {
  int w, h;
  Color glaze, band, dots;
  double rim, foot, height;  // half-widths of the rim and the foot, the cup's height
  bool saucer;
  bool handleLeft;
};
const CupLook kCups[2] = {
    {220, 136, kChina, kPink, kCandy, 78, 48, 100, true, false},
    {180, 160, kTeal, kLime, kChina, 60, 44, 140, true, true},
};

gen::Rgba Teacup(int n) {
  const CupLook& k = kCups[n - 1];
  return kit::Paint(k.w, k.h, [&k, n](cairo_t* cr) {
    const double cx = k.w / 2.0, base = k.h - 2.0;
    const double saucerH = k.saucer ? 14 : 0;
    const double bottom = base - saucerH + 4, top = bottom - k.height;
    if (k.saucer) {
      kit::Ellipse(cr, cx, base - 7, k.w / 2.0 - 4, 7);
      kit::Shade(cr, kChina, 1.6);
      kit::Ellipse(cr, cx, base - 9, k.w / 2.0 - 16, 4);
      kit::Flat(cr, Hex(0xf06090, 0.55));
    }
    // The handle: a loop on one side.
    const double side = k.handleLeft ? -1 : 1;
    cairo_save(cr);
    cairo_translate(cr, cx + side * (k.rim - 6), top + k.height * 0.4);
    cairo_scale(cr, side, 1);
    cairo_move_to(cr, 0, -k.height * 0.25);
    cairo_curve_to(cr, 36, -k.height * 0.32, 36, k.height * 0.28, -4, k.height * 0.3);
    cairo_restore(cr);
    kit::Line(cr, draw::Darker(k.glaze, 0.4), 12);
    cairo_save(cr);
    cairo_translate(cr, cx + side * (k.rim - 6), top + k.height * 0.4);
    cairo_scale(cr, side, 1);
    cairo_move_to(cr, 0, -k.height * 0.25);
    cairo_curve_to(cr, 36, -k.height * 0.32, 36, k.height * 0.28, -4, k.height * 0.3);
    cairo_restore(cr);
    kit::Line(cr, k.glaze, 8.5);
    // The bowl.
    cairo_move_to(cr, cx - k.rim, top);
    cairo_curve_to(cr, cx - k.rim, top + k.height * 0.7, cx - k.foot - 10, bottom, cx - k.foot,
                   bottom);
    cairo_line_to(cr, cx + k.foot, bottom);
    cairo_curve_to(cr, cx + k.foot + 10, bottom, cx + k.rim, top + k.height * 0.7, cx + k.rim, top);
    cairo_close_path(cr);
    kit::Shade(cr, k.glaze, 1.8, true);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, top + 10, k.w, 8);  // a band under the rim
    kit::Flat(cr, k.band);
    draw::Rng rng(900u + n);
    for (int i = 0; i < 14; ++i) {  // polka dots
      const double x = cx + rng.Uniform(-k.rim, k.rim), y = rng.Uniform(top + 26, bottom - 8);
      kit::Ellipse(cr, x, y, 5, 5);
      kit::Flat(cr, draw::Mix(k.dots, k.glaze, 0.15));
    }
    cairo_restore(cr);
    // The rim seen from above, with tea in it.
    kit::Ellipse(cr, cx, top, k.rim, 9);
    kit::Shade(cr, draw::Lighter(k.glaze, 0.3), 1.4);
    kit::Ellipse(cr, cx, top + 1, k.rim - 6, 6);
    kit::Flat(cr, kTea);
    kit::Gloss(cr, cx - k.rim * 0.55, top + k.height * 0.4, 10, k.height * 0.25, 0.6);
  });
}

constexpr int kPotW = 240, kPotH = 200;

// Teapot 1, its spout to the left; teapot 2 is its mirror in teal.
gen::Rgba Teapot(int n) {
  const Color glaze = n == 1 ? kChina : kTeal;
  const Color band = n == 1 ? kPink : kLime;
  const Color trim = n == 1 ? kViolet : kPink;
  return kit::Paint(kPotW, kPotH, [=](cairo_t* cr) {
    if (n == 2) kit::MirrorX(cr, kPotW);
    const double cx = 128, cy = 122;
    // The handle on the right.
    for (int pass = 0; pass < 2; ++pass) {
      cairo_move_to(cr, cx + 58, cy - 34);
      cairo_curve_to(cr, cx + 112, cy - 50, cx + 112, cy + 30, cx + 56, cy + 28);
      kit::Line(cr, pass == 0 ? draw::Darker(glaze, 0.4) : glaze, pass == 0 ? 15 : 10.5);
    }
    // The spout, curving up from the belly and narrowing to its tip at (16, 88).
    cairo_move_to(cr, 64, 110);
    cairo_curve_to(cr, 40, 110, 30, 98, 11, 83);
    cairo_line_to(cr, 21, 93);
    cairo_curve_to(cr, 34, 118, 44, 150, 66, 156);
    cairo_close_path(cr);
    kit::Shade(cr, glaze, 1.8);
    kit::Ellipse(cr, 17, 88.5, 4, 6);
    kit::Flat(cr, kTea);
    // The belly.
    kit::Ellipse(cr, cx, cy, 70, 60);
    kit::Shade(cr, glaze, 2.0, true);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, cy - 8, kPotW, 16);
    kit::Flat(cr, band);
    for (int i = -3; i <= 3; ++i) {  // hearts along the band
      const double hx = cx + 19 * i;
      kit::Ellipse(cr, hx, cy, 4.5, 4.5);
      kit::Flat(cr, trim);
    }
    cairo_restore(cr);
    kit::Gloss(cr, cx - 32, cy - 30, 22, 14, 0.65);
    // The lid and its knob.
    kit::Ellipse(cr, cx, cy - 58, 38, 10);
    kit::Shade(cr, draw::Lighter(glaze, 0.2), 1.6);
    cairo_move_to(cr, cx - 30, cy - 60);
    cairo_curve_to(cr, cx - 26, cy - 84, cx + 26, cy - 84, cx + 30, cy - 60);
    cairo_close_path(cr);
    kit::Shade(cr, glaze, 1.6);
    kit::Ellipse(cr, cx, cy - 86, 9, 9);
    kit::Shade(cr, trim, 1.4);
    kit::Gloss(cr, cx - 3, cy - 89, 3.5, 2.5, 0.8);
    // Feet.
    for (int side : {-1, 1}) {
      kit::RoundRect(cr, cx + side * 36 - 9, cy + 54, 18, 10, 4);
      kit::Shade(cr, trim, 1.2);
    }
  });
}

gen::Rgba Tea(int) {
  return kit::Paint(14, 22, [](cairo_t* cr) {
    cairo_move_to(cr, 7, 1);
    cairo_curve_to(cr, 9, 8, 13, 11, 13, 15);
    cairo_curve_to(cr, 13, 19, 10, 21, 7, 21);
    cairo_curve_to(cr, 4, 21, 1, 19, 1, 15);
    cairo_curve_to(cr, 1, 11, 5, 8, 7, 1);
    cairo_close_path(cr);
    kit::Shade(cr, kTea, 1.2);
    kit::Gloss(cr, 5, 14, 2, 3, 0.8);
  });
}

void GenOddWorldCreatures(Out& out) {
  art::Write(out, {
                      art::Strip(Pic::kPogo, PogoFrame),
                      art::Strip(Pic::kAngel, AngelFrame),
                      art::Singles(Pic::kSpider, Spider),
                      art::Strip(Pic::kDancer, DancerFrame),
                      art::Strip(Pic::kHand1, Hand1),
                      art::Strip(Pic::kHand2, Hand2),
                      art::Strip(Pic::kChicken, ChickenFrame),
                      art::Strip(Pic::kFish, FishFrame),
                      art::Singles(Pic::kBalloon, Balloon),
                      art::Singles(Pic::kBallooneye, BalloonEye),
                      art::Singles(Pic::kTeacup, Teacup),
                      art::Singles(Pic::kTeapot, Teapot),
                      art::Singles(Pic::kTea, Tea),
                  });
}

}  // namespace

QEX_FAMILY("enemy_odd_creatures", GenOddWorldCreatures);

}  // namespace gen
