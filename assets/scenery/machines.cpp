// Scenery with behaviour: lifts, spiked wheels, the geyser, the hut with its door, the vine
// gate, the gun rail and the top of its gun, the steam pipe, the barracks, the giant face, the
// chicken box with its lid, and the volcano with its lava.
//
// Numbering and worlds:
//   lift        128x36, top-centre handle, the deck on the top edge: 1 CLAY-ROCK riveted steel,
//               2 WILD-CLAY lashed logs, 3 SNOW-CLAY a slab of ice (the one that carries
//               nobody: the man slides on it), 4 ODD-CLAY an iced wafer
//   stickwheel  turning about their hubs, which the game fixes at (157, 150), (149, 164),
//               (88, 114) and (85, 99): each picture is twice its hub in size, so the hub is its
//               centre. 1 WILD-CLAY and 2 CLAY-ROCK big wooden wheels (they creak), 3 SNOW-CLAY
//               steel, 4 ODD-CLAY candy
//   geyser      CLAY-ROCK vent mound; the jet leaves 48 px above the foot
//   hut, door   WILD-CLAY log hut with a thatched roof; its door is in the right wall and
//               swings out towards the viewer (door cells 58x77, hinge at the cell's left edge,
//               0 ajar .. 2 wide open), drawn behind the hut from 40 px right of its centre
//   vinegate    WILD-CLAY bamboo gate lashed with vines
//   rail        SNOW-CLAY steel rail as wide as the view; railguntop the trolley that clamps
//               the rail gun onto it (the rail runs through its handle at (35, 28))
//   pipe        SNOW-CLAY steam pipe; frame 0 blows left, 1 right, from 25 px beside its centre
//               and 85 px up
//   barracks    SNOW-CLAY arched hut with its door just left of the centre
//   face        ODD-CLAY giant stone face looking right, its pursed mouth 250 px right of its
//               left edge and 100 px above its foot
//   chickenbox  ODD-CLAY box, frame 0 open end on the left, 1 on the right; its lid (16x44
//               cells) hangs from the box's top corner on that side: frame 0 from its top-right,
//               1 from its top-left
//   volcano     CLAY-ROCK, the crater 24 px left of the centre and 125 px up; volcanolava 1-4
//               the boiling lava column that rises out of it (drawn blended and again as light)
#include <algorithm>
#include <cmath>
#include <vector>

#include "../registry.h"
#include "scenery_kit.h"

namespace scen {
namespace {

// A path drawn in the coordinates of one cell, placed into cell `cell` of a strip and, when
// `mirror`, mirrored about the cell's middle (the light stays top-left).
PathFn InCell(const PathFn& path, int cell, double cellW, bool mirror) {
  return [=](cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, cell * cellW + (mirror ? cellW : 0), 0);
    if (mirror) cairo_scale(cr, -1, 1);
    path(cr);
    cairo_restore(cr);
  };
}

// Vector details (lines, bolts) drawn straight onto the picture in the same cell placement.
void InCellDraw(cairo_t* cr, int cell, double cellW, bool mirror,
                const std::function<void(cairo_t*)>& paint) {
  cairo_save(cr);
  cairo_translate(cr, cell * cellW + (mirror ? cellW : 0), 0);
  if (mirror) cairo_scale(cr, -1, 1);
  paint(cr);
  cairo_restore(cr);
}

void Bolt(cairo_t* cr, double x, double y, double r, Color c) {
  kit::Ellipse(cr, x, y, r, r);
  kit::Shade(cr, c, 0.7);
}

// A ring between two radii (the non-zero rule: the inner circle runs the other way).
void Ring(cairo_t* cr, double cx, double cy, double r0, double r1) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r1, 0, 2 * draw::kPi);
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, cx, cy, r0, 2 * draw::kPi, 0);
  cairo_close_path(cr);
}

WoodLook JungleWood(bool vertical, uint32_t seed) {
  WoodLook w;
  w.dark = Hex(0x3a2614), w.mid = Hex(0x6a4424), w.light = Hex(0xa07040);
  w.vertical = vertical, w.seed = seed;
  return w;
}

// ---- lifts ----

void SteelLift(Pic& pic) {
  const double w = pic.w(), h = pic.h();
  const Material steel = Metal(Hex(0x6a6a78), 11);
  pic.Fill(
      [=](cairo_t* cr) {  // the truss under the deck
        Beams(cr,
              {{{10, 8}, {w / 2 - 18, h - 4}},
               {{w - 10, 8}, {w / 2 + 18, h - 4}},
               {{w / 2 - 22, h - 4}, {w / 2 + 22, h - 4}},
               {{w / 2, 10}, {w / 2 - 18, h - 4}},
               {{w / 2, 10}, {w / 2 + 18, h - 4}}},
              4.5);
      },
      steel, 1.5, 1.1);
  pic.Fill([=](cairo_t* cr) { kit::RoundRect(cr, 0, 0, w, 13, 2.5); },
           [=](const Sample& s) {
             Color c = Metal(Hex(0x8a8a98), 12)(s);
             // A rust-red band with hazard marks along the deck's edge.
             if (s.y > 7.5) {
               c = Metal(Hex(0x8c3020), 13)(s);
               if (std::fmod(s.x + 200, 16.0) < 6) c = draw::Mix(c, Hex(0xffcf40), 0.8);
             }
             return c;
           },
           2.5, 1.2);
  cairo_t* cr = pic.cr();
  for (double x = 6; x < w; x += 19.3) Bolt(cr, x, 4, 1.2, Hex(0xc0c0d0));
  Bolt(cr, w / 2, h - 4, 2.4, Hex(0xa0a0b0));
}

