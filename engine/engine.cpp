/*
 * Turns platform events into two plain flags, the display's close request and the timer's
 * suspended state, through one hook that is added a single time however often Init is called.
 */
#include "engine/engine.h"

#include "engine/display.h"
#include "engine/platform/system.h"
#include "engine/timer.h"

namespace {

void OnPlatformEvent(plat::Event event) {
  switch (event) {
    case plat::Event::WindowClose:
      Display::closeRequest = 1;
      break;
    case plat::Event::Suspend:
      LIBTimer::suspended = 1;
      break;
    case plat::Event::Resume:
      LIBTimer::suspended = 0;
      break;
    case plat::Event::Timer:
      break;
  }
}

}  // namespace

void LIBEngine::Init() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  plat::AddEventHook(OnPlatformEvent);
}
