// Tools shared by the scenery pictures: a picture drawn at twice its size in layers, each layer
// a shape filled per pixel with a material over a relief (a rounded bevel along the shape's
// edge plus noise bumps, lit from the top-left) and edged with the house outline; the world
// palettes of the terrain; stone; outlines of rocks and blobs; and writing the pictures under
// the names the picture manifest gives.
//
// The collision mask of scenery is the picture's alpha, so a layer's alpha is exactly its
// shape's coverage: the outline lies inside the shape and nothing soft spills outside it.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "../draw.h"
#include "../gen.h"
#include "../sprite_kit.h"
#include "manifest/pictures.h"

namespace scen {

using draw::Color;
using draw::Hex;
using kit::Pt;
using PathFn = std::function<void(cairo_t*)>;

// Picture edges a shape continues across (no outline and no bevel there): floors are cut at
// their sides and bottom, side walls at the screen edge and at their top and bottom.
enum Open { kOpenLeft = 1, kOpenRight = 2, kOpenTop = 4, kOpenBottom = 8 };

// Periods in picture pixels over which the noise repeats (0: it does not), so that pieces of
// the same width and seed join each other seamlessly.
struct Wrap {
  int x = 0, y = 0;
};

// Fractal noise in [0, 1) of features about `size` px, repeating as `wrap` says.
double Tex(const Wrap& wrap, double x, double y, double size, int octaves, uint32_t seed);

// What a material sees at one sample of a layer (picture pixels).
struct Sample {
  double x, y;
  double d;           // distance inside the shape to its (closed) edge
  double nx, ny, nz;  // the relief's unit normal, facing the viewer
  double light;       // the house light on that normal, 0..1
  double u, v;        // position across the layer's extent, 0..1 (for broad light falloff)
  double up;          // how much the smooth surface (without chips) faces up, -1..1
};
using Material = std::function<Color(const Sample&)>;

struct Relief {
  double bevel = 6;  // px over which the edge rounds off
  double bump = 0;   // height of the noise bumps in px
  double grain = 8;  // size of the bumps in px
  uint32_t seed = 1;
  int open = 0;         // Open flags
  Wrap wrap;            // so that the bumps of joining pieces match
  double flat = 0;      // 0..1: how much the light ignores the bevel (thin parts)
  double facets = 0;    // tilt of chipped flat faces (0 none .. 0.6 strongly faceted)
  double facetPx = 18;  // their size
};

// A picture of w x h drawn at 2x in layers and reduced with a box filter.
class Pic {
 public:
  Pic(int w, int h);
  ~Pic();
  Pic(const Pic&) = delete;
  Pic& operator=(const Pic&) = delete;

  int w() const { return w_; }
  int h() const { return h_; }
  // Picture-pixel coordinates on the 2x surface, for vector parts drawn with the kit.
  cairo_t* cr() const { return cr_; }

  // Fills the shape that `path` draws (it may set the fill rule) with the material over the
  // relief and edges it with an outline of `outline` px in the material one step darker.
  void Layer(const PathFn& path, const Relief& relief, const Material& material,
             double outline = 1.5);
  // A layer with a plain relief: only a bevel of `bevel` px.
  void Fill(const PathFn& path, const Material& material, double bevel, double outline = 1.5);

  // The w x h picture (owned by the caller).
  cairo_surface_t* Finish();

