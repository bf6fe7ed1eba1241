/*
 * Reduces a path to its plain form and probes disk and store with that, so an already resolved
 * path can be passed in again and gets the same lookup.
 */
#include "engine/path.h"

#include "engine/error.h"
#include "engine/platform/store.h"

namespace {

const std::string kStorePrefix = "incbin::";

bool OnDisk(const std::string& plain) { return plat::FileType(plain) != plat::FileKind::None; }

bool InStore(const std::string& plain) { return plat::OpenStream(kStorePrefix + plain) != nullptr; }

}  // namespace

std::string LIBPath::Normalise(const std::string& path) {
  std::string p = path;
  for (char& c : p) {
    if (c == '\\') c = '/';
  }
  // The search resumes where the erase happened, so repeated prefixes all go:
  // "incbin::incbin::a.png" becomes "a.png".
  for (size_t at = p.find(kStorePrefix); at != std::string::npos; at = p.find(kStorePrefix, at))
    p.erase(at, kStorePrefix.size());
  return p;
}

int LIBPath::Exists(const std::string& path) {
  const std::string plain = Normalise(path);
  return OnDisk(plain) || InStore(plain) ? 1 : 0;
}

std::string LIBPath::Resolve(const std::string& path) {
  const std::string plain = Normalise(path);
  if (OnDisk(plain)) return plain;
  if (InStore(plain)) return kStorePrefix + plain;
  LIBError::Report("Failed to load file:\n" + plain, "");
}
