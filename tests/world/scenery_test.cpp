// Scenery: the kind list against the level files' kind table, the level commands, the update
// and interpolated draw of all scenery, CollideAll with its box reject, and the rules of the
// static kinds. Pictures are written into the test's working folder, which wins over the
// embedded store.
#include "world/scenery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/platform/video.h"
#include "engine/timer.h"
#include "game/game.h"
#include "manifest/pictures.h"
#include "services/config.h"
#include "support/headless.h"
#include "support/kind_rows.h"
#include "support/temp_dir.h"
#include "world/camera.h"
#include "world/level.h"
#include "world/level_tables.h"

namespace {

TEST(SceneryKinds, BuiltListMatchesTheKindTable) {
  kindrows::ExpectGroupsMatchTable({kSceneryTerrain, kScenerySpace, kSceneryPlants,
                                    kSceneryBuildings, kSceneryMachines, kSceneryDwellings},
                                   kSceneryKindNames, &SceneryKind, "GScenery");
  EXPECT_EQ(GScenery::KindNumber("Rock"), "7");
  EXPECT_EQ(GScenery::KindNumber("nosuch"), "0");
}

// A solid white picture (alpha 255 where `solid` says, else 0).
plat::Pixmap Picture(int w, int h, const std::function<bool(int, int)>& solid = nullptr) {
  plat::Pixmap pm;
  pm.width = w;
  pm.height = h;
  pm.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pm.At(x, y)[3] = !solid || solid(x, y) ? 255 : 0;
  return pm;
}

// An object that turns and moves by a fixed step per tick and notes where it was drawn.
class Mover : public GScenery {
 public:
  float stepX = 0, turn = 0;
  float drawnX = 0, drawnY = 0, drawnAngle = 0;
  int draws = 0;
  void Update() override {
    x += stepX;
    angle += turn;
  }
  void Draw(float sx, float sy, float drawAngle) override {
    drawnX = sx, drawnY = sy, drawnAngle = drawAngle;
    ++draws;
  }
};

// Every scenery picture of the manifest as an 8x8 square, strips with their cells, in a folder
// of their own for as long as the tests run.
struct SharedSet {
  SharedSet() {
    std::filesystem::create_directories(dir + "/data/scenery");
    for (const GPicture& p : kPictureManifest) {
      if (std::string(p.pattern).rfind("data/scenery/", 0) != 0) continue;
      const int w = p.cellW > 0 ? p.cellW * p.frames : 8, h = p.cellW > 0 ? p.cellH : 8;
      for (const std::string& path : manifest::Paths(p))
        plat::SavePng(Picture(w, h), dir + "/" + path, 1);
    }
  }
  TempFolder folder{"qex_scenery_set"};
  const std::string dir = folder.path();
};

class SceneryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qextest::OpenHeadlessDisplay();
    plat::ResetDrawState();
    GConfig::imageDepth = 32;
    GLevel::state.levelType = kLevelShooter;
    GLevel::state.levelWidth = 640;
    GLevel::state.levelHeight = 5400;
    GLevel::state.levelTick = 0;
    GLevel::state.offsetX = GLevel::state.offsetY = 0;
    GTimer::tween = 1;
    GGame::InitFamilies(1);
  }
  void TearDown() override {
    GGame::End();
    for (LIBImage* image : std::vector<LIBImage*>(LIBImage::Cached()))
      if (written_.count(image->path) != 0) image->Release();
    plat::ResetDrawState();
  }

  void Write(const std::string& path, const plat::Pixmap& pm) {
    std::filesystem::remove(path);  // never through a link to the shared set
    TempWorkDir::Write(path, {});   // makes the folders
    ASSERT_TRUE(plat::SavePng(pm, path, 1)) << path;
    written_.insert(path);
  }
  // The shared set of scenery pictures, linked into the working folder.
  void WriteAllScenery() {
    static const SharedSet set;
    std::filesystem::create_directories("data/scenery");
    for (const auto& entry : std::filesystem::directory_iterator(set.dir + "/data/scenery")) {
      const std::string path = "data/scenery/" + entry.path().filename().string();
      std::filesystem::create_hard_link(entry.path(), path);
      written_.insert(path);
    }
  }
  // An empty scenery list, as at the start of a level.
  static void Restart() {
    GScenery::Free();
    GScenery::Init();
  }
  // The only object: Restart, then Place.
  static GScenery* PlaceAlone(const std::string& record) {
    Restart();
    return Place(record);
  }
  // The object a level record creates, or null when it creates none.
  static GScenery* Place(const std::string& record) {
    const std::vector<int32_t> r = GLevel::CompileText(record);
    std::array<int, 9> args{};
    std::copy(r.begin() + 1, r.begin() + 10, args.begin());
    const int before = GScenery::Count();
    GLevel::Execute(r[0], args);
    if (GScenery::Count() == before) return nullptr;
    GScenery* last = nullptr;
    GScenery::state.list.Each([&](GScenery& s) { last = &s; });
    return last;
  }
  // A solid square probe of that size, its handle at the top-left.
  LIBImage* Probe(int size) {
    const std::string path = "probe" + std::to_string(size) + ".png";
    Write(path, Picture(size, size));
    return LIBImage::LoadImage(path, plat::imageflags::kPlain);
  }

  TempWorkDir dir_;
  std::set<std::string> written_;
};

