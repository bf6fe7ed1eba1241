// The boss's health bar: the hit points of a boss and the parts fighting beside it added up,
// shown while it takes part, empty at its death, and drawn as long as they say.
#include "enemies/boss_bar.h"

#include "tests/enemies/enemy_fixture.h"

namespace enemytest {
namespace {

class BossBarTest : public AllAtOnceFixture {
 protected:
  // One tick of the enemies, then of the bar (the order of the game loop).
  static void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      Tick();
      GBossBar::Update();
    }
  }
  // How many pixels of the bar's middle row are drawn in the fill's red.
  static int RedPixels() {
    plat::SetClsColor(0, 0, 0);
    plat::Cls();
    GBossBar::Draw();
    const int y = static_cast<int>(GBossBar::Top() + GBossBar::kHeight / 2);
    const plat::Pixmap row = plat::GrabBackBuffer(0, y, 640, 1);
    int n = 0;
    for (int x = 0; x < row.width; ++x) {
      const uint8_t* p = row.At(x, 0);
      n += p[0] > 150 && p[1] < 100 && p[2] < 100;
    }
    return n;
  }
};

// Every boss's bar starts full at the hit points of the boss and the parts it brings.
TEST_F(BossBarTest, StartsFullAtTheBossAndItsPartsSummed) {
  const struct {
    const char* boss;
    int full;
  } cases[] = {{"rockboss", 300 + 300},
               {"leafboss", 400 + 200},
               {"snowboss", 1200},
               {"weirdboss", 1200},
               {"finalboss", 400}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.boss);
    Spawn(c.boss, 320, 1300);
    GBossBar::Update();
    EXPECT_TRUE(GBossBar::Visible());
    EXPECT_EQ(GBossBar::Full(), c.full);
    EXPECT_EQ(GBossBar::Shown(), c.full);
    EXPECT_FLOAT_EQ(GBossBar::Fill(), 1);
    Restart();
    GBossBar::Init();
  }
}

// Hits on the fortress and on its hangar both lower the bar, which flashes; the fortress's
// death empties it (the hangar goes with it), and it goes once it has shown that.
TEST_F(BossBarTest, ShowsTheSummedHitPointsAndEmptiesAtTheBossesDeath) {
  GEnemy* boss = Spawn("rockboss", 320, 1300);
  GEnemy* hangar = FirstOfKind("rockbosshangar");
  ASSERT_NE(hangar, nullptr);
  Step(GBossBar::kFadeTicks);  // faded in
  boss->hp = 200, hangar->hp = 100;
  Step();
  EXPECT_EQ(GBossBar::Shown(), 300);
  EXPECT_EQ(GBossBar::Full(), 600);
  EXPECT_FLOAT_EQ(GBossBar::Fill(), 0.5f);
  Step(GBossBar::kFlashTicks);  // the flash is over: the fill is drawn in plain red
  EXPECT_NEAR(RedPixels(), GBossBar::kWidth / 2, 2);

  hangar->hp = 0;
  Step();
  EXPECT_EQ(GBossBar::Shown(), 200) << "a destroyed part no longer counts";
  boss->hp = 0;
  Step(2);  // the fortress dies, then its hangar
  EXPECT_EQ(CountKind("rockboss") + CountKind("rockbosshangar"), 0);
  EXPECT_EQ(GBossBar::Shown(), 0);
  EXPECT_FLOAT_EQ(GBossBar::Fill(), 0);
  EXPECT_TRUE(GBossBar::Visible()) << "the empty bar stays a moment";
  Step(GBossBar::kFlashTicks);
  EXPECT_EQ(RedPixels(), 0);
  Step(GBossBar::kLingerTicks + GBossBar::kFadeTicks);
  EXPECT_FALSE(GBossBar::Visible());
}

// A boss still waiting ahead of a shooter level's view shows no bar, even though its hangar
// takes part at once.
TEST_F(BossBarTest, NoBarBeforeTheBossTakesPart) {
  GLevel::state.levelType = kLevelShooter;
  GEnemy* boss = Spawn("rockboss", 320, 200);  // far above the view at y 1000
  ASSERT_EQ(boss->active, 0);
  ASSERT_EQ(FirstOfKind("rockbosshangar")->active, 1);
  GBossBar::Update();
  EXPECT_FALSE(GBossBar::Visible());
  EXPECT_EQ(GBossBar::Full(), 0);
  EXPECT_EQ(RedPixels(), 0);
}

}  // namespace
}  // namespace enemytest
