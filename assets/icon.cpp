// The program's icon: the title's "QEX" on a rounded square of night sky. The game sets it as
// its window icon (the embedded 256 px picture) and the install puts it among the desktop's
// application icons at every size a desktop asks for, each drawn at its own size.
#include <cmath>

#include "draw.h"
#include "families.h"
#include "registry.h"

namespace gen {

namespace {

constexpr int kSize = 256;
constexpr double kCorner = 44;
constexpr double kInset = 8;

// Adds the path only, for the caller to fill, clip or stroke. Cairo joins each arc to the previous
// one with a straight line, which forms the sides; the new sub-path keeps a line from an earlier
// point out. The radius must not exceed half the side.
void RoundedSquare(cairo_t* cr, double x0, double y0, double x1, double y1, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x1 - r, y0 + r, r, -draw::kPi / 2, 0);
  cairo_arc(cr, x1 - r, y1 - r, r, 0, draw::kPi / 2);
  cairo_arc(cr, x0 + r, y1 - r, r, draw::kPi / 2, draw::kPi);
  cairo_arc(cr, x0 + r, y0 + r, r, draw::kPi, 1.5 * draw::kPi);
  cairo_close_path(cr);
}

void DrawSky(cairo_t* cr) {
  RoundedSquare(cr, kInset, kInset, kSize - kInset, kSize - kInset, kCorner);
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, kInset, 0, kSize - kInset);
  cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.05, 0.03, 0.16);
  cairo_pattern_add_color_stop_rgb(sky, 0.7, 0.16, 0.07, 0.30);
  cairo_pattern_add_color_stop_rgb(sky, 1.0, 0.42, 0.14, 0.24);
  cairo_set_source(cr, sky);
  // The path is preserved because the clip below reuses it.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(sky);
  cairo_save(cr);
  cairo_clip(cr);
  draw::Rng rng(11);
  for (int i = 0; i < 40; ++i) {
    cairo_arc(cr, rng.Uniform(kInset, kSize - kInset), rng.Uniform(kInset, kSize * 0.7),
              rng.Uniform(0.6, 1.6), 0, 2 * draw::kPi);
    cairo_set_source_rgba(cr, 1, 1, 1, rng.Uniform(0.4, 0.9));
    cairo_fill(cr);
  }
  // The rim of a planet rising at the bottom.
  draw::Glow(cr, kSize / 2.0, kSize * 1.45, kSize * 0.85, draw::Hex(0xff9a50, 0.9),
             draw::Hex(0x602040, 0));
  cairo_restore(cr);
  // The clip used up the path, so it is built again. Stroking after the restore keeps the outer
  // half of the line from being cut off.
  RoundedSquare(cr, kInset, kInset, kSize - kInset, kSize - kInset, kCorner);
  cairo_set_line_width(cr, 4);
  cairo_set_source_rgba(cr, 0.95, 0.78, 1.0, 0.8);
  cairo_stroke(cr);
}

void DrawTitle(cairo_t* cr) {
  cairo_surface_t* title = TitleArt();
  const double w = cairo_image_surface_get_width(title);
  const double h = cairo_image_surface_get_height(title);
  // Fits the title to the width of the square: at 440 x 180 the scale is 240 / 440, about 0.545,
  // giving a height of about 98 pixels.
  const double scale = (kSize - 2 * kInset) / w;
  cairo_save(cr);
  cairo_translate(cr, kSize / 2.0, kSize / 2.0);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, title, -w / 2, -h / 2);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(title);
}

// The icon drawn at size x size pixels: the 256 px design scaled as vectors, so small sizes stay
// sharp instead of being shrunk from the big picture.
cairo_surface_t* DrawIcon(int size) {
  cairo_surface_t* icon = draw::NewSurface(size, size);
  cairo_t* cr = cairo_create(icon);
  cairo_scale(cr, double(size) / kSize, double(size) / kSize);
  DrawSky(cr);
  DrawTitle(cr);
  cairo_destroy(cr);
  return icon;
}

constexpr int kDesktopSizes[] = {16, 32, 48, 64, 128, 256, 512};

}  // namespace

void GenIcon(Out& out) {
  cairo_surface_t* icon = DrawIcon(kSize);
  out.Png(Pic::kIcon, icon);
  cairo_surface_destroy(icon);
  for (const int size : kDesktopSizes) {
    cairo_surface_t* s = DrawIcon(size);
    out.DesktopIcon(size, s);
    cairo_surface_destroy(s);
  }
}

QEX_FAMILY("icon", GenIcon);

}  // namespace gen