void LogLift(Pic& pic) {
  const double w = pic.w(), h = pic.h();
  pic.Fill(
      [=](cairo_t* cr) {
        kit::Capsule(cr, {9, 15}, {w - 9, 15}, 6.5);
      },
      Wood(JungleWood(false, 21)), 4, 1.2);
  pic.Fill(
      [=](cairo_t* cr) {
        kit::Capsule(cr, {7, 6}, {w - 7, 6}, 6);
      },
      Wood(JungleWood(false, 22)), 4, 1.2);
  cairo_t* cr = pic.cr();
  for (double x : {18.0, w / 2, w - 18}) {  // rope lashings
    for (int k = 0; k < 3; ++k) {
      cairo_move_to(cr, x - 3 + 2.5 * k, 0.8), cairo_line_to(cr, x - 1 + 2.5 * k, 21);
      kit::Line(cr, Hex(0x2a1a0c), 2.2);
      cairo_move_to(cr, x - 3 + 2.5 * k, 0.8), cairo_line_to(cr, x - 1 + 2.5 * k, 21);
      kit::Line(cr, Hex(0xc0a060), 1.1);
    }
  }
  for (double x : {6.0, w - 6}) {  // sawn log ends
    kit::Ellipse(cr, x, 6, 3.6, 5);
    kit::Shade(cr, Hex(0xc09060), 0.8);
  }
  // Leaves hanging off the logs.
  draw::Rng rng(23);
  for (double x = 30; x < w - 20; x += 26) {
    const double len = rng.Uniform(8, 14);
    pic.Fill(
        [=](cairo_t* c) {
          cairo_move_to(c, x, 19);
          cairo_curve_to(c, x + 6, 21, x + 5, 19 + len, x + 1, 19 + len + 2);
          cairo_curve_to(c, x - 3, 19 + len, x - 4, 22, x, 19);
          cairo_close_path(c);
        },
        Lit(Hex(0x2e6b2a), 0.35, 0.5), 2, 0.9);
  }
  (void)h;
}

void IceLift(Pic& pic) {
  const double w = pic.w(), h = pic.h();
  pic.Fill(
      [=](cairo_t* cr) {
        cairo_move_to(cr, 1, 0);
        cairo_line_to(cr, w - 1, 0);
        cairo_line_to(cr, w - 3, 12);
        // A ragged underside with icicles.
        draw::Rng rng(31);
        for (double x = w - 8; x > 6; x -= 10) {
          const double len = rng.Uniform(5, h - 14);
          cairo_line_to(cr, x + 2, 13 + rng.Uniform(0, 2));
          cairo_line_to(cr, x - 1, 13 + len);
          cairo_line_to(cr, x - 4, 13 + rng.Uniform(0, 2));
        }
        cairo_line_to(cr, 3, 12);
        cairo_close_path(cr);
      },
      Ice(32), 3.5, 1.2);
  cairo_t* cr = pic.cr();
  cairo_move_to(cr, 6, 2.2), cairo_line_to(cr, w - 6, 2.2);  // the glassy top
  kit::Line(cr, Hex(0xffffff, 0.8), 1.2);
  for (double x : {24.0, 70.0, 101.0}) {  // cracks
    cairo_move_to(cr, x, 3), cairo_line_to(cr, x + 4, 7), cairo_line_to(cr, x + 1, 11);
    kit::Line(cr, Hex(0x4a6aa8, 0.7), 0.8);
  }
}

void WaferLift(Pic& pic) {
  const double w = pic.w(), h = pic.h();
  pic.Fill([=](cairo_t* cr) { kit::RoundRect(cr, 1, 4, w - 2, h - 12, 4); },
           [=](const Sample& s) {
             Color c = Lit(Hex(0xe0b060), 0.35, 0.45)(s);
             // The wafer's grid of little squares, and its cream layers.
             const double gx = std::fabs(std::fmod(s.x + s.y + 400, 8.0) - 4);
             const double gy = std::fabs(std::fmod(s.x - s.y + 400, 8.0) - 4);
             c = draw::Mix(c, draw::Darker(c, 0.72),
                           0.5 * draw::Smooth(1.2, 0.3, std::min(gx, gy)));
             if (std::fabs(s.y - 17) < 1.6) c = Hex(0xfff0d8);
             return c;
           },
           3, 1.2);
  pic.Fill(
      [=](cairo_t* cr) {  // pink icing poured over the top, running down in drips
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, w, 0);
        for (double x = w; x >= 0; x -= 2) {
          const double drip = std::pow(std::max(0.0, std::sin(x / 9.0 + 0.6)), 8);
          cairo_line_to(cr, x, 7 + 2 * std::sin(x / 3.1) * 0.3 + 9 * drip);
        }
        cairo_close_path(cr);
      },
      Lit(Hex(0xf0a0d0), 0.45, 0.55), 3, 1.1);
  cairo_t* cr = pic.cr();
  draw::Rng rng(41);
  for (int i = 0; i < 16; ++i) {  // sprinkles
    const double x = rng.Uniform(5, w - 5), y = rng.Uniform(1.5, 5);
    const double a = rng.Uniform(0, draw::kPi);
    cairo_move_to(cr, x - std::cos(a) * 1.6, y - std::sin(a) * 1.6);
    cairo_line_to(cr, x + std::cos(a) * 1.6, y + std::sin(a) * 1.6);
    kit::Line(cr, i % 3 == 0 ? Hex(0x40d0c0) : i % 3 == 1 ? Hex(0xfff0a0) : Hex(0x9060e0), 1.2);
  }
}

void GenLifts(gen::Out& out) {
  const GPicture& e = Picture(::Pic::kLift);
  void (*const painters[])(Pic&) = {SteelLift, LogLift, IceLift, WaferLift};
  for (int n = 1; n <= CountN(e); ++n) {
    Pic pic(128, 36);
    painters[std::min(n, 4) - 1](pic);
    Write(out, e, n, 1, pic.Finish());
  }
}

// ---- spiked wheels ----

struct WheelLook {
  int w, h;  // twice the hub
  int sticks;
  enum Stuff { kWood, kSteel, kCandy } stuff;
  Color stick, tip, rim, hub;
  uint32_t seed;
};
// The tips are what kills: bright steel against the dark earth of the first worlds, blood red
// against the snow, near black against the candy.
const WheelLook kWheels[4] = {
    {314, 300, 10, WheelLook::kWood, Hex(0x6a4424), Hex(0xeef2ff), Hex(0x3a2614), Hex(0x2e6b2a),
     51},
    {298, 328, 8, WheelLook::kWood, Hex(0x8c4a2a), Hex(0xeef2ff), Hex(0x5a2a1a), Hex(0x6a6a78), 52},
    {176, 228, 7, WheelLook::kSteel, Hex(0x6a8ab8), Hex(0xc02818), Hex(0x404858), Hex(0x60f0ff),
     53},
    {170, 198, 6, WheelLook::kCandy, Hex(0xf06090), Hex(0x3a1040), Hex(0x40d0c0), Hex(0x9060e0),
     54},
};

Material WheelStuff(const WheelLook& k, Color c, uint32_t seed) {
  switch (k.stuff) {
    case WheelLook::kWood: {
      WoodLook wl;
      wl.dark = draw::Darker(c, 0.55), wl.mid = c, wl.light = draw::Lighter(c, 0.35);
      wl.seed = seed;
      return Wood(wl);
    }
    case WheelLook::kSteel:
      return Metal(c, seed);
    default:  // candy stripes round the sticks
      return [c](const Sample& s) {
        const double band = std::fmod(s.x + s.y + 1000, 14.0);
        return Lit(band < 5 ? Hex(0xfff0f8) : c, 0.4, 0.55)(s);
      };
  }
}

