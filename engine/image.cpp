/*
 * Loads pictures through a cache keyed by resolved path, draws them in whichever form their handle
 * holds, and tests drawn pictures for shared solid pixels. A loader returns a cache hit if there
 * is one; otherwise it builds a handle, wraps it in a LIBImage and appends that to the cache.
 * Purging works by marks: clear them all, load what is needed next, which marks it again, then
 * release whatever stayed unmarked. The overlap code unwraps each side to its solid masks, rules
 * out distant pairs by their boxes and only then compares masks.
 */
#include "engine/image.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/path.h"

namespace {

// The cache, in load order, and the released images (kept so stale pointers stay harmless).
std::vector<LIBImage*>& Cache() {
  static std::vector<LIBImage*> cache;
  return cache;
}

// Holds every registered LIBImage, released or not. Nothing removes an entry, which is why a raw
// pointer from Cache() or a loader outlives Release.
std::vector<std::unique_ptr<LIBImage>>& Owned() {
  static std::vector<std::unique_ptr<LIBImage>> owned;
  return owned;
}

// Read by LoadThrough after a fresh load, so cache hits and screen grabs are not pre-drawn.
int gPreDraw = 0;

// The renderer's default stands for no particular bits; a flag needs a real set.
bool HasFlag(plat::ImageFlags flags, plat::ImageFlags flag) {
  return flags != plat::imageflags::kDefault && (flags & flag);
}

}  // namespace

// ---- LIBTiledImage ----

LIBTiledImage* LIBTiledImage::Load(const std::string& path, plat::ImageFlags flags) {
  plat::Pixmap pm;
  if (!plat::LoadPixmap(LIBPath::Resolve(path), pm)) return nullptr;
  return FromPixmap(std::move(pm), flags);
}

LIBTiledImage* LIBTiledImage::FromPixmap(plat::Pixmap pixmap, plat::ImageFlags flags) {
  if (pixmap.width <= 0 || pixmap.height <= 0) return nullptr;
  // The mask goes onto the whole picture before the cut, so every tile is made from masked pixels.
  if (HasFlag(flags, plat::imageflags::kMasked)) {
    int r, g, b;
    plat::GetMaskColor(&r, &g, &b);
    plat::ApplyMask(pixmap, r, g, b);
  }
  auto tiled = std::make_unique<LIBTiledImage>();
  tiled->width = pixmap.width;
  tiled->height = pixmap.height;
  tiled->flags = flags;
  for (int top = 0; top < tiled->height; top += kTileSize) {
    for (int left = 0; left < tiled->width; left += kTileSize) {
      // The last column and row may be smaller: a 600x300 picture gets widths 256, 256, 88 and
      // heights 256, 44, six tiles in all.
      const int w = std::min(kTileSize, tiled->width - left);
      const int h = std::min(kTileSize, tiled->height - top);
      LIBTile tile;
      tile.image = plat::Image::FromPixmapRect(pixmap, left, top, w, h, flags);
      // One failed tile gives up the whole picture; the unique_ptr frees the tiles already made.
      if (!tile.image) return nullptr;
      tile.xOffset = static_cast<float>(left);
      tile.yOffset = static_cast<float>(top);
      tiled->tiles.push_back(std::move(tile));
    }
  }
  // Only a dynamic picture's owner changes its pixels later; every other picture lives on in
  // its tiles alone.
  if (HasFlag(flags, plat::imageflags::kDynamic)) tiled->pixmap = std::move(pixmap);
  // Must follow the cut: this is what gives each tile its shifted handle. Without it the tiles
  // would not be spread out, since Draw puts them all at the same point.
  tiled->SetHandle(0, 0);
  return tiled.release();
}

void LIBTiledImage::SetHandle(int x, int y) {
  handleX = x;
  handleY = y;
  // A tile's handle is the picture's handle measured from the tile's own corner. With the
  // picture's handle at (300, 100), the tile at offset (256, 0) gets (44, 100) and the one at (0,
  // 0) gets (300, 100), so both turn and scale about the same spot.
  for (LIBTile& tile : tiles) tile.image->SetHandle(x - tile.xOffset, y - tile.yOffset);
}

void LIBTiledImage::Draw(float x, float y) const {
  for (const LIBTile& tile : tiles) tile.image->Draw(x, y, 0);
}

// ---- LIBAtlasImage ----

