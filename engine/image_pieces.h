// A picture of many small separate things (a belt of rocks and dust) held as its pieces, so
// that it can be turned cheaply. A piece is every group of touching pixels whose middle falls
// in one cell of kCell x kCell pixels of the picture. Turned, each piece moves to its turned
// place about the picture's handle but keeps its own orientation: a turn costs a few hundred
// small plain copies instead of a rotation of the whole picture's box with filtering, which
// for a ring of 344x344 pixels at a new angle every frame cost more than the rest of a busy
// frame together. Untouched (angle 0, scale 1) the pieces make up the picture pixel for pixel.
#pragma once

#include <memory>
#include <vector>

#include "engine/platform/video.h"

class LIBImage;

class LIBPieceImage {
 public:
  static constexpr int kCell = 16;

  // The pieces of the picture, whose handle is (handleX, handleY).
  static LIBPieceImage FromPixmap(const plat::Pixmap& pm, float handleX, float handleY,
                                  plat::ImageFlags flags);
  // The pieces of a single or tiled image, decoded again from its file, with its handle; no
  // pieces when the image has another kind or its file cannot be decoded.
  static LIBPieceImage FromImage(const LIBImage& image, plat::ImageFlags flags);

  // Draws every piece with the current colour, alpha, blend and scale, the picture turned by
  // `rotation` degrees about its handle at (x, y) (the renderer's own rotation is not used).
  void Draw(float x, float y, float rotation) const;
  size_t Count() const { return pieces_.size(); }
  bool Empty() const { return pieces_.empty(); }

 private:
  struct Piece {
    std::shared_ptr<plat::Image> image;  // handle at its top-left corner
    float dx = 0, dy = 0;                // its middle's place from the picture's handle
    float halfW = 0, halfH = 0;
  };
  std::vector<Piece> pieces_;
};
