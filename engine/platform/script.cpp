// Scripted input: commands read from a file, run on the program's clock, feeding the same
// entry points as real input.
#include "engine/platform/script.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <vector>

#include "engine/platform/input.h"
#include "engine/platform/sdl_internal.h"
#include "engine/platform/store.h"
#include "engine/platform/video.h"

namespace plat {
namespace {

// A key or button press is released one logic tick later.
constexpr double kTickMs = 1000.0 / 30.0;
constexpr int kViewWidth = 640;
constexpr int kViewHeight = 480;
constexpr int kJoyButtons = 16;

struct Command {
  double ms;
  std::function<void()> run;
};

// The loaded script and how far it has run: commands before `next` have been started. Loading
// replaces the commands, RunScript moves through them, and TakePendingScreenshots empties the list
// of files.
struct ScriptState {
  std::vector<Command> commands;  // in time order; equal times keep the order of the file
  size_t next = 0;
  bool usesJoystick = false;  // of the script being parsed
  std::vector<std::string> pendingScreenshots;
};

ScriptState& State() {
  static ScriptState state;
  return state;
}

// One line being turned into commands; `Fail` records the first problem.
class LineParser {
 public:
  // Commands are appended straight to the caller's list, so a failed line may leave some behind;
  // LoadScriptText drops the whole list on an error.
  LineParser(double ms, std::string args, std::vector<Command>& out)
      : ms_(ms), args_(std::move(args)), out_(out) {}

  const std::string& Args() const { return args_; }
  std::string error;

  void Fail(const std::string& message) {
    if (error.empty()) error = message;
  }
  // The offset counts from the line's own time: a press at 100 is queued at 100 and its release at
  // about 133.3.
  void At(double offset, std::function<void()> run) { out_.push_back({ms_ + offset, run}); }

  // After a failure the negative code is still returned and may be queued by the caller; that
  // command goes when the failed script is dropped.
  int Key() {
    const int vk = KeyFromName(args_);
    if (vk < 0) Fail("unknown key '" + args_ + "'");
    return vk;
  }
  // The arguments as whitespace-separated words; exactly `count` of them.
  std::vector<std::string> Words(size_t count) {
    std::istringstream in(args_);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.size() != count) Fail("expected " + std::to_string(count) + " arguments");
    // Pads with empty words or cuts the surplus, so callers can index up to `count` even after a
    // failure.
    words.resize(count);
    return words;
  }
  bool Int(const std::string& word, int low, int high, int* out) {
    char* end = nullptr;
    const long v = std::strtol(word.c_str(), &end, 10);
    // A non-zero *end means characters were left over, as in "12x". A number too long for strtol
    // comes back as the largest or smallest long, which the callers' narrow ranges refuse.
    if (word.empty() || *end != 0 || v < low || v > high) {
      Fail("bad number '" + word + "'");
      return false;
    }
    *out = static_cast<int>(v);
    return true;
  }
  bool Float(const std::string& word, float low, float high, float* out) {
    char* end = nullptr;
    const float v = std::strtof(word.c_str(), &end);
    // The range test is negated so that NaN, which strtof accepts and which fails both
    // comparisons, is refused.
    if (word.empty() || *end != 0 || !(v >= low && v <= high)) {
      Fail("bad number '" + word + "'");
      return false;
    }
    *out = v;
    return true;
  }