LIBAtlasImage* LIBAtlasImage::Load(const std::string& path, float cellWidth, float cellHeight,
                                   int firstCell, int cellCount, plat::ImageFlags flags) {
  // Written as !(size > 0) so that a NaN size is refused along with zero and negative ones.
  if (cellCount <= 0 || !(cellWidth > 0) || !(cellHeight > 0)) return nullptr;
  std::shared_ptr<plat::Image> texture = plat::Image::Load(LIBPath::Resolve(path), flags);
  if (!texture) return nullptr;
  return FromImage(std::move(texture), cellWidth, cellHeight, firstCell, cellCount);
}

LIBAtlasImage* LIBAtlasImage::FromImage(std::shared_ptr<plat::Image> texture, float cellWidth,
                                        float cellHeight, int firstCell, int cellCount) {
  if (!texture || cellCount <= 0 || !(cellWidth > 0) || !(cellHeight > 0) || firstCell < 0)
    return nullptr;
  // Only whole cells count: a texture 100 wide with cells 32 wide has 3 per row. A texture
  // narrower than one cell gives 0, which has to be refused before the division and remainder
  // below.
  const int perRow = static_cast<int>(texture->Width() / cellWidth);
  if (perRow <= 0) return nullptr;
  auto atlas = std::make_unique<LIBAtlasImage>();
  atlas->cellWidth = cellWidth;
  atlas->cellHeight = cellHeight;
  atlas->frames = cellCount;
  atlas->texture = std::move(texture);
  for (int i = 0; i < cellCount; ++i) {
    const int cell = firstCell + i;
    // With 3 cells of 32x32 per row, cell 5 is column 2 of row 1, so its left edge is 64 and its
    // top 32.
    const float l = (cell % perRow) * cellWidth, t = (cell / perRow) * cellHeight;
    atlas->left.push_back(l);
    atlas->top.push_back(t);
    atlas->right.push_back(l + cellWidth);
    atlas->bottom.push_back(t + cellHeight);
  }
  return atlas.release();
}

void LIBAtlasImage::Draw(float x, float y, int frame) const { DrawSized(x, y, 0, 0, frame); }

void LIBAtlasImage::DrawSized(float x, float y, float width, float height, int frame) const {
  // Keeps the index within the four per-frame vectors, which FromImage fills with exactly `frames`
  // entries.
  if (frame < 0 || frame >= frames || !texture) return;
  const float w = width != 0 ? width : cellWidth;
  const float h = height != 0 ? height : cellHeight;
  texture->DrawRegion(x, y, left[frame], top[frame], right[frame] - left[frame],
                      bottom[frame] - top[frame], handleX, handleY, w, h);
}

// ---- LIBImage: the cache ----

LIBImage* LIBImage::FindImage(const std::string& path) {
  for (LIBImage* image : Cache()) {
    if (image->path == path) {
      // A hit renews the mark, which is what carries a picture that is still wanted through the
      // next PurgeImages.
      image->inUse = 1;
      return image;
    }
  }
  return nullptr;
}

LIBImage* LIBImage::RegisterImage(Handle handle, const std::string& path, int kind) {
  std::unique_ptr<LIBImage> image(new LIBImage);
  image->kind = kind;
  image->path = path;
  image->inUse = 1;
  // Size and frame count are read here because the handle is moved away further down. A handle
  // that holds nothing leaves all three at 0.
  if (kind == kTiled && handle.tiled) {
    image->width = handle.tiled->width;
    image->height = handle.tiled->height;
    image->frames = 1;
  } else if (kind == kAtlas && handle.atlas) {
    image->width = static_cast<int>(handle.atlas->cellWidth);
    image->height = static_cast<int>(handle.atlas->cellHeight);
    image->frames = handle.atlas->frames;
  } else if (handle.image) {
    image->width = handle.image->Width();
    image->height = handle.image->Height();
    image->frames = handle.image->Frames();
  }
  image->handle = std::move(handle);
  // The raw pointer is taken before the move empties `image`. Owned() keeps the object; Cache()
  // and the caller only refer to it.
  LIBImage* raw = image.get();
  Owned().push_back(std::move(image));
  Cache().push_back(raw);
  return raw;
}

void LIBImage::SetPreDraw(int flag) { gPreDraw = flag ? 1 : 0; }

const std::vector<LIBImage*>& LIBImage::Cached() { return Cache(); }

namespace {

// The steps every loader shares: resolve, the cache, the load itself, pre-draw, register.
template <typename LoadHandle>
LIBImage* LoadThrough(const std::string& path, int kind, LoadHandle load) {
  const std::string resolved = LIBPath::Resolve(path);
  // Only the path is compared. A second request for the same file with other flags, cell sizes or
  // kind gets the image that the first request made.
  if (LIBImage* cached = LIBImage::FindImage(resolved)) return cached;
  LIBImage::Handle handle;
  // A failed load leaves nothing in the cache, so the next request for the path tries again.
  if (!load(resolved, handle)) return nullptr;
  LIBImage* image = LIBImage::RegisterImage(std::move(handle), resolved, kind);
  // Comes after registration because PreDraw loops over `frames`, which RegisterImage sets.
  if (gPreDraw) image->PreDraw();
  return image;
}

}  // namespace

