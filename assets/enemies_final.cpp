// The great green head of the level select and the final battle: four tiled pictures with the
// handle at the middle of the bottom edge, where its neck grows out of the screen's edge.
// 0 jaw shut, 1 half open, 2 open (the snap), 3 the roar: jaw wide, eyes blazing.
#include <cmath>
#include <string>
#include <vector>

#include "families.h"
#include "registry.h"
#include "sprite_kit.h"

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

void Warts(cairo_t* cr) {
  draw::Rng rng(1913);
  for (int i = 0; i < 26; ++i) {
    const double x = rng.Uniform(26, kHeadW - 26), y = rng.Uniform(16, 150);
    if (y > 70 && y < 135 && std::fabs(x - kMid) > 20 && std::fabs(x - kMid) < 75) continue;
    const double r = rng.Uniform(2, 5.5);
    kit::Ellipse(cr, x, y, r, r * 0.8);
    kit::Flat(cr, Hex(0x2e7a2e, 0.55));
    kit::Ellipse(cr, x - r * 0.3, y - r * 0.3, r * 0.45, r * 0.35);
    kit::Flat(cr, Hex(0x9ae08a, 0.5));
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

void WriteEnemies(Out& out) {
  for (int f = 0; f < 4; ++f)
    out.Png("data/enemies/greenhead" + std::to_string(f + 1) + ".png",
            kit::Paint(kHeadW, kHeadH, [f](cairo_t* cr) { Head(cr, f); }));
}

}  // namespace

void GenEnemies(Out& out) { WriteEnemies(out); }

QEX_FAMILY("enemies", GenEnemies);

}  // namespace gen
