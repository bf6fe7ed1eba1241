// Polled input kept from SDL's events and from scripted input, which share the Inject* entry
// points: SDL's own keyboard state would not see injected keys.
#include "engine/platform/input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <deque>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/sdl_internal.h"
#include "engine/platform/video.h"

namespace plat {
namespace {

constexpr int kViewWidth = 640;
constexpr int kViewHeight = 480;
// Index 0 means no button: GameMouseButton gives it for SDL's extra buttons and the range checks
// refuse it, so 1 to 3 can index the arrays directly.
constexpr int kMouseButtons = 4;  // 1 left, 2 right, 3 middle
constexpr int kJoyButtons = 16;
// Once this many characters wait unread, QueueChar drops new ones and keeps the oldest, so a
// screen that never calls GetChar does not let the queue grow without end.
constexpr size_t kMaxQueuedChars = 256;

struct VkPair {
  SDL_Scancode scancode;
  int vk;
};

// Keys whose code does not follow from a range below.
constexpr VkPair kScancodeKeys[] = {
    {SDL_SCANCODE_BACKSPACE, 8},      {SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_RETURN, 13},        {SDL_SCANCODE_KP_ENTER, 13},
    {SDL_SCANCODE_PAUSE, 19},         {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_ESCAPE, 27},        {SDL_SCANCODE_SPACE, 32},
    {SDL_SCANCODE_PAGEUP, 33},        {SDL_SCANCODE_PAGEDOWN, 34},
    {SDL_SCANCODE_END, 35},           {SDL_SCANCODE_HOME, 36},
    {SDL_SCANCODE_LEFT, 37},          {SDL_SCANCODE_UP, 38},
    {SDL_SCANCODE_RIGHT, 39},         {SDL_SCANCODE_DOWN, 40},
    {SDL_SCANCODE_PRINTSCREEN, 44},   {SDL_SCANCODE_INSERT, 45},
    {SDL_SCANCODE_DELETE, 46},        {SDL_SCANCODE_0, 48},
    {SDL_SCANCODE_LGUI, 91},          {SDL_SCANCODE_RGUI, 92},
    {SDL_SCANCODE_APPLICATION, 93},   {SDL_SCANCODE_KP_0, 96},
    {SDL_SCANCODE_KP_MULTIPLY, 106},  {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_MINUS, 109},     {SDL_SCANCODE_KP_PERIOD, 110},
    {SDL_SCANCODE_KP_DIVIDE, 111},    {SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {SDL_SCANCODE_SCROLLLOCK, 145},   {SDL_SCANCODE_LSHIFT, 160},
    {SDL_SCANCODE_RSHIFT, 161},       {SDL_SCANCODE_LCTRL, 162},
    {SDL_SCANCODE_RCTRL, 163},        {SDL_SCANCODE_LALT, 164},
    {SDL_SCANCODE_RALT, 165},         {SDL_SCANCODE_SEMICOLON, 186},
    {SDL_SCANCODE_EQUALS, 187},       {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_MINUS, 189},        {SDL_SCANCODE_PERIOD, 190},
    {SDL_SCANCODE_SLASH, 191},        {SDL_SCANCODE_GRAVE, 192},
    {SDL_SCANCODE_LEFTBRACKET, 219},  {SDL_SCANCODE_BACKSLASH, 220},
    {SDL_SCANCODE_RIGHTBRACKET, 221}, {SDL_SCANCODE_APOSTROPHE, 222},
};

// Runs of consecutive scancodes with consecutive codes.
struct VkRange {
  SDL_Scancode first, last;
  int firstVk;
};
// The two 0 keys are in the table above instead, because SDL places them after 9 while their
// codes, 48 and 96, come before those of 1.
constexpr VkRange kScancodeRanges[] = {
    {SDL_SCANCODE_A, SDL_SCANCODE_Z, 65},
    {SDL_SCANCODE_1, SDL_SCANCODE_9, 49},
    {SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_9, 97},
    {SDL_SCANCODE_F1, SDL_SCANCODE_F12, 112},
};

// Left and right keys that also hold the code of the key without a side.
struct SidedKey {
  int left, right, either;
};
constexpr SidedKey kSidedKeys[] = {{160, 161, 16}, {162, 163, 17}, {164, 165, 18}};

// Keys that also type a control character.
struct TypedControl {
  int vk, ch;
};
constexpr TypedControl kTypedControls[] = {{8, 8}, {9, 9}, {13, 13}, {27, 27}};

// Built once, on the first call. A scancode that neither table lists stays -1, which ValidKey
// later refuses, so such keys are dropped without a special case.
const std::array<int, SDL_NUM_SCANCODES>& ScancodeTable() {
  static const std::array<int, SDL_NUM_SCANCODES> table = [] {
    std::array<int, SDL_NUM_SCANCODES> t;
    t.fill(-1);
    for (const VkPair& p : kScancodeKeys) t[p.scancode] = p.vk;
    for (const VkRange& r : kScancodeRanges) {
      // F5 lies four places after F1, so it gets 112 + 4 = 116.
      for (int s = r.first; s <= r.last; ++s) t[s] = r.firstVk + (s - r.first);
    }
    return t;
  }();
  return table;
}

int VkFromScancode(SDL_Scancode scancode) {
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return -1;
  return ScancodeTable()[scancode];
}

// Letters and digits follow the keyboard layout (the key that types "A" is A); every other
// key is known by its position.
int VkFromKeysym(const SDL_Keysym& keysym) {
  if (keysym.sym >= SDLK_a && keysym.sym <= SDLK_z) return 'A' + (keysym.sym - SDLK_a);
  if (keysym.sym >= SDLK_0 && keysym.sym <= SDLK_9) return '0' + (keysym.sym - SDLK_0);
  // Keypad digits have SDL symbols of their own, outside both ranges above, so they get here and
  // become 96-105 rather than 48-57. A digit-row key whose layout symbol is not a digit is also
  // settled here, by position.
  return VkFromScancode(keysym.scancode);
}

// The pad's buttons in the game's numbering (see input.h).
constexpr SDL_GameControllerButton kGameButtons[] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
};

// The D-pad's two buttons of an axis (0 x, 1 y): towards -1, towards +1.
struct DpadAxis {
  SDL_GameControllerButton negative, positive;
};
// Down is +1 on the y axis, the same direction in which SDL's stick value grows.
constexpr DpadAxis kDpadAxes[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
};

// The held arrays follow the latest event, while the hit counts add up until a reader takes them.
// Real and scripted presses share startHits and buttonHits; held buttons and axes of the scripted
// joystick are kept here, but those of a real pad are asked from SDL when needed.
struct InputState {
  std::array<bool, kKeyCount> held{};
  std::array<int, kKeyCount> hits{};
  std::deque<int> chars;
  int mouseX = 0, mouseY = 0;
  std::array<bool, kMouseButtons> mouseHeld{};
  std::array<int, kMouseButtons> mouseHits{};
  SDL_GameController* controller = nullptr;
  // No connected device has the instance ID -1, so pad events match nothing while no controller is
  // open.
  SDL_JoystickID controllerId = -1;
  int startHits = 0;
  std::array<int, kJoyButtons> buttonHits{};
  // Stays set until ResetInput; meanwhile JoyCount, JoyAxis and JoyButton answer from the virtual
  // fields and leave the real pad aside.
  bool virtualJoy = false;
  float virtualAxes[2] = {0, 0};
  std::array<bool, kJoyButtons> virtualButtons{};
};

// ResetInput assigns over this one object, so a reference to it stays valid but finds its contents
// replaced.
InputState& State() {
  static InputState state;
  return state;
}

// Kept apart from the input state, which ResetInput starts afresh.
struct FilterState {
  KeyFilter filter;
  std::array<bool, kKeyCount> usedUp{};  // pressed keys the filter took, until released
};

FilterState& Filter() {
  static FilterState filter;
  return filter;
}

// True when the filter takes this press, or the key is one it took and still held.
bool UsedUpByFilter(int vk, bool down, bool repeat) {
  FilterState& f = Filter();
  if (down && !repeat && f.filter && f.filter(vk)) f.usedUp[vk] = true;
  // Read before the release clears the mark, so the release of a taken key is swallowed too. If
  // the filter takes F11, the press returns true, repeats return true without asking the filter
  // again, and the release returns true and clears the mark; the next press asks afresh.
  const bool used = f.usedUp[vk];
  if (!down) f.usedUp[vk] = false;
  return used;
}

bool ValidKey(int vk) { return vk >= 0 && vk < kKeyCount; }

void QueueChar(int ch) {
  auto& chars = State().chars;
  if (chars.size() < kMaxQueuedChars) chars.push_back(ch);
}

// Relies on KeyEvent having stored the new held state of vk already. With both Shifts down,
// releasing 160 leaves 161 held, so 16 stays held until the second release. Each side's press adds
// its own hit to 16.
void SetSidedKeys(int vk, bool down) {
  InputState& s = State();
  for (const SidedKey& k : kSidedKeys) {
    if (vk != k.left && vk != k.right) continue;
    s.held[k.either] = s.held[k.left] || s.held[k.right];
    if (down) ++s.hits[k.either];
  }
}

// A key event; a repeat keeps the key held and types again but is not a new press.
void KeyEvent(int vk, bool down, bool repeat) {
  // The range check must come first, because UsedUpByFilter indexes its array with vk unchecked.
  if (!ValidKey(vk) || UsedUpByFilter(vk, down, repeat)) return;
  InputState& s = State();
  s.held[vk] = down;
  if (down && !repeat) ++s.hits[vk];
  // Left out for repeats, since each one would otherwise count as another press of the key without
  // a side.
  if (!repeat) SetSidedKeys(vk, down);
  if (!down) return;
  for (const TypedControl& c : kTypedControls) {
    if (c.vk == vk) QueueChar(c.ch);
  }
}

// SDL numbers the buttons left, middle, right; the game numbers them left, right, middle.
int GameMouseButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 3;
    default:
      return 0;
  }
}

