// The creatures and traps of the snow surface, in warm furs, slate and fire so that they stand
// out against the whites and ice blues of the snow:
// - the eskimo angler, 66x114 cells with his feet at the middle of the bottom edge: frame 0
//   reels in facing left with the rod held up over his shoulder, its tip at (58, 3); frame 1
//   casts facing left, the rod swung out in front, tip at (3, 8); frames 2 and 3 are their
//   mirrors (the game hangs the line from those tips);
// - his hook (its eye at the middle of the top, 3 px down, where the line is tied);
// - the big penguin, 64x128 cells with its feet at the middle of the bottom edge, penguin1
//   facing left and penguin2 right: frames 0-3 wind up a throw with a snowball (held high
//   behind at 2, flung forward at 3, where it leaves at the height of the head), 4 and 6
//   lean to either side of a waddle (4 also the jump), 5 stands;
// - the camp fire, 128x128 cells standing on its stone ring: four frames of flames;
// - the land mine, 32x17 cells half buried in snow, its lamp dark in frame 0 and lit in 1,
//   and the mask of its blast.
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
using kit::Along;
using kit::kDeg;
using kit::Pt;
using namespace snow;

// SNOW-CLAY.
const Color kInk = Hex(0x10121c);
const Color kSkin = Hex(0xe0a070);
const Color kFlameRed = Hex(0xd03818);
const Color kFlameOrange = Hex(0xff8a28);
const Color kFlameYellow = Hex(0xffd860);

// A rounded paddle (flipper, arm) from its root along `angle`, widest a third of the way out.
void Paddle(cairo_t* cr, Pt root, double angle, double len, double width) {
  cairo_save(cr);
  cairo_translate(cr, root.x, root.y);
  cairo_rotate(cr, angle * kDeg);
  cairo_move_to(cr, 0, -width * 0.45);
  cairo_curve_to(cr, len * 0.35, -width * 0.7, len * 0.9, -width * 0.35, len, 0);
  cairo_curve_to(cr, len * 0.9, width * 0.4, len * 0.35, width * 0.7, 0, width * 0.45);
  cairo_close_path(cr);
  cairo_restore(cr);
}

// A snowball: packed snow with a blue shadow and a glint.
void Snowball(cairo_t* cr, Pt c, double r) {
  kit::Ellipse(cr, c.x, c.y, r, r);
  kit::Shade(cr, kSnow, 0.9);
  kit::Ellipse(cr, c.x + r * 0.3, c.y + r * 0.35, r * 0.45, r * 0.3);
  kit::Flat(cr, Hex(0xb8d0f0, 0.7));
  kit::Gloss(cr, c.x - r * 0.35, c.y - r * 0.4, r * 0.35, r * 0.25, 0.8);
}

// ---------------------------------------------------------------------------------------------
// Eskimo, drawn facing left; frame 0 reeling (rod up over the right shoulder), 1 casting.

void Boot(cairo_t* cr, double x) {
  kit::RoundRect(cr, x - 7, 100, 13, 13, 4);
  kit::Shade(cr, kSlate, 1.2);
  cairo_rectangle(cr, x - 7, 100, 13, 3);
  kit::Flat(cr, kSnow);  // fur tops
}

// The rod from its butt through the hands to the tip, bending under the line's pull.
void Rod(cairo_t* cr, Pt butt, Pt tip, double bend) {
  const Pt mid{(butt.x + tip.x) / 2 + bend, (butt.y + tip.y) / 2 + std::fabs(bend) * 0.4};
  cairo_move_to(cr, butt.x, butt.y);
  cairo_curve_to(cr, mid.x, mid.y, mid.x, mid.y, tip.x, tip.y);
  kit::Line(cr, Hex(0x3a2616), 2.6);
  cairo_move_to(cr, butt.x, butt.y);
  cairo_curve_to(cr, mid.x, mid.y, mid.x, mid.y, tip.x, tip.y);
  kit::Line(cr, Hex(0x9a6a3a), 1.4);
  kit::Ellipse(cr, tip.x, tip.y, 1.3, 1.3);  // the tip ring
  kit::Flat(cr, kCyan);
}