LIBImage* LIBImage::LoadImage(const std::string& path, plat::ImageFlags flags) {
  // Each loader supplies just the step that fills its own member of the handle, and the lambda's
  // result tells LoadThrough whether that worked. Capturing by reference holds because the lambda
  // runs before LoadThrough returns.
  return LoadThrough(path, kSingle, [&](const std::string& p, Handle& h) {
    h.image = plat::Image::Load(p, flags);
    return h.image != nullptr;
  });
}

LIBImage* LIBImage::LoadAnimImage(const std::string& path, int cellWidth, int cellHeight,
                                  int firstCell, int cellCount, plat::ImageFlags flags) {
  return LoadThrough(path, kStrip, [&](const std::string& p, Handle& h) {
    h.image = plat::Image::LoadAnim(p, cellWidth, cellHeight, firstCell, cellCount, flags);
    return h.image != nullptr;
  });
}

LIBImage* LIBImage::LoadTiledImage(const std::string& path, plat::ImageFlags flags) {
  return LoadThrough(path, kTiled, [&](const std::string& p, Handle& h) {
    h.tiled.reset(LIBTiledImage::Load(p, flags));
    return h.tiled != nullptr;
  });
}

LIBImage* LIBImage::LoadAtlasImage(const std::string& path, float cellWidth, float cellHeight,
                                   int firstCell, int cellCount, plat::ImageFlags flags) {
  return LoadThrough(path, kAtlas, [&](const std::string& p, Handle& h) {
    h.atlas.reset(LIBAtlasImage::Load(p, cellWidth, cellHeight, firstCell, cellCount, flags));
    return h.atlas != nullptr;
  });
}

void LIBImage::ClearAllInUse() {
  for (LIBImage* image : Cache()) image->inUse = 0;
}

void LIBImage::PurgeImages() {
  // Iterates over a copy, because Release erases from Cache() and would invalidate a loop running
  // over the cache itself.
  const std::vector<LIBImage*> snapshot = Cache();
  for (LIBImage* image : snapshot)
    if (!image->inUse) image->Release();
}

LIBImage* LIBImage::GrabScreen(int x, int y, int width, int height, plat::ImageFlags flags,
                               int pixelFormat) {
  (void)pixelFormat;
  if (width <= 0 || height <= 0) return nullptr;
  Handle handle;
  namespace f = plat::imageflags;
  // kDynamic makes FromPixmap keep the decoded pixels. The default is first replaced by kFiltered,
  // because it stands for no particular bits and a flag cannot be added to it.
  const plat::ImageFlags dynamicFlags = (flags == f::kDefault ? f::kFiltered : flags) | f::kDynamic;
  handle.tiled.reset(
      LIBTiledImage::FromPixmap(plat::GrabBackBuffer(x, y, width, height), dynamicFlags));
  if (!handle.tiled) return nullptr;
  // A grab follows the same marking as a loaded picture: it starts in use, and a purge releases it
  // once its mark has been cleared.
  return RegisterImage(std::move(handle), "", kTiled);
}

// ---- LIBImage: methods ----

void LIBImage::Release() {
  // Frees whichever picture is held, while kind, size and frame count keep their old values. The
  // draw and overlap code therefore has to test the handle's pointers, not those fields. A second
  // Release finds nothing to erase and does nothing.
  handle = Handle();
  auto& cache = Cache();
  cache.erase(std::remove(cache.begin(), cache.end(), this), cache.end());
}

void LIBImage::PreDraw() const {
  for (int f = 0; f < frames; ++f) Draw(0, 0, f);
}

void LIBImage::Draw(float x, float y, int frame) const {
  switch (kind) {
    case kTiled:
      // Tiled pictures have a single frame, so the frame argument is ignored here.
      if (handle.tiled) handle.tiled->Draw(x, y);
      break;
    case kAtlas:
      if (handle.atlas) handle.atlas->Draw(x, y, frame);
      break;
    default:
      if (handle.image) handle.image->Draw(x, y, frame);
      break;
  }
}

void LIBImage::DrawSized(float x, float y, float width, float height, int frame) const {
  // A tiled image matches neither branch and draws nothing.
  if (kind == kAtlas) {
    if (handle.atlas) handle.atlas->DrawSized(x, y, width, height, frame);
  } else if (kind != kTiled && handle.image) {
    handle.image->DrawSized(x, y, width, height, frame);
  }
}

