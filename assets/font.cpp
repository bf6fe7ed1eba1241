// The game font: one strip of 121 cells of 23x23 pixels, every one a glyph. Each glyph is DejaVu
// Sans Bold, near-white with a dark outline (the game tints glyphs by multiplying with the drawing
// colour), squeezed where needed so its ink fits the advance the game steps by.
#include <algorithm>
#include <string>

#include "draw.h"
#include "registry.h"

namespace gen {

// The characters of the strip in cell order (Latin-1), as four rows: capitals, digits and
// punctuation, small letters, accented letters and signs. The text table repeats them.
extern const char* const kGlyphRows[4];
const char* const kGlyphRows[4] = {
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "0123456789\xA9!()+?.`'%$&-:=,",
    "abcdefghijklmnopqrstuvwxyz",
    "\xC7\xFC\xE9\xE2\xE4\xE0\xE5\xE7\xEA\xEB\xE8\xEF\xEE\xEC\xC4\xC5\xC9\xE6\xC6\xF4\xF6\xF2\xFB"
    "\xF9\xD6\xDC\xF8\xE1\xED\xF3\xFA\xF1\xD1\xAA\xB0\xBF\xA1\xDF|\xD3\xD9\xC8\xC1",
};

namespace {

constexpr int kCell = Picture(Pic::kFont).cellW;  // square glyph cells, one a character
constexpr int kCells = Picture(Pic::kFont).frames;
constexpr double kSize = 17.0;      // font size in pixels
constexpr double kBaseline = 17.0;  // baseline row within the cell
constexpr double kOutline = 2.2;    // stroke width; half of it lies outside the ink
constexpr double kShadow = 0.9;     // drop-shadow offset towards the bottom-right
constexpr double kStretch = 1.3;    // glyphs are drawn wider than the face, as far as they fit

// The horizontal step of each character in the game; every other character steps 20.
struct AdvanceGroup {
  const char* chars;  // Latin-1
  int advance;
};
const AdvanceGroup kAdvances[] = {
    {"il", 10},
    {"\xED", 11},
    {"\xEF\xEE\xEC", 12},
    {"fj", 14},
    {"ars", 15},
    {".,bcdtz", 16},
    {"BFLPS:ehknopuvx\xFC\xFB\xFA", 17},
    {"CJNOU0123456789gwy\xE1\xE2\xE4\xE0\xE5\xE7\xE9\xEA\xEB\xE8\xF1\xF8\xF9\xD3\xD9", 18},
    {"ADHIKRVWYq\xF4\xF6\xF2\xF3\xC1", 19},
    {"EGQTZ|", 20},
    {"MX$&\xDC", 21},
    {"%m\xC4\xC5\xD6\xC6", 22},
    {"\xE6", 24},
};

int Advance(unsigned char c) {
  for (const AdvanceGroup& g : kAdvances)
    for (const char* p = g.chars; *p; ++p)
      if (static_cast<unsigned char>(*p) == c) return g.advance;
  return 20;
}

std::string Utf8(unsigned char c) {
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
}

// Draws glyph c into the cell whose left edge is at x0: centred on its advance (or on the
// cell when the advance is wider), widened by kStretch or less so its ink fits the advance.
void DrawGlyph(cairo_t* cr, unsigned char c, double x0, cairo_pattern_t* fill) {
  const std::string s = Utf8(c);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  // The outline and the drop shadow add to the ink; together they stay inside the advance.
  const double room = std::min(Advance(c), kCell) - kOutline - kShadow - 0.8;
  const double sx = e.width > 0 ? std::min(kStretch, room / e.width) : 1.0;
  const double inkLeft = x0 + (std::min(Advance(c), kCell) - e.width * sx - kShadow) / 2;
  cairo_save(cr);
  cairo_translate(cr, inkLeft, 0);
  cairo_scale(cr, sx, 1);
  const double ox = -e.x_bearing;
  // A soft drop shadow towards the bottom-right, then the outline and the fill.
  draw::OutlinedText(cr, s.c_str(), ox + kShadow / sx, kBaseline + kShadow, nullptr,
                     draw::Hex(0x000000, 0.45), draw::Hex(0x000000, 0.45), kOutline);
  draw::OutlinedText(cr, s.c_str(), ox, kBaseline, fill, {}, draw::Hex(0x120c1c), kOutline);
  cairo_restore(cr);
}

}  // namespace

void GenFont(Out& out) {
  draw::Canvas canvas(kCell * kCells, kCell, 3);
  cairo_t* cr = canvas.cr();
  draw::BoldFont(cr, kSize);
  // Near-white with a faint cool shade towards the bottom, so tinted text keeps some depth.
  const draw::Color stops[] = {draw::Hex(0xffffff), draw::Hex(0xf4f4f8), draw::Hex(0xc8ccd8)};
  draw::VGradient(cr, kBaseline - 13, kBaseline + 4, stops, 3);
  cairo_pattern_t* fill = cairo_pattern_reference(cairo_get_source(cr));
  int cell = 0;
  for (const char* row : kGlyphRows)
    for (const char* p = row; *p; ++p, ++cell)
      DrawGlyph(cr, static_cast<unsigned char>(*p), cell * kCell, fill);
  cairo_pattern_destroy(fill);
  cairo_surface_t* s = canvas.Finish();
  out.Png(Pic::kFont, s);
  cairo_surface_destroy(s);
}

QEX_FAMILY("font", GenFont);

}  // namespace gen
