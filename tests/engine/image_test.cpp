/*
 * Tests images from file to screen: PNG reading and writing, the cache by path, and the plain,
 * strip, tiled and atlas kinds, then how they are drawn and how they collide. Most tests make a
 * picture in memory, load it from a temporary folder or turn it straight into an image, draw it,
 * and read pixels back from the back buffer. Drawing depends on shared state (colour, alpha,
 * blend, scale, rotation, clear and mask colour), which the fixture resets around each test. Where
 * two ways must agree, such as tiles and whole picture, or overlap test and screen, one serves as
 * the yardstick for the other.
 */
#include "engine/image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/platform/store.h"
#include "engine/platform/video.h"
#include "support/headless.h"
#include "support/temp_dir.h"

namespace {

using Rgba = std::array<uint8_t, 4>;

// Asks `colour` for every pixel, row by row. hasAlpha keeps its default, under which SavePng
// writes an alpha channel; a test that wants an RGB file clears it.
plat::Pixmap MakePixmap(int w, int h, const std::function<Rgba(int, int)>& colour) {
  plat::Pixmap pm;
  pm.width = w;
  pm.height = h;
  pm.rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Rgba c = colour(x, y);
      std::copy(c.begin(), c.end(), pm.At(x, y));
    }
  return pm;
}

plat::Pixmap Solid(int w, int h, Rgba c) {
  return MakePixmap(w, h, [c](int, int) { return c; });
}

// A picture where every pixel differs from its neighbours, so a misplaced tile shows.
Rgba Pattern(int x, int y) {
  // The casts keep the low eight bits, so the values wrap in wide pictures. One step right still
  // changes red by 7 and one step down changes green by 5. Alpha is full, so a draw shows the
  // colours unmixed.
  return Rgba{static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(y * 5 + (x >> 3)),
              static_cast<uint8_t>((x ^ y) * 3), 255};
}

// Reads what has been drawn so far, with no flip needed in between.
Rgba PixelAt(int x, int y) {
  const plat::Pixmap p = plat::GrabBackBuffer(x, y, 1, 1);
  return Rgba{p.rgba[0], p.rgba[1], p.rgba[2], p.rgba[3]};
}

::testing::AssertionResult Near(const Rgba& got, const Rgba& want, int tolerance = 2) {
  // Compares red, green and blue only; the alpha of either side is ignored. The default tolerance
  // leaves room for rounding in the blending, while tests of plain copies pass 0.
  for (int i = 0; i < 3; ++i) {
    if (std::abs(got[i] - want[i]) > tolerance)
      return ::testing::AssertionFailure()
             << "got (" << int(got[0]) << "," << int(got[1]) << "," << int(got[2]) << ") want ("
             << int(want[0]) << "," << int(want[1]) << "," << int(want[2]) << ")";
  }
  return ::testing::AssertionSuccess();
}

// Headless display, clean draw state and a working folder for the test's pictures.
class ImageTest : public ::testing::Test {
 protected:
  // The draw state, mask and clear colours are set only once the display is open. Black is the
  // background that most tests take to mean "nothing drawn here".
  void SetUp() override {
    plat::VideoTestSeam::Get().Reset();
    qextest::OpenHeadlessDisplay();
    ASSERT_TRUE(plat::GraphicsOpen());
    plat::ResetDrawState();
    plat::SetMaskColor(0, 0, 0);
    plat::SetClsColor(0, 0, 0);
    plat::Cls();
  }
  void TearDown() override {
    // The loop walks a copy of the cached list, so a Release that takes an image off the list
    // can't upset it. Only images from this test's folder, or with no path, are let go.
    for (LIBImage* image : std::vector<LIBImage*>(LIBImage::Cached()))
      if (image->path.rfind(dir_.path(), 0) == 0 || image->path.empty()) image->Release();
    plat::ResetDrawState();
  }
  // The save is checked with EXPECT because ASSERT can't be used in a function that returns a
  // value.
  std::string Write(const std::string& name, const plat::Pixmap& pm) {
    const std::string path = dir_.path() + "/" + name;
    EXPECT_TRUE(plat::SavePng(pm, path, 1));
    return path;
  }
  TempWorkDir dir_;
};

TEST_F(ImageTest, PngRoundTripsAndRejectsBadData) {
  // No channel overflows: at most 36 * 6 = 216, 10 * 20 = 200 and 36 * 7 = 252. Column 0 has alpha
  // 0 but blue 77, so the comparison below also proves that the colour under transparent pixels
  // survives.
  plat::Pixmap pm = MakePixmap(37, 11, [](int x, int y) {
    return Rgba{static_cast<uint8_t>(x * 6), static_cast<uint8_t>(y * 20), 77,
                static_cast<uint8_t>(x * 7)};
  });
  const std::string path = Write("a.png", pm);
  plat::Pixmap back;
  ASSERT_TRUE(plat::LoadPixmap(path, back));
  EXPECT_EQ(back.width, 37);
  EXPECT_EQ(back.height, 11);
  EXPECT_TRUE(back.hasAlpha);
  EXPECT_EQ(back.rgba, pm.rgba);

  pm.hasAlpha = false;  // written as RGB; read back opaque
  plat::Pixmap rgb;
  ASSERT_TRUE(plat::LoadPixmap(Write("b.png", pm), rgb));
  EXPECT_FALSE(rgb.hasAlpha);
  // The pixel had alpha 5 * 7 = 35. Without an alpha channel its colour is kept as it is, not
  // mixed by that alpha, and it comes back as 255.
  EXPECT_EQ(rgb.At(5, 5)[0], pm.At(5, 5)[0]);
  EXPECT_EQ(rgb.At(5, 5)[3], 255);

  std::vector<uint8_t> bytes;
  ASSERT_TRUE(plat::ReadAll(path, bytes, INT64_MAX));
  plat::Pixmap bad;
  // The cuts leave nothing, the 8-byte PNG signature alone, a little more than the header chunk,
  // and a file without its 12-byte end chunk and the last 8 bytes before it. Each must be refused,
  // not half decoded.
  for (size_t cut : {size_t{0}, size_t{8}, size_t{40}, bytes.size() - 20})
    EXPECT_FALSE(plat::DecodePng(bytes.data(), cut, bad)) << cut;
  std::vector<uint8_t> noise(200, 0x5A);
  EXPECT_FALSE(plat::DecodePng(noise.data(), noise.size(), bad));
  // The folder doesn't exist, and SavePng reports failure instead of making it.
  EXPECT_FALSE(plat::SavePng(pm, dir_.path() + "/missing/folder/c.png"));
  EXPECT_FALSE(plat::LoadPixmap(dir_.path() + "/none.png", bad));
}

