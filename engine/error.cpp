#include "engine/error.h"

#include "engine/platform/input.h"
#include "engine/platform/system.h"
#include "engine/platform/video.h"

// Straight to the platform: the report must work from any layer, also while the display or the
// pointer is the thing that failed, and the program ends right after it.
void LIBError::Report(const std::string& message, const std::string& context) {
  plat::ShutdownGraphics();
  plat::ShowSystemPointer(true);
  plat::MessageBox(plat::GetOptions().appTitle, "Error!\n" + message + "\n" + context);
  plat::Exit(1);
}
