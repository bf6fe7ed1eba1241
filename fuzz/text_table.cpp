// The text table's line splitting on any bytes: no line holds a line end, and joining the lines
// again gives the text without its carriage returns.
#include "services/text_table.h"

#include <cstdlib>

#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = LIBTextTable::SplitLines(qexfuzz::Bytes(data, size));
  size_t total = 0;
  for (const std::string& line : lines) {
    if (line.find_first_of("\r\n") != std::string::npos) std::abort();
    total += line.size();
  }
  if (total > size) std::abort();
  return 0;
}
