// The one fatal error report of the program.
#pragma once

#include <string>

class LIBError {
 public:
  // Closes the display, gives the system pointer back, shows a message box titled with the
  // application title reading "Error!\n" + message + "\n" + context, and ends the program.
  // context names the failing operation ("Display.Init()") or is "".
  [[noreturn]] static void Report(const std::string& message, const std::string& context);
};