TEST_F(ImageTest, CacheReturnsTheSameImageForTheSamePath) {
  const std::string a = Write("a.png", Solid(32, 16, {255, 0, 0, 255}));
  const std::string b = Write("b.png", Solid(32, 16, {0, 255, 0, 255}));
  // Cuts the 32x16 picture into two 16x16 frames; width and height of the image are then those of
  // a frame.
  LIBImage* first = LIBImage::LoadAnimImage(a, 16, 16, 0, 2, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->kind, 1);
  EXPECT_EQ(first->frames, 2);
  EXPECT_EQ(first->width, 16);
  EXPECT_EQ(LIBImage::LoadAnimImage(a, 8, 8, 0, 8, 0), first);  // other cells: still cached
  // The path alone is the key: even a plain load gets the strip that was loaded first. Code that
  // needs the same file cut in two ways can't get both through the cache.
  EXPECT_EQ(LIBImage::LoadImage(a, 0), first);
  EXPECT_EQ(LIBImage::FindImage(a), first);
  EXPECT_NE(LIBImage::LoadImage(b, 0), first);
  EXPECT_EQ(LIBImage::FindImage(a + "x"), nullptr);
}

TEST_F(ImageTest, PurgeReleasesWhatTheNextLevelDoesNotLoad) {
  const std::string a = Write("a.png", Solid(8, 8, {255, 0, 0, 255}));
  const std::string b = Write("b.png", Solid(8, 8, {0, 255, 0, 255}));
  LIBImage* imageA = LIBImage::LoadImage(a, 0);
  LIBImage* imageB = LIBImage::LoadImage(b, 0);
  ASSERT_NE(imageB, nullptr);
  // The level change in order: clear every mark, load what the new level needs, which marks it
  // again even when it comes from the cache, then purge what is still unmarked. Purging before the
  // loads would throw out images about to be used.
  LIBImage::ClearAllInUse();
  EXPECT_EQ(imageA->inUse, 0);
  EXPECT_EQ(LIBImage::LoadImage(a, 0), imageA);
  EXPECT_EQ(imageA->inUse, 1);
  LIBImage::PurgeImages();
  EXPECT_EQ(LIBImage::FindImage(a), imageA);
  EXPECT_EQ(LIBImage::FindImage(b), nullptr);
  // A pointer kept to the released image draws nothing and collides with nothing.
  DrawImage(imageB, 0, 0);
  // The released picture was green, so black here means that the draw did nothing.
  EXPECT_TRUE(Near(PixelAt(1, 1), {0, 0, 0, 255}));
  EXPECT_EQ(ImagesOverlap(imageA, 0, 0, 0, 0, 1, 1, imageB, 0, 0, 0, 0, 1, 1), 0);
  LIBImage* again = LIBImage::LoadImage(b, 0);
  ASSERT_NE(again, nullptr);
  // The released object still takes up its address, as old pointers to it must stay usable, so
  // loading the file again has to give a new object.
  EXPECT_NE(again, imageB);
  EXPECT_EQ(again->inUse, 1);
  DrawImage(again, 0, 0);
  EXPECT_TRUE(Near(PixelAt(1, 1), {0, 255, 0, 255}));
}

TEST_F(ImageTest, UndecodableFileGivesNoImage) {
  const std::string path = dir_.path() + "/broken.png";
  // Starts like a PNG and ends after seven bytes. The class name is needed, since a plain Write
  // here would be the fixture's, which takes a pixmap.
  TempWorkDir::Write(path, {0x89, 'P', 'N', 'G', 1, 2, 3});
  EXPECT_EQ(LIBImage::LoadImage(path, 0), nullptr);
  EXPECT_EQ(LIBImage::LoadAtlasImage(path, 8, 8, 0, 1, 0), nullptr);
  const std::string good = Write("good.png", Solid(16, 16, {1, 2, 3, 255}));
  EXPECT_EQ(LIBImage::LoadAtlasImage(good, 8, 8, 0, 0, 0), nullptr);  // no cells
  // A 16x16 picture has four 8x8 cells, 0 to 3. Three frames from cell 2 on would need cells 2, 3
  // and 4.
  EXPECT_EQ(LIBImage::LoadAnimImage(good, 8, 8, 2, 3, 0), nullptr);   // past the last cell
  // Null is what a failed load returns, so drawing and overlap must accept it and do nothing.
  DrawImage(nullptr, 0, 0);
  DrawImageSized(nullptr, 0, 0, 4, 4);
  EXPECT_EQ(ImagesOverlap(nullptr, 0, 0, 0, 0, 1, 1, nullptr, 0, 0, 0, 0, 1, 1), 0);
}

TEST_F(ImageTest, TiledImageCutsIntoTilesOfAtMost256) {
  LIBImage* image = LIBImage::LoadTiledImage(Write("wide.png", MakePixmap(600, 300, Pattern)), 0);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->kind, 2);
  EXPECT_EQ(image->width, 600);
  EXPECT_EQ(image->height, 300);
  EXPECT_EQ(image->frames, 1);
  const LIBTiledImage& tiled = *image->handle.tiled;
  // 600 is 256 + 256 + 88 and 300 is 256 + 44, which makes three columns and two rows. The tiles
  // are stored row by row, so tile i is in column i % 3 and row i / 3.
  ASSERT_EQ(tiled.tiles.size(), 6u);
  const int widths[] = {256, 256, 88}, heights[] = {256, 44};
  for (size_t i = 0; i < 6; ++i) {
    const LIBTile& tile = tiled.tiles[i];
    EXPECT_EQ(tile.xOffset, 256.0f * (i % 3)) << i;
    EXPECT_EQ(tile.yOffset, 256.0f * (i / 3)) << i;
    EXPECT_EQ(tile.image->Width(), widths[i % 3]) << i;
    EXPECT_EQ(tile.image->Height(), heights[i / 3]) << i;
  }
  image->MidHandle();
  EXPECT_EQ(tiled.handleX, 300);
  EXPECT_EQ(tiled.handleY, 150);
  // Each tile's handle is the picture's handle seen from the tile's own corner: 300 for the first
  // column, 300 - 256 = 44 for the second, 300 - 512 = -212 for the third. All tiles can then be
  // drawn at one point and turn or scale about the same pivot without coming apart.
  for (const LIBTile& tile : tiled.tiles) {
    EXPECT_EQ(tile.image->HandleX(), 300 - tile.xOffset);
    EXPECT_EQ(tile.image->HandleY(), 150 - tile.yOffset);
  }
  EXPECT_TRUE(tiled.pixmap.rgba.empty());  // the tiles alone hold a loaded picture
  image->DrawSized(0, 0, 10, 10, 0);       // tiled images do not draw sized
  EXPECT_TRUE(Near(PixelAt(5, 5), {0, 0, 0, 255}));
}

