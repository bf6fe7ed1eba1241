// Start-up of the engine layer: the platform event hooks that the engine's services follow.
#pragma once

class LIBEngine {
 public:
  // Registers, once, the hook that turns the window's close request into
  // Display::closeRequest and the one that keeps LIBTimer::suspended current. Call it before
  // any other engine-layer use; calling it again does nothing.
  static void Init();
};
