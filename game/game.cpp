#include "game/game.h"

#include <algorithm>

#include "effects/debris.h"
#include "effects/explosion.h"
#include "effects/pickup.h"
#include "effects/smoke.h"
#include "enemies/boss_bar.h"
#include "enemies/enemy.h"
#include "enemies/wave.h"
#include "engine/display.h"
#include "engine/image.h"
#include "engine/platform/input.h"
#include "engine/platform/system.h"
#include "engine/platform/video.h"
#include "engine/timer.h"
#include "game/autopilot.h"
#include "game/trace_sights.h"
#include "player/crystal.h"
#include "player/hud.h"
#include "player/lander.h"
#include "player/pad.h"
#include "player/player.h"
#include "player/shot.h"
#include "services/caption.h"
#include "services/config.h"
#include "services/gfont.h"
#include "services/ginput.h"
#include "services/gsound.h"
#include "services/overlay.h"
#include "services/screen.h"
#include "services/settings.h"
#include "services/tick_controls.h"
#include "services/trace.h"
#include "world/camera.h"
#include "world/layer.h"
#include "world/level.h"
#include "world/level_end.h"
#include "world/message.h"
#include "world/scenery.h"
#include "world/sky.h"

GReplayHooks* GGame::replay = nullptr;

namespace {

GReplayHooks& Replay() {
  static GReplayHooks live;
  return GGame::replay != nullptr ? *GGame::replay : live;
}

constexpr int kPadBack = 1;  // B: leaves, as Escape does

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
const GameEnd kGameEnds[] = {{&GLevelEnd::state.gameOverTicks, GLevelEnd::kGameOverTicks},
                             {&GLevelEnd::state.endTicks, GLevelEnd::kEndTicks}};

void SaveScreenshot() {
  const plat::Pixmap shot = plat::GrabBackBuffer(0, 0, Display::width, Display::height);
  plat::SavePng(shot, kScreenshotFile, kScreenshotLevel);
}

// The active enemies that show in the view (the level holds many more, waiting).
int EnemiesInView() {
  const GBox view{GCamera::state.cameraX, GCamera::state.cameraY,
                  GCamera::state.cameraX + Display::width,
                  GCamera::state.cameraY + Display::height};
  int n = 0;
  GEnemy::state.list.Each([&](const GEnemy& e) {
    if (e.active == 0) return;
    // A foe that cannot hurt this tick (a buried mine, spikes in the ground) has no hit box but
    // still shows, and the player still has to deal with it.
    GBox box = e.Box();
    if (box.Empty()) box = GEnemy::ImageBox(e.Image(), e.x, e.y, e.Rotates() ? e.angle : 0, 1, 1);
    if (box.Meets(view)) ++n;
  });
  return n;
}

// F1 was pressed since the last tick: the next tick completes the level.
int levelCompleteKey = 0;

// The developer keys that change the game, as this tick reads them.
GFlowKeys TakeFlowKeys() {
  GFlowKeys keys;
  if (GConfig::cheatAvailable != 0) {
    keys.levelComplete = levelCompleteKey;
    keys.fastScroll = plat::KeyDown(plat::vk::kF5) ? 1 : 0;
  }
  levelCompleteKey = 0;
  return keys;
}

// One logic tick: the controls (or a replay's), the developer keys, the world's update.
void RunTick() {
  GFlowKeys keys;
  if (!Replay().Playing()) {
    GInput::Update();
    if (GAutopilot::on) GAutopilot::Steer();
    keys = TakeFlowKeys();
  }
  Replay().TickInput(keys);
  // The point the view follows is the player's position.
  if (keys.levelComplete != 0) GLevelEnd::LevelComplete(GCamera::targetX, GCamera::targetY);
  GCamera::scrollStep = keys.fastScroll != 0 ? 5.0f : 1.0f;
  GGame::Update();
  Replay().TickDone();
  if (GTrace::Active()) GTrace::Line(GGame::TraceRecord());
}

// The level-complete countdown has run out. The ticks stop there and the next level starts
// right after the level's last tick, in a game and in its replay alike, so that a quit that
// comes later ends both in the same level.
bool NextLevelDue() { return GLevelEnd::state.levelCompleteTicks > GLevelEnd::kLevelCompleteTicks; }

void StartNextLevelWhenDue() {
  if (!NextLevelDue()) return;
  const int next = GLevel::state.levelNumber + 1;
  if (!Replay().Verifying()) LIBFader::FadeOut(kFadeMs, 0, 0, 0);
  GGame::End();
  GGame::Start(next, 0);
}

}  // namespace

std::string GGame::Caption(int levelNumber) {
  const std::string level = GFont::Line(kTextLevel);
  if (levelNumber > kHighestOpenLevel) return level + " 4-X";
  const int world = (levelNumber + 2) / 3;
  const int stage = (levelNumber + 2) % 3 + 1;
  return level + " " + std::to_string(world) + "-" + std::to_string(stage);
}

