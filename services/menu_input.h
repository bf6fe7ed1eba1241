// What a menu screen reads in a tick from the keyboard and the pad alone: a step up or down
// the rows (arrows, stick or D-pad, one step per push), a change left or right, a choice
// (Enter, Space, Ctrl or the pad's A) and the way back (Escape or the pad's B).
#pragma once

struct GMenuMoves {
  int step = 0;    // -1 up, 1 down
  int change = 0;  // -1 left, 1 right
  int choose = 0;
  int back = 0;
};

class GMenuInput {
 public:
  static constexpr int kPadChoose = 0;  // A
  static constexpr int kPadBack = 1;    // B

  // Call once per tick after GInput::Update. With `arrows` false the arrow keys are left
  // alone (a screen that binds them); the pad still steps.
  static GMenuMoves Read(bool arrows = true);
  // The stick's latches: it has to come back to the middle before the next step.
  static void Reset();
  static int latchX, latchY;

  // -1 or 1 for a push of one stick axis beyond half way, once per push; `latch` remembers
  // the push until the stick is back in the middle.
  static int StickStep(float value, int& latch);
};
