// Things built on the planet surfaces: igloos, crates and the tower. All stand on their
// bottom-centre handle with a flat foot on the bottom edge; crates 1 to 3 have flat tops, so
// they stack (place the next one the crate's height higher; the gift box has its bow on top).
//
// Numbering, by world:
//   igloo  SNOW-CLAY: 1 a small dome 96x56, 2 a large dome with an entrance tunnel 160x88
//   crate  1 CLAY-ROCK riveted supply crate, 2 WILD-CLAY wooden crate, 3 SNOW-CLAY frozen crate,
//          4 ODD-CLAY gift box; variant 1 small 40x40, variant 2 large 64x64
//   tower  CLAY-ROCK: a brick watchtower with a lit lantern room and a beacon mast, 96x320
#include <algorithm>
#include <cmath>
#include <vector>

#include "../registry.h"
#include "scenery_kit.h"

namespace scen {
namespace {

// ---- igloos ----

// Snow blocks laid in rings around a dome centred at (cx, foot): courses get lower towards
// the top, the joints are blue.
Material SnowBlocks(double cx, double foot, double rx, double ry) {
  return [=](const Sample& s) {
    const double v = std::clamp((foot - s.y) / ry, 0.0, 1.0);
    const double ang = std::asin(v);  // height on the dome as an angle
    const double course = ang / (draw::kPi / 2) * 5;
    const int row = static_cast<int>(course);
    const double u =
        (s.x - cx) / (rx * std::max(0.15, std::cos(ang))) * (3.4 - 0.55 * row) + (row % 2) * 0.5;
    const double fy = course - row, fx = u - std::floor(u);
    Color c = Ramp({Hex(0x6a8ab8), Hex(0xb8d0f0), Hex(0xe8f0ff), Hex(0xffffff)}, s.light);
    c = draw::Mix(c, Hex(0xa8c0e8), 0.25 * draw::Noise(row + 0.5, std::floor(u) + 0.5, 3));
    const double joint = std::max(draw::Smooth(0.12, 0.0, std::min(fy, 1 - fy)),
                                  draw::Smooth(0.06, 0.0, std::min(fx, 1 - fx)) * (v < 0.97));
    return draw::Mix(c, Hex(0x7a9ac8), 0.7 * joint);
  };
}

void Igloo(Pic& pic, bool big) {
  const double w = pic.w(), h = pic.h(), cx = big ? w * 0.6 : w / 2,
               rx = big ? w * 0.37 : w / 2 - 2;
  const double ry = h - 3, foot = h;
  if (big) {  // the entrance tunnel on the left, its doorway dark
    pic.Fill([=](cairo_t* cr) { kit::RoundRect(cr, 4, foot - 36, 52, 38, 16); },
             SnowBlocks(30, foot, 26, 36), 8);
    pic.Fill(
        [=](cairo_t* cr) {
          cairo_move_to(cr, 12, foot);
          cairo_curve_to(cr, 12, foot - 30, 34, foot - 30, 34, foot);
          cairo_close_path(cr);
        },
        Lit(Hex(0x1a2040), 0.6, 0.2), 3, 1);
  }
  pic.Fill(
      [=](cairo_t* cr) {
        cairo_move_to(cr, cx - rx, foot);
        cairo_curve_to(cr, cx - rx, foot - ry * 1.33, cx + rx, foot - ry * 1.33, cx + rx, foot);
        cairo_close_path(cr);
      },
      SnowBlocks(cx, foot, rx, ry), rx * 0.45);
  if (!big) {  // a small door
    pic.Fill(
        [=](cairo_t* cr) {
          cairo_move_to(cr, cx - 11, foot);
          cairo_curve_to(cr, cx - 11, foot - 26, cx + 11, foot - 26, cx + 11, foot);
          cairo_close_path(cr);
        },
        Lit(Hex(0x1a2040), 0.6, 0.2), 3, 1);
  }
}

// ---- crates ----

// The crate's face from (0, 0) to (s, s): a frame, the infill and the crate's markings.
void Riveted(Pic& pic, double s) {
  const Color paint = Hex(0xd07030), frame = Hex(0x5a5a68);
  pic.Fill([=](cairo_t* cr) { kit::RoundRect(cr, 1, 1, s - 2, s - 1, 2); }, Metal(frame, 1), 3);
  pic.Fill([=](cairo_t* cr) { cairo_rectangle(cr, s * 0.14, s * 0.14, s * 0.72, s * 0.72); },
           [=](const Sample& sm) {
             Color c = Metal(paint, 2)(sm);
             const double stripe = std::fmod(sm.x + sm.y + 100, s * 0.25);
             if (sm.y > s * 0.62 && stripe < s * 0.12)
               c = draw::Mix(c, Hex(0x2a2020), 0.85);  // hazard band
             return c;
           },
           2, 1.1);
  cairo_t* cr = pic.cr();
  for (double x : {s * 0.08, s * 0.92})
    for (double y : {s * 0.08, s * 0.5, s * 0.92}) {
      kit::Ellipse(cr, x, y, s * 0.025 + 0.4, s * 0.025 + 0.4);
      kit::Flat(cr, Hex(0xc0c0d0));
    }
}

WoodLook CrateWood(bool frozen) {
  WoodLook w;
  w.dark = frozen ? Hex(0x3a3850) : Hex(0x4a3018);
  w.mid = frozen ? Hex(0x6a6478) : Hex(0x9a6a38);
  w.light = frozen ? Hex(0xa8a0b8) : Hex(0xd0a060);
  return w;
}

void Wooden(Pic& pic, double s, bool frozen) {
  const Material wood = Wood(CrateWood(frozen));
  pic.Fill([=](cairo_t* cr) { cairo_rectangle(cr, 1.5, 1, s - 3, s - 1); }, wood, 2, 1.1);
  cairo_t* cr = pic.cr();
  for (int i = 1; i < 4; ++i) {  // the seams between the planks
    cairo_move_to(cr, 2, 1 + i * (s - 1) / 4), cairo_line_to(cr, s - 2, 1 + i * (s - 1) / 4);
    kit::Line(cr, Hex(0x2a1a0c, 0.8), 0.9);
  }
  pic.Fill(
      [=](cairo_t* cr) {  // frame and cross brace
        Beams(cr, {{{s * 0.1, s * 0.1}, {s * 0.9, s * 0.9}}}, s * 0.14);
        cairo_rectangle(cr, 1, 1, s - 2, s * 0.13);
        cairo_rectangle(cr, 1, s * 0.87, s - 2, s * 0.13);
        cairo_rectangle(cr, 1, 1, s * 0.13, s - 1);
        cairo_rectangle(cr, s * 0.87 - 1, 1, s * 0.13, s - 1);
      },
      wood, 2, 1.2);
  if (!frozen) return;
  pic.Fill(
      [=](cairo_t* cr) {  // snow on the lid and ice over one corner
        cairo_move_to(cr, 1, s * 0.14);
        for (double x = 1; x <= s - 1; x += 2)
          cairo_line_to(cr, x, 0.6 + 1.4 * std::fabs(std::sin(x / 5)));
        cairo_line_to(cr, s - 1, s * 0.14);
        for (double x = s - 1; x >= 1; x -= 2)
          cairo_line_to(cr, x, s * 0.14 + 2.5 * std::fabs(std::sin(x / 3.3)));
        cairo_close_path(cr);
      },
      Lit(Hex(0xe8f0ff), 0.65, 0.5), 2, 1.1);
  pic.Fill(
      [=](cairo_t* cr) {
        kit::Poly(cr, {{s * 0.55, s}, {s - 1, s * 0.45}, {s - 1, s}});
      },
      Ice(4), s * 0.1, 1.1);
}

void Gift(Pic& pic, double s) {
  const double top = s * 0.2;  // the bow sits above the lid
  pic.Fill([=](cairo_t* cr) { cairo_rectangle(cr, 1.5, top, s - 3, s - top); },
           Lit(Hex(0xf070b0), 0.4, 0.5), s * 0.12);
  const Material ribbon = Lit(Hex(0x40d0c0), 0.35, 0.55);
  pic.Fill(
      [=](cairo_t* cr) {
        cairo_rectangle(cr, s * 0.42, top, s * 0.16, s - top);
        cairo_rectangle(cr, 1.5, top + (s - top) * 0.42, s - 3, s * 0.14);
      },
      ribbon, 2, 1.1);
  pic.Fill(
      [=](cairo_t* cr) {
        kit::Ellipse(cr, s * 0.38, top - s * 0.06, s * 0.14, s * 0.09);
        kit::Ellipse(cr, s * 0.62, top - s * 0.06, s * 0.14, s * 0.09);
        kit::Ellipse(cr, s * 0.5, top - s * 0.02, s * 0.06, s * 0.06);
      },
      ribbon, s * 0.05, 1.1);
}

// ---- tower ----

void Tower(Pic& pic) {
  const double w = pic.w(), h = pic.h(), cx = w / 2;
  StoneLook brick = TerrainStone(kClay);
  brick.strata = 0, brick.seed = 41;
  pic.Fill(
      [=](cairo_t* cr) {  // the mast with its beacon
        cairo_rectangle(cr, cx - 1.5, 4, 3, 50);
      },
      Metal(Hex(0x6a6a78), 3), 1, 1);
  kit::Halo(pic.cr(), cx, 6, 7, Hex(0xff5030), 0.35);  // faint: the beacon's light, not a body
  pic.Fill([=](cairo_t* cr) { kit::Ellipse(cr, cx, 6, 3, 3); }, Lit(Hex(0xff6040), 0.6, 0.6), 2, 1);
  pic.Fill(
      [=](cairo_t* cr) {  // the roof
        kit::Poly(cr, {{cx - 34, 74}, {cx, 44}, {cx + 34, 74}});
      },
      Lit(Hex(0x5a2a1a), 0.4, 0.4), 6);
  pic.Fill(
      [=](cairo_t* cr) { cairo_rectangle(cr, cx - 28, 72, 56, 34); },
      [=](const Sample& s) {
        // The lantern room: violet glass panes lit from within, between brick piers.
        const double pane = std::fabs(std::fmod(s.x - cx + 100, 14.0) - 7);
        Color glass = draw::Mix(Hex(0x7a3b6e), Hex(0xffcf40), 0.55 * draw::Smooth(100, 80, s.y));
        return pane > 5.2 ? Ramp({Hex(0x3a1a10), Hex(0x8c4a2a), Hex(0xc07040)}, s.light) : glass;
      },
      2);
  pic.Fill([=](cairo_t* cr) { cairo_rectangle(cr, cx - 34, 104, 68, 8); }, Masonry(brick, 16, 8),
           2);
  pic.Fill(
      [=](cairo_t* cr) {  // the shaft, widening to its foot
        kit::Poly(cr, {{cx - 22, 112}, {cx + 22, 112}, {cx + 38, h}, {cx - 38, h}});
      },
      Masonry(brick, 14, 8), 8);
  cairo_t* cr = pic.cr();
  for (int i = 0; i < 3; ++i) {  // slit windows up the shaft and a door
    kit::RoundRect(cr, cx - 3, 140 + i * 48, 6, 16, 3);
    kit::Shade(cr, Hex(0x2a1030), 1);
  }
  kit::Poly(cr, {{cx - 12, h}, {cx - 12, h - 30}, {cx, h - 38}, {cx + 12, h - 30}, {cx + 12, h}});
  kit::Shade(cr, Hex(0x4a2a1a), 1.2);
}

void GenBuildings(gen::Out& out) {
  const GPicture& igloos = Picture(::Pic::kIgloo);
  for (int n = 1; n <= CountN(igloos); ++n) {
    const bool big = n > 1;
    Pic pic(big ? 160 : 96, big ? 88 : 56);
    Igloo(pic, big);
    Write(out, igloos, n, 1, pic.Finish());
  }
  const GPicture& crates = Picture(::Pic::kCrate);
  for (int n = 1; n <= CountN(crates); ++n)
    for (int m = 1; m <= CountM(crates); ++m) {
      const int s = m == 1 ? 40 : 64;
      Pic pic(s, s);
      switch (n) {
        case 1:
          Riveted(pic, s);
          break;
        case 2:
          Wooden(pic, s, false);
          break;
        case 3:
          Wooden(pic, s, true);
          break;
        default:
          Gift(pic, s);
          break;
      }
      Write(out, crates, n, m, pic.Finish());
    }
  Pic tower(96, 320);
  Tower(tower);
  Write(out, Picture(::Pic::kTower), 1, 1, tower.Finish());
}

}  // namespace

QEX_FAMILY("buildings", GenBuildings);

}  // namespace scen
