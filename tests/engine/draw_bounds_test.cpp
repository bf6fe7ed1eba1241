// Draw positions and sizes from anywhere in the float range, as level values can give them: a
// draw that cannot reach the view draws nothing, one that reaches far past it shows exactly its
// visible texels, and a huge rotated one is drawn at a bounded size. None of them may overflow
// (the sanitizer build checks every conversion) or allocate the scaled size.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/platform/video.h"
#include "support/headless.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A 2x2 picture: red, green on top; blue, white below.
std::shared_ptr<plat::Image> Quadrants() {
  plat::Pixmap pm;
  pm.width = pm.height = 2;
  pm.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  return plat::Image::FromPixmap(pm, 0);  // unfiltered: each texel a solid block
}

std::array<int, 3> PixelAt(const plat::Pixmap& pm, int x, int y) {
  const uint8_t* p = pm.At(x, y);
  return {p[0], p[1], p[2]};
}

class DrawBoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qextest::OpenHeadlessDisplay();
    plat::ResetDrawState();
    plat::SetBlend(plat::blend::kSolid);
    plat::SetClsColor(0, 0, 0);
    plat::Cls();
  }
  void TearDown() override { plat::ResetDrawState(); }
};

TEST_F(DrawBoundsTest, DrawsThatCannotReachTheViewDrawNothing) {
  const auto image = Quadrants();
  const struct {
    float x, y, scale, rotation;
  } cases[] = {{3e9f, 0, 1, 0},
               {-3e9f, 0, 1, 0},
               {0, 1e30f, 1, 0},
               {kInf, 0, 1, 0},
               {kNaN, 0, 1, 0},
               {0, -kInf, 1, 0},
               {1e20f, 0, 1e9f, 0},
               {0, 0, kNaN, 0},
               {0, 0, kInf, 0},
               {3e9f, 0, 1, 30},
               {kNaN, 0, 1, 30},
               {0, 0, kNaN, 30},
               {-1e30f, -1e30f, 1e20f, 45}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.x << ", " << c.y << " scale " << c.scale << " rotation " << c.rotation);
    plat::SetScale(c.scale, c.scale);
    plat::SetRotation(c.rotation);
    image->Draw(c.x, c.y, 0);
    const plat::Pixmap view = plat::GrabBackBuffer(0, 0, 640, 480);
    EXPECT_EQ(PixelAt(view, 0, 0), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(PixelAt(view, 639, 479), (std::array<int, 3>{0, 0, 0}));
  }
}

// Scaled a million times, the picture's four texels meet at the view's centre: the four
// quarters of the view show the four texels, mirrored by a negative scale.
TEST_F(DrawBoundsTest, AFarReachingDrawShowsItsVisibleTexels) {
  const auto image = Quadrants();
  constexpr float kScale = 1e6f;
  const std::array<int, 3> red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
  const struct {
    float sx, sy;
    std::array<int, 3> topLeft, topRight, bottomLeft, bottomRight;
  } cases[] = {{kScale, kScale, red, green, blue, white},
               {-kScale, kScale, green, red, white, blue},
               {kScale, -kScale, blue, white, red, green}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.sx << ", " << c.sy);
    plat::Cls();
    plat::SetScale(c.sx, c.sy);
    // The handle is the top-left corner, mirrored with the picture: the texel edge lands
    // kScale away from it, towards the picture.
    image->Draw(320 - std::copysign(kScale, c.sx), 240 - std::copysign(kScale, c.sy), 0);
    const plat::Pixmap view = plat::GrabBackBuffer(0, 0, 640, 480);
    EXPECT_EQ(PixelAt(view, 0, 0), c.topLeft);
    EXPECT_EQ(PixelAt(view, 319, 239), c.topLeft);
    EXPECT_EQ(PixelAt(view, 320, 0), c.topRight);
    EXPECT_EQ(PixelAt(view, 639, 239), c.topRight);
    EXPECT_EQ(PixelAt(view, 0, 240), c.bottomLeft);
    EXPECT_EQ(PixelAt(view, 639, 479), c.bottomRight);
  }
}

// A scaled draw across the view's edges is cut to the texels that show: each of them stays
// where the whole picture puts it, mirrored or not. Checked at the pixels that lie well inside
// a texel (the scaler may place a texel's edge a pixel off).
TEST_F(DrawBoundsTest, AScaledDrawAcrossTheEdgesKeepsEveryTexelInPlace) {
  constexpr int kSide = 16;
  plat::Pixmap pm;
  pm.width = pm.height = kSide;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      pm.rgba.insert(pm.rgba.end(),
                     {static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 16), 128, 255});
  const auto image = plat::Image::FromPixmap(pm, 0);
  const struct {
    float x, y, sx, sy;
  } cases[] = {{-30.4f, -41.7f, 5.5f, 5.5f},
               {670, 470, -5.5f, 5.5f},
               {600, -20, 11.5f, 3.25f},
               {-100, 400, 7.25f, -6.5f},
               {-5, -7, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " scale " << c.sx << ", " << c.sy);
    plat::Cls();
    plat::SetScale(c.sx, c.sy);
    image->Draw(c.x, c.y, 0);
    const plat::Pixmap view = plat::GrabBackBuffer(0, 0, 640, 480);
    // The handle is the top-left corner, mirrored with the picture.
    const float kx = std::fabs(c.sx), ky = std::fabs(c.sy);
    const float left = std::floor(c.x) - (c.sx < 0 ? kSide * kx : 0);
    const float top = std::floor(c.y) - (c.sy < 0 ? kSide * ky : 0);
    int checked = 0;
    for (int py = 0; py < 480; ++py) {
      const float v = (py + 0.5f - top) / ky;
      if (v < 0 || v >= kSide || std::fabs(v - std::floor(v) - 0.5f) > 0.2f) continue;
      for (int px = 0; px < 640; ++px) {
        const float u = (px + 0.5f - left) / kx;
        if (u < 0 || u >= kSide || std::fabs(u - std::floor(u) - 0.5f) > 0.2f) continue;
        const int tx = c.sx < 0 ? kSide - 1 - static_cast<int>(u) : static_cast<int>(u);
        const int ty = c.sy < 0 ? kSide - 1 - static_cast<int>(v) : static_cast<int>(v);
        ASSERT_EQ(PixelAt(view, px, py), (std::array<int, 3>{tx * 16, ty * 16, 128}))
            << "pixel " << px << ", " << py;
        ++checked;
      }
    }
    EXPECT_GT(checked, 20);
  }
}

// A rotated picture scaled far beyond the view is drawn at a bounded size, about its handle.
TEST_F(DrawBoundsTest, AHugeRotatedDrawIsBounded) {
  const auto image = Quadrants();
  plat::SetScale(1e7f, 1e7f);
  plat::SetRotation(90);
  image->Draw(320, 240, 0);
  const plat::Pixmap view = plat::GrabBackBuffer(0, 0, 640, 480);
  // Turned a quarter about the top-left corner at the view's centre, the picture covers the
  // lower left quarter with its red texel.
  EXPECT_EQ(PixelAt(view, 100, 400), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(PixelAt(view, 500, 100), (std::array<int, 3>{0, 0, 0}));
}

}  // namespace
