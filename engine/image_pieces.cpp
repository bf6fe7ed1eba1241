/*
 * Cuts a picture into separate small images that can be moved around its handle without being
 * turned themselves. FromImage reads the picture's pixels again from its path and passes them to
 * FromPixmap, which groups touching visible pixels, gives each group whole to one grid cell and
 * makes one image per occupied cell. Draw then turns and scales the offsets of those pieces. The
 * handle is worked into the offsets when the pieces are built, so moving the source image's handle
 * later does not affect them.
 */
#include "engine/image_pieces.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/image.h"
#include "engine/platform/trig.h"

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

struct Box {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty while right < left
  void Add(int x, int y) {
    // The first point replaces the initial values; otherwise every box would stretch to include
    // (0, 0).
    if (right < left) {
      left = right = x, top = bottom = y;
      return;
    }
    left = std::min(left, x), right = std::max(right, x);
    top = std::min(top, y), bottom = std::max(bottom, y);
  }
  // Two opposite corners are enough, but `b` must not be empty. Boxes from Components contain at
  // least one pixel.
  void Add(const Box& b) {
    Add(b.left, b.top);
    Add(b.right, b.bottom);
  }
};

// Every group of touching visible pixels (alpha above 0, the eight neighbours touch) gets a
// number in `labels` (-1 where nothing shows); returns each group's box.
std::vector<Box> Components(const plat::Pixmap& pm, std::vector<int>& labels) {
  const int w = pm.width, h = pm.height;
  labels.assign(static_cast<size_t>(w) * h, -1);
  std::vector<Box> boxes;
  // An explicit stack, so that a large group cannot exhaust the call stack as recursion could.
  std::vector<int> stack;
  for (int start = 0; start < w * h; ++start) {
    if (labels[start] >= 0 || pm.rgba[static_cast<size_t>(start) * 4 + 3] == 0) continue;
    const int id = static_cast<int>(boxes.size());
    boxes.emplace_back();
    labels[start] = id;
    stack.push_back(start);
    while (!stack.empty()) {
      const int p = stack.back();
      stack.pop_back();
      const int x = p % w, y = p / w;
      boxes[id].Add(x, y);
      for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny)
        for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
          const int q = ny * w + nx;
          if (labels[q] >= 0 || pm.rgba[static_cast<size_t>(q) * 4 + 3] == 0) continue;
          // Labelled when pushed, not when popped, so no pixel enters the stack twice.
          labels[q] = id;
          stack.push_back(q);
        }
    }
  }
  return boxes;
}

}  // namespace

LIBPieceImage LIBPieceImage::FromPixmap(const plat::Pixmap& pm, float handleX, float handleY,
                                        plat::ImageFlags flags) {
  LIBPieceImage out;
  if (pm.width <= 0 || pm.height <= 0 ||
      pm.rgba.size() != static_cast<size_t>(pm.width) * pm.height * 4)
    return out;
  std::vector<int> labels;
  const std::vector<Box> boxes = Components(pm, labels);
  // The groups of each cell, cells in reading order.
  const int columns = (pm.width + kCell - 1) / kCell;
  std::vector<int> cellOf(boxes.size());
  std::map<int, Box> cells;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const Box& b = boxes[i];
    // The centre of a group's box picks its cell, so no group is split. If kCell were 64, a
    // picture 200 wide would have 4 columns, and a group centred on (100, 70) would go to cell 1 *
    // 4 + 1 = 5.
    cellOf[i] = ((b.top + b.bottom) / 2 / kCell) * columns + (b.left + b.right) / 2 / kCell;
    cells[cellOf[i]].Add(b);
  }
  for (const auto& [cell, box] : cells) {
    const int w = box.right - box.left + 1, h = box.bottom - box.top + 1;
    plat::Pixmap piece = plat::CutPixmap(pm, box.left, box.top, w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int label = labels[static_cast<size_t>(box.top + y) * pm.width + box.left + x];
        // The boxes of different cells can overlap. Pixels of another cell's group are made
        // transparent here, so that only their own piece shows them.
        if (label < 0 || cellOf[label] != cell) piece.At(x, y)[3] = 0;
      }
    Piece p;
    p.image = plat::Image::FromPixmap(piece, flags);
    if (!p.image) continue;
    p.halfW = w / 2.0f, p.halfH = h / 2.0f;
    // Offset from the handle to the piece's centre: columns 40 to 59 with the handle at 100 give
    // 40 + 10 - 100 = -50.
    p.dx = static_cast<float>(box.left) + p.halfW - handleX;
    p.dy = static_cast<float>(box.top) + p.halfH - handleY;
    out.pieces_.push_back(std::move(p));
  }
  return out;
}

LIBPieceImage LIBPieceImage::FromImage(const LIBImage& image, plat::ImageFlags flags) {
  float hx = 0, hy = 0;
  if (image.kind == LIBImage::kTiled && image.handle.tiled) {
    hx = static_cast<float>(image.handle.tiled->handleX);
    hy = static_cast<float>(image.handle.tiled->handleY);
  } else if (image.kind == LIBImage::kSingle && image.handle.image) {
    hx = image.handle.image->HandleX();
    hy = image.handle.image->HandleY();
  } else {
    // Strips, atlas images and released images give an empty result, which draws nothing.
    return LIBPieceImage();
  }
  plat::Pixmap pm;
  if (image.path.empty() || !plat::LoadPixmap(image.path, pm)) return LIBPieceImage();
  return FromPixmap(pm, hx, hy, flags);
}

void LIBPieceImage::Draw(float x, float y, float rotation) const {
  float sx = 1, sy = 1;
  plat::GetScale(&sx, &sy);
  const float turn = plat::GetRotation();
  // Keeps the renderer from turning the pieces; the previous rotation is put back after the loop.
  plat::SetRotation(0);
  const double a = rotation * kRadiansPerDegree;
  const float c = static_cast<float>(trig::Cos(a)), s = static_cast<float>(trig::Sin(a));
  // Whole pixels from the picture's own whole-pixel place, as the picture itself is drawn:
  // unturned, every piece then lands exactly where its pixels lie in the picture.
  const float px = std::floor(x), py = std::floor(y);
  for (const Piece& p : pieces_) {
    const float ox = p.dx * sx, oy = p.dy * sy;
    // Scales the offset, turns it, then steps back half the scaled size to the top-left corner. At
    // scale 1 and 90 degrees, a 10x10 piece at offset (30, 0) has its centre at (0, 30) and its
    // corner at (-5, 25).
    const float left = ox * c - oy * s - p.halfW * sx, top = ox * s + oy * c - p.halfH * sy;
    p.image->Draw(px + std::round(left), py + std::round(top), 0);
  }
  plat::SetRotation(turn);
}