TEST_F(ImageTest, TiledImageDrawsLikeTheWholePicture) {
  const plat::Pixmap pm = MakePixmap(600, 300, Pattern);
  LIBImage* tiled = LIBImage::LoadTiledImage(Write("wide.png", pm), 0);
  ASSERT_NE(tiled, nullptr);
  // The same pixels as one uncut image, with the same flags and handle, are the yardstick for the
  // tiles.
  std::shared_ptr<plat::Image> whole = plat::Image::FromPixmap(pm, 0);
  tiled->MidHandle();
  whole->MidHandle();
  const struct {
    float rotation, scale;
    float x, y;
  } poses[] = {{0, 1, 320, 240}, {90, 1, 320, 240}, {90, 2, 321, 239}, {180, 1, 300, 150}};
  for (const auto& pose : poses) {
    plat::SetRotation(pose.rotation);
    plat::SetScale(pose.scale, pose.scale);
    plat::Cls();
    tiled->Draw(pose.x, pose.y, 0);
    const plat::Pixmap fromTiles = plat::GrabBackBuffer(0, 0, 640, 480);
    plat::Cls();
    whole->Draw(pose.x, pose.y, 0);
    const plat::Pixmap fromWhole = plat::GrabBackBuffer(0, 0, 640, 480);
    // No tolerance: a seam, a gap or a tile one pixel off fails.
    EXPECT_EQ(fromTiles.rgba, fromWhole.rgba) << pose.rotation << " " << pose.scale;
    const uint8_t* centre = fromTiles.At(static_cast<int>(pose.x) + 3, static_cast<int>(pose.y));
    // Two blank screens would be equal too, so a pixel near the handle must also be lit.
    EXPECT_NE(centre[0] | centre[1] | centre[2], 0) << pose.rotation << " " << pose.scale;
  }
  // Unrotated, every pixel is the picture's own.
  plat::SetRotation(0);
  plat::SetScale(1, 1);
  plat::Cls();
  // With the handle at the corner, picture pixel (x, y) lands on (x + 20, y + 10). The pixels
  // tried include the last of the first tile, (255, 255), and the first of the tile diagonally
  // next to it, (256, 256).
  tiled->SetHandle(0, 0);
  tiled->Draw(20, 10, 0);
  for (const auto& [x, y] :
       std::vector<std::pair<int, int>>{{0, 0}, {255, 255}, {256, 256}, {599, 299}, {300, 44}}) {
    if (x + 20 >= 640 || y + 10 >= 480) continue;
    const uint8_t* p = pm.At(x, y);
    EXPECT_TRUE(Near(PixelAt(x + 20, y + 10), {p[0], p[1], p[2], 255}, 0)) << x << "," << y;
  }
  // Rotated by 90 degrees (clockwise on screen) about the origin of the picture: the picture's
  // column x lands on the screen's row y0 + x, its row y on the column x0 - y.
  plat::Cls();
  plat::SetRotation(90);
  tiled->Draw(400, 20, 0);
  for (const auto& [x, y] :
       std::vector<std::pair<int, int>>{{10, 5}, {260, 100}, {400, 290}, {100, 270}}) {
    const uint8_t* p = pm.At(x, y);
    // The extra 1 is there because a pixel has width: row 5 covers 5 to 6 below the origin, which
    // turns into 6 to 5 left of it, so its column is 400 - 1 - 5 = 394.
    EXPECT_TRUE(Near(PixelAt(400 - 1 - y, 20 + x), {p[0], p[1], p[2], 255}, 0)) << x << "," << y;
  }
}

TEST_F(ImageTest, AtlasDrawsOnlyItsCells) {
  // Four 8x8 cells, two per row, each its own colour.
  const Rgba colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
  // Cells count along the rows: 0 red, 1 green, 2 blue, 3 yellow.
  const plat::Pixmap pm =
      MakePixmap(16, 16, [&](int x, int y) { return colours[(y / 8) * 2 + x / 8]; });
  // Starts at cell 1 and takes three, so frame f shows cell f + 1 and the red cell is never drawn.
  LIBImage* atlas = LIBImage::LoadAtlasImage(Write("cells.png", pm), 8, 8, 1, 3, 0);
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->kind, 3);
  EXPECT_EQ(atlas->frames, 3);
  EXPECT_EQ(atlas->width, 8);
  EXPECT_EQ(atlas->height, 8);
  for (int frame = 0; frame < 3; ++frame) {
    plat::Cls();
    atlas->Draw(100, 50, frame);
    // An 8x8 cell at (100, 50) covers 100 to 107 and 50 to 57. The pixels just outside must stay
    // black, or part of a neighbouring cell has come along.
    EXPECT_TRUE(Near(PixelAt(100, 50), colours[frame + 1])) << frame;
    EXPECT_TRUE(Near(PixelAt(107, 57), colours[frame + 1])) << frame;
    EXPECT_TRUE(Near(PixelAt(108, 57), {0, 0, 0, 255})) << frame;
    EXPECT_TRUE(Near(PixelAt(99, 50), {0, 0, 0, 255})) << frame;
  }
  plat::Cls();
  // Frames 3 and -1 are just past either end of 0 to 2 and draw nothing.
  atlas->Draw(100, 50, 3);
  atlas->Draw(100, 50, -1);
  EXPECT_TRUE(Near(PixelAt(100, 50), {0, 0, 0, 255}));

  // Sized 0 x 0 keeps the cell size; otherwise the cell is stretched.
  atlas->DrawSized(10, 10, 0, 0, 2);
  EXPECT_TRUE(Near(PixelAt(17, 17), colours[3]));
  EXPECT_TRUE(Near(PixelAt(18, 18), {0, 0, 0, 255}));
  // Stretched to 20x4, the cell covers columns 40 to 59 and rows 40 to 43.
  atlas->DrawSized(40, 40, 20, 4, 0);
  EXPECT_TRUE(Near(PixelAt(59, 43), colours[1]));
  EXPECT_TRUE(Near(PixelAt(59, 44), {0, 0, 0, 255}));

  // The handle is relative to the cell.
  atlas->MidHandle();
  plat::Cls();
  // The handle of an 8x8 cell is (4, 4), so the cell covers 196 to 203 both ways. A handle in the
  // middle of the 16x16 sheet would put it elsewhere.
  atlas->Draw(200, 200, 1);
  EXPECT_TRUE(Near(PixelAt(196, 196), colours[2]));
  EXPECT_TRUE(Near(PixelAt(195, 196), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(PixelAt(203, 203), colours[2]));
  EXPECT_TRUE(Near(PixelAt(204, 203), {0, 0, 0, 255}));
  // An atlas takes no part in collisions: even laid exactly on itself it reports no overlap.
  EXPECT_EQ(ImagesOverlap(atlas, 200, 200, 1, 0, 1, 1, atlas, 200, 200, 1, 0, 1, 1), 0);
}

