// The guns and traps of the snow world, in slate steel with ice-blue armour, frosted on top
// and marked in fur orange:
// - the field cannon, 151x79 cells standing on its wheel and trail (the middle of the bottom
//   edge on the ground): frame 0 faces left, 1 right; the muzzle lies 70 px to the side of the
//   middle and 40 px up, and the next ball is lifted out of the hopper behind the wheel;
// - its cannonball (also the penguin's snowball): an iron ball crusted with snow;
// - the turret (pivot at (25, 25)), its barrel pointing straight down with the muzzle 45 px
//   below the pivot;
// - the crusher: plunger1 the anvil it slams onto (hung from the middle of its top edge),
//   plunger2 the ram, a long shaft down to a heavy toothed foot (standing on the middle of its
//   bottom edge);
// - the mask of the sideways steam jet (handle at the middle of its left edge, blowing right).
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

const Color kIron = Hex(0x2a2e38);
const Color kInk = Hex(0x10121c);

void Rivet(cairo_t* cr, double x, double y, double r = 1.3) {
  kit::Ellipse(cr, x, y, r, r);
  kit::Shade(cr, kFrost, 0.5);
}

// Frost lying along the top of the current path's shape, `depth` pixels deep (consumes it).
void FrostOnTop(cairo_t* cr, double top, double depth) {
  cairo_save(cr);
  cairo_clip(cr);
  cairo_move_to(cr, -1000, top - 1);
  cairo_line_to(cr, 1000, top - 1);
  for (double x = 1000; x > -1000; x -= 6) {
    cairo_line_to(cr, x, top + depth * (0.6 + 0.4 * std::sin(x * 0.9)));
  }
  cairo_close_path(cr);
  kit::Flat(cr, Hex(0xf4f8ff, 0.95));
  cairo_restore(cr);
}

// Diagonal hazard stripes across the current path (consumes it).
void Stripes(cairo_t* cr, double x0, double x1, double y0, double y1) {
  cairo_save(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
  kit::Flat(cr, kFur);
  for (double x = x0 - (y1 - y0); x < x1; x += 12) {
    kit::Poly(cr, {{x, y1}, {x + 6, y1}, {x + 6 + (y1 - y0), y0}, {x + (y1 - y0), y0}});
    kit::Flat(cr, kIron);
  }
  cairo_restore(cr);
}

// ---------------------------------------------------------------------------------------------
// Cannon, drawn facing right.

constexpr Pt kAxle{86, 58};
constexpr Pt kMuzzle{145.5, 39};

void Wheel(cairo_t* cr, Pt c, double r) {
  kit::Ellipse(cr, c.x, c.y, r, r);
  kit::Shade(cr, kIron, 1.5);
  kit::Ellipse(cr, c.x, c.y, r - 4, r - 4);
  kit::Shade(cr, kSteel, 1.0);
  for (int i = 0; i < 8; ++i) {  // spokes
    const double a = (i * 45 + 10) * kDeg;
    cairo_move_to(cr, c.x, c.y);
    cairo_line_to(cr, c.x + std::cos(a) * (r - 4), c.y + std::sin(a) * (r - 4));
  }
  kit::Line(cr, kIron, 2.2);
  kit::Ellipse(cr, c.x, c.y, 4.5, 4.5);
  kit::Shade(cr, kFur, 0.8);
  for (int i = 0; i < 12; ++i) {  // studs on the rim for grip on the ice
    const double a = i * 30 * kDeg;
    Rivet(cr, c.x + std::cos(a) * (r - 1.8), c.y + std::sin(a) * (r - 1.8), 1.1);
  }
}

void CannonFrame(cairo_t* cr, const art::Cell& cell, int frame) {
  if (frame == 0) kit::MirrorX(cr, cell.w);
  // The trail braced on the ground behind, with a snow-shoe at its end.
  kit::Poly(cr, {{20, 70}, {26, 76}, {86, 62}, {80, 52}});
  kit::Shade(cr, kSlate, 1.4);
  kit::RoundRect(cr, 10, 72, 26, 6, 3);
  kit::Shade(cr, kIce, 1.0);
  // The hopper that feeds the balls, behind the wheel.
  kit::Poly(cr, {{54, 14}, {78, 14}, {74, 44}, {58, 44}});
  kit::Shade(cr, kSteel, 1.4, true);
  FrostOnTop(cr, 14, 4);
  kit::RoundRect(cr, 52, 11, 28, 5, 2);
  kit::Shade(cr, kIce, 1.0);
  // The barrel, from its breech over the axle up to the muzzle.
  const double angle = std::atan2(kMuzzle.y - 48, kMuzzle.x - 92) / kDeg;
  cairo_save(cr);
  cairo_translate(cr, 92, 48);
  cairo_rotate(cr, angle * kDeg);
  const double len = std::hypot(kMuzzle.x - 92, kMuzzle.y - 48);
  kit::Ellipse(cr, -22, 0, 6, 6);  // the knob at the breech
  kit::Shade(cr, kSteel, 1.2);
  cairo_move_to(cr, -16, -13);
  cairo_line_to(cr, len - 6, -8.5);
  cairo_line_to(cr, len - 6, 8.5);
  cairo_line_to(cr, -16, 13);
  cairo_curve_to(cr, -24, 13, -24, -13, -16, -13);
  cairo_close_path(cr);
  kit::Shade(cr, kSlate, 1.6, true);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, -30, -14, len + 10, 4);  // frost along the top of the barrel
  kit::Flat(cr, Hex(0xf4f8ff, 0.9));
  cairo_restore(cr);
  kit::RoundRect(cr, len - 10, -11, 10, 22, 3);  // the muzzle ring
  kit::Shade(cr, kSteel, 1.2);
  for (double at : {4.0, 24.0}) {  // bands
    kit::RoundRect(cr, at, -12.5, 5, 25, 1.5);
    kit::Shade(cr, kFur, 1.0);
  }
  kit::Ellipse(cr, len - 1.5, 0, 2, 6);  // the bore
  kit::Flat(cr, kInk);
  kit::Gloss(cr, 10, -5, 16, 2.2, 0.45);
  cairo_restore(cr);
  // The carriage cheek over the barrel's trunnion, and the wheel in front.
  kit::Poly(cr, {{66, 46}, {106, 38}, {114, 56}, {72, 68}});
  kit::Shade(cr, kIce, 1.4);
  Rivet(cr, 70, 52);
  Rivet(cr, 108, 44);
  Rivet(cr, 110, 54);
  Wheel(cr, kAxle, 18);
}

