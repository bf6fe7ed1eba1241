// The game's one image handle. A LIBImage holds a picture in one of four ways (a single
// renderer image, an animation strip, a tiled image, an atlas image), is cached by the resolved
// path it was loaded from, and is released between levels by in-use marks.
//
// Loaders return images owned by the cache (nullptr when the file cannot be decoded). A
// released image stays allocated with an empty handle, so that a pointer an owner still holds
// draws nothing instead of pointing at freed memory.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/overlap.h"
#include "engine/platform/video.h"

// One tile of a tiled image: its renderer image and the tile's top-left corner within the
// whole picture.
class LIBTile {
 public:
  std::shared_ptr<plat::Image> image;
  float xOffset = 0, yOffset = 0;
};

// A picture cut into tiles of at most 256x256 pixels. Every tile is drawn at the same point
// with its handle moved by the tile's offset, which reassembles the picture under any rotation
// and scale.
class LIBTiledImage {
 public:
  static constexpr int kTileSize = 256;

  // Decodes the file (any path LIBPath resolves) and cuts it; null when undecodable.
  static LIBTiledImage* Load(const std::string& path, plat::ImageFlags flags);
  // Takes the picture and cuts it; null for an empty picture.
  static LIBTiledImage* FromPixmap(plat::Pixmap pixmap, plat::ImageFlags flags);

  void SetHandle(int x, int y);
  void MidHandle() { SetHandle(width / 2, height / 2); }
  void Draw(float x, float y) const;

  // The decoded picture, kept for dynamic images (screen grabs), whose owner changes their
  // pixels and updates the tiles from it; empty for every other image.
  plat::Pixmap pixmap;
  int width = 0, height = 0;
  std::vector<LIBTile> tiles;
  int handleX = 0, handleY = 0;
  plat::ImageFlags flags = plat::imageflags::kPlain;
};

// A strip of equal cells kept in one texture; frame i is cell first + i, numbered left to
// right, then top to bottom.
class LIBAtlasImage {
 public:
  // Null when the cell count is not positive, a cell size is not positive or the file cannot
  // be decoded. The path is resolved here (a missing file is fatal).
  static LIBAtlasImage* Load(const std::string& path, float cellWidth, float cellHeight,
                             int firstCell, int cellCount, plat::ImageFlags flags);
  static LIBAtlasImage* FromImage(std::shared_ptr<plat::Image> texture, float cellWidth,
                                  float cellHeight, int firstCell, int cellCount);

  // A frame outside 0..frames-1 draws nothing.
  void Draw(float x, float y, int frame) const;
  // Stretched to width x height; 0 keeps the cell's own width or height.
  void DrawSized(float x, float y, float width, float height, int frame) const;
  void SetHandle(float x, float y) { handleX = x, handleY = y; }
  void MidHandle() { SetHandle(cellWidth / 2, cellHeight / 2); }

  float cellWidth = 0, cellHeight = 0;
  int frames = 0;
  std::shared_ptr<plat::Image> texture;
  std::vector<float> left, top, right, bottom;  // per frame, within the texture
  float handleX = 0, handleY = 0;
};

class LIBImage {
 public:
  enum Kind { kSingle = 0, kStrip = 1, kTiled = 2, kAtlas = 3 };

  // The held picture: image for kinds 0 and 1, tiled for kind 2, atlas for kind 3.
  struct Handle {
    std::shared_ptr<plat::Image> image;
    std::unique_ptr<LIBTiledImage> tiled;
    std::unique_ptr<LIBAtlasImage> atlas;
  };

