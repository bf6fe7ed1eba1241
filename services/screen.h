// What the menu screens share: one pass of the frame loop, the pointer kept on screen, the keys
// and buttons that choose, the animated backdrop, the highlighted menu row and the two ways a
// screen ends.
#pragma once

#include <string>

class LIBImage;

// The animated backdrop behind the menu screens. The program installs the game's own (level 0
// with its sky and layers) before the first screen; without one the menus stand on black.
struct GBackdrop {
  void (*start)() = nullptr;
  void (*update)() = nullptr;  // one logic tick
  void (*drawBack)() = nullptr;
  void (*drawFront)() = nullptr;
  void (*free)() = nullptr;
};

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
  // Those presses used up, so that no later read before the next tick sees them.
  static void ForgetJoyHits();
  // A new press of a key, a click or a pad button or Start since the last read (all are read).
  // The modifiers (Alt of Alt+Enter among them), the locks and the screenshot key are no press;
  // the keys the program acts on everywhere never reach a screen.
  static bool AnyPress();
  static bool CountsAsPress(int vk);
  // A selection stepped by whole presses (up by `less`, down by `more`).
  static int KeySteps(int lessKey, int moreKey);

  static void StartBackdrop();
  static void UpdateBackdrop();
  // The backdrop behind a screen: its back, then its front.
  static void DrawBackground();
  static void FreeBackdrop();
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

  static GBackdrop backdrop;

 private:
  static bool TickDue();
  static void Present();
};
