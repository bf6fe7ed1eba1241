#include "support/run_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qextest {

namespace {
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}
}  // namespace

ProgramResult RunGame(const std::string& dir, const std::string& script,
                      const std::vector<std::string>& extraArgs, bool withMusic) {
  namespace fs = std::filesystem;
  const fs::path d(dir);
  if (withMusic && !fs::exists(d / "music"))
    fs::create_directory_symlink(fs::path(QEX_BUILD_DIR) / "music", d / "music");
  std::string cmd =
      "cd " + Quote(dir) + " && " + Quote(QEX_BINARY) + " --headless --seed 1 --trace trace.jsonl";
  if (!script.empty()) {
    std::ofstream(d / "script.txt") << script;
    cmd += " --script script.txt";
  }
  for (const std::string& a : extraArgs) cmd += " " + Quote(a);
  cmd += " 2>&1";
  ProgramResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  const int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream trace(d / "trace.jsonl");
  for (std::string line; std::getline(trace, line);) r.trace.push_back(line);
  return r;
}

std::vector<std::string> TraceLinesWith(const ProgramResult& r, const std::string& needle) {
  std::vector<std::string> out;
  for (const std::string& l : r.trace)
    if (l.find(needle) != std::string::npos) out.push_back(l);
  return out;
}

}  // namespace qextest
