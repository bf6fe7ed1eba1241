// Far wreckage and the odd world's giant fruit, drifting behind the shooter levels. Nobody can
// touch them; the game tints them darker and bluer with distance, so they are drawn in full
// colour with a little haze and broad, simple shapes that read when scaled down.
//
// Numbering, by world:
//   ruin   1-3 CLAY-ROCK (rusted hull plate, wrecked mining rig, rock with a broken wall),
//          4-6 WILD-CLAY (temple block, broken column, broken arch),
//          7-9 SNOW-CLAY (wreck frozen in ice, broken dish, pipes in an ice floe),
//          10-12 ODD-CLAY (broken teapot, chipped teacup, plate shard with a spoon),
//          13-15 FINAL BATTLE (hull section, broken station ring, torn-off engine)
//          (centre handle)
//   fruit  1 strawberry, 2 cherries, 3 pear, 4 orange, 5 grapes, all ODD-CLAY (top-left handle)
#include <algorithm>
#include <cmath>
#include <vector>

#include "../registry.h"
#include "plant_kit.h"

namespace scen {
namespace {

// Paints the ruins and fruit as layered vector shapes and writes them out as hazed pictures.
// GenFloaters walks the numbers of both picture sets, looks up a draw function and a size in
// kRuins or kFruit, and runs it through DrawFar, which shrinks the drawing about the picture's
// centre. The draw functions build outlines from fixed points, Arc and Jag, then fill them with
// materials that turn a sample into a colour. Later fills cover earlier ones, so the order of
// calls inside a draw function decides what is in front. Random shapes take fixed seeds, so each
// piece keeps its own repeatable look.
const Color kRustHull = Hex(0x8c4a2a), kGunmetal = Hex(0x5a6074), kChina = Hex(0xf4f0f8);

// Hull plating: metal with seams on a grid of w x h panels and rivet rows beside them.
Material Plates(Color base, double w, double h, uint32_t seed, double rust = 0) {
  // Built once and captured by value, because the returned material outlives this call.
  const Material metal = Metal(base, seed);
  return [=](const Sample& s) {
    Color c = metal(s);
    if (rust > 0) {  // streaks of rust running down
      // Dividing x by 6 but y by 40 stretches the noise downwards, which turns blotches into
      // streaks.
      const double streak = draw::Fbm(s.x / 6, s.y / 40, 3, seed + 1);
      c = draw::Mix(c, Hex(0x5a2a14), rust * draw::Smooth(0.5, 0.75, streak));
    }
    // Distance from the panel's centre line, so it peaks at w / 2 on a seam. With w = 36, x = 8
    // gives 1008 mod 36 = 0 and fx = 18, a seam. The 1000 keeps the dividend positive, since fmod
    // would return negative remainders for negative coordinates.
    const double fx = std::fabs(std::fmod(s.x + 1000, w) - w / 2),
                 fy = std::fabs(std::fmod(s.y + 1000, h) - h / 2);
    const double seam =
        draw::Smooth(w / 2 - 1.2, w / 2 - 0.3, fx) + draw::Smooth(h / 2 - 1.2, h / 2 - 0.3, fy);
    // Where two seams cross, the sum goes above 1, so it is capped before it is used as a mixing
    // weight.
    c = draw::Mix(c, draw::Darker(c, 0.5), std::min(1.0, seam));
    // Rivets sit just inside both sides of a horizontal seam: with h = 28 they fill fy from 10.8
    // to 12, and the seam starts at 12.8. Each is 1.3 wide and they repeat every 6.
    if (fy > h / 2 - 3.2 && fy < h / 2 - 2 && std::fmod(s.x + 1000, 6) < 1.3)
      c = draw::Lighter(c, 0.3);
    return c;
  };
}

// A broken edge: the straight line from a to b with a jagged zigzag of depth `bite`.
void Jag(std::vector<Pt>& pts, Pt a, Pt b, double bite, uint32_t seed) {
  // The end point b is not appended: the next piece of outline, or the closing of the polygon,
  // must supply it. Both ends are taken by value, so a caller can pass pts.back() although
  // push_back may move the vector's storage.
  draw::Rng rng(seed);
  // About one point per 13 pixels, but at least 3. The lower edge of HullPlate is 156.5 long and
  // gets 12.
  const int n = std::max(3, static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / 13));
  // The line's direction turned by a quarter. For an outline that runs clockwise on screen it
  // points inwards, so the outlines here all run that way. The ends must differ, as len is divided
  // by below.
  const double nx = -(b.y - a.y), ny = b.x - a.x, len = std::hypot(nx, ny);
  for (int i = 0; i < n; ++i) {
    // The first point stays level with a. The others shift by at most 0.3 of a step, so neighbours
    // remain at least 0.4 of a step apart and never swap order.
    const double t = (i + (i ? rng.Uniform(-0.3, 0.3) : 0)) / n;
    // Odd points cut in by 0.2 to 1 times the bite; even ones lie between half a bite outside the
    // line and a tenth inside. Dividing by len makes the bite a distance in pixels.
    const double k = (i % 2 ? rng.Uniform(0.2, 1) : rng.Uniform(-0.5, 0.1)) * bite / len;
    pts.push_back({a.x + (b.x - a.x) * t + nx * k, a.y + (b.y - a.y) * t + ny * k});
  }
}

// Appends n + 1 points of the ellipse arc around (cx, cy) from a0 to a1 (in half turns: 1 is
// pointing left, 1.5 up).
void Arc(std::vector<Pt>& pts, double cx, double cy, double rx, double ry, double a0, double a1,
         int n) {
  // Both ends are included, so n must be above 0. With a1 below a0 the arc runs backwards, which
  // the arch and the ring use for their inner edges.
  for (int i = 0; i <= n; ++i) {
    const double a = draw::kPi * (a0 + (a1 - a0) * i / n);
    pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
}

void Windows(cairo_t* cr, Pt a, Pt b, int n, double r = 1.6) {
  for (int i = 0; i < n; ++i) {
    // Each window sits in the middle of its share of the line, so neither end point gets one.
    const double t = (i + 0.5) / n;
    kit::Ellipse(cr, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, r, r);
    // The test holds for i = 1, 6, 11 and so on, so one window in five is dark. A row of two
    // always has its second one dark.
    kit::Flat(cr, (i * 7) % 5 == 2 ? Hex(0x30303a) : Hex(0xffd880));
  }
}

// ---- CLAY-ROCK ----

void HullPlate(Pic& p) {
  std::vector<Pt> pts;
  for (int i = 0; i <= 8; ++i)
    pts.push_back({40 + 170.0 * i / 8, 34 - 14 * std::sin(draw::kPi * i / 8)});
  // The outline goes clockwise: the bulging top, this corner, then the torn lower and left edges.
  // The last Jag stops short of (40, 34), which the polygon's first point supplies.
  pts.push_back({214, 120});
  Jag(pts, {214, 120}, {60, 148}, 16, 2);
  Jag(pts, {60, 148}, {40, 34}, 18, 1);
  p.Fill([&](cairo_t* cr) { kit::Poly(cr, pts); }, Plates(kRustHull, 36, 28, 3, 0.7), 12);
  cairo_t* cr = p.cr();
  for (int i = 0; i < 4; ++i) {  // hazard stripes along the top
    const double x = 150 + i * 14.0;
    kit::Poly(cr, {{x, 30}, {x + 8, 30}, {x, 44}, {x - 8, 44}});
    kit::Flat(cr, Hex(0xe0a040, 0.85));
  }
  for (int i = 0; i < 4; ++i) {  // portholes
    kit::Ellipse(cr, 80 + i * 32, 80, 8, 8);
    kit::Shade(cr, Hex(0x5a5a68), 1.2);
    kit::Ellipse(cr, 80 + i * 32, 80, 5, 5);
    kit::Flat(cr, i == 2 ? Hex(0x20202a) : Hex(0xffd880));
  }
}

void MiningRig(Pic& p) {
  // Two legs of unequal length with crossed braces: the left one reaches y = 170, the right one
  // stops at 120. The cabin is filled afterwards and hides the beams behind it.
  const std::vector<Seg> frame = {{{30, 30}, {160, 30}},   {{30, 30}, {40, 170}},
                                  {{160, 30}, {150, 120}}, {{30, 30}, {150, 120}},
                                  {{160, 30}, {40, 170}},  {{40, 170}, {110, 172}}};
  p.Fill([&](cairo_t* cr) { Beams(cr, frame, 7); }, Metal(Hex(0xb06a30), 4), 2, 1.2);
  p.Fill([](cairo_t* cr) { kit::RoundRect(cr, 96, 70, 70, 56, 6); },
         Plates(kRustHull, 35, 28, 5, 0.5), 8);
  Windows(p.cr(), {104, 86}, {158, 86}, 4, 3);
  p.Fill(
      [](cairo_t* cr) {
        kit::Poly(cr, {{150, 126}, {176, 150}, {168, 160}, {140, 130}});
      },
      Metal(Hex(0x6a6a78), 6), 2);  // a broken arm
}

void RockWithWall(Pic& p) {
  const auto rock = BlobPoints(104, 120, 90, 48, 16, 0.18, 7, 0);
  StoneLook k = TerrainStone(kClay);
  k.seed = 8;
  Relief r;
  r.bevel = 20, r.facets = 0.4, r.facetPx = 20, r.seed = 8;
  p.Layer([&](cairo_t* cr) { ClosedPath(cr, rock, false); }, r, Stone(k));
  // The wall climbs in steps 16 wide, then crumbles down to the right. Its flat foot at y = 96
  // lies over the rock, so the rock has to be painted first.
  std::vector<Pt> wall = {{44, 96}, {44, 40}, {60, 40}, {60, 28}, {76, 28}, {76, 46}};
  Jag(wall, {92, 46}, {132, 78}, 10, 9);
  wall.push_back({150, 78}), wall.push_back({150, 96});
  StoneLook m = k;
  m.strata = 0, m.lift = 0.1;
  p.Fill([&](cairo_t* cr) { kit::Poly(cr, wall); }, Masonry(m, 16, 9), 3);
}

// ---- WILD-CLAY ----

StoneLook TempleStone(uint32_t seed) {
  // Everything not set here follows the terrain's own stone, so the temple pieces change along
  // with it.
  StoneLook k = TerrainStone(kWild);
  k.seed = seed, k.lift = 0.12, k.cover = 0.8;
  return k;
}

void HangingVines(cairo_t* cr, double x0, double x1, double y, int n, uint32_t seed) {
  draw::Rng rng(seed);
  for (int i = 0; i < n; ++i) {
    const double x = x0 + (x1 - x0) * (i + 0.5) / n, len = rng.Uniform(20, 50);
    std::vector<Pt> pts;
    // Adding i to the phase makes neighbouring vines sway differently, by up to 3 pixels to either
    // side.
    for (int k = 0; k <= 4; ++k) pts.push_back({x + 3 * std::sin(k + i), y + len * k / 4});
    OpenCurve(cr, pts);
    // The wide dark stroke goes first; the 1.4 stroke on top leaves a rim of 0.8 on each side.
    kit::Line(cr, Hex(0x14361a), 3);
    OpenCurve(cr, pts);
    kit::Line(cr, Hex(0x4a8a30), 1.4);
  }
}

void TempleBlock(Pic& p) {
  std::vector<Pt> pts = {{20, 30}, {150, 22}, {158, 140}};
  Jag(pts, {158, 140}, {26, 156}, 12, 11);
  p.Fill([&](cairo_t* cr) { kit::Poly(cr, pts); }, Masonry(TempleStone(12), 44, 30), 6);
  cairo_t* cr = p.cr();
  // A carved face: two eyes and a mouth cut into the stone.
  for (double x : {62.0, 112.0}) {
    kit::Ellipse(cr, x, 74, 11, 8);
    kit::Shade(cr, Hex(0x2a2014), 1.2);
  }
  kit::RoundRect(cr, 66, 104, 44, 10, 4);
  kit::Shade(cr, Hex(0x2a2014), 1.2);
  // Vines start at y = 140 and may hang to 190, past the picture's height of 176. DrawFar's
  // scaling brings that to 88 + 102 * 0.85 = 174.7.
  HangingVines(cr, 30, 150, 140, 5, 13);
}

void Column(Pic& p) {
  p.Fill([](cairo_t* cr) { kit::RoundRect(cr, 10, 18, 76, 22, 4); }, Stone(TempleStone(14)), 6);
  std::vector<Pt> shaft = {{20, 40}, {76, 40}, {72, 170}};
  Jag(shaft, {72, 170}, {24, 176}, 10, 15);
  p.Fill([&](cairo_t* cr) { kit::Poly(cr, shaft); },
         [](const Sample& s) {
           StoneLook k = TempleStone(16);
           // The look is rebuilt for each sample because lift depends on x. It runs from 0.12 down
           // to -0.06, with a groove about every 23.6 (pi * 7.5). The cube keeps the grooves
           // narrow and the ridges broad.
           k.lift = 0.12 - 0.18 * std::pow(std::fabs(std::sin(s.x / 7.5)), 3);  // fluting
           return StoneAt(k, s);
         },
         14);
  HangingVines(p.cr(), 20, 80, 36, 3, 17);
}

void BrokenArch(Pic& p) {
  std::vector<Pt> pts = {{12, 150}, {12, 60}};
  Arc(pts, 112, 110, 100, 90, 1, 1.6, 8);
  Jag(pts, pts.back(), {150, 66}, 12, 18);
  // The inner edge runs backwards, from 1.6 to 1, so the outline goes round the arch's thickness
  // once instead of crossing itself.
  Arc(pts, 112, 118, 66, 64, 1.6, 1, 8);
  pts.push_back({46, 150});
  p.Fill([&](cairo_t* cr) { kit::Poly(cr, pts); }, Masonry(TempleStone(19), 26, 14), 8);
  HangingVines(p.cr(), 60, 140, 60, 3, 20);
}

// ---- SNOW-CLAY ----

Material ClearIce(uint32_t seed) {
  const Material ice = Ice(seed);
  return [ice](const Sample& s) {
    Color c = ice(s);
    // Alpha is 1 at the rim and falls to 0.55 from a depth of 6 inwards, so whatever was painted
    // before the ice shows through.
    c.a = 0.55 + 0.45 * draw::Smooth(6, 0, s.d);  // clearer inside, solid at the rim
    return c;
  };
}

void FrozenWreck(Pic& p) {
  std::vector<Pt> hull = {{40, 70}, {150, 50}, {170, 90}};
  Jag(hull, {170, 90}, {50, 120}, 10, 21);
  p.Fill([&](cairo_t* cr) { kit::Poly(cr, hull); }, Plates(kGunmetal, 28, 20, 22), 6);
  Windows(p.cr(), {60, 80}, {150, 66}, 6, 2.4);
  // The ice goes on after the hull and its windows; painted earlier, it would lie behind the wreck
  // instead of enclosing it.
  const auto block = BlobPoints(104, 88, 98, 82, 9, 0.15, 23, 0);
  p.Fill([&](cairo_t* cr) { ClosedPath(cr, block, false); }, ClearIce(24), 16);
}

void Dish(Pic& p) {
  p.Fill(
      [](cairo_t* cr) {
        Beams(cr, {{{96, 96}, {96, 152}}, {{66, 152}, {126, 152}}, {{96, 70}, {140, 40}}}, 6);
      },
      Metal(kGunmetal, 25), 2, 1.2);
  // The bowl seen from in front and above, its far rim broken away.
  std::vector<Pt> rim;
  // The lower half of the ellipse, from (180, 70) through the bottom to (12, 70). The two Jags
  // then close the bowl by way of (40, 40). It covers the top of the post and the start of the
  // arm, which were filled before.
  Arc(rim, 96, 70, 84, 40, 0, 1, 12);
  Jag(rim, rim.back(), {40, 40}, 10, 26);
  Jag(rim, {40, 40}, rim.front(), 10, 29);
  p.Fill([&](cairo_t* cr) { kit::Poly(cr, rim); },
         [](const Sample& s) {
           Color c = Metal(Hex(0xc8ccd8), 27)(s);
           return draw::Mix(c, Hex(0xffffff),
                            0.8 * draw::Smooth(0.6, 0.9, s.v));  // snow in the bowl
         },
         16);
  // The knob sits on the arm's outer end at (140, 40), so the two must move together.
  p.Fill([](cairo_t* cr) { kit::Ellipse(cr, 140, 40, 7, 7); }, Metal(kGunmetal, 30), 4);
}

void IceFloe(Pic& p) {
  for (int i = 0; i < 3; ++i)  // pipes sticking out of the ice
    p.Fill([=](cairo_t* cr) { kit::RoundRect(cr, 16 + i * 8, 40 + i * 22, 136, 12, 6); },
           Metal(Hex(0x8c4a2a), 28 + i), 5);
  const auto floe = BlobPoints(88, 76, 70, 62, 8, 0.2, 31, 0);
  p.Fill([&](cairo_t* cr) { ClosedPath(cr, floe, false); }, ClearIce(32), 14);
}

// ---- ODD-CLAY: china ----

// White china with a painted band of pink and teal flowers between y0 and y1.
Material China(double y0, double y1) {
  return [=](const Sample& s) {
    Color c = Ramp({Hex(0x8a86a8), Hex(0xd8d4e8), kChina, Hex(0xffffff)}, s.light);
    if (s.y > y0 && s.y < y1) {
      // f is the distance from the middle of a 22 wide cell and g the distance from the middle of
      // the band. Together they make a disc of radius 6 in each cell, with a pale centre of radius
      // 2.2. Between discs only the thin teal line remains. A band less than 12 high trims the
      // discs, as on PlateShard.
      const double f = std::fabs(std::fmod(s.x + 1000, 22) - 11),
                   g = std::fabs(s.y - (y0 + y1) / 2);
      const double petal = std::hypot(f, g);
      if (petal < 6)
        c = draw::Mix(c, petal < 2.2 ? Hex(0xfff0a0) : Hex(0xf06090), 0.9);
      else if (g < 1)
        c = draw::Mix(c, Hex(0x40d0c0), 0.8);
    }
    // Gold lines run 4 outside the band on both sides: for China(80, 100) they lie at y = 76 and
    // 104.
    if (std::fabs(s.y - y0 + 4) < 1.2 || std::fabs(s.y - y1 - 4) < 1.2)
      c = draw::Mix(c, Hex(0xe0b040), 0.85);
    return c;
  };
}

void Teapot(Pic& p) {
  const Material china = China(80, 100);
  p.Fill(
      [](cairo_t* cr) {  // the spout
        cairo_move_to(cr, 150, 96), cairo_curve_to(cr, 190, 96, 196, 60, 214, 44);
        cairo_line_to(cr, 220, 52), cairo_curve_to(cr, 204, 80, 200, 120, 150, 130);
        cairo_close_path(cr);
      },
      china, 6);
  p.Fill(
      [](cairo_t* cr) {  // the handle
        // The even-odd rule leaves the inner ellipse open, which makes a ring 12 thick.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        kit::Ellipse(cr, 38, 96, 30, 34);
        kit::Ellipse(cr, 38, 96, 18, 22);
      },
      china, 5);
  std::vector<Pt> body;
  // The body comes after the spout and the handle so that it hides where they join. The arc runs
  // from the right, through the bottom and left, to the top at (104, 44), and Jag tears the
  // missing upper right.
  Arc(body, 104, 104, 66, 60, 0.1, 1.5, 16);
  Jag(body, body.back(), body.front(), 10, 41);  // the top is broken off
  p.Fill([&](cairo_t* cr) { kit::Poly(cr, body); }, china, 30);
  kit::Gloss(p.cr(), 78, 82, 14, 9, 0.6);
}

void Teacup(Pic& p) {
  const Material china = China(46, 60);
  // With y0 equal to y1 no sample falls inside the band, and the gold lines at 196 and 204 lie
  // below the picture, so the saucer stays plain.
  p.Fill([](cairo_t* cr) { kit::Ellipse(cr, 96, 118, 92, 22); }, China(200, 200), 10);  // saucer
  p.Fill(
      [](cairo_t* cr) {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        kit::Ellipse(cr, 156, 70, 24, 24);
        kit::Ellipse(cr, 156, 70, 13, 13);
      },
      china, 5);
  std::vector<Pt> cup = {
      {30, 36}, {80, 30}, {92, 44}, {104, 30}, {152, 36}};  // a chip out of the rim
  // Goes from right to left under the cup: x = 152, y = 86.9 at first, the lowest point (91, 116)
  // at i = 4, and x = 30, y = 86.9 at the end.
  for (int i = 0; i <= 8; ++i) {
    const double t = double(i) / 8;
    cup.push_back({152 - 122 * t, 36 + 72 * std::sin(draw::kPi * (0.5 * t + 0.25)) * 1.0 +
                                      8 * std::sin(draw::kPi * t)});
  }
  p.Fill([&](cairo_t* cr) { ClosedPath(cr, cup, false); }, china, 24);
  p.Fill([](cairo_t* cr) { kit::Ellipse(cr, 91, 36, 58, 6); }, Lit(Hex(0x8a4a2a), 0.4, 0.3), 3,
         1);  // tea
}

void PlateShard(Pic& p) {
  std::vector<Pt> plate;
  Arc(plate, 120, 100, 88, 52, 0.8, 1.9, 10);
  // Both breaks meet at (124, 104), close to the plate's centre, which leaves a wide wedge of
  // plate with its rim whole.
  Jag(plate, plate.back(), {124, 104}, 10, 51);
  Jag(plate, {124, 104}, plate.front(), 10, 52);
  p.Fill([&](cairo_t* cr) { kit::Poly(cr, plate); }, China(70, 80), 10);
  p.Fill(
      [](cairo_t* cr) {  // a silver spoon across it
        kit::Ellipse(cr, 170, 60, 24, 14);
        kit::Capsule(cr, {150, 66}, {60, 130}, 5);
      },
      Metal(Hex(0xd0d4e0), 53), 6);
}

// ---- FINAL BATTLE ----

void HullSection(Pic& p) {
  std::vector<Pt> pts;
  // Four Jags make the whole outline, each supplying the corner where the one before stopped. The
  // long sides have a bite of 4 and stay nearly straight; the short ends have 16 and look torn.
  Jag(pts, {20, 20}, {236, 14}, 4, 61);
  Jag(pts, {236, 14}, {246, 110}, 16, 62);
  Jag(pts, {246, 110}, {14, 104}, 4, 63);
  Jag(pts, {14, 104}, {20, 20}, 16, 64);
  p.Fill([&](cairo_t* cr) { kit::Poly(cr, pts); }, Plates(kGunmetal, 40, 30, 65), 12);
  cairo_t* cr = p.cr();
  Windows(cr, {30, 44}, {226, 40}, 16);
  Windows(cr, {30, 78}, {226, 76}, 14);
  // The glow goes under the small disc, which keeps the light's edge crisp.
  kit::Halo(cr, 40, 26, 6, Hex(0xff4040), 0.5);
  kit::Ellipse(cr, 40, 26, 2, 2);
  kit::Flat(cr, Hex(0xff8080));
}

void RingSegment(Pic& p) {
  std::vector<Pt> pts;
  const double c = 204;  // the ring's centre, beyond the picture's bottom-right
  Arc(pts, c, c, 186, 186, 1, 1.5, 12);
  Jag(pts, pts.back(), {c, c - 140}, 8, 71);
  // The inner edge runs back from the top to the left, so the band between radius 186 and 140 is
  // what gets filled.
  Arc(pts, c, c, 140, 140, 1.5, 1, 12);
  Jag(pts, pts.back(), pts.front(), 8, 74);
  p.Fill([&](cairo_t* cr) { kit::Poly(cr, pts); }, Plates(kGunmetal, 30, 36, 72), 14);
  p.Fill(
      [=](cairo_t* cr) {  // a torn spoke reaching in towards the lost hub
        Beams(cr, {{{c - 116, c - 116}, {c - 70, c - 70}}, {{c - 70, c - 70}, {c - 62, c - 50}}},
              7);
      },
      Metal(Hex(0x3a3e50), 73), 2, 1.2);
  std::vector<Pt> mid;  // windows along the middle of the ring
  // Radius 163 is midway between 140 and 186, and the ends are drawn in by 1/24 of a half turn to
  // clear the torn edges. The 11 points give 10 stretches of two windows, so lit and dark ones
  // alternate.
  Arc(mid, c, c, 163, 163, 1 + 0.5 / 12, 1.5 - 0.5 / 12, 10);
  for (size_t i = 0; i + 1 < mid.size(); ++i) Windows(p.cr(), mid[i], mid[i + 1], 2);
}

void Engine(Pic& p) {
  std::vector<Pt> wing = {{70, 60}, {150, 30}, {170, 40}};
  Jag(wing, {170, 40}, {96, 92}, 10, 81);
  p.Fill([&](cairo_t* cr) { kit::Poly(cr, wing); }, Plates(Hex(0x4a5064), 24, 18, 82), 6);
  // The body covers the root of the wing, the nozzle then overlaps the body's end, and the dark
  // mouth at x = 200 closes the nozzle.
  p.Fill([](cairo_t* cr) { kit::RoundRect(cr, 20, 80, 150, 50, 24); }, Metal(kGunmetal, 83), 22);
  p.Fill(
      [](cairo_t* cr) {
        kit::Poly(cr, {{166, 86}, {200, 74}, {200, 136}, {166, 124}});
      },
      Metal(Hex(0x3a3e50), 84), 6);
  kit::Ellipse(p.cr(), 200, 105, 5, 30);
  kit::Shade(p.cr(), Hex(0x20242e), 1.2);
}

using DrawFn = void (*)(Pic&);
// The size is that of the finished picture; the draw function places its points in that same
// space, before DrawFar shrinks them.
struct RuinDef {
  DrawFn draw;
  int w, h;
};
// The position is the picture's number less one, so 7 is FrozenWreck. Reordering rows renumbers
// the pictures.
const RuinDef kRuins[15] = {
    {HullPlate, 224, 160},   {MiningRig, 192, 192},   {RockWithWall, 208, 176},
    {TempleBlock, 176, 176}, {Column, 96, 224},       {BrokenArch, 224, 160},
    {FrozenWreck, 208, 176}, {Dish, 192, 160},        {IceFloe, 176, 144},
    {Teapot, 224, 176},      {Teacup, 192, 144},      {PlateShard, 208, 160},
    {HullSection, 256, 128}, {RingSegment, 224, 224}, {Engine, 208, 160},
};

// ---- fruit ----

Material Skin(Color dark, Color mid, Color light, uint32_t seed, double dimples = 0) {
  return [=](const Sample& s) {
    double t = s.light + 0.06 * (draw::Fbm(s.x / 10, s.y / 10, 2, seed) - 0.5);
    // Dimples lower the tone rather than mix in a colour, so they follow the skin's own ramp. Zero
    // skips the extra noise.
    if (dimples > 0)
      t -= dimples * draw::Smooth(0.6, 0.9, draw::Noise(s.x / 2.5, s.y / 2.5, seed + 1));
    return Ramp({draw::Darker(dark, 0.5), dark, mid, light, draw::Lighter(light, 0.6)}, t);
  };
}

void Leaf(Pic& p, Pt base, double len, double angle, double width = 0.4) {
  plant::Pen{p, 1}.Leaf(base, len, angle, Skin(Hex(0x1a5a2a), Hex(0x30a040), Hex(0x80e060), 5),
                        width);
}

void Stem(Pic& p, const std::vector<Pt>& pts, double w) {
  cairo_t* cr = p.cr();
  OpenCurve(cr, pts);
  // The wider dark stroke under the green one shows as a rim of 0.8 on both sides.
  kit::Line(cr, Hex(0x2a3a10), w + 1.6);
  OpenCurve(cr, pts);
  kit::Line(cr, Hex(0x7a9a30), w);
}

void Strawberry(Pic& p) {
  p.Fill(
      [](cairo_t* cr) {
        cairo_move_to(cr, 80, 170);
        cairo_curve_to(cr, 20, 130, 0, 60, 30, 36);
        cairo_curve_to(cr, 50, 20, 110, 20, 130, 36);
        cairo_curve_to(cr, 160, 60, 140, 130, 80, 170);
        cairo_close_path(cr);
      },
      Skin(Hex(0x8a1028), Hex(0xe02848), Hex(0xff7080), 11), 40);
  cairo_t* cr = p.cr();
  for (int j = 0; j < 7; ++j)  // seeds in rows
    for (int i = 0; i < 7 - j / 2; ++i) {
      // Odd rows shift by half a step, and each row starts 3 further right to follow the narrowing
      // fruit.
      const double x = 34 + i * 14 + (j % 2) * 7 + j * 3, y = 50 + j * 16;
      // Drops seeds beyond the right side, whose limit moves in by 6 per row. In row 5 the limit
      // is 106, so the seed at x = 112 is left out.
      if (x > 136 - j * 6) continue;
      kit::Ellipse(cr, x, y, 1.8, 2.8);
      kit::Flat(cr, Hex(0xfff080));
    }
  // Five leaves 36 degrees apart, from -18 to -162. They and the stem come after the seeds and so
  // lie on top.
  for (int i = 0; i < 5; ++i) Leaf(p, {80, 34}, 34, draw::kPi * (-0.1 - 0.2 * i), 0.3);
  Stem(p, {{80, 30}, {84, 14}, {92, 4}}, 3);
}

void Cherries(Pic& p) {
  Stem(p, {{50, 120}, {70, 60}, {100, 14}}, 3.5);
  Stem(p, {{126, 130}, {118, 70}, {100, 14}}, 3.5);
  Leaf(p, {100, 14}, 52, 0.25);
  // Filled after the stems so that the fruit hides their lower ends. The highlights below are set
  // 14 left of and 14 above these centres, so they have to move with them.
  for (const Pt c : {Pt{50, 128}, Pt{124, 138}})
    p.Fill([=](cairo_t* cr) { kit::Ellipse(cr, c.x, c.y, 40, 36); },
           Skin(Hex(0x600818), Hex(0xc01838), Hex(0xff5a70), 12), 36);
  kit::Gloss(p.cr(), 36, 114, 10, 6, 0.7);
  kit::Gloss(p.cr(), 110, 124, 10, 6, 0.7);
}

void Pear(Pic& p) {
  p.Fill(
      [](cairo_t* cr) {
        cairo_move_to(cr, 72, 30);
        cairo_curve_to(cr, 100, 30, 96, 80, 120, 110);
        cairo_curve_to(cr, 150, 150, 120, 190, 72, 188);
        cairo_curve_to(cr, 24, 190, -6, 150, 24, 110);
        cairo_curve_to(cr, 48, 80, 44, 30, 72, 30);
        cairo_close_path(cr);
      },
      [](const Sample& s) {
        const Color c = Skin(Hex(0x6a8a10), Hex(0xc0d030), Hex(0xf8f080), 13)(s);
        // A pink blush centred on (48, 130), at most 0.35 strong and gone 40 away.
        return draw::Mix(c, Hex(0xf06080),
                         0.35 * draw::Smooth(40, 0, std::hypot(s.x - 48, s.y - 130)));
      },
      44);
  Stem(p, {{72, 34}, {70, 18}, {78, 6}}, 4);
  Leaf(p, {74, 20}, 40, -0.4);
}

void Orange(Pic& p) {
  p.Fill([](cairo_t* cr) { kit::Ellipse(cr, 88, 100, 80, 74); },
         Skin(Hex(0x904008), Hex(0xf08818), Hex(0xffc050), 14, 0.08), 70);
  Leaf(p, {90, 28}, 50, -0.3);
  Leaf(p, {88, 28}, 34, -2.6);
  kit::Ellipse(p.cr(), 88, 22, 5, 3);
  kit::Shade(p.cr(), Hex(0x4a6a10), 1);
}

void Grapes(Pic& p) {
  Stem(p, {{80, 40}, {84, 20}, {96, 6}}, 4);
  Leaf(p, {84, 22}, 54, 0.1, 0.5);
  const int rows[6] = {5, 5, 4, 3, 2, 1};
  for (int j = 5; j >= 0; --j)  // the lowest grapes first, the upper rows in front
    for (int i = 0; i < rows[j]; ++i) {
      // Centres each row on x = 80: five grapes span 24 to 136, a single one sits at 80. Steps of
      // 28 and 26 are smaller than a grape's 32 by 34, so the bunch has no gaps.
      const double x = 80 + (i - (rows[j] - 1) / 2.0) * 28, y = 58 + j * 26;
      p.Fill([=](cairo_t* cr) { kit::Ellipse(cr, x, y, 16, 17); },
             Skin(Hex(0x2a0a40), Hex(0x7030a0), Hex(0xc080f0), 15 + i + j * 5), 15, 1.3);
      // Painted inside the loop, so that a grape drawn later also covers the highlights of those
      // behind it.
      kit::Gloss(p.cr(), x - 6, y - 7, 4, 3, 0.6);
    }
}

struct FruitDef {
  DrawFn draw;
  int w, h;
};
// Indexed by fruit number less one, so the order of the rows is the numbering.
const FruitDef kFruit[5] = {{Strawberry, 160, 176},
                            {Cherries, 176, 176},
                            {Pear, 144, 192},
                            {Orange, 176, 176},
                            {Grapes, 160, 208}};

// Far pieces are drawn a size down inside their pictures and hazed towards the sky, so they
// stay smaller and dimmer than the enemies that fly in front of them.
void DrawFar(Pic& pic, DrawFn draw, double scale) {
  cairo_t* cr = pic.cr();
  cairo_save(cr);
  // Moves the centre to the origin, scales, and moves it back, so the piece shrinks towards the
  // middle. At 0.85 in a picture 256 wide, x = 20 lands at 128 - 108 * 0.85 = 36.2.
  cairo_translate(cr, pic.w() / 2.0, pic.h() / 2.0);
  cairo_scale(cr, scale, scale);
  cairo_translate(cr, -pic.w() / 2.0, -pic.h() / 2.0);
  draw(pic);
  // Undoes the scaling, so nothing done to the picture afterwards inherits it.
  cairo_restore(cr);
}

void GenFloaters(gen::Out& out) {
  const GPicture& ruins = Picture(::Pic::kRuin);
  for (int n = 1; n <= CountN(ruins); ++n) {
    // A count above 15 repeats the last entry instead of reading past the table: number 16 would
    // be drawn as Engine.
    const RuinDef& d = kRuins[std::min(n, 15) - 1];
    Pic pic(d.w, d.h);
    DrawFar(pic, d.draw, 0.85);
    cairo_surface_t* s = pic.Finish();
    // The haze works on the finished surface, so it tints all layers alike and has to come between
    // Finish and Write.
    Haze(s, Hex(0x202848), 0.32);
    Write(out, ruins, n, 1, s);
  }
  const GPicture& fruit = Picture(::Pic::kFruit);
  for (int n = 1; n <= CountN(fruit); ++n) {
    const FruitDef& d = kFruit[std::min(n, 5) - 1];
    Pic pic(d.w, d.h);
    // Fruit is drawn smaller than the ruins and hazed more strongly, towards a violet instead of a
    // blue.
    DrawFar(pic, d.draw, 0.78);
    cairo_surface_t* s = pic.Finish();
    Haze(s, Hex(0x2a0f3a), 0.38);
    Write(out, fruit, n, 1, s);
  }
}

}  // namespace

// The macro pastes the function's name into that of a static object, so it needs a bare
// identifier, without a namespace in front.
QEX_FAMILY("floaters", GenFloaters);

}  // namespace scen
