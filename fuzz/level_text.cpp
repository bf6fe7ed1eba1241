// The level compiler on any text: it compiles it or ends with its fatal report (an unknown
// keyword); compiling twice gives the same records.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "world/level.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  qexfuzz::Run([&] {
    if (GLevel::CompileText(text) != GLevel::CompileText(text)) std::abort();
  });
  return 0;
}
