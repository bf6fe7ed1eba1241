// Small drawing helpers shared by every picture family: colours, a 2x supersampled canvas,
// shaded fills with the house outline, gradients and deterministic noise.
#pragma once

#include <cairo.h>

#include <cstdint>

namespace draw {

struct Color {
  double r = 0, g = 0, b = 0, a = 1;
};

Color Hex(uint32_t rgb, double a = 1.0);  // 0xRRGGBB
Color Mix(Color a, Color b, double t);    // t = 0 gives a
Color Darker(Color c, double f = 0.6);    // multiply rgb by f
Color Lighter(Color c, double f = 0.4);   // move rgb towards white by f
void Set(cairo_t* cr, Color c);

// A picture drawn at `scale` times its size and reduced with filtering for clean edges.
// Draw on cr in final-pixel coordinates (the scale is applied already).
class Canvas {
 public:
  Canvas(int w, int h, int scale = 2);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  cairo_t* cr() const { return cr_; }
  int w() const { return w_; }
  int h() const { return h_; }
  // The final w x h surface (owned by the caller).
  cairo_surface_t* Finish();

 private:
  int w_, h_, scale_;
  cairo_surface_t* big_;
  cairo_t* cr_;
};

// A plain w x h ARGB surface, cleared.
cairo_surface_t* NewSurface(int w, int h);

// Fills the current path with `base`, lit from the top-left (a soft highlight around
// (hx, hy), a shadow towards the bottom-right), then strokes it with a darker outline of
// `outline` px. The box (x0, y0, x1, y1) is the shape's extent used to place the lighting.
void ShadedFill(cairo_t* cr, Color base, double x0, double y0, double x1, double y1,
                double outline = 1.5);

// The fill behind ShadedFill with its strengths: the highlight lifted `lift` towards white and
// an outline of `outline` px in the base darkened by `edge`. Keeps the path.
void LitFillPreserve(cairo_t* cr, Color base, double x0, double y0, double x1, double y1,
                     double lift, double outline, double edge);

// Vertical gradient over [y0, y1] through n stops given dark to light or any order.
void VGradient(cairo_t* cr, double y0, double y1, const Color* stops, int n);

// Deterministic value noise in [0, 1) and a fractal sum of octaves, seeded.
double Noise(double x, double y, uint32_t seed);
double Fbm(double x, double y, int octaves, uint32_t seed);

// A small deterministic generator for placement and jitter inside the generator.
class Rng {
 public:
  explicit Rng(uint32_t seed) : s_(seed * 2654435761u + 1) {}
  uint32_t Next();
  double Uniform(double a, double b);  // [a, b)
  int Int(int a, int b);               // [a, b]

 private:
  uint32_t s_;
};

// A radial glow for additive blending: white-hot centre fading to black (reads as nothing).
void Glow(cairo_t* cr, double cx, double cy, double r, Color inner, Color outer);

constexpr double kPi = 3.14159265358979323846;

}  // namespace draw

// ---- Per-pixel painting, tileable noise, lit spheres and outlined text ----
#include <functional>

namespace draw {

// A new w x h surface whose pixels come from fn (a straight-alpha colour at the sample point);
// with ss > 1 each pixel averages ss x ss samples spread over the pixel, else it takes the
// pixel centre.
cairo_surface_t* PaintPixels(int w, int h, const std::function<Color(double x, double y)>& fn,
                             int ss = 1);

// Fbm that wraps in x with `period` noise units at the first octave, so a strip whose width
// maps onto that period joins itself (and any strip sampled from the same seed) seamlessly.
double FbmWrap(double x, double y, int octaves, int period, uint32_t seed);

// Hermite step from 0 at e0 to 1 at e1 (either order).
double Smooth(double e0, double e1, double x);

// The visible sphere of radius r at (cx, cy) at the point (px, py): cover is the
// antialiased coverage (0 outside), n the unit normal facing the viewer (nz >= 0).
struct SpherePoint {
  double cover = 0, nx = 0, ny = 0, nz = 1;
};
SpherePoint Sphere(double px, double py, double cx, double cy, double r);
// The house light, from the top-left and a little towards the viewer: wrapped diffuse in
// [ambient, 1] for a unit normal.
double HouseLight(double nx, double ny, double nz, double ambient = 0.06);

// Selects DejaVu Sans Bold at `size` with fixed rendering options (no hinting), so glyph
// outlines are the same on every machine.
void BoldFont(cairo_t* cr, double size);
// Draws utf8 with its baseline-left at (x, y): a round-joined outline stroke of `width`
// in `outline` under a fill of `fill` (a pattern, or null for fillColor).
void OutlinedText(cairo_t* cr, const char* utf8, double x, double y, cairo_pattern_t* fill,
                  Color fillColor, Color outline, double width);

}  // namespace draw

// ---- Planets: lit spheres with a surface pattern, an atmosphere rim and an optional ring ----
namespace draw {

enum class PlanetSurface { kRocky, kGas, kIce, kCandy, kMolten, kLush };

struct PlanetLook {
  PlanetSurface surface = PlanetSurface::kRocky;
  Color dark, mid, light;  // the surface ramp
  Color accent;            // craters' floors, storms, seas, glowing cracks, candy stripes
  Color rim;               // atmosphere glow at the limb; a is its strength
  double scale = 1;        // feature size (larger: more, smaller features)
  double ringInner = 0, ringOuter = 0;  // ring radii in planet radii; 0 = no ring
  Color ring;
  double ringTilt = 0.3;   // minor / major axis of the ring's ellipse
  double ringAngle = -12;  // degrees, the ring's slant
  uint32_t seed = 1;
};

// The planet of radius r centred at (cx, cy) on a new w x h surface (transparent around it).
cairo_surface_t* PaintPlanet(int w, int h, double cx, double cy, double r, const PlanetLook& look);

}  // namespace draw
