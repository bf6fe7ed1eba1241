// What the particle families (explosions, debris, smoke) share: the object list with the walk
// rules every family of the game follows, the draw constants, and the interpolated screen point
// of a moving particle.
#pragma once

#include <cmath>
#include <iterator>
#include <list>

#include "engine/timer.h"
#include "world/camera.h"

namespace fx {

constexpr int kImageFlagsFiltered = 2;
constexpr int kImageFlagsSprite = 6;  // filtered and mipmapped

inline float CosDegrees(float degrees) {
  return static_cast<float>(std::cos(degrees * 3.14159265358979323846 / 180));
}
inline float SinDegrees(float degrees) {
  return static_cast<float>(std::sin(degrees * 3.14159265358979323846 / 180));
}

// Where a particle that moved by (vx, vy) in its last tick is drawn this frame: its position
// moved back along its velocity by the part of the tick not yet shown, then through the camera.
inline void ScreenPoint(float x, float y, float vx, float vy, float& sx, float& sy) {
  const float lag = 1 - GTimer::tween;
  sx = x - vx * lag;
  sy = y - vy * lag;
  GCamera::ToScreen(sx, sy);
}

}  // namespace fx

// The objects of one family, in creation order.
//
// A walk fetches the next entry before it handles the current one. An entry removed before the
// walk reaches it is skipped; an entry appended during the walk is reached in the same walk,
// unless it was appended while the walk stood at the last entry. Entries removed while a walk
// runs are only marked and leave the list when the walk ends, so a removal never invalidates
// the walk's next entry.
template <typename T>
class GParticleList {
 public:
  T* Append(const T& item) {
    entries_.push_back(Entry{item, false});
    return &entries_.back().item;
  }

  // Ignores an item that is not in the list (or already removed).
  void Remove(const T* item) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (&it->item != item || it->removed) continue;
      Drop(it);
      return;
    }
  }

  // Calls handle(item) for every live item; handle returns true when the item ends, which
  // removes it.
  template <typename F>
  void Walk(F handle) {
    ++walking_;
    for (auto it = entries_.begin(); it != entries_.end();) {
      const auto next = std::next(it);
      if (!it->removed && handle(it->item)) Drop(it);
      it = next;
    }
    if (--walking_ == 0 && marked_ > 0) Sweep();
  }

  // Calls look(item) for every live item, without changing the list.
  template <typename F>
  void Each(F look) const {
    for (const Entry& e : entries_) {
      if (!e.removed) look(e.item);
    }
  }

  void Clear() {
    entries_.clear();
    marked_ = 0;
  }
  int Count() const { return static_cast<int>(entries_.size()) - marked_; }

 private:
  struct Entry {
    T item;
    bool removed;
  };
  using Iterator = typename std::list<Entry>::iterator;

  void Drop(Iterator it) {
    if (walking_ == 0) {
      entries_.erase(it);
      return;
    }
    it->removed = true;
    ++marked_;
  }
  void Sweep() {
    entries_.remove_if([](const Entry& e) { return e.removed; });
    marked_ = 0;
  }

  std::list<Entry> entries_;
  int walking_ = 0;
  int marked_ = 0;
};
