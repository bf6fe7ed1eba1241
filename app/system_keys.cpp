#include "app/system_keys.h"

#include "app/config.h"
#include "app/settings.h"
#include "engine/display.h"
#include "engine/platform/input.h"
#include "engine/platform/video.h"
#include "engine/pointer.h"

namespace {

struct SystemKey {
  int vk;
  bool withAlt;  // only while Alt is held
  void (*act)();
};

const SystemKey kSystemKeys[] = {
    {plat::vk::kF11, false, GSystemKeys::ToggleFullscreen},
    {plat::vk::kReturn, true, GSystemKeys::ToggleFullscreen},
};

}  // namespace

void GSystemKeys::Init() { plat::SetKeyFilter(Handle); }

bool GSystemKeys::Handle(int vk) {
  for (const SystemKey& k : kSystemKeys) {
    if (k.vk != vk || (k.withAlt && !plat::KeyDown(plat::vk::kAlt))) continue;
    k.act();
    return true;
  }
  return false;
}

void GSystemKeys::ToggleFullscreen() {
  const bool on = !plat::Fullscreen();
  if (!plat::SetFullscreen(on)) return;
  GConfig::windowed = on ? 0 : 1;
  Display::windowed = GConfig::windowed;
  Display::depth = plat::CurrentMode().depth;
  LIBPointer::SetVisible(LIBPointer::visible);  // the system pointer shows in a window only
  GSettings::fullscreen = on ? 1 : 0;
  GSettings::Save();
}
