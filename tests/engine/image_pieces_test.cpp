/*
 * Checks pictures that are cut into pieces and drawn piece by piece against the same pictures
 * drawn whole. Test pictures are painted pixel by pixel into a blank pixmap, and one helper draws
 * either form at the same place and turn and hands back the screen around it. Unturned, the two
 * must match exactly; turned, each rock may be off by a pixel at most. A last table counts the
 * pieces that given specks and rocks are cut into.
 */
#include "engine/image_pieces.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "support/headless.h"

namespace {

constexpr int kSize = 120;  // the test pictures, handle in the middle
constexpr float kMiddle = kSize / 2.0f;
constexpr int kCell = LIBPieceImage::kCell;

using Rgba = std::array<uint8_t, 4>;

plat::Pixmap Blank() {
  plat::Pixmap pm;
  pm.width = pm.height = kSize;
  pm.rgba.assign(static_cast<size_t>(kSize) * kSize * 4, 0);
  return pm;
}

// Overwrites the pixels, alpha included, without mixing and without a bounds check, so the disc
// must lie wholly inside the picture. Radius 0 paints a single pixel.
void Disc(plat::Pixmap& pm, int cx, int cy, int r, Rgba c) {
  for (int y = cy - r; y <= cy + r; ++y)
    for (int x = cx - r; x <= cx + r; ++x)
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) {
        uint8_t* p = pm.At(x, y);
        for (int i = 0; i < 4; ++i) p[i] = c[i];
      }
}

// A belt of small rocks of every size and alpha, some touching, and a bar across three cells.
plat::Pixmap Belt() {
  plat::Pixmap pm = Blank();
  for (int i = 0; i < 40; ++i) {
    // 40 steps of 0.157 make about 6.28, one full circle, so the rocks go once round the middle.
    const double a = i * 0.157;
    const int r = 1 + i % 4;
    Disc(pm, static_cast<int>(60 + 45 * std::cos(a) + i % 3),
         static_cast<int>(60 + 45 * std::sin(a) - i % 5), r,
         Rgba{static_cast<uint8_t>(90 + i * 4), static_cast<uint8_t>(200 - i * 3), 120,
              static_cast<uint8_t>(i % 5 == 0 ? 90 : 255)});
  }
  for (int x = 30; x < 30 + 3 * kCell; ++x) *pm.At(x, 58) = 200, pm.At(x, 58)[3] = 255;
  return pm;
}

class PieceImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qextest::OpenHeadlessDisplay();
    ASSERT_TRUE(plat::GraphicsOpen());
    plat::ResetDrawState();
    plat::SetClsColor(0, 0, 0);
  }
  void TearDown() override { plat::ResetDrawState(); }

  // The view around (x, y) after drawing the picture whole or as its pieces, turned by `turn`.
  static plat::Pixmap Drawn(const plat::Pixmap& pm, bool pieces, float x, float y, float turn) {
    // Both ways put the middle of the picture at (x, y). The view reaches kSize (120) pixels each
    // way, while a corner of the picture is only about 85 away, so no turn is cut off.
    plat::Cls();
    if (pieces) {
      LIBPieceImage::FromPixmap(pm, kMiddle, kMiddle, plat::imageflags::kFiltered).Draw(x, y, turn);
    } else {
      auto image = plat::Image::FromPixmap(pm, plat::imageflags::kFiltered);
      image->SetHandle(kMiddle, kMiddle);
      // The whole picture takes its turn from the draw state, the pieces as an argument. The state
      // goes back to 0 so that the next draw doesn't inherit it.
      plat::SetRotation(turn);
      image->Draw(x, y, 0);
      plat::SetRotation(0);
    }
    return plat::GrabBackBuffer(static_cast<int>(x) - kSize, static_cast<int>(y) - kSize, 2 * kSize,
                                2 * kSize);
  }
};

TEST_F(PieceImageTest, UnturnedPiecesMakeUpThePicturePixelForPixel) {
  const plat::Pixmap belt = Belt();
  // The second place has fractions: pieces that rounded their own positions differently from the
  // whole picture would shift or leave seams here.
  for (const auto& at : {std::array<float, 2>{200, 150}, std::array<float, 2>{321.7f, 240.4f}}) {
    SCOPED_TRACE(std::to_string(at[0]) + "," + std::to_string(at[1]));
    EXPECT_EQ(Drawn(belt, true, at[0], at[1], 0).rgba, Drawn(belt, false, at[0], at[1], 0).rgba);
  }
}

// One red, one green and one blue rock: each lands within a pixel of where the renderer's turn
// of the whole picture puts it, at any angle.
TEST_F(PieceImageTest, TurnedPiecesLandWhereTheTurnedPictureHasThem) {
  plat::Pixmap pm = Blank();
  Disc(pm, 100, 60, 3, {255, 0, 0, 255});
  Disc(pm, 60, 20, 2, {0, 255, 0, 255});
  Disc(pm, 35, 85, 4, {0, 0, 255, 255});
  // The middle of one colour channel's light.
  const auto middle = [](const plat::Pixmap& p, int channel) {
    // Average position weighted by brightness. The black background weighs nothing and each rock
    // owns one channel, so this finds that rock alone. A rock that was not drawn gives 0/0, and
    // the NaN fails the comparison.
    double sx = 0, sy = 0, sum = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const double v = p.At(x, y)[channel];
        sx += v * x, sy += v * y, sum += v;
      }
    return std::array<double, 2>{sx / sum, sy / sum};
  };
  for (float turn : {90.0f, 37.0f, -120.0f, 200.5f}) {
    const plat::Pixmap whole = Drawn(pm, false, 300, 240, turn);
    const plat::Pixmap pieces = Drawn(pm, true, 300, 240, turn);
    for (int channel = 0; channel < 3; ++channel) {
      SCOPED_TRACE("turn " + std::to_string(turn) + " channel " + std::to_string(channel));
      const auto a = middle(whole, channel), b = middle(pieces, channel);
      EXPECT_NEAR(a[0], b[0], 1.0);
      EXPECT_NEAR(a[1], b[1], 1.0);
    }
  }
}

TEST_F(PieceImageTest, TouchingPixelsStayInOnePieceAndCellsGatherTheRest) {
  const Rgba grey{128, 128, 128, 255};
  // Specks of one cell share a piece even when apart. Pixels at kCell * 3 - 1 and kCell * 3 are
  // diagonal neighbours in different cells, and touching at the corner is enough to join them.
  const struct {
    const char* name;
    std::vector<std::array<int, 3>> discs;  // x, y, radius
    size_t pieces;
  } cases[] = {
      {"nothing", {}, 0},
      {"two specks in one cell",
       {{kCell * 2 + 2, kCell * 2 + 2, 0}, {kCell * 2 + 9, kCell * 2 + 9, 0}},
       1},
      {"two specks in two cells",
       {{kCell * 2 + 2, kCell * 2 + 2, 0}, {kCell * 3 + 2, kCell * 2 + 2, 0}},
       2},
      {"specks touching at a corner across cells",
       {{kCell * 3 - 1, kCell * 3 - 1, 0}, {kCell * 3, kCell * 3, 0}},
       1},
      {"a rock across four cells", {{kCell * 3, kCell * 3, 6}}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::Pixmap pm = Blank();
    for (const auto& d : c.discs) Disc(pm, d[0], d[1], d[2], grey);
    EXPECT_EQ(LIBPieceImage::FromPixmap(pm, kMiddle, kMiddle, plat::imageflags::kFiltered).Count(),
              c.pieces);
  }
}

}  // namespace
