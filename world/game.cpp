#include "world/game.h"

#include <algorithm>

#include "app/config.h"
#include "app/trace.h"
#include "effects/debris.h"
#include "effects/explosion.h"
#include "effects/smoke.h"
#include "engine/display.h"
#include "engine/image.h"
#include "engine/platform/input.h"
#include "engine/platform/system.h"
#include "engine/platform/video.h"
#include "engine/timer.h"
#include "frontend/caption.h"
#include "frontend/title.h"
#include "services/gfont.h"
#include "services/ginput.h"
#include "services/gsound.h"
#include "world/camera.h"
#include "world/layer.h"
#include "world/level.h"
#include "world/message.h"
#include "world/sky.h"

int GGame::levelCompleteTicks = 0;
int GGame::gameOverTicks = 0;
int GGame::endTicks = 0;

namespace {

constexpr int kJoyButtons = 16;

constexpr int kCaptionTicks = 30;
constexpr int kCaptionFadeTicks = 30;
constexpr int kCaptionHoldTicks = 20;
constexpr int kFadeMs = 500;
constexpr int kScreenshotLevel = 5;
constexpr const char* kScreenshotFile = "screenshot.png";

// The countdowns that end the game once they have run long enough.
struct GameEnd {
  const int* ticks;
  int limit;
};
const GameEnd kGameEnds[] = {{&GGame::gameOverTicks, GGame::kGameOverTicks},
                             {&GGame::endTicks, GGame::kEndTicks}};

// A key press waiting in the keyboard: a typed character or a new press of any key. Reading
// takes them; the caller flushes the rest.
bool KeyPressWaiting() {
  bool pressed = plat::GetChar() != 0;
  for (int vk = 1; vk < plat::kKeyCount; ++vk) pressed = plat::KeyHits(vk) > 0 || pressed;
  return pressed;
}

bool JoyButtonDown() {
  for (int b = 0; b < kJoyButtons; ++b) {
    if (plat::JoyButton(b)) return true;
  }
  return false;
}

void SaveScreenshot() {
  const plat::Pixmap shot = plat::GrabBackBuffer(0, 0, Display::width, Display::height);
  plat::SavePng(shot, kScreenshotFile, kScreenshotLevel);
}

}  // namespace

std::string GGame::Caption(int levelNumber) {
  const std::string level = GFont::Line(kTextLevel);
  if (levelNumber > kHighestOpenLevel) return level + " 4-X";
  const int world = (levelNumber + 2) / 3;
  const int stage = (levelNumber + 2) % 3 + 1;
  return level + " " + std::to_string(world) + "-" + std::to_string(stage);
}

int GGame::CountdownRunning() {
  return levelCompleteTicks != 0 || gameOverTicks != 0 || endTicks != 0 ? 1 : 0;
}

// Every family is rebuilt for the level; the player's lives and score are reset only for a new
// game. The level file is read last, once every family can take its records.
void GGame::Start(int levelNumber, int newGame) {
  GCaption::Show(Caption(levelNumber), kCaptionTicks);
  levelCompleteTicks = 0;
  gameOverTicks = 0;
  endTicks = 0;
  GInput::HidePointer(1);
  GInput::Flush();
  LIBImage::ClearAllInUse();

  GCamera::Init();
  GSky::Init();
  GLayer::Init();
  // Scenery, crystals, pads and player shots start here.
  GExplosion::Init();
  GDebris::Init();
  GSmoke::Init();
  // The player starts a new game here when newGame is 1 (lives and score carry over otherwise).
  (void)newGame;
  // Enemies with their waves, pickups and the HUD (told about newGame) start here.
  GMessage::Init();
  GLevel::Init(levelNumber);

  GCaption::HoldAndFade(kCaptionFadeTicks, kCaptionHoldTicks);
  LIBImage::PurgeImages();
  GInput::Flush();
  GTimer::Reset();
  GTimer::SetAutoPause(1);
  GTrace::Screen("game");
}

// The reverse order of Start.
void GGame::End() {
  GMessage::Free();
  // The HUD, pickups, enemies and the player are freed here.
  GSmoke::Free();
  GDebris::Free();
  GExplosion::Free();
  // Player shots, pads, crystals and scenery are freed here.
  GLayer::Free();
  GSky::Free();
  GCamera::Free();
  GLevel::Free();
  GTimer::SetAutoPause(0);
  GSound::StopLoops();
}

void GGame::Update() {
  GLevel::Tick();
  // Player shots, the player, enemies (with their waves) and pickups update here, in this
  // order.
  GExplosion::UpdateAll();
  GDebris::UpdateAll();
  GSmoke::UpdateAll();
  GSky::Update();
  GLayer::UpdateAll();
  // Scenery, crystals and pads update here, in this order.
  GCamera::Update();
  // The HUD updates here.
  GMessage::UpdateAll();
  AdvanceCountdowns();
  GSound::UpdateLoops();
}

