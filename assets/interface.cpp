// Front-end and HUD pictures: the title, the menu highlight, the pointers, the level-select
// map with its spot, line and glow, and the HUD's life icons, heart and fuel gauge.
#include <cmath>
#include <string>

#include "draw.h"
#include "registry.h"

namespace gen {

void DrawPublisherMark(cairo_t* cr, double cx, double cy, double r);  // the publisher's bird

namespace {

using draw::Color;
using draw::Hex;

void Save(Out& out, Pic pic, cairo_surface_t* s, int n = 1) {
  out.Png(pic, n, s);
  cairo_surface_destroy(s);
}

// A glow for additive or alpha drawing: bright colour whose alpha carries the shape, so it
// reads as nothing where it fades out.
Color GlowColor(Color core, Color edge, double strength) {
  Color c = draw::Mix(edge, core, std::clamp(strength, 0.0, 1.0));
  c.a = std::clamp(strength, 0.0, 1.0);
  return c;
}

// ---- menu highlight, glow, connecting line ----

void GenBar(Out& out) {
  constexpr int kW = 400, kH = 26;
  Save(out, Pic::kBar, draw::PaintPixels(kW, kH, [](double x, double y) {
         const double ends = draw::Smooth(0, 70, x) * draw::Smooth(kW, kW - 70, x);
         const double dy = (y - kH / 2.0) / (kH / 2.0);
         const double body = std::exp(-dy * dy * 2.2) * 0.75 + std::exp(-dy * dy * 14) * 0.25;
         return GlowColor(Hex(0xfff0c0), Hex(0xe04020), ends * body);
       }));
}

void GenGlow(Out& out) {
  Save(out, Pic::kLevelGlow, draw::PaintPixels(128, 128, [](double x, double y) {
         const double d = std::hypot(x - 64, y - 64) / 64;
         const double s = std::pow(std::max(0.0, 1 - d), 2.2) * 0.85 + 0.15 * std::exp(-d * d * 40);
         return GlowColor(Hex(0xffffff), Hex(0xffc080), s);
       }));
}

void GenLine(Out& out) {
  Save(out, Pic::kLevelLine, draw::PaintPixels(32, 8, [](double, double y) {
         const double dy = (y - 4) / 2.2;
         return GlowColor(Hex(0xffffff), Hex(0xc0c0c0), std::exp(-dy * dy));
       }));
}

// ---- pointers ----

void GenPointer(Out& out) {
  draw::Canvas c(32, 32, 4);
  cairo_t* cr = c.cr();
  auto arrow = [&](double dx, double dy) {
    const double pts[][2] = {{1.5, 1.5},   {1.5, 22},  {6.5, 17.5}, {10.5, 26.5},
                             {14.5, 24.5}, {10.5, 16}, {17.5, 16}};
    for (const auto& p : pts) cairo_line_to(cr, p[0] + dx, p[1] + dy);
    cairo_close_path(cr);
  };
  arrow(1.5, 1.5);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  cairo_fill(cr);
  arrow(0, 0);
  draw::ShadedFill(cr, Hex(0xe8eef8), 1, 1, 18, 27, 1.4);
  Save(out, Pic::kPointer, c.Finish());
}

// The walker's aiming cursor: a chevron in a ring; frame 0 points left, frame 1 right.
void DrawCursor(cairo_t* cr, double cx, double cy, double dir) {
  const Color ice = Hex(0xa8ecff);
  cairo_arc(cr, cx, cy, 11.5, 0, 2 * draw::kPi);
  cairo_set_line_width(cr, 3.2);
  draw::Set(cr, Hex(0x10202c, 0.8));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 1.6);
  draw::Set(cr, draw::Mix(ice, Hex(0xffffff), 0.3));
  cairo_stroke(cr);
  cairo_move_to(cr, cx + 14 * dir, cy);
  cairo_line_to(cr, cx - 6 * dir, cy - 10);
  cairo_line_to(cr, cx - 1 * dir, cy);
  cairo_line_to(cr, cx - 6 * dir, cy + 10);
  cairo_close_path(cr);
  draw::ShadedFill(cr, ice, cx - 7, cy - 10, cx + 14, cy + 10, 1.4);
}

// Two cells: pointing left, then right, each about its cell's middle.
void GenCursor(Out& out) {
  const GPicture& e = Picture(Pic::kCursor);
  draw::Canvas c(e.cellW * e.frames, e.cellH, 4);
  DrawCursor(c.cr(), e.cellW / 2.0, e.cellH / 2.0, -1);
  DrawCursor(c.cr(), e.cellW * 1.5, e.cellH / 2.0, 1);
  Save(out, Pic::kCursor, c.Finish());
}

// ---- HUD ----

// Life icons, 24x32 each: 0 the ship seen from above, 1 the pilot in his orange suit.
void DrawShipIcon(cairo_t* cr, double x0) {
  draw::Glow(cr, x0 + 12, 28, 6, Hex(0xc0e8ff, 0.9), Hex(0x40a0ff, 0.5));
  cairo_move_to(cr, x0 + 12, 2);
  cairo_curve_to(cr, x0 + 15, 8, x0 + 16, 14, x0 + 16, 18);
  cairo_line_to(cr, x0 + 22, 24);
  cairo_line_to(cr, x0 + 21, 28);
  cairo_line_to(cr, x0 + 3, 28);
  cairo_line_to(cr, x0 + 2, 24);
  cairo_line_to(cr, x0 + 8, 18);
  cairo_curve_to(cr, x0 + 8, 14, x0 + 9, 8, x0 + 12, 2);
  cairo_close_path(cr);
  draw::ShadedFill(cr, Hex(0xc8d0e0), x0 + 2, 2, x0 + 22, 28, 1.3);
  cairo_move_to(cr, x0 + 12, 8);
  cairo_curve_to(cr, x0 + 14.5, 11, x0 + 14.5, 15, x0 + 12, 17);
  cairo_curve_to(cr, x0 + 9.5, 15, x0 + 9.5, 11, x0 + 12, 8);
  draw::ShadedFill(cr, Hex(0x40a0ff), x0 + 9.5, 8, x0 + 14.5, 17, 0.8);
}

void DrawManIcon(cairo_t* cr, double x0) {
  const Color suit = Hex(0xf08020);
  cairo_rectangle(cr, x0 + 6, 13, 12, 12);  // body
  draw::ShadedFill(cr, suit, x0 + 6, 13, x0 + 18, 25, 1.3);
  cairo_rectangle(cr, x0 + 7, 24, 4, 6);  // legs
  cairo_rectangle(cr, x0 + 13, 24, 4, 6);
  draw::ShadedFill(cr, draw::Darker(suit, 0.8), x0 + 7, 24, x0 + 17, 30, 1.2);
  cairo_arc(cr, x0 + 12, 8.5, 6.5, 0, 2 * draw::kPi);  // helmet
  draw::ShadedFill(cr, Hex(0xe8e8f0), x0 + 5.5, 2, x0 + 18.5, 15, 1.3);
  cairo_move_to(cr, x0 + 8, 7);
  cairo_curve_to(cr, x0 + 9, 5, x0 + 15, 5, x0 + 16.5, 7.5);
  cairo_curve_to(cr, x0 + 16, 11, x0 + 9, 11, x0 + 8, 7);
  draw::ShadedFill(cr, Hex(0x2a5a90), x0 + 8, 5, x0 + 16.5, 11, 0.8);
}

void GenLife(Out& out) {
  const GPicture& e = Picture(Pic::kLife);  // the ship's cell, then the man's
  draw::Canvas c(e.cellW * e.frames, e.cellH, 4);
  DrawShipIcon(c.cr(), 0);
  DrawManIcon(c.cr(), e.cellW);
  Save(out, Pic::kLife, c.Finish());
}

void GenHeart(Out& out) {
  draw::Canvas c(24, 24, 4);
  cairo_t* cr = c.cr();
  cairo_move_to(cr, 12, 21);
  cairo_curve_to(cr, 4, 15, 1.5, 11, 2.5, 7);
  cairo_curve_to(cr, 3.5, 2.5, 10, 1.5, 12, 6.5);
  cairo_curve_to(cr, 14, 1.5, 20.5, 2.5, 21.5, 7);
  cairo_curve_to(cr, 22.5, 11, 20, 15, 12, 21);
  cairo_close_path(cr);
  draw::ShadedFill(cr, Hex(0xf03048), 2, 2, 22, 21, 1.5);
  cairo_arc(cr, 7, 7, 1.8, 0, 2 * draw::kPi);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
  cairo_fill(cr);
  Save(out, Pic::kHeart, c.Finish());
}

void GenFuel(Out& out) {
  draw::Canvas label(56, 32, 4);
  cairo_t* cr = label.cr();
  draw::BoldFont(cr, 15);
  cairo_text_extents_t e;
  cairo_text_extents(cr, "FUEL", &e);
  const Color stops[] = {Hex(0xffffff), Hex(0xfff0c8)};
  draw::VGradient(cr, 9, 22, stops, 2);
  cairo_pattern_t* fill = cairo_pattern_reference(cairo_get_source(cr));
  draw::OutlinedText(cr, "FUEL", (56 - e.width) / 2 - e.x_bearing, 16 + e.height / 2, fill, {},
                     Hex(0x18101c), 2.4);
  cairo_pattern_destroy(fill);
  Save(out, Pic::kFuel, label.Finish());

  // The bar is stretched sideways by the game and tinted red when fuel runs low, so it
  // shades only from top to bottom and stays light.
  Save(out, Pic::kFuelBar, draw::PaintPixels(256, 16, [](double, double y) {
         const double t = y / 16;
         Color c = draw::Mix(Hex(0xfff4b0), Hex(0xd07818), draw::Smooth(0.1, 1.0, t));
         return draw::Mix(c, Hex(0xffffff),
                          0.55 * draw::Smooth(0.3, 0.15, t) * draw::Smooth(0.0, 0.1, t));
       }));

  // The box frames the bar (drawn over it, one pixel to its left): a dark rim, a glassy top
  // and quarter marks; see-through inside.
  draw::Canvas box(258, 16, 4);
  cr = box.cr();
  cairo_rectangle(cr, 2, 2, 254, 5);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
  cairo_fill(cr);
  for (int q = 1; q < 4; ++q) {
    cairo_rectangle(cr, 1 + 64 * q - 0.5, 10, 1, 5);
    cairo_set_source_rgba(cr, 0.05, 0.03, 0.08, 0.45);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 0.75, 0.75, 256.5, 14.5);
  cairo_set_line_width(cr, 1.5);
  draw::Set(cr, Hex(0x140c18));
  cairo_stroke(cr);
  cairo_rectangle(cr, 1.75, 1.75, 254.5, 12.5);
  cairo_set_line_width(cr, 0.6);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_stroke(cr);
  Save(out, Pic::kFuelBox, box.Finish());
}

// ---- title and logos ----

void TextPathAt(cairo_t* cr, const char* text, double x, double y) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text);
}

}  // namespace

