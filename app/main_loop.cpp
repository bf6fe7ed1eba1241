#include "app/main_loop.h"

#include "app/replay.h"
#include "engine/display.h"
#include "engine/error.h"
#include "engine/image.h"
#include "engine/timer.h"
#include "frontend/high_scores.h"
#include "frontend/level_select.h"
#include "frontend/options_menu.h"
#include "frontend/title.h"
#include "game/game.h"
#include "services/caption.h"
#include "services/config.h"
#include "services/gfont.h"
#include "services/ginput.h"
#include "services/gmusic.h"
#include "services/gsound.h"
#include "services/key_config.h"
#include "services/screen.h"
#include "services/settings.h"
#include "services/system_keys.h"
#include "world/background.h"

namespace {

void FreeServices() {
  GInput::Free();
  GFont::Free();
  GTimer::Free();
  GMusic::Free();
  GSound::Free();
  Display::Close();
}

void StartServices() {
  LIBError::SetCleanup(FreeServices);
  Display::Init(640, 480, GConfig::windowed, GConfig::displayDepth, 100, "", 0);
  LIBImage::SetPreDraw(1);
  GInput::Init();
  GFont::Init();
  GTimer::Init();
  GTimer::SetAutoPause(0);
  GCaption::Show("", 1);
  GSound::Init();
  GMusic::Init();
}

void StopServices() {
  LIBError::SetCleanup(nullptr);
  GConfig::Save();
  // The window as the player left it, when it changed.
  const int width = GSettings::windowWidth, height = GSettings::windowHeight;
  GSystemKeys::RememberWindow();
  if (width != GSettings::windowWidth || height != GSettings::windowHeight) GSettings::Save();
  FreeServices();
}

// A game from `level`, then the high-score screen with its score.
int PlayAndScore(int level) {
  const int score = GGame::Play(level);
  // A replay is watched, not played: its score goes nowhere and the program ends with it.
  if (GReplay::Playing()) return kCodeExit;
  GCaption::Show("", 1);
  return GHighScores::Run(score);
}

// One pass of the loop: the title and whatever it leads to.
int RunTitleOnce() {
  int code = GTitle::Run();
  if (code == kCodeHighScores) {
    code = GHighScores::Run(-1);
  } else if (code == kCodeKeyConfig) {
    code = GKeyConfig::Run();
  } else if (code == kCodeOptions) {
    code = GOptions::Run();
  } else if (code > 0) {
    const int level = GLevelSelect::Run();
    if (level < 0) code = level;
    if (level > 0) code = PlayAndScore(level);
  }
  return code;
}

}  // namespace

int RunMainLoop(const QexOptions& options) {
  // The menus play level 0 behind themselves.
  GScreen::backdrop = {GBackground::Start, GBackground::Update, GBackground::DrawBack,
                       GBackground::DrawFront, GBackground::Free};
  int directLevel = options.level;
  for (;;) {
    StartServices();
    int code = 1;
    if (directLevel > 0) {
      code = PlayAndScore(directLevel);
      directLevel = 0;
    }
    while (code >= 0) code = RunTitleOnce();
    StopServices();
    if (code == kCodeExit) return 0;
  }
}