void CloseController() {
  InputState& s = State();
  if (s.controller != nullptr) SDL_GameControllerClose(s.controller);
  s.controller = nullptr;
  s.controllerId = -1;
}

// Opens the first device SDL has a game-controller mapping for.
void OpenFirstController() {
  InputState& s = State();
  // A pad already in use is kept when another one is plugged in.
  if (s.controller != nullptr) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    s.controller = SDL_GameControllerOpen(i);
    if (s.controller == nullptr) continue;
    // Button and removal events name a pad by its instance ID, not by the device index i, which
    // can change as devices come and go.
    s.controllerId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(s.controller));
    return;
  }
}

int ConnectedControllers() {
  int count = 0;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_IsGameController(i)) ++count;
  }
  return count;
}

}  // namespace

namespace internal {

// The lead byte tells the length of the sequence and gives the top bits of the code; each
// continuation byte adds six more.
std::vector<int> DecodeUtf8(const std::string& text) {
  std::vector<int> codes;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 1;
    int code = lead;
    if ((lead & 0xE0) == 0xC0) length = 2, code = lead & 0x1F;
    if ((lead & 0xF0) == 0xE0) length = 3, code = lead & 0x0F;
    if ((lead & 0xF8) == 0xF0) length = 4, code = lead & 0x07;
    // A sequence cut off by the end of the text is caught here, before the loop could read past
    // it.
    bool valid = i + length <= text.size();
    for (size_t k = 1; k < length && valid; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      valid = (c & 0xC0) == 0x80;
      // The bytes C3 A9 start with code 3; then (3 << 6) | 0x29 gives 0xE9, which is 233.
      code = (code << 6) | (c & 0x3F);
    }
    // Only one byte is passed over, so the bytes after it are decoded afresh and a good character
    // among them is not lost.
    if (!valid) length = 1, code = lead;  // a malformed byte stands for itself
    codes.push_back(code);
    i += length;
  }
  return codes;
}

