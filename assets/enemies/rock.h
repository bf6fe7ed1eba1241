// Rock as height fields for the surface buffer: lumpy outlines, domed boulders with bumps and
// craters, flat-topped floating islands with layered cliffs, and the stone colours of a look.
#pragma once

#include <cstdint>
#include <vector>

#include "surface.h"

namespace art {

// A lumpy closed outline around (cx, cy): an ellipse whose radius wanders by up to `rough`
// of itself, in `lumps` bumps round the rim (more, smaller bumps on top of those).
struct Outline {
  double cx, cy, rx, ry;
  double rough = 0.15;
  int lumps = 5;
  uint32_t seed = 1;
  // How far out a point lies: 0 at the centre, 1 on the rim.
  double Rho(double x, double y) const;
  // The rim's wander at the angle of (dx / rx, dy / ry): the radius is multiplied by this.
  double Reach(double dx, double dy) const;
};

// The outline shrunk (never grown) about its centre until its rim lies inside the box.
Outline FitIn(Outline o, double x0, double y0, double x1, double y1);

struct RockLook {
  Color dark, mid, light;  // the stone, dark to light
  Color stain;             // rust patches
  double stainShare = 0.3;
  double bumps = 1;  // strength of the lumps on the surface
  double grain = 6;  // size of the lumps, in pixels
  uint32_t seed = 1;
};

// The stone colour of a look at a point (before lighting).
Color StoneAt(const RockLook& look, double x, double y);

struct Crater {
  double x, y, r;
};
// `count` craters scattered inside the outline, deterministically.
std::vector<Crater> Scatter(const Outline& o, int count, double rMin, double rMax, uint32_t seed);
// The height a crater adds at a point (a bowl with a raised rim), and how deep inside it lies.
double CraterHeight(const Crater& c, double x, double y, double depth, double* floor);

// A domed boulder: `height` at the middle, falling steeply to the rim.
FieldPoint Boulder(const Outline& o, const RockLook& look, const std::vector<Crater>& craters,
                   double height, double x, double y);

// A floating island seen from above: a cracked, cratered top at `height` inside about `top`
// (0..1 of the rim) in the `ground` look, then a rough stone cliff down to the rim.
FieldPoint Island(const Outline& o, const RockLook& cliff, const RockLook& ground,
                  const std::vector<Crater>& craters, double top, double height, double x,
                  double y);

}  // namespace art