// The caption shows while the level loads, then holds and fades; the images the level did not
// ask for are released.
void GGame::Start(int levelNumber, int newGame) {
  GCaption::Show(Caption(levelNumber), kCaptionTicks);
  Load(levelNumber, newGame);
  GCaption::HoldAndFade(kCaptionFadeTicks, kCaptionHoldTicks);
  LIBImage::PurgeImages();
  GInput::Flush();
  GTimer::Reset();
  GTimer::SetAutoPause(1);
  GTrace::Screen("game");
}

// Every family is rebuilt for the level; the player's lives and score are reset only for a new
// game. The level file is read last, once every family can take its records.
void GGame::Load(int levelNumber, int newGame) {
  GLevelEnd::Reset();
  GInput::HidePointer(1);
  GInput::Flush();
  LIBImage::ClearAllInUse();
  InitFamilies(newGame);
  GLevel::Init(levelNumber);
}

void GGame::InitFamilies(int newGame) {
  GCamera::Init();
  GSky::Init();
  GLayer::Init();
  GScenery::Init();
  GCrystal::Init();
  GPad::Init();
  GShot::Init();
  GExplosion::Init();
  GDebris::Init();
  GSmoke::Init();
  GPlayer::Init();
  // Lives and score carry over between the levels of one game.
  if (newGame == 1) GPlayer::NewGame();
  GEnemy::Init();
  GPickup::Init();
  GHud::Init(newGame);
  GBossBar::Init();
  GMessage::Init();
}

// The reverse order of InitFamilies.
void GGame::End() {
  GMessage::Free();
  GHud::Free();
  GPickup::Free();
  GEnemy::Free();
  GPlayer::Free();
  GSmoke::Free();
  GDebris::Free();
  GExplosion::Free();
  GShot::Free();
  GPad::Free();
  GCrystal::Free();
  GScenery::Free();
  GLayer::Free();
  GSky::Free();
  GCamera::Free();
  GLevel::Free();
  GTimer::SetAutoPause(0);
  GSound::StopLoops();
}

void GGame::Tick() { RunTick(); }

void GGame::Update() {
  // The tick's sounds are heard from the centre of the view where the last tick left it.
  GSound::SetListener(GCamera::state.cameraX + Display::width / 2.0f,
                      GCamera::state.cameraY + Display::height / 2.0f);
  GLevel::Tick();
  GShot::UpdateAll();
  GPlayer::Update();
  GEnemy::UpdateAll();
  GPickup::UpdateAll();
  GExplosion::UpdateAll();
  GDebris::UpdateAll();
  GSmoke::UpdateAll();
  GSky::Update();
  GLayer::UpdateAll();
  GScenery::UpdateAll();
  GCrystal::UpdateAll();
  GPad::UpdateAll();
  GCamera::Update();
  GHud::Update();
  GBossBar::Update();
  GMessage::UpdateAll();
  GLevelEnd::Advance();
  GSound::UpdateLoops();
  if (const float rumble = GSound::Rumble(); rumble > 0) GCamera::Shake(rumble);
}

// Back to front.
void GGame::Draw() {
  plat::Cls();
  GSky::Draw();
  GScenery::DrawAll(0);
  GLayer::DrawAll(0);
  GSky::DrawSnow(0);
  GEnemy::DrawAll(1);
  GScenery::DrawAll(1);
  GPlayer::DrawBase();
  GCrystal::DrawAll(0);
  GPad::DrawAll();
  GEnemy::DrawAll(0);
  GExplosion::DrawAll();
  GSmoke::DrawAll();
  GPickup::DrawAll();
  GShot::DrawAll();
  GPlayer::Draw();
  GDebris::DrawAll();
  GEnemy::DrawAll(GEnemy::kProjectileLayer);
  GCrystal::DrawAll(1);
  GScenery::DrawAll(2);
  GLayer::DrawAll(1);
  GSky::DrawSnow(1);
  GMessage::DrawAll();
  GHud::Draw();
  GBossBar::Draw();
}

// F1 and F5 change the game, so the ticks take them (TakeFlowKeys); a replay brings its own.
void GGame::CheatKeys() {
  if (GConfig::cheatAvailable == 0) return;
  if (!Replay().Playing() && plat::KeyHits(plat::vk::kF1) > 0) levelCompleteKey = 1;
  if (plat::KeyHits(plat::vk::kF12) > 0) SaveScreenshot();
}