TEST_F(SceneryTest, RecordsCreateBuiltKindsAtTheirCommandsDepth) {
  WriteAllScenery();
  struct Case {
    const char* record;
    int depth, solid;
  } cases[] = {{"far, rock, 10, 20, 1", 0, 0},
               {"back, rock, 10, 20, 1", 1, 0},
               {"ground, rock, 10, 20, 1", 1, 1},
               {"front, rock, 10, 20, 1", 2, 0}};
  for (const Case& c : cases) {
    const GScenery* s = Place(c.record);
    ASSERT_NE(s, nullptr) << c.record;
    EXPECT_EQ(s->depth, c.depth) << c.record;
    EXPECT_EQ(s->solid, c.solid) << c.record;
    EXPECT_EQ(s->homeX, 10);
    EXPECT_EQ(s->y, 20);
  }
  // Kind 0 and numbers outside the table create nothing.
  for (const int kind : {0, -1, GScenery::kKindCount, 99})
    GLevel::Execute(kCmdGround, {kind, 10, 20, 1});
  EXPECT_EQ(GScenery::Count(), 4);
  // Without the family, the commands create nothing.
  GScenery::Free();
  EXPECT_EQ(GLevel::Handler(kCmdGround), nullptr);
  EXPECT_EQ(Place("ground, rock, 10, 20, 1"), nullptr);
}

// A rock whose top half is solid, placed upside down, is solid only below its centre.
TEST_F(SceneryTest, PlacedAngleTurnsThePictureThatIsTested) {
  const auto topHalf = [](int, int y) { return y < 20; };
  Write("data/scenery/rock16-32.png", Picture(40, 40, topHalf));
  Write("data/scenery/side1.png", Picture(40, 40, topHalf));
  const LIBImage* probe = Probe(4);
  struct Case {
    const char* record;
    int image;
    float angle;
    int hitX, hitY, missX, missY;
  } cases[] = {
      // Centred at (60, 200): after the half turn the solid half lies below the centre.
      {"ground, rock, 60, 200, 16, 180", 15, 180, 58, 205, 58, 191},
      {"ground, rock, 60, 200, 16, 0", 15, 0, 58, 191, 58, 205},
      // Hangs from its left middle: flipped, it reaches left of (60, 200).
      {"ground, side, 60, 200, 1, 1", 0, 180, 38, 205, 38, 191},
      {"ground, side, 60, 200, 1, 0", 0, 0, 78, 191, 38, 191},
  };
  for (const Case& c : cases) {
    GScenery* s = PlaceAlone(c.record);
    ASSERT_NE(s, nullptr) << c.record;
    EXPECT_EQ(s->image, c.image) << c.record;
    EXPECT_EQ(s->angle, c.angle) << c.record;
    EXPECT_EQ(GScenery::CollideAll(probe, c.hitX, c.hitY, 0, 0, 1, 1), 1) << c.record;
    EXPECT_EQ(GScenery::CollideAll(probe, c.missX, c.missY, 0, 0, 1, 1), 0) << c.record;
    // Placed as decoration, the same picture is touched by nobody.
    s->solid = 0;
    EXPECT_EQ(GScenery::CollideAll(probe, c.hitX, c.hitY, 0, 0, 1, 1), 0) << c.record;
  }
  ASSERT_NE(PlaceAlone("back, rock, 60, 200, 16, 180"), nullptr);
  EXPECT_EQ(GScenery::CollideAll(probe, 58, 205, 0, 0, 1, 1), 0);
}