cairo_surface_t* TitleArt() {
  constexpr int kW = 440, kH = 180;
  draw::Canvas c(kW, kH, 2);
  cairo_t* cr = c.cr();
  draw::BoldFont(cr, 136);
  cairo_text_extents_t e;
  cairo_text_extents(cr, "QEX", &e);
  const double x = (kW - e.width) / 2 - e.x_bearing - 6, y = (kH - e.height) / 2 - e.y_bearing - 6;

  // The back half of an orbit ring passes behind the letters.
  auto ring = [&](double from, double to) {
    cairo_save(cr);
    cairo_translate(cr, kW / 2.0, kH / 2.0 + 6);
    cairo_rotate(cr, -0.16);
    cairo_scale(cr, 1, 0.2);
    cairo_arc(cr, 0, 0, 205, from, to);
    cairo_restore(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 9);
    draw::Set(cr, Hex(0x1b1030, 0.85));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 4.5);
    draw::Set(cr, Hex(0xf0c8ff));
    cairo_stroke(cr);
  };
  ring(draw::kPi * 1.02, draw::kPi * 1.98);

  // A soft warm halo, then the extruded depth, the outline and the metal face.
  for (int i = 0; i < 4; ++i) {
    TextPathAt(cr, "QEX", x, y);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 26 - 6 * i);
    draw::Set(cr, Hex(0xff7a30, 0.07 + 0.03 * i));
    cairo_stroke(cr);
  }
  for (int d = 10; d >= 1; --d) {
    TextPathAt(cr, "QEX", x + d * 0.9, y + d);
    draw::Set(cr, draw::Mix(Hex(0x3a1f5c), Hex(0x1b1030), d / 10.0));
    cairo_fill(cr);
  }
  cairo_pattern_t* face =
      cairo_pattern_create_linear(0, y + e.y_bearing, 0, y + e.y_bearing + e.height);
  cairo_pattern_add_color_stop_rgb(face, 0.0, 1.0, 0.97, 0.80);
  cairo_pattern_add_color_stop_rgb(face, 0.45, 1.0, 0.78, 0.30);
  cairo_pattern_add_color_stop_rgb(face, 0.52, 0.80, 0.36, 0.14);
  cairo_pattern_add_color_stop_rgb(face, 0.62, 0.94, 0.52, 0.20);
  cairo_pattern_add_color_stop_rgb(face, 1.0, 1.0, 0.82, 0.45);
  draw::OutlinedText(cr, "QEX", x, y, face, {}, Hex(0x1b1030), 5);
  cairo_pattern_destroy(face);
  // A thin highlight along the upper-left edges, kept inside the letters.
  TextPathAt(cr, "QEX", x, y);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  cairo_translate(cr, 2, 2.5);
  cairo_new_path(cr);
  TextPathAt(cr, "QEX", x - 2, y - 2.5);
  cairo_set_line_width(cr, 3);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_new_path(cr);

  ring(draw::kPi * 0.02, draw::kPi * 0.98);  // front half of the ring
  // A sparkle on the top corner of the X: a small glow crossed by two thin rays.
  const double sx = x + e.x_bearing + e.width - 10, sy = y + e.y_bearing + 8;
  draw::Glow(cr, sx, sy, 10, Hex(0xffffff, 0.9), Hex(0xffe0c0, 0.35));
  for (int i = 0; i < 2; ++i) {
    const double len = i ? 11 : 18;
    cairo_move_to(cr, sx - (i ? 0 : len), sy - (i ? len : 0));
    cairo_line_to(cr, sx + (i ? 1.2 : 0), sy + (i ? 0 : 1.2));
    cairo_line_to(cr, sx + (i ? 0 : len), sy + (i ? len : 0));
    cairo_line_to(cr, sx - (i ? 1.2 : 0), sy - (i ? 0 : 1.2));
    cairo_close_path(cr);
  }
  cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
  cairo_fill(cr);
  return c.Finish();
}

