/*
 * Starts the platform and engine at most once per process, guarded by a static flag, and opens a
 * display only when no graphics are open yet.
 */
#include "support/headless.h"

#include <cstdint>
#include <cstdlib>

#include "engine/display.h"
#include "engine/engine.h"
#include "engine/platform/store.h"
#include "engine/platform/system.h"
#include "engine/platform/video.h"

extern "C" const uint8_t qex_store_pack_begin[];
extern "C" const uint8_t qex_store_pack_end[];

namespace qextest {

void StartHeadless() {
  static bool started = false;
  if (started) return;
  started = true;
  plat::Options options;
  options.headless = true;
  options.fullscreen = false;
  // A non-empty result from plat::Init aborts the whole test binary, not just one test.
  if (!plat::Init(options).empty()) std::abort();
  LIBEngine::Init();
  plat::StoreRegister(qex_store_pack_begin,
                      static_cast<size_t>(qex_store_pack_end - qex_store_pack_begin));
}

void OpenHeadlessDisplay() {
  StartHeadless();
  // Some tests set the view size by hand without opening anything.
  if (!plat::GraphicsOpen()) Display::Init(640, 480, 1, 32, 60, "", 1);
}

}  // namespace qextest
