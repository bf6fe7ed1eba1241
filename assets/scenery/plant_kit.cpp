/*
 * Each drawing call wraps a design path in a scale by k and hands it to the picture, while bevel
 * and relief sizes are multiplied by k separately. Stems, leaves and flowers are path builders on
 * top of Fill. Materials pass through unscaled, so the colour functions below see the picture's
 * own sample coordinates, shading a colour ramp by the sample's light and varying it by position.
 */
#include "plant_kit.h"

#include <algorithm>
#include <cmath>

namespace plant {

using draw::Hex;
using scen::Sample;

namespace {
scen::PathFn ScaledPath(const scen::PathFn& path, double k) {
  // Captures the path by value, so the result outlives the caller's argument. Cairo transforms
  // points as they are added, so restoring the matrix keeps the scaled path and stops k from
  // compounding.
  return [path, k](cairo_t* cr) {
    cairo_save(cr);
    cairo_scale(cr, k, k);
    path(cr);
    cairo_restore(cr);
  };
}
}  // namespace

void Pen::Fill(const scen::PathFn& path, const scen::Material& m, double bevel,
               double outline) const {
  pic.Fill(ScaledPath(path, k), m, std::max(1.0, bevel * k), outline);
}

void Pen::Layer(const scen::PathFn& path, const scen::Relief& relief, const scen::Material& m,
                double outline) const {
  scen::Relief r = relief;
  // At least one pixel of bevel survives small scales: 6 at k = 0.1 would be 0.6 and becomes 1.
  r.bevel = std::max(1.0, r.bevel * k);
  r.bump *= k, r.grain *= k;
  pic.Layer(ScaledPath(path, k), r, m, outline);
}

void Pen::Stem(const std::vector<Pt>& line, double w0, double w1, Color c) const {
  Fill(
      [&](cairo_t* cr) {
        for (size_t i = 0; i + 1 < line.size(); ++i) {
          // Counts segments, not points: five points give t = 0, 1/3, 2/3, 1. A single segment
          // takes w0, avoiding a division by zero.
          const double t = line.size() > 2 ? double(i) / (line.size() - 2) : 0;
          kit::Capsule(cr, line[i], line[i + 1], (w0 + (w1 - w0) * t) / 2);
        }
      },
      scen::Lit(c, 0.4, 0.45), std::max(w0, w1) * 0.45, 1.1);
}

void Pen::Leaf(Pt base, double len, double angle, const scen::Material& m, double width) const {
  Fill(
      [=](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, base.x, base.y);
        cairo_rotate(cr, angle);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, len * 0.3, -len * width, len * 0.8, -len * width * 0.5, len, 0);
        cairo_curve_to(cr, len * 0.8, len * width * 0.5, len * 0.3, len * width, 0, 0);
        cairo_restore(cr);
      },
      m, len * 0.14, 1.1);
}

void Pen::Flower(Pt at, double r, Color petals) const {
  Fill(
      [=](cairo_t* cr) {
        for (int i = 0; i < 5; ++i) {
          const double a = i * 2 * draw::kPi / 5 - draw::kPi / 2;
          kit::Ellipse(cr, at.x + r * 0.6 * std::cos(a), at.y + r * 0.6 * std::sin(a), r * 0.5,
                       r * 0.5);
        }
      },
      scen::Lit(petals, 0.45, 0.5), r * 0.3, 0.9);
  // Filled after the petals so that it covers where they meet.
  Fill([=](cairo_t* cr) { kit::Ellipse(cr, at.x, at.y, r * 0.3, r * 0.3); },
       scen::Lit(Hex(0xffe060), 0.5, 0.4), r * 0.2, 0.7);
}

scen::Material Leafy(uint32_t seed) {
  return [seed](const Sample& s) {
    const double t = s.light + 0.1 * (draw::Noise(s.x / 3, s.y / 3, seed) - 0.5);
    return scen::Ramp({Hex(0x0f2a1c), Hex(0x1f5a2a), Hex(0x3a8a34), Hex(0x78b040), Hex(0xb0e070)},
                      t);
  };
}

scen::Material Frosted() {
  return [](const Sample& s) {
    const Color c =
        scen::Ramp({Hex(0x1a2a4a), Hex(0x3a5a6a), Hex(0x6a9098), Hex(0xc0d8e8)}, s.light);
    // The fixed seed ties frost to picture position, so overlapping leaves share one pattern.
    return draw::Mix(c, Hex(0xf0f8ff), 0.5 * draw::Smooth(0.6, 0.9, draw::Noise(s.x, s.y, 7)));
  };
}

scen::Material Cactus(double x, double r, bool ribs) {
  return [=](const Sample& s) {
    double t = s.light;
    // Needs x and r in sample coordinates; a pen with k other than 1 does not convert them.
    const double across = (s.x - x) / std::max(1.0, r);
    // Darkens grooves at across = ±1/3 and ±1, leaving crests at 0 and ±2/3, where the spines go.
    if (ribs) t -= 0.16 * std::pow(std::fabs(std::sin(across * draw::kPi * 1.5)), 4);
    Color c =
        scen::Ramp({Hex(0x14301c), Hex(0x2e5a3a), Hex(0x4a8a5a), Hex(0x7ab880), Hex(0xc0e0a0)}, t);
    // Spines: pale ochre dots along the ribs.
    const double rib = std::fabs(std::sin(across * draw::kPi * 1.5 + draw::kPi / 2));
    if (rib > 0.92 && std::fmod(s.y + 100, 5.0) < 1.1) c = draw::Mix(c, Hex(0xf0d8a0), 0.8);
    if (!ribs && draw::Noise(s.x / 1.7, s.y / 1.7, 9) > 0.86) c = draw::Mix(c, Hex(0xf0d8a0), 0.8);
    return c;
  };
}

scen::Material Foliage(Color dark, Color mid, Color light, uint32_t seed) {
  return [=](const Sample& s) {
    const double leaves = draw::Fbm(s.x / 3.2, s.y / 3.2, 2, seed);
    const double t = s.light + 0.28 * (leaves - 0.5);
    Color c =
        scen::Ramp({draw::Darker(dark, 0.6), dark, mid, light, draw::Lighter(light, 0.35)}, t);
    return c;
  };
}

}  // namespace plant
