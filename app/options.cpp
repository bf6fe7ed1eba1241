/*
 * Turns the command line into a QexOptions and refuses a run that cannot work. ParseOptions walks
 * the arguments once, checks each value as it meets it, and hands the result to CheckCombination
 * for options that contradict each other. CheckOptionFiles is a second step on the filled options,
 * because it has to look at the disk: it compares the files a run writes with those it reads and
 * with one another. Errors travel as text, and an empty string means that all is well.
 */
#include "app/options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "engine/platform/store.h"
#include "services/level_count.h"

namespace {

// The --help text; LAST stands for the number of the last level.
const char* const kUsageText =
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
    "  --mix FILE              with --headless: write what the mixer plays to the WAV FILE\n"
    "  --level N               skip the front end and play level N (1-LAST)\n"
    "  --record FILE           record every game into the replay FILE (the last one wins)\n"
    "  --replay FILE           play the replay FILE back (with --headless: as fast as possible)\n"
    "  --verify                with --replay: run the logic only and check every checksum;\n"
    "                          exit 1 naming the first tick and part of the state that differ\n"
    "  --autopilot             the game plays itself (shooter levels): it fires, dodges and\n"
    "                          aims, and ends the program once the level is complete, the\n"
    "                          game is over or the view waited at the level's top; with\n"
    "                          --level N and --record FILE it makes a level's proving replay;\n"
    "                          from the title it plays on from level to level to the end\n"
    "  --autopilot-human       as --autopilot, flown as a good first-time player would: it\n"
    "                          sees a quarter of a second late, aims and dodges with an\n"
    "                          error drawn from --seed, and taps the fire button\n"
    "  --tapes DIR             with --autopilot: a lander or walker level N is played with\n"
    "                          the controls of DIR/levelN.qrp, tick for tick from its start\n"
    "  --compile-level SRC OUT compile a level text file to its record file\n"
    "  --dump-level N OUT      write level N's objects, solid pixels and pictures as JSON\n"
    "                          to OUT (for the developer tools that plan and report a\n"
    "                          level's route)\n"
    "  --version               show the version\n"
    "  --help                  show this text\n";

}  // namespace

// Works on a copy of the text and replaces just the first LAST. The mark has to stay in
// kUsageText: without it find returns npos and replace throws std::out_of_range.
std::string Usage() {
  std::string text = kUsageText;
  const std::string mark = "LAST";
  text.replace(text.find(mark), mark.size(), std::to_string(kLastLevel));
  return text;
}

// QEX_VERSION has to be a string literal, since the compiler joins it to the text before it.
const char* const kVersion = "qex " QEX_VERSION;

namespace {

// Accepts a decimal number from lo to hi, both ends included, that fills the whole text: "12"
// passes, "12x" fails because end stops at the x. On failure out keeps its old value.
bool ParseNumber(const char* text, long long lo, long long hi, long long& out) {
  // Null is what ParseOptions passes for a missing value. Empty text needs its own test, because
  // strtoll would read it as 0 and leave end at the terminator.
  if (!text || !*text) return false;
  char* end = nullptr;
  // strtoll does not clear errno on success, so a leftover ERANGE would refuse a good number.
  errno = 0;
  const long long v = std::strtoll(text, &end, 10);
  // strtoll clamps a number past its range to the nearest end and says so in errno.
  if (*end != '\0' || errno == ERANGE || v < lo || v > hi) return false;
  out = v;
  return true;
}

// The options that take a file name.
struct FileOption {
  const char* name;
  // A pointer to member lets one branch of ParseOptions fill whichever field the option names.
  std::string QexOptions::*field;
};
const FileOption kFileOptions[] = {
    {"--script", &QexOptions::script}, {"--trace", &QexOptions::trace},
    {"--record", &QexOptions::record}, {"--replay", &QexOptions::replay},
    {"--tapes", &QexOptions::tapes},   {"--mix", &QexOptions::mix}};

// Null tells ParseOptions to go on to its next branches; otherwise the pointer leads into the
// static table and stays valid.
const FileOption* FindFileOption(const std::string& name) {
  for (const FileOption& o : kFileOptions)
    if (name == o.name) return &o;
  return nullptr;
}

// The options that make no sense together.
std::string CheckCombination(const QexOptions& o) {
  if (o.verify && o.replay.empty()) return "--verify needs --replay FILE";
  if (!o.replay.empty() && !o.record.empty()) return "--record and --replay exclude each other";
  if (!o.replay.empty() && o.level != 0) return "--replay starts at the replay's own level";
  // This covers --autopilot-human too, as ParseOptions sets autopilot for both.
  if (!o.replay.empty() && o.autopilot) return "--autopilot and --replay exclude each other";
  if (!o.tapes.empty() && !o.autopilot) return "--tapes needs --autopilot";
  // GReplay::Setup turns headless on for --verify only after this check, so --verify with --mix
  // still needs --headless written out.
  if (!o.mix.empty() && !o.headless) return "--mix needs --headless";
  return "";
}

}  // namespace