namespace {

void GenTitle(Out& out) { Save(out, Pic::kTitle, TitleArt()); }

void GenLogos(Out& out) {
  constexpr int kW = 100, kH = 84;
  // The developer's badge: a ringed planet in a roundel over the words "QEX TEAM".
  {
    draw::Canvas c(kW, kH, 3);
    cairo_t* cr = c.cr();
    cairo_arc(cr, 50, 32, 29, 0, 2 * draw::kPi);
    draw::ShadedFill(cr, Hex(0x2a1a4a), 21, 3, 79, 61, 0);
    cairo_arc(cr, 50, 32, 28, 0, 2 * draw::kPi);
    cairo_set_line_width(cr, 2.5);
    draw::Set(cr, Hex(0xe0a060));
    cairo_stroke(cr);
    cairo_arc(cr, 50, 32, 13, 0, 2 * draw::kPi);
    draw::ShadedFill(cr, Hex(0xc07040), 37, 19, 63, 45, 1.2);
    cairo_save(cr);
    cairo_translate(cr, 50, 32);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1, 0.3);
    cairo_arc(cr, 0, 0, 22, 0.05 * draw::kPi, 0.95 * draw::kPi);
    cairo_restore(cr);
    cairo_set_line_width(cr, 2.4);
    draw::Set(cr, Hex(0xffe0a0));
    cairo_stroke(cr);
    draw::BoldFont(cr, 14);
    cairo_text_extents_t e;
    cairo_text_extents(cr, "QEX TEAM", &e);
    draw::OutlinedText(cr, "QEX TEAM", (kW - e.width) / 2 - e.x_bearing, 79, nullptr, Hex(0xfff0d0),
                       Hex(0x1b1030), 3);
    Save(out, Pic::kLogo, c.Finish(), 1);
  }
  // The publisher's mark on a light plate, as on the start-up splash.
  {
    draw::Canvas c(kW, kH, 3);
    cairo_t* cr = c.cr();
    cairo_arc(cr, 50, 32, 30, 0, 2 * draw::kPi);
    draw::Set(cr, Hex(0xf4f0e8));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    draw::Set(cr, Hex(0x1b1030));
    cairo_stroke(cr);
    DrawPublisherMark(cr, 50, 32, 25);
    draw::BoldFont(cr, 14);
    cairo_text_extents_t e;
    cairo_text_extents(cr, "OSTREL", &e);
    draw::OutlinedText(cr, "OSTREL", (kW - e.width) / 2 - e.x_bearing, 79, nullptr, Hex(0xf4f0e8),
                       Hex(0x15304a), 3);
    Save(out, Pic::kLogo, c.Finish(), 2);
  }
}

