// settings.ini on any text: every setting stays in its range, and the file written back reads
// back to itself.
#include "services/settings.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GSettings::Defaults();
  GSettings::Parse(std::string(reinterpret_cast<const char*>(data), size));
  for (int v : {GSettings::musicVolume, GSettings::effectsVolume})
    if (v < 0 || v > GSettings::kMaxVolume) std::abort();
  for (int f : {GSettings::fullscreen, GSettings::vsync})
    if (f != 0 && f != 1) std::abort();
  const std::string written = GSettings::Serialize();
  GSettings::Defaults();
  GSettings::Parse(written);
  if (GSettings::Serialize() != written) std::abort();
  return 0;
}