TEST_F(ImageTest, HandleScaleAndFlipPlaceThePicture) {
  // Left column red, the rest white; handle at (1, 2).
  const plat::Pixmap pm = MakePixmap(4, 4, [](int x, int) {
    return x == 0 ? Rgba{255, 0, 0, 255} : Rgba{255, 255, 255, 255};
  });
  std::shared_ptr<plat::Image> image = plat::Image::FromPixmap(pm, 0);
  image->SetHandle(1, 2);
  // Edges are scaled about the handle and then moved to 10. Unscaled, the columns run from 10 - 1
  // = 9 to 12; at scale 2 from 10 - 2 = 8 to 15. Mirrored, the red column, which lay just left of
  // the handle, lands just right of it on column 10, and the white ones on 7 to 9.
  const struct {
    float sx, sy;
    int redX, whiteX;    // a column of each colour
    int x0, x1, y0, y1;  // the covered columns and rows
  } cases[] = {
      {1, 1, 9, 12, 9, 12, 8, 11},
      {-1, 1, 10, 7, 7, 10, 8, 11},  // mirrored about the handle column
      {2, 2, 8, 15, 8, 15, 6, 13},
      {1, -1, 9, 12, 9, 12, 8, 11},  // the handle row is the middle: same rows
  };
  for (const auto& c : cases) {
    plat::Cls();
    plat::SetScale(c.sx, c.sy);
    image->Draw(10, 10, 0);
    const std::string at = std::to_string(c.sx) + " " + std::to_string(c.sy);
    // Red is probed in the top row and white in the bottom one, so the picture must reach both;
    // the four probes after that lie one pixel outside each side.
    EXPECT_TRUE(Near(PixelAt(c.redX, c.y0), {255, 0, 0, 255})) << at;
    EXPECT_TRUE(Near(PixelAt(c.whiteX, c.y1), {255, 255, 255, 255})) << at;
    EXPECT_TRUE(Near(PixelAt(c.x0 - 1, c.y0), {0, 0, 0, 255})) << at;
    EXPECT_TRUE(Near(PixelAt(c.x1 + 1, c.y0), {0, 0, 0, 255})) << at;
    EXPECT_TRUE(Near(PixelAt(c.whiteX, c.y0 - 1), {0, 0, 0, 255})) << at;
    EXPECT_TRUE(Near(PixelAt(c.whiteX, c.y1 + 1), {0, 0, 0, 255})) << at;
  }
  plat::SetScale(1, 1);
  plat::Cls();
  image->DrawSized(10, 10, 8, 2, 0);  // stretched about the handle: (2, 1) lands on (10, 10)
  // The width is doubled and the height halved, so the picture covers columns 8 to 15 and rows 9
  // and 10, the first two columns red.
  EXPECT_TRUE(Near(PixelAt(8, 9), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(PixelAt(15, 10), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(PixelAt(16, 10), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(PixelAt(10, 11), {0, 0, 0, 255}));
}

TEST_F(ImageTest, PicturesLaidSideBySideAtFractionsMeetExactly) {
  // Half-transparent strips 10 px wide, one after the other from left of the screen edge: a
  // column covered twice would be brighter, a column covered by none black.
  std::shared_ptr<plat::Image> strip =
      plat::Image::FromPixmap(Solid(10, 4, {255, 255, 255, 128}), 0);
  // The starts round to either side of a whole pixel, below and above zero. Rounding each strip's
  // width apart from its position would open or double a column at some of them.
  for (float start : {-9.6f, -0.4f, 0.4f, 3.5f}) {
    plat::Cls();
    for (int i = 0; i < 4; ++i) strip->Draw(start + 10.0f * i, 5, 0);
    // Column 15 lies well inside a strip for each of these starts, so it shows one layer: about
    // 128 over black. Two layers would give about 192.
    const Rgba once = PixelAt(15, 6);
    for (int x = 4; x < 30; ++x) EXPECT_TRUE(Near(PixelAt(x, 6), once)) << start << " at " << x;
  }
}

TEST_F(ImageTest, BlendModesColourAndAlpha) {
  // Worked over a background of 100. Alpha 0.5 gives 200 / 2 + 100 / 2 = 150, light adds 100 + 200
  // * 0.5 = 200, shade gives 100 * 200 / 255 = 78, and tinting by 128 gives 200 * 128 / 255 = 100.
  // Masked drawing turns at half alpha: 128 is drawn in full, 127 not at all.
  const struct {
    const char* name;
    int blend;
    float alpha;
    Rgba src;
    Rgba colour;
    Rgba want;
  } cases[] = {
      {"solid ignores alpha", 2, 0.5f, {200, 50, 0, 255}, {255, 255, 255, 0}, {200, 50, 0, 255}},
      {"alpha", 3, 0.5f, {200, 50, 0, 255}, {255, 255, 255, 0}, {150, 75, 50, 255}},
      {"texel alpha", 3, 1, {200, 50, 0, 128}, {255, 255, 255, 0}, {150, 75, 50, 255}},
      {"light adds", 4, 0.5f, {200, 50, 0, 255}, {255, 255, 255, 0}, {200, 125, 100, 255}},
      {"shade multiplies", 5, 1, {200, 50, 0, 255}, {255, 255, 255, 0}, {78, 20, 0, 255}},
      {"colour tints", 2, 1, {200, 50, 0, 255}, {128, 255, 255, 0}, {100, 50, 0, 255}},
      {"masked keeps solid texels", 1, 1, {200, 50, 0, 128}, {255, 255, 255, 0}, {200, 50, 0, 255}},
      {"masked drops the rest", 1, 1, {200, 50, 0, 127}, {255, 255, 255, 0}, {100, 100, 100, 255}},
  };
  // Over black, shade would give black whatever the picture, so the background is grey.
  plat::SetClsColor(100, 100, 100);
  for (const auto& c : cases) {
    std::shared_ptr<plat::Image> image = plat::Image::FromPixmap(Solid(4, 4, c.src), 0);
    plat::Cls();
    plat::SetBlend(c.blend);
    plat::SetAlpha(c.alpha);
    plat::SetColor(c.colour[0], c.colour[1], c.colour[2]);
    image->Draw(10, 10, 0);
    EXPECT_TRUE(Near(PixelAt(11, 11), c.want)) << c.name;
  }
  // Shapes use the same state.
  plat::ResetDrawState();
  plat::Cls();
  plat::SetColor(0, 255, 0);
  // The rectangle covers columns 20 to 22 and rows 20 and 21. Column 23 still shows the grey
  // background, as ResetDrawState leaves the clear colour alone.
  plat::DrawRect(20, 20, 3, 2, true);
  plat::Plot(30, 30);
  plat::DrawLine(40, 40, 44, 40);
  EXPECT_TRUE(Near(PixelAt(22, 21), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(PixelAt(23, 21), {100, 100, 100, 255}));
  EXPECT_TRUE(Near(PixelAt(30, 30), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(PixelAt(42, 40), {0, 255, 0, 255}));
  // Put back by hand, since resetting the draw state doesn't do it.
  plat::SetClsColor(0, 0, 0);
}

// A draw that repeats with the same colour, alpha, blend and size is drawn from a copy made
// for it on the software renderer: it must look like the first one SDL blended itself.
TEST_F(ImageTest, RepeatedDrawsLookLikeTheFirst) {
  const plat::Pixmap pm = MakePixmap(16, 16, [](int x, int y) {
    Rgba c = Pattern(x, y);
    // Alpha runs from 40 to 40 + 13 * 15 = 235, so every pixel is translucent and an error in the
    // blending of the copy would show.
    c[3] = static_cast<uint8_t>(40 + 13 * ((x + y) % 16));
    return c;
  });
  std::shared_ptr<plat::Image> image = plat::Image::FromPixmap(pm, plat::imageflags::kFiltered);
  image->MidHandle();
  const struct {
    const char* name;
    int blend;
    float alpha, scaleX, scaleY, rotation;
    Rgba colour;
  } cases[] = {
      {"translucent tinted", plat::blend::kAlpha, 0.5f, 1, 1, 0, {200, 120, 255, 0}},
      {"scaled translucent", plat::blend::kAlpha, 0.7f, 1.5f, 1.5f, 0, {255, 255, 255, 0}},
      {"scaled light", plat::blend::kLight, 0.6f, 2, 2, 0, {255, 255, 255, 0}},
      {"mirrored tinted light", plat::blend::kLight, 1, -1.5f, 1.25f, 0, {255, 90, 40, 0}},
      {"turned and scaled", plat::blend::kAlpha, 0.8f, 1.25f, 1.25f, 30, {255, 255, 255, 0}},
      {"turned", plat::blend::kAlpha, 1, 1, 1, 37, {255, 255, 255, 0}},
      {"turned, mirrored, tinted light",
       plat::blend::kLight,
       0.9f,
       -1,
       1.5f,
       200,
       {255, 200, 90, 0}},
  };
  plat::SetClsColor(100, 100, 100);
  for (const auto& c : cases) {
    plat::Pixmap first, later;
    // The state is built anew in each round, so all four draws ask for exactly the same thing. The
    // first is kept, and `later` ends up as the fourth.
    for (int n = 0; n < 4; ++n) {
      plat::ResetDrawState();
      plat::Cls();
      plat::SetBlend(c.blend);
      plat::SetAlpha(c.alpha);
      plat::SetColor(c.colour[0], c.colour[1], c.colour[2]);
      plat::SetScale(c.scaleX, c.scaleY);
      plat::SetRotation(c.rotation);
      image->Draw(60, 60, 0);
      (n == 0 ? first : later) = plat::GrabBackBuffer(30, 30, 60, 60);
    }
    // Pixels are counted instead of checked one by one, so a failure gives one line with the
    // number that differ.
    int differ = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x)
        differ += !Near({first.At(x, y)[0], first.At(x, y)[1], first.At(x, y)[2], 255},
                        {later.At(x, y)[0], later.At(x, y)[1], later.At(x, y)[2], 255}, 3);
    EXPECT_EQ(differ, 0) << c.name;
  }
  plat::SetClsColor(0, 0, 0);
}

// A small turned picture is copied from a turned picture kept for its turn (rounded to steps
// no one can see), with the draw's colour and alpha applied as it is copied: it looks like
// SDL's own turn of it (a draw of a part of a texture, which is never kept), also when the same
// turn comes again in another alpha, as debris fading out asks for it.
TEST_F(ImageTest, SmallTurnedPicturesLookLikeSdlsOwnTurn) {
  const plat::Pixmap pm = MakePixmap(24, 24, [](int x, int y) {
    // Brightness and alpha fall by 20 per pixel from the middle and reach 0 at 12.75 pixels,
    // inside the corners, which gives a soft round edge. Green grows to the right and blue
    // downwards, so a wrong turn shows in the colours.
    const float d = std::hypot(x - 11.5f, y - 11.5f);
    const auto v = static_cast<uint8_t>(std::clamp(255 - 20 * d, 0.0f, 255.0f));
    return Rgba{v, static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 10), v};
  });
  std::shared_ptr<plat::Image> image = plat::Image::FromPixmap(pm, plat::imageflags::kFiltered);
  image->MidHandle();
  const struct {
    const char* name;
    int blend;
    float rotation;
    float alphas[2];  // the same turn drawn in one alpha, then in the other
    Rgba colour;
  } cases[] = {
      {"quarter turn", plat::blend::kAlpha, 90, {1, 0.4f}, {255, 255, 255, 0}},
      {"tinted, fading", plat::blend::kAlpha, 37, {1, 0.3f}, {200, 120, 255, 0}},
      {"light, fading", plat::blend::kLight, 200.3f, {0.9f, 0.5f}, {255, 200, 90, 0}},
  };
  plat::SetClsColor(60, 70, 80);
  for (const auto& c : cases) {
    // The second alpha asks for the turn that the first has just drawn, so a kept picture with the
    // first alpha baked into it would come out wrong.
    for (float alpha : c.alphas) {
      SCOPED_TRACE(std::string(c.name) + " at alpha " + std::to_string(alpha));
      plat::Pixmap shown[2];
      for (int sdl = 0; sdl < 2; ++sdl) {
        plat::ResetDrawState();
        plat::Cls();
        plat::SetBlend(c.blend);
        plat::SetAlpha(alpha);
        plat::SetColor(c.colour[0], c.colour[1], c.colour[2]);
        plat::SetRotation(c.rotation);
        // The region is the whole 24x24 picture at its own size with the handle at (12, 12), the
        // same pose that Draw gets from MidHandle. Only the route to the screen differs.
        if (sdl)
          image->DrawRegion(60, 60, 0, 0, 24, 24, 12, 12, 24, 24);
        else
          image->Draw(60, 60, 0);
        shown[sdl] = plat::GrabBackBuffer(30, 30, 60, 60);
      }
      int differ = 0;
      for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
          const uint8_t *a = shown[0].At(x, y), *b = shown[1].At(x, y);
          // The tolerance is wide, because the kept picture's angle is rounded and the soft edge
          // makes a small shift visible as a change of brightness.
          differ += !Near({a[0], a[1], a[2], 255}, {b[0], b[1], b[2], 255}, 16);
        }
      EXPECT_EQ(differ, 0);
    }
  }
  plat::ResetDrawState();
  plat::SetClsColor(0, 0, 0);
}

// Draws wholly outside the view are skipped before SDL turns them; one whose turned corner
// reaches in by a few pixels must still show there.
TEST_F(ImageTest, TurnedDrawsReachingIntoTheViewStillShow) {
  std::shared_ptr<plat::Image> bar = plat::Image::FromPixmap(Solid(40, 6, {255, 255, 255, 255}), 0);
  bar->SetHandle(0, 3);  // the bar points from its handle along its rotation
  // The bar is 40 long. At x = -37 its end reaches 3 pixels into the view, at -43 it stops 3
  // short. At 45 degrees it reaches 40 * 0.707 = 28.3 along each axis, so from -26 it enters the
  // view and from -31 it doesn't.
  const struct {
    float x, y, rotation;
    int tipX, tipY;  // a pixel of the bar inside the view, or -1 when none may show
  } cases[] = {
      {-37, 100, 0, 1, 100},     {100, -37, 90, 100, 1}, {676, 100, 180, 638, 100},
      {100, 516, 270, 100, 478}, {-26, -26, 45, 1, 1},   {-43, 100, 0, -1, -1},
      {100, 522, 270, -1, -1},   {-31, -31, 45, -1, -1},
  };
  for (const auto& c : cases) {
    plat::ResetDrawState();
    plat::Cls();
    plat::SetRotation(c.rotation);
    bar->Draw(c.x, c.y, 0);
    const plat::Pixmap view = plat::GrabBackBuffer(0, 0, 640, 480);
    int lit = 0;
    // The bar is white on black, so the red byte of each four-byte pixel tells whether it is lit.
    for (size_t i = 0; i < view.rgba.size(); i += 4) lit += view.rgba[i] > 128;
    const std::string at = std::to_string(c.x) + "," + std::to_string(c.y);
    // For the poses wholly outside, not one pixel of the view may be lit, and there is no tip to
    // look at.
    if (c.tipX < 0) {
      EXPECT_EQ(lit, 0) << at;
      continue;
    }
    EXPECT_GT(lit, 0) << at;
    EXPECT_TRUE(Near(PixelAt(c.tipX, c.tipY), {255, 255, 255, 255})) << at;
  }
}

TEST_F(ImageTest, MaskColourMakesPixelsTransparentAndNotSolid) {
  // A 4x4 picture whose left half is the mask colour.
  const plat::Pixmap pm = MakePixmap(4, 4, [](int x, int) {
    return x < 2 ? Rgba{248, 0, 0, 255} : Rgba{0, 0, 255, 255};
  });
  plat::SetMaskColor(248, 0, 0);
  // The same pixels are written to two files because the cache goes by path: a second load of one
  // file would return the first image, whatever the flag. Only the load with flag 1 obeys the mask
  // colour.
  LIBImage* masked = LIBImage::LoadImage(Write("m.png", pm), 1);
  LIBImage* plain = LIBImage::LoadImage(Write("p.png", pm), 0);
  ASSERT_NE(masked, nullptr);
  // The masked columns 0 and 1 aren't solid although the file stores them with full alpha; the
  // plain load keeps them solid.
  const plat::SolidMask& mask = masked->handle.image->Mask(0);
  EXPECT_FALSE(mask.Solid(0, 0));
  EXPECT_FALSE(mask.Solid(1, 3));
  EXPECT_TRUE(mask.Solid(2, 0));
  EXPECT_TRUE(plain->handle.image->Mask(0).Solid(0, 0));
  masked->Draw(10, 10, 0);
  EXPECT_TRUE(Near(PixelAt(10, 10), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(PixelAt(12, 10), {0, 0, 255, 255}));
  // A probe on the masked half overlaps the plain picture only.
  std::shared_ptr<plat::Image> probe = plat::Image::FromPixmap(Solid(1, 1, {9, 9, 9, 255}), 0);
  // The probe is one pixel, so its place picks the picture's pixel: at x = 10 it meets column 0,
  // which is masked, and at x = 12 column 2, which is solid.
  EXPECT_EQ(ImagesOverlap(probe, 10, 10, 0, 0, 1, 1, masked, 10, 10, 0, 0, 1, 1), 0);
  EXPECT_EQ(ImagesOverlap(probe, 10, 10, 0, 0, 1, 1, plain, 10, 10, 0, 0, 1, 1), 1);
  EXPECT_EQ(ImagesOverlap(probe, 12, 10, 0, 0, 1, 1, masked, 10, 10, 0, 0, 1, 1), 1);
}

TEST_F(ImageTest, OverlapUnwrapsEveryKind) {
  const std::string square = Write("sq.png", Solid(8, 8, {255, 255, 255, 255}));
  LIBImage* a = LIBImage::LoadImage(square, 0);
  LIBImage* strip = LIBImage::LoadAnimImage(
      Write("strip.png",
            MakePixmap(
                16, 8,
                [](int x, int) {
                  return x < 8 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 0};  // frame 1 is empty
                })),
      8, 8, 0, 2, 0);
  LIBImage* tiled = LIBImage::LoadTiledImage(Write("big.png", Solid(600, 300, {1, 1, 1, 255})), 0);
  ASSERT_TRUE(a && strip && tiled);
  // Each picture is given with its x, y, frame, rotation and two scales. The square covers 0 to 7,
  // so one at 7 shares a column with it and one at 8 only touches, which is no overlap.
  EXPECT_EQ(ImagesOverlap(a, 0, 0, 0, 0, 1, 1, a, 7, 0, 0, 0, 1, 1), 1);
  EXPECT_EQ(ImagesOverlap(a, 0, 0, 0, 0, 1, 1, a, 8, 0, 0, 0, 1, 1), 0);
  EXPECT_EQ(ImagesOverlap(a, 0, 0, 0, 0, 1, 1, strip, 4, 4, 0, 0, 1, 1), 1);
  // Same place as the line before, but this frame has no solid pixel: pixels decide, not the
  // frame's box.
  EXPECT_EQ(ImagesOverlap(a, 0, 0, 0, 0, 1, 1, strip, 4, 4, 1, 0, 1, 1), 0);
  EXPECT_EQ(ImagesOverlap(a, 0, 0, 0, 0, 1, 1, strip, 4, 4, 2, 0, 1, 1), 0);  // no frame 2
  // The far corner of the tiled picture lies in its last tile; either argument order.
  EXPECT_EQ(ImagesOverlap(a, 595, 295, 0, 0, 1, 1, tiled, 0, 0, 0, 0, 1, 1), 1);
  EXPECT_EQ(ImagesOverlap(tiled, 0, 0, 0, 0, 1, 1, a, 595, 295, 0, 0, 1, 1), 1);
  // The tiled picture's last column is 599, so a square at 600 is just beside it.
  EXPECT_EQ(ImagesOverlap(tiled, 0, 0, 0, 0, 1, 1, a, 600, 100, 0, 0, 1, 1), 0);
  // Rotated by 90 degrees about its origin the picture covers x -300..-1, y 0..599.
  EXPECT_EQ(ImagesOverlap(tiled, 0, 0, 0, 90, 1, 1, a, -20, 580, 0, 0, 1, 1), 1);
  EXPECT_EQ(ImagesOverlap(tiled, 0, 0, 0, 90, 1, 1, a, 10, 10, 0, 0, 1, 1), 0);
  // Tiles against tiles: moved by (599, 299), the two pictures share a single pixel, the last of
  // one and the first of the other. One column further they share none.
  EXPECT_EQ(ImagesOverlap(tiled, 0, 0, 0, 0, 1, 1, tiled, 599, 299, 0, 0, 1, 1), 1);
  EXPECT_EQ(ImagesOverlap(tiled, 0, 0, 0, 0, 1, 1, tiled, 600, 0, 0, 0, 1, 1), 0);
}

TEST_F(ImageTest, WhatIsDrawnRotatedIsWhatCollides) {
  // An L: a bar along the top and one down the left side.
  const plat::Pixmap pm = MakePixmap(10, 10, [](int x, int y) {
    // No quarter turn maps an L onto itself, so turning the wrong way, or by the wrong amount,
    // can't pass unseen.
    return (y < 2 || x < 2) ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 0};
  });
  std::shared_ptr<plat::Image> shape = plat::Image::FromPixmap(pm, 0);
  std::shared_ptr<plat::Image> probe = plat::Image::FromPixmap(Solid(1, 1, {9, 9, 9, 255}), 0);
  for (float rotation : {0.0f, 90.0f, 180.0f, 270.0f}) {
    plat::Cls();
    plat::SetRotation(rotation);
    shape->Draw(100, 100, 0);
    // Back to rest before the next round. The overlap test below is handed the rotation as an
    // argument instead.
    plat::SetRotation(0);
    // The L reaches at most 10 pixels from its handle at (100, 100), so this 30x30 view holds
    // every turn of it with empty pixels around, where nothing may be hit either.
    const plat::Pixmap shown = plat::GrabBackBuffer(85, 85, 30, 30);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x) {
        const bool lit = shown.At(x, y)[0] > 128;
        // The probe is moved over every pixel of the view, and each lit pixel must be a hit and
        // each dark one a miss.
        const bool hit =
            ImagesOverlap(probe, 85 + x, 85 + y, 0, 0, 1, 1, shape, 100, 100, 0, rotation, 1, 1);
        ASSERT_EQ(lit, hit == 1) << "rotation " << rotation << " at " << 85 + x << "," << 85 + y;
      }
  }
}

