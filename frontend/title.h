// The title menu, the hub of the front end: over the animated menu background it shows the
// title picture, the logos, a scrolling credits line and the menu. Options that change a
// setting toggle it in place; the others end the screen with a code. Twenty seconds without
// activity end it too, so that the high-score table is shown.
#pragma once

#include <string>

class LIBImage;

class GTitle {
 public:
  // The options of the menu; the cheat row exists only when the cheat file is present.
  enum Option {
    kStart,
    kDifficulty,
    kControls,
    kKeys,
    kDisplay,
    kMusic,
    kCheat,
    kOptions,
    kExit,
    kOptionCount
  };

  static constexpr int kMenuTop = 240;
  static constexpr int kRowHeight = 25;
  // The rows close up so that the last stays above the credits however many there are.
  static constexpr int kMenuBottom = 446;
  static constexpr int kRegionGroup = 100;
  static constexpr int kIdleLimit = 600;   // ticks: 20 seconds
  static constexpr int kCreditsSpeed = 7;  // pixels per tick
  static constexpr int kCreditsY = 466;

  // -4 options, -3 key configuration, -2 restart (the colour depth changed), -1 exit,
  // 1 start, 0 idle.
  static int Run();

  // The parts of Run.
  static void Setup();
  static void Update();
  static void Draw();
  static void Finish();
  // The result code from the flags, by priority: key configuration, restart, exit, start.
  static int Code();
  // 1 when a flag ends the screen or the idle time has run out.
  static int Ended();

  // The option of menu row `row`, its text and what choosing it does.
  static Option OptionAt(int row);
  static std::string RowText(int row);
  static void Activate(int row);
  // 40 spaces, then the credit lines of the text table, each followed by a space.
  static std::string CreditsText();
  // The distance between two rows for the current row count.
  static int RowHeight();

  static LIBImage* titleImage;
  static LIBImage* logos[2];  // null where the file is absent
  static LIBImage* bar;
  static int optionCount;
  static int selection;
  static int menuTop;
  static std::string credits;
  static float creditsWidth;
  static float creditsX;
  static int joystickLatch;
  static int idleTicks;
  static int start, exit, restart, keyConfiguration, options;
  // Escape or B was pressed once: a second one quits, anything else stays.
  static int quitAsked;

 private:
  static void MoveSelection(int step);
  static void ReadJoystickAxis();
  static int Activation(int hovered);
  // While the question is asked: 1 when the tick was spent on it.
  static int AnswerQuit(int backs);
};
