// The state of a running game as a few 64-bit hashes, one per part (the level, the camera, the
// player, each object family, the random generator). Two runs that hash alike at a tick are
// taken to be in the same state; the first part that differs says where they went apart.
// Floats are hashed by their bits, lists in their order, so nothing is hidden by rounding.
#pragma once

#include <cstdint>
#include <vector>

// FNV-1a over the bytes of the values added, in the order they are added.
class GStateHash {
 public:
  GStateHash& Add(uint64_t v);
  GStateHash& Add(int v) { return Add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
  GStateHash& Add(float v);
  template <typename... T>
  GStateHash& AddAll(const T&... values) {
    (Add(values), ...);
    return *this;
  }
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ULL;
};

struct GStatePart {
  const char* name;
  uint64_t (*hash)();
};

class GGameState {
 public:
  static constexpr int kMaxParts = 32;

  // "level", "camera", "player", "enemies", "shots", "pickups", "scenery", "waves", "random".
  static const std::vector<GStatePart>& Parts();
  // Every part's hash now, in the order of Parts().
  static std::vector<uint64_t> Hashes();
};
