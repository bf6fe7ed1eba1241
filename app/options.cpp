#include "app/options.h"

#include <cstdlib>
#include <cstring>

const char* const kUsage =
    "usage: qex [options]\n"
    "  --windowed              play in a resizable window\n"
    "  --fullscreen            play full screen, the picture scaled to fit (the default,\n"
    "                          until F11 or Alt+Enter chooses a window)\n"
    "  --no-vsync              present frames without waiting for the vertical blank\n"
    "  --headless              no window and no sound device; a virtual clock advances\n"
    "                          1000/60 ms at every frame\n"
    "  --seed N                seed the random generator with N instead of the clock\n"
    "  --script FILE           scripted input: \"<ms> <action> ...\" a line (down KEY, up KEY,\n"
    "                          press KEY, type TEXT, mouse X Y, click left|right,\n"
    "                          joy axis N V, joy button N|start down|up, screenshot FILE,\n"
    "                          quit)\n"
    "  --trace FILE            write JSON Lines: each screen start and each tick of a level\n"
    "  --level N               skip the front end and play level N (1-13)\n"
    "  --compile-level SRC OUT compile a level text file to its record file\n"
    "  --version               show the version\n"
    "  --help                  show this text\n";

const char* const kVersion = "qex " QEX_VERSION;

namespace {

bool ParseNumber(const char* text, long long lo, long long hi, long long& out) {
  if (!text || !*text) return false;
  char* end = nullptr;
  const long long v = std::strtoll(text, &end, 10);
  if (*end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

}  // namespace

std::string ParseOptions(int argc, const char* const* argv, QexOptions& out) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](int k) -> const char* { return i + k < argc ? argv[i + k] : nullptr; };
    long long n = 0;
    if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--version") {
      out.version = true;
    } else if (a == "--windowed" || a == "--fullscreen") {
      out.windowed = a == "--windowed";
      out.windowChosen = true;
    } else if (a == "--headless") {
      out.headless = true;
    } else if (a == "--no-vsync") {
      out.noVsync = true;
    } else if (a == "--seed") {
      if (!ParseNumber(value(1), 0, 0x7FFFFFFFFFFFFFFFLL, n)) return "--seed needs a number";
      out.seeded = true;
      out.seed = static_cast<unsigned long long>(n);
      ++i;
    } else if (a == "--script" || a == "--trace") {
      if (!value(1)) return a + " needs a file name";
      (a == "--script" ? out.script : out.trace) = value(1);
      ++i;
    } else if (a == "--level") {
      if (!ParseNumber(value(1), 1, 13, n)) return "--level needs a level number from 1 to 13";
      out.level = static_cast<int>(n);
      ++i;
    } else if (a == "--compile-level") {
      if (!value(1) || !value(2)) return "--compile-level needs SRC and OUT";
      out.compileSource = value(1);
      out.compileOutput = value(2);
      i += 2;
    } else {
      return "unknown option: " + a;
    }
  }
  return "";
}
