// The key configuration screen, reached from the title menu: it asks for a key for each of the
// six keyboard controls in turn (UP, DOWN, LEFT, RIGHT, FIRE, JUMP) and closes by itself a
// moment after the sixth, showing the key each control has. "Reset to Defaults" (F1 or the
// pad's Y) goes back to the fixed arrow keys mapping, "Cancel Changes" (Escape or the pad's B)
// keeps the mapping there was; the pad's stick and A work the two buttons too. None of these
// keys is ever taken as a binding.
#pragma once

#include <string>

class LIBImage;

class GKeyConfig {
 public:
  static constexpr int kSlots = 6;
  static constexpr int kRegionGroup = 110;
  static constexpr int kAcceptTicks = 10;  // the pause after a key before the next is asked
  static constexpr int kButtonTop = 350;
  static constexpr int kButtonHeight = 28;
  static constexpr int kButtonWidth = 400;

  // Always 0.
  static int Run();

  // The parts of Run.
  static void Setup();
  static void Update();
  static void Draw();
  static void Finish();
  // The key part of one tick: the pause after an accepted key, or the search for a new one.
  static void AcceptKeys();
  static void PadAndReservedKeys();
  // The key shown beside control i: the one just entered, else the one it has now.
  static std::string KeyShown(int i);
  static void DrawKeys();
  // Keys that can never be assigned: Escape, P and the function keys.
  static bool Reserved(int code);
  // The settings after the screen: defaults on reset, the edited keys unless cancelled.
  static void Apply();

  static int editedKeys[kSlots];
  static int slot;
  static int acceptDelay;  // ticks since the last key was accepted, 0 while waiting
  static int selected;     // -1 none, 0 "Reset to Defaults", 1 "Cancel Changes"
  static int padLatch;     // the stick has to come back to the middle between two steps
  static int reset, cancel, done;
  static LIBImage* bar;
};
