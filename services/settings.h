// The player's settings that config.dat has no room for (its layout is fixed): full screen or a
// window, the window's scale and size, the music and effects volumes, vertical sync, screen
// shake, the renderer and the language. They live in "settings.ini" beside config.dat, one
// "name=value" a line; a missing file, an unknown name or a value out of range keeps the default of
// that setting.
#pragma once

#include <string>

class GSettings {
 public:
  static constexpr const char* kFileName = "settings.ini";
  static constexpr int kMaxVolume = 100;

  static int fullscreen;     // 1 desktop full screen, 0 a window
  static int musicVolume;    // 0..100 percent, on top of the game's own music volumes
  static int effectsVolume;  // 0..100 percent, on top of the game's own effect volumes
  static int vsync;          // 1: frames wait for the display's vertical blank
  // SDL's name of the renderer to draw with ("software", "opengl", ...) or "auto", the game's
  // own choice; SDL_RENDER_DRIVER overrides it for one run.
  static std::string renderer;
  static int screenShake;  // 1: explosions and landings shake the view
  static int windowScale;  // the window a whole multiple of 640x480; 0 the largest that fits
  static int windowWidth, windowHeight;  // the window as the player left it; 0 none yet
  // The language of the texts: "auto" (the environment's) or a language's code ("de").
  static std::string language;
  static constexpr int kMaxWindowScale = 8;
  static constexpr int kMaxWindowSide = 16384;

  static void Defaults();
  // The language by its index among the game's languages, or GLanguage::kAuto.
  static void ChooseLanguage(int index);
  // Hands the volumes to the mixer.
  static void ApplySound();
  static void Load();
  // Writes the file as config.dat is written (never half-written); a failure is told on stderr
  // and on the title screen. False on failure.
  static bool Save();
  static std::string Serialize();
  static void Parse(const std::string& text);
};
