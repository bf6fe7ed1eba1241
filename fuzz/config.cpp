// config.dat on any bytes: every value read is one the game can use, and the file written back
// reads back to itself.
#include "services/config.h"

#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "services/ginput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GConfig::Defaults();
  GConfig::Parse(qexfuzz::Bytes(data, size));
  for (int s : {GConfig::musicOn, GConfig::difficultyEasy, GConfig::cheatOn})
    if (s != 0 && s != 1) std::abort();
  if (GConfig::displayDepth != 16 && GConfig::displayDepth != 32) std::abort();
  if (GInput::controlMethod < 0 || GInput::controlMethod >= GInput::kMethodCount) std::abort();
  const std::vector<unsigned char> written = GConfig::Serialize();
  GConfig::Defaults();
  GConfig::Parse(written);
  if (GConfig::Serialize() != written) std::abort();
  return 0;
}
