// The level record loader on any bytes, with every command handled by a handler that only looks
// at what the loader hands over, and the placement offsets applied on the way.
#include "engine/platform/store.h"
#include "fuzz/fuzz_support.h"
#include "world/level.h"

namespace {

volatile unsigned gSink = 0;

void Look(const GLevelCall& call) {
  for (int a : call.args) gSink += static_cast<unsigned>(a);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool installed = [] {
    for (int c = 0; c < kLevelCommandCount; ++c) GLevel::SetHandler(c, Look);
    return true;
  }();
  (void)installed;
  GLevel::state.offsetX = GLevel::state.offsetY = 0;
  const auto stream = plat::OpenMemory(data, size);
  qexfuzz::Run([&] { GLevel::RunRecords(*stream); });
  return 0;
}
