// The localised text table: every text the game shows, one line each, looked up by 1-based
// line number. Latin-1, lines ended by LF (a CR is dropped wherever it occurs).
#pragma once

#include <string>
#include <vector>

class LIBTextTable {
 public:
  // Loads the file through the embedded store / disk rule; a missing or empty file is fatal.
  static LIBTextTable* Load(const std::string& path);
  // The same without the fatal report: nullptr when the file is missing or empty.
  static LIBTextTable* LoadIfPresent(const std::string& path);
  static void Release(LIBTextTable* table);
  // The lines of a text, as Load splits them.
  static std::vector<std::string> SplitLines(const std::vector<unsigned char>& bytes);

  // Line `index` for 1 <= index <= line count, else "".
  std::string Get(int index) const;
  int LineCount() const { return static_cast<int>(lines_.size()); }
  // Takes every non-empty line of `other` in place of this table's (a translation over the
  // English table: what the translation leaves empty stays English).
  void Overlay(const LIBTextTable& other);

 private:
  std::vector<std::string> lines_;
};
