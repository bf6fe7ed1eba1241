// Checks the generated player, shot, effect and pickup pictures and the green head: every file
// the game loads exists with its exact size and cells, every cell has something in it, each
// collision mask is solid exactly where its picture is, and the frames show what the game
// expects of them (which way things point, which frame is which).
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/store_picture.h"

namespace {

using Handle = ::Pic;  // a picture of the manifest
using storepic::Get;
using storepic::Pic;

// One cell of a horizontal strip.
struct Cell {
  const Pic* pic;
  int x0, w, h;
  int A(int x, int y) const { return pic->A(x0 + x, y); }
  const uint8_t* At(int x, int y) const { return pic->At(x0 + x, y); }
  bool Solid(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && A(x, y) >= 128; }
  bool Any(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && A(x, y) > 0; }
};

// Frame `frame` of picture n of a handle, in the manifest's cells (a single picture is one cell).
Cell CellOf(Handle handle, int frame, int n = 1) {
  const Pic& p = Get(handle, n);
  const int w = Picture(handle).cellW > 0 ? Picture(handle).cellW : p.w;
  return {&p, frame * w, w, p.h};
}

// The size every picture of a handle has, and its cells.
struct Layout {
  Handle handle;
  int width, height;  // of the whole file
  int cellW, cellH, frames;
};

const Layout kLayouts[] = {
    {Handle::kShipShooter, 372, 77, 62, 77, 6},     {Handle::kShipShooterMask, 62, 77, 62, 77, 1},
    {Handle::kShipLander, 372, 77, 62, 77, 6},      {Handle::kShipLanderMask, 124, 77, 62, 77, 2},
    {Handle::kManWalk1, 576, 77, 64, 77, 9},        {Handle::kManWalk2, 576, 77, 64, 77, 9},
    {Handle::kManJump, 512, 77, 64, 77, 8},         {Handle::kManShoot, 384, 77, 64, 77, 6},
    {Handle::kManDie1, 512, 77, 128, 77, 4},        {Handle::kManDie2, 512, 77, 128, 77, 4},
    {Handle::kManMask, 256, 77, 64, 77, 4},         {Handle::kBaseship, 200, 172, 200, 172, 1},
    {Handle::kShotBullet, 26, 7, 13, 7, 2},         {Handle::kShot3way, 54, 24, 27, 24, 2},
    {Handle::kShotBeam, 192, 10, 192, 10, 1},       {Handle::kShotRocket, 66, 19, 33, 19, 2},
    {Handle::kExplosionSmall, 96, 96, 96, 96, 1},   {Handle::kShards, 336, 24, 24, 24, 14},
    {Handle::kDebris, 496, 65, 62, 65, 8},          {Handle::kSmokeRocket, 280, 41, 40, 41, 7},
    {Handle::kSmokeDust, 112, 16, 16, 16, 7},       {Handle::kPickupBonus, 192, 25, 24, 25, 8},
    {Handle::kPickupBonusMask, 24, 25, 24, 25, 1},  {Handle::kPickupWeapon, 192, 32, 32, 32, 6},
    {Handle::kPickupWeaponMask, 32, 32, 32, 32, 1}, {Handle::kCrystal, 960, 32, 32, 32, 30},
    {Handle::kCrystalMask, 32, 32, 32, 32, 1},      {Handle::kCrystalOutline, 32, 32, 32, 32, 1},
    {Handle::kLandingPad, 480, 52, 160, 52, 3},     {Handle::kLandingPadTop, 480, 72, 160, 72, 3},
    {Handle::kLandingPadMask, 160, 52, 160, 52, 1}, {Handle::kGreenhead, 240, 280, 240, 280, 1},
};

TEST(GfxAssets, EveryFileHasItsSizeAndNoEmptyCell) {
  for (const Layout& l : kLayouts)
    for (const std::string& path : manifest::Paths(Picture(l.handle))) {
      SCOPED_TRACE(path);
      const Pic& p = Get(path);
      ASSERT_EQ(p.w, l.width);
      ASSERT_EQ(p.h, l.height);
      ASSERT_EQ(l.cellW * l.frames, l.width);  // one row of cells
      ASSERT_EQ(l.cellH, l.height);
      for (int f = 0; f < l.frames; ++f) {
        const Cell c{&p, f * l.cellW, l.cellW, p.h};
        int drawn = 0;
        for (int y = 0; y < c.h; ++y)
          for (int x = 0; x < c.w; ++x) drawn += c.A(x, y) > 0;
        EXPECT_GT(drawn, 4) << "frame " << f;
      }
    }
}

// ---- collision masks ----

bool IsMaskColor(const uint8_t* p) { return p[0] == 255 && p[1] == 0 && p[2] == 114; }
bool IsWhite(const uint8_t* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255; }

bool Near(const std::function<bool(int, int)>& f, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (f(x + dx, y + dy)) return true;
  return false;
}

// The mask is solid wherever the picture is (alpha of one half or more) and clear wherever the
// picture has nothing, both within a pixel of antialiasing. Rows [y0, y1) only.
void ExpectMaskMatches(const Cell& mask, const Cell& pic, int y0, int y1, bool exact) {
  auto solid = [&](int x, int y) {
    return x >= 0 && y >= y0 && x < mask.w && y < y1 && IsWhite(mask.At(x, y));
  };
  int missing = 0, extra = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < pic.w; ++x) {
      if (pic.Solid(x, y) && !Near(solid, x, y)) ++missing;
      if (exact && solid(x, y) && !Near([&](int a, int b) { return pic.Any(a, b); }, x, y)) ++extra;
    }
  EXPECT_EQ(missing, 0) << "opaque picture pixels not covered by the mask";
  EXPECT_EQ(extra, 0) << "mask pixels where the picture has nothing";
}

