/*
 * Turns the current control settings into words for hints and menus. Expand looks for each brace
 * word in a text and calls the function paired with it, which gathers the name of the keyboard key
 * and that of the pad or mouse and joins them with "or". Key codes become names through small
 * tables, and most words come from the font's text lines. Only the list of brace words is kept
 * between calls; the names are worked out on every use, so a changed key or a newly connected pad
 * shows in the next text that is expanded.
 */
#include "services/control_names.h"

#include <functional>

#include "engine/platform/input.h"
#include "services/gfont.h"
#include "services/ginput.h"

namespace {

// Text-table lines of the named keys and the words the names are built with.
struct NamedKey {
  int vk;
  int line;
};
const NamedKey kNamedKeys[] = {
    {8, 151},   {9, 150},   {13, 146},  {16, 148},  {17, 147}, {18, 149},  {27, 171},
    {32, 145},  {33, 156},  {34, 157},  {35, 155},  {36, 154}, {37, 93},   {38, 91},
    {39, 94},   {40, 92},   {44, 170},  {45, 153},  {46, 152}, {160, 148}, {161, 148},
    {162, 147}, {163, 147}, {164, 149}, {165, 149},
};
constexpr int kOrLine = 144, kKeypadLine = 158, kLeftButtonLine = 159, kRightButtonLine = 160;
constexpr int kStickLine = 161, kMouseLine = 162, kArrowsLine = 177;
// Both ends of each range are included: ten keypad digits and F1 to F12.
constexpr int kKeypadFirst = 96, kKeypadLast = 105, kFirstF = 112, kLastF = 123;

// Punctuation keys whose character the font can draw.
struct SymbolKey {
  int vk;
  char symbol;
};
// The same character can stand for two keys, such as 109 and 189 for '-'; KeyName tells them apart
// by putting the keypad word before the first.
const SymbolKey kSymbolKeys[] = {{107, '+'}, {109, '-'}, {110, '.'}, {187, '='}, {188, ','},
                                 {189, '-'}, {190, '.'}, {192, '`'}, {222, '\''}};

const char* const kPadNames[GControlNames::kPadButtons] = {"A",  "B",  "X",  "Y",
                                                           "LB", "RB", "LS", "RS"};

// The fixed mapping: arrows steer, Space or either Ctrl fires, the up arrow jumps.
const int kDefaultKeys[GInput::kSlotCount][3] = {
    {plat::vk::kUp, 0, 0},
    {plat::vk::kDown, 0, 0},
    {plat::vk::kLeft, 0, 0},
    {plat::vk::kRight, 0, 0},
    {plat::vk::kSpace, plat::vk::kLeftCtrl, plat::vk::kRightCtrl},
    {plat::vk::kUp, 0, 0},
};

std::string Word(int line) { return GFont::Line(line); }

// Empty when the slot has no key, which ControlText relies on to leave the keyboard out.
std::string MainKey(int slot) {
  const std::vector<int> keys = GControlNames::KeysOf(slot);
  return keys.empty() ? "" : GControlNames::KeyName(keys.front());
}

// The keyboard's name for some directions: the arrows under the fixed mapping, else the keys.
std::string SteeringKeys(const std::vector<int>& slots, const char* between) {
  if (GInput::defaultKeys) return Word(kArrowsLine);
  std::string keys;
  // The separator goes in only once there is text before it: keys W, S, A and D with " " between
  // give "W S A D".
  for (int slot : slots) keys += (keys.empty() ? "" : between) + MainKey(slot);
  return keys;
}

// The keys, then the stick or the mouse.
std::string Steering(const std::vector<int>& slots, const char* between) {
  std::vector<std::string> names{SteeringKeys(slots, between)};
  // Any direction would do here, because the pad and the mouse each have one name for all
  // steering.
  if (const std::string other = GControlNames::OtherDeviceName(GInput::kUp); !other.empty())
    names.push_back(other);
  return GControlNames::JoinOr(names);
}

struct Token {
  const char* word;
  // A function rather than a finished string, so the name follows the settings at the moment of
  // expansion.
  std::function<std::string()> text;
};

const std::vector<Token>& Tokens() {
  // The order of the entries does not matter: the closing brace keeps {LEFT} from matching inside
  // {LEFTRIGHT}.
  static const std::vector<Token> tokens = {
      {"{FIRE}", [] { return GControlNames::ControlText(GInput::kFire); }},
      {"{JUMP}", [] { return GControlNames::ControlText(GInput::kJump); }},
      {"{UP}", [] { return GControlNames::ControlText(GInput::kUp); }},
      {"{DOWN}", [] { return GControlNames::ControlText(GInput::kDown); }},
      {"{LEFT}", [] { return GControlNames::ControlText(GInput::kLeft); }},
      {"{RIGHT}", [] { return GControlNames::ControlText(GInput::kRight); }},
      {"{LEFTRIGHT}",
       [] {
         return Steering({GInput::kLeft, GInput::kRight}, " & ");
       }},
      {"{MOVE}",
       [] {
         return Steering({GInput::kUp, GInput::kDown, GInput::kLeft, GInput::kRight}, " ");
       }},
  };
  return tokens;
}

}  // namespace

