// The objects of one family (scenery, enemies, waves, shots, pickups, particles), in creation
// order.
//
// A walk fetches the next entry before it handles the current one. An entry removed before the
// walk reaches it is skipped; an entry appended during the walk is reached in the same walk,
// unless it was appended while the walk stood at the last entry. Entries removed while a walk
// runs are only marked and leave the list when the outermost walk ends, so a removal never
// invalidates the walk's next entry and an object removed mid-walk stays valid until then.
//
// Entries are held by shared pointers: an object that keeps a reference to another of its
// family (a boss to its parts, a hut to its troop) holds a weak pointer and sees it expire.
#pragma once

#include <iterator>
#include <list>
#include <memory>
#include <utility>

template <typename T>
class GList {
 public:
  T* Append(const T& item) { return Append(std::make_shared<T>(item)); }
  template <typename U>
  U* Append(std::shared_ptr<U> item) {
    U* raw = item.get();
    if (raw == nullptr) return nullptr;
    entries_.push_back(Entry{std::move(item), false});
    return raw;
  }

  // Ignores an item that is not in the list (or already removed).
  void Remove(const T* item) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->item.get() != item || it->removed) continue;
      Drop(it);
      return;
    }
  }

  // The shared pointer of a listed item (empty when it is not listed or already removed).
  std::shared_ptr<T> Share(const T* item) const {
    for (const Entry& e : entries_) {
      if (e.item.get() == item && !e.removed) return e.item;
    }
    return nullptr;
  }

  // Calls handle(item) for every live item; handle returns true when the item ends, which
  // removes it.
  template <typename F>
  void Walk(F handle) {
    ++walking_;
    for (auto it = entries_.begin(); it != entries_.end();) {
      const auto next = std::next(it);
      if (!it->removed && handle(*it->item)) Drop(it);
      it = next;
    }
    if (--walking_ == 0 && marked_ > 0) Sweep();
  }

  // Calls look(item) for every live item, in order. Items may be removed meanwhile (they are
  // then skipped); the list keeps them until the look is over.
  template <typename F>
  void Each(F look) const {
    ++walking_;
    for (auto it = entries_.begin(); it != entries_.end();) {
      const auto next = std::next(it);
      if (!it->removed) look(*it->item);
      it = next;
    }
    if (--walking_ == 0 && marked_ > 0) const_cast<GList*>(this)->Sweep();
  }

  // The first live item for which test(item) is true, or nullptr.
  template <typename F>
  T* Find(F test) const {
    for (const Entry& e : entries_) {
      if (!e.removed && test(*e.item)) return e.item.get();
    }
    return nullptr;
  }

  void Clear() {
    entries_.clear();
    marked_ = 0;
  }
  int Count() const { return static_cast<int>(entries_.size()) - marked_; }
  bool Empty() const { return Count() == 0; }

 private:
  struct Entry {
    std::shared_ptr<T> item;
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
  mutable int walking_ = 0;
  int marked_ = 0;
};