struct MaskCase {
  Handle mask;
  int maskFrame;
  Handle picture;
  std::vector<int> exactFrames;    // the mask outlines these frames exactly
  std::vector<int> coveredFrames;  // these frames lie inside the mask
  bool clearBackground;            // background is transparent (pad mask)
};

const MaskCase kMasks[] = {
    {Handle::kShipShooterMask, 0, Handle::kShipShooter, {2}, {5}, false},
    {Handle::kPickupBonusMask, 0, Handle::kPickupBonus, {0}, {1, 2, 3, 4, 5, 6, 7}, false},
    {Handle::kPickupWeaponMask, 0, Handle::kPickupWeapon, {0, 1, 2, 3, 4, 5}, {}, false},
    {Handle::kCrystalMask,
     0,
     Handle::kCrystal,
     {0, 10, 20},
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 17, 25, 29},
     false},
    {Handle::kLandingPadMask, 0, Handle::kLandingPad, {0, 1, 2}, {}, true},
};

TEST(GfxAssets, MasksAreTwoColoursAndFollowTheirPictures) {
  for (const MaskCase& m : kMasks) {
    SCOPED_TRACE(Picture(m.mask).pattern);
    const Cell mask = CellOf(m.mask, m.maskFrame);
    ASSERT_GT(mask.w, 0);
    for (int y = 0; y < mask.h; ++y)
      for (int x = 0; x < mask.w; ++x) {
        const uint8_t* p = mask.At(x, y);
        const bool background = m.clearBackground ? p[3] == 0 : IsMaskColor(p) && p[3] == 255;
        ASSERT_TRUE(IsWhite(p) || background) << "pixel " << x << "," << y;
      }
    for (int f : m.exactFrames) {
      SCOPED_TRACE("exact frame " + std::to_string(f));
      ExpectMaskMatches(mask, CellOf(m.picture, f), 0, mask.h, true);
    }
    for (int f : m.coveredFrames) {
      SCOPED_TRACE("covered frame " + std::to_string(f));
      ExpectMaskMatches(mask, CellOf(m.picture, f), 0, mask.h, false);
    }
  }
}

// The lander's hull mask stops above the touchdown rows; its second frame is exactly the
// 10x4 touchdown block, which is also the only part of the picture below the hull.
TEST(GfxAssets, LanderMaskIsHullAndTouchdownBlock) {
  const Cell hull = CellOf(Handle::kShipLanderMask, 0);
  const Cell block = CellOf(Handle::kShipLanderMask, 1);
  for (int y = 0; y < 77; ++y)
    for (int x = 0; x < 62; ++x) {
      const bool inBlock = x >= 26 && x <= 35 && y >= 72 && y <= 75;
      ASSERT_EQ(IsWhite(block.At(x, y)), inBlock) << x << "," << y;
      ASSERT_TRUE(IsWhite(block.At(x, y)) || IsMaskColor(block.At(x, y)));
      if (y >= 72) {
        ASSERT_FALSE(IsWhite(hull.At(x, y))) << x << "," << y;
      }
    }
  for (int f = 0; f < 6; ++f) {
    SCOPED_TRACE("lander frame " + std::to_string(f));
    const Cell pic = CellOf(Handle::kShipLander, f);
    ExpectMaskMatches(hull, pic, 0, 72, f == 2);
    for (int y = 72; y < 77; ++y)
      for (int x = 0; x < 62; ++x)
        if (pic.Solid(x, y)) {
          EXPECT_TRUE(x >= 26 && x <= 35 && y <= 75) << x << "," << y;
        }
  }
}

// ---- what the frames show ----

