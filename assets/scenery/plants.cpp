// Plants: hanging vines, cacti, mushrooms, grass tufts. Every plant but the vine stands on its
// bottom-centre handle with its foot on the bottom edge (the vine hangs from its top-centre
// handle and swings about it).
//
// Numbering, by world:
//   vine      1-8 WILD-CLAY (leafy vines 64 to 320 px long; 7 and 8 in flower),
//             9-10 SNOW-CLAY (frosted, with icicles), 11-12 ODD-CLAY (liquorice bead strings)
//   cactus    CLAY-ROCK. Type 1 (strip of 32x32 cells): barrel, small armed cactus, prickly
//             pear, flowering ball. Type 2 (strip of 102x102 cells): big armed cactus, prickly
//             pear clump, barrel cluster, organ pipes. Type 3: cactus3-1 a single column
//             48x128, -2 with two arms 80x176, -3 with three arms 104x224, -4 organ pipes 72x160
//   mushroom  1-2 WILD-CLAY (red with white spots, brown flat cap), 3-5 ODD-CLAY (pink with teal
//             spots, teal cone, yellow bell); size 1 40x40, 2 72x72, 3 128x128
//   grass     1 WILD-CLAY green tuft 80x32, 2 CLAY-ROCK dry tuft 72x28
#include <algorithm>
#include <cmath>
#include <vector>

#include "../registry.h"
#include "plant_kit.h"