gen::Rgba Cannonball(int) {
  return kit::Paint(24, 24, [](cairo_t* cr) {
    kit::Ellipse(cr, 12, 12, 10.5, 10.5);
    kit::Shade(cr, kIron, 1.4);
    cairo_move_to(cr, 3, 9);  // a crust of snow on top
    cairo_curve_to(cr, 5, 1, 19, 1, 21, 9);
    cairo_curve_to(cr, 18, 7, 15, 10, 12, 8);
    cairo_curve_to(cr, 9, 10, 6, 7, 3, 9);
    cairo_close_path(cr);
    kit::Shade(cr, kSnow, 0.7);
    // A glowing heart, so the dark ball reads against the night: a dark rim round a hot core.
    kit::Halo(cr, 12, 14, 7, Hex(0xff7020), 0.9);
    kit::Ellipse(cr, 12, 14, 2.6, 2.6);
    kit::Flat(cr, Hex(0xfff0b0));
  });
}

// ---------------------------------------------------------------------------------------------
// Turret, barrel down.

gen::Rgba Snowgun(int) {
  return kit::Paint(50, 74, [](cairo_t* cr) {
    kit::RoundRect(cr, 20, 30, 10, 40, 3);  // the barrel
    kit::Shade(cr, kSlate, 1.4);
    kit::RoundRect(cr, 18.5, 62, 13, 10, 2.5);  // its muzzle brake
    kit::Shade(cr, kSteel, 1.2);
    kit::Ellipse(cr, 25, 71.5, 3, 1.2);
    kit::Flat(cr, kInk);
    for (double y : {40.0, 50.0}) {
      cairo_rectangle(cr, 20, y, 10, 2.5);
      kit::Flat(cr, kFur);
    }
    // The armoured ball with its sight glowing.
    kit::Ellipse(cr, 25, 25, 21, 21);
    kit::Shade(cr, kIce, 1.6);
    kit::Ellipse(cr, 25, 25, 15, 15);
    kit::Shade(cr, kSteel, 1.2);
    for (int i = 0; i < 8; ++i) {
      const double a = (i * 45 + 22.5) * kDeg;
      Rivet(cr, 25 + std::cos(a) * 18, 25 + std::sin(a) * 18);
    }
    kit::Ellipse(cr, 25, 30, 5, 4);
    kit::Shade(cr, kIron, 0.8);
    kit::Halo(cr, 25, 30, 5, kCyan, 0.7);
    kit::Ellipse(cr, 25, 30, 2.4, 2);
    kit::Flat(cr, kCyan);
    kit::Gloss(cr, 18, 16, 7, 4, 0.45);
  });
}