void Stickwheel(Pic& pic, const WheelLook& k) {
  const double cx = k.w / 2.0, cy = k.h / 2.0;
  const double r = std::min(cx, cy);
  const double rim = r * 0.52, hub = r * 0.19, thick = std::max(8.0, r * 0.09);
  const double tipLen = r * 0.2;
  // The sticks reach the picture's edge where they point, long and short by turns.
  for (int i = 0; i < k.sticks; ++i) {
    const double a = 2 * draw::kPi * (i + 0.25) / k.sticks;
    const double ca = std::cos(a), sa = std::sin(a);
    const double edge = 1 / std::sqrt(std::pow(ca / (cx - 3), 2) + std::pow(sa / (cy - 3), 2));
    const double len = edge * (i % 2 ? 0.84 : 1.0);
    const Pt base{cx + ca * hub, cy + sa * hub},
        end{cx + ca * (len - tipLen), cy + sa * (len - tipLen)};
    pic.Fill([=](cairo_t* cr) { kit::Capsule(cr, base, end, thick / 2); },
             WheelStuff(k, k.stick, k.seed + i), thick * 0.45, 1.2);
    const Pt tip{cx + ca * len, cy + sa * len};
    const double px = -sa * thick * 0.75, py = ca * thick * 0.75;
    const Pt back{cx + ca * (len - tipLen * 1.15), cy + sa * (len - tipLen * 1.15)};
    pic.Fill(
        [=](cairo_t* cr) {
          kit::Poly(cr, {{back.x + px, back.y + py}, tip, {back.x - px, back.y - py}});
        },
        Metal(k.tip, k.seed + 20 + i), 2, 1.1);
  }
  pic.Fill([=](cairo_t* cr) { Ring(cr, cx, cy, rim - thick * 0.8, rim + thick * 0.8); },
           WheelStuff(k, k.rim, k.seed + 40), thick * 0.6, 1.3);
  pic.Fill(
      [=](cairo_t* cr) {
        std::vector<Seg> spokes;
        for (int i = 0; i < k.sticks; ++i) {
          const double a = 2 * draw::kPi * (i + 0.75) / k.sticks;
          spokes.push_back({{cx, cy}, {cx + std::cos(a) * rim, cy + std::sin(a) * rim}});
        }
        Beams(cr, spokes, thick * 0.7);
      },
      WheelStuff(k, k.rim, k.seed + 41), thick * 0.3, 1.1);
  pic.Fill([=](cairo_t* cr) { kit::Ellipse(cr, cx, cy, hub, hub); }, Metal(k.hub, k.seed + 42),
           hub * 0.5, 1.4);
  cairo_t* cr = pic.cr();
  Bolt(cr, cx, cy, hub * 0.35, draw::Lighter(k.hub, 0.3));
  for (int i = 0; i < 6; ++i) {
    const double a = 2 * draw::kPi * i / 6;
    Bolt(cr, cx + std::cos(a) * hub * 0.7, cy + std::sin(a) * hub * 0.7, hub * 0.1 + 0.6,
         Hex(0xc0c0d0));
  }
}

void GenStickwheels(gen::Out& out) {
  const GPicture& e = Picture(::Pic::kStickwheel);
  for (int n = 1; n <= CountN(e); ++n) {
    const WheelLook& k = kWheels[std::min(n, 4) - 1];
    Pic pic(k.w, k.h);
    Stickwheel(pic, k);
    Write(out, e, n, 1, pic.Finish());
  }
}

// ---- geyser ----

void Geyser(Pic& pic) {
  const double w = pic.w(), h = pic.h(), cx = w / 2, vent = h - 48;
  StoneLook stone = TerrainStone(kClay);
  stone.seed = 61, stone.strata = 0.5, stone.strataPx = 7;
  Relief r;
  r.bevel = 9, r.bump = 1.4, r.grain = 6, r.seed = 62, r.facets = 0.25, r.facetPx = 12;
  pic.Layer(
      [=](cairo_t* cr) {
        cairo_move_to(cr, 1, h);
        cairo_curve_to(cr, 12, h - 18, 30, vent + 6, cx - 17, vent - 1);
        cairo_curve_to(cr, cx - 8, vent + 3, cx + 8, vent + 3, cx + 16, vent - 2);
        cairo_curve_to(cr, cx + 32, vent + 8, w - 14, h - 16, w - 1, h);
        cairo_close_path(cr);
      },
      r, Stone(stone));
  cairo_t* cr = pic.cr();
  // Yellow mineral crust round the vent, and wet streaks where the water runs down.
  kit::Ellipse(cr, cx, vent + 1.5, 15, 4.5);
  kit::Shade(cr, Hex(0xe0a060), 1);
  kit::Ellipse(cr, cx, vent + 2, 10, 2.8);
  kit::Shade(cr, Hex(0x1b1030), 0.8);
  for (double dx : {-14.0, -5.0, 7.0, 15.0}) {
    cairo_move_to(cr, cx + dx * 0.7, vent + 5);
    cairo_curve_to(cr, cx + dx, vent + 14, cx + dx * 1.6, vent + 24, cx + dx * 2.2, h - 6);
    kit::Line(cr, Hex(0x3a1f5c, 0.35), 2);
    cairo_move_to(cr, cx + dx * 0.7, vent + 5);
    cairo_curve_to(cr, cx + dx, vent + 14, cx + dx * 1.6, vent + 24, cx + dx * 2.2, h - 6);
    kit::Line(cr, Hex(0xffcf40, 0.35), 0.8);
  }
}

// ---- hut and its door ----

// Dry palm thatch: straw streaks running down the slope, greener where it is fresh.
Color Thatch(const Sample& s) {
  const double streak = draw::Fbm(s.x / 2.2 + s.y * 0.9, s.y / 40, 3, 71);
  double t = 0.1 + 0.85 * std::pow(s.light, 1.2) + 0.35 * (streak - 0.5);
  Color c = Ramp({Hex(0x3a2614), Hex(0x7a5a28), Hex(0xb8944a), Hex(0xe0c878)}, t);
  const double green = draw::Smooth(0.55, 0.75, draw::Fbm(s.x / 30, s.y / 30, 2, 72));
  return draw::Mix(c, Ramp({Hex(0x1f4a22), Hex(0x2e6b2a), Hex(0x78b040)}, t), 0.45 * green);
}

