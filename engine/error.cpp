#include "engine/error.h"

#include <utility>

#include "engine/platform/input.h"
#include "engine/platform/system.h"
#include "engine/platform/video.h"

namespace {
void (*gCleanup)() = nullptr;
}  // namespace

void LIBError::SetCleanup(void (*cleanup)()) { gCleanup = cleanup; }

// Straight to the platform: the report must work from any layer, also while the display or the
// pointer is the thing that failed, and the program ends right after it.
void LIBError::Report(const std::string& message, const std::string& context) {
  plat::ShutdownGraphics();
  plat::ShowSystemPointer(true);
  plat::MessageBox(plat::GetOptions().appTitle, "Error!\n" + message + "\n" + context);
  // Taken first: a report raised while cleaning up ends without cleaning again.
  if (void (*cleanup)() = std::exchange(gCleanup, nullptr)) cleanup();
  plat::Exit(1);
}
