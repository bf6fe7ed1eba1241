// What the enemies fire: the bullet (drawn tinted, so a white-hot orb), the falling beam and the
// whip-like twirl (hot cores with dark rims), the rocket (pointing up, as its rotation 0 flies)
// and the seed (pointing right, along its flight). What is solid (alpha of one half or more) is
// the hot core, the shadow or glow around it is not.
#include <algorithm>
#include <cmath>
#include <functional>

#include "../families.h"
#include "../registry.h"
#include "manifest_out.h"

namespace gen {
namespace {

using draw::Color;
using draw::Hex;
using kit::Pt;

// A colour with alpha from straight layers, brightest first wins where they overlap.
Color Glow(Color c, double a) { return {c.r, c.g, c.b, std::clamp(a, 0.0, 1.0)}; }

double Gauss(double d, double r) { return std::exp(-(d * d) / (r * r)); }

// ---------------------------------------------------------------------------------------------
// Bullet, 16x16: drawn tinted (red with a pulsing green), so its white reads hot yellow to
// orange while its near-black rim stays dark whatever the tint. A dark rim round a bright core,
// in a soft shadow: it reads on a bright ground by its rim and on a dark one by its core, and
// nothing else in the game is a ringed dot. What is solid is the disc of the first bullet, so
// the repaint leaves every hit as it was.

// The solid disc every bullet hit is measured against.
gen::Rgba BulletShape() {
  return kit::Paint(16, 16, [](cairo_t* cr) {
    kit::Ellipse(cr, 8, 8, 5.2, 5.2);
    kit::Shade(cr, Hex(0xc8c0a0), 1.3);
  });
}

gen::Rgba Bullet(int) {
  gen::Rgba img = kit::Paint(16, 16, [](cairo_t* cr) {
    cairo_pattern_t* shadow = cairo_pattern_create_radial(8, 8, 4.5, 8, 8, 8);
    cairo_pattern_add_color_stop_rgba(shadow, 0, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(shadow, 1, 0, 0, 0, 0);
    cairo_set_source(cr, shadow);
    cairo_paint(cr);
    cairo_pattern_destroy(shadow);
    kit::Ellipse(cr, 8, 8, 5.85, 5.85);  // the rim
    kit::Flat(cr, Hex(0x100402));
    kit::Ellipse(cr, 8, 8, 3.9, 3.9);  // the body, hot towards the middle
    kit::Flat(cr, Hex(0xf0e0d0));
    kit::Halo(cr, 7.6, 7.6, 3.6, Hex(0xffffff), 1.0);
    kit::Ellipse(cr, 7.7, 7.7, 1.9, 1.9);  // the white-hot core
    kit::Flat(cr, Hex(0xffffff));
  });
  kit::KeepSolid(img, BulletShape());
  return img;
}

// Beam and twirl are drawn with alpha like every other enemy shot: a bright core inside a dark
// rim, in a faint shadow, so they read on bright grounds as well as on the night (light added to
// a bright sky washes out). Each keeps the solid shape of the glow it was first drawn as.

gen::Rgba FromPixels(int w, int h, const std::function<Color(double, double)>& pixel) {
  cairo_surface_t* s = draw::PaintPixels(w, h, pixel, 4);
  gen::Rgba img = gen::FromSurface(s);
  cairo_surface_destroy(s);
  return img;
}

// Beam, 16x44: a hot bolt along the cell's middle.
double BeamDistance(double x, double y) { return std::hypot(x - 8, y - std::clamp(y, 9.0, 35.0)); }

gen::Rgba Beam(int) {
  const gen::Rgba shape = FromPixels(16, 44, [](double x, double y) {
    return Glow(Hex(0xffffff), Gauss(BeamDistance(x, y), 3.4) * 0.92);
  });
  gen::Rgba img = FromPixels(16, 44, [](double x, double y) {
    const double d = BeamDistance(x, y);
    const double core = draw::Smooth(1.9, 1.2, d), rim = draw::Smooth(3.0, 2.5, d);
    Color c = draw::Mix(Hex(0x200804), Hex(0xff8a20), core);
    c = draw::Mix(c, Hex(0xfff4c0), draw::Smooth(1.2, 0.3, d));
    return Glow(c, std::max(rim, 0.3 * Gauss(d - 2.5, 2.0)));
  });
  kit::KeepSolid(img, shape);
  return img;
}

// Twirl, 24x44: two hot strands twisting round each other, the near one brighter, each with a
// dark edge.
struct Strand {
  double k, depth;
};
Strand TwirlAt(double x, double y) {
  Strand best{0, 0};
  for (double phase : {0.0, draw::kPi}) {
    const double a = y / 34 * 2 * draw::kPi * 1.5 + phase;
    const double sx = 12 + 6.5 * std::sin(a), near = 0.5 + 0.5 * std::cos(a);
    const double k = draw::Smooth(2.4, 1.2, std::fabs(x - sx)) * (0.55 + 0.45 * near);
    if (k > best.k) best = {k, near};
  }
  best.k *= draw::Smooth(2, 9, y) * draw::Smooth(42, 35, y);
  return best;
}

gen::Rgba Twirl(int) {
  const gen::Rgba shape =
      FromPixels(24, 44, [](double x, double y) { return Glow(Hex(0xffffff), TwirlAt(x, y).k); });
  gen::Rgba img = FromPixels(24, 44, [](double x, double y) {
    const Strand s = TwirlAt(x, y);
    Color c = draw::Mix(Hex(0x1a1404), Hex(0xffe040), draw::Smooth(0.45, 0.8, s.k));
    c = draw::Mix(c, Hex(0xfffad0), s.k * s.k * s.depth * 0.5);
    return Glow(c, draw::Smooth(0.0, 0.3, s.k));
  });
  kit::KeepSolid(img, shape);
  return img;
}

// ---------------------------------------------------------------------------------------------
// Rocket, 16x40, nose up; the exhaust below it is light, not body.

gen::Rgba Rocket(int) {
  return kit::Paint(16, 40, [](cairo_t* cr) {
    cairo_translate(cr, 1, 0);  // drawn about x = 7, the cell's middle is 8
    kit::Halo(cr, 7, 35.5, 5.5, Hex(0xffc040), 0.48);
    kit::Halo(cr, 7, 34, 2.6, Hex(0xffffff), 0.45);
    for (double side : {-1.0, 1.0}) {  // tail fins
      kit::Poly(
          cr,
          {{7 + side * 2.5, 21}, {7 + side * 5.6, 28}, {7 + side * 5.6, 32}, {7 + side * 2.5, 30}});
      kit::Shade(cr, Hex(0xc03020), 1.1);
    }
    kit::RoundRect(cr, 4.6, 30, 4.8, 3.2, 1);  // nozzle
    kit::Shade(cr, Hex(0x6a6a78), 1.0);
    cairo_move_to(cr, 3.6, 30.5);  // body with the nose cone
    cairo_line_to(cr, 3.6, 11);
    cairo_curve_to(cr, 3.6, 6, 5.5, 3, 7, 1.6);
    cairo_curve_to(cr, 8.5, 3, 10.4, 6, 10.4, 11);
    cairo_line_to(cr, 10.4, 30.5);
    cairo_close_path(cr);
    kit::Shade(cr, Hex(0xe4e6ee), 1.2);
    cairo_move_to(cr, 3.6, 11);
    cairo_curve_to(cr, 3.6, 6, 5.5, 3, 7, 1.6);
    cairo_curve_to(cr, 8.5, 3, 10.4, 6, 10.4, 11);
    cairo_close_path(cr);
    kit::Shade(cr, Hex(0xe03828), 1.2);
    cairo_rectangle(cr, 3.6, 20, 6.8, 2);  // a warning band
    kit::Flat(cr, Hex(0xffcf40));
    kit::Capsule(cr, {7, 21}, {7, 30}, 0.7);  // the centre fin, edge on
    kit::Flat(cr, Hex(0x8c3020));
    kit::Gloss(cr, 5.4, 13, 1.1, 5, 0.6);
  });
}

// ---------------------------------------------------------------------------------------------
// Seed, 22x14, tip to the right: a striped husk with a warm glow so it reads as a threat.

void SeedHusk(cairo_t* cr) {
  cairo_move_to(cr, 20.5, 7);
  cairo_curve_to(cr, 16, 2.6, 8, 2.2, 4.2, 4.4);
  cairo_curve_to(cr, 1.4, 6, 1.4, 8, 4.2, 9.6);
  cairo_curve_to(cr, 8, 11.8, 16, 11.4, 20.5, 7);
  cairo_close_path(cr);
}

gen::Rgba Seed(int) {
  return kit::Paint(22, 14, [](cairo_t* cr) {
    kit::Halo(cr, 11, 7, 7, Hex(0xff6020), 0.45);
    SeedHusk(cr);
    kit::Shade(cr, Hex(0x4a3018), 1.3, true);
    cairo_save(cr);
    cairo_clip(cr);
    for (double dy : {-1.8, 1.8}) {  // pale stripes from the back to the tip
      cairo_move_to(cr, 2.5, 7 + dy * 1.1);
      cairo_curve_to(cr, 9, 7 + dy * 1.3, 15, 7 + dy * 0.8, 21, 7);
    }
    kit::Line(cr, Hex(0xd8b070), 0.7);
    cairo_restore(cr);
    SeedHusk(cr);
    kit::Line(cr, Hex(0x24160a), 1.2);
    kit::Gloss(cr, 9, 5, 4.5, 1.3, 0.55);
  });
}

void GenEnemyProjectiles(Out& out) {
  art::Write(out, {
                      art::Singles(Pic::kBullet, Bullet),
                      art::Singles(Pic::kBeam, Beam),
                      art::Singles(Pic::kRocket, Rocket),
                      art::Singles(Pic::kTwirl, Twirl),
                      art::Singles(Pic::kSeed, Seed),
                  });
}

}  // namespace

QEX_FAMILY("enemy_shots", GenEnemyProjectiles);

}  // namespace gen
