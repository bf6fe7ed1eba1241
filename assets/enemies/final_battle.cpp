// The great green head of the final battle, also seen in the first worlds and on the level
// select, and the two arms it fights with.
// - the head (240x280, four tiled pictures standing on the middle of their bottom edge, where
//   its neck grows out of the screen's edge): 1 jaw shut, 2 half open, 3 open (the snap),
//   4 the roar: jaw wide, eyes blazing;
// - the arms (150x280, tiled, standing on the middle of their bottom edge like the head): 1 and
//   2 the first arm with its claws spread and clenched, 3 and 4 the second arm, its mirror
//   image. The picture's alpha is what the game tests: only skin, claws and spikes are solid.
#include <cmath>
#include <string>
#include <vector>

#include "../families.h"
#include "../registry.h"
#include "manifest_out.h"

namespace gen {
namespace {

using draw::Color;
using draw::Hex;

constexpr int kHeadW = 240, kHeadH = 280;
constexpr double kMid = kHeadW / 2.0;
constexpr double kLip = 166;  // the upper jaw's edge
const Color kSkin = Hex(0x50c050);
const Color kSkinDark = Hex(0x2e7a2e);
const Color kTooth = Hex(0xf2ead0);

struct HeadPose {
  double open;  // mouth opening in px at the middle
  double rage;  // 0 calm ... 1 roaring: brow angle, eye glow
};
const HeadPose kPoses[4] = {{0, 0.2}, {20, 0.35}, {38, 0.5}, {58, 1.0}};

void Neck(cairo_t* cr) {
  cairo_move_to(cr, 58, 170);
  cairo_curve_to(cr, 52, 220, 34, 250, 16, kHeadH + 2);
  cairo_line_to(cr, kHeadW - 16, kHeadH + 2);
  cairo_curve_to(cr, kHeadW - 34, 250, kHeadW - 52, 220, kHeadW - 58, 170);
  cairo_close_path(cr);
}

void Jaw(cairo_t* cr, double open) {
  const double chin = 232 + open * 0.75;
  cairo_move_to(cr, 34, 140);
  cairo_curve_to(cr, 30, 175 + open * 0.4, 60, chin, kMid, chin + 4);
  cairo_curve_to(cr, kHeadW - 60, chin, kHeadW - 30, 175 + open * 0.4, kHeadW - 34, 140);
  cairo_close_path(cr);
}

// The lower lip: where the jaw's teeth stand.
double LowerLip(double x, double open) {
  const double u = (x - kMid) / 82;
  return kLip + 6 + open * (1 - u * u * 0.8);
}

void Mouth(cairo_t* cr, double open) {
  cairo_move_to(cr, 36, kLip - 4);
  for (int i = 0; i <= 20; ++i) {
    const double x = 40 + i * (kHeadW - 80) / 20.0;
    cairo_line_to(cr, x, LowerLip(x, open) - 4 + (i == 0 || i == 20 ? -4 : 0));
  }
  cairo_line_to(cr, kHeadW - 36, kLip - 4);
  cairo_close_path(cr);
}

void Skull(cairo_t* cr) {
  cairo_move_to(cr, 30, kLip - 12);
  cairo_curve_to(cr, 8, 140, 2, 70, 40, 36);
  cairo_curve_to(cr, 70, 10, 100, 6, kMid, 6);
  cairo_curve_to(cr, 140, 6, 170, 10, 200, 36);
  cairo_curve_to(cr, 238, 70, 232, 140, kHeadW - 30, kLip - 12);
  // The upper lip: a snout that dips in the middle.
  cairo_curve_to(cr, 190, kLip + 4, 150, kLip + 8, kMid, kLip + 6);
  cairo_curve_to(cr, 90, kLip + 8, 50, kLip + 4, 30, kLip - 12);
  cairo_close_path(cr);
}

// Fangs along an edge: `down` hangs them from the upper lip, otherwise they stand up.
void Teeth(cairo_t* cr, double open, bool down) {
  const double xs[] = {52, 70, 88, 106, 134, 152, 170, 188};
  for (int i = 0; i < 8; ++i) {
    const double x = xs[i], big = (i == 1 || i == 6) ? 1.7 : 1.0;
    const double y = down ? kLip + 4 - std::fabs(x - kMid) * 0.05 : LowerLip(x, open) - 2;
    const double len = (down ? 13 : 10) * big, w = 6 * (0.8 + 0.2 * big);
    const double dir = down ? 1 : -1;
    kit::Poly(cr, {{x - w, y - dir * 2}, {x + w, y - dir * 2}, {x + 1, y + dir * len}});
    kit::Shade(cr, kTooth, 1.2);
  }
}

void Eye(cairo_t* cr, double cx, double cy, double side, const HeadPose& p) {
  // Socket, eyeball, slit pupil, and a glow that grows with the rage.
  kit::Ellipse(cr, cx, cy, 22, 16);
  kit::Flat(cr, draw::Darker(kSkinDark, 0.7));
  kit::Halo(cr, cx, cy, 18 + 12 * p.rage, Hex(0xff4040), 0.35 + 0.5 * p.rage);
  kit::Ellipse(cr, cx, cy + 1, 16, 11.5);
  kit::Shade(cr, draw::Mix(Hex(0xffd040), Hex(0xff6030), p.rage), 1.6);
  kit::Ellipse(cr, cx - side * 2, cy + 1, 3.2 - p.rage * 0.8, 9.5);
  kit::Flat(cr, Hex(0x1a0808));
  kit::Gloss(cr, cx - 6, cy - 4, 5, 3, 0.8);
  // The brow: a heavy wedge pressing down on the eye towards the nose, lower in a rage.
  const double drop = 6 + 10 * p.rage;
  kit::Poly(cr, {{cx + side * 31, cy - 27},
                 {cx - side * 4, cy - 27 + drop * 0.4},
                 {cx - side * 26, cy - 17 + drop},
                 {cx - side * 24, cy - 6 + drop},
                 {cx - side * 2, cy - 12 + drop * 0.5},
                 {cx + side * 26, cy - 13}});
  kit::Shade(cr, draw::Darker(kSkin, 0.88), 1.8);
}

// A wart: a dark bump with a light spot; `bolder` makes both stronger.
void Wart(cairo_t* cr, double x, double y, double r, double bolder = 0) {
  kit::Ellipse(cr, x, y, r, r * 0.8);
  kit::Flat(cr, Hex(0x2e7a2e, 0.55 + bolder));
  kit::Ellipse(cr, x - r * 0.3, y - r * 0.3, r * 0.45, r * 0.35);
  kit::Flat(cr, Hex(0x9ae08a, 0.5 + bolder));
}

void Warts(cairo_t* cr) {
  draw::Rng rng(1913);
  for (int i = 0; i < 26; ++i) {
    const double x = rng.Uniform(26, kHeadW - 26), y = rng.Uniform(16, 150);
    if (y > 70 && y < 135 && std::fabs(x - kMid) > 20 && std::fabs(x - kMid) < 75) continue;
    Wart(cr, x, y, rng.Uniform(2, 5.5));
  }
}

// The neck with its folds, and the lower jaw.
void NeckAndJaw(cairo_t* cr, const HeadPose& p) {
  Neck(cr);
  kit::Shade(cr, kSkinDark, 2.5, true);
  cairo_save(cr);
  cairo_clip(cr);
  for (int i = 0; i < 4; ++i) {
    const double y = 214 + i * 18 + p.open * 0.5;
    cairo_move_to(cr, 40 + i * 2, y);
    cairo_curve_to(cr, 90, y + 10, 150, y + 10, kHeadW - 40 - i * 2, y);
  }
  kit::Line(cr, Hex(0x1e5a1e), 2.2);
  cairo_restore(cr);
  Jaw(cr, p.open);
  kit::Shade(cr, kSkin, 2.5);
}

// The open mouth: dark throat, the roar's tongue, the lower lip and the jaw's teeth.
void MouthInside(cairo_t* cr, const HeadPose& p) {
  if (p.open > 0) {
    Mouth(cr, p.open);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kLip, 0, kLip + p.open + 10);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.12, 0.02, 0.02);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.08, 0.08);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    if (p.open > 40) {
      kit::Ellipse(cr, kMid, LowerLip(kMid, p.open) - 6, 38, 12);
      kit::Shade(cr, Hex(0xc04050), 1.4);
    }
    for (int i = 0; i <= 20; ++i) {
      const double x = 42 + i * (kHeadW - 84) / 20.0, y = LowerLip(x, p.open) - 2;
      i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    kit::Line(cr, kSkinDark, 5);
  }
  Teeth(cr, p.open, false);
}

