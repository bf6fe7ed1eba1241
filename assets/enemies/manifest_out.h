// Writing enemy pictures where the picture manifest says: the path, the cell size and the
// frame count come from the manifest, the drawing from the kind's painter.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "../gen.h"
#include "../sprite_kit.h"
#include "manifest/pictures.h"

namespace art {

// The size of a strip's cell as the manifest gives it, handed to its painter so that the
// painter draws about the cell's middle without typing the size again.
struct Cell {
  int w, h;
  double MidX() const { return w / 2.0; }
  double MidY() const { return h / 2.0; }
};
using SizedCellPaint = std::function<void(cairo_t* cr, const Cell& cell, int frame)>;

// One row of a family's table: a manifest handle with its painter, cell by cell for a strip
// entry (given the cell's size), picture by picture (n = 1 .. count, 1 when unnumbered) for a
// single-picture entry.
struct Art {
  Pic pic;
  SizedCellPaint cell;
  std::function<gen::Rgba(int n)> picture;
};
Art Strip(Pic pic, SizedCellPaint cell);
// A strip row whose painter does not ask for the cell's size.
Art Strip(Pic pic, kit::CellPaint cell);
Art Singles(Pic pic, std::function<gen::Rgba(int n)> picture);

// Writes every picture of every row where the manifest says, in its geometry; throws when a
// row's painter does not fit its entry.
void Write(gen::Out& out, const std::vector<Art>& table);

}  // namespace art