struct Box {
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
  bool Empty() const { return x1 < 0; }
  double Cx() const { return (x0 + x1) / 2.0; }
  double Cy() const { return (y0 + y1) / 2.0; }
};

Box SolidBox(const Cell& c, const std::function<bool(int, int)>& solid) {
  Box b;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      if (solid(x, y)) {
        b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
        b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
      }
  return b;
}

// Sensors: 0 left side, 1 right side, 2 feet (under the handle at (32, 75)), 3 head, all on the
// standing man's body.
TEST(GfxAssets, ManSensorsSitOnTheBody) {
  Box s[4];
  for (int f = 0; f < 4; ++f) {
    const Cell c = CellOf(Handle::kManMask, f);
    s[f] = SolidBox(c, [&](int x, int y) { return IsWhite(c.At(x, y)); });
    ASSERT_FALSE(s[f].Empty()) << f;
  }
  const Cell man = CellOf(Handle::kManWalk2, 8);
  const Box body = SolidBox(man, [&](int x, int y) { return man.Solid(x, y); });
  EXPECT_LT(s[0].x1, 32);
  EXPECT_GT(s[1].x0, 32);
  EXPECT_TRUE(s[2].x0 <= 32 && s[2].x1 >= 32 && s[2].y0 <= 75 && s[2].y1 >= 75);
  EXPECT_LT(s[3].y1, s[0].y0 + 8);
  EXPECT_GT(s[2].y0, std::max(s[0].y1, s[1].y1));  // the sides stop above the feet
  for (const Box& b : s) {
    EXPECT_GE(b.x0, body.x0 - 2);
    EXPECT_LE(b.x1, body.x1 + 2);
    EXPECT_GE(b.y0, body.y0 - 2);
    EXPECT_LE(b.y1, body.y1 + 2);
  }
  EXPECT_GE(body.y1, 74);  // the soles reach the handle row
  EXPECT_LE(body.y1, 76);
}

// The man fires from 46 px in front of his feet and 50 px above them: in the shooting and
// jump-shooting frames the gun reaches out on the side he faces, at shoulder height.
TEST(GfxAssets, ManAimsTheWayHeFaces) {
  struct Aim {
    Handle strip;
    int frame;
    bool right;
  };
  const Aim aims[] = {{Handle::kManShoot, 2, false},
                      {Handle::kManShoot, 5, true},
                      {Handle::kManJump, 2, false},
                      {Handle::kManJump, 7, true}};
  for (const Aim& a : aims) {
    SCOPED_TRACE(std::string(Picture(a.strip).pattern) + " frame " + std::to_string(a.frame));
    const Cell c = CellOf(a.strip, a.frame);
    const Box b = SolidBox(c, [&](int x, int y) { return c.Solid(x, y); });
    const int x = a.right ? b.x1 : b.x0;
    EXPECT_TRUE(a.right ? x >= 56 : x <= 7) << x;
    int row = -1;
    for (int y = 0; y < c.h && row < 0; ++y)
      if (c.Solid(x, y)) row = y;
    EXPECT_NEAR(row, 75 - 50, 6);
  }
}

int MirrorMismatch(const Cell& a, const Cell& b, int axis2) {
  int bad = 0;
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x) {
      const int mx = axis2 - 1 - x;
      if (mx < 0 || mx >= b.w) continue;
      bad += std::abs(a.A(x, y) - b.A(mx, y)) > 64;
    }
  return bad;
}

// Frame 2 is level flight; 0 and 1 bank right (the canopy on the ship's back rolls over to
// the right), 3 and 4 are their mirror images banking left.
TEST(GfxAssets, ShipBanksTheRightWay) {
  auto cell = [&](int f) { return CellOf(Handle::kShipShooter, f); };
  EXPECT_LT(MirrorMismatch(cell(2), cell(2), 64), 12);
  EXPECT_LT(MirrorMismatch(cell(0), cell(4), 64), 12);
  EXPECT_LT(MirrorMismatch(cell(1), cell(3), 64), 12);
  auto canopyX = [&](int f) {
    const Cell c = cell(f);
    double sx = 0, n = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        const uint8_t* p = c.At(x, y);
        if (c.Solid(x, y) && p[2] > p[0] + 60) sx += x + 0.5, n += 1;
      }
    return n > 0 ? sx / n : 0.0;
  };
  EXPECT_NEAR(canopyX(2), 32, 0.6);
  EXPECT_GT(canopyX(1), canopyX(2) + 1);
  EXPECT_GT(canopyX(0), canopyX(1) + 1);
  EXPECT_LT(canopyX(3), canopyX(2) - 1);
  EXPECT_LT(canopyX(4), canopyX(3) - 1);
  // The guns sit 19 px either side of the axis, with their muzzles near the nose line.
  for (int gx : {13, 51}) {
    int top = -1;
    for (int y = 0; y < 77 && top < 0; ++y)
      if (cell(2).Solid(gx, y)) top = y;
    EXPECT_NEAR(top, 8, 2) << gx;
  }
}