void Hut(Pic& pic) {
  const double w = pic.w(), h = pic.h();
  const double wallL = 14, wallR = 144, wallTop = 70;
  pic.Fill([=](cairo_t* cr) { kit::RoundRect(cr, wallR - 6, h - 7, w - wallR + 4, 7, 1.5); },
           Wood(JungleWood(false, 73)), 2, 1.1);  // the step before the door
  pic.Fill([=](cairo_t* cr) { cairo_rectangle(cr, wallL, wallTop, wallR - wallL, h - wallTop); },
           [=](const Sample& s) {
             // Upright logs, each rounded.
             const double u = std::fmod(s.x - wallL + 100, 13.0) / 13.0;
             Sample round = s;
             round.light = std::clamp(s.light * (0.55 + 0.75 * std::sin(draw::kPi * u)), 0.0, 1.0);
             return WoodAt(JungleWood(true, 74), round);
           },
           3, 1.3);
  cairo_t* cr = pic.cr();
  // The window with its shutters and a warm glow inside.
  kit::RoundRect(cr, 48, 88, 34, 28, 2);
  kit::Flat(cr, Hex(0x1a0e08));
  kit::Ellipse(cr, 65, 108, 12, 7);
  kit::Flat(cr, Hex(0xf0c020, 0.35));
  for (double x : {65.0}) cairo_move_to(cr, x, 88), cairo_line_to(cr, x, 116);
  cairo_move_to(cr, 48, 101), cairo_line_to(cr, 82, 101);
  kit::Line(cr, Hex(0x6a4424), 2.4);
  pic.Fill(
      [=](cairo_t* c) {
        cairo_rectangle(c, 40, 86, 9, 32);
        cairo_rectangle(c, 81, 86, 9, 32);
      },
      Wood(JungleWood(true, 75)), 1.5, 1);
  // The war paint of the troops who live here.
  kit::Poly(cr, {{100, 92}, {116, 84}, {132, 92}, {116, 100}});
  kit::Shade(cr, Hex(0xc03020), 1);
  kit::Ellipse(cr, 116, 92, 3.5, 3.5);
  kit::Shade(cr, Hex(0xf0c020), 0.8);
  // The door post on the right wall, with its hinges.
  pic.Fill([=](cairo_t* c) { cairo_rectangle(c, wallR - 4, wallTop - 4, 7, h - 7 - wallTop + 4); },
           Wood(JungleWood(true, 76)), 2, 1.1);
  for (double y : {84.0, 128.0}) Bolt(cr, wallR - 0.5, y, 1.8, Hex(0x6a6a78));
  // The thatched roof, its eave reaching out over the door.
  Relief thatch;
  thatch.bevel = 7, thatch.bump = 1.2, thatch.grain = 3, thatch.seed = 77;
  pic.Layer(
      [=](cairo_t* c) {
        cairo_move_to(c, 0, 80);
        cairo_curve_to(c, 30, 50, 60, 16, 84, 3);
        cairo_curve_to(c, 120, 20, 170, 46, w, 62);
        // The ragged lower edge.
        for (double x = w; x >= 0; x -= 6) {
          const double base = 70 + (w - x) / w * 14;
          cairo_line_to(c, x, base + ((static_cast<int>(x / 6)) % 2 ? 4 : 0));
        }
        cairo_close_path(c);
      },
      thatch, Thatch, 1.4);
  // Bindings along the ridge.
  for (double t = 0.15; t < 1; t += 0.2) {
    const double x = 84 + (w - 84) * t, y = 3 + (62 - 3) * t;
    kit::Ellipse(cr, x, y + 3, 3, 2);
    kit::Shade(cr, Hex(0x6a4424), 0.8);
  }
}

// Door frame f: the door swung out from its hinge (the cell's left edge) by a quarter, a half
// and all the way; its free edge comes towards the viewer, so it shows a little taller.
void HutDoor(Pic& pic, const GPicture& e, int f) {
  const double cellW = e.cellW, h = e.cellH;
  const double open[3] = {0.38, 0.72, 1.0};
  const double width = 4 + 50 * open[f], grow = 2.5 * open[f];
  const double x0 = f * cellW + 3, x1 = f * cellW + width;
  pic.Fill(
      [=](cairo_t* cr) {
        kit::Poly(cr, {{x0, 4}, {x1, 4 - grow}, {x1, h - 1}, {x0, h - 1 - grow * 0.4}});
      },
      [=](const Sample& s) {
        Sample shaded = s;
        shaded.light *= 0.55 + 0.45 * open[f];  // turned away from the light while ajar
        Color c = WoodAt(JungleWood(true, 78), shaded);
        // Planks.
        const double plank = std::fmod((s.x - x0) / std::max(1.0, x1 - x0) * 4 + 8, 1.0);
        return draw::Mix(c, draw::Darker(c, 0.6),
                         draw::Smooth(0.08, 0.0, std::min(plank, 1 - plank)));
      },
      2, 1.2);
  cairo_t* cr = pic.cr();
  // The Z brace and the handle.
  cairo_move_to(cr, x0 + 2, 18), cairo_line_to(cr, x1 - 2, 18 - grow);
  cairo_line_to(cr, x0 + 2, h - 16), cairo_line_to(cr, x1 - 2, h - 16 - grow * 0.2);
  kit::Line(cr, Hex(0x2a1a0c), 3.2);
  cairo_move_to(cr, x0 + 2, 18), cairo_line_to(cr, x1 - 2, 18 - grow);
  cairo_line_to(cr, x0 + 2, h - 16), cairo_line_to(cr, x1 - 2, h - 16 - grow * 0.2);
  kit::Line(cr, Hex(0x8a5a30), 1.6);
  if (open[f] > 0.5) Bolt(cr, x1 - 6, h / 2, 2, Hex(0xf0c020));
}

// ---- vine gate ----

