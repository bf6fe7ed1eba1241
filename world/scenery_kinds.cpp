// The scenery kind table: one row per kind number, filled from the list of built kinds.
#include <array>

#include "world/level_tables.h"
#include "world/scenery.h"

// The kind list is included twice: here to declare the three functions of each kind, and below to
// make its table row.
#define SCENERY_KIND(keyword, Name)                      \
  GScenery* CreateScenery##Name();                       \
  void LoadScenery##Name##Images(const GParams& params); \
  void FreeScenery##Name##Images();
#include "world/scenery_kinds.def"
#undef SCENERY_KIND

namespace {

using KindTable = std::array<GSceneryKind, GScenery::kKindCount>;

KindTable BuildTable() {
  static const GSceneryKind kBuilt[] = {
#define SCENERY_KIND(keyword, Name) \
  {#keyword, CreateScenery##Name, LoadScenery##Name##Images, FreeScenery##Name##Images},
#include "world/scenery_kinds.def"
#undef SCENERY_KIND
  };
  KindTable table{};
  // The keywords go in first, so a kind that isn't built still has its name. A built row then
  // replaces the whole entry, unless its number is 0 or out of range.
  for (int i = 0; i < GScenery::kKindCount && i < kSceneryKindTable.count; ++i)
    table[i].keyword = kSceneryKindTable.words[i];
  for (const GSceneryKind& row : kBuilt) {
    const int number = kSceneryKindTable.Find(row.keyword);
    if (number > 0 && number < GScenery::kKindCount) table[number] = row;
  }
  return table;
}

}  // namespace

const GSceneryKind& SceneryKind(int kind) {
  // Built on the first call; the references handed out stay valid until the program ends.
  static const KindTable table = BuildTable();
  static const GSceneryKind empty{};
  return kind >= 0 && kind < GScenery::kKindCount ? table[kind] : empty;
}