TEST_F(SceneryTest, CollideAllSumsTheWeightsOfTheSolidObjectsTouched) {
  WriteAllScenery();
  Write("data/sky/planet1.png", Picture(8, 8));
  const LIBImage* probe = Probe(4);
  struct Case {
    std::vector<const char*> records;
    int expected;
  } cases[] = {
      {{"ground, rock, 100, 100, 1", "ground, rock, 103, 100, 2"}, 2},
      {{"ground, rock, 100, 100, 1", "ground, rock, 300, 100, 2"}, 1},
      {{"back, rock, 100, 100, 1", "front, rock, 100, 100, 2", "far, rock, 100, 100"}, 0},
      // Kinds that nobody can touch stay so when placed with "ground".
      {{"ground, planet, 97, 97, 1", "ground, spacestation, 100, 100, 1"}, 0},
  };
  for (const Case& c : cases) {
    Restart();
    for (const char* record : c.records) ASSERT_NE(Place(record), nullptr) << record;
    EXPECT_EQ(GScenery::CollideAll(probe, 100, 100, 0, 0, 1, 1), c.expected) << c.records[0];
  }
  Restart();
  Place("ground, rock, 100, 100, 1");
  Place("ground, rock, 103, 100, 2");
  GScenery::state.list.Each([](GScenery& s) { s.weight = 3; });
  EXPECT_EQ(GScenery::CollideAll(probe, 100, 100, 0, 0, 1, 1), 6);
  EXPECT_EQ(GScenery::CollideAll(nullptr, 100, 100, 0, 0, 1, 1), 0);
}

// The box that CollideAll tests first never rejects an object that the pixel test touches, for
// every handle, rotation and scale, with the probe turned and scaled too.
TEST_F(SceneryTest, BoxRejectAgreesWithThePixelTest) {
  for (const char* path :
       {"data/scenery/rock1-32.png", "data/scenery/girder1.png", "data/scenery/floor1-32.png",
        "data/scenery/side1.png", "data/scenery/bridge1-1.png"})
    Write(path, Picture(30, 14));
  const LIBImage* probe = Probe(3);
  const char* records[] = {
      "ground, rock, 200, 200, 1, 0",          "ground, rock, 200, 200, 1, 37",
      "ground, rock, 200, 200, 1, 90",         "ground, rock, 200, 200, 1, 225",
      "ground, rock, 200, 200, 1, -300",       "ground, girder, 200, 200, 1, 50, 30",
      "ground, girder, 200, 200, 1, 250, 100", "ground, floor, 200, 200, 1",
      "ground, side, 200, 200, 1, 1",          "ground, bridge, 200, 200, 1, 1",
  };
  struct Turn {
    float rotation, scale;
  } turns[] = {{0, 1}, {45, 1}, {-90, 2}};
  for (const char* record : records) {
    GScenery* s = PlaceAlone(record);
    ASSERT_NE(s, nullptr) << record;
    int hits = 0, misses = 0;
    for (const Turn& t : turns)
      for (int py = 150; py <= 250; py += 2)
        for (int px = 150; px <= 250; px += 2) {
          const int direct = s->Collides(probe, px, py, 0, t.rotation, t.scale, t.scale);
          ASSERT_EQ(GScenery::CollideAll(probe, px, py, 0, t.rotation, t.scale, t.scale), direct)
              << record << " probe at " << px << "," << py << " turned " << t.rotation;
          (direct != 0 ? hits : misses)++;
        }
    EXPECT_GT(hits, 0) << record;
    EXPECT_GT(misses, 0) << record;
  }
}