void Horns(cairo_t* cr) {
  for (double side : {-1.0, 1.0}) {
    const double x = kMid + side * 72;
    cairo_move_to(cr, x - side * 10, 52);
    cairo_curve_to(cr, x + side * 4, 32, x + side * 18, 22, x + side * 33, 9);
    cairo_curve_to(cr, x + side * 28, 28, x + side * 22, 44, x + side * 16, 64);
    cairo_close_path(cr);
    kit::Shade(cr, Hex(0xe8dcb8), 1.8);
  }
}

// The skull with its warts and frown, the upper fangs, the nostrils (flaring in a rage) and
// the eyes.
void Face(cairo_t* cr, const HeadPose& p) {
  Skull(cr);
  kit::Shade(cr, kSkin, 2.5, true);
  cairo_save(cr);
  cairo_clip(cr);
  Warts(cr);
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, kMid + side * 6, 52);
    cairo_curve_to(cr, kMid + side * 10, 66, kMid + side * 6, 78, kMid + side * 10, 88);
  }
  kit::Line(cr, Hex(0x2e7a2e, 0.8), 2.5);
  cairo_restore(cr);
  Teeth(cr, p.open, true);
  kit::Gloss(cr, kMid - 8, kLip - 34, 26, 10, 0.25);
  for (double side : {-1.0, 1.0}) {
    cairo_save(cr);
    cairo_translate(cr, kMid + side * 15, kLip - 26);
    cairo_rotate(cr, side * 0.5);
    kit::Ellipse(cr, 0, 0, 7, 3 + p.rage * 1.5);
    kit::Flat(cr, Hex(0x143c14));
    cairo_restore(cr);
  }
  for (double side : {-1.0, 1.0}) Eye(cr, kMid + side * 48, 104, side, p);
}