std::string GControlNames::KeyName(int vk) {
  for (const NamedKey& k : kNamedKeys)
    if (k.vk == vk) return Word(k.line);
  // The codes of letters and digits equal their ASCII characters, with letters in upper case.
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return std::string(1, char(vk));
  // Code 116 gives 116 - 112 + 1, so "F5".
  if (vk >= kFirstF && vk <= kLastF) return "F" + std::to_string(vk - kFirstF + 1);
  if (vk >= kKeypadFirst && vk <= kKeypadLast)
    return Word(kKeypadLine) + " " + std::to_string(vk - kKeypadFirst);
  // Codes 106 to 111 are the keypad's operators and get its word in front: 107 becomes the keypad
  // word and "+", while 187 is just "=".
  for (const SymbolKey& k : kSymbolKeys)
    if (k.vk == vk) return (vk >= 106 && vk <= 111 ? Word(kKeypadLine) + " " : "") + k.symbol;
  // A key without a name still shows something the player can tell apart: code 200 gives "(200)".
  return "(" + std::to_string(vk) + ")";
}

std::string GControlNames::PadButtonName(int button) {
  return button >= 0 && button < kPadButtons ? kPadNames[button] : "";
}

std::vector<int> GControlNames::KeysOf(int slot) {
  if (slot < 0 || slot >= GInput::kSlotCount) return {};
  if (!GInput::defaultKeys) {
    // Zero or less marks a slot without a key. A mapping of the player's own has at most one key
    // for each control.
    if (GInput::keySlots[slot] <= 0) return {};
    return {GInput::keySlots[slot]};
  }
  std::vector<int> keys;
  // Zeros only fill up the row: fire yields three keys, the other controls one each.
  for (int vk : kDefaultKeys[slot])
    if (vk != 0) keys.push_back(vk);
  return keys;
}

std::vector<std::string> GControlNames::PadNamesOf(int slot) {
  // Even buttons fire, odd ones jump; the stick and the D-pad steer.
  if (slot == GInput::kFire || slot == GInput::kJump) {
    std::vector<std::string> names;
    // Stepping by two from 0 gives A, X, LB and LS for fire; from 1 it gives B, Y, RB and RS for
    // jump.
    for (int b = slot == GInput::kFire ? 0 : 1; b < kPadButtons; b += 2)
      names.push_back(PadButtonName(b));
    return names;
  }
  return {Word(kStickLine)};
}

std::vector<std::string> GControlNames::MouseNamesOf(int slot) {
  if (slot == GInput::kFire) return {Word(kLeftButtonLine)};
  if (slot == GInput::kJump) return {Word(kRightButtonLine)};
  return {Word(kMouseLine)};
}

std::string GControlNames::OtherDeviceName(int slot) {
  // front() needs a list that is not empty; PadNamesOf and MouseNamesOf return at least one name
  // for any slot, and a change there must keep that.
  if (PadConnected()) return PadNamesOf(slot).front();
  if (GInput::MouseMethod()) return MouseNamesOf(slot).front();
  return "";
}

std::string GControlNames::ControlText(int slot) {
  std::vector<std::string> names;
  if (const std::string key = MainKey(slot); !key.empty()) names.push_back(key);
  if (const std::string other = OtherDeviceName(slot); !other.empty()) names.push_back(other);
  return JoinOr(names);
}

std::string GControlNames::JoinOr(const std::vector<std::string>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    // The separator is chosen before each name but the first: "or" before the last, a comma before
    // the others. With two names the second is already the last, so no comma appears; an empty
    // list gives an empty text.
    if (i > 0) text += i + 1 == names.size() ? " " + Word(kOrLine) + " " : ", ";
    text += names[i];
  }
  return text;
}

std::string GControlNames::Expand(const std::string& text) {
  std::string out = text;
  for (const Token& t : Tokens()) {
    const std::string word = t.word;
    for (size_t at = out.find(word); at != std::string::npos; at = out.find(word, at)) {
      const std::string replacement = t.text();
      out.replace(at, word.size(), replacement);
      // The search goes on behind the inserted text, so a replacement that held the same brace
      // word could not make the loop run forever.
      at += replacement.size();
    }
  }
  return out;
}

bool GControlNames::PadConnected() { return plat::JoyCount() > 0; }