  // The first cached image of exactly that resolved path (marked in use), or nullptr.
  static LIBImage* FindImage(const std::string& path);
  // Wraps a loaded handle, marks it in use and appends it to the cache.
  static LIBImage* RegisterImage(Handle handle, const std::string& path, int kind);
  // When on, every new picture is drawn once at (0, 0) as it loads (uploads before play).
  static void SetPreDraw(int flag);
  static LIBImage* LoadImage(const std::string& path, plat::ImageFlags flags);
  static LIBImage* LoadAnimImage(const std::string& path, int cellWidth, int cellHeight,
                                 int firstCell, int cellCount, plat::ImageFlags flags);
  static LIBImage* LoadTiledImage(const std::string& path, plat::ImageFlags flags);
  static LIBImage* LoadAtlasImage(const std::string& path, float cellWidth, float cellHeight,
                                  int firstCell, int cellCount, plat::ImageFlags flags);
  static void ClearAllInUse();
  // Releases every cached image whose in-use mark is clear.
  static void PurgeImages();
  // A tiled image filled from the back buffer at (x, y); path "". The pixel format is the
  // renderer's own (the argument is accepted for the callers' sake).
  static LIBImage* GrabScreen(int x, int y, int width, int height, plat::ImageFlags flags,
                              int pixelFormat);
  // The images in the cache, oldest first.
  static const std::vector<LIBImage*>& Cached();

  // Drops the picture and leaves the cache.
  void Release();
  void ClearInUse() { inUse = 0; }
  void Draw(float x, float y, int frame) const;
  void DrawSized(float x, float y, float width, float height, int frame) const;
  void SetHandle(float x, float y);
  void MidHandle();
  // Draws every frame once at (0, 0) with the current draw state (the pre-draw of a load).
  void PreDraw() const;

  Handle handle;
  int width = 0, height = 0;
  int frames = 0;
  int kind = kSingle;
  std::string path;
  int inUse = 0;

 private:
  LIBImage() = default;
};

// Draw helpers that accept a missing image (nullptr draws nothing).
void DrawImage(const LIBImage* image, float x, float y, int frame = 0);
void DrawImageSized(const LIBImage* image, float x, float y, float width, float height,
                    int frame = 0);

// Either side of ImagesOverlap: a LIBImage or a renderer image (nullptr: nothing).
struct OverlapImage {
  OverlapImage(const LIBImage* image) : lib(image) {}          // NOLINT: implicit on purpose
  OverlapImage(const plat::Image* image) : renderer(image) {}  // NOLINT
  OverlapImage(const std::shared_ptr<plat::Image>& image) : renderer(image.get()) {}  // NOLINT
  OverlapImage(std::nullptr_t) {}                                                     // NOLINT
  const LIBImage* lib = nullptr;
  const plat::Image* renderer = nullptr;
};

// 1 when a solid pixel of A (drawn at its position, frame, rotation in degrees and scale about
// its handle) lies on a solid pixel of B drawn the same way, else 0. Tiled images test tile by
// tile; atlas images never overlap anything.
int ImagesOverlap(OverlapImage a, float xA, float yA, int frameA, float rotationA, float scaleXA,
                  float scaleYA, OverlapImage b, float xB, float yB, int frameB, float rotationB,
                  float scaleXB, float scaleYB);

// A box around every pixel ImagesOverlap can find solid for the image drawn that way (see
// RoughWorldBox): ImagesOverlap tests these first itself; a family that tests many pairs can
// work them out once per object and tick and call ImagesOverlap only for the pairs whose
// boxes meet (RoughBoxesMeet). False when the image collides with nothing (atlas images, a
// frame it does not have, a vanishing scale).
bool ImageRoughBox(OverlapImage image, float x, float y, int frame, float rotation, float scaleX,
                   float scaleY, RoughBox* box);

// One row's run of world pixels [x0, x1) on row y.
struct SolidRun {
  int64_t y = 0, x0 = 0, x1 = 0;
};
// The world pixels ImagesOverlap finds solid for the image drawn that way, as runs row by row
// from the top, left to right (none for what collides with nothing, and none for a pose beyond
// 2^20 pixels out or reaching more than 2^17 pixels from its handle, which is not scanned).
std::vector<SolidRun> ImageSolidRuns(OverlapImage image, float x, float y, int frame,
                                     float rotation, float scaleX, float scaleY);