TEST_F(ImageTest, GrabScreenCopiesTheBackBuffer) {
  std::shared_ptr<plat::Image> art = plat::Image::FromPixmap(MakePixmap(40, 30, Pattern), 0);
  art->Draw(50, 60, 0);
  // Grabs 20x20 pixels from (45, 55), five to the left of and above the art, so the corner of the
  // grab is background.
  LIBImage* grab = LIBImage::GrabScreen(45, 55, 20, 20, 0, 0);
  ASSERT_NE(grab, nullptr);
  EXPECT_EQ(grab->kind, 2);
  EXPECT_EQ(grab->path, "");
  EXPECT_EQ(grab->width, 20);
  EXPECT_EQ(grab->inUse, 1);
  // A grab carries flag 8 and, unlike a tiled picture loaded from a file, keeps its pixels in
  // `pixmap`.
  EXPECT_EQ(grab->handle.tiled->flags & 8, 8);
  const plat::Pixmap& px = grab->handle.tiled->pixmap;
  // Pixel (12, 8) of the grab is (57, 63) on the screen, which is pixel (7, 3) of art drawn at
  // (50, 60).
  const Rgba expect = Pattern(7, 3);
  EXPECT_TRUE(Near({px.At(12, 8)[0], px.At(12, 8)[1], px.At(12, 8)[2], 255}, expect, 0));
  EXPECT_TRUE(Near({px.At(0, 0)[0], px.At(0, 0)[1], px.At(0, 0)[2], 255}, {0, 0, 0, 255}, 0));
  plat::Cls();
  grab->Draw(300, 300, 0);
  EXPECT_TRUE(Near(PixelAt(312, 308), expect, 0));
}

