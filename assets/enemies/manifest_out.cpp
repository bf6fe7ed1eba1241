/*
 * Pairs manifest handles with painters and draws the pictures: a row built here sets one painter
 * and leaves the other null, and Write checks it against the entry, where a positive cell width
 * marks a strip.
 */
#include "manifest_out.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace art {

Art Strip(Pic pic, SizedCellPaint cell) { return {pic, std::move(cell), nullptr}; }

Art Strip(Pic pic, kit::CellPaint cell) {
  // Captured by copy, because the row outlives this parameter.
  return Strip(pic, [cell](cairo_t* cr, const Cell&, int frame) { cell(cr, frame); });
}

Art Singles(Pic pic, std::function<gen::Rgba(int n)> picture) {
  return {pic, nullptr, std::move(picture)};
}

namespace {

// A strip row needs one unnumbered strip; a picture row single pictures numbered by n only.
bool Fits(const GPicture& e, const Art& a) {
  // An empty painter fails here too, so Write never calls one.
  if (e.cellW > 0) return a.cell && manifest::Paths(e).size() == 1;
  const std::string p = e.pattern;
  return a.picture && p.find("{m}") == std::string::npos && p.find("{D}") == std::string::npos;
}

}  // namespace

void Write(gen::Out& out, const std::vector<Art>& table) {
  for (const Art& a : table) {
    const GPicture& e = Picture(a.pic);
    // Checked row by row, so a misfit throws after earlier rows have gone to out.
    if (!Fits(e, a))
      throw std::runtime_error(std::string(e.pattern) +
                               ": the painter does not fit the manifest entry");
    const std::vector<std::string> paths = manifest::Paths(e);
    if (e.cellW > 0) {
      const Cell cell{e.cellW, e.cellH};
      out.Png(paths[0], kit::Strip(e.cellW, e.cellH, e.frames,
                                   [&](cairo_t* cr, int frame) { a.cell(cr, cell, frame); }));
      continue;
    }
    // paths[0] is drawn with n = 1, hence Teacup's kCups[n - 1].
    for (size_t i = 0; i < paths.size(); ++i) out.Png(paths[i], a.picture(static_cast<int>(i) + 1));
  }
}

}  // namespace art
