// The farthest backdrop: seven tall sky gradients (16- and 32-bit), eighteen planets and the
// snow flake. A sky scrolls by its height minus the screen height over the whole level, so
// the skies of tall levels (shooters, landers) are tall and those of one-screen-high walker
// levels are a little taller than the screen.
#include <cmath>

#include "draw.h"
#include "registry.h"

namespace gen {

namespace {

using draw::Color;
using draw::Hex;
using draw::PlanetLook;
using draw::PlanetSurface;

constexpr int kSkyW = 640;

struct SkyLook {
  int number;
  int height;
  Color stops[4];    // top to bottom
  double stopAt[4];  // positions of the stops, 0 = top, 1 = bottom
  Color band;        // streaks of high cloud; a = strength
  double bandTop;    // the streaks fill [bandTop, 1] of the height
  Color nebula;      // soft clouds of the dark part; a = strength
  Color nebula2;     // a second cloud colour mixed into the first
  double stars;      // painted faint stars in the dark part, 0..1
  uint32_t seed;
};

// 1: red-rock lander, 2: red-rock surface and the menu, 3: open space (every shooter level),
// 4: jungle and snow landers, 5: jungle and snow surfaces, 6: odd-world lander, 7: odd-world
// surface.
// clang-format off
const SkyLook kSkies[] = {
    // n, height, colour stops top to bottom, their positions, streaks, streak top, nebula
    // colours, painted stars, seed
    {1, 1200, {Hex(0x0c0818), Hex(0x1b1030), Hex(0x7a3b6e), Hex(0xc87048)}, {0, 0.3, 0.78, 1},
     Hex(0xe0a060, 0.22), 0.45, Hex(0x3a1f5c, 0.35), Hex(0x7a3b6e), 0.8, 11},
    {2, 540, {Hex(0x1b1030), Hex(0x3a1f5c), Hex(0x7a3b6e), Hex(0xd08050)}, {0, 0.3, 0.7, 1},
     Hex(0xe0a060, 0.3), 0.35, Hex(0x7a3b6e, 0.2), Hex(0x3a1f5c), 0.5, 12},
    {3, 1600, {Hex(0x02030a), Hex(0x0a1030), Hex(0x080c26), Hex(0x02030a)}, {0, 0.35, 0.7, 1},
     Hex(0x000000, 0), 1, Hex(0x3a1f5c, 0.45), Hex(0x1a4a7a), 1, 13},
    {4, 1200, {Hex(0x060c1c), Hex(0x0e1f3a), Hex(0x1f5a5a), Hex(0x78b0b0)}, {0, 0.35, 0.8, 1},
     Hex(0xb8d8e0, 0.2), 0.5, Hex(0x1f5a3a, 0.3), Hex(0x2a3a7a), 0.8, 14},
    {5, 540, {Hex(0x0e1f3a), Hex(0x1f4a5a), Hex(0x5a9a98), Hex(0xa8d0d0)}, {0, 0.35, 0.75, 1},
     Hex(0xe8f0ff, 0.25), 0.3, Hex(0x2a3a7a, 0.2), Hex(0x1f5a3a), 0.4, 15},
    {6, 1200, {Hex(0x12061c), Hex(0x2a0f3a), Hex(0x6a2a7a), Hex(0xe070c0)}, {0, 0.3, 0.75, 1},
     Hex(0xf0a0d0, 0.22), 0.45, Hex(0x40d0c0, 0.12), Hex(0xe070c0), 0.8, 16},
    {7, 540, {Hex(0x2a0f3a), Hex(0x6a2a7a), Hex(0xe070c0), Hex(0xffd0b0)}, {0, 0.35, 0.75, 1},
     Hex(0xfff0a0, 0.3), 0.3, Hex(0x40d0c0, 0.15), Hex(0x6a2a7a), 0.3, 17},
};
// clang-format on

Color Gradient(const SkyLook& s, double t) {
  for (int i = 1; i < 4; ++i)
    if (t <= s.stopAt[i]) {
      const double span = s.stopAt[i] - s.stopAt[i - 1];
      return draw::Mix(s.stops[i - 1], s.stops[i], span > 0 ? (t - s.stopAt[i - 1]) / span : 1);
    }
  return s.stops[3];
}

// How dark the sky is at t (1 = as dark as the top), for stars and nebulae.
double Darkness(const SkyLook& s, double t) {
  const Color c = Gradient(s, t);
  return 1 - draw::Smooth(0.08, 0.4, (c.r + c.g + c.b) / 3);
}

Color SkyPixel(const SkyLook& s, double x, double y) {
  const double t = y / s.height;
  Color c = Gradient(s, t);
  const double dark = Darkness(s, t);
  // Nebula: two octaved clouds, stretched a little sideways.
  if (s.nebula.a * dark > 0.005) {
    const double neb = draw::Fbm(x / 170.0, y / 120.0, 5, s.seed);
    const double hue = draw::Smooth(0.35, 0.65, draw::Fbm(x / 400.0, y / 300.0, 3, s.seed + 20));
    const Color cloud = draw::Mix(s.nebula, s.nebula2, hue);
    c = draw::Mix(c, {cloud.r, cloud.g, cloud.b, 1},
                  s.nebula.a * dark * draw::Smooth(0.45, 0.8, neb));
  }
  // High cloud streaks towards the horizon.
  const double inBand = s.band.a * draw::Smooth(s.bandTop, s.bandTop + 0.15, t);
  if (inBand > 0) {
    const double streak = draw::Fbm(x / 320.0, y / 16.0, 5, s.seed + 40);
    c = draw::Mix(c, {s.band.r, s.band.g, s.band.b, 1}, inBand * draw::Smooth(0.5, 0.75, streak));
  }
  // A soft haze that brightens the last tenth.
  c = draw::Lighter(c, 0.18 * draw::Smooth(0.85, 1.0, t) * (1 - dark));
  // Faint painted stars; the game twinkles its own on top.
  const int px = static_cast<int>(x), py = static_cast<int>(y);
  const double h = draw::Noise(px, py, s.seed + 77);
  if (h > 0.9975) c = draw::Lighter(c, s.stars * dark * (h - 0.9975) / 0.0025 * 0.8);
  c.a = 1;
  return c;
}

void GenSkies(Out& out) {
  for (const SkyLook& s : kSkies) {
    cairo_surface_t* img =
        draw::PaintPixels(kSkyW, s.height, [&](double x, double y) { return SkyPixel(s, x, y); });
    out.Png(Pic::kSky, s.number, img);
    cairo_surface_destroy(img);
  }
}

struct PlanetSpec {
  int w, h;  // image size; the planet is centred
  double r;  // radius in pixels
  PlanetLook look;
};

PlanetLook Look(PlanetSurface s, uint32_t dark, uint32_t mid, uint32_t light, uint32_t accent,
                uint32_t rim, double rimA, double scale, uint32_t seed) {
  PlanetLook l;
  l.surface = s, l.dark = Hex(dark), l.mid = Hex(mid), l.light = Hex(light);
  l.accent = Hex(accent), l.rim = Hex(rim, rimA), l.scale = scale, l.seed = seed;
  return l;
}

PlanetLook Ringed(PlanetLook l, uint32_t ring, double inner, double outer, double tilt,
                  double angle) {
  l.ring = Hex(ring, 0.85), l.ringInner = inner, l.ringOuter = outer;
  l.ringTilt = tilt, l.ringAngle = angle;
  return l;
}

using S = PlanetSurface;
// Planets 1-4 suit the red-rock world, 5-8 the jungle, 9-12 the snow, 13-16 the odd world,
// 17-18 the last battle; any level may use any of them.
const PlanetSpec kPlanets[] = {
    {160, 160, 78, Look(S::kRocky, 0x4a2016, 0x8c4a2a, 0xe0a060, 0x5a2a1a, 0xe09070, 0.5, 1.2, 1)},
    {224, 224, 110, Look(S::kGas, 0x3a1f5c, 0x8c4a6a, 0xe0a060, 0xc07040, 0xd0a0e0, 0.6, 1, 2)},
    {240, 136, 60,
     Ringed(Look(S::kGas, 0x6a3a1a, 0xc07040, 0xf0c880, 0xe0a060, 0xffd0a0, 0.5, 0.8, 3), 0xe0b080,
            1.35, 1.95, 0.28, -14)},
    {96, 96, 46, Look(S::kRocky, 0x3a3040, 0x6a6a78, 0xa0a0b0, 0x40384a, 0xa0a0c0, 0.3, 1.6, 4)},
    {192, 192, 94, Look(S::kLush, 0x1f5a3a, 0x2e6b2a, 0x78b040, 0x2060b0, 0x90d0ff, 0.8, 1, 5)},
    {200, 200, 98, Look(S::kGas, 0x0f2a2c, 0x1f5a5a, 0x8ad0b0, 0x5aa070, 0x90e0c0, 0.6, 1.1, 6)},
    {240, 136, 60,
     Ringed(Look(S::kGas, 0x3a4a14, 0x78a040, 0xe0e090, 0xf0c020, 0xe0ffb0, 0.5, 0.9, 7), 0xc0d890,
            1.4, 2.0, 0.3, 10)},
    {112, 112, 54, Look(S::kRocky, 0x2a2014, 0x6a4424, 0xa08050, 0x3a2614, 0xa0c080, 0.3, 1.4, 8)},
    {176, 176, 86, Look(S::kIce, 0x6a8ab8, 0xb8d0f0, 0xf4f8ff, 0x4a6a98, 0xc0e0ff, 0.7, 1, 9)},
    {224, 224, 110, Look(S::kGas, 0x0e1430, 0x2a3a7a, 0x8aa8e0, 0x60f0ff, 0x8ab0ff, 0.6, 1, 10)},
    {256, 140, 62,
     Ringed(Look(S::kIce, 0x4a6a98, 0x9ab8e0, 0xe8f0ff, 0x2a3a7a, 0xd0f0ff, 0.6, 0.8, 11), 0xd0e8ff,
            1.3, 2.0, 0.25, -8)},
    {96, 96, 46, Look(S::kIce, 0x8a9ab8, 0xc8d8ec, 0xffffff, 0x6a8ab8, 0xe0f0ff, 0.4, 1.5, 12)},
    {184, 184, 90, Look(S::kCandy, 0x6a2a7a, 0xf0a0d0, 0xfff0f8, 0x40d0c0, 0xffc0e0, 0.6, 1, 13)},
    {160, 160, 78, Look(S::kCandy, 0x1a5a5a, 0x40d0c0, 0xfff0a0, 0xe070c0, 0xa0fff0, 0.6, 1.4, 14)},
    {240, 136, 60,
     Ringed(Look(S::kGas, 0x6a2a7a, 0xe070c0, 0xfff0a0, 0x40d0c0, 0xffd0f0, 0.5, 1.2, 15), 0x9060e0,
            1.35, 1.9, 0.3, -18)},
    {128, 128, 62,
     Look(S::kMolten, 0x2a0f3a, 0x6a2a7a, 0x9060e0, 0x70ff90, 0xe070c0, 0.4, 1.3, 16)},
    {256, 256, 126,
     Look(S::kMolten, 0x1a0606, 0x4a1010, 0x802020, 0xff6030, 0xff4040, 0.6, 0.9, 17)},
    {208, 208, 102, Look(S::kGas, 0x08200c, 0x2e7a2e, 0x50c050, 0x0a3012, 0x80ff80, 0.5, 1.2, 18)},
};

void GenPlanets(Out& out) {
  int n = 1;
  for (const PlanetSpec& p : kPlanets) {
    cairo_surface_t* img = draw::PaintPlanet(p.w, p.h, p.w / 2.0, p.h / 2.0, p.r, p.look);
    out.Png(Pic::kPlanet, n++, img);
    cairo_surface_destroy(img);
  }
}

// A soft six-armed flake for additive drawing: white arms with small side twigs in a faint
// glow, transparent around.
void GenSnowFlake(Out& out) {
  draw::Canvas canvas(32, 32, 4);
  cairo_t* cr = canvas.cr();
  draw::Glow(cr, 16, 16, 15, Hex(0xffffff, 0.55), Hex(0xd8e8ff, 0.18));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
  cairo_translate(cr, 16, 16);
  for (int i = 0; i < 6; ++i) {
    cairo_save(cr);
    cairo_rotate(cr, i * draw::kPi / 3);
    cairo_set_line_width(cr, 1.6);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, -12);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.1);
    for (int k = 0; k < 2; ++k) {
      const double y = -5 - 3.5 * k, len = 3.2 - k;
      cairo_move_to(cr, 0, y);
      cairo_line_to(cr, -len, y - len);
      cairo_move_to(cr, 0, y);
      cairo_line_to(cr, len, y - len);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  cairo_surface_t* img = canvas.Finish();
  out.Png(Pic::kSnowflake, img);
  cairo_surface_destroy(img);
}

}  // namespace

void GenSky(Out& out) {
  GenSkies(out);
  GenPlanets(out);
  GenSnowFlake(out);
}

QEX_FAMILY("sky", GenSky);

}  // namespace gen
