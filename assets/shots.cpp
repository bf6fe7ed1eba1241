// The player's shots. The bolts, the 3-way chevrons and the beam are light (drawn additively
// on black, which reads as nothing); the rockets are solid bodies drawn with alpha. Frame 0 of
// the 3-way shot and of the rocket points left (-x), frame 1 right: the ship draws frame 0
// turned by 90 degrees, which points it up the screen. The bolt and the beam are symmetric, so
// they read right whichever way they are turned.
#include <cmath>

#include "families.h"
#include "registry.h"
#include "sprite_kit.h"

namespace gen {
namespace {

using draw::Color;
using draw::Hex;

// The strips' cells as the manifest gives them.
constexpr int kBoltW = Picture(Pic::kShotBullet).cellW, kBoltH = Picture(Pic::kShotBullet).cellH;
constexpr int kChevronW = Picture(Pic::kShot3way).cellW;
constexpr int kBeamW = 192, kBeamH = 10;
constexpr int kRocketW = Picture(Pic::kShotRocket).cellW;
constexpr int kRocketH = Picture(Pic::kShotRocket).cellH;

// A white-hot core inside a coloured glow, from a distance field: d < 1 inside the core,
// fading out to d = glow. Cores reach full alpha, so the shot's hit test sees them.
void LightPixel(gen::Rgba& img, int x, int y, double d, double glow, Color hue, double env) {
  if (d >= glow) return;
  const double core = 1 - kit::Smooth(0.55, 1.0, d);
  const double halo = std::pow(1 - kit::Clamp01((d - 0.6) / (glow - 0.6)), 2);
  const double a = std::max(core, halo * 0.75) * env;
  const Color c = draw::Mix(hue, Hex(0xffffff), core);
  kit::Over(img, x, y, c, a);
}

// The energy bolt: an ellipse with a white core and a blue glow, the same both ways.
gen::Rgba Bolt() {
  const int frames = Picture(Pic::kShotBullet).frames;
  gen::Rgba img = kit::Blank(kBoltW * frames, kBoltH);
  for (int f = 0; f < frames; ++f)
    for (int y = 0; y < kBoltH; ++y)
      for (int x = 0; x < kBoltW; ++x) {
        const double dx = (x + 0.5 - kBoltW / 2.0) / 4.2, dy = (y + 0.5 - kBoltH / 2.0) / 1.5;
        LightPixel(img, f * kBoltW + x, y, std::sqrt(dx * dx + dy * dy), 2.1, Hex(0x40a0ff), 1);
      }
  return img;
}

// The 3-way chevron: an arrowhead of the ship's blue light, nose to the left in frame 0 (no
// enemy shot is blue, so the spread never reads as a formation coming in).
void Chevron(cairo_t* cr, int frame) {
  if (frame == 1) kit::MirrorX(cr, kChevronW);
  auto head = [&](double grow) {
    kit::Poly(cr, {{2.5 - grow, 12},
                   {17 + grow, 2 - grow},
                   {24 + grow, 3 - grow * 0.5},
                   {14, 12},
                   {24 + grow, 21 + grow * 0.5},
                   {17 + grow, 22 + grow}});
  };
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (int i = 3; i >= 1; --i) {  // soft glow layers
    head(0);
    draw::Set(cr, Hex(0x40a0ff, 0.22));
    cairo_set_line_width(cr, i * 2.2);
    cairo_stroke(cr);
  }
  head(0);
  kit::Flat(cr, Hex(0x70c0ff));
  kit::Poly(cr, {{5.5, 12}, {17.5, 4.5}, {12, 12}, {17.5, 19.5}});
  kit::Flat(cr, Hex(0xe8f4ff));
}

// The beam: a long white-cyan ray, tapered at both ends, symmetric.
gen::Rgba Beam() {
  gen::Rgba img = kit::Blank(kBeamW, kBeamH);
  for (int y = 0; y < kBeamH; ++y)
    for (int x = 0; x < kBeamW; ++x) {
      const double u = (x + 0.5) / kBeamW;
      const double env = kit::Smooth(0, 0.1, u) * kit::Smooth(0, 0.1, 1 - u);
      const double ripple = 1 + 0.12 * std::sin(x * 0.45);
      const double d = std::fabs(y + 0.5 - kBeamH / 2.0) / (2.2 * ripple * (0.4 + 0.6 * env));
      LightPixel(img, x, y, d, 2.3, Hex(0x50d8ff), env);
    }
  return img;
}

// The rocket: a finned body with an orange nose and its flame, nose left in frame 0.
void Rocket(cairo_t* cr, int frame) {
  if (frame == 0) kit::MirrorX(cr, kRocketW);
  const double cy = kRocketH / 2.0;
  kit::Halo(cr, 6, cy, 6.5, Hex(0xffb040), 0.9);
  kit::Ellipse(cr, 6, cy, 5, 1.8);
  kit::Flat(cr, Hex(0xfff0c0, 0.95));
  for (double s : {-1.0, 1.0}) {  // tail fins
    kit::Poly(cr, {{10, cy + s * 2}, {15, cy + s * 2}, {12, cy + s * 7.5}, {8.5, cy + s * 7.5}});
    kit::Shade(cr, Hex(0x586274), 1.0);
  }
  kit::Capsule(cr, {12, cy}, {25, cy}, 3.6);
  kit::Shade(cr, Hex(0xc8d0e0), 1.2);
  kit::Poly(cr, {{24, cy - 3.6}, {31.5, cy}, {24, cy + 3.6}});
  kit::Shade(cr, Hex(0xf08020), 1.1);
  cairo_move_to(cr, 17, cy - 3.4);
  cairo_line_to(cr, 17, cy + 3.4);
  kit::Line(cr, Hex(0x40a0ff), 1.4);
}

void WriteShots(Out& out) {
  out.Png(Pic::kShotBullet, Bolt());
  out.Png(Pic::kShot3way, kit::Strip(Pic::kShot3way, Chevron));
  out.Png(Pic::kShotBeam, Beam());
  out.Png(Pic::kShotRocket, kit::Strip(Pic::kShotRocket, Rocket));
}

}  // namespace

void GenShots(Out& out) { WriteShots(out); }

QEX_FAMILY("shots", GenShots);

}  // namespace gen
