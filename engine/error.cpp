#include "engine/error.h"

#include <utility>

#include "engine/display.h"
#include "engine/platform/system.h"
#include "engine/pointer.h"

namespace {
void (*gCleanup)() = nullptr;
}  // namespace

void LIBError::SetCleanup(void (*cleanup)()) { gCleanup = cleanup; }

void LIBError::Report(const std::string& message, const std::string& context) {
  Display::Close();
  LIBPointer::RemovePointer();
  plat::MessageBox(plat::GetOptions().appTitle, "Error!\n" + message + "\n" + context);
  // Taken first: a report raised while cleaning up ends without cleaning again.
  if (void (*cleanup)() = std::exchange(gCleanup, nullptr)) cleanup();
  plat::Exit(1);
}
