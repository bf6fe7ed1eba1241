// QEX: the program's entry point.
#include <cstdio>

#include "app/level_dump.h"
#include "app/main_loop.h"
#include "app/options.h"
#include "app/replay.h"
#include "app/startup.h"
#include "engine/platform/audio.h"
#include "engine/platform/system.h"
#include "game/autopilot.h"
#include "game/autopilot_human.h"
#include "services/trace.h"
#include "world/level.h"

// Settles the whole command line before StartUp runs: a bad option, file, tape or replay ends the
// program with 2, while a failure in StartUp itself ends it with 1.
int main(int argc, char** argv) {
  QexOptions options;
  const std::string error = ParseOptions(argc, argv, options);
  if (!error.empty()) {
    // One line for what was wrong, and where the whole story is.
    std::fprintf(stderr, "qex: %s\nTry 'qex --help'\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(Usage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%s\n", kVersion);
    return 0;
  }
  const std::string fileError = CheckOptionFiles(options);
  if (!fileError.empty()) {
    std::fprintf(stderr, "qex: %s\n", fileError.c_str());
    return 2;
  }
  // Compiling a level needs neither the autopilot nor a replay nor the platform, so it ends here
  // before they are set up.
  if (!options.compileSource.empty())
    return GLevel::CompileFile(options.compileSource, options.compileOutput);

  GAutopilot::on = options.autopilot;
  GAutopilotHuman::on = options.autopilotHuman;
  GAutopilotHuman::Seed(options.seed);
  // Level 0 means that --level was not given, as ParseOptions accepts no number below 1.
  GAutopilot::wholeGame = options.level == 0;
  const std::string tapeError = GReplay::LoadTapes(options.tapes);
  if (!tapeError.empty()) {
    std::fprintf(stderr, "qex: %s\n", tapeError.c_str());
    return 2;
  }
  // Setup may put the replay's seed and level into options, and headless for --verify, so it has
  // to run before StartUp reads them.
  const std::string replayError = GReplay::Setup(options);
  if (!replayError.empty()) {
    std::fprintf(stderr, "qex: %s\n", replayError.c_str());
    return 2;
  }
  if (options.dumpLevel > 0) {
    // A copy, so that the dump starts headless whatever the command line asked for.
    QexOptions quiet = options;
    quiet.headless = true;
    const std::string startError = StartUp(quiet);
    if (!startError.empty()) {
      std::fprintf(stderr, "qex: %s\n", startError.c_str());
      return 1;
    }
    plat::Exit(DumpLevel(options.dumpLevel, options.dumpOutput));
  }
  if (!options.trace.empty() && !GTrace::Open(options.trace)) return 2;
  const std::string startError = StartUp(options);
  if (!startError.empty()) {
    std::fprintf(stderr, "qex: %s\n", startError.c_str());
    return 1;
  }
  // A window closed during the start is a normal end, and the main loop is skipped.
  const int code = ClosedDuringStartUp() ? 0 : RunMainLoop(options);
  // A trace that could not be written whole is a failed run, whatever else went well.
  const int traceCode = GTrace::Close() ? 0 : 1;
  if (!plat::EndMixCapture()) {
    std::fprintf(stderr, "qex: cannot write the mix file %s\n", options.mix.c_str());
    plat::Exit(1);
  }
  // The first code that is not 0 wins: the main loop's, then the replay's, then the trace's.
  plat::Exit(code != 0 ? code : GReplay::ExitCode() != 0 ? GReplay::ExitCode() : traceCode);
}
