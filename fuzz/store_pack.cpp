// The embedded store's pack reader on any bytes: a pack it takes has entries that lie inside it,
// and every entry reads to its end through a stream.
#include <cstdlib>

#include "engine/platform/store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!plat::StoreRegister(data, size)) return 0;
  for (const std::string& name : plat::StoreNames()) {
    const plat::StoreEntry* entry = plat::StoreFind(name);
    if (!entry || entry->data < data || entry->data + entry->size > data + size) std::abort();
    std::vector<uint8_t> bytes;
    if (!plat::ReadAll("incbin::" + name, bytes, INT64_MAX) || bytes.size() != entry->size)
      std::abort();
  }
  // An empty pack in place of this one: no entry points into the input once it is gone.
  static const uint8_t kEmpty[12] = {'Q', 'E', 'X', 'P', 'A', 'C', 'K', '1', 0, 0, 0, 0};
  plat::StoreRegister(kEmpty, sizeof kEmpty);
  return 0;
}
