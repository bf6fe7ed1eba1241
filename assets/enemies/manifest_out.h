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

// One row of a family's table: a manifest handle with its painter, cell by cell for a strip
// entry, picture by picture (n = 1 .. count, 1 when unnumbered) for a single-picture entry.
struct Art {
  Pic pic;
  kit::CellPaint cell;
  std::function<gen::Rgba(int n)> picture;
};
Art Strip(Pic pic, kit::CellPaint cell);
Art Singles(Pic pic, std::function<gen::Rgba(int n)> picture);

// Writes every picture of every row where the manifest says, in its geometry; throws when a
// row's painter does not fit its entry.
void Write(gen::Out& out, const std::vector<Art>& table);

}  // namespace art
