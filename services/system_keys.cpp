/*
 * Matches each key press against two tables and a screenshot key, and the first match consumes it.
 * The setters leave a new value both in force and in GSettings, then save settings.ini at once, so
 * a change survives an abrupt end. Init has to run before presses arrive here.
 */
#include "services/system_keys.h"

#include <algorithm>
#include <string>

#include "engine/display.h"
#include "engine/platform/input.h"
#include "engine/platform/video.h"
#include "engine/pointer.h"
#include "services/config.h"
#include "services/gfont.h"
#include "services/overlay.h"
#include "services/screenshot.h"
#include "services/settings.h"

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

constexpr int kMusicVolumeLine = 125, kEffectsVolumeLine = 126;

}  // namespace

void GSystemKeys::Init() { plat::SetKeyFilter(Handle); }

bool GSystemKeys::Handle(int vk) {
  for (const FullscreenKey& k : kFullscreenKeys) {
    // Enter without Alt fails this test, matches nothing further down and returns false, so menus
    // still receive it.
    if (k.vk != vk || (k.withAlt && !plat::KeyDown(plat::vk::kAlt))) continue;
    ToggleFullscreen();
    return true;
  }
  for (const VolumeKey& k : kVolumeKeys) {
    if (k.vk != vk) continue;
    StepVolume(k.volume, k.step);
    return true;
  }
  if (vk == GScreenshot::kKey) {
    GScreenshot::Request();
    return true;
  }
  return false;
}

void GSystemKeys::ToggleFullscreen() {
  const bool on = !plat::Fullscreen();
  // The size has to be read while the window still exists as one, before the switch to full
  // screen.
  if (on) RememberWindow();
  // A refused switch leaves here, before the mode is recorded, so the saved mode stays the one in
  // force.
  if (!plat::SetFullscreen(on)) return;
  GConfig::windowed = on ? 0 : 1;
  Display::windowed = GConfig::windowed;
  Display::depth = plat::CurrentMode().depth;
  LIBPointer::SetVisible(LIBPointer::visible);  // the system pointer shows in a window only
  GSettings::fullscreen = on ? 1 : 0;
  GSettings::Save();
}

// The sum is clamped, so 95 plus 10 gives 100 and 5 minus 10 gives 0.
void GSystemKeys::StepVolume(int* volume, int step) {
  *volume = std::clamp(*volume + step, 0, GSettings::kMaxVolume);
  GSettings::ApplySound();
  GSettings::Save();
  ShowVolume(volume);
}

void GSystemKeys::ShowVolume(const int* volume) {
  // The address tells which setting this is; a pointer to anything but musicVolume gets the
  // effects caption.
  const int line = volume == &GSettings::musicVolume ? kMusicVolumeLine : kEffectsVolumeLine;
  // A level of 70 percent is passed as 7 steps out of 10.
  GOverlay::Show(GFont::Line(line) + " " + std::to_string(*volume) + "%", *volume / kVolumeStep,
                 GSettings::kMaxVolume / kVolumeStep);
}

void GSystemKeys::SetFullscreen(bool on) {
  if (on != plat::Fullscreen()) ToggleFullscreen();
}

void GSystemKeys::RememberWindow() {
  int w = 0, h = 0;
  if (!plat::GetWindowedSize(&w, &h)) return;
  GSettings::windowWidth = std::min(w, GSettings::kMaxWindowSide);
  GSettings::windowHeight = std::min(h, GSettings::kMaxWindowSide);
}

void GSystemKeys::SetWindowScale(int scale) {
  GSettings::windowScale = std::clamp(scale, 0, GSettings::kMaxWindowScale);
  // Scale 2 on a 640x480 display gives 1280x960. Scale 0 gives 0 by 0, the same values that mean
  // no window size is remembered.
  GSettings::windowWidth = GSettings::windowScale * Display::width;
  GSettings::windowHeight = GSettings::windowScale * Display::height;
  plat::SetWindowedSize(GSettings::windowWidth, GSettings::windowHeight);
  GSettings::Save();
}

void GSystemKeys::SetVsync(int on) {
  GSettings::vsync = on ? 1 : 0;
  plat::SetVsync(on != 0);
  GSettings::Save();
}