// ---- level select ----

// A spot of the level chain, tinted by the game: a notched ring (its turning shows the
// selection) around a dark centre the label sits on.
void GenSelect(Out& out) {
  draw::Canvas c(48, 48, 4);
  cairo_t* cr = c.cr();
  cairo_arc(cr, 24, 24, 15, 0, 2 * draw::kPi);
  cairo_set_source_rgba(cr, 0.02, 0.02, 0.06, 0.55);
  cairo_fill(cr);
  for (int i = 0; i < 6; ++i) {
    const double a0 = i * draw::kPi / 3 + 0.14, a1 = (i + 1) * draw::kPi / 3 - 0.14;
    cairo_arc(cr, 24, 24, 21, a0, a1);
    cairo_arc_negative(cr, 24, 24, 15.5, a1, a0);
    cairo_close_path(cr);
    draw::ShadedFill(cr, Hex(0xf0f0f0), 3, 3, 45, 45, 1.3);
  }
  Save(out, Pic::kLevelSpot, c.Finish());
}

// Map layout: where the game puts the spots and the world circles.
constexpr int kMapW = 600, kMapH = 400;
struct Pt {
  double x, y;
};
struct World {
  Pt spots[2];
  Pt circle;
  double diameter;
  Color haze, haze2;  // the world's nebula
  draw::PlanetLook look;
};

