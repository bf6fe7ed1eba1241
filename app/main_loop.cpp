#include "app/main_loop.h"

#include "app/config.h"
#include "engine/display.h"
#include "engine/image.h"
#include "engine/timer.h"
#include "services/gfont.h"
#include "services/ginput.h"
#include "services/gmusic.h"
#include "services/gsound.h"

namespace {

void StartServices() {
  Display::Init(640, 480, GConfig::windowed, GConfig::displayDepth, 100, "", 0);
  LIBImage::SetPreDraw(1);
  GInput::Init();
  GFont::Init();
  GTimer::Init();
  GTimer::SetAutoPause(0);
  GSound::Init();
  GMusic::Init();
}

void StopServices() {
  GConfig::Save();
  GInput::Free();
  GFont::Free();
  GTimer::Free();
  GMusic::Free();
  GSound::Free();
  Display::Close();
}

}  // namespace

// The front-end screens are not built yet: the run starts and stops the services once.
int RunMainLoop(const QexOptions&) {
  StartServices();
  StopServices();
  return 0;
}
