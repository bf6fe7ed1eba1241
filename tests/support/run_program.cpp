/*
 * Turns a test's request into one shell command line, runs it in the test's folder and collects
 * what it leaves. RunGame adds the music link and hands over to RunGameAs, which writes the script
 * and builds the arguments; RunCommand does the running.
 */
#include "support/run_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qextest {

std::string Quote(const std::string& s) {
  std::string q = "'";
  // Nothing can be escaped inside single quotes, so each quote closes the string, adds an escaped
  // one and reopens it: a'b becomes 'a'\''b'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

ProgramResult RunCommand(const std::string& dir, const std::string& command) {
  ProgramResult r;
  const std::string cmd = "cd " + Quote(dir) + " && " + command + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  const int status = pclose(p);
  // A process ended by signal 11 gives 139; when popen fails, exitCode keeps its -1.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream trace(std::filesystem::path(dir) / "trace.jsonl");
  for (std::string line; std::getline(trace, line);) r.trace.push_back(line);
  return r;
}

ProgramResult RunGameAs(const std::string& binary, const std::string& env, const std::string& dir,
                        const std::string& script, const std::vector<std::string>& extraArgs) {
  std::string cmd = env + " " + Quote(binary) + " --headless --seed 1 --trace trace.jsonl";
  if (!script.empty()) {
    // The temporary stream closes at the end of this statement, so the script is complete before
    // the game starts.
    std::ofstream(std::filesystem::path(dir) / "script.txt") << script;
    cmd += " --script script.txt";
  }
  for (const std::string& a : extraArgs) cmd += " " + Quote(a);
  return RunCommand(dir, cmd);
}

ProgramResult RunGame(const std::string& dir, const std::string& script,
                      const std::vector<std::string>& extraArgs, bool withMusic) {
  namespace fs = std::filesystem;
  const fs::path d(dir);
  // A second run in the same folder finds the link, and creating it again would throw.
  if (withMusic && !fs::exists(d / "music"))
    fs::create_directory_symlink(fs::path(QEX_BUILD_DIR) / "music", d / "music");
  return RunGameAs(QEX_BINARY, "", dir, script, extraArgs);
}

std::vector<std::string> TraceLinesWith(const ProgramResult& r, const std::string& needle) {
  std::vector<std::string> out;
  for (const std::string& l : r.trace)
    if (l.find(needle) != std::string::npos) out.push_back(l);
  return out;
}

}  // namespace qextest
