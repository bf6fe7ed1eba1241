/*
 * Brings the program up in a fixed order and returns the first reason a step fails, skipping the
 * steps after it. Saved settings are loaded once the engine is initialised, then applied to
 * window, sound and renderer. The display opened for the graphics check also carries the splash
 * and is closed before the configuration is loaded. A close request seen until then outlives the
 * display in a file-local flag.
 */
#include "app/startup.h"

#include <cstdint>

#include "app/start_check.h"
#include "engine/display.h"
#include "engine/engine.h"
#include "engine/platform/audio.h"
#include "engine/platform/input.h"
#include "engine/platform/renderer_choice.h"
#include "engine/platform/script.h"
#include "engine/platform/store.h"
#include "engine/platform/system.h"
#include "engine/platform/video.h"
#include "engine/random.h"
#include "manifest/pictures.h"
#include "services/config.h"
#include "services/overlay.h"
#include "services/screenshot.h"
#include "services/settings.h"
#include "services/system_keys.h"

// Only the addresses count: their difference is the size of the embedded pack.
extern "C" const uint8_t qex_store_pack_begin[];
extern "C" const uint8_t qex_store_pack_end[];

namespace {
bool gClosedDuringStartUp = false;
}  // namespace

bool ClosedDuringStartUp() { return gClosedDuringStartUp; }

std::string StartUp(const QexOptions& options) {
  plat::Options po;
  po.headless = options.headless;
  po.fullscreen = !options.windowed;
  po.appTitle = "QEX";
  po.iconPath = "incbin::" + manifest::PathOf(Pic::kIcon);
  const std::string err = plat::Init(po);
  if (!err.empty()) return err;
  if (!options.mix.empty() && !plat::StartMixCapture(options.mix))
    return "cannot write the mix file " + options.mix;
  if (!options.script.empty()) {
    const std::string scriptError = plat::LoadScript(options.script);
    if (!scriptError.empty()) return scriptError;
  }
  LIBEngine::Init();
  GConfig::Defaults();
  GSettings::Load();
  // A window choice in the options beats the saved one; otherwise a saved fullscreen of 0 gives 1.
  // StartCheck opens the display with this value, so it must be settled first.
  GConfig::windowed =
      (options.windowChosen ? options.windowed : GSettings::fullscreen == 0) ? 1 : 0;
  GSystemKeys::Init();
  GOverlay::beforeDraw = GScreenshot::TakeIfRequested;
  plat::SetWindowedSize(GSettings::windowWidth, GSettings::windowHeight);
  GSettings::ApplySound();
  plat::SetVsync(GSettings::vsync != 0 && !options.noVsync);
  plat::SetRendererPreference(GSettings::renderer);
  // PublisherSplash loads its logo from the embedded store, so registration has to come before it.
  if (!plat::StoreRegister(qex_store_pack_begin,
                           static_cast<size_t>(qex_store_pack_end - qex_store_pack_begin)))
    return "the embedded data of the program is damaged";
  // Without a given seed the clock supplies one, scaled before the cast to keep fractions: 12.5
  // gives 12500.
  SeedRnd(options.seeded ? options.seed : static_cast<uint64_t>(plat::Millis() * 1000.0));
  StartCheck(640, 480, 32, 100);
  plat::SetMaskColor(0, 144, 128);
  plat::ShowSystemPointer(false);
  // A replay being verified runs the game's logic only, and a level dump shows nothing.
  if (!options.verify && options.dumpLevel == 0) PublisherSplash();
  // Closing the display below forgets a close request, so it is kept here.
  gClosedDuringStartUp = Display::closeRequest != 0;
  Display::Close();
  GConfig::Load();
  GConfig::CheckSaveFolder();
  GConfig::CheckCheatFile();
  return "";
}
