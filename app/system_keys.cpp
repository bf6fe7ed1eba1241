/*
 * Answers key presses ahead of the screens by installing Handle as the platform's key filter.
 * Handle searches the full-screen keys, then the volume keys, and consumes a key by returning
 * true. Both actions change the live state first and save the settings last.
 */
#include "app/system_keys.h"

#include <algorithm>

#include "app/config.h"
#include "app/settings.h"
#include "engine/display.h"
#include "engine/platform/input.h"
#include "engine/platform/video.h"
#include "engine/pointer.h"

namespace {

struct FullscreenKey {
  int vk;
  bool withAlt;  // only while Alt is held
};

const FullscreenKey kFullscreenKeys[] = {{plat::vk::kF11, false}, {plat::vk::kReturn, true}};

struct VolumeKey {
  int vk;
  int* volume;
  int step;
};

const VolumeKey kVolumeKeys[] = {
    {plat::vk::kF7, &GSettings::effectsVolume, -GSystemKeys::kVolumeStep},
    {plat::vk::kF8, &GSettings::effectsVolume, GSystemKeys::kVolumeStep},
    {plat::vk::kF9, &GSettings::musicVolume, -GSystemKeys::kVolumeStep},
    {plat::vk::kF10, &GSettings::musicVolume, GSystemKeys::kVolumeStep},
};

}  // namespace

void GSystemKeys::Init() { plat::SetKeyFilter(Handle); }

bool GSystemKeys::Handle(int vk) {
  for (const FullscreenKey& k : kFullscreenKeys) {
    // Return without Alt is skipped here and matches no volume key, so Handle gives false and the
    // key is left to the screens.
    if (k.vk != vk || (k.withAlt && !plat::KeyDown(plat::vk::kAlt))) continue;
    ToggleFullscreen();
    return true;
  }
  for (const VolumeKey& k : kVolumeKeys) {
    if (k.vk != vk) continue;
    StepVolume(k.volume, k.step);
    return true;
  }
  return false;
}

void GSystemKeys::ToggleFullscreen() {
  const bool on = !plat::Fullscreen();
  // Nothing is recorded unless the switch worked, so the config, Display and the settings keep
  // matching the real window.
  if (!plat::SetFullscreen(on)) return;
  GConfig::windowed = on ? 0 : 1;
  Display::windowed = GConfig::windowed;
  Display::depth = plat::CurrentMode().depth;
  LIBPointer::SetVisible(LIBPointer::visible);  // the system pointer shows in a window only
  GSettings::fullscreen = on ? 1 : 0;
  GSettings::Save();
}

// A step past an end is cut off: 95 + 10 gives 100, and the next step down gives 90.
void GSystemKeys::StepVolume(int* volume, int step) {
  *volume = std::clamp(*volume + step, 0, GSettings::kMaxVolume);
  GSettings::ApplySound();
  GSettings::Save();
}