TEST_F(SceneryTest, UpdateKeepsTheAngleWithinAFullTurnAndDrawsInterpolated) {
  struct Case {
    float start, turn;
    float angle, dAngle;  // after one update
    float drawnAtTween0, drawnAtTweenHalf;
  } cases[] = {
      {355, 10, 5, 10, -5, 0},    {-355, -10, -5, -10, 5, 0}, {350, 10, 0, 10, -10, -5},
      {10, -20, -10, -20, 10, 0}, {720, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Restart();
    auto mover = std::make_shared<Mover>();
    mover->depth = 1;
    mover->x = 100, mover->y = 50;
    mover->angle = c.start;
    mover->stepX = 4;
    mover->turn = c.turn;
    GScenery::state.list.Append(mover);
    GScenery::UpdateAll();
    EXPECT_FLOAT_EQ(mover->dAngle, c.dAngle) << c.start << " + " << c.turn;
    EXPECT_FLOAT_EQ(mover->angle, c.angle) << c.start << " + " << c.turn;
    EXPECT_FLOAT_EQ(mover->dx, 4);

    GCamera::state.cameraX = 30, GCamera::state.cameraY = 20;
    GTimer::tween = 0;
    GScenery::DrawAll(1);
    EXPECT_FLOAT_EQ(mover->drawnAngle, c.drawnAtTween0) << c.start << " + " << c.turn;
    EXPECT_FLOAT_EQ(mover->drawnX, 100 - 30);
    EXPECT_FLOAT_EQ(mover->drawnY, 50 - 20);
    GTimer::tween = 0.5f;
    GScenery::DrawAll(1);
    EXPECT_FLOAT_EQ(mover->drawnAngle, c.drawnAtTweenHalf) << c.start << " + " << c.turn;
    EXPECT_FLOAT_EQ(mover->drawnX, 102 - 30);
    // Other depths leave it alone.
    GScenery::DrawAll(0);
    GScenery::DrawAll(2);
    EXPECT_EQ(mover->draws, 2);
  }
}

TEST_F(SceneryTest, PictureNumbersAreClampedIntoTheKindsRange) {
  WriteAllScenery();
  struct Case {
    const char* record;
    int imageDepth;
    int image, frame;
    const char* path;
  } cases[] = {
      {"back, rock, 0, 0, 0", 32, 0, 0, "data/scenery/rock1-32.png"},
      {"back, rock, 0, 0, 99", 32, 57, 0, "data/scenery/rock58-32.png"},
      {"back, rock, 0, 0, -4", 32, 0, 0, "data/scenery/rock1-32.png"},
      {"back, rock, 0, 0, 7", 16, 6, 0, "data/scenery/rock7-16.png"},
      {"back, floor, 0, 0, 9", 16, 7, 0, "data/scenery/floor8-16.png"},
      {"back, side, 0, 0, 9", 32, 5, 0, "data/scenery/side6.png"},
      {"back, bridge, 0, 0, 9, 0", 32, 5, 0, "data/scenery/bridge6-1.png"},
      {"back, tree, 0, 0, 3, 2", 32, 27, 0, "data/scenery/tree3-2.png"},
      {"back, crate, 0, 0, 0, 5", 32, 4, 0, "data/scenery/crate1-2.png"},
      {"back, cactus, 0, 0, 3, 1", 32, 0, 2, "data/scenery/cactus1.png"},
      {"back, cactus, 0, 0, 9, 0", 32, 0, 3, "data/scenery/cactus1.png"},
      {"back, cactus, 0, 0, 0, 2", 32, 0, 0, "data/scenery/cactus2.png"},
      {"back, cactus, 0, 0, 2, 7", 32, 1, 0, "data/scenery/cactus3-2.png"},
      {"back, tower, 0, 0, 5", 32, 0, 0, "data/scenery/tower.png"},
  };
  for (const Case& c : cases) {
    GConfig::imageDepth = c.imageDepth;
    const GScenery* s = Place(c.record);
    ASSERT_NE(s, nullptr) << c.record;
    EXPECT_EQ(s->image, c.image) << c.record;
    EXPECT_EQ(s->frame, c.frame) << c.record;
    ASSERT_NE(s->Picture(), nullptr) << c.record;
    EXPECT_EQ(s->Picture()->path, c.path) << c.record;
  }
}

TEST_F(SceneryTest, PicturesHangFromTheirKindsHandle) {
  WriteAllScenery();
  Write("data/sky/planet1.png", Picture(8, 8));
  struct Case {
    const char* record;
    int handleX, handleY;  // of an 8x8 picture (strips: one 32x32 cell)
  } cases[] = {
      {"back, rock, 0, 0, 1", 4, 4},        {"back, floor, 0, 0, 1", 0, 8},
      {"back, side, 0, 0, 1", 0, 4},        {"back, vine, 0, 0, 1", 4, 0},
      {"far, planet, 0, 0, 1", 0, 0},       {"back, tree, 0, 0, 1", 4, 8},
      {"back, cactus, 0, 0, 1, 1", 16, 32},
  };
  for (const Case& c : cases) {
    const GScenery* s = Place(c.record);
    ASSERT_NE(s, nullptr) << c.record;
    const LIBImage* p = s->Picture();
    ASSERT_NE(p, nullptr) << c.record;
    const bool tiled = p->kind == LIBImage::kTiled;
    EXPECT_EQ(tiled ? p->handle.tiled->handleX : p->handle.image->HandleX(), c.handleX) << c.record;
    EXPECT_EQ(tiled ? p->handle.tiled->handleY : p->handle.image->HandleY(), c.handleY) << c.record;
  }
}

// Brightness b tints planets and ruins (63 + 192 b, 63 + 192 b, 255) and fruit
// (95 + 160 b, 95 + 160 b, 255 - 128 b); 0 % means full brightness.
TEST_F(SceneryTest, TintedKindsDrawInTheirColourAndLeaveWhite) {
  Write("data/sky/planet1.png", Picture(16, 16));
  Write("data/scenery/fruit1.png", Picture(16, 16));
  Write("data/scenery/ruin1.png", Picture(16, 16));
  struct Case {
    const char* record;
    int px, py;  // a screen pixel the picture covers
    int r, g, b;
  } cases[] = {
      {"far, planet, 100, 100, 1, 0, 30", 108, 108, 120, 120, 255},
      {"far, fruit, 100, 100, 1, 0, 30", 108, 108, 143, 143, 216},
      {"far, ruin, 108, 108, 1, 0, 0, 0, 0", 108, 108, 255, 255, 255},
      {"far, planet, 100, 100, 1, 0, 0", 108, 108, 255, 255, 255},
      // Turned and tripled about its centre left of the view, it still shows inside.
      {"far, ruin, -20, 108, 1, 0, 90, 300", 2, 108, 255, 255, 255},
  };
  for (const Case& c : cases) {
    ASSERT_NE(PlaceAlone(c.record), nullptr) << c.record;
    plat::Cls();
    GScenery::DrawAll(0);
    const plat::Pixmap px = plat::GrabBackBuffer(c.px, c.py, 1, 1);
    EXPECT_NEAR(px.rgba[0], c.r, 2) << c.record;
    EXPECT_NEAR(px.rgba[1], c.g, 2) << c.record;
    EXPECT_NEAR(px.rgba[2], c.b, 2) << c.record;
    // The draw state is left white, unturned and unscaled.
    int r, g, b;
    plat::GetColor(&r, &g, &b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 255);
    EXPECT_EQ(b, 255);
    float sx, sy;
    plat::GetScale(&sx, &sy);
    EXPECT_EQ(sx, 1);
    EXPECT_EQ(sy, 1);
    EXPECT_EQ(plat::GetRotation(), 0);
  }
}

// Where touching the solid scenery kills (shooter and lander levels), a "back" rock is drawn
// in the back shade so it never passes for a "ground" one; elsewhere, and at the other depths,
// pictures keep their own colour.
TEST_F(SceneryTest, BackSceneryIsShadedWhereTheGroundKills) {
  Write("data/scenery/rock1-32.png", Picture(16, 16));
  const int* shade = GScenery::kBackShade;
  struct Case {
    int levelType;
    const char* record;
    int depth;
    bool shaded;
  } cases[] = {
      {kLevelShooter, "back, rock, 108, 108, 1", 1, true},
      {kLevelLander, "back, rock, 108, 108, 1", 1, true},
      {kLevelShooter, "ground, rock, 108, 108, 1", 1, false},
      {kLevelWalker, "back, rock, 108, 108, 1", 1, false},
      {kLevelShooter, "far, rock, 108, 108, 1", 0, false},
      {kLevelShooter, "front, rock, 108, 108, 1", 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.record << " in level type " << c.levelType);
    GLevel::state.levelType = c.levelType;
    ASSERT_NE(PlaceAlone(c.record), nullptr);
    plat::Cls();
    GScenery::DrawAll(c.depth);
    const plat::Pixmap px = plat::GrabBackBuffer(108, 108, 1, 1);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(px.rgba[i], c.shaded ? shade[i] : 255, 2) << i;
  }
}

TEST_F(SceneryTest, VineSwingsWithTheLevelClock) {
  WriteAllScenery();
  struct Case {
    const char* record;
    int tick;
    float angle;
  } cases[] = {
      {"back, vine, 0, 0, 1, 0, 0, 20, 90", 0, 0},
      {"back, vine, 0, 0, 1, 0, 0, 20, 90", 22, 19.9878f},  // 20 sin 88
      {"back, vine, 0, 0, 1, 0, 0, 20, 90", 45, 0},
      {"back, vine, 0, 0, 1, 0, 0, 20, 0", 112, 19.9878f},  // period 0 means 90
      {"back, vine, 0, 0, 1, 0, 30, 20, 60", 45, 10},       // three quarters of 60
  };
  for (const Case& c : cases) {
    GScenery* s = PlaceAlone(c.record);
    ASSERT_NE(s, nullptr) << c.record;
    GLevel::state.levelTick = c.tick;
    GScenery::UpdateAll();
    EXPECT_NEAR(s->angle, c.angle, 1e-3) << c.record << " at tick " << c.tick;
  }
}

// The girder scales by P1 percent, 0 included; the bridge is touched 5 pixels above its picture.
TEST_F(SceneryTest, KindsAreTouchedWhereTheirRulesPlaceThem) {
  Write("data/scenery/girder1.png", Picture(20, 20));
  Write("data/scenery/bridge1-1.png", Picture(20, 10));
  const LIBImage* probe = Probe(2);
  struct Case {
    const char* record;
    int probeX, probeY;
    int expected;
  } cases[] = {
      {"ground, girder, 200, 200, 1, 0", 199, 199, 0},  // no size: never touched
      {"ground, girder, 200, 200, 1, 100", 199, 199, 1},
      {"ground, girder, 200, 200, 1, 100", 214, 199, 0},
      {"ground, girder, 200, 200, 1, 200", 214, 199, 1},
      // Drawn over y 90..99 from its bottom centre at (100, 100); touched over 85..94.
      {"ground, bridge, 100, 100, 1, 1", 100, 85, 1},
      {"ground, bridge, 100, 100, 1, 1", 100, 97, 0},
  };
  for (const Case& c : cases) {
    ASSERT_NE(PlaceAlone(c.record), nullptr) << c.record;
    EXPECT_EQ(GScenery::CollideAll(probe, c.probeX, c.probeY, 0, 0, 1, 1), c.expected)
        << c.record << " probe at " << c.probeX << "," << c.probeY;
  }
}

// While the view climbs, drifting kinds within 256 pixels of it move by their speed.
TEST_F(SceneryTest, DriftMovesOnlyWhileTheViewClimbsNearIt) {
  WriteAllScenery();
  Write("data/sky/planet1.png", Picture(8, 8));
  GCamera::state.cameraY = 1000;
  struct Case {
    const char* record;
    float cameraDY;
    float dy;
  } cases[] = {
      {"far, planet, 100, 1200, 1, 0, 0, 0, -8", -1, -0.8f},
      {"far, planet, 100, 1200, 1, 0, 0, 0, -8", 0, 0},
      {"far, planet, 100, 744, 1, 0, 0, 0, -8", -1, -0.8f},  // 256 above the view
      {"far, planet, 100, 743, 1, 0, 0, 0, -8", -1, 0},
      {"far, planet, 100, 1736, 1, 0, 0, 0, -8", -1, -0.8f},  // 256 below it
      {"far, planet, 100, 1737, 1, 0, 0, 0, -8", -1, 0},
      {"far, side, 100, 1200, 1, 0, 15", -1, 1.5f},
      {"far, ruin, 100, 1200, 1, 5", -1, 0.5f},
      {"far, spacestation, 100, 1200, 1, 5", -1, 0.5f},
      {"far, fruit, 100, 1200, 1, 0, 0, 0, -3", -1, -0.3f},
      {"far, meteororbit, 100, 1200, 20", -1, 2},
      {"ground, rock, 100, 1200, 1", -1, 0},
  };
  for (const Case& c : cases) {
    GScenery* s = PlaceAlone(c.record);
    ASSERT_NE(s, nullptr) << c.record;
    GCamera::state.cameraDY = c.cameraDY;
    GScenery::UpdateAll();
    EXPECT_NEAR(s->dy, c.dy, 1e-4) << c.record << " camera dy " << c.cameraDY;
    EXPECT_EQ(s->dx, 0) << c.record;
  }
  // The orbit also turns its meteors a quarter degree a tick.
  GScenery* orbit = PlaceAlone("far, meteororbit, 100, 1200, 20");
  GScenery::UpdateAll();
  EXPECT_FLOAT_EQ(orbit->angle, 0.25f);
}

}  // namespace
