// Parallax layers built from the shipped layer pictures: the strip, its drift and wrap, its
// parallax position, and the random layout.
#include "world/layer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/display.h"
#include "engine/image.h"
#include "engine/platform/video.h"
#include "engine/random.h"
#include "engine/timer.h"
#include "support/headless.h"
#include "world/camera.h"
#include "world/level.h"

namespace {

class LayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qextest::OpenHeadlessDisplay();
    GLevel::state.levelType = kLevelShooter;
    GLevel::state.levelWidth = 640;
    GLevel::state.levelHeight = 5400;
    GCamera::Init();
    GTimer::tween = 1;  // draw positions equal the last logic state
    GLayer::Init();
  }
  void TearDown() override { GLayer::Free(); }

  static int Prefix(const char* name) { return kLayerPrefixTable.Find(name); }
};

TEST_F(LayerTest, FixedLayoutCyclesTheImagesAndStartsAtStartXMinusTheStrip) {
  GLayer* layer = GLayer::Create(Prefix("mars4"), 0, 165, 100, 100, -150, 160);
  ASSERT_NE(layer, nullptr);
  ASSERT_EQ(layer->imageCount, 3);
  float width = 0;
  for (int s = 0; s < GLayer::kSegments; ++s) {
    EXPECT_EQ(layer->sequence[s], s % 3) << "segment " << s;
    width += layer->images[layer->sequence[s]]->width;
  }
  EXPECT_FLOAT_EQ(layer->stripWidth, width);
  EXPECT_FLOAT_EQ(layer->xOffset, 160 - width);
  EXPECT_FLOAT_EQ(layer->drift, -1.5f);
  EXPECT_FLOAT_EQ(layer->baseY, 165 + 240);
  // Each image hangs from its bottom-left corner.
  EXPECT_EQ(layer->images[0]->handle.tiled->handleY, layer->images[0]->height);
}

TEST_F(LayerTest, DriftOfMinus150WrapsSeamlesslyAfterOneStripWidth) {
  GLayer* layer = GLayer::Create(Prefix("mars4"), 0, 165, 100, 100, -150, 160);
  ASSERT_NE(layer, nullptr);
  const float w = layer->stripWidth;
  const int ticks = static_cast<int>(std::ceil(w / 1.5f)) + 2;
  float previous = layer->xOffset;
  int wraps = 0;
  for (int t = 1; t <= ticks; ++t) {
    GLayer::UpdateAll();
    const float now = layer->xOffset;
    ASSERT_GT(now, -w) << "tick " << t;
    ASSERT_LE(now, 0) << "tick " << t;
    // Seen modulo one strip width the strip always moves exactly 1.5 pixels left.
    const float step = now - previous;
    if (step > 0) {
      ++wraps;
      EXPECT_NEAR(step, w - 1.5f, 0.01f) << "tick " << t;
    } else {
      EXPECT_NEAR(step, -1.5f, 0.01f) << "tick " << t;
    }
    previous = now;
  }
  EXPECT_EQ(wraps, 1);
}

// The bottom edge of the strip sits at H/2 + (layer y - cameraY) * yFactor on screen.
TEST_F(LayerTest, VerticalParallaxFollowsTheCameraByItsFactor) {
  struct Case {
    int y, yPercent;
    float cameraY;
    float expectedY;
  } cases[] = {
      {300, 0, 0, 240},     {300, 0, 4000, 240},    // fixed to the screen
      {300, 100, 100, 440}, {300, 100, 0, 540},     // moves with the world
      {300, -200, 0, -360}, {300, -200, 10, -340},  // climbs twice as fast, upwards
  };
  for (const Case& c : cases) {
    GLayer::Free();
    GLayer::Init();
    GLayer* layer = GLayer::Create(Prefix("cloud1"), 0, c.y, 0, c.yPercent, 0, 100);
    ASSERT_NE(layer, nullptr);
    GCamera::state.cameraY = c.cameraY;
    GCamera::state.cameraX = 0;
    GCamera::state.cameraDY = 0;
    float x = 0, y = 0;
    layer->ScreenPosition(x, y);
    EXPECT_FLOAT_EQ(y, c.expectedY) << "y% " << c.yPercent << " cameraY " << c.cameraY;
    EXPECT_GT(x, -layer->stripWidth);
    EXPECT_LE(x, 0);
  }
}