void Head(cairo_t* cr, int frame) {
  const HeadPose& p = kPoses[frame];
  NeckAndJaw(cr, p);
  MouthInside(cr, p);
  Horns(cr);  // behind the skull
  Face(cr, p);
}

// ---------------------------------------------------------------------------------------------
// The arms: a scaly forearm rising out of the screen's edge (the bottom of the picture) with a
// clawed hand at the top. The first arm has its thumb on the left and the bony spikes of its
// forearm on the right; the second is its mirror image. Pose 0 spreads the claws, pose 1
// clenches them (the game flaps between the two).

constexpr int kArmW = 150, kArmH = 280;
constexpr double kArmMid = kArmW / 2.0;
constexpr double kWrist = 162;     // where the forearm meets the hand
constexpr double kKnuckles = 100;  // the knuckle line across the back of the hand
const Color kClaw = Hex(0xe8dcb8);
const Color kClawRoot = Hex(0x5a4a34);
const Color kScaleShadow = Hex(0x2e7a2e, 0.38);
const Color kScaleLight = Hex(0x7ad870, 0.3);

struct ArmPose {
  double spread;  // how far the fingers fan out (1 = wide open)
  double curl;    // how far they bend in towards the palm (1 = a fist of claws)
  double reach;   // length of the fingers as seen from above (bent ones look shorter)
};
const ArmPose kArmPoses[2] = {{1.0, 0.1, 1.0}, {0.8, 0.5, 0.8}};

double Radians(double degrees) { return degrees * draw::kPi / 180; }

// The point `length` away on the bearing `degrees` (0 straight up, positive to the right).
kit::Pt Bearing(kit::Pt from, double degrees, double length) {
  return {from.x + length * std::sin(Radians(degrees)),
          from.y - length * std::cos(Radians(degrees))};
}

// A curved talon from its root (width w) along `degrees`, its point hooking further by `hook`:
// dark at the root, bone white at the point.
void Talon(cairo_t* cr, kit::Pt root, double degrees, double hook, double length, double w) {
  const kit::Pt a = Bearing(root, degrees - 90, w / 2), b = Bearing(root, degrees + 90, w / 2);
  const kit::Pt mid = Bearing(root, degrees + hook * 0.35, length * 0.55);
  const kit::Pt tip = Bearing(mid, degrees + hook, length * 0.5);
  const kit::Pt outer = Bearing(mid, degrees - 90 * (hook >= 0 ? 1 : -1), w * 0.22);
  cairo_move_to(cr, a.x, a.y);
  cairo_curve_to(cr, outer.x, outer.y, tip.x, tip.y, tip.x, tip.y);
  cairo_curve_to(cr, mid.x, mid.y, b.x, b.y, b.x, b.y);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(root.x, root.y, tip.x, tip.y);
  cairo_pattern_add_color_stop_rgb(g, 0, kClawRoot.r, kClawRoot.g, kClawRoot.b);
  cairo_pattern_add_color_stop_rgb(g, 0.4, kClaw.r, kClaw.g, kClaw.b);
  cairo_pattern_add_color_stop_rgb(g, 1, 1, 0.98, 0.92);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  draw::Set(cr, draw::Darker(kClaw, 0.4));
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
}

