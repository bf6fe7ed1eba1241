/*
 * Puts the game's static state back to a fixed start and reports which object lists still hold
 * something. ResetGameState ends the running game first, then sets the level, camera, settings and
 * input fields, makes a new player and reseeds the random generator. FamiliesLeftFilled walks a
 * table of names and count functions; it has to run before a reset, since afterwards there is
 * nothing left to find.
 */
#include "support/game_state_reset.h"

#include "effects/debris.h"
#include "effects/explosion.h"
#include "effects/pickup.h"
#include "effects/smoke.h"
#include "enemies/enemy.h"
#include "enemies/wave.h"
#include "engine/random.h"
#include "engine/timer.h"
#include "game/game.h"
#include "player/crystal.h"
#include "player/pad.h"
#include "player/player.h"
#include "player/shot.h"
#include "services/config.h"
#include "services/ginput.h"
#include "world/camera.h"
#include "world/layer.h"
#include "world/level.h"
#include "world/level_end.h"
#include "world/message.h"
#include "world/scenery.h"

namespace qextest {
namespace {

struct Family {
  const char* name;
  int (*count)();
};

// A family without a row here is never reported, so a new one must be added. The lambdas capture
// nothing, which lets them convert to the plain function pointer in Family.
const Family kFamilies[] = {
    {"enemies", [] { return GEnemy::state.list.Count(); }},
    {"waves", [] { return GWave::state.list.Count(); }},
    {"shots", [] { return GShot::Count(); }},
    {"pickups", [] { return GPickup::Count(); }},
    {"scenery", [] { return GScenery::Count(); }},
    {"crystals", [] { return GCrystal::Count(); }},
    {"pads", [] { return GPad::Count(); }},
    {"explosions", [] { return GExplosion::Count(); }},
    {"debris", [] { return GDebris::Count(); }},
    {"smoke", [] { return GSmoke::Count(); }},
    {"layers", [] { return static_cast<int>(GLayer::state.layers.size()); }},
    {"messages", [] { return GMessage::Count(); }},
};

void ResetLevel() {
  GLevel::state.levelNumber = 0;
  GLevel::state.levelType = kLevelMenu;
  GLevel::state.levelWidth = 640;
  GLevel::state.levelHeight = 480;
  GLevel::state.levelTick = GLevel::state.offsetX = GLevel::state.offsetY = 0;
  GLevelEnd::Reset();
  GCamera::Init();
  GCamera::targetX = GCamera::targetY = 0;
  GCamera::scrollStep = 1;
  // A source set by one test would otherwise go on steering the camera in the next.
  GCamera::targetSource = nullptr;
}

void ResetSettingsAndControls() {
  GConfig::Defaults();
  GConfig::readOnly = 0;
  GConfig::saveProblem.clear();
  GInput::axisX = GInput::axisY = 0;
  GInput::fire = GInput::jump = 0;
  GTimer::tween = 0;
  GTimer::paused = 0;
}

}  // namespace

void ResetGameState() {
  GGame::End();  // every family freed, in the game's own order
  ResetLevel();
  ResetSettingsAndControls();
  GPlayer::NewGame();
  GLevel::SetHandler(kCmdPlayer, nullptr);
  GCamera::targetSource = nullptr;
  // The fixed seed gives every test the same random sequence, whichever tests ran before it.
  SeedRnd(1);
}

std::string FamiliesLeftFilled() {
  std::string left;
  for (const Family& f : kFamilies) {
    const int n = f.count();
    if (n == 0) continue;
    if (!left.empty()) left += ", ";
    left += std::string(f.name) + " " + std::to_string(n);
  }
  return left;
}

}  // namespace qextest