 private:
  int w_, h_;
  cairo_surface_t* big_;
  cairo_t* cr_;
};

// ---- colours ----

// A ramp of colours through stops spread evenly over t in [0, 1].
Color Ramp(const std::vector<Color>& stops, double t);
Color Scaled(Color c, double f);  // rgb times f (may brighten), alpha kept

// The terrain colours of a world, dark to light, with its cover (grass, snow, icing, crust)
// and the sky colour its shadows lean to.
enum World { kClay, kWild, kSnow, kOdd, kSpace };
struct Ground {
  Color shadow, dark, mid, light, glint;
  Color cover, coverLight;  // what grows or lies on top: in shadow, in the light
  Color accent;
};
const Ground& GroundOf(World w);

// ---- stone ----

struct StoneLook {
  World world = kClay;
  double strata = 0;      // strength of the bands
  double strataPx = 9;    // their spacing
  double strataTilt = 0;  // band slope (dy per dx)
  double cracks = 0;      // dark crack lines
  double mottle = 0.35;   // large soft light and dark patches
  double mottlePx = 22;
  double speckle = 0.05;  // fine grain
  double cover = 0;       // moss or snow on faces turned up, 0 none .. 1 thick
  double lift = 0;        // brightens (>0) or darkens (<0) the whole stone
  uint32_t seed = 1;
  Wrap wrap;
};
// The stone the terrain pieces of a world (rocks, floors, walls, bridges) are cut from.
StoneLook TerrainStone(World w);
Color StoneAt(const StoneLook& look, const Sample& s);
Material Stone(const StoneLook& look);
// Dressed stone: the look's stone cut into courses of blocks (w x h px, every other course
// shifted by half a block) with dark mortar joints.
Material Masonry(const StoneLook& look, double blockW, double blockH);

// ---- wood, metal, ice ----

struct WoodLook {
  Color dark, mid, light;
  bool vertical = false;  // grain runs down (posts, trunks) or across (planks)
  double grainPx = 3.2;   // spacing of the grain lines
  uint32_t seed = 1;
  Wrap wrap;
};
Color WoodAt(const WoodLook& look, const Sample& s);
Material Wood(const WoodLook& look);
// Painted or bare metal: the base colour lit, with faint brushed streaks.
Material Metal(Color base, uint32_t seed = 1);
// Clear ice: pale blue, light inside, streaks and a bright rim where it faces the light.
Material Ice(uint32_t seed = 1);
// A plain colour lit through a ramp (shadow = base * lo, highlight lifted towards white).
Material Lit(Color base, double lo = 0.35, double hi = 0.45);

// ---- ground in section: floors and the flat-topped rocks that join them ----

// Pieces of ground join when their surface line meets the picture edges at the same height:
// kSurfaceTop px below the top edge, with the world's fine surface detail repeating every
// kJoinPeriod px (the width of every floor is a multiple of it, and its textures repeat
// over it too).
constexpr int kSurfaceTop = 24;
constexpr int kJoinPeriod = 128;

// How far the world's surface edge (grass tufts, snow lumps, icing, dust) rises above the
// smooth surface line at x, in px.
double SurfaceDetail(World w, double x);
// The ground at a sample lying `depth` px below the surface line: the world's cover in a
// band under the surface, then the stone, darkening as it goes deeper.
Color GroundAt(const StoneLook& look, const Sample& s, double depth);

// ---- shapes ----

// Points around an ellipse with the radius jittered by noise (`rough` 0 smooth .. 0.4 craggy)
// and `squashBottom` flattening the underside (0 none .. 1 flat).
std::vector<Pt> BlobPoints(double cx, double cy, double rx, double ry, int n, double rough,
                           uint32_t seed, double squashBottom = 0);
// The path moved and, if it must be, shrunk so that its extent lies inside the box.
PathFn Fitted(const PathFn& path, double x0, double y0, double x1, double y1);
// A closed path through the points: straight edges, or a smooth curve through them.
void ClosedPath(cairo_t* cr, const std::vector<Pt>& pts, bool smooth);
// The path of a polyline of points, smooth, not closed (for stems and ropes).
void OpenCurve(cairo_t* cr, const std::vector<Pt>& pts);

// Straight members of `width` between point pairs, as one path that fills as their union.
struct Seg {
  Pt a, b;
};
void Beams(cairo_t* cr, const std::vector<Seg>& segs, double width);

// Pulls every colour of a finished picture towards `haze` by `amount` (alpha kept): far
// decoration reads as distant.
void Haze(cairo_surface_t* s, Color haze, double amount);

// ---- writing ----

// Writes picture (n, m) of the entry; both depth variants when the entry has them.
// Consumes the surface.
void Write(gen::Out& out, const GPicture& e, int n, int m, cairo_surface_t* s);
// The number of pictures n (and m) the entry holds.
int CountN(const GPicture& e);
int CountM(const GPicture& e);

}  // namespace scen
