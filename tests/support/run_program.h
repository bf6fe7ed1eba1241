// Runs the real game binary headless in a working folder of the test's choosing, with a
// script and a trace, and hands back what it printed and how it ended.
#pragma once

#include <string>
#include <vector>

namespace qextest {

struct ProgramResult {
  int exitCode = -1;               // the exit status, or 128 + signal
  std::string output;              // stdout and stderr together
  std::vector<std::string> trace;  // the lines of the trace file
};

// Runs `command` through the shell in `dir` (stderr joined to stdout) and reads the trace file
// "trace.jsonl" it left there.
ProgramResult RunCommand(const std::string& dir, const std::string& command);

// The text quoted for the shell.
std::string Quote(const std::string& s);

// Runs QEX_BINARY --headless --seed 1 [--script script.txt] --trace trace.jsonl [extra...] in
// `dir` (the script text is written there first when not empty). When `withMusic` is set, a
// "music" link in `dir` points at the build's generated tracks.
ProgramResult RunGame(const std::string& dir, const std::string& script,
                      const std::vector<std::string>& extraArgs = {}, bool withMusic = true);
// The same with another program file and environment settings ("NAME=value ...") in front.
ProgramResult RunGameAs(const std::string& binary, const std::string& env, const std::string& dir,
                        const std::string& script, const std::vector<std::string>& extraArgs = {});

// The trace lines that contain `needle`.
std::vector<std::string> TraceLinesWith(const ProgramResult& r, const std::string& needle);

}  // namespace qextest
