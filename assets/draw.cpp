/*
 * Paints pictures on cairo surfaces, partly by vector drawing and partly by computing single
 * pixels. Canvas draws enlarged and scales down, while PaintPixels calls a colour function several
 * times per pixel and averages. Hash, Noise and Fbm turn a seed into repeatable patterns. The
 * planet painter combines these: each sample gets a sphere normal, a surface colour, light and a
 * ring to composite. Colours are straight-alpha doubles until they are stored premultiplied, and a
 * function that returns a surface leaves it to the caller to destroy.
 */
#include "draw.h"

#include <algorithm>
#include <cmath>

namespace draw {

Color Hex(uint32_t rgb, double a) {
  return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, a};
}

Color Mix(Color a, Color b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// Here f is the share of the colour that is kept, so 0.55 leaves 55 percent. In Lighter it is the
// share of the way to white, so a larger f means a stronger change there and a weaker one here.
Color Darker(Color c, double f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

Color Lighter(Color c, double f) {
  return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a};
}

void Set(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

cairo_surface_t* NewSurface(int w, int h) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_destroy(cr);
  return s;
}

// The context is scaled, so callers draw in final pixels: with scale 4 the point (10, 10) lands at
// (40, 40) on the large surface.
Canvas::Canvas(int w, int h, int scale)
    : w_(w), h_(h), scale_(scale), big_(NewSurface(w * scale, h * scale)) {
  cr_ = cairo_create(big_);
  cairo_scale(cr_, scale, scale);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(big_);
}

// Shrinks the large surface onto a new one of the final size, where each pixel gathers a block of
// scale_ by scale_ large ones; that gives the smooth edges. The canvas keeps its own surface and
// can be drawn on further.
cairo_surface_t* Canvas::Finish() {
  cairo_surface_flush(big_);
  cairo_surface_t* s = NewSurface(w_, h_);
  cairo_t* cr = cairo_create(s);
  cairo_scale(cr, 1.0 / scale_, 1.0 / scale_);
  cairo_set_source_surface(cr, big_, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_destroy(cr);
  return s;
}

// Fills the current path with a radial gradient centred towards the upper left: lightened at its
// core, the base colour at 0.45 and a darker one at its end. The box from (x0, y0) to (x1, y1)
// places the light and does not clip. The path survives for further drawing; ShadedFill is the
// variant that drops it.
void LitFillPreserve(cairo_t* cr, Color base, double x0, double y0, double x1, double y1,
                     double lift, double outline, double edge) {
  const double w = x1 - x0, h = y1 - y0;
  const double r = std::max(w, h);
  cairo_pattern_t* p = cairo_pattern_create_radial(x0 + w * 0.3, y0 + h * 0.28, r * 0.05,
                                                   x0 + w * 0.45, y0 + h * 0.45, r * 0.8);
  const Color hi = Lighter(base, lift), lo = Darker(base, 0.55);
  cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, base.a);
  cairo_pattern_add_color_stop_rgba(p, 0.45, base.r, base.g, base.b, base.a);
  cairo_pattern_add_color_stop_rgba(p, 1, lo.r, lo.g, lo.b, base.a);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  if (outline > 0) {
    Set(cr, Darker(base, edge));
    cairo_set_line_width(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
}

void ShadedFill(cairo_t* cr, Color base, double x0, double y0, double x1, double y1,
                double outline) {
  LitFillPreserve(cr, base, x0, y0, x1, y1, 0.35, outline, 0.35);
  cairo_new_path(cr);
}

// Sets the source without painting anything. The stops are spread evenly, so three of them sit at
// 0, 0.5 and 1; a single one sits at 0, which avoids dividing by n - 1 = 0.
void VGradient(cairo_t* cr, double y0, double y1, const Color* stops, int n) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  for (int i = 0; i < n; ++i)
    cairo_pattern_add_color_stop_rgba(p, n > 1 ? double(i) / (n - 1) : 0, stops[i].r, stops[i].g,
                                      stops[i].b, stops[i].a);
  cairo_set_source(cr, p);
  // The context holds its own reference, so the gradient remains the source after this release.
  cairo_pattern_destroy(p);
}

// Works in unsigned arithmetic, where wrapping is well defined, so negative coordinates hash as
// well as positive ones. The low 24 bits divided by 2^24 give a value in [0, 1).
static double Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / double(0x1000000);
}

double Noise(double x, double y, uint32_t seed) {
  // A plain cast would truncate towards zero. For x = -0.25 floor gives cell -1 and fraction 0.75,
  // where truncation would give cell 0 and a negative fraction.
  const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  const double fx = x - xi, fy = y - yi;
  // This curve has zero slope at 0 and 1, so neighbouring cells meet without a crease.
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double a = Hash(xi, yi, seed), b = Hash(xi + 1, yi, seed);
  const double c = Hash(xi, yi + 1, seed), d = Hash(xi + 1, yi + 1, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Adds layers of doubled frequency and halved weight, each with its own seed so that the layers do
// not share a lattice pattern. Dividing by the summed weights, 0.875 for three octaves, keeps the
// result in the range of Noise. With no octaves the result is 0.
double Fbm(double x, double y, int octaves, uint32_t seed) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += Noise(x, y, seed + i * 101) * amp;
    norm += amp;
    x *= 2, y *= 2, amp *= 0.5;
  }
  return norm > 0 ? sum / norm : 0;
}

// A xorshift step. The state must not be zero, because shifting and XORing zero gives zero again.
uint32_t Rng::Next() {
  s_ ^= s_ << 13;
  s_ ^= s_ >> 17;
  s_ ^= s_ << 5;
  return s_;
}

double Rng::Uniform(double a, double b) { return a + (b - a) * ((Next() >> 8) / double(1 << 24)); }

// Both ends are included: Int(1, 6) takes the remainder by 6 and adds 1. b must not lie below a; b
// = a - 1 would make the divisor zero.
int Rng::Int(int a, int b) {
  return a + static_cast<int>(Next() % static_cast<uint32_t>(b - a + 1));
}

// The last stop is fully transparent at radius r, so the circle that is filled shows no edge.
void Glow(cairo_t* cr, double cx, double cy, double r, Color inner, Color outer) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
  cairo_pattern_add_color_stop_rgba(p, 0.4, outer.r, outer.g, outer.b, outer.a);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

}  // namespace draw

