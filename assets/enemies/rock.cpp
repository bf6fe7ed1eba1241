/*
 * Works out, point by point, the height and unlit colour of lumpy boulders and cratered islands.
 * Craters are placed by the outline's radii, so fit the outline to its box before scattering them.
 * Boulder and Island first ask Rho whether the point is within the rim, then add dome or plateau,
 * bumps and craters into one height. Nothing is kept between calls; variation comes from the
 * seeds.
 */
#include "rock.h"

#include <algorithm>
#include <cmath>

namespace art {

double Outline::Reach(double dx, double dy) const {
  // The angle becomes 0..lumps and the noise wraps at lumps, so the rim closes without a step
  // where atan2 jumps from pi to -pi.
  const double turn = (std::atan2(dy, dx) / (2 * draw::kPi) + 0.5) * lumps;
  const double wobble = draw::FbmWrap(turn, 0.5, 4, lumps, seed) * 2 - 1;
  // Must stay above zero, since Rho divides by it. With rough 0.15, a wobble of 0.5 gives 1.12.
  return 1 + rough * wobble * 1.6;
}

double Outline::Rho(double x, double y) const {
  const double dx = (x - cx) / rx, dy = (y - cy) / ry;
  return std::sqrt(dx * dx + dy * dy) / Reach(dx, dy);
}

Outline FitIn(Outline o, double x0, double y0, double x1, double y1) {
  double k = 1;
  for (int i = 0; i < 720; ++i) {
    const double a = i * draw::kPi / 360, c = std::cos(a), s = std::sin(a);
    const double r = o.Reach(c, s), x = c * o.rx * r, y = s * o.ry * r;
    // The tightest side wins: a rim point 20 right of the centre with 15 of room gives k = 0.75.
    // The centre must lie inside the box, or k turns negative.
    if (x > 0) k = std::min(k, (x1 - o.cx) / x);
    if (x < 0) k = std::min(k, (x0 - o.cx) / x);
    if (y > 0) k = std::min(k, (y1 - o.cy) / y);
    if (y < 0) k = std::min(k, (y0 - o.cy) / y);
  }
  o.rx *= k, o.ry *= k;
  return o;
}

Color StoneAt(const RockLook& l, double x, double y) {
  const double t = draw::Fbm(x / (l.grain * 2.2), y / (l.grain * 2.2), 4, l.seed);
  Color c = t < 0.5 ? draw::Mix(l.dark, l.mid, draw::Smooth(0.25, 0.5, t))
                    : draw::Mix(l.mid, l.light, draw::Smooth(0.5, 0.75, t));
  const double s = draw::Fbm(x / 14 + 31, y / 14, 3, l.seed + 5);
  // A larger share lowers the threshold: 0.3 starts rust at 0.7 and completes it at 0.86.
  const double patch = draw::Smooth(1 - l.stainShare, 1 - l.stainShare + 0.16, s);
  c = draw::Mix(c, draw::Mix(l.stain, c, 0.2 * t), patch * 0.85);
  const double speck = draw::Noise(x * 0.9, y * 0.9, l.seed + 9);
  if (speck > 0.93) c = draw::Lighter(c, 0.12);
  return c;
}

std::vector<Crater> Scatter(const Outline& o, int count, double rMin, double rMax, uint32_t seed) {
  draw::Rng rng(seed);
  std::vector<Crater> out;
  // The cap on tries ends the search on a crowded outline, so fewer than count craters may come
  // back.
  for (int tries = 0; tries < count * 20 && static_cast<int>(out.size()) < count; ++tries) {
    // The square root spreads centres evenly over the area instead of bunching them in the middle.
    const double a = rng.Uniform(0, 2 * draw::kPi), d = std::sqrt(rng.Uniform(0, 1)) * 0.68;
    const Crater c{o.cx + std::cos(a) * d * o.rx, o.cy + std::sin(a) * d * o.ry,
                   rng.Uniform(rMin, rMax)};
    // Rejects centres near a dent: distance 0.68 where Reach is 0.85 gives 0.8.
    bool clear = o.Rho(c.x, c.y) < 0.75;
    for (const Crater& k : out) clear = clear && std::hypot(k.x - c.x, k.y - c.y) > k.r + c.r;
    if (clear) out.push_back(c);
  }
  return out;
}

double CraterHeight(const Crater& c, double x, double y, double depth, double* floor) {
  const double t = std::hypot(x - c.x, y - c.y) / c.r;
  // The rim's bump has all but faded here, so the cut leaves no visible step.
  if (t > 1.6) return 0;
  const double bowl = t < 1 ? -depth * (1 - t * t) : 0;
  const double rim = depth * 0.45 * std::exp(-((t - 1) * (t - 1)) / 0.05);
  *floor = std::max(*floor, 1 - draw::Smooth(0.6, 1.0, t));
  // Depth is meant for radius 6: depth 1.6 sinks the centre 1.6 there, but 0.8 at radius 3.
  return (bowl + rim) * c.r / 6;
}

namespace {

double Bumps(const RockLook& l, double x, double y) {
  return (draw::Fbm(x / l.grain, y / l.grain, 4, l.seed + 17) - 0.5) * l.grain * l.bumps;
}

}  // namespace

FieldPoint Boulder(const Outline& o, const RockLook& look, const std::vector<Crater>& craters,
                   double height, double x, double y) {
  FieldPoint p;
  const double rho = o.Rho(x, y);
  if (rho >= 1) return p;
  p.inside = true;
  double floor = 0, h = height * std::sqrt(std::max(0.0, 1 - rho * rho)) + Bumps(look, x, y);
  for (const Crater& c : craters) h += CraterHeight(c, x, y, 1.6, &floor);
  p.h = h;
  p.base = draw::Mix(StoneAt(look, x, y), look.dark, floor * 0.45);
  p.gloss = 0.05f;
  return p;
}

FieldPoint Island(const Outline& o, const RockLook& cliff, const RockLook& ground,
                  const std::vector<Crater>& craters, double top, double height, double x,
                  double y) {
  FieldPoint p;
  const double rho = o.Rho(x, y);
  if (rho >= 1) return p;
  p.inside = true;
  // The brink wanders, so the cliff is wide in places and narrow in others.
  const double brink = top + (draw::Fbm(x / 11, y / 11, 3, ground.seed + 3) - 0.5) * 0.22;
  // Edges run inward: t climbs from 0 at the rim to 1 at the brink, then flat takes over within
  // another 0.05.
  const double t = draw::Smooth(1.0, brink, rho), flat = draw::Smooth(brink, brink - 0.05, rho);
  double floor = 0, h = height * std::pow(t, 0.7);
  h += Bumps(cliff, x, y) * (1.6 - flat) + Bumps(ground, x, y) * flat * 0.5;
  for (const Crater& c : craters) h += CraterHeight(c, x, y, 1.3, &floor) * flat;
  // Cracks across the top: dark seams where the noise runs through its middle.
  const double seam = std::fabs(draw::Fbm(x / 26, y / 26, 3, ground.seed + 7) - 0.5);
  const double broken = draw::Smooth(0.48, 0.6, draw::Fbm(x / 18, y / 18, 2, ground.seed + 8));
  const double crack = flat * broken * (1 - draw::Smooth(0.01, 0.03, seam));
  p.h = h - crack * 2;
  const Color rock = draw::Darker(StoneAt(cliff, x, y), 0.82 + 0.18 * t);
  Color c = draw::Mix(rock, StoneAt(ground, x, y), flat);
  // Taking the larger keeps a crack through a crater from darkening twice.
  c = draw::Mix(c, ground.dark, std::max(crack * 0.55, floor * 0.4));
  p.base = c;
  p.gloss = 0.04f;
  return p;
}

}  // namespace art