namespace scen {
namespace {

using plant::Pen;

// ---- vines ----

struct VineDef {
  int len;
  World world;
  bool flowers;
};
const VineDef kVines[12] = {{64, kWild, false},  {96, kWild, false},  {128, kWild, false},
                            {160, kWild, false}, {192, kWild, false}, {224, kWild, false},
                            {256, kWild, true},  {320, kWild, true},  {128, kSnow, false},
                            {224, kSnow, false}, {160, kOdd, false},  {256, kOdd, false}};
constexpr int kVineW = 40;

// The stem's centre line from the handle down, swaying a little.
std::vector<Pt> VineLine(const VineDef& v, uint32_t seed) {
  std::vector<Pt> pts;
  const int n = std::max(4, v.len / 24);
  for (int i = 0; i <= n; ++i) {
    const double t = double(i) / n;
    const double sway = 4 * std::sin(t * 5.2 + seed) * std::min(1.0, t * 4);
    pts.push_back({kVineW / 2.0 + sway, 1 + t * (v.len - 8)});
  }
  return pts;
}

void Vine(Pic& pic, const VineDef& v, uint32_t seed) {
  const std::vector<Pt> line = VineLine(v, seed);
  Pen pen{pic, 1};
  if (v.world == kOdd) {  // a liquorice string of beads
    pen.Stem(line, 2.5, 2.0, Hex(0x2a1030));
    for (size_t i = 1; i < line.size(); ++i) {
      const Color c = i % 2 ? Hex(0xf070b0) : Hex(0x40d0c0);
      pen.Fill([&](cairo_t* cr) { kit::Ellipse(cr, line[i].x, line[i].y, 7, 6); }, Lit(c, 0.3, 0.6),
               6);
    }
    return;
  }
  const bool frost = v.world == kSnow;
  pen.Stem(line, 5, 2.6, frost ? Hex(0x5a6a80) : Hex(0x2e5a22));
  draw::Rng rng(seed);
  for (size_t i = 1; i < line.size(); ++i) {
    const double side = i % 2 ? 1 : -1;
    const Pt at = line[i];
    for (int k = 0; k < 2; ++k) {
      const double s2 = k ? -side : side, y = at.y - 4 - k * 10;
      pen.Leaf({at.x, y}, 11 + rng.Uniform(-1, 3), s2 > 0 ? 0.5 : draw::kPi - 0.5,
               frost ? plant::Frosted() : plant::Leafy(seed + i));
    }
    if (v.flowers && i % 3 == 0) pen.Flower({at.x - side * 5, at.y + 2}, 5, Hex(0xff7aa0));
    if (frost && i % 2 == 0)
      pen.Fill(
          [&](cairo_t* cr) {
            kit::Poly(cr, {{at.x - 2.5, at.y}, {at.x + 2.5, at.y}, {at.x, at.y + 12}});
          },
          Ice(seed + i), 1.5, 0.9);
  }
}

// ---- cacti ----

// A cactus body: a column from its foot up to the top, with arms that bend up.
struct Arm {
  double y;     // where it leaves the trunk, from the foot up, 0..1 of the height
  double side;  // -1 left, 1 right
  double reach, rise;
};

void Column(Pen& pen, double x, double foot, double h, double r, const std::vector<Arm>& arms) {
  for (const Arm& a : arms) {  // out from the trunk, then up
    const double y0 = foot - h * a.y, ar = r * 0.72, x1 = x + a.side * (r + a.reach);
    pen.Fill(
        [=](cairo_t* cr) {
          Beams(cr, {{{x, y0}, {x1, y0}}, {{x1, y0}, {x1, y0 - a.rise}}}, 2 * ar);
        },
        plant::Cactus(x1, ar), ar * 0.8);
  }
  pen.Fill([=](cairo_t* cr) { kit::RoundRect(cr, x - r, foot - h, 2 * r, h + 2, r); },
           plant::Cactus(x, r), r * 0.8);
}

void Barrel(Pen& pen, double x, double foot, double rx, double ry, bool flower) {
  pen.Fill([=](cairo_t* cr) { kit::Ellipse(cr, x, foot - ry, rx, ry); }, plant::Cactus(x, rx),
           rx * 0.8);
  if (flower) pen.Flower({x, foot - 2 * ry + 1}, rx * 0.45, Hex(0xffcf40));
}

void Pads(Pen& pen, double x, double foot, double s, uint32_t seed) {
  draw::Rng rng(seed);
  const struct {
    double x, y, r, a;
  } pads[5] = {{0, -0.35, 0.36, 0},
               {-0.3, -0.75, 0.3, -0.5},
               {0.32, -0.72, 0.3, 0.5},
               {0.05, -1.05, 0.26, 0.1},
               {-0.5, -0.3, 0.24, -1.0}};
  for (const auto& p : pads) {
    pen.Fill(
        [=](cairo_t* cr) {
          cairo_save(cr);
          cairo_translate(cr, x + p.x * s, foot + p.y * s);
          cairo_rotate(cr, p.a);
          kit::Ellipse(cr, 0, 0, p.r * s * 0.75, p.r * s);
          cairo_restore(cr);
        },
        plant::Cactus(x + p.x * s, p.r * s * 0.75, false), p.r * s * 0.5);
    if (rng.Uniform(0, 1) < 0.5)
      pen.Flower({x + p.x * s, foot + (p.y - p.r) * s}, s * 0.07, Hex(0xff7aa0));
  }
}

void OrganPipes(Pen& pen, double x, double foot, double h, double r) {
  const double offs[5][2] = {{-2.2, 0.55}, {2.2, 0.6}, {-1.1, 0.85}, {1.1, 0.8}, {0, 1.0}};
  for (const auto& o : offs) Column(pen, x + o[0] * r, foot, h * o[1], r, {});
}

// Cactus frame f of a strip with cells of size s.
void CactusCell(Pen& pen, int f, double s) {
  const double x = s / 2, foot = s - 0.5;
  switch (f) {
    case 0:
      return Barrel(pen, x, foot, s * 0.3, s * 0.34, false);
    case 1:
      return Column(pen, x, foot, s * 0.9, s * 0.11,
                    {{0.35, -1, s * 0.14, s * 0.22}, {0.5, 1, s * 0.12, s * 0.2}});
    case 2:
      return Pads(pen, x, foot, s * 0.62, 31);
    default:
      Barrel(pen, x - s * 0.16, foot, s * 0.2, s * 0.22, true);
      return Barrel(pen, x + s * 0.18, foot, s * 0.24, s * 0.3, true);
  }
}

void BigCactusCell(Pen& pen, int f, double s) {
  const double x = s / 2, foot = s - 0.5;
  switch (f) {
    case 0:
      return Column(pen, x, foot, s * 0.94, s * 0.09,
                    {{0.32, -1, s * 0.12, s * 0.26}, {0.46, 1, s * 0.14, s * 0.3}});
    case 1:
      return Pads(pen, x, foot, s * 0.55, 32);
    case 2:
      Barrel(pen, x - s * 0.24, foot, s * 0.16, s * 0.2, true);
      Barrel(pen, x + s * 0.22, foot, s * 0.18, s * 0.24, false);
      return Barrel(pen, x, foot, s * 0.22, s * 0.3, true);
    default:
      return OrganPipes(pen, x, foot, s * 0.92, s * 0.07);
  }
}

void TallCactus(Pen& pen, int n, double w, double h) {
  const double x = w / 2, foot = h - 0.5;
  switch (n) {
    case 1:
      return Column(pen, x, foot, h - 2, w * 0.3, {});
    case 2:
      return Column(pen, x, foot, h - 2, w * 0.15,
                    {{0.4, -1, w * 0.16, h * 0.22}, {0.55, 1, w * 0.14, h * 0.18}});
    case 3:
      return Column(pen, x, foot, h - 2, w * 0.12,
                    {{0.3, -1, w * 0.2, h * 0.3},
                     {0.48, 1, w * 0.2, h * 0.26},
                     {0.66, -1, w * 0.1, h * 0.12}});
    default:
      return OrganPipes(pen, x, foot, h - 2, w * 0.1);
  }
}

// ---- mushrooms ----

struct Shroom {
  Color cap, spot, stalk;
  double capW, capH, stalkW, stalkH;  // in a 100 x 100 design, the foot at (50, 100)
  double bell;                        // 0 a flat cap .. 1 a tall cone
};
const Shroom kShrooms[5] = {
    {Hex(0xd02828), Hex(0xfff4e8), Hex(0xf0e8d0), 88, 40, 24, 58, 0.2},
    {Hex(0x8a5a30), Hex(0xc8a070), Hex(0xe8dcc0), 94, 30, 30, 52, 0.0},
    {Hex(0xf070b0), Hex(0x40d0c0), Hex(0xfff0f8), 84, 42, 22, 56, 0.3},
    {Hex(0x30b0a8), Hex(0xfff0a0), Hex(0xf0e0f8), 56, 56, 18, 42, 1.0},
    {Hex(0xf0d040), Hex(0xa070f0), Hex(0xfff8e0), 70, 50, 20, 54, 0.6},
};

void Mushroom(Pen& pen, const Shroom& m) {
  const double x = 50, foot = 100, top = foot - m.stalkH;
  pen.Fill(
      [=](cairo_t* cr) {
        cairo_move_to(cr, x - m.stalkW * 0.5, top);
        cairo_curve_to(cr, x - m.stalkW * 0.4, foot - 20, x - m.stalkW * 0.75, foot - 6,
                       x - m.stalkW * 0.7, foot);
        cairo_line_to(cr, x + m.stalkW * 0.7, foot);
        cairo_curve_to(cr, x + m.stalkW * 0.75, foot - 6, x + m.stalkW * 0.4, foot - 20,
                       x + m.stalkW * 0.5, top);
        cairo_close_path(cr);
      },
      Lit(m.stalk, 0.45, 0.4), m.stalkW * 0.4);
  const double cy = top + 6, hw = m.capW / 2;
  pen.Fill(
      [=](cairo_t* cr) {
        cairo_move_to(cr, x - hw, cy);
        cairo_curve_to(cr, x - hw, cy - m.capH * (0.6 + 0.6 * m.bell),
                       x - hw * (0.5 - 0.4 * m.bell), cy - m.capH, x, cy - m.capH);
        cairo_curve_to(cr, x + hw * (0.5 - 0.4 * m.bell), cy - m.capH, x + hw,
                       cy - m.capH * (0.6 + 0.6 * m.bell), x + hw, cy);
        cairo_curve_to(cr, x + hw * 0.5, cy + 6, x - hw * 0.5, cy + 6, x - hw, cy);
        cairo_close_path(cr);
      },
      [=](const Sample& s) {
        Color c = Ramp(
            {draw::Darker(m.cap, 0.35), draw::Darker(m.cap, 0.7), m.cap, draw::Lighter(m.cap, 0.5)},
            s.light);
        // Spots on a loose grid over the cap.
        const double gx = (s.x / pen.k - x) / 14, gy = (s.y / pen.k - cy) / 12;
        const double row = std::round(gy), shift = std::fmod(std::fabs(row), 2) * 0.5;
        const double fx = gx + shift - std::round(gx + shift), fy = gy - row;
        if (std::hypot(fx, fy) < 0.26)
          c = Ramp({draw::Darker(m.spot, 0.6), m.spot, draw::Lighter(m.spot, 0.5)}, s.light);
        return c;
      },
      std::min(m.capW, m.capH) * 0.5);
}

// ---- grass ----

void Grass(Pen& pen, double w, double h, Color dark, Color light, uint32_t seed) {
  draw::Rng rng(seed);
  cairo_t* cr = pen.pic.cr();
  for (int i = 0; i < 26; ++i) {  // blades from the back (dark) to the front (light)
    const double t = double(i) / 25, x = w * (0.1 + 0.8 * rng.Uniform(0, 1));
    const double lean = rng.Uniform(-0.6, 0.6) + (x - w / 2) / w, len = h * rng.Uniform(0.5, 0.98);
    const Color c = draw::Mix(draw::Darker(dark, 0.8), light, t);
    cairo_move_to(cr, x - 2.2, h);
    cairo_curve_to(cr, x - 1, h - len * 0.5, x + lean * len * 0.3, h - len * 0.8,
                   x + lean * len * 0.5, h - len);
    cairo_curve_to(cr, x + lean * len * 0.3 + 0.8, h - len * 0.75, x + 1.6, h - len * 0.4, x + 2.2,
                   h);
    cairo_close_path(cr);
    draw::Set(cr, c);
    cairo_fill_preserve(cr);
    draw::Set(cr, draw::Darker(c, 0.55));
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
  }
}

void GenPlants(gen::Out& out) {
  const GPicture& vines = Picture(::Pic::kVine);
  for (int n = 1; n <= CountN(vines); ++n) {
    const VineDef& v = kVines[std::min(n, 12) - 1];
    Pic pic(kVineW, v.len);
    Vine(pic, v, 800 + n);
    Write(out, vines, n, 1, pic.Finish());
  }

  for (const ::Pic handle : {::Pic::kCactus1, ::Pic::kCactus2}) {
    const GPicture& e = Picture(handle);
    const bool big = e.cellW > 64;
    std::vector<gen::Rgba> cells;
    for (int f = 0; f < e.frames; ++f) {
      Pic pic(e.cellW, e.cellH);
      Pen pen{pic, 1};
      big ? BigCactusCell(pen, f, e.cellW) : CactusCell(pen, f, e.cellW);
      cairo_surface_t* s = pic.Finish();
      cells.push_back(gen::FromSurface(s));
      cairo_surface_destroy(s);
    }
    out.Png(manifest::PathOf(e, 1, 1, 0), kit::Join(cells));
  }
  const GPicture& tall = Picture(::Pic::kCactus3);
  const int sizes[4][2] = {{48, 128}, {80, 176}, {104, 224}, {72, 160}};
  for (int n = 1; n <= CountN(tall); ++n) {
    const int* sz = sizes[std::min(n, 4) - 1];
    Pic pic(sz[0], sz[1]);
    Pen pen{pic, 1};
    TallCactus(pen, n, sz[0], sz[1]);
    Write(out, tall, n, 1, pic.Finish());
  }

  const GPicture& shrooms = Picture(::Pic::kMushroom);
  const int shroomSize[3] = {40, 72, 128};
  for (int n = 1; n <= CountN(shrooms); ++n)
    for (int m = 1; m <= CountM(shrooms); ++m) {
      const int size = shroomSize[std::min(m, 3) - 1];
      Pic pic(size, size);
      Pen pen{pic, size / 100.0};
      Mushroom(pen, kShrooms[std::min(n, 5) - 1]);
      Write(out, shrooms, n, m, pic.Finish());
    }

  const GPicture& grass = Picture(::Pic::kGrass);
  for (int n = 1; n <= CountN(grass); ++n) {
    const bool wild = n == 1;
    Pic pic(wild ? 80 : 72, wild ? 32 : 28);
    Pen pen{pic, 1};
    if (wild)
      Grass(pen, 80, 32, Hex(0x1f4a22), Hex(0x8ac850), 860);
    else
      Grass(pen, 72, 28, Hex(0x6a4424), Hex(0xf0c47a), 861);
    Write(out, grass, n, 1, pic.Finish());
  }
}

}  // namespace

QEX_FAMILY("plants", GenPlants);

}  // namespace scen
