// A picture asked for by a path the manifest does not list ends the program with a report naming
// the path, instead of loading whatever file is there as a single picture of the wrong geometry.
#include "world/pictures.h"

#include <gtest/gtest.h>

#include "engine/platform/image_flags.h"

namespace {

TEST(PicturesDeathTest, APathMissingFromTheManifestIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(LoadPicture("data/enemies/weaponpod2.png", plat::imageflags::kFiltered),
              ::testing::ExitedWithCode(1),
              "The picture manifest does not list data/enemies/weaponpod2.png");
}

}  // namespace