void Reel(cairo_t* cr, Pt at) {
  kit::Ellipse(cr, at.x, at.y, 3.6, 3.6);
  kit::Shade(cr, Hex(0xa0a8b8), 0.8);
  kit::Ellipse(cr, at.x, at.y, 1.2, 1.2);
  kit::Flat(cr, kInk);
}

void Mitten(cairo_t* cr, Pt at) {
  kit::Ellipse(cr, at.x, at.y, 4.4, 4);
  kit::Shade(cr, kSlate, 1.0);
}

void EskimoFrame(cairo_t* cr, const art::Cell& cell, int frame) {
  const bool casting = frame % 2 == 1;
  if (frame >= 2) kit::MirrorX(cr, cell.w);
  const Pt butt = casting ? Pt{40, 82} : Pt{42, 90};
  const Pt hands = casting ? Pt{32, 68} : Pt{42, 74};
  const Pt tip = casting ? Pt{3, 8} : Pt{58, 3};
  Boot(cr, 26);
  Boot(cr, 41);
  // The parka: a bell of fur from the shoulders to the hem, trimmed in white.
  cairo_move_to(cr, 22, 62);
  cairo_curve_to(cr, 16, 76, 13, 92, 13, 101);
  cairo_line_to(cr, 53, 101);
  cairo_curve_to(cr, 53, 92, 50, 76, 44, 62);
  cairo_close_path(cr);
  kit::Shade(cr, kFur, 1.6, true);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, 10, 95, 46, 7);
  kit::Flat(cr, kSnow);
  for (double x : {21.0, 33.0, 45.0}) {  // a stitched band of darker fur
    kit::RoundRect(cr, x - 4, 84, 8, 5, 1.5);
    kit::Flat(cr, draw::Darker(kFur, 0.65));
  }
  cairo_restore(cr);
  // The far arm reaching to the rod.
  const Pt farShoulder{38, 66};
  kit::Capsule(cr, farShoulder, {hands.x + 2, hands.y + 4}, 4.2);
  kit::Shade(cr, draw::Darker(kFur, 0.8), 1.2);
  Rod(cr, butt, tip, casting ? -3 : 4);
  Reel(cr, {(butt.x + hands.x) / 2 + 1, (butt.y + hands.y) / 2 + 1});
  // The hood with its fur ruff and the face inside it.
  kit::Ellipse(cr, 31, 52, 15, 14);
  kit::Shade(cr, kFur, 1.5);
  kit::Ellipse(cr, 28, 54, 11, 10.5);
  kit::Shade(cr, kSnow, 1.0);
  kit::Ellipse(cr, 27, 55, 7.5, 7.5);
  kit::Shade(cr, kSkin, 0.9);
  for (double x : {24.0, 29.5}) {
    kit::Ellipse(cr, x, 54, 1.1, 1.3);
    kit::Flat(cr, kInk);
  }
  kit::Ellipse(cr, 22.5, 57.8, 1.8, 1.2);  // cold red cheek
  kit::Flat(cr, Hex(0xe05040, 0.6));
  cairo_move_to(cr, 24, 59.5);
  cairo_curve_to(cr, 25.5, 60.5, 27.5, 60.5, 29, 59.5);
  kit::Line(cr, Hex(0x6a3020), 0.8);
  kit::Gloss(cr, 25, 42, 6, 2.5, 0.35);
  // The near arm, over the body, and the mittens on the rod.
  const Pt nearShoulder{25, 67};
  kit::Capsule(cr, nearShoulder, hands, 4.6);
  kit::Shade(cr, kFur, 1.3);
  Mitten(cr, hands);
  Mitten(cr, {hands.x + 3, hands.y + 5});
}

gen::Rgba Hook(int) {
  return kit::Paint(14, 24, [](cairo_t* cr) {
    kit::Ellipse(cr, 7, 3, 2.3, 2.3);  // the eye
    kit::Line(cr, Hex(0x9aa4b8), 1.3);
    cairo_move_to(cr, 7, 5);
    cairo_line_to(cr, 7, 15);
    cairo_curve_to(cr, 7, 22, 1.5, 22, 1.8, 16);
    kit::Line(cr, kInk, 3.0);
    cairo_move_to(cr, 7, 5);
    cairo_line_to(cr, 7, 15);
    cairo_curve_to(cr, 7, 22, 1.5, 22, 1.8, 16);
    kit::Line(cr, Hex(0xc8d4e8), 1.6);
    kit::Poly(cr, {{0.6, 17.5}, {1.8, 12.5}, {4.2, 16.5}});  // the barb
    kit::Shade(cr, Hex(0xc8d4e8), 0.7);
    kit::Ellipse(cr, 10, 9, 2.6, 3.2);  // a bright lure
    kit::Shade(cr, kFur, 0.7);
    kit::Gloss(cr, 9.3, 8, 1, 1.2, 0.8);
  });
}