void Vinegate(Pic& pic) {
  const double w = pic.w(), h = pic.h();
  const double poles[4] = {9, 24, 40, 55};
  for (int i = 0; i < 4; ++i) {
    const double x = poles[i], top = 8 + (i % 2) * 9;
    pic.Fill(
        [=](cairo_t* cr) {
          kit::Poly(cr, {{x - 6, h}, {x - 6, top + 8}, {x, top - 6}, {x + 6, top + 8}, {x + 6, h}});
        },
        [=](const Sample& s) {
          // Bamboo: green, lighter between the nodes, a dark ring at each node.
          Color c = Lit(Hex(0x5a9a38), 0.3, 0.5)(s);
          const double node = std::fabs(std::fmod(s.y + i * 11 + 200, 34.0) - 17);
          c = draw::Mix(c, Hex(0x2e4a1a), draw::Smooth(15.5, 16.8, node));
          return draw::Mix(c, Hex(0xa8c050), 0.2 * draw::Smooth(6, 0, node));
        },
        3, 1.2);
  }
  // Two cross bars lashed on with vines.
  for (double y : {h * 0.3, h * 0.72}) {
    pic.Fill(
        [=](cairo_t* cr) {
          kit::Capsule(cr, {4, y}, {w - 4, y - 4}, 4.5);
        },
        Wood(JungleWood(false, 81)), 3, 1.1);
  }
  cairo_t* cr = pic.cr();
  // A vine winding up the gate, with leaves.
  std::vector<Pt> vine;
  for (double y = h - 2; y > 16; y -= 10) vine.push_back({w / 2 + 22 * std::sin(y / 21.0), y});
  OpenCurve(cr, vine);
  kit::Line(cr, Hex(0x14361a), 3.4);
  OpenCurve(cr, vine);
  kit::Line(cr, Hex(0x4a8a30), 1.8);
  for (size_t i = 1; i < vine.size(); i += 2) {
    const double side = (i / 2) % 2 ? 1 : -1;
    kit::Ellipse(cr, vine[i].x + side * 6, vine[i].y - 2, 6, 3.2);
    kit::Shade(cr, i % 4 == 1 ? Hex(0x2e6b2a) : Hex(0x78b040), 0.9);
  }
  kit::Ellipse(cr, vine[3].x + 4, vine[3].y, 3.2, 3.2);
  kit::Shade(cr, Hex(0xff7aa0), 0.8);  // a flower
}

// ---- rail and the gun's trolley ----

const Color kRailSteel = Hex(0x4a5f96);

void Rail(Pic& pic) {
  const double w = pic.w();
  Relief r;
  r.bevel = 2, r.open = kOpenLeft | kOpenRight;
  pic.Layer([=](cairo_t* cr) { cairo_rectangle(cr, -1, 8, w + 2, 8); }, r, Metal(kRailSteel, 91),
            1.1);
  pic.Layer([=](cairo_t* cr) { cairo_rectangle(cr, -1, 2, w + 2, 6); }, r, Metal(Hex(0x7e98c8), 92),
            1.1);
  pic.Layer([=](cairo_t* cr) { cairo_rectangle(cr, -1, 16, w + 2, 6); }, r,
            Metal(Hex(0x6a8ab8), 93), 1.1);
  cairo_t* cr = pic.cr();
  for (double x = 16; x < w; x += 32) Bolt(cr, x, 12, 1.5, Hex(0xb8d0f0));
  // Frost along the top and a few icicles under the bottom flange.
  cairo_move_to(cr, 0, 2.6), cairo_line_to(cr, w, 2.6);
  kit::Line(cr, Hex(0xe8f0ff, 0.9), 1.4);
  for (double x = 40; x < w; x += 73) {
    kit::Poly(cr, {{x - 2, 21}, {x + 2, 21}, {x, 23.8}});
    kit::Flat(cr, Hex(0xe8f0ff, 0.9));
  }
}

void RailGunTop(Pic& pic) {
  const double w = pic.w();  // the rail runs across at 16..40
  const Material housing = Metal(Hex(0x404858), 95);
  pic.Fill(
      [=](cairo_t* cr) {  // the clamps that reach round the rail
        kit::RoundRect(cr, 4, 8, 7, 34, 2);
        kit::RoundRect(cr, w - 11, 8, 7, 34, 2);
      },
      housing, 2, 1.1);
  for (double x : {21.0, w - 21}) {
    pic.Fill([=](cairo_t* cr) { kit::Ellipse(cr, x, 11, 7, 7); }, Metal(Hex(0x9aa0b4), 96), 3, 1.1);
  }
  pic.Fill([=](cairo_t* cr) { kit::RoundRect(cr, 8, 1, w - 16, 10, 4); },
           [=](const Sample& s) {
             Color c = Metal(Hex(0x404858), 97)(s);
             if (std::fabs(s.y - 6) < 1.5) c = Metal(Hex(0xd06030), 98)(s);
             return c;
           },
           2.5, 1.2);
  cairo_t* cr = pic.cr();
  for (double x : {21.0, w - 21}) Bolt(cr, x, 11, 2, Hex(0x404858));
  kit::Ellipse(cr, w / 2, 3.5, 2.4, 2.4);
  kit::Shade(cr, Hex(0x60f0ff), 0.7);
}

// ---- steam pipe ----

void Pipe(Pic& pic, const GPicture& e, int f) {
  const double cw = e.cellW, h = e.cellH;
  const bool mirror = f == 1;  // frame 0 blows left
  const Material steel = Metal(Hex(0x7e8aa0), 101);
  const double px = 50, r = 11;  // the upright pipe's centre line and radius
  const double bendX = 28, bendY = 40;
  auto cell = [&](const PathFn& p) { return InCell(p, f, cw, mirror); };
  pic.Fill(cell([=](cairo_t* cr) {
             cairo_rectangle(cr, px - r, bendY, 2 * r, h - bendY);
             // The elbow: a quarter ring round (bendX, bendY), then the run to the nozzle.
             cairo_new_sub_path(cr);
             cairo_arc(cr, bendX, bendY, px + r - bendX, -draw::kPi / 2, 0);
             cairo_arc_negative(cr, bendX, bendY, px - r - bendX, 0, -draw::kPi / 2);
             cairo_close_path(cr);
             cairo_rectangle(cr, 19, bendY - (px + r - bendX), bendX - 19 + 0.5, 2 * r);
           }),
           steel, 6, 1.3);
  pic.Fill(cell([=](cairo_t* cr) {  // the nozzle, the flanges and the foot
             kit::RoundRect(cr, 8, 4, 13, 28, 3);
             kit::RoundRect(cr, px - r - 3, 56, 2 * r + 6, 6, 2);
             kit::RoundRect(cr, px - r - 8, h - 8, 2 * r + 16, 8, 2);
           }),
           Metal(Hex(0x5a6074), 102), 2, 1.2);
  cairo_t* cr = pic.cr();
  InCellDraw(cr, f, cw, mirror, [&](cairo_t* c) {
    for (double x = px - r - 5; x <= px + r + 5; x += (2 * r + 10) / 3)
      Bolt(c, x, h - 4, 1.3, Hex(0xb8d0f0));
    // The red valve wheel on the front of the pipe.
    Ring(c, px, 78, 5.5, 8.5);
    kit::Shade(c, Hex(0xd06030), 1);
    cairo_move_to(c, px - 6, 78), cairo_line_to(c, px + 6, 78);
    cairo_move_to(c, px, 72), cairo_line_to(c, px, 84);
    kit::Line(c, Hex(0x8a3018), 1.6);
    Bolt(c, px, 78, 2, Hex(0xd06030));
    // The dark mouth of the nozzle, and snow on top of the elbow.
    kit::RoundRect(c, 8.5, 10, 3.5, 16, 1.5);
    kit::Flat(c, Hex(0x0e1430));
    cairo_move_to(c, 14, 6.5);
    cairo_curve_to(c, 26, 3.5, 44, 9, px + r - 1, bendY - 4);
    kit::Line(c, Hex(0xe8f0ff), 2.6);
  });
}

