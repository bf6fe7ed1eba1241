// Polled input kept by the platform itself from SDL's events (and from scripted input, which
// takes the same path): held state and press counts per virtual-key code, typed characters,
// the mouse in 640x480 view coordinates, and joystick 0 through SDL_GameController.
//
// Virtual-key codes are the classic PC ones: 8 Backspace, 9 Tab, 13 Return, 16/17/18 Shift,
// Ctrl, Alt (either side), 27 Escape, 32 Space, 33-40 PageUp, PageDown, End, Home, Left, Up,
// Right, Down, 45 Insert, 46 Delete, '0'-'9' 48-57, 'A'-'Z' 65-90, 96-105 keypad digits,
// 112-123 F1-F12, 160/161 left/right Shift, 162/163 left/right Ctrl, 164/165 left/right Alt.
#pragma once

#include <functional>
#include <string>

namespace plat {

constexpr int kKeyCount = 256;

// The virtual-key codes the game names.
namespace vk {
constexpr int kBackspace = 8, kReturn = 13, kEscape = 27, kSpace = 32;
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kDelete = 46;
constexpr int kP = 'P';
constexpr int kAlt = 18;
constexpr int kF1 = 112, kF5 = 116, kF7 = 118, kF8 = 119, kF9 = 120, kF10 = 121, kF11 = 122,
              kF12 = 123;
constexpr int kLeftCtrl = 162, kRightCtrl = 163;
}  // namespace vk

// Held now.
bool KeyDown(int vk);
// Presses since the last call for this key (reading clears the count).
int KeyHits(int vk);
// Forgets every press count, mouse click and typed character (the game's Flush). Keys and
// buttons still held stay held: their release is still to come.
void FlushInput();
// Forgets everything: held keys and buttons too, the mouse position and the scripted
// joystick; follows the real game controllers afresh (SDL start and stop, tests).
void ResetInput();

// Keys that act on the whole program (the full-screen switch, the volumes): the filter sees
// every new press, scripted ones too, before the game does, and returns true for a key it has
// used up. The game never sees such a press: no press count, no held state, no typed character.
using KeyFilter = std::function<bool(int vk)>;
void SetKeyFilter(KeyFilter filter);  // nullptr: no filter

// Next typed character (Latin-1 code, or a code above 255 for other characters), 0 when none.
int GetChar();

// Mouse, in view coordinates (0..639, 0..479).
int MouseX();
int MouseY();
bool MouseDown(int button);  // 1 left, 2 right, 3 middle
int MouseHits(int button);   // presses since the last call (reading clears)
void MoveMouse(int x, int y);
void ShowSystemPointer(bool show);

// Joystick 0 (the first game controller SDL has a mapping for); a pad plugged in or out while
// the game runs is followed. The D-pad steers as the left stick does (it wins while held). The
// buttons are numbered A 0, B 1, X 2, Y 3, left and right shoulder 4 and 5, left and right stick
// 6 and 7 (even numbers fire, odd numbers jump); the D-pad, Start, Back and Guide are none of
// them. Start is the pause: its presses are counted apart.
int JoyCount();
float JoyAxis(int axis);     // 0 x, 1 y; -1..1
bool JoyButton(int button);  // 0..15
int JoyStartHits();          // presses of Start since the last call (reading clears)
// New presses of a button since the last call (reading clears); unlike JoyButton, a button
// held from before never counts, so a screen can wait for a fresh press.
int JoyButtonHits(int button);

// Virtual-key code of an SDL key name ("Left", "Space", "Return", "P", "F1"); -1 if unknown.
int KeyFromName(const std::string& name);

// The entry points that SDL events and scripted input share.
void InjectKey(int vk, bool down);
void InjectChar(int ch);
void InjectMouseMove(int x, int y);
void InjectMouseButton(int button, bool down);
// Scripted joystick: a virtual joystick 0 (attached on first use).
void InjectJoyAxis(int axis, float value);
void InjectJoyButton(int button, bool down);
// The scripted joystick's Start button ("joy button start down"): a press counts for JoyStartHits.
void InjectJoyStart(bool down);
// Attaches the scripted joystick now, centred with no button held (a script that uses the
// joystick does this when it loads, so the game finds a joystick from the start).
void AttachVirtualJoystick();

}  // namespace plat
