// The family list walk: removals during the walk, appends during the walk, and counts.
#include <gtest/gtest.h>

#include <vector>

#include "effects/particle.h"

namespace {

struct Item {
  int id;
};

GParticleList<Item> ListOf(std::initializer_list<int> ids, std::vector<Item*>* items = nullptr) {
  GParticleList<Item> list;
  for (int id : ids) {
    Item* item = list.Append(Item{id});
    if (items != nullptr) items->push_back(item);
  }
  return list;
}

std::vector<int> Ids(const GParticleList<Item>& list) {
  std::vector<int> ids;
  list.Each([&ids](const Item& item) { ids.push_back(item.id); });
  return ids;
}

// Removing an entry the walk has not reached yet (the next one, or one further on) skips it;
// removing the current one by the handler's answer or by Remove leaves the walk intact.
TEST(ParticleList, RemovalDuringTheWalkSkipsTheRemovedEntries) {
  std::vector<Item*> items;
  GParticleList<Item> list = ListOf({1, 2, 3, 4, 5}, &items);
  std::vector<int> visited;
  list.Walk([&](Item& item) {
    visited.push_back(item.id);
    if (item.id == 1) list.Remove(items[1]);  // the next entry
    if (item.id == 3) list.Remove(items[4]);  // one further on
    if (item.id == 4) list.Remove(&item);     // itself, through Remove
    return item.id == 3;                      // itself, through the answer
  });
  EXPECT_EQ(visited, (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(Ids(list), (std::vector<int>{1}));
  EXPECT_EQ(list.Count(), 1);
}

// An entry appended during the walk is reached in the same walk, except when it was appended
// while the walk stood at the last entry.
TEST(ParticleList, AppendedEntriesAreReachedUnlessAppendedAtTheLastEntry) {
  GParticleList<Item> list = ListOf({1, 2});
  std::vector<int> visited;
  list.Walk([&](Item& item) {
    visited.push_back(item.id);
    if (item.id == 1) list.Append(Item{10});   // reached: 2 is still ahead
    if (item.id == 10) list.Append(Item{11});  // not reached: 10 was the last entry
    return false;
  });
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 10}));
  EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 10, 11}));
}

TEST(ParticleList, RemoveOutsideAWalkAndOfUnknownEntries) {
  std::vector<Item*> items;
  GParticleList<Item> list = ListOf({1, 2, 3}, &items);
  list.Remove(items[1]);
  list.Remove(items[1]);  // already gone: nothing happens
  Item stranger{9};
  list.Remove(&stranger);
  EXPECT_EQ(Ids(list), (std::vector<int>{1, 3}));
  EXPECT_EQ(list.Count(), 2);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

}  // namespace
