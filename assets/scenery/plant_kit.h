// Drawing tools for plants and trees: a pen that draws a design at a scale (so one design
// serves several sizes), tapered stems, leaves, flowers, and the plant materials.
#pragma once

#include <vector>

#include "scenery_kit.h"

namespace plant {

using draw::Color;
using kit::Pt;

// Draws in design units scaled by k onto the picture; outlines stay in picture pixels.
struct Pen {
  scen::Pic& pic;
  double k;

  void Fill(const scen::PathFn& path, const scen::Material& m, double bevel,
            double outline = 1.4) const;
  void Layer(const scen::PathFn& path, const scen::Relief& relief, const scen::Material& m,
             double outline = 1.4) const;
  // A stem along the points, from width w0 at the first point to w1 at the last.
  void Stem(const std::vector<Pt>& line, double w0, double w1, Color c) const;
  void Leaf(Pt base, double len, double angle, const scen::Material& m, double width = 0.38) const;
  void Flower(Pt at, double r, Color petals) const;
};

// Green leaves with a paler midrib side; frosted leaves for the snow world.
scen::Material Leafy(uint32_t seed);
scen::Material Frosted();
// A cactus column or pad centred on x with radius r: ribs running up it and spines.
scen::Material Cactus(double x, double r, bool ribs = true);
// Foliage: clumps of leaves in a ramp of colours, with leafy noise.
scen::Material Foliage(Color dark, Color mid, Color light, uint32_t seed);

}  // namespace plant