void GGame::AdvanceCountdowns() {
  for (int* ticks : {&levelCompleteTicks, &gameOverTicks, &endTicks}) {
    if (*ticks > 0) ++*ticks;
  }
}

// Back to front.
void GGame::Draw() {
  plat::Cls();
  GSky::Draw();
  // Far scenery (depth 0) draws here.
  GLayer::DrawAll(0);
  GSky::DrawSnow(0);
  // Here, in this order: enemies behind the player (draw layer 1), back and ground scenery
  // (depth 1), the walker's landed ship, crystals (pass 0), pads and the other enemies.
  GExplosion::DrawAll();
  GSmoke::DrawAll();
  // Pickups, player shots and the player draw here.
  GDebris::DrawAll();
  // The carried crystal (pass 1) and front scenery (depth 2) draw here.
  GLayer::DrawAll(1);
  GSky::DrawSnow(1);
  GMessage::DrawAll();
  // The HUD draws here, over everything.
}

void GGame::GameOver() {
  if (CountdownRunning() == 0) gameOverTicks = 1;
}

void GGame::LevelComplete(float, float) {
  if (CountdownRunning() != 0) return;
  const int level = GLevel::levelNumber;
  GConfig::highestLevel = std::min(std::max(GConfig::highestLevel, level), kHighestOpenLevel);
  if (level < kLastLevel) {
    levelCompleteTicks = 1;
  } else {
    endTicks = 1;
  }
  GConfig::Save();
}

void GGame::CheatKeys() {
  if (GConfig::cheatAvailable == 0) return;
  // The point the view follows is the player's position.
  if (plat::KeyHits(plat::vk::kF1) > 0) LevelComplete(GCamera::targetX, GCamera::targetY);
  GCamera::scrollStep = plat::KeyDown(plat::vk::kF5) ? 5.0f : 1.0f;
  if (plat::KeyHits(plat::vk::kF12) > 0) SaveScreenshot();
}

int GGame::HandlePause() {
  if (GTimer::paused != 0) {
    if (plat::KeyHits(plat::vk::kEscape) > 0) return 0;
    const bool mouse = plat::MouseHits(1) > 0;
    if (KeyPressWaiting() || mouse || JoyButtonDown() || plat::JoyStartHits() > 0) {
      GTimer::Resume();
      GInput::Flush();
    }
    return 1;
  }
  const int pauseKeys =
      plat::KeyHits(plat::vk::kP) + plat::KeyHits(plat::vk::kEscape) + plat::JoyStartHits();
  if (pauseKeys > 0) {
    GTimer::SetPaused(1);
    GInput::Flush();
    GSound::StopLoops();
  }
  return 1;
}

int GGame::Step() {
  CheatKeys();
  if (Display::closeRequest != 0) {
    GTitle::exit = 1;  // the window is closing: the title must not open again
    return 0;
  }
  for (const GameEnd& end : kGameEnds) {
    if (*end.ticks > end.limit) return 0;
  }
  if (levelCompleteTicks > kLevelCompleteTicks) {
    const int next = GLevel::levelNumber + 1;
    LIBFader::FadeOut(kFadeMs, 0, 0, 0);
    End();
    Start(next, 0);
  }
  if (HandlePause() == 0) return 0;
  while (GTimer::Tick() != 0) {
    GInput::Update();
    Update();
    if (GTrace::Active()) GTrace::Line(TraceRecord());
  }
  Draw();
  plat::Flip(false);
  plat::ProcessEvents();
  return 1;
}

int GGame::Play(int startLevel) {
  Start(startLevel, 1);
  while (Step() != 0) {
  }
  End();
  LIBFader::FadeOut(kFadeMs, 0, 0, 0);
  // The score is the player's; until the player family exists a game scores nothing.
  return 0;
}

std::string GGame::TraceRecord() {
  TraceObject counts;
  counts.Int("messages", GMessage::Count());
  TraceObject record;
  record.Int("level", GLevel::levelNumber)
      .Int("levelType", GLevel::levelType)
      .Int("levelTick", GLevel::levelTick)
      .Num("cameraX", GCamera::cameraX)
      .Num("cameraY", GCamera::cameraY)
      .Int("paused", GTimer::paused)
      .Int("levelCompleteTicks", levelCompleteTicks)
      .Int("gameOverTicks", gameOverTicks)
      .Int("endTicks", endTicks)
      .Object("counts", counts);
  return record.Text();
}