draw::PlanetLook MapLook(draw::PlanetSurface s, uint32_t dark, uint32_t mid, uint32_t light,
                         uint32_t accent, uint32_t rim, uint32_t seed) {
  draw::PlanetLook l;
  l.surface = s, l.dark = Hex(dark), l.mid = Hex(mid), l.light = Hex(light);
  l.accent = Hex(accent), l.rim = Hex(rim, 0.7), l.scale = 1.1, l.seed = seed;
  return l;
}

const World kWorlds[] = {
    {{{130, 45}, {208, 45}},
     {296, 80},
     85,
     Hex(0x7a3b6e),
     Hex(0xc07040),
     MapLook(draw::PlanetSurface::kRocky, 0x5a2a1a, 0x8c4a2a, 0xe0a060, 0x4a2016, 0xe09070, 31)},
    {{{370, 40}, {440, 40}},
     {481, 105},
     82,
     Hex(0x1f5a3a),
     Hex(0x5aa070),
     MapLook(draw::PlanetSurface::kLush, 0x1f5a3a, 0x2e6b2a, 0x78b040, 0x2060b0, 0x90e0ff, 32)},
    {{{540, 185}, {540, 265}},
     {461, 307},
     74,
     Hex(0x2a3a7a),
     Hex(0x8aa8e0),
     MapLook(draw::PlanetSurface::kIce, 0x6a8ab8, 0xb8d0f0, 0xf4f8ff, 0x4a6a98, 0xc0e0ff, 33)},
    {{{390, 360}, {315, 360}},
     {237, 315},
     83,
     Hex(0x6a2a7a),
     Hex(0xe070c0),
     MapLook(draw::PlanetSurface::kCandy, 0x6a2a7a, 0xf0a0d0, 0xfff0f8, 0x40d0c0, 0xffc0e0, 34)},
};
constexpr Pt kFinal = {150, 210};