// ---- barracks ----

void Barracks(Pic& pic) {
  const double w = pic.w(), h = pic.h(), cx = w / 2;
  pic.Fill([=](cairo_t* cr) { cairo_rectangle(cr, 2, h - 12, w - 4, 12); },
           Masonry(TerrainStone(kSnow), 24, 6), 2, 1.1);  // the foundation
  pic.Fill(
      [=](cairo_t* cr) {  // the corrugated arch
        cairo_move_to(cr, 10, h - 11);
        cairo_curve_to(cr, 10, 20, w - 10, 20, w - 10, h - 11);
        cairo_close_path(cr);
      },
      [=](const Sample& s) {
        Color c = Metal(Hex(0x6a8ab8), 111)(s);
        const double rib = std::fabs(std::fmod(s.x + 300, 12.0) - 6) / 6;
        return draw::Mix(draw::Darker(c, 0.75), draw::Lighter(c, 0.15), rib);
      },
      16, 1.4);
  cairo_t* cr = pic.cr();
  // Windows warm with the stove inside, either side of the door.
  for (double x : {44.0, 86.0, 182.0, 224.0}) {
    kit::RoundRect(cr, x, 76, 22, 18, 3);
    kit::Shade(cr, Hex(0x404858), 1.2);
    kit::RoundRect(cr, x + 3, 79, 16, 12, 2);
    kit::Flat(cr, Hex(0xffcf40));
    cairo_move_to(cr, x + 11, 79), cairo_line_to(cr, x + 11, 91);
    kit::Line(cr, Hex(0x404858), 1.4);
  }
  // The door, just left of the middle, open on a dark room, under a sign.
  const double door = cx - 10;
  pic.Fill([=](cairo_t* c) { kit::RoundRect(c, door - 21, 84, 42, h - 12 - 84 + 2, 4); },
           Metal(Hex(0x404858), 112), 2, 1.2);
  kit::RoundRect(cr, door - 15, 90, 30, h - 12 - 90, 3);
  kit::Flat(cr, Hex(0x0e1430));
  kit::RoundRect(cr, door - 24, 64, 48, 13, 2);
  kit::Shade(cr, Hex(0xd06030), 1);
  for (int i = 0; i < 5; ++i) Bolt(cr, door - 16 + i * 8, 70.5, 1.6, Hex(0xfff0d8));
  // Snow lying on the arch, lumpy along its lower edge, and an aerial.
  pic.Fill(
      [=](cairo_t* c) {
        const int n = 40;
        std::vector<Pt> top, under;
        for (int i = 0; i <= n; ++i) {
          const double t = 0.12 + 0.76 * i / n;
          const double x = 10 + (w - 20) * t;
          // The arch's height at t (its Bezier, x nearly linear in t over the middle).
          const double u = 1 - t;
          const double y =
              u * u * u * (h - 11) + 3 * u * u * t * 20 + 3 * u * t * t * 20 + t * t * t * (h - 11);
          top.push_back({x, y - 2});
          under.push_back(
              {x, y + 7 + 4 * std::fabs(std::sin(i * 1.7)) * std::sin(draw::kPi * i / n)});
        }
        cairo_move_to(c, top[0].x, top[0].y);
        for (const Pt& p : top) cairo_line_to(c, p.x, p.y);
        for (auto it = under.rbegin(); it != under.rend(); ++it) cairo_line_to(c, it->x, it->y);
        cairo_close_path(c);
      },
      Lit(Hex(0xe8f0ff), 0.7, 0.5), 3, 1.1);
  pic.Fill([=](cairo_t* c) { cairo_rectangle(c, w * 0.7, 8, 2.5, 36); }, Metal(Hex(0x404858), 113),
           1, 0.8);
  kit::Ellipse(cr, w * 0.7 + 1.25, 8, 2.6, 2.6);
  kit::Shade(cr, Hex(0x60f0ff), 0.7);
}

// ---- giant face ----