// Frame 0 of the 3-way shot and of the rocket points left (-x), frame 1 right; the ship turns
// frame 0 by 90 degrees so it flies up.
TEST(GfxAssets, ShotsPointTheWayTheyFly) {
  for (const Handle shot : {Handle::kShot3way, Handle::kShotRocket}) {
    SCOPED_TRACE(Picture(shot).pattern);
    const Cell left = CellOf(shot, 0), right = CellOf(shot, 1);
    EXPECT_LT(MirrorMismatch(left, right, left.w), 6);
    // The tip: the leftmost solid pixel of frame 0 lies on the middle row.
    const Box b = SolidBox(left, [&](int x, int y) { return left.Solid(x, y); });
    int row = -1;
    for (int y = 0; y < left.h; ++y)
      if (left.Solid(b.x0, y)) row = y;
    EXPECT_NEAR(row, left.h / 2, 2);
  }
  // The rocket's orange nose leads: on the left in frame 0.
  const Cell rocket = CellOf(Handle::kShotRocket, 0);
  double sx = 0, n = 0;
  for (int y = 0; y < rocket.h; ++y)
    for (int x = 0; x < rocket.w; ++x) {
      const uint8_t* p = rocket.At(x, y);
      if (rocket.Solid(x, y) && p[0] > 200 && p[1] > 90 && p[1] < 170 && p[2] < 90) sx += x, n += 1;
    }
  ASSERT_GT(n, 0);
  EXPECT_LT(sx / n, 10);
}

// Crystal n uses frames 10n to 10n + 9: red, green, blue.
TEST(GfxAssets, CrystalColoursByNumber) {
  for (int f = 0; f < 30; ++f) {
    const Cell c = CellOf(Handle::kCrystal, f);
    double rgb[3] = {0, 0, 0};
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (c.Solid(x, y))
          for (int k = 0; k < 3; ++k) rgb[k] += c.At(x, y)[k];
    const int want = f / 10;
    for (int k = 0; k < 3; ++k)
      if (k != want) {
        EXPECT_GT(rgb[want], rgb[k] * 1.2) << "frame " << f;
      }
  }
}

// The coin turns: widest face-on in frame 0, edge-on in frame 4.
TEST(GfxAssets, CoinSpins) {
  int widths[8];
  for (int f = 0; f < 8; ++f) {
    const Cell c = CellOf(Handle::kPickupBonus, f);
    const Box b = SolidBox(c, [&](int x, int y) { return c.Solid(x, y); });
    widths[f] = b.x1 - b.x0 + 1;
  }
  EXPECT_EQ(*std::max_element(widths, widths + 8), widths[0]);
  EXPECT_EQ(*std::min_element(widths, widths + 8), widths[4]);
  EXPECT_LT(widths[4], widths[0] / 3);
}

// The explosion starts as a flash and burns out: over its second half each frame gives less
// light than the one before, the last one a small part of the brightest; its light lies on
// transparent black.
TEST(GfxAssets, ExplosionFadesOut) {
  std::vector<double> light;
  for (int n = 1; n <= 12; ++n) {
    const Pic& p = Get(Handle::kExplosionSmall, n);
    ASSERT_TRUE(p.hasAlpha);
    EXPECT_EQ(p.A(0, 0), 0);
    double sum = 0;
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) {
        const uint8_t* q = p.At(x, y);
        sum += (q[0] + q[1] + q[2]) * q[3] / 255.0;
      }
    light.push_back(sum);
  }
  for (int n = 7; n < 12; ++n) EXPECT_LT(light[n], light[n - 1]) << "frame " << n + 1;
  EXPECT_LT(light[11], 0.1 * *std::max_element(light.begin(), light.end()));
}

// The head's mouth opens wider frame by frame (3 is the roar), and its neck fills the bottom
// edge around the handle, so it grows out of the screen edge.
TEST(GfxAssets, GreenHeadOpensItsMouth) {
  int prev = -1;
  for (int n = 1; n <= 4; ++n) {
    const Pic& p = Get(Handle::kGreenhead, n);
    int mouth = 0;
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) {
        const uint8_t* q = p.At(x, y);
        mouth += q[3] > 200 && q[0] > 2 * q[1] + 20 && q[0] > 2 * q[2] + 20;
      }
    EXPECT_GT(mouth, prev) << "frame " << n;
    prev = mouth;
    for (int x = p.w / 2 - 80; x <= p.w / 2 + 80; ++x) EXPECT_EQ(p.A(x, p.h - 1), 255) << x;
  }
}

}  // namespace