double Blob(double x, double y, Pt p, double r) {
  const double dx = (x - p.x) / r, dy = (y - p.y) / r;
  return std::exp(-(dx * dx + dy * dy));
}

// Deep space with each world's nebula around its spots and a red vortex around the last
// battle, darkening to black at the edges so the map sits on the black screen.
Color MapBackground(double x, double y) {
  Color c =
      draw::Mix(Hex(0x02030a), Hex(0x0a1030), 0.5 + 0.5 * std::sin(x / kMapW * 2.2 + y / kMapH));
  const double n = draw::Fbm(x / 70, y / 70, 5, 301);
  for (const World& w : kWorlds) {
    double d = Blob(x, y, w.circle, 70);
    for (const Pt& s : w.spots) d += 0.8 * Blob(x, y, s, 48);
    const double hue = draw::Fbm(x / 50 + 7, y / 50, 3, 302);
    const Color haze = draw::Mix(w.haze, w.haze2, draw::Smooth(0.45, 0.7, hue));
    c = draw::Mix(c, haze, std::min(0.55, d * (0.2 + 0.6 * n)));
  }
  // The vortex: two spiral arms of dark red round the final spot.
  const double dx = x - kFinal.x, dy = y - kFinal.y, r = std::hypot(dx, dy);
  const double arm = std::sin(2 * std::atan2(dy, dx) - std::log(r + 8) * 5 + n * 3);
  const double swirl = std::exp(-r / 55) * (0.55 + 0.45 * arm);
  c = draw::Mix(c, Hex(0x801018), std::min(0.8, swirl));
  c = draw::Mix(c, Hex(0xff4040), 0.5 * std::exp(-r / 12));
  const double edge = draw::Smooth(0, 36, x) * draw::Smooth(kMapW, kMapW - 36, x) *
                      draw::Smooth(0, 30, y) * draw::Smooth(kMapH, kMapH - 30, y);
  c = draw::Darker(c, edge);
  c.a = 1;
  return c;
}

void DrawStars(cairo_t* cr) {
  draw::Rng rng(303);
  for (int i = 0; i < 320; ++i) {
    const double x = rng.Uniform(8, kMapW - 8), y = rng.Uniform(8, kMapH - 8);
    const double b = rng.Uniform(0.25, 1.0), r = rng.Uniform(0.35, 0.9);
    cairo_arc(cr, x, y, r, 0, 2 * draw::kPi);
    cairo_set_source_rgba(cr, 0.85 + 0.15 * b, 0.9, 1, b * 0.8);
    cairo_fill(cr);
    if (i % 40 == 0) draw::Glow(cr, x, y, 5, Hex(0xffffff, 0.6), Hex(0xa0c0ff, 0.15));
  }
}

