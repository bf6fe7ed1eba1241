// Where the data of a path comes from: a file or folder on disk (relative to the working
// directory) wins over the entry of the same name in the embedded store.
#pragma once

#include <string>

class LIBPath {
 public:
  // 1 when the path can be read from disk or from the store, else 0. Never reports.
  static int Exists(const std::string& path);
  // The path to hand to the loaders: the plain path for disk data, "incbin::" + path for
  // store data. Data that exists nowhere is the fatal "Failed to load file:" report.
  static std::string Resolve(const std::string& path);
  // Backslashes become slashes and every "incbin::" goes: the plain relative path.
  static std::string Normalise(const std::string& path);
};