// ---------------------------------------------------------------------------------------------
// Penguin, drawn facing right, standing on (32, 126).

constexpr Pt kFeet{32, 125};

struct PenguinPose {
  double lean;       // degrees about the feet, positive towards the beak
  double flipper;    // the near flipper's angle (90 straight down)
  bool snowball;     // held in the flipper
  double feetApart;  // the waddle
};

const PenguinPose kPenguinPoses[7] = {
    {2, 120, true, 0},    // winding up: flipper going back
    {-4, 150, true, 0},   // back
    {-8, 228, true, 0},   // held high behind
    {10, -25, false, 0},  // flung forward
    {-6, 110, false, 3},  // leaning one way (and jumping)
    {0, 100, false, 0},   // standing
    {6, 92, false, -3},   // leaning the other way
};

void PenguinBody(cairo_t* cr, const PenguinPose& p) {
  // Feet, then everything else leans about them.
  for (double side : {-1.0, 1.0}) {
    const double fx = kFeet.x + side * (7 + p.feetApart * side) + 3;
    kit::Ellipse(cr, fx, kFeet.y, 8, 3.2);
    kit::Shade(cr, kFur, 1.1);
  }
  cairo_translate(cr, kFeet.x, kFeet.y);
  cairo_rotate(cr, p.lean * kDeg);
  cairo_translate(cr, -kFeet.x, -kFeet.y);
  // The far flipper behind the body.
  Paddle(cr, {25, 66}, 100 + p.lean * 0.5, 26, 10);
  kit::Shade(cr, draw::Darker(kNight, 0.55), 1.2);
  // The body, a dark egg with a white front towards the beak.
  cairo_move_to(cr, 32, 46);
  cairo_curve_to(cr, 54, 50, 56, 92, 50, 112);
  cairo_curve_to(cr, 45, 124, 20, 124, 14, 112);
  cairo_curve_to(cr, 8, 92, 12, 50, 32, 46);
  cairo_close_path(cr);
  kit::Shade(cr, draw::Mix(kSlate, kNight, 0.45), 1.8);
  cairo_move_to(cr, 38, 58);
  cairo_curve_to(cr, 52, 66, 52, 100, 46, 113);
  cairo_curve_to(cr, 40, 121, 26, 120, 24, 110);
  cairo_curve_to(cr, 22, 92, 26, 66, 38, 58);
  cairo_close_path(cr);
  kit::Shade(cr, kSnow, 1.0);
  kit::Ellipse(cr, 41, 90, 5, 13);  // the belly's blue shadow
  kit::Flat(cr, Hex(0xb8d0f0, 0.45));
  // The head with its white cheek, eye and orange beak.
  kit::Ellipse(cr, 34, 41, 15, 14);
  kit::Shade(cr, draw::Mix(kSlate, kNight, 0.45), 1.6);
  kit::Ellipse(cr, 40, 42, 7, 6.5);
  kit::Flat(cr, kSnow);
  kit::Ellipse(cr, 41, 40.5, 2.6, 2.8);
  kit::Flat(cr, kInk);
  kit::Ellipse(cr, 40.3, 39.5, 0.9, 0.9);
  kit::Flat(cr, Hex(0xffffff));
  kit::Poly(cr, {{46, 41.5}, {59, 45.5}, {46, 48.5}});
  kit::Shade(cr, kFur, 1.0);
  cairo_move_to(cr, 46.5, 45.2);
  cairo_line_to(cr, 55, 45.6);
  kit::Line(cr, draw::Darker(kFur, 0.5), 0.7);
  kit::Gloss(cr, 29, 33, 6, 3, 0.4);
  // A red scarf round the neck, its end blowing behind.
  kit::RoundRect(cr, 18, 52, 32, 7, 3);
  kit::Shade(cr, Hex(0xc83828), 1.1);
  kit::Poly(cr, {{20, 55}, {10, 66}, {15, 68}, {24, 57}});
  kit::Shade(cr, Hex(0xc83828), 1.0);
  for (double x : {24.0, 32.0, 40.0}) {
    cairo_rectangle(cr, x, 52.5, 2.2, 6);
    kit::Flat(cr, Hex(0xf0e8d8, 0.8));
  }
  // The near flipper, with the snowball at its tip while it is held.
  const Pt shoulder{30, 66};
  Paddle(cr, shoulder, p.flipper, 24, 11);
  kit::Shade(cr, kNight, 1.3);
  if (p.snowball) Snowball(cr, Along(shoulder, p.flipper, 24), 6);
}