// Dotted orbits round each world, and its planet.
void DrawWorld(cairo_t* cr, const World& w) {
  const double r = w.diameter / 2 - 3;
  cairo_save(cr);
  cairo_translate(cr, w.circle.x, w.circle.y);
  cairo_scale(cr, 1, 0.55);
  cairo_arc(cr, 0, 0, r + 18, 0, 2 * draw::kPi);
  cairo_restore(cr);
  const double dash[] = {1.5, 4};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_width(cr, 1);
  draw::Set(cr, draw::Mix(w.haze2, Hex(0xffffff), 0.4));
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  const int size = static_cast<int>(w.diameter) + 8;
  cairo_surface_t* planet = draw::PaintPlanet(size, size, size / 2.0, size / 2.0, r, w.look);
  cairo_set_source_surface(cr, planet, w.circle.x - size / 2.0, w.circle.y - size / 2.0);
  cairo_paint(cr);
  cairo_surface_destroy(planet);
}

// Small moons: a grey one for the red world, a teapot for the odd one.
void DrawMoons(cairo_t* cr) {
  cairo_arc(cr, 352, 52, 6, 0, 2 * draw::kPi);
  draw::ShadedFill(cr, Hex(0xa0a0b0), 346, 46, 358, 58, 1);
  cairo_arc(cr, 532, 82, 5, 0, 2 * draw::kPi);
  draw::ShadedFill(cr, Hex(0x8ad0b0), 527, 77, 537, 87, 1);
  cairo_arc(cr, 412, 292, 5.5, 0, 2 * draw::kPi);
  draw::ShadedFill(cr, Hex(0xe8f0ff), 406, 286, 418, 298, 1);
  // The teapot: body, lid, spout and handle.
  cairo_save(cr);
  cairo_translate(cr, 186, 276);
  cairo_rotate(cr, -0.25);
  const Color china = Hex(0xfff0f8);
  cairo_move_to(cr, 5, -2);
  cairo_curve_to(cr, 9, -3, 11, -7, 14, -9);
  cairo_line_to(cr, 15.5, -7);
  cairo_curve_to(cr, 12.5, -4, 11, 3, 5, 4);
  cairo_close_path(cr);
  draw::ShadedFill(cr, china, 5, -9, 15.5, 4, 0.8);
  cairo_arc(cr, -7, 0, 3.5, 0.5 * draw::kPi, 1.5 * draw::kPi);
  cairo_set_line_width(cr, 1.6);
  draw::Set(cr, draw::Darker(china, 0.6));
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_scale(cr, 1, 0.75);
  cairo_arc(cr, 0, 1, 8, 0, 2 * draw::kPi);
  cairo_restore(cr);
  draw::ShadedFill(cr, china, -8, -5, 8, 7, 1);
  cairo_arc(cr, 0, -6, 2, 0, 2 * draw::kPi);
  draw::ShadedFill(cr, Hex(0x40d0c0), -2, -8, 2, -4, 0.8);
  cairo_restore(cr);
}

void GenLevels(Out& out) {
  cairo_surface_t* map = draw::PaintPixels(kMapW, kMapH, MapBackground);
  cairo_t* cr = cairo_create(map);
  DrawStars(cr);
  for (const World& w : kWorlds) DrawWorld(cr, w);
  DrawMoons(cr);
  cairo_destroy(cr);
  Save(out, Pic::kLevelMap, map);
}

}  // namespace

void GenInterface(Out& out) {
  GenBar(out);
  GenGlow(out);
  GenLine(out);
  GenPointer(out);
  GenCursor(out);
  GenLife(out);
  GenHeart(out);
  GenFuel(out);
  GenTitle(out);
  GenLogos(out);
  GenSelect(out);
  GenLevels(out);
}

QEX_FAMILY("interface", GenInterface);

}  // namespace gen
