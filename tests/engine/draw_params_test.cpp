// A draw given its DrawParams draws as they say and leaves the resting state behind; a
// DrawStateGuard gives its scope the resting state and puts it back at the end.
#include "engine/draw_params.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/image.h"
#include "support/headless.h"

namespace {

// The whole draw state, to compare with the resting one.
struct State {
  int r, g, b, blend;
  float alpha, rotation, scaleX, scaleY;
  bool operator==(const State& o) const {
    return r == o.r && g == o.g && b == o.b && blend == o.blend && alpha == o.alpha &&
           rotation == o.rotation && scaleX == o.scaleX && scaleY == o.scaleY;
  }
};
State Now() {
  State s{};
  plat::GetColor(&s.r, &s.g, &s.b);
  plat::GetScale(&s.scaleX, &s.scaleY);
  s.blend = plat::GetBlend(), s.alpha = plat::GetAlpha(), s.rotation = plat::GetRotation();
  return s;
}
constexpr State kResting = {255, 255, 255, plat::blend::kAlpha, 1, 0, 1, 1};

void Mess() {
  plat::SetColor(10, 20, 30);
  plat::SetAlpha(0.25f);
  plat::SetBlend(plat::blend::kLight);
  plat::SetRotation(45);
  plat::SetScale(3, 2);
}

std::array<int, 3> PixelAt(int x, int y) {
  const plat::Pixmap pm = plat::GrabBackBuffer(x, y, 1, 1);
  const uint8_t* p = pm.At(0, 0);
  return {p[0], p[1], p[2]};
}

class DrawParamsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qextest::OpenHeadlessDisplay();
    plat::ResetDrawState();
    plat::SetClsColor(0, 0, 0);
    plat::Cls();
    plat::Pixmap pm;  // a white 8x8 square, its handle at the top-left corner
    pm.width = pm.height = 8;
    pm.rgba.assign(8 * 8 * 4, 255);
    LIBImage::Handle handle;
    handle.image = plat::Image::FromPixmap(pm, 0);
    square_ = LIBImage::RegisterImage(std::move(handle), "", LIBImage::kSingle);
  }
  void TearDown() override {
    square_->Release();
    plat::ResetDrawState();
  }
  LIBImage* square_ = nullptr;
};

// Each of the params shows in what is drawn, and none of them outlives the draw.
TEST_F(DrawParamsTest, EachDrawSetsItsOwnStateAndLeavesTheRestingOne) {
  const struct {
    const char* what;
    DrawParams params;
    int probeX, probeY;  // a pixel of the square as the params draw it
    std::array<int, 3> colour;
  } kCases[] = {
      {"resting", DrawParams{}, 103, 103, {255, 255, 255}},
      {"tinted", DrawParams{}.Tinted(255, 0, 0), 103, 103, {255, 0, 0}},
      {"faded", DrawParams{}.Faded(0.5f), 103, 103, {128, 128, 128}},
      {"scaled", DrawParams{}.Scaled(2), 113, 113, {255, 255, 255}},
      {"turned", DrawParams{}.Turned(180), 97, 97, {255, 255, 255}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    plat::Cls();
    DrawImage(square_, 100, 100, 0, c.params);
    const std::array<int, 3> got = PixelAt(c.probeX, c.probeY);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], c.colour[i], 1);
    EXPECT_TRUE(Now() == kResting);
  }
  Mess();
  DrawLine(0, 0, 10, 10, DrawParams{}.Tinted(0, 255, 0));
  EXPECT_TRUE(Now() == kResting);
}

// Drawing a picture that is not there changes nothing, not even the state left behind.
TEST_F(DrawParamsTest, AMissingPictureDrawsNothing) {
  DrawImage(nullptr, 100, 100, 0, DrawParams{}.Tinted(255, 0, 0));
  EXPECT_EQ(PixelAt(103, 103), (std::array<int, 3>{0, 0, 0}));
  EXPECT_TRUE(Now() == kResting);
}

// Code that sets the state call by call starts from rest inside a guard and leaves rest behind.
TEST_F(DrawParamsTest, AGuardGivesItsScopeTheRestingState) {
  Mess();
  {
    const DrawStateGuard rest;
    EXPECT_TRUE(Now() == kResting);
    Mess();
  }
  EXPECT_TRUE(Now() == kResting);
}

}  // namespace
