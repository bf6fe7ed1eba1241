// Helpers for the front-end tests that run the real program headless: script lines, the
// screens a run went through, the settings it saved and small level files on disk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/config.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "world/level.h"

namespace frontendtest {

// Script times (ms of the program's virtual clock): the splash and the first caption are over
// and the title menu is running by kTitle.
constexpr int kTitle = 3500;
// A screen that ends fades out for half a second; the next one is running after kNext.
constexpr int kNext = 1000;

inline std::string At(int ms, const std::string& action) {
  return std::to_string(ms) + " " + action + "\n";
}

// The screens in the order the run showed them ("title", "levelselect", ...).
inline std::vector<std::string> Screens(const qextest::ProgramResult& r) {
  const std::string prefix = "{\"screen\":\"";
  std::vector<std::string> out;
  for (const std::string& line : r.trace) {
    if (line.compare(0, prefix.size(), prefix) == 0)
      out.push_back(line.substr(prefix.size(), line.find('"', prefix.size()) - prefix.size()));
  }
  return out;
}

// The screens without the captions between them.
inline std::vector<std::string> ScreensWithoutCaptions(const qextest::ProgramResult& r) {
  std::vector<std::string> out;
  for (const std::string& s : Screens(r))
    if (s != "caption") out.push_back(s);
  return out;
}

// Reads the config.dat the run left in `dir` into GConfig (defaults for what it lacks);
// false when there is none.
inline bool LoadSavedConfig(const std::string& dir) {
  const std::vector<unsigned char> bytes = TempWorkDir::Read(dir + "/" + GConfig::kFileName);
  GConfig::Defaults();
  if (bytes.empty()) return false;
  GConfig::Parse(bytes);
  return true;
}

// Writes the current GConfig settings as the config.dat of `dir`.
inline void SaveConfigTo(const std::string& dir) {
  TempWorkDir::Write(dir + "/" + GConfig::kFileName, GConfig::Serialize());
}

// A record file for level `number` on disk, which the game prefers to its own.
inline void WriteLevel(const std::string& dir, int number, const std::string& text) {
  std::vector<unsigned char> bytes;
  for (const int32_t v : GLevel::CompileText(text)) {
    for (int s = 0; s < 32; s += 8)
      bytes.push_back(static_cast<unsigned char>(static_cast<uint32_t>(v) >> s));
  }
  TempWorkDir::Write(dir + "/" + GLevel::RecordPath(number), bytes);
}

// A small shooter level.
inline std::string ShortLevel() {
  return "level, shooter, 640, 1200\n"
         "sky, 3\n"
         "stars, 20, 0, 999999\n"
         "player, 320, 1300\n"
         "layer, cloud1, 100, 100, 100, -150\n";
}

// The value of an integer key in a trace line, or -1.
inline int TraceInt(const std::string& line, const std::string& key) {
  const std::string needle = "\"" + key + "\":";
  const size_t at = line.find(needle);
  if (at == std::string::npos) return -1;
  return std::stoi(line.substr(at + needle.size()));
}

}  // namespace frontendtest
