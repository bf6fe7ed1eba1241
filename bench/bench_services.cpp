/*
 * Brings up the engine and the game's services in one fixed sequence for a benchmark process. The
 * working folder is changed first, then the platform, data pack, display and services follow. A
 * static flag ends later calls at once, so the first call's window choice holds.
 */
#include "bench_services.h"

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/display.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/platform/store.h"
#include "engine/platform/system.h"
#include "engine/platform/video.h"
#include "engine/timer.h"
#include "services/config.h"
#include "services/gfont.h"
#include "services/ginput.h"
#include "services/gmusic.h"
#include "services/gsound.h"

extern "C" const uint8_t qex_store_pack_begin[];
extern "C" const uint8_t qex_store_pack_end[];

void StartBenchServices(bool window) {
  static bool started = false;
  if (started) return;
  started = true;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qex-bench";
  std::filesystem::create_directories(dir);
  // The relative music path below resolves against this folder, so the change has to come before
  // the exists check and the link.
  std::filesystem::current_path(dir);
  if (!std::filesystem::exists("music"))
    std::filesystem::create_directory_symlink(std::string(QEX_BUILD_DIR) + "/music", "music");
  plat::Options options;
  options.headless = !window;
  options.fullscreen = false;
  plat::Init(options);
  plat::SetVsync(false);
  LIBEngine::Init();
  plat::StoreRegister(qex_store_pack_begin,
                      static_cast<size_t>(qex_store_pack_end - qex_store_pack_begin));
  GConfig::Defaults();
  Display::Init(640, 480, window ? 1 : 0, 32, 100, "", 0);
  LIBImage::SetPreDraw(1);
  GInput::Init();
  GFont::Init();
  GTimer::Init();
  GSound::Init();
  GMusic::Init();
}