void Face(Pic& pic) {
  const double h = pic.h();
  const double mx = 250, my = h - 100;  // the pursed mouth
  StoneLook stone = TerrainStone(kOdd);
  stone.seed = 121, stone.mottle = 0.18, stone.lift = 0.06;
  // Teal hair in waves behind the head, falling to the ground.
  Relief hairRelief;
  hairRelief.bevel = 14, hairRelief.bump = 1.2, hairRelief.grain = 6, hairRelief.seed = 123;
  pic.Layer(
      [=](cairo_t* cr) {
        const int n = 36;
        for (int i = 0; i <= n; ++i) {  // the back edge, scalloped into locks
          const double t = double(i) / n, a = draw::kPi * (0.62 + 0.85 * t);
          const double rr = 1 + 0.09 * std::fabs(std::sin(t * draw::kPi * 6));
          const double x = std::max(1.0, 150 + std::cos(a) * 146 * rr);
          const double y = std::max(1.0, 128 + std::sin(a) * 124 * rr);
          if (i == 0)
            cairo_move_to(cr, x, y);
          else
            cairo_line_to(cr, x, y);
        }
        cairo_line_to(cr, 200, 40);
        cairo_line_to(cr, 150, 220);
        cairo_close_path(cr);
      },
      hairRelief,
      [](const Sample& s) {
        Color c = Lit(Hex(0x40d0c0), 0.3, 0.55)(s);
        const double wave = std::sin(std::hypot(s.x - 150, s.y - 128) / 7.0 + s.y / 30.0);
        return draw::Mix(c, Hex(0x1e7a74), 0.35 * draw::Smooth(0.6, 1, wave));
      });
  Relief r;
  r.bevel = 30, r.bump = 1.2, r.grain = 12, r.seed = 122;
  pic.Layer(
      [=](cairo_t* cr) {
        // The head in profile looking right: crown, brow, nose, pursed lips, chin, neck.
        cairo_move_to(cr, 90, h);
        cairo_curve_to(cr, 84, 200, 60, 120, 110, 50);
        cairo_curve_to(cr, 140, 14, 210, 10, 240, 40);
        cairo_curve_to(cr, 254, 56, 254, 72, 258, 84);     // the brow
        cairo_curve_to(cr, 270, 100, 292, 122, 290, 136);  // down the nose
        cairo_curve_to(cr, 288, 146, 272, 150, 264, my - 15);
        cairo_curve_to(cr, 282, my - 14, 284, my + 12, 264, my + 15);  // the pursed lips
        cairo_curve_to(cr, 266, my + 32, 262, 230, 238, 238);          // the chin
        cairo_curve_to(cr, 222, 244, 214, 262, 218, h);
        cairo_close_path(cr);
      },
      r, Stone(stone));
  cairo_t* cr = pic.cr();
  // The puffed cheek, soft, with a blush.
  Relief cheek;
  cheek.bevel = 30, cheek.flat = 0.6;
  pic.Layer([=](cairo_t* c) { kit::Ellipse(c, 212, 168, 34, 30); }, cheek, Stone(stone), 0);
  kit::Ellipse(cr, 218, 160, 16, 8);
  kit::Flat(cr, Hex(0xff80b0, 0.3));
  // The eye squeezed shut, the brow raised over it, and a line of effort on the forehead.
  cairo_arc(cr, 222, 98, 15, 0.1 * draw::kPi, 0.85 * draw::kPi);
  kit::Line(cr, Hex(0x3a1450), 3);
  for (int i = 0; i < 3; ++i) {
    const double a = 0.3 + i * 0.25;
    cairo_move_to(cr, 222 + std::cos(a) * 15, 98 + std::sin(a) * 15);
    cairo_line_to(cr, 222 + std::cos(a) * 20, 98 + std::sin(a) * 20);
    kit::Line(cr, Hex(0x3a1450), 1.4);
  }
  cairo_move_to(cr, 200, 76), cairo_curve_to(cr, 214, 66, 234, 66, 248, 78);
  kit::Line(cr, Hex(0x6a2a7a), 5);
  cairo_move_to(cr, 196, 52), cairo_curve_to(cr, 212, 46, 228, 46, 240, 52);
  kit::Line(cr, Hex(0xc060a8), 2);
  // The lips, pursed into a ring round the dark mouth.
  pic.Fill([=](cairo_t* c) { Ring(c, mx + 12, my, 6, 14); }, Lit(Hex(0xf06090), 0.4, 0.55), 5, 1.2);
  kit::Ellipse(cr, mx + 12, my, 6, 6.5);
  kit::Flat(cr, Hex(0x2a0f3a));
  // The nostril and the ear.
  kit::Ellipse(cr, 274, 136, 6, 3);
  kit::Flat(cr, Hex(0x3a1450, 0.8));
  pic.Fill(
      [=](cairo_t* c) {
        cairo_move_to(c, 140, 120);
        cairo_curve_to(c, 118, 110, 112, 168, 136, 170);
        cairo_curve_to(c, 146, 170, 150, 150, 140, 120);
        cairo_close_path(c);
      },
      Stone(stone), 8, 1.2);
  cairo_move_to(cr, 138, 130), cairo_curve_to(cr, 126, 134, 128, 158, 138, 160);
  kit::Line(cr, Hex(0x6a2a7a), 2);
}

// ---- chicken box and lid ----

void Chickenbox(Pic& pic, const GPicture& e, int f) {
  const double cw = e.cellW, h = e.cellH;
  const bool mirror = f == 1;  // frame 0 opens on the left
  auto cell = [&](const PathFn& p) { return InCell(p, f, cw, mirror); };
  pic.Fill(
      cell([=](cairo_t* cr) { kit::RoundRect(cr, 3, 3, cw - 5, h - 4, 3); }),
      [=](const Sample& s) {
        Color c = Lit(Hex(0xf0a0d0), 0.4, 0.5)(s);
        const double plank = std::fabs(std::fmod(s.y + 100, 10.0) - 5);
        return draw::Mix(c, draw::Darker(c, 0.7), draw::Smooth(4.3, 5, plank));
      },
      3, 1.2);
  pic.Fill(cell([=](cairo_t* cr) {  // white trim round the edges
             kit::RoundRect(cr, 3, 3, cw - 5, 5, 2);
             kit::RoundRect(cr, 3, h - 6, cw - 5, 5, 2);
             kit::RoundRect(cr, cw - 8, 3, 6, h - 4, 2);
           }),
           Lit(Hex(0xfff0f8), 0.55, 0.4), 1.5, 1);
  cairo_t* cr = pic.cr();
  InCellDraw(cr, f, cw, mirror, [&](cairo_t* c) {
    // The open end under the lid, with straw, and air holes and a painted egg on the side.
    cairo_rectangle(c, 3.5, 6, 6, h - 11);
    kit::Flat(c, Hex(0x2a0f3a));
    for (int i = 0; i < 4; ++i) {
      cairo_move_to(c, 4, h - 8 - i * 2), cairo_line_to(c, 9, h - 10 - i * 3 + (i % 2) * 4);
      kit::Line(c, Hex(0xfff0a0), 0.9);
    }
    for (double x : {22.0, 32.0, 42.0}) {
      kit::Ellipse(c, x, 12, 1.8, 1.8);
      kit::Flat(c, Hex(0x3a1450));
    }
    kit::Ellipse(c, 34, 27, 6, 7.5);
    kit::Shade(c, Hex(0xfff0a0), 1);
    kit::Ellipse(c, 34, 19, 2.2, 1.6);
    kit::Shade(c, Hex(0xf06090), 0.6);
  });
}

