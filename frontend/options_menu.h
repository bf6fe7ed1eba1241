// The options screen, reached from the title's "Options" row: the music and effects volumes,
// full screen or a window, the window's scale, vertical sync, screen shake, the language and
// the page of controls. Every change is applied at once and remembered in settings.ini. Up and Down
// choose a row, Left and Right (or Enter, a click, the pad's A) change it; Escape or B go back.
#pragma once

#include <string>

class LIBImage;

class GOptions {
 public:
  enum Row {
    kMusic,
    kEffects,
    kScreen,
    kScale,
    kVsync,
    kShake,
    kLanguage,
    kControls,
    kBack,
    kRowCount
  };

  static constexpr int kRegionGroup = 120;
  static constexpr int kTop = 130;
  static constexpr int kRowHeight = 30;
  static constexpr int kRowWidth = 400;

  // Always 0: back to the title.
  static int Run();

  static std::string RowText(int row);
  // Changes a row's setting one step left (-1) or right (1); the controls row opens the page
  // of controls and the back row leaves.
  static void Change(int row, int direction);

  static int selection;
  static int done;
  static int openControls;
  static LIBImage* bar;

 private:
  static void Setup();
  static void Update();
  static void Draw();
  static void Finish();
};
