#include "engine/error.h"

#include "engine/display.h"
#include "engine/platform/system.h"
#include "engine/pointer.h"

void LIBError::Report(const std::string& message, const std::string& context) {
  Display::Close();
  LIBPointer::RemovePointer();
  plat::MessageBox(plat::GetOptions().appTitle, "Error!\n" + message + "\n" + context);
  plat::Exit(1);
}
