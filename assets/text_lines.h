// The text tables as the generator writes them: numbered Latin-1 lines, each ended by CR LF,
// kTextLines of them; a line no entry names is empty.
#pragma once

#include <cstdint>
#include <vector>

namespace gen {

constexpr int kTextLines = 200;

struct TextLine {
  int line;          // 1 to kTextLines
  const char* text;  // Latin-1
};

std::vector<uint8_t> TextTableBytes(const std::vector<TextLine>& lines);

}  // namespace gen