// ---- Per-pixel painting, tileable noise, lit spheres and outlined text ----
namespace draw {

cairo_surface_t* PaintPixels(int w, int h, const std::function<Color(double x, double y)>& fn,
                             int ss) {
  cairo_surface_t* s = NewSurface(w, h);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  const int n = std::max(1, ss);
  const double inv = 1.0 / (n * n);
  for (int y = 0; y < h; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
          const Color c = fn(x + (i + 0.5) / n, y + (j + 0.5) / n);
          const double ca = std::clamp(c.a, 0.0, 1.0);
          r += std::clamp(c.r, 0.0, 1.0) * ca, g += std::clamp(c.g, 0.0, 1.0) * ca;
          b += std::clamp(c.b, 0.0, 1.0) * ca, a += ca;
        }
      // Clamping keeps each colour sum at or below the alpha sum, so no stored channel exceeds
      // alpha, as premultiplied pixels require.
      auto q = [&](double v) { return static_cast<uint32_t>(std::lround(v * inv * 255.0)); };
      row[x] = (q(a) << 24) | (q(r) << 16) | (q(g) << 8) | q(b);
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

// The C++ remainder takes the sign of the dividend: -1 % 8 is -1, which becomes 7 here.
static int WrapIndex(int i, int period) {
  const int m = i % period;
  return m < 0 ? m + period : m;
}

// Noise whose columns repeat every `period` cells: in the last cell the right-hand column is
// column 0 again. Rows are not wrapped, so it tiles sideways only.
static double NoiseWrap(double x, double y, int period, uint32_t seed) {
  const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  const double fx = x - xi, fy = y - yi;
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const int x0 = WrapIndex(xi, period), x1 = WrapIndex(xi + 1, period);
  const double a = Hash(x0, yi, seed), b = Hash(x1, yi, seed);
  const double c = Hash(x0, yi + 1, seed), d = Hash(x1, yi + 1, seed);
  const double top = a + (b - a) * sx, bottom = c + (d - c) * sx;
  return top + (bottom - top) * sy;
}

double FbmWrap(double x, double y, int octaves, int period, uint32_t seed) {
  double sum = 0, amp = 0.5, norm = 0;
  int p = std::max(1, period);
  for (int i = 0; i < octaves; ++i) {
    sum += NoiseWrap(x, y, p, seed + i * 101) * amp;
    norm += amp;
    // The period doubles along with the frequency, so each octave repeats over the same stretch of
    // the original x: period 4 becomes 8 once x is doubled. Without this the finer layers would
    // still repeat, but at intervals shorter than the first.
    x *= 2, y *= 2, p *= 2, amp *= 0.5;
  }
  return norm > 0 ? sum / norm : 0;
}

// Rises from 0 at e0 to 1 at e1 with a soft start and end; halfway, as in Smooth(0.12, 0.2, 0.16),
// it gives 0.5. Equal edges would divide by zero, so they make a hard step instead.
double Smooth(double e0, double e1, double x) {
  if (e0 == e1) return x < e0 ? 0.0 : 1.0;
  const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Treats the disc as the visible half of a ball: the offset over r gives nx and ny, and nz follows
// from unit length. The cover fades across one pixel at the edge, from 1 at d = r - 0.5 through
// 0.5 at d = r to 0 at r + 0.5.
SpherePoint Sphere(double px, double py, double cx, double cy, double r) {
  SpherePoint s;
  if (r <= 0) return s;
  const double dx = px - cx, dy = py - cy;
  const double d = std::sqrt(dx * dx + dy * dy);
  s.cover = std::clamp(r - d + 0.5, 0.0, 1.0);
  if (s.cover <= 0) return s;
  const double k = d > r ? r / d : 1.0;  // the rim pixel takes the edge's normal
  s.nx = dx * k / r, s.ny = dy * k / r;
  s.nz = std::sqrt(std::max(0.0, 1 - s.nx * s.nx - s.ny * s.ny));
  return s;
}

double HouseLight(double nx, double ny, double nz, double ambient) {
  const double lx = -0.55, ly = -0.5, lz = 0.67;  // unit length, top-left and forward
  const double d = nx * lx + ny * ly + nz * lz;
  const double wrapped = std::clamp((d + 0.2) / 1.2, 0.0, 1.0);
  return ambient + (1 - ambient) * wrapped;
}

void BoldFont(cairo_t* cr, double size) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_font_options_t* o = cairo_font_options_create();
  // With hinting off, glyph shapes and advances are not snapped to whole pixels, so text keeps its
  // proportions at any scale.
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, o);
  cairo_font_options_destroy(o);
}

// The stroke straddles the contour and the fill painted after it covers the inner half, so about
// width / 2 of outline shows. A non-null `fill` takes precedence over `fillColor` and still
// belongs to the caller.
void OutlinedText(cairo_t* cr, const char* utf8, double x, double y, cairo_pattern_t* fill,
                  Color fillColor, Color outline, double width) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, utf8);
  if (width > 0) {
    Set(cr, outline);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  if (fill)
    cairo_set_source(cr, fill);
  else
    Set(cr, fillColor);
  cairo_fill(cr);
}

}  // namespace draw