void PenguinFrame(cairo_t* cr, const art::Cell& cell, int frame, bool facingLeft) {
  if (facingLeft) kit::MirrorX(cr, cell.w);
  PenguinBody(cr, kPenguinPoses[frame]);
}
void PenguinLeft(cairo_t* cr, const art::Cell& cell, int frame) {
  PenguinFrame(cr, cell, frame, true);
}
void PenguinRight(cairo_t* cr, const art::Cell& cell, int frame) {
  PenguinFrame(cr, cell, frame, false);
}

// ---------------------------------------------------------------------------------------------
// Camp fire, 128x128, standing on (64, 128).

// One tongue of flame from its foot, `sway` pixels to the side at its tip (the path only).
void Tongue(cairo_t* cr, Pt foot, double height, double width, double sway) {
  const Pt top{foot.x + sway, foot.y - height};
  cairo_move_to(cr, foot.x - width, foot.y);
  cairo_curve_to(cr, foot.x - width * 1.2, foot.y - height * 0.45, top.x - width * 0.4,
                 top.y + height * 0.35, top.x, top.y);
  cairo_curve_to(cr, top.x + width * 0.5, top.y + height * 0.4, foot.x + width * 1.25,
                 foot.y - height * 0.4, foot.x + width, foot.y);
  cairo_close_path(cr);
}

// The outer flame: orange at its foot darkening to red at the tip, with a dark red edge.
void Glowing(cairo_t* cr, double foot, double tip) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, foot, 0, tip);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.55, 0.16);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.78, 0.16, 0.06);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  kit::Line(cr, Hex(0x701808), 1.0);
}

void Flames(cairo_t* cr, double midX, int frame) {
  struct Lick {
    double x, height, width;
  };
  static const Lick kLicks[] = {
      {-22, 46, 11}, {-9, 74, 14}, {6, 66, 13}, {20, 50, 11}, {-2, 84, 10}};
  static const double kSway[4][5] = {
      {-6, 4, -3, 5, 2}, {3, -5, 6, -2, -6}, {-2, 7, 2, -6, 5}, {5, -2, -6, 3, -3}};
  static const double kReach[4][5] = {{1, 0.92, 1.05, 0.9, 1},
                                      {0.85, 1.06, 0.9, 1.04, 0.88},
                                      {1.05, 0.96, 1, 0.86, 1.08},
                                      {0.9, 1.02, 0.94, 1.06, 0.94}};
  const Color layers[3] = {kFlameRed, kFlameOrange, kFlameYellow};
  const double shrink[3] = {1, 0.72, 0.45};
  for (int layer = 0; layer < 3; ++layer) {
    for (int i = 0; i < 5; ++i) {
      const Lick& l = kLicks[i];
      const double h = l.height * kReach[frame][i] * (layer == 0 ? 1 : 0.9 - 0.12 * layer);
      Tongue(cr, {midX + l.x * (1 - 0.25 * layer), 116}, h * shrink[layer] + 8 * layer,
             l.width * shrink[layer], kSway[frame][i] * (1 - 0.3 * layer));
      if (layer == 0) {
        Glowing(cr, 116, 116 - h);
      } else {
        kit::Flat(cr, layers[layer]);
      }
    }
  }
  kit::Ellipse(cr, midX, 110, 16, 7);  // the white heart of the fire
  kit::Flat(cr, Hex(0xfff4d0, 0.9));
}