TEST_F(LayerTest, RandomLayoutNeverRepeatsAnImageTwiceInARow) {
  SeedRnd(7);
  GLayer* layer = GLayer::Create(Prefix("cloudred4"), 1, 0, 100, 100, -180, 0);
  ASSERT_NE(layer, nullptr);
  ASSERT_GT(layer->imageCount, 1);
  EXPECT_EQ(layer->front, 1);
  for (int s = 0; s < GLayer::kSegments; ++s) {
    ASSERT_NE(layer->images[layer->sequence[s]], nullptr) << "segment " << s;
    if (s > 0) {
      EXPECT_NE(layer->sequence[s], layer->sequence[s - 1]) << "segment " << s;
    }
  }
  EXPECT_GT(layer->xOffset, -layer->stripWidth);
  EXPECT_LE(layer->xOffset, 0);
}

TEST_F(LayerTest, SingleImagePrefixRepeatsItsImage) {
  GLayer* layer = GLayer::Create(Prefix("enemy1"), 0, 0, 100, -200, 0, 0);
  ASSERT_NE(layer, nullptr);
  ASSERT_EQ(layer->imageCount, 1);
  for (int s = 0; s < GLayer::kSegments; ++s) EXPECT_EQ(layer->sequence[s], 0);
  EXPECT_FLOAT_EQ(layer->stripWidth, GLayer::kSegments * layer->images[0]->width);
}

TEST_F(LayerTest, LevelCommandsCreateBackAndFrontLayersOnlyWhileTheFamilyRuns) {
  GLevel::state.offsetY = 100;
  GLevel::Execute(kCmdLayer, {Prefix("mars2"), 280, 100, 100, -250, 0, 0, 0, 0});
  GLevel::Execute(kCmdFrontlayer, {Prefix("cloud2"), 20, 50, 50, 0, 64, 0, 0, 0});
  GLevel::Execute(kCmdLayer, {51, 0, 100, 100, 0, 0, 0, 0, 0});  // not in the table
  GLevel::state.offsetY = 0;
  ASSERT_EQ(GLayer::state.layers.size(), 2u);
  const GLayer& back = *GLayer::state.layers.front();
  const GLayer& front = *GLayer::state.layers.back();
  EXPECT_EQ(back.front, 0);
  EXPECT_FLOAT_EQ(back.baseY, 380 + 240);  // y takes the placement offset
  EXPECT_EQ(front.front, 1);
  EXPECT_FLOAT_EQ(front.xFactor, 0.5f);
  EXPECT_FLOAT_EQ(front.baseY, 120 * 0.5f + 240);

  GLayer::Free();
  EXPECT_TRUE(GLayer::state.layers.empty());
  GLevel::Execute(kCmdLayer, {Prefix("mars2"), 280, 100, 100, -250, 0, 0, 0, 0});
  EXPECT_TRUE(GLayer::state.layers.empty());
  GLayer::Init();
}

// A strip fixed to the screen, drawn over black, leaves no gap along its bottom edge at any
// scroll position, the moment of the wrap included.
TEST_F(LayerTest, DrawnStripCoversTheWholeViewWidth) {
  GLayer* layer = GLayer::Create(Prefix("mars4"), 0, 0, 0, 0, -150, 160);
  ASSERT_NE(layer, nullptr);
  const int wrapTick = static_cast<int>(std::ceil(160 / 1.5f));
  for (int t = 1; t <= wrapTick + 2; ++t) {
    GLayer::UpdateAll();
    if (t < wrapTick - 2 && t % 25 != 0) continue;
    plat::SetClsColor(0, 0, 0);
    plat::Cls();
    GLayer::DrawAll(0);
    const plat::Pixmap row = plat::GrabBackBuffer(0, 238, 640, 1);
    ASSERT_EQ(row.width, 640);
    int gaps = 0;
    for (int x = 0; x < 640; ++x) {
      const uint8_t* p = row.At(x, 0);
      if (p[0] == 0 && p[1] == 0 && p[2] == 0) ++gaps;
    }
    EXPECT_EQ(gaps, 0) << "tick " << t;
  }
}

}  // namespace