void InputHandleEvent(const SDL_Event& e) {
  InputState& s = State();
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      KeyEvent(VkFromKeysym(e.key.keysym), e.type == SDL_KEYDOWN, e.key.repeat != 0);
      break;
    case SDL_TEXTINPUT:
      for (int code : DecodeUtf8(e.text.text)) InjectChar(code);
      break;
    case SDL_MOUSEMOTION:
      InjectMouseMove(e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // The position is taken from the click itself, so the button is recorded where it was
      // pressed even if no motion event came before it.
      InjectMouseMove(e.button.x, e.button.y);
      InjectMouseButton(GameMouseButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      OpenFirstController();
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      // Events from pads other than the opened one are ignored.
      if (e.cbutton.which != s.controllerId) break;
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START) ++s.startHits;
      for (size_t b = 0; b < std::size(kGameButtons); ++b) {
        if (e.cbutton.button == kGameButtons[b]) ++s.buttonHits[b];
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (e.cdevice.which == s.controllerId) {
        CloseController();
        // Another pad that is still connected takes over at once.
        OpenFirstController();
      }
      break;
    default:
      break;
  }
}

}  // namespace internal

bool KeyDown(int vk) { return ValidKey(vk) && State().held[vk]; }

int KeyHits(int vk) {
  if (!ValidKey(vk)) return 0;
  // Reading takes the count away, so of two callers asking for the same key only the first sees
  // the press.
  return std::exchange(State().hits[vk], 0);
}