void ChickenboxLid(Pic& pic, const GPicture& e, int f) {
  const double cw = e.cellW, h = e.cellH;
  const bool mirror = f == 1;  // frame 0 hangs from its top-right
  pic.Fill(
      InCell([=](cairo_t* cr) { kit::RoundRect(cr, 1, 0.5, cw - 2, h - 1, 2.5); }, f, cw, mirror),
      [=](const Sample& s) {
        Color c = Lit(Hex(0x40d0c0), 0.35, 0.5)(s);
        const double plank = std::fabs(std::fmod(s.y + 100, 11.0) - 5.5);
        return draw::Mix(c, draw::Darker(c, 0.7), draw::Smooth(4.8, 5.5, plank));
      },
      2.5, 1.2);
  InCellDraw(pic.cr(), f, cw, mirror, [&](cairo_t* c) {
    Bolt(c, cw - 3.5, 3.5, 1.6, Hex(0xfff0a0));  // the hinge
    Bolt(c, 5, h / 2, 1.8, Hex(0xf06090));       // the knob
  });
}

// ---- volcano and its lava ----

void Volcano(Pic& pic) {
  const double w = pic.w(), h = pic.h();
  const double crater = w / 2 - 24, top = h - 125;
  StoneLook stone = TerrainStone(kClay);
  stone.seed = 131, stone.strata = 0.35, stone.strataTilt = 0.2, stone.lift = -0.08;
  Relief r;
  r.bevel = 16, r.bump = 2, r.grain = 9, r.seed = 132, r.facets = 0.3, r.facetPx = 20;
  pic.Layer(
      [=](cairo_t* cr) {
        cairo_move_to(cr, 0, h);
        cairo_curve_to(cr, 40, h - 20, crater - 60, top + 50, crater - 26, top);
        cairo_curve_to(cr, crater - 10, top + 8, crater + 10, top + 8, crater + 24, top + 2);
        cairo_curve_to(cr, crater + 60, top + 40, w - 50, h - 24, w, h);
        cairo_close_path(cr);
      },
      r,
      [=](const Sample& s) {
        Color c = StoneAt(stone, s);
        // Dark basalt near the top, where old lava set.
        return draw::Mix(c, Ramp({Hex(0x1b1030), Hex(0x3a1f5c), Hex(0x5a2a1a)}, s.light),
                         0.55 * draw::Smooth(top + 70, top + 10, s.y));
      });
  cairo_t* cr = pic.cr();
  // Glowing cracks and set lava streaks running down from the crater.
  draw::Rng rng(133);
  for (int i = 0; i < 5; ++i) {
    const double sx = crater + rng.Uniform(-18, 18), dir = sx < crater ? -1 : 1;
    const double len = rng.Uniform(30, 70);
    std::vector<Pt> line;
    for (int k = 0; k <= 6; ++k) {
      const double t = k / 6.0;
      line.push_back({sx + dir * t * len * 0.9 + rng.Uniform(-2, 2), top + 8 + t * len});
    }
    OpenCurve(cr, line);
    kit::Line(cr, Hex(0x8c3020, 0.9), 2.6);
    OpenCurve(cr, line);
    kit::Line(cr, Hex(0xffcf40, 0.85), 0.9);
  }
  // The mouth of the crater.
  kit::Ellipse(cr, crater, top + 5, 20, 3.5);
  kit::Shade(cr, Hex(0x8c3020), 0.8);
  kit::Ellipse(cr, crater, top + 5.5, 14, 2);
  kit::Flat(cr, Hex(0xffcf40));
}

// The lava column, boiling over at the top: frame n moves the flow down and the blobs round.
cairo_surface_t* Lava(int w, int h, int n) {
  const double cx = w / 2.0, phase = n * draw::kPi / 2;
  struct Blob {
    double x, y, r;
  };
  std::vector<Blob> blobs;
  for (int i = 0; i < 5; ++i) {
    const double a = phase + i * 1.3;
    blobs.push_back({cx + 12 * std::sin(a), 10 + 6 * i * 0.6 + 4 * std::cos(a * 1.3),
                     7 + 2.5 * std::sin(a + 1)});
  }
  return draw::PaintPixels(
      w, h,
      [=](double x, double y) {
        // Distance inside the column (its edges wave with the frame) or inside a blob.
        const double half = 15 + 2 * std::sin(y / 9 + phase);
        double inside = y > 20 ? half - std::fabs(x - cx) : -1;
        for (const Blob& b : blobs) inside = std::max(inside, b.r - std::hypot(x - b.x, y - b.y));
        if (inside <= 0) return Color{0, 0, 0, 0};
        const double flow = draw::Fbm(x / 7, (y - n * 7) / 11, 3, 141);
        const double heat = std::clamp(inside / 12 + 0.35 * (flow - 0.5), 0.0, 1.0);
        Color c =
            Ramp({Hex(0x6a1008), Hex(0xc03018), Hex(0xff7020), Hex(0xffcf40), Hex(0xfff0b0)}, heat);
        c.a = std::min(1.0, inside * 1.5);
        return c;
      },
      2);
}

// The single pictures with their sizes, and the strips (sized by the manifest's cells), each
// with its painter.
struct Single {
  ::Pic handle;
  int w, h;
  void (*paint)(Pic&);
};
const Single kSingles[] = {
    {::Pic::kGeyser, 128, 56, Geyser},        {::Pic::kHut, 200, 150, Hut},
    {::Pic::kVinegate, 64, 240, Vinegate},    {::Pic::kRail, 640, 24, Rail},
    {::Pic::kRailguntop, 70, 44, RailGunTop}, {::Pic::kBarracks, 288, 150, Barracks},
    {::Pic::kFace, 300, 280, Face},           {::Pic::kVolcano, 320, 140, Volcano},
};
struct Strip {
  ::Pic handle;
  void (*paint)(Pic&, const GPicture& cells, int frame);  // given the manifest's cell size
};
const Strip kStrips[] = {{::Pic::kHutdoor, HutDoor},
                         {::Pic::kPipe, Pipe},
                         {::Pic::kChickenbox, Chickenbox},
                         {::Pic::kChickenboxlid, ChickenboxLid}};

void GenMachines(gen::Out& out) {
  GenLifts(out);
  GenStickwheels(out);
  for (const Single& one : kSingles) {
    Pic pic(one.w, one.h);
    one.paint(pic);
    Write(out, Picture(one.handle), 1, 1, pic.Finish());
  }
  for (const Strip& strip : kStrips) {
    const GPicture& e = Picture(strip.handle);
    Pic pic(e.cellW * e.frames, e.cellH);
    for (int f = 0; f < e.frames; ++f) strip.paint(pic, e, f);
    Write(out, e, 1, 1, pic.Finish());
  }
  const GPicture& lava = Picture(::Pic::kVolcanolava);
  for (int n = 1; n <= CountN(lava); ++n) Write(out, lava, n, 1, Lava(48, 112, n - 1));
}

}  // namespace

QEX_FAMILY("machines", GenMachines);

}  // namespace scen