// ---- Planets ----
namespace draw {

namespace {

// Straight-alpha "over".
Color Over(Color top, Color under) {
  const double a = top.a + under.a * (1 - top.a);
  if (a <= 0) return {0, 0, 0, 0};
  // The sum is premultiplied, and dividing by the joint alpha makes it straight again; the return
  // above rules out a zero divisor.
  auto ch = [&](double t, double u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
  return {ch(top.r, under.r), ch(top.g, under.g), ch(top.b, under.b), a};
}

// Dark -> mid -> light by t in [0, 1].
Color Ramp(const PlanetLook& l, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t < 0.5 ? Mix(l.dark, l.mid, t * 2) : Mix(l.mid, l.light, (t - 0.5) * 2);
}

// Surface colour at longitude/latitude-like coordinates (u, v) in [-1, 1] of the visible
// face; `emit` receives light that glows on the night side too.
Color SurfaceColor(const PlanetLook& l, double u, double v, double* emit) {
  const double s = 2.2 * l.scale;
  const uint32_t seed = l.seed * 7919u;
  *emit = 0;
  switch (l.surface) {
    case PlanetSurface::kGas: {
      const double turb = Fbm(u * s * 1.2, v * s * 3, 4, seed);
      // The sine runs along v, which gives horizontal bands, and the turbulence shifts its phase
      // to make them wavy.
      const double band = 0.5 + 0.5 * std::sin((v * 5.5 * l.scale + turb * 2.2) * kPi);
      Color c = Ramp(l, 0.15 + 0.75 * band);
      const double storm = std::hypot((u - 0.25) * 1.4, (v - 0.3) * 3.2);
      return Mix(c, l.accent, 0.85 * (1 - Smooth(0.12, 0.2, storm)));
    }
    case PlanetSurface::kIce: {
      const double h = Fbm(u * s, v * s, 5, seed);
      // Noise passes through 0.5 along thin winding lines. The distance from 0.5 is close to zero
      // there, so a threshold on it draws cracks; the molten surface does the same.
      const double crack = std::fabs(Fbm(u * s * 1.7 + 9, v * s * 1.7, 3, seed + 3) - 0.5);
      Color c = Ramp(l, 0.35 + 0.65 * h);
      c = Mix(c, l.accent, 0.55 * (1 - Smooth(0.01, 0.05, crack)));
      return Mix(c, l.light, Smooth(0.72, 0.86, std::fabs(v)));  // polar caps
    }
    case PlanetSurface::kCandy: {
      const double w = Fbm(u * s, v * s, 3, seed) * 2.5;
      const double stripe = 0.5 + 0.5 * std::sin((u * 3 + v * 4.5) * l.scale * kPi + w);
      Color c = stripe > 0.5 ? l.mid : l.accent;
      // The product of a rising and a falling step is non-zero only for stripe values between 0.45
      // and 0.65, so the light colour lines the border between the two stripe colours.
      c = Mix(c, l.light, 0.25 * Smooth(0.45, 0.55, stripe) * (1 - Smooth(0.55, 0.65, stripe)));
      const double dots = Noise(u * s * 3, v * s * 3, seed + 5);
      return Mix(c, l.light, Smooth(0.86, 0.9, dots));
    }
    case PlanetSurface::kMolten: {
      const double h = Fbm(u * s, v * s, 5, seed);
      const double crack = std::fabs(Fbm(u * s * 1.5, v * s * 1.5, 3, seed + 7) - 0.5);
      *emit = 1 - Smooth(0.015, 0.07, crack);
      return Mix(Ramp(l, h), l.accent, *emit);
    }
    case PlanetSurface::kLush: {
      const double h = Fbm(u * s, v * s, 5, seed);
      // 0.52 acts as the shoreline: higher ground climbs the ramp, and lower ground darkens the
      // accent colour with depth.
      Color c = h > 0.52 ? Ramp(l, (h - 0.52) * 3.5)
                         : Mix(l.accent, Darker(l.accent, 0.6), (0.52 - h) * 3);
      const double cloud = Fbm(u * s * 1.6 + 4, v * s * 3, 4, seed + 11);
      return Mix(c, Hex(0xf4f8ff), 0.8 * Smooth(0.55, 0.72, cloud));
    }
    case PlanetSurface::kRocky:
    default: {
      const double h = Fbm(u * s, v * s, 5, seed);
      Color c = Ramp(l, 0.2 + 0.8 * h);
      // Craters: darker bowls with a lighter rim, scattered deterministically.
      Rng rng(seed);
      const int n = 7 + static_cast<int>(5 * l.scale);
      // The generator restarts from the same seed for each sample, so each pixel sees the same
      // craters. The three draws must happen even for a crater out of reach, or the later ones
      // would move from pixel to pixel.
      for (int i = 0; i < n; ++i) {
        const double cu = rng.Uniform(-0.9, 0.9), cv = rng.Uniform(-0.9, 0.9);
        const double cr = rng.Uniform(0.06, 0.2) / std::sqrt(l.scale);
        const double t = std::hypot(u - cu, v - cv) / cr;
        if (t < 1.25) {
          c = Mix(c, l.accent, 0.55 * (1 - Smooth(0.7, 0.95, t)));
          c = Mix(c, l.light, 0.5 * Smooth(0.8, 0.95, t) * (1 - Smooth(0.98, 1.2, t)));
        }
      }
      return c;
    }
  }
}

Color PlanetAt(const PlanetLook& l, double x, double y, double cx, double cy, double r) {
  const SpherePoint p = Sphere(x, y, cx, cy, r);
  if (p.cover <= 0) return {0, 0, 0, 0};
  // Turns the normal into angles and scales a quarter turn to 1. Patterns laid out in u and v
  // therefore crowd together towards the edge, as they would on a real ball.
  const double u = std::atan2(p.nx, p.nz) / (kPi / 2),
               v = std::asin(std::clamp(p.ny, -1.0, 1.0)) / (kPi / 2);
  double emit = 0;
  Color c = SurfaceColor(l, u, v, &emit);
  const double light = HouseLight(p.nx, p.ny, p.nz);
  // Taking the larger of the two lets glowing cracks keep their brightness on the dark side.
  const double shade = std::max(light, emit);
  c = {c.r * shade, c.g * shade, c.b * shade, 1};
  // The atmosphere brightens the limb, most on the lit side.
  const double limb = std::pow(1 - p.nz, 2.5) * l.rim.a * (0.35 + 0.65 * light);
  c = Mix(c, Color{l.rim.r, l.rim.g, l.rim.b, 1}, std::clamp(limb, 0.0, 1.0));
  // Set last, since the mixing above works on an opaque colour; it gives the planet its soft edge.
  c.a = p.cover;
  return c;
}

// The ring at (x, y): returns its colour with alpha, and whether it lies in front.
Color RingAt(const PlanetLook& l, double x, double y, double cx, double cy, double r, bool* front) {
  *front = false;
  if (l.ringOuter <= 0 || r <= 0 || l.ringTilt <= 0) return {0, 0, 0, 0};
  const double a = l.ringAngle * kPi / 180;
  const double dx = x - cx, dy = y - cy;
  // Rotates the point into the ring's own axes. Dividing ry by the tilt below then turns the
  // ellipse back into a circle, so rho is a distance in planet radii: with tilt 0.25, a point 0.5
  // r along the short axis has rho 2.
  const double rx = dx * std::cos(a) + dy * std::sin(a), ry = -dx * std::sin(a) + dy * std::cos(a);
  const double rho = std::hypot(rx, ry / l.ringTilt) / r;
  const double edge = 1.0 / r;  // about one pixel in ring units
  const double inside = Smooth(l.ringInner - edge, l.ringInner + edge, rho) *
                        (1 - Smooth(l.ringOuter - edge, l.ringOuter + edge, rho));
  if (inside <= 0) return {0, 0, 0, 0};
  const double t = (rho - l.ringInner) / std::max(1e-6, l.ringOuter - l.ringInner);
  const double bands = 0.65 + 0.35 * std::sin(t * 23.0) * std::sin(t * 7.0 + 1);
  // Zero around 62 percent of the ring's width, which cuts a narrow dark division into it.
  const double gap = Smooth(0.03, 0.06, std::fabs(t - 0.62));
  *front = ry > 0;
  Color c = Mix(Darker(l.ring, 0.75), Lighter(l.ring, 0.25), 1 - t);
  c.a = l.ring.a * inside * bands * gap;
  return c;
}

}  // namespace

cairo_surface_t* PaintPlanet(int w, int h, double cx, double cy, double r, const PlanetLook& look) {
  return PaintPixels(w, h, [&](double x, double y) {
    bool front = false;
    const Color ring = RingAt(look, x, y, cx, cy, r, &front);
    const Color body = PlanetAt(look, x, y, cx, cy, r);
    // y grows downwards, so at ring angle 0 the lower half of the ring passes over the planet and
    // the upper half goes behind it.
    return front ? Over(ring, body) : Over(body, ring);
  });
}

}  // namespace draw
