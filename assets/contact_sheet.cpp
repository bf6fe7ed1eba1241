/*
 * Draws a titled grid of pictures with cairo and writes it as a PNG. WriteContactSheet sizes the
 * sheet from the picture count, then fills it cell by cell with checkerboard, picture and label,
 * using SurfaceOf to convert each picture to cairo's pixel format.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <cstdio>

namespace gen {

namespace {
constexpr int kCellW = 200, kCellH = 170, kThumbH = 140, kCols = 8;

cairo_surface_t* SurfaceOf(const Rgba& img) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.w, img.h);
  const int stride = cairo_image_surface_get_stride(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < img.h; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < img.w; ++x) {
      const uint8_t* p = &img.px[(static_cast<size_t>(y) * img.w + x) * 4];
      const uint32_t a = p[3];
      // Cairo's ARGB32 wants colour already multiplied by alpha, packed in one native-endian word,
      // while the source bytes are straight RGBA. Red at half alpha (255, 0, 0, 128) becomes
      // 0x80800000.
      row[x] = (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
    }
  }
  // Cairo must be told about pixels written behind its back before it uses the surface.
  cairo_surface_mark_dirty(s);
  return s;
}
}  // namespace

void WriteContactSheet(const std::string& path, const std::string& title,
                       const std::vector<Out::Sheet>& pictures) {
  // Rounds up: 9 pictures need (9 + 7) / 8 = 2 rows, which makes the sheet 40 + 2 * 170 = 380
  // high.
  const int rows = (static_cast<int>(pictures.size()) + kCols - 1) / kCols;
  const int w = kCols * kCellW, h = 40 + rows * kCellH;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 20);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_move_to(cr, 10, 28);
  cairo_show_text(cr, title.c_str());
  cairo_set_font_size(cr, 10);
  for (size_t i = 0; i < pictures.size(); ++i) {
    const auto& pic = pictures[i];
    const double cx = (i % kCols) * kCellW + 4, cy = 40 + (i / kCols) * kCellH + 4;
    const double bw = kCellW - 8, bh = kThumbH;
    for (int ty = 0; ty < bh; ty += 10)  // checkerboard
      for (int tx = 0; tx < bw; tx += 10) {
        const double v = ((tx / 10 + ty / 10) & 1) ? 0.35 : 0.25;
        cairo_set_source_rgb(cr, v, v, v);
        cairo_rectangle(cr, cx + tx, cy + ty, std::min(10.0, bw - tx), std::min(10.0, bh - ty));
        cairo_fill(cr);
      }
    // An empty picture keeps its checkerboard and label; its zero size would otherwise be a
    // divisor below.
    if (pic.img.w > 0 && pic.img.h > 0) {
      // Fits the 192 by 140 area but enlarges four times at most: 16x16 gets min(12, 8.75, 4) = 4,
      // and 400x100 gets 0.48.
      const double scale = std::min({bw / pic.img.w, bh / pic.img.h, 4.0});
      cairo_surface_t* s = SurfaceOf(pic.img);
      cairo_save(cr);
      cairo_translate(cr, cx + (bw - pic.img.w * scale) / 2, cy + (bh - pic.img.h * scale) / 2);
      cairo_scale(cr, scale, scale);
      cairo_set_source_surface(cr, s, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr),
                               scale >= 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
      cairo_paint(cr);
      cairo_restore(cr);
      cairo_surface_destroy(s);
    }
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    const std::string file = pic.rel.substr(pic.rel.rfind('/') + 1);
    char label[256];
    std::snprintf(label, sizeof label, "%s %dx%d", file.c_str(), pic.img.w, pic.img.h);
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
    cairo_move_to(cr, cx, cy + bh + 14);
    cairo_show_text(cr, label);
  }
  cairo_destroy(cr);
  cairo_surface_write_to_png(sheet, path.c_str());
  cairo_surface_destroy(sheet);
}

}  // namespace gen
