// The program's command line.
#pragma once

#include <string>

struct QexOptions {
  bool help = false;
  bool version = false;
  bool windowed = false;
  bool windowChosen = false;  // --windowed or --fullscreen given: settings.ini does not choose
  bool headless = false;
  bool noVsync = false;  // this run presents without waiting for the vertical blank
  bool seeded = false;
  unsigned long long seed = 0;
  std::string script;
  std::string trace;
  std::string mix;              // with headless: the WAV file the mixer's output is written to
  int level = 0;                // > 0: play this level straight away
  std::string record;           // record every game into this replay file
  std::string replay;           // play this replay back
  bool verify = false;          // with replay: check it, logic only
  bool autopilot = false;       // the game plays itself
  bool autopilotHuman = false;  // ... as a first-time player would
  std::string tapes;            // with autopilot: a folder of level replays to play again
  std::string compileSource, compileOutput;
  int dumpLevel = 0;  // > 0: write this level's dump to dumpOutput and end
  std::string dumpOutput;
};

// Fills `out` from the arguments; returns "" or a message naming the bad argument.
std::string ParseOptions(int argc, const char* const* argv, QexOptions& out);
// After ParseOptions: "" or why the files named cannot be used. An output (--trace, --record,
// --mix) must be a new or a regular file in a folder that exists, never a file this run reads
// and never another output.
std::string CheckOptionFiles(const QexOptions& o);
// The --help text.
std::string Usage();
extern const char* const kVersion;  // "qex " and the version number
