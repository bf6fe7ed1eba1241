// Hit-testing of the clickable screen regions.
#include "engine/regions.h"

#include <gtest/gtest.h>

namespace {

class LIBRegionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LIBRegions::regions.clear();
    LIBRegions::AddRegion(1, 10, 100, 100, 50, 20);
    LIBRegions::AddRegion(1, 11, 120, 110, 50, 20);  // overlaps the first
    LIBRegions::AddRegion(2, 20, 100, 100, 50, 20);
  }
  void TearDown() override { LIBRegions::regions.clear(); }
};

TEST_F(LIBRegionsTest, FirstAddedRegionOfTheGroupWinsAndEdgesAreHalfOpen) {
  const struct {
    int px, py, id;
  } cases[] = {
      {100, 100, 10}, {149, 119, 10}, {125, 115, 10},  // the overlap goes to the earlier one
      {150, 115, 11}, {160, 129, 11},                  // right edge of 10 is outside it
      {125, 120, 11}, {170, 115, -1}, {160, 130, -1},  // bottom and right edges are outside
      {99, 100, -1},  {100, 99, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LIBRegions::FindRegion(1, c.px, c.py), c.id) << c.px << "," << c.py;
  EXPECT_EQ(LIBRegions::FindRegion(2, 125, 115), 20);
  EXPECT_EQ(LIBRegions::FindRegion(3, 125, 115), -1);
}

TEST_F(LIBRegionsTest, RemoveGroupLeavesTheOtherGroups) {
  LIBRegions::RemoveGroup(1);
  EXPECT_EQ(LIBRegions::FindRegion(1, 125, 115), -1);
  EXPECT_EQ(LIBRegions::FindRegion(2, 125, 115), 20);
  EXPECT_EQ(LIBRegions::regions.size(), 1u);
}

}  // namespace
