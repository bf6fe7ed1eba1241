// The keys that act on every screen, whatever the game does with the others: F11 and Alt+Enter
// switch between desktop full screen and a window, and the choice is remembered. They are the
// platform's key filter, so no screen sees them (Enter with Alt held chooses no menu row).
#pragma once

class GSystemKeys {
 public:
  // Makes Handle the platform's key filter.
  static void Init();
  // A new key press: true when it was one of these keys and has been acted on.
  static bool Handle(int vk);
  // Full screen to a window or back; the display's values and settings.ini follow.
  static void ToggleFullscreen();
};
