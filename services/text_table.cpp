/*
 * Turns a text file into numbered lines. Loading reads the bytes, splits them and returns a heap
 * table that the caller gives back through Release. Overlay then changes a loaded table in place.
 */
#include "services/text_table.h"

#include "engine/error.h"
#include "engine/path.h"
#include "engine/platform/store.h"

std::vector<std::string> LIBTextTable::SplitLines(const std::vector<unsigned char>& bytes) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;  // a line has started and not been ended
  for (unsigned char c : bytes) {
    if (c == '\r') continue;
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
      open = false;
      continue;
    }
    line.push_back(static_cast<char>(c));
    open = true;
  }
  // "a\nb" gives two lines and "a\n" only one, while "a\n\n" keeps its empty second line so later
  // numbers don't shift.
  if (open) lines.push_back(line);  // a last line without terminator still counts
  return lines;
}

LIBTextTable* LIBTextTable::LoadIfPresent(const std::string& path) {
  auto* table = new LIBTextTable;
  std::vector<unsigned char> bytes;
  if (LIBPath::Exists(path) && plat::ReadAll(LIBPath::Resolve(path), bytes, plat::readlimit::kText))
    table->lines_ = SplitLines(bytes);
  // A failed read and an empty file both end up here with no lines.
  if (table->lines_.empty()) {
    delete table;
    return nullptr;
  }
  return table;
}

LIBTextTable* LIBTextTable::Load(const std::string& path) {
  LIBTextTable* table = LoadIfPresent(path);
  if (!table) LIBError::Report("Failed to load file:\n" + path, "");
  return table;
}

void LIBTextTable::Overlay(const LIBTextTable& other) {
  // A longer table adds its extra lines; a shorter one leaves the tail untouched.
  if (other.lines_.size() > lines_.size()) lines_.resize(other.lines_.size());
  for (size_t i = 0; i < other.lines_.size(); ++i)
    if (!other.lines_[i].empty()) lines_[i] = other.lines_[i];
}

void LIBTextTable::Release(LIBTextTable* table) { delete table; }

std::string LIBTextTable::Get(int index) const {
  if (index < 1 || index > LineCount()) return "";
  return lines_[index - 1];
}
