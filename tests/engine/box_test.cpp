// The box every family uses: left and top edges inside, right and bottom outside.
#include "engine/box.h"

#include <gtest/gtest.h>

namespace {

TEST(Box, EdgesInsideAndOutsideDecideWhatMeets) {
  const GBox a{0, 0, 10, 10};
  struct Case {
    const char* what;
    GBox other;
    bool meets;
  };
  // Strict edge comparisons alone turn away the touching boxes, since 10 < 10 fails, but would let
  // the zero-width box at x 5 meet, as 0 < 5 and 5 < 10; that row holds only if emptiness counts
  // too.
  const Case cases[] = {
      {"sharing the right edge", {10, 0, 20, 10}, false},
      {"sharing the bottom edge", {0, 10, 10, 20}, false},
      {"sharing the left edge", {-10, 0, 0, 10}, false},
      {"sharing only a corner", {10, 10, 20, 20}, false},
      {"a pixel over the right edge", {9, 0, 20, 10}, true},
      {"a sliver over the top edge", {0, -5, 10, 0.5}, true},
      {"inside", {2, 2, 3, 3}, true},
      {"around", {-5, -5, 15, 15}, true},
      {"empty inside it", {5, 5, 5, 6}, false},
      {"turned inside out around it", {20, 20, -20, -20}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(a.Meets(c.other), c.meets);
    // The answer must not depend on which box is asked.
    EXPECT_EQ(c.other.Meets(a), c.meets);
  }
  EXPECT_TRUE(GBox{}.Empty());
  EXPECT_FALSE(GBox{}.Meets(GBox::All()));
  EXPECT_TRUE(GBox::All().Meets(a));
}

TEST(Box, AddGrowsOverEveryBoxButEmptyOnes) {
  GBox box;
  box.Add(GBox{5, 5, 5, 9});  // empty: adds nothing
  EXPECT_TRUE(box.Empty());
  box.Add(GBox{0, 0, 4, 4});
  box.Add(GBox{100, 100, -100, -100});  // empty: its far corners add nothing
  box.Add(GBox{2, -3, 8, 1});
  // Left 0 and bottom 4 come from the first real box, top -3 and right 8 from the second; had the
  // zero-width box counted, bottom would be 9.
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, -3);
  EXPECT_EQ(box.right, 8);
  EXPECT_EQ(box.bottom, 4);
}

}  // namespace
