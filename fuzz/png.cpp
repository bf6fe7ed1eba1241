// Picture decoding as a disk override meets it, on any bytes: a picture that decodes has the
// pixels its size says.
#include <cstdlib>

#include "engine/platform/video.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plat::Pixmap pm;
  if (!plat::DecodePng(data, size, pm)) return 0;
  if (pm.width <= 0 || pm.height <= 0 ||
      pm.rgba.size() != static_cast<size_t>(pm.width) * pm.height * 4)
    std::abort();
  return 0;
}