// A raised scale plate: a shadow under a lit top.
void ScalePlate(cairo_t* cr, double x, double y, double r) {
  kit::Ellipse(cr, x, y + r * 0.25, r, r * 0.72);
  kit::Flat(cr, kScaleShadow);
  kit::Ellipse(cr, x - r * 0.1, y - r * 0.1, r * 0.78, r * 0.5);
  kit::Flat(cr, kScaleLight);
}

// One finger: three bony segments from the knuckle, each bent further by `bend`, a spur on the
// knuckle and a hooked talon at the end.
struct Digit {
  kit::Pt knuckle;
  double degrees, bend, length, radius;
};

void DrawDigit(cairo_t* cr, const Digit& d, const ArmPose& p) {
  const double share[3] = {0.4, 0.33, 0.27}, thickness[3] = {1, 0.82, 0.66};
  kit::Pt joints[4] = {d.knuckle};
  double heading = d.degrees;
  for (int i = 0; i < 3; ++i) {
    joints[i + 1] = Bearing(joints[i], heading, d.length * share[i] * p.reach);
    if (i < 2) heading += d.bend * 0.5;
  }
  Talon(cr, Bearing(joints[3], heading, d.radius * 0.2), heading,
        d.bend * 0.9 + 8 * (d.bend >= 0 ? 1 : -1), 36, d.radius * 1.5);
  for (int i = 2; i >= 0; --i) {
    kit::Capsule(cr, joints[i], joints[i + 1], d.radius * thickness[i]);
    kit::Shade(cr, draw::Darker(kSkin, 1 - 0.08 * i), 1.8);
  }
  for (int i = 1; i < 3; ++i) {  // the creases of the joints, bowed towards the knuckle
    const double r = d.radius * thickness[i] * 0.9;
    const double across = d.degrees + d.bend * 0.5 * (i - 0.5);
    const kit::Pt a = Bearing(joints[i], across - 90, r), b = Bearing(joints[i], across + 90, r);
    const kit::Pt bow = Bearing(joints[i], across + 180, r * 0.6);
    cairo_move_to(cr, a.x, a.y);
    cairo_curve_to(cr, bow.x, bow.y, bow.x, bow.y, b.x, b.y);
    kit::Line(cr, Hex(0x1e5a1e, 0.8), 1.8);
  }
  kit::Gloss(cr, joints[1].x - 2, joints[1].y - 2, d.radius * 0.5, d.radius * 0.3, 0.3);
  Talon(cr, d.knuckle, d.degrees, 0, 12, 8);
}

// The four fingers fanned from the knuckle line (outermost first, the middle ones on top) and
// the thumb on the left.
std::vector<Digit> Digits(const ArmPose& p) {
  std::vector<Digit> out;
  const double fan[4] = {-36, -12, 12, 36}, lengths[4] = {62, 76, 76, 62};
  out.push_back({{kArmMid - 32, 128}, -74 + 34 * p.curl, 46 * p.curl + 8, 62, 9});
  for (int k : {0, 3, 1, 2}) {
    const double a = fan[k];
    const kit::Pt knuckle = {kArmMid + 34 * std::sin(Radians(a)),
                             kKnuckles + 18 - 18 * std::cos(Radians(a)) + 4};
    const double inward = a < 0 ? 1 : -1;
    out.push_back({knuckle, a * p.spread, inward * 56 * p.curl + inward * 4, lengths[k], 11.5});
  }
  return out;
}

// The forearm from below the picture's bottom edge to the wrist, bulging where its muscle is.
void Forearm(cairo_t* cr) {
  cairo_move_to(cr, 30, kArmH + 2);
  cairo_curve_to(cr, 16, 236, 26, 196, 50, kWrist - 4);
  cairo_line_to(cr, kArmW - 50, kWrist - 4);
  cairo_curve_to(cr, kArmW - 18, 190, kArmW - 12, 234, kArmW - 30, kArmH + 2);
  cairo_close_path(cr);
}

