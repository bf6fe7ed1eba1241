// A picture asked for by a path the manifest does not list, a number its handle does not have, or a
// manifest picture named by its path where the scenery takes handles ends the program with a
// report, instead of loading whatever file is there in the wrong geometry.
#include "world/pictures.h"

#include <gtest/gtest.h>

#include "engine/platform/image_flags.h"
#include "world/scenery.h"

namespace {

TEST(PicturesDeathTest, APathMissingFromTheManifestIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(LoadPicture("data/enemies/weaponpod2.png", plat::imageflags::kFiltered),
              ::testing::ExitedWithCode(1),
              "The picture manifest does not list data/enemies/weaponpod2.png");
}

TEST(PicturesDeathTest, ANumberTheHandleDoesNotHaveIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(PicturePath(Pic::kGunpod, 3), ::testing::ExitedWithCode(1),
              "no number 3 of data/enemies/gunpod\\{n\\}.png");
  EXPECT_EXIT(PicturePath(Pic::kWeaponpod, 1), ::testing::ExitedWithCode(1),
              "no number 1 of data/enemies/weaponpod.png");
  const Pic troops[] = {Pic::kTroop1, Pic::kTroop2};
  EXPECT_EXIT(PicturePath(troops, 3), ::testing::ExitedWithCode(1), "has no number 3");
}

TEST(PicturesDeathTest, SceneryNamingAManifestPictureByPathIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  GSceneryImages hut{"data/scenery/hut.png", 1, GSceneryHandle::kBottomCentre};
  EXPECT_EXIT(hut.Load(1), ::testing::ExitedWithCode(1),
              "The picture manifest lists data/scenery/hut.png: name it by its handle");
}

}  // namespace
