// The keys that act on every screen, whatever the game does with the others: F11 and Alt+Enter
// switch between desktop full screen and a window; F7 and F8 lower and raise the effects
// volume, F9 and F10 the music volume, a tenth at a time, the new level shown on screen; Print
// Screen saves a screenshot. Every change is remembered in settings.ini. They are the platform's
// key filter, so no screen sees them (Enter with Alt held chooses no menu row).
#pragma once

class GSystemKeys {
 public:
  static constexpr int kVolumeStep = 10;  // percent

  // Makes Handle the platform's key filter.
  static void Init();
  // A new key press: true when it was one of these keys and has been acted on.
  static bool Handle(int vk);
  // Full screen to a window or back; the display's values and settings.ini follow.
  static void ToggleFullscreen();
  // Moves a volume setting by `step` percent within 0..100, applies it and shows its level.
  static void StepVolume(int* volume, int step);
  static void ShowVolume(const int* volume);
  // The other settings the options screen changes, applied at once and remembered.
  static void SetFullscreen(bool on);
  static void SetWindowScale(int scale);  // 0: the largest window that fits
  static void SetVsync(int on);
  // Keeps the window's size (when in a window) for settings.ini.
  static void RememberWindow();
};