void CampfireFrame(cairo_t* cr, const art::Cell& cell, int frame) {
  const double midX = cell.MidX();
  kit::Halo(cr, midX, 100, 40, kFlameOrange, 0.22);
  // Crossed logs, charred at their ends.
  for (double side : {-1.0, 1.0}) {
    kit::Capsule(cr, {midX - side * 36, 124}, {midX + side * 30, 108}, 5.5);
    kit::Shade(cr, Hex(0x6a4424), 1.3);
    kit::Ellipse(cr, midX - side * 36, 124, 4, 4.5);
    kit::Shade(cr, Hex(0xc08a5a), 0.8);
  }
  Flames(cr, midX, frame);
  // Embers glowing among the logs, and the ring of frosted stones in front.
  for (int i = 0; i < 6; ++i) {
    const double x = 44 + i * 8 + (i * 37 + frame * 11) % 5;
    kit::Ellipse(cr, x, 117 + (i % 2) * 2, 2.2, 1.6);
    kit::Flat(cr, kFlameYellow);
  }
  for (int i = 0; i < 7; ++i) {
    const double x = 22 + i * 14, r = 7 + (i % 3);
    kit::Ellipse(cr, x, 123, r, 5);
    kit::Shade(cr, kSlate, 1.2);
    kit::Ellipse(cr, x - 1, 119.5, r * 0.7, 1.8);
    kit::Flat(cr, Hex(0xe8f0ff, 0.85));  // snow on the stones
  }
}

// ---------------------------------------------------------------------------------------------
// Land mine, 32x17, and its blast.

void LandmineFrame(cairo_t* cr, const art::Cell& cell, int frame) {
  const double midX = cell.MidX();
  kit::Ellipse(cr, midX, 12, 13, 7);
  kit::Shade(cr, kSlate, 1.2, true);
  cairo_save(cr);
  cairo_clip(cr);
  for (double x : {midX - 8, midX, midX + 8}) {  // the pressure plate's ribs
    cairo_move_to(cr, x, 5);
    cairo_line_to(cr, x, 12);
  }
  kit::Line(cr, Hex(0x2a303c), 0.8);
  cairo_restore(cr);
  kit::Gloss(cr, 11, 7.5, 4, 1.5, 0.35);
  // The lamp on top, lit in frame 1.
  if (frame == 1) kit::Halo(cr, midX, 5, 6, Hex(0xff4030), 0.8);
  kit::Ellipse(cr, midX, 5, 2.4, 2.2);
  kit::Shade(cr, frame == 1 ? Hex(0xff4a30) : Hex(0x702020), 0.6);
  // Snow heaped round it.
  cairo_move_to(cr, 0, cell.h);
  cairo_curve_to(cr, 1, 12, 6, 12, 9, 14);
  cairo_curve_to(cr, 13, 16, 19, 16, 23, 14);
  cairo_curve_to(cr, 26, 12, 31, 12, cell.w, cell.h);
  cairo_close_path(cr);
  kit::Shade(cr, kSnow, 0.8);
}

constexpr int kBlastSize = 96;

void BlastArea(cairo_t* cr, int) {
  kit::Ellipse(cr, kBlastSize / 2.0, kBlastSize / 2.0, kBlastSize / 2.0 - 2, kBlastSize / 2.0 - 2);
  kit::Flat(cr, Hex(0xffffff));
}

void GenSnowCreatures(Out& out) {
  art::Write(out, {
                      art::Strip(Pic::kEskimo, EskimoFrame),
                      art::Singles(Pic::kHook, Hook),
                      art::Strip(Pic::kPenguin1, PenguinLeft),
                      art::Strip(Pic::kPenguin2, PenguinRight),
                      art::Strip(Pic::kCampfire, CampfireFrame),
                      art::Strip(Pic::kLandmine, LandmineFrame),
                  });
  out.Png(manifest::PathOf(Pic::kLandmineMask),
          kit::MaskStrip(kBlastSize, kBlastSize, 1, BlastArea, 0xff00ff, true));
}

}  // namespace

QEX_FAMILY("enemy_snow_creatures", GenSnowCreatures);

}  // namespace gen