// Held keys and buttons stay held: the key is still down, and its release will still come.
void FlushInput() {
  InputState& s = State();
  s.hits.fill(0);
  s.chars.clear();
  s.mouseHits.fill(0);
  s.startHits = 0;
  s.buttonHits.fill(0);
}

void ResetInput() {
  // The controller must be closed before the assignment wipes its pointer, or nothing could close
  // it any more. The key filter is kept elsewhere and survives the reset.
  CloseController();
  State() = InputState();
  if (internal::SdlStarted()) OpenFirstController();
}

void SetKeyFilter(KeyFilter filter) {
  Filter().filter = std::move(filter);
  // The marks belong to the old filter. A key it took that is still down reaches the game again
  // from its next repeat or release.
  Filter().usedUp.fill(false);
}

int GetChar() {
  auto& chars = State().chars;
  // 0 can safely mean an empty queue because InjectChar refuses codes below 1.
  if (chars.empty()) return 0;
  const int ch = chars.front();
  chars.pop_front();
  return ch;
}

int MouseX() { return State().mouseX; }
int MouseY() { return State().mouseY; }

bool MouseDown(int button) {
  return button > 0 && button < kMouseButtons && State().mouseHeld[button];
}

int MouseHits(int button) {
  if (button <= 0 || button >= kMouseButtons) return 0;
  return std::exchange(State().mouseHits[button], 0);
}

void MoveMouse(int x, int y) {
  InjectMouseMove(x, y);
  if (!internal::SdlStarted()) return;
  SDL_Window* window = internal::Window();
  if (window == nullptr) return;
  // The motion event that the warp sends back maps onto the same view pixel.
  int wx = 0, wy = 0;
  // Uses the stored position because InjectMouseMove has clamped it: a call with x = 700 warps the
  // pointer to view column 639.
  ViewToWindow(static_cast<float>(State().mouseX), static_cast<float>(State().mouseY), &wx, &wy);
  SDL_WarpMouseInWindow(window, wx, wy);
}

