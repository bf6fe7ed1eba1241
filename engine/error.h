// The one fatal error report of the program.
#pragma once

#include <string>

class LIBError {
 public:
  // Closes the display, gives the system pointer back, shows a message box titled with the
  // application title reading "Error!\n" + message + "\n" + context, and ends the program.
  // context names the failing operation ("Display.Init()") or is "".
  [[noreturn]] static void Report(const std::string& message, const std::string& context);
  // What the running program frees before a report ends it (the services of the main loop), so
  // that a fatal end leaves as little behind as a normal one. Runs at most once; nullptr for
  // none.
  static void SetCleanup(void (*cleanup)());
};
