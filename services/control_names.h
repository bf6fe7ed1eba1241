// The names of the player's keys and buttons as the screens and the level hints show them:
// "SPACE", "F5", "A" for a key; "A", "LB" for a pad button; "SPACE or A" for a control on
// the keyboard and the player's other device (the pad when one is connected, else the mouse
// under the mouse methods). Hints name a control by a word in braces ("Hold {FIRE} to Shoot").
#pragma once

#include <string>
#include <vector>

class GControlNames {
 public:
  // The pad buttons in the platform's numbering (A 0, B 1, X 2, Y 3, LB, RB, LS, RS).
  static constexpr int kPadButtons = 8;

  static std::string KeyName(int vk);
  static std::string PadButtonName(int button);
  // The keyboard keys of a control (GInput::Slot) under the current mapping, first the main
  // one: with the fixed mapping FIRE is Space and either Ctrl, and JUMP is the up arrow.
  static std::vector<int> KeysOf(int slot);
  // What the pad (stick or buttons) and the mouse do for a control.
  static std::vector<std::string> PadNamesOf(int slot);
  static std::vector<std::string> MouseNamesOf(int slot);
  // The main name of a control on the player's other device: the pad when one is connected,
  // else the mouse under the mouse methods; "" for neither.
  static std::string OtherDeviceName(int slot);
  // The control's main key and its name on the other device ("SPACE or A"), short enough
  // for a hint line.
  static std::string ControlText(int slot);
  // "A", "A or B", "A, B or C".
  static std::string JoinOr(const std::vector<std::string>& names);
  // Every {FIRE}, {JUMP}, {UP}, {DOWN}, {LEFT}, {RIGHT}, {LEFTRIGHT} and {MOVE} replaced by
  // the player's controls; other text stays as it is.
  static std::string Expand(const std::string& text);
  // A pad is connected now.
  static bool PadConnected();
};
