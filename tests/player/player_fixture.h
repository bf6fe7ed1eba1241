// A level in memory for the player, its shots and the pickups: the families they meet started
// empty, a probe enemy and a probe scenery object that record where they were tested, and
// solid pictures made in memory.
#pragma once

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "effects/debris.h"
#include "effects/explosion.h"
#include "effects/pickup.h"
#include "effects/smoke.h"
#include "enemies/enemy.h"
#include "engine/image.h"
#include "engine/platform/video.h"
#include "engine/random.h"
#include "engine/timer.h"
#include "game/game.h"
#include "player/player.h"
#include "player/shot.h"
#include "services/config.h"
#include "services/ginput.h"
#include "support/headless.h"
#include "support/temp_dir.h"
#include "world/camera.h"
#include "world/level.h"
#include "world/level_end.h"
#include "world/message.h"
#include "world/scenery.h"

namespace qextest {

// Where a probe was tested, and with which transform.
struct Probe {
  float x = 0, y = 0, rotation = 0, scaleX = 0, scaleY = 0;
};

// An enemy as large as the world: every test reaches it, it records the test and answers
// `touch`.
class ProbeEnemy : public GEnemy {
 public:
  int touch = 1;
  std::vector<Probe> probes;

  GBox Box() const override {
    const float big = std::numeric_limits<float>::max() / 4;
    GBox box;
    box.left = box.top = -big;
    box.right = box.bottom = big;
    return box;
  }
  int Collides(const LIBImage*, float ox, float oy, int, float rotation, float scaleX,
               float scaleY) override {
    probes.push_back({ox, oy, rotation, scaleX, scaleY});
    return touch;
  }
};

class ProbeScenery : public GScenery {
 public:
  int touch = 1;
  std::vector<Probe> probes;

  void Draw(float, float, float) override {}
  GBox TouchBox() const override { return GBox::All(); }
  int Collides(const LIBImage*, float ox, float oy, int, float rotation, float scaleX,
               float scaleY) override {
    probes.push_back({ox, oy, rotation, scaleX, scaleY});
    return touch;
  }
};

// A square of solid white, centred.
inline LIBImage* SolidSquare(int size) {
  plat::Pixmap pm;
  pm.width = pm.height = size;
  pm.rgba.assign(static_cast<size_t>(size) * size * 4, 255);
  LIBImage::Handle handle;
  handle.image = plat::Image::FromPixmap(pm, 0);
  LIBImage* image = LIBImage::RegisterImage(std::move(handle), "", LIBImage::kSingle);
  image->MidHandle();
  return image;
}

class PlayerWorld : public ::testing::Test {
 protected:
  // A completed level saves the settings: into a folder of the test's own.
  TempWorkDir workDir_;

  static constexpr float kTop = 10000;  // the view's top in the world

  void SetUp() override {
    OpenHeadlessDisplay();
    GConfig::cheatOn = 0;
    GConfig::difficultyEasy = 0;
    GLevelEnd::Reset();
    GInput::axisX = GInput::axisY = 0;
    GInput::fire = GInput::jump = 0;
    GTimer::tween = 1;
    SeedRnd(5);
    GGame::InitFamilies(1);
    SetLevel(kLevelShooter);
  }
  void TearDown() override {
    GGame::End();
    GLevel::SetHandler(kCmdPlayer, nullptr);
    GCamera::targetSource = nullptr;
    GCamera::scrollStep = 1;
    GLevelEnd::Reset();
    GConfig::cheatOn = 0;
    GConfig::difficultyEasy = 0;
  }

  static void SetLevel(int type) {
    GLevel::state.levelType = type;
    GLevel::state.levelWidth = 640;
    GLevel::state.levelHeight = 20000;
    GLevel::state.levelTick = 0;
    GCamera::Init();
    GCamera::state.cameraY = kTop;
  }

  // The player's share of one game tick, in the game's order.
  static void Tick() {
    GLevel::Tick();
    GPlayer::Update();
    GPickup::UpdateAll();
    GCamera::Update();
  }
  static void Ticks(int n) {
    for (int i = 0; i < n; ++i) Tick();
  }
  // Past the level's first ticks, in which the controls do nothing.
  static void SkipFlyIn() { GLevel::state.levelTick = 100; }

  static ProbeEnemy* AddEnemy() {
    auto made = std::make_shared<ProbeEnemy>();
    made->active = 1;
    made->hp = 100;
    return GEnemy::state.list.Append(made);
  }
  static ProbeScenery* AddScenery() {
    auto made = std::make_shared<ProbeScenery>();
    made->solid = 1;
    return GScenery::state.list.Append(made);
  }
};

}  // namespace qextest