// Paused, Escape or B asks first; asked, a second one ends the game and anything else plays
// on. Start, a click or a new press of another key or button resumes.
int GGame::HandlePause() {
  if (GTimer::paused != 0) {
    const int backs = plat::KeyHits(plat::vk::kEscape) + plat::JoyButtonHits(kPadBack);
    const bool back = backs > 0;
    // Two presses that came in one pass are the question and its answer.
    if (back && (GLevelEnd::leaveAsked || backs > 1)) return 0;
    // A button held since before the pause is no new press: fire held through Start stays
    // paused.
    const bool resume = GScreen::AnyPress();
    if (back) {
      GLevelEnd::leaveAsked = 1;
    } else if (resume) {
      GLevelEnd::leaveAsked = 0;
      GTimer::Resume();
    }
    GInput::Flush();
    return 1;
  }
  const int pauseKeys =
      plat::KeyHits(plat::vk::kP) + plat::KeyHits(plat::vk::kEscape) + plat::JoyStartHits();
  if (pauseKeys > 0) {
    GTimer::SetPaused(1);
    GLevelEnd::leaveAsked = 0;
    GInput::Flush();
    GSound::StopLoops();
  }
  return 1;
}

int GGame::Step() {
  CheatKeys();
  // The window is closing: the game ends, and every screen after it ends at once.
  if (Display::closeRequest != 0) return 0;
  for (const GameEnd& end : kGameEnds) {
    if (*end.ticks > end.limit) return 0;
  }
  // A replay whose last tick has been played ends the game as a quit would.
  if (Replay().Finished()) return 0;
  // Verifying runs the logic only: one tick a pass, nothing drawn, no timer.
  if (Replay().Verifying()) {
    RunTick();
    StartNextLevelWhenDue();
    return Replay().Failed() ? 0 : 1;
  }
  if (HandlePause() == 0) return 0;
  while (!Replay().Finished() && !NextLevelDue() && GTimer::Tick() != 0) RunTick();
  StartNextLevelWhenDue();
  Draw();
  GOverlay::Finish();
  plat::Flip(false);
  plat::ProcessEvents();
  return 1;
}

int GGame::Play(int startLevel) {
  levelCompleteKey = 0;
  GLevelEnd::leaveAsked = 0;
  GCamera::shakeOn = GSettings::screenShake;
  Replay().BeginGame(startLevel);
  Start(startLevel, 1);
  while (Step() != 0) {
  }
  // Before End, while the families still hold the state the game ended in.
  Replay().EndGame();
  End();
  if (!Replay().Verifying()) LIBFader::FadeOut(kFadeMs, 0, 0, 0);
  return GPlayer::score;
}

std::string GGame::TraceRecord() {
  TraceObject player;
  player.Num("x", GPlayer::x)
      .Num("y", GPlayer::y)
      .Num("vx", GPlayer::vx)
      .Num("vy", GPlayer::vy)
      .Num("lean", GPlayer::lean)
      .Int("started", GPlayer::started)
      .Int("alive", GPlayer::alive)
      .Int("lives", GPlayer::lives)
      .Int("score", GPlayer::score)
      .Int("weapon", GPlayer::weapon)
      .Int("weaponTime", GPlayer::weaponTime)
      .Int("fuel", GPlayer::fuel)
      .Int("shields", GPlayer::shields)
      .Int("invulnerable", GPlayer::invulnerable);
  // A dead ship says what killed it.
  if (GPlayer::alive == 0 && GPlayer::hurtBy[0] != '\0') player.Str("killer", GPlayer::hurtBy);
  if (GLevel::state.levelType == kLevelLander) player.Int("onPad", GLander::onPad);
  TraceObject counts;
  counts.Int("enemies", GEnemy::Count())
      .Int("enemiesInView", EnemiesInView())
      .Int("shots", GShot::Count())
      .Int("pickups", GPickup::Count())
      .Int("scenery", GScenery::Count())
      .Int("messages", GMessage::Count())
      .Int("waves", GWave::Count())
      .Int("crystals", GCrystal::Count())
      .Int("pads", GPad::Count());
  // What the tick read (a replay's controls when one plays), so a tool can follow the game.
  const GTickControls read = GTickControls::Current();
  TraceObject controls;
  controls.Num("x", read.axisX).Num("y", read.axisY).Int("fire", read.fire).Int("jump", read.jump);
  TraceObject record;
  record.Int("level", GLevel::state.levelNumber)
      .Int("levelType", GLevel::state.levelType)
      .Int("levelTick", GLevel::state.levelTick)
      .Num("cameraX", GCamera::state.cameraX)
      .Num("cameraY", GCamera::state.cameraY)
      .Int("paused", GTimer::paused)
      .Int("levelCompleteTicks", GLevelEnd::state.levelCompleteTicks)
      .Int("gameOverTicks", GLevelEnd::state.gameOverTicks)
      .Int("endTicks", GLevelEnd::state.endTicks)
      .Int("bossHp", GBossBar::Shown())
      .Object("player", player)
      .Object("counts", counts)
      .Object("controls", controls);
  // A walker or lander level also tells what shows in the view: a walker's traps are judged by
  // when they show, and a lander's guards are where the tools expect them.
  if (GLevel::state.levelType == kLevelWalker || GLevel::state.levelType == kLevelLander) {
    record.Objects("sights", tracesights::Enemies()).Objects("hints", tracesights::Hints());
  }
  record.Num("clock", plat::Millis());
  return record.Text();
}
