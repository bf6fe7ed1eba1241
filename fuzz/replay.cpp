// The replay reader on any bytes: a replay it takes is within its limits and written back reads
// back to the same bytes.
#include "app/replay.h"

#include <cstdlib>

#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GReplayFile replay;
  if (!GReplayFile::Parse(std::vector<uint8_t>(data, data + size), replay).empty()) return 0;
  if (replay.ticks.size() > GReplayFile::kMaxTicks) std::abort();
  for (const std::string& part : replay.parts)
    if (part.size() > GReplayFile::kMaxNameLength) std::abort();
  const std::vector<uint8_t> written = replay.Serialize();
  GReplayFile again;
  if (!GReplayFile::Parse(written, again).empty() || again.Serialize() != written) std::abort();
  return 0;
}