void LIBImage::SetHandle(float x, float y) {
  // Goes by the pointers held, not by kind, so a released image is left alone. Tiled handles are
  // whole pixels: 12.7 becomes 12.
  if (handle.tiled) handle.tiled->SetHandle(static_cast<int>(x), static_cast<int>(y));
  if (handle.atlas) handle.atlas->SetHandle(x, y);
  if (handle.image) handle.image->SetHandle(x, y);
}

void LIBImage::MidHandle() {
  if (handle.tiled) handle.tiled->MidHandle();
  if (handle.atlas) handle.atlas->MidHandle();
  if (handle.image) handle.image->MidHandle();
}

void DrawImage(const LIBImage* image, float x, float y, int frame) {
  if (image) image->Draw(x, y, frame);
}

void DrawImageSized(const LIBImage* image, float x, float y, float width, float height, int frame) {
  if (image) image->DrawSized(x, y, width, height, frame);
}

// ---- overlap ----

namespace {

// One side of an overlap test, unwrapped to what holds the solid masks: a renderer image's
// frame, or every tile of a tiled image. The pose carries the whole picture's handle and
// `texels` the part of it that can be solid.
struct OverlapSide {
  // After a successful Unwrap exactly one of `image` and `tiled` is set. The tests below check
  // `tiled` first and otherwise dereference `image` without a check.
  const plat::Image* image = nullptr;
  const LIBTiledImage* tiled = nullptr;
  int frame = 0;
  OverlapPose pose;
  SolidMask::Bounds texels;
};

// The caller fills in the frame, position, rotation and scale first; this adds the handle and
// texel bounds. False means the side can collide with nothing: no image, a released one, an atlas,
// or a frame the image lacks.
bool Unwrap(const OverlapImage& in, OverlapSide& side) {
  const plat::Image* image = in.renderer;
  if (!image && in.lib) {
    if (in.lib->kind == LIBImage::kAtlas) return false;
    if (in.lib->kind == LIBImage::kTiled) {
      side.tiled = in.lib->handle.tiled.get();
      if (!side.tiled) return false;
      side.pose.handleX = static_cast<float>(side.tiled->handleX);
      side.pose.handleY = static_cast<float>(side.tiled->handleY);
      // The whole picture counts as possibly solid, so no tile's mask is needed for the box tests.
      side.texels = {0, 0, side.tiled->width, side.tiled->height};
      return true;
    }
    image = in.lib->handle.image.get();
  }
  // The frame has to be checked before Mask is asked for it below.
  if (!image || side.frame < 0 || side.frame >= image->Frames()) return false;
  side.image = image;
  side.pose.handleX = image->HandleX();
  side.pose.handleY = image->HandleY();
  side.texels = image->Mask(side.frame).SolidBounds();
  return true;
}

// Where one side turns, the circles it sweeps give tighter boxes than the first test.
bool TightBoxesMeet(const OverlapSide& a, const OverlapSide& b) {
  RoughBox boxA, boxB;
  return RoughWorldBox(a.texels, a.pose, true, &boxA) &&
         RoughWorldBox(b.texels, b.pose, true, &boxB) && RoughBoxesMeet(boxA, boxB);
}

bool Collide(const plat::Image& a, int frameA, const OverlapPose& pa, const plat::Image& b,
             int frameB, const OverlapPose& pb) {
  // The position, rotation and scale come from the side, but the handle from the image itself. For
  // a tile that is its shifted handle, which puts its mask where the tile is drawn.
  const OverlapPose poseA{pa.x, pa.y, a.HandleX(), a.HandleY(), pa.rotation, pa.scaleX, pa.scaleY};
  const OverlapPose poseB{pb.x, pb.y, b.HandleX(), b.HandleY(), pb.rotation, pb.scaleX, pb.scaleY};
  return MasksOverlap(a.Mask(frameA), poseA, b.Mask(frameB), poseB);
}

// A against every tile of B (or B itself); tiles always test their frame 0.
bool CollideWithSide(const plat::Image& a, int frameA, const OverlapPose& pa,
                     const OverlapSide& b) {
  if (!b.tiled) return Collide(a, frameA, pa, *b.image, b.frame, b.pose);
  for (const LIBTile& tile : b.tiled->tiles)
    if (Collide(a, frameA, pa, *tile.image, 0, b.pose)) return true;
  return false;
}

}  // namespace