TEST_F(ImageTest, ImagesSurviveADisplayRestart) {
  const plat::Pixmap pm = MakePixmap(40, 30, Pattern);
  // Made while the first display is open and drawn after it has been closed and opened again, so
  // its pixels must outlive the renderer.
  std::shared_ptr<plat::Image> before = plat::Image::FromPixmap(pm, 0);
  // A tiled picture keeps no decoded copy: its tiles come back on their own.
  const plat::Pixmap wide = MakePixmap(300, 260, Pattern);
  LIBImage* tiled = LIBImage::LoadTiledImage(Write("wide.png", wide), 0);
  ASSERT_NE(tiled, nullptr);
  Display::Close();
  // Made while no renderer exists: uploaded when the next mode opens.
  std::shared_ptr<plat::Image> between = plat::Image::FromPixmap(Solid(4, 4, {0, 200, 0, 255}), 0);
  before->Draw(0, 0, 0);  // nothing to draw on: ignored
  qextest::OpenHeadlessDisplay();
  ASSERT_TRUE(plat::GraphicsOpen());
  plat::Cls();
  before->Draw(10, 10, 0);
  between->Draw(100, 100, 0);
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {39, 29}, {17, 5}}) {
    const uint8_t* p = pm.At(x, y);
    EXPECT_TRUE(Near(PixelAt(10 + x, 10 + y), {p[0], p[1], p[2], 255}, 0)) << x << "," << y;
  }
  EXPECT_TRUE(Near(PixelAt(101, 101), {0, 200, 0, 255}, 0));
  plat::Cls();
  tiled->Draw(0, 0, 0);
  // 300x260 is cut into four tiles, and these pixels lie in three of them: the first, the one to
  // its right and the one below it.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{3, 4}, {270, 20}, {40, 258}}) {
    const uint8_t* p = wide.At(x, y);
    EXPECT_TRUE(Near(PixelAt(x, y), {p[0], p[1], p[2], 255}, 0)) << x << "," << y;
  }
}