// The back of the hand: wide over the knuckles, narrowing into the wrist.
void HandBack(cairo_t* cr) {
  cairo_move_to(cr, 50, kWrist + 6);
  cairo_curve_to(cr, 34, 146, 30, 118, 38, 106);
  cairo_curve_to(cr, 50, 92, 100, 92, 112, 106);
  cairo_curve_to(cr, 120, 118, 116, 146, 100, kWrist + 6);
  cairo_curve_to(cr, 90, kWrist + 14, 60, kWrist + 14, 50, kWrist + 6);
  cairo_close_path(cr);
}

// Rows of scale plates, a crease along the muscle and a few warts.
void ForearmDetail(cairo_t* cr) {
  int row = 0;
  for (double y = kWrist + 6; y < kArmH + 8; y += 12, ++row) {
    for (double x = 22 + (row % 2) * 8; x < kArmW - 14; x += 16) ScalePlate(cr, x, y, 7);
  }
  cairo_move_to(cr, 60, kWrist + 6);
  cairo_curve_to(cr, 50, 206, 52, 244, 44, kArmH);
  kit::Line(cr, Hex(0x1e5a1e, 0.75), 2.6);
  draw::Rng rng(4021);
  for (int i = 0; i < 7; ++i) {
    const double x = rng.Uniform(36, kArmW - 36), y = rng.Uniform(kWrist + 16, kArmH - 12);
    Wart(cr, x, y, rng.Uniform(2.5, 4.5), 0.05);
  }
}

// Tendons fanning from the wrist to the knuckles, and small scales between them.
void HandDetail(cairo_t* cr) {
  for (double a : {-36.0, -12.0, 12.0, 36.0}) {
    cairo_move_to(cr, kArmMid + a * 0.3, kWrist + 4);
    cairo_curve_to(cr, kArmMid + a * 0.5, 140, kArmMid + a * 0.8, 120,
                   kArmMid + 34 * std::sin(Radians(a)), 108);
  }
  kit::Line(cr, Hex(0x2e7a2e, 0.6), 3);
  for (int i = 0; i < 3; ++i) ScalePlate(cr, kArmMid - 20 + 20 * i, 132 + (i == 1 ? 6 : 0), 6);
  kit::Gloss(cr, kArmMid - 18, 112, 18, 8, 0.3);
}

// Bony spikes along the right of the forearm, curving up and out like the head's horns.
void Spikes(cairo_t* cr) {
  const struct {
    kit::Pt root;
    double degrees, length;
  } spikes[] = {
      {{kArmW - 28, 252}, 62, 34}, {{kArmW - 26, 218}, 54, 30}, {{kArmW - 34, 186}, 44, 24}};
  for (const auto& s : spikes) Talon(cr, s.root, s.degrees, -16, s.length, 16);
}

void Arm(cairo_t* cr, int pose, bool mirrored) {
  if (mirrored) kit::MirrorX(cr, kArmW);
  const ArmPose& p = kArmPoses[pose];
  Spikes(cr);
  Forearm(cr);
  kit::Shade(cr, kSkin, 2.5, true);
  cairo_save(cr);
  cairo_clip(cr);
  ForearmDetail(cr);
  cairo_restore(cr);
  const std::vector<Digit> digits = Digits(p);
  DrawDigit(cr, digits[0], p);  // the thumb, under the hand
  HandBack(cr);
  kit::Shade(cr, kSkin, 2.2, true);
  cairo_save(cr);
  cairo_clip(cr);
  HandDetail(cr);
  cairo_restore(cr);
  for (size_t i = 1; i < digits.size(); ++i) DrawDigit(cr, digits[i], p);
}

void WriteEnemies(Out& out) {
  art::Write(
      out, {art::Singles(Pic::kGreenhead,
                         [](int n) {
                           return kit::Paint(kHeadW, kHeadH, [n](cairo_t* cr) { Head(cr, n - 1); });
                         }),
            art::Singles(Pic::kGreenarm, [](int n) {
              return kit::Paint(kArmW, kArmH, [n](cairo_t* cr) { Arm(cr, (n - 1) % 2, n > 2); });
            })});
}

}  // namespace

void GenEnemies(Out& out) { WriteEnemies(out); }

QEX_FAMILY("enemies", GenEnemies);

}  // namespace gen