void ShowSystemPointer(bool show) {
  if (internal::SdlStarted()) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

int JoyCount() {
  const InputState& s = State();
  if (s.virtualJoy) return 1;
  return internal::SdlStarted() ? ConnectedControllers() : 0;
}

float JoyAxis(int axis) {
  const InputState& s = State();
  if (axis < 0 || axis > 1) return 0;
  if (s.virtualJoy) return s.virtualAxes[axis];
  if (s.controller == nullptr) return 0;
  const DpadAxis& dpad = kDpadAxes[axis];
  // Each button reads 0 or 1, so the difference is -1, 0 or 1. Opposite directions held together
  // cancel out and leave the stick to decide.
  const int pad = SDL_GameControllerGetButton(s.controller, dpad.positive) -
                  SDL_GameControllerGetButton(s.controller, dpad.negative);
  if (pad != 0) return static_cast<float>(pad);
  const auto which = axis == 0 ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY;
  const float raw = SDL_GameControllerGetAxis(s.controller, which) / 32767.0f;
  // SDL's range reaches -32768, which would give slightly less than -1. No dead zone is applied,
  // so a stick resting off centre returns a small value.
  return std::clamp(raw, -1.0f, 1.0f);
}

bool JoyButton(int button) {
  const InputState& s = State();
  if (button < 0 || button >= kJoyButtons) return false;
  if (s.virtualJoy) return s.virtualButtons[button];
  // A real pad has only the buttons in kGameButtons; 8 to 15 can be held on the scripted joystick
  // alone.
  if (s.controller == nullptr || button >= static_cast<int>(std::size(kGameButtons))) return false;
  return SDL_GameControllerGetButton(s.controller, kGameButtons[button]) != 0;
}

int JoyStartHits() { return std::exchange(State().startHits, 0); }

int JoyButtonHits(int button) {
  if (button < 0 || button >= kJoyButtons) return 0;
  return std::exchange(State().buttonHits[button], 0);
}

int KeyFromName(const std::string& name) {
  // Letters and digits are settled by character, as in VkFromKeysym, rather than by key position:
  // "a" and "A" both give 65.
  if (name.size() == 1) {
    const char c = name[0];
    if (c >= 'a' && c <= 'z') return 'A' + (c - 'a');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
  }
  SDL_Scancode scancode = SDL_GetScancodeFromName(name.c_str());
  if (scancode == SDL_SCANCODE_UNKNOWN) {
    scancode = SDL_GetScancodeFromKey(SDL_GetKeyFromName(name.c_str()));
  }
  return scancode == SDL_SCANCODE_UNKNOWN ? -1 : VkFromScancode(scancode);
}

// Never marked as a repeat, so each call with down set asks the filter and, unless taken, counts a
// press, even if the key is already held.
void InjectKey(int vk, bool down) { KeyEvent(vk, down, false); }

void InjectChar(int ch) {
  if (ch > 0) QueueChar(ch);
}

void InjectMouseMove(int x, int y) {
  InputState& s = State();
  s.mouseX = std::clamp(x, 0, kViewWidth - 1);
  s.mouseY = std::clamp(y, 0, kViewHeight - 1);
}

void InjectMouseButton(int button, bool down) {
  if (button <= 0 || button >= kMouseButtons) return;
  InputState& s = State();
  s.mouseHeld[button] = down;
  if (down) ++s.mouseHits[button];
}

void InjectJoyStart(bool down) {
  // Even a release attaches the scripted joystick.
  AttachVirtualJoystick();
  if (down) ++State().startHits;
}

void AttachVirtualJoystick() { State().virtualJoy = true; }

void InjectJoyAxis(int axis, float value) {
  AttachVirtualJoystick();
  if (axis >= 0 && axis <= 1) State().virtualAxes[axis] = std::clamp(value, -1.0f, 1.0f);
}

void InjectJoyButton(int button, bool down) {
  AttachVirtualJoystick();
  if (button < 0 || button >= kJoyButtons) return;
  InputState& s = State();
  // Compares with the old state, so this must run before the next line stores the new one. Two
  // downs without a release between them count as one press.
  if (down && !s.virtualButtons[button]) ++s.buttonHits[button];
  s.virtualButtons[button] = down;
}

}  // namespace plat