int ImagesOverlap(OverlapImage a, float xA, float yA, int frameA, float rotationA, float scaleXA,
                  float scaleYA, OverlapImage b, float xB, float yB, int frameB, float rotationB,
                  float scaleXB, float scaleYB) {
  OverlapSide sa, sb;
  sa.frame = frameA, sb.frame = frameB;
  // The two zeros are the handle, which Unwrap fills in.
  sa.pose = {xA, yA, 0, 0, rotationA, scaleXA, scaleYA};
  sb.pose = {xB, yB, 0, 0, rotationB, scaleXB, scaleYB};
  if (!Unwrap(a, sa) || !Unwrap(b, sb)) return 0;
  // Most pairs are far apart: their boxes settle it before any mask is looked up.
  RoughBox boxA, boxB;
  if (!RoughWorldBox(sa.texels, sa.pose, false, &boxA) ||
      !RoughWorldBox(sb.texels, sb.pose, false, &boxB) || !RoughBoxesMeet(boxA, boxB))
    return 0;
  // Worth the extra work only if a side is turned; unturned pairs go straight to the masks.
  if ((sa.pose.rotation != 0 || sb.pose.rotation != 0) && !TightBoxesMeet(sa, sb)) return 0;
  if (!sa.tiled) return CollideWithSide(*sa.image, sa.frame, sa.pose, sb) ? 1 : 0;
  for (const LIBTile& tile : sa.tiled->tiles)
    if (CollideWithSide(*tile.image, 0, sa.pose, sb)) return 1;
  return 0;
}

bool ImageRoughBox(OverlapImage image, float x, float y, int frame, float rotation, float scaleX,
                   float scaleY, RoughBox* box) {
  OverlapSide side;
  side.frame = frame;
  side.pose = {x, y, 0, 0, rotation, scaleX, scaleY};
  return Unwrap(image, side) && RoughWorldBox(side.texels, side.pose, true, box);
}

namespace {

// Whether world pixel (px, py) is solid for the side: its frame, or any tile of a tiled image
// (each tile posed with its own handle, as ImagesOverlap tests it).
bool SideSolidAt(const OverlapSide& side, int64_t px, int64_t py) {
  // Works on a copy, since each tile puts its own handle into the pose.
  OverlapPose pose = side.pose;
  if (!side.tiled) return MaskSolidAt(side.image->Mask(side.frame), pose, px, py);
  for (const LIBTile& tile : side.tiled->tiles) {
    pose.handleX = tile.image->HandleX();
    pose.handleY = tile.image->HandleY();
    if (MaskSolidAt(tile.image->Mask(0), pose, px, py)) return true;
  }
  return false;
}

}  // namespace

std::vector<SolidRun> ImageSolidRuns(OverlapImage image, float x, float y, int frame,
                                     float rotation, float scaleX, float scaleY) {
  std::vector<SolidRun> runs;
  OverlapSide side;
  side.frame = frame;
  side.pose = {x, y, 0, 0, rotation, scaleX, scaleY};
  RoughBox box;
  if (!Unwrap(image, side) || !RoughWorldBox(side.texels, side.pose, true, &box)) return runs;
  // A pose too far out or too large to scan pixel by pixel (its box is then "everywhere").
  constexpr float kFar = 1 << 20;
  // Stated as a negated "all in range" so that a NaN box is refused too. It has to precede the
  // conversions to int64_t below, and it bounds the scan: kFar / 8 is 131072 pixels either side of
  // the centre.
  if (!(std::fabs(box.cx) < kFar && std::fabs(box.cy) < kFar && box.halfW < kFar / 8 &&
        box.halfH < kFar / 8))
    return runs;
  // Both ends round outward: centre 10.5 with half size 3.25 gives 7 and 14.
  const auto lo = [](float c, float half) { return static_cast<int64_t>(std::floor(c - half)); };
  const auto hi = [](float c, float half) { return static_cast<int64_t>(std::ceil(c + half)); };
  for (int64_t py = lo(box.cy, box.halfH); py < hi(box.cy, box.halfH); ++py) {
    // Reset for each row, so a run never continues from one row into the next.
    bool inRun = false;
    for (int64_t px = lo(box.cx, box.halfW); px <= hi(box.cx, box.halfW); ++px) {
      const bool solid = SideSolidAt(side, px, py);
      // The first solid pixel opens a run and each further one moves its end. Solid pixels at 4,
      // 5, 6 and 9 give [4, 7) and [9, 10).
      if (solid && !inRun) runs.push_back({py, px, px + 1});
      if (solid) runs.back().x1 = px + 1;
      inRun = solid;
    }
  }
  return runs;
}