 private:
  double ms_;
  std::string args_;
  std::vector<Command>& out_;
};

void ParseKeyAction(LineParser& p, bool down) {
  const int vk = p.Key();
  p.At(0, [vk, down] { InjectKey(vk, down); });
}

void ParseDown(LineParser& p) { ParseKeyAction(p, true); }
void ParseUp(LineParser& p) { ParseKeyAction(p, false); }

void ParsePress(LineParser& p) {
  const int vk = p.Key();
  p.At(0, [vk] { InjectKey(vk, true); });
  p.At(kTickMs, [vk] { InjectKey(vk, false); });
}

void ParseType(LineParser& p) {
  if (p.Args().empty()) p.Fail("nothing to type");
  // Decoded while parsing; the whole text is then fed as characters at one moment, with no key
  // going down or up.
  const std::vector<int> codes = internal::DecodeUtf8(p.Args());
  p.At(0, [codes] {
    for (int c : codes) InjectChar(c);
  });
}

void ParseMouse(LineParser& p) {
  const auto words = p.Words(2);
  int x = 0, y = 0;
  // Positions run from 0 to 639 and 0 to 479; nothing is queued when either word is bad.
  if (p.Int(words[0], 0, kViewWidth - 1, &x) && p.Int(words[1], 0, kViewHeight - 1, &y))
    p.At(0, [x, y] { InjectMouseMove(x, y); });
}

void ParseClick(LineParser& p) {
  const auto words = p.Words(1);
  const int button = words[0] == "left" ? 1 : words[0] == "right" ? 2 : 0;
  if (button == 0) return p.Fail("expected left or right");
  p.At(0, [button] { InjectMouseButton(button, true); });
  p.At(kTickMs, [button] { InjectMouseButton(button, false); });
}

void ParseJoy(LineParser& p) {
  // Set even if the line turns out bad: LoadScriptText looks at it only once the whole text has
  // parsed.
  State().usesJoystick = true;
  const auto words = p.Words(3);
  int index = 0;
  if (words[0] == "axis") {
    float value = 0;
    if (p.Int(words[1], 0, 1, &index) && p.Float(words[2], -1, 1, &value))
      p.At(0, [index, value] { InjectJoyAxis(index, value); });
  } else if (words[0] == "button") {
    const bool down = words[2] == "down";
    if (!down && words[2] != "up") return p.Fail("expected down or up");
    if (words[1] == "start")
      p.At(0, [down] { InjectJoyStart(down); });
    else if (p.Int(words[1], 0, kJoyButtons - 1, &index))
      p.At(0, [index, down] { InjectJoyButton(index, down); });
  } else {
    p.Fail("expected axis or button");
  }
}

void ParseScreenshot(LineParser& p) {
  if (p.Args().empty()) return p.Fail("no file name");
  const std::string file = p.Args();
  // Only notes the name; the grab itself waits for TakePendingScreenshots.
  p.At(0, [file] { State().pendingScreenshots.push_back(file); });
}

void ParseQuit(LineParser& p) {
  if (!p.Args().empty()) p.Fail("quit takes no arguments");
  // The event hooks decide what a close means; nothing here ends the program or drops the commands
  // that follow.
  p.At(0, [] { internal::DispatchEvent(Event::WindowClose); });
}

struct Action {
  const char* name;
  void (*parse)(LineParser&);
};
// Names are matched exactly, case included. A new action needs a row here and a parse function
// that queues its work through At.
constexpr Action kActions[] = {
    {"down", ParseDown},   {"up", ParseUp},
    {"press", ParsePress}, {"type", ParseType},
    {"mouse", ParseMouse}, {"click", ParseClick},
    {"joy", ParseJoy},     {"screenshot", ParseScreenshot},
    {"quit", ParseQuit},
};

const Action* FindAction(const std::string& name) {
  for (const Action& a : kActions) {
    if (name == a.name) return &a;
  }
  return nullptr;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Trim(const std::string& s) {
  size_t begin = 0, end = s.size();
  while (begin < end && IsSpace(s[begin])) ++begin;
  while (end > begin && IsSpace(s[end - 1])) --end;
  return s.substr(begin, end - begin);
}

// Splits off the first word; the rest keeps its inner spaces.
std::string TakeWord(std::string& line) {
  size_t end = 0;
  while (end < line.size() && !IsSpace(line[end])) ++end;
  std::string word = line.substr(0, end);
  // Trimmed so that the next call starts right on a word: "100  type a  b" gives "100", then
  // "type", and leaves "a  b".
  line = Trim(line.substr(end));
  return word;
}

// "" or the problem of this line; appends the line's commands.
std::string ParseLine(std::string line, std::vector<Command>& out) {
  line = Trim(line);
  if (line.empty() || line[0] == '#') return "";
  const std::string time = TakeWord(line);
  char* end = nullptr;
  const double ms = std::strtod(time.c_str(), &end);
  // The time word cannot be empty, as the trimmed line is not. The negated test refuses NaN along
  // with negative times.
  if (*end != 0 || !(ms >= 0)) return "bad time '" + time + "'";
  const std::string name = TakeWord(line);
  if (name.empty()) return "missing command";
  const Action* action = FindAction(name);
  if (action == nullptr) return "unknown command '" + name + "'";
  LineParser parser(ms, line, out);
  action->parse(parser);
  return parser.error;
}

}  // namespace

std::string LoadScriptText(const std::string& text) {
  // Cleared before parsing because ParseJoy only sets it.
  State().usesJoystick = false;
  // Collected apart from the running script, so an error leaves the old commands and their
  // position as they were.
  std::vector<Command> commands;
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    const std::string error = ParseLine(line, commands);
    if (!error.empty()) return "script line " + std::to_string(number) + ": " + error;
  }
  // Releases are queued ahead of later lines: a press at 0 and a mouse move at 20 parse as 0,
  // 33.3, 20 and must run as 0, 20, 33.3. RunScript stops at the first command not yet due, so it
  // relies on this order.
  std::stable_sort(commands.begin(), commands.end(),
                   [](const Command& a, const Command& b) { return a.ms < b.ms; });
  ScriptState& s = State();
  s.commands = std::move(commands);
  s.next = 0;
  s.pendingScreenshots.clear();
  if (s.usesJoystick) AttachVirtualJoystick();
  return "";
}

std::string LoadScript(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::string why;
  if (!ReadAll(path, bytes, readlimit::kScript, &why))
    return "cannot read script " + path + ": " + why;
  return LoadScriptText(std::string(bytes.begin(), bytes.end()));
}

// Catches up on everything due, so after a long frame a press and its release may both run in one
// call.
void RunScript(double nowMs) {
  ScriptState& s = State();
  // The action runs from a copy: through the hooks it calls, it may load another script.
  while (s.next < s.commands.size() && s.commands[s.next].ms <= nowMs) {
    // `next` moves on before the action runs: a script loaded by the action sets it to 0, and
    // adding one afterwards would skip that script's first command.
    const auto run = s.commands[s.next++].run;
    run();
  }
}

void TakePendingScreenshots() {
  ScriptState& s = State();
  if (s.pendingScreenshots.empty()) return;
  const std::vector<std::string> files = std::move(s.pendingScreenshots);
  s.pendingScreenshots.clear();
  // One grab serves every file waiting, so they hold the same picture.
  const Pixmap shot = GrabBackBuffer(0, 0, kViewWidth, kViewHeight);
  for (const std::string& file : files) {
    // A failed write is reported and the remaining files are still tried.
    if (!SavePng(shot, file))
      std::fprintf(stderr, "script: cannot write screenshot %s\n", file.c_str());
  }
}

}  // namespace plat