// ---------------------------------------------------------------------------------------------
// Crusher.

constexpr int kAnvilW = 140, kAnvilH = 40;
constexpr int kRamW = 112, kRamH = 300;

gen::Rgba Anvil() {
  return kit::Paint(kAnvilW, kAnvilH, [](cairo_t* cr) {
    kit::Poly(cr, {{2, 8}, {kAnvilW - 2, 8}, {kAnvilW - 12, kAnvilH - 1}, {12, kAnvilH - 1}});
    kit::Shade(cr, kSlate, 1.5);
    kit::RoundRect(cr, 0, 0, kAnvilW, 12, 3);  // the striking plate
    kit::Shade(cr, kIce, 1.4, true);
    FrostOnTop(cr, 0, 2.5);
    kit::Poly(cr, {{10, 16}, {kAnvilW - 10, 16}, {kAnvilW - 14, 28}, {14, 28}});
    Stripes(cr, 10, kAnvilW - 10, 16, 28);
    for (double x = 18; x < kAnvilW - 10; x += 26) Rivet(cr, x, 34);
  });
}

gen::Rgba Ram() {
  return kit::Paint(kRamW, kRamH, [](cairo_t* cr) {
    const double mid = kRamW / 2.0;
    // The shaft, polished where it slides, with the guide collars.
    kit::RoundRect(cr, mid - 15, -4, 30, kRamH - 40, 4);
    kit::Shade(cr, kSteel, 1.5);
    kit::Gloss(cr, mid - 7, 120, 3, 110, 0.35);
    for (double y = 30; y < kRamH - 60; y += 60) {
      kit::RoundRect(cr, mid - 19, y, 38, 10, 3);
      kit::Shade(cr, kSlate, 1.2);
    }
    // The foot: a heavy block with hazard stripes and teeth along its face.
    const double top = kRamH - 48;
    kit::Poly(cr, {{mid - 30, top - 8}, {mid + 30, top - 8}, {mid + 50, top}, {mid - 50, top}});
    kit::Shade(cr, kSlate, 1.3);
    kit::RoundRect(cr, 2, top, kRamW - 4, 34, 4);
    kit::Shade(cr, kIce, 1.5, true);
    FrostOnTop(cr, top, 3);
    kit::RoundRect(cr, 8, top + 10, kRamW - 16, 12, 2);
    Stripes(cr, 8, kRamW - 8, top + 10, top + 22);
    for (double x = 10; x < kRamW - 8; x += 16) {
      kit::Poly(cr, {{x, top + 33}, {x + 12, top + 33}, {x + 6, kRamH - 1}});
      kit::Shade(cr, kSteel, 1.0);
    }
    for (double x : {12.0, kRamW - 12.0}) Rivet(cr, x, top + 5);
  });
}

gen::Rgba Plunger(int n) { return n == 1 ? Anvil() : Ram(); }

// ---------------------------------------------------------------------------------------------
// Steam jet (collision mask only): widening as it blows out to the right.

constexpr int kJetW = 176, kJetH = 48;

void JetShape(cairo_t* cr, int) {
  const double mid = kJetH / 2.0;
  cairo_move_to(cr, 0, mid - 7);
  cairo_curve_to(cr, 60, mid - 12, 110, mid - 22, kJetW - 22, mid - 21);
  cairo_curve_to(cr, kJetW - 4, mid - 20, kJetW - 4, mid + 20, kJetW - 22, mid + 21);
  cairo_curve_to(cr, 110, mid + 22, 60, mid + 12, 0, mid + 7);
  cairo_close_path(cr);
  kit::Flat(cr, Hex(0xffffff));
}

void GenSnowGuns(Out& out) {
  art::Write(out, {
                      art::Strip(Pic::kCannon, CannonFrame),
                      art::Singles(Pic::kCannonball, Cannonball),
                      art::Singles(Pic::kSnowgun, Snowgun),
                      art::Singles(Pic::kPlunger, Plunger),
                  });
  out.Png(manifest::PathOf(Pic::kHsteamMask),
          kit::MaskStrip(kJetW, kJetH, 1, JetShape, kit::kMaskColor, true));
}

}  // namespace

QEX_FAMILY("enemy_snow_guns", GenSnowGuns);

}  // namespace gen
