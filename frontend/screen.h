// What the front-end screens share: one pass of the frame loop, the pointer kept on screen,
// the keys and buttons that choose, the menu background, the highlighted menu row and the two
// ways a screen ends.
#pragma once

#include <string>

class LIBImage;

class GScreen {
 public:
  // Every logic tick that is due, then one drawn frame presented without waiting for the
  // vertical blank, then the window's events.
  template <class Update, class Draw>
  static void Frame(Update update, Draw draw) {
    while (TickDue()) update();
    draw();
    Present();
  }

  // The pointer's top-left corner held inside the rectangle (movement kept).
  static void KeepPointerIn(int left, int top, int right, int bottom);
  // The pointer held where its whole picture stays on the screen.
  static void KeepPointerOnScreen();
  // Presses of Enter, Space or either Ctrl since the last read (all four are read).
  static int ChooseKeyHit();
  // A joystick button that went down in the last tick.
  static int JoyButtonHit();
  // A selection stepped by whole presses (up by `less`, down by `more`).
  static int KeySteps(int lessKey, int moreKey);

  // The menu background behind a screen: sky, back layers, then front layers.
  static void DrawBackground();
  // One menu row: the highlight bar behind it when selected, its text centred on (x, y).
  static void DrawMenuRow(const LIBImage* bar, const std::string& text, float x, float y,
                          int selected);
  // The draw state every screen starts its picture with: white, opaque, alpha blending.
  static void PlainDrawing();

  // The normal end of a screen: its last picture fades to black over half a second.
  static void FadeToBlack();
  // The end before a restart or the exit: one black frame.
  static void ClearAndPresent();
  // Releases an image of the cache and forgets it.
  static void ReleaseImage(LIBImage*& image);

 private:
  static bool TickDue();
  static void Present();
};