// Fills out as it goes, so after an error it holds the options read up to there. Where a value is
// given twice, the later one stays.
std::string ParseOptions(int argc, const char* const* argv, QexOptions& out) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // The k-th argument after the current one, or null past the end of the list.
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
      // The upper bound is the largest long long, so the cast to unsigned below never meets a
      // negative number.
      if (!ParseNumber(value(1), 0, 0x7FFFFFFFFFFFFFFFLL, n))
        return "--seed needs a number from 0 to 9223372036854775807";
      out.seeded = true;
      out.seed = static_cast<unsigned long long>(n);
      ++i;
    } else if (const FileOption* file = FindFileOption(a)) {
      // An empty name is refused because an empty field means that the option was not given.
      if (!value(1) || !*value(1)) return a + " needs a file name";
      out.*file->field = value(1);
      ++i;
    } else if (a == "--verify") {
      out.verify = true;
    } else if (a == "--autopilot" || a == "--autopilot-human") {
      out.autopilot = true;
      // The or keeps the human style when a plain --autopilot follows --autopilot-human.
      out.autopilotHuman = out.autopilotHuman || a == "--autopilot-human";
    } else if (a == "--level") {
      if (!ParseNumber(value(1), 1, kLastLevel, n))
        return "--level needs a level number from 1 to " + std::to_string(kLastLevel);
      out.level = static_cast<int>(n);
      ++i;
    } else if (a == "--compile-level") {
      if (!value(1) || !value(2) || !*value(1) || !*value(2))
        return "--compile-level needs SRC and OUT";
      out.compileSource = value(1);
      out.compileOutput = value(2);
      i += 2;
    } else if (a == "--dump-level") {
      if (!ParseNumber(value(1), 1, kLastLevel, n) || !value(2) || !*value(2))
        return "--dump-level needs a level number from 1 to " + std::to_string(kLastLevel) +
               " and OUT";
      out.dumpLevel = static_cast<int>(n);
      out.dumpOutput = value(2);
      // Steps over the two values, which the loop would otherwise read as options.
      i += 2;
    } else {
      return "unknown option: " + a;
    }
  }
  // Checked after the loop, so the order of the options on the command line does not matter.
  return CheckCombination(out);
}

namespace {

struct NamedFile {
  const char* option;
  std::string path;
};

// The files this run reads: the script, the replay and the tapes that exist. (The level
// compiler checks its own output against its source.)
std::vector<NamedFile> Inputs(const QexOptions& o) {
  std::vector<NamedFile> in = {{"--script", o.script}, {"--replay", o.replay}};
  if (!o.tapes.empty()) {
    // Lists a name for every level without looking whether the tape is there. The names have to
    // match those GReplay::LoadTapes builds, or an output could overwrite a tape unnoticed.
    for (int level = 1; level <= kLastLevel; ++level)
      in.push_back({"--tapes", o.tapes + "/level" + std::to_string(level) + ".qrp"});
  }
  return in;
}

}  // namespace

// Stops at the first trouble. The output of --compile-level is not among the files checked here.
std::string CheckOptionFiles(const QexOptions& o) {
  const NamedFile outputs[] = {{"--trace", o.trace},
                               {"--record", o.record},
                               {"--mix", o.mix},
                               {"--dump-level", o.dumpOutput}};
  for (const NamedFile& out : outputs) {
    if (out.path.empty()) continue;
    const std::string refused = plat::CheckWritable(out.path);
    if (!refused.empty()) return "cannot write " + out.path + " (" + out.option + "): " + refused;
    for (const NamedFile& in : Inputs(o)) {
      if (plat::SameFile(out.path, in.path))
        return std::string(out.option) + " " + out.path + " is the file of " + in.option +
               ", which this run reads: it would be overwritten";
    }
  }
  for (size_t i = 0; i < std::size(outputs); ++i) {
    // Starting at i + 1 compares each pair once: four outputs make six pairs.
    for (size_t j = i + 1; j < std::size(outputs); ++j) {
      const std::string& a = outputs[i].path;
      const std::string& b = outputs[j].path;
      // Equal names are caught by the plain comparison, so two outputs given the same new file are
      // refused before it exists.
      if (!a.empty() && (a == b || plat::SameFile(a, b)))
        return std::string(outputs[i].option) + " and " + outputs[j].option + " name one file";
    }
  }
  return "";
}
