// The game's input manager: turns the selected control method (keyboard, joystick or one of
// the two mouse methods) into a horizontal and a vertical axis, fire and jump, once per logic
// tick, and owns the menus' mouse pointer.
#pragma once

class GInput {
 public:
  static constexpr int kMethodCount = 4;
  static const char* const kMethodNames[kMethodCount];  // "keyboard", "joystick", "mouse", "mouse2"
  enum Slot { kUp, kDown, kLeft, kRight, kFire, kJump, kSlotCount };

  // Settings (saved in config.dat).
  static int controlMethod;
  static int defaultKeys;
  static int keySlots[kSlotCount];

  static int pointerShown;
  static float axisX, axisY;
  static int fire, jump;

  static void Init();
  static void Free();
  // Discards every pending key press, mouse click and typed character.
  static void Flush();
  static void SetControlMethod(int index);
  static void ShowPointer(int flag);
  static void HidePointer(int flag) { ShowPointer(!flag); }
  static void Update();
  static void DrawPointer();
  // True for the two mouse methods (the player classes only ask this).
  static bool MouseMethod();
};