TEST_F(ImageTest, DynamicImageTakesNewPixelsAndMask) {
  std::shared_ptr<plat::Image> image = plat::Image::FromPixmap(Solid(4, 4, {255, 0, 0, 255}), 8);
  image->Update(Solid(4, 4, {0, 0, 255, 0}));
  // The mask is read before the second Update as well, so one that was kept and not rebuilt would
  // fail the next check.
  EXPECT_FALSE(image->Mask(0).Solid(1, 1));
  image->Update(Solid(4, 4, {0, 0, 255, 255}));
  EXPECT_TRUE(image->Mask(0).Solid(1, 1));
  image->Draw(0, 0, 0);
  EXPECT_TRUE(Near(PixelAt(1, 1), {0, 0, 255, 255}, 0));
  // Only a picture of the same size can be taken in; otherwise the pixels of the last good Update
  // stay.
  image->Update(Solid(5, 4, {0, 255, 0, 255}));  // another size: ignored
  image->Draw(0, 0, 0);
  EXPECT_TRUE(Near(PixelAt(1, 1), {0, 0, 255, 255}, 0));
}

// The runs a tool is given are exactly the world pixels the overlap test finds solid: a
// one-pixel probe overlaps the picture at each pixel of a run and nowhere else around it.
TEST_F(ImageTest, SolidRunsAreThePixelsTheOverlapTestFinds) {
  // A ring (a hole and a cut corner show a run that stops and starts again) in a strip of two
  // frames, and a tiled picture of two tiles with a gap in each.
  const auto ring = [](int x, int y) {
    // Solid between radius 3 and 8 around (10, 8) of each 20-pixel frame, except for the corner at
    // its top right.
    const int dx = x % 20 - 10, dy = y - 8, r = dx * dx + dy * dy;
    return r >= 9 && r <= 64 && !(x % 20 > 14 && y < 4) ? Rgba{255, 255, 255, 255}
                                                        : Rgba{0, 0, 0, 0};
  };
  LIBImage* strip =
      LIBImage::LoadAnimImage(Write("ring.png", MakePixmap(40, 17, ring)), 20, 17, 0, 2, 0);
  LIBImage* tiled = LIBImage::LoadTiledImage(
      Write("wide.png", MakePixmap(300, 6,
                                   [](int x, int) {
                                     return x % 100 < 90 ? Rgba{1, 1, 1, 255} : Rgba{0, 0, 0, 0};
                                   })),
      0);
  ASSERT_TRUE(strip && tiled);
  strip->MidHandle();
  // The handle is the middle of the picture, at column 150, while the tiles meet at column 256, so
  // the turned case has runs on both sides of the seam.
  tiled->SetHandle(150, 3);
  const std::shared_ptr<plat::Image> probe =
      plat::Image::FromPixmap(Solid(1, 1, {9, 9, 9, 255}), 0);
  struct Case {
    const char* what;
    LIBImage* image;
    float x, y;
    int frame;
    float rotation, scaleX, scaleY;
  } cases[] = {
      {"upright", strip, 40.5f, 30.25f, 0, 0, 1, 1},
      {"second frame, turned a little", strip, 40, 30, 1, 0.06f, 1, 1},
      {"turned and scaled", strip, -12.7f, 8, 0, 33, 1.5f, 0.75f},
      {"mirrored, a quarter turn", strip, 5, 5, 1, 90, -1, 1},
      {"tiled, turned", tiled, 200, 100, 0, 10, 1, 1},
  };
  for (const Case& c : cases) {
    const std::vector<SolidRun> runs =
        ImageSolidRuns(c.image, c.x, c.y, c.frame, c.rotation, c.scaleX, c.scaleY);
    // Must stop here if there are none, as the lines below read the first and last run.
    ASSERT_FALSE(runs.empty()) << c.what;
    std::set<std::pair<int64_t, int64_t>> inRuns;
    int64_t x0 = runs[0].x0, x1 = runs[0].x1;
    for (const SolidRun& r : runs) {
      EXPECT_LT(r.x0, r.x1) << c.what;
      // A run covers x0 up to but not including x1. The insert fails for a pixel already there, so
      // no pixel may be given twice, not even where two tiles meet.
      for (int64_t x = r.x0; x < r.x1; ++x) EXPECT_TRUE(inRuns.insert({x, r.y}).second) << c.what;
      x0 = std::min(x0, r.x0), x1 = std::max(x1, r.x1);
    }
    // Takes the rows from the first and last run, which relies on the order by row checked next.
    const int64_t y0 = runs.front().y, y1 = runs.back().y + 1;
    // Fails when a run lies wholly before the one it follows, that is in an earlier row or further
    // left in the same row. Runs that overlap are caught by the insert above.
    EXPECT_TRUE(std::is_sorted(runs.begin(), runs.end(), [](const SolidRun& a, const SolidRun& b) {
      return a.y < b.y || (a.y == b.y && a.x1 <= b.x0);
    })) << c.what;
    // Looks three pixels beyond the runs on every side, so a solid pixel that the runs leave out
    // at the edge is found too.
    for (int64_t py = y0 - 3; py < y1 + 3; ++py) {
      for (int64_t px = x0 - 3; px < x1 + 3; ++px) {
        const bool solid =
            ImagesOverlap(probe, static_cast<float>(px), static_cast<float>(py), 0, 0, 1, 1,
                          c.image, c.x, c.y, c.frame, c.rotation, c.scaleX, c.scaleY) != 0;
        ASSERT_EQ(solid, inRuns.count({px, py}) == 1) << c.what << " at " << px << ", " << py;
      }
    }
  }
  EXPECT_TRUE(ImageSolidRuns(nullptr, 0, 0, 0, 0, 1, 1).empty());
  // The strip has frames 0 and 1 only.
  EXPECT_TRUE(ImageSolidRuns(strip, 0, 0, 2, 0, 1, 1).empty()) << "a frame it does not have";
  // Poses whose box is everywhere or vast are not scanned (a bad level's far objects).
  EXPECT_TRUE(ImageSolidRuns(strip, 3e9f, 0, 0, 0, 1, 1).empty());
  // At this scale the 20x17 frame would be 200000 by 170000 pixels, far too many to go through one
  // by one.
  EXPECT_TRUE(ImageSolidRuns(strip, 0, 0, 0, 0, 1e4f, 1e4f).empty());
  // NaN compares false with everything, so a range check must be written so that it turns such a
  // position away.
  EXPECT_TRUE(ImageSolidRuns(strip, NAN, 0, 0, 0, 1, 1).empty());
}

}  // namespace
