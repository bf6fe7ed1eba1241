// The enemy kind table: one row per kind number, filled from the list of built kinds.
#include <array>

#include "enemies/enemy.h"
#include "world/level_tables.h"

// Expands the kind list twice, first to declare each built kind's three functions, then to pair
// them with its keyword. The table is built on the first lookup and only read after that.
#define ENEMY_KIND(keyword, Name)              \
  GEnemy* CreateEnemy##Name();                 \
  void LoadEnemy##Name(const GParams& params); \
  void FreeEnemy##Name();
#include "enemies/enemy_kinds.def"
#undef ENEMY_KIND

namespace {

using KindTable = std::array<GEnemyKind, GEnemy::kKindCount>;

KindTable BuildTable() {
  KindTable table{};
  for (int i = 0; i < GEnemy::kKindCount && i < kEnemyKindTable.count; ++i) {
    table[i].keyword = kEnemyKindTable.words[i];
  }
  struct Built {
    const char* keyword;
    GEnemyKind row;
  };
  static const Built kBuilt[] = {
#define ENEMY_KIND(keyword, Name) \
  {#keyword, {#keyword, CreateEnemy##Name, LoadEnemy##Name, FreeEnemy##Name}},
#include "enemies/enemy_kinds.def"
#undef ENEMY_KIND
      {nullptr, {}}};
  // Replaces whole rows from the first loop, so a kind that is named but not built keeps just its
  // keyword.
  for (const Built& b : kBuilt) {
    if (b.keyword == nullptr) break;
    const int number = kEnemyKindTable.Find(b.keyword);
    // Row 0 never receives functions, even if a built keyword is found there.
    if (number > 0 && number < GEnemy::kKindCount) table[number] = b.row;
  }
  return table;
}

}  // namespace

const GEnemyKind& EnemyKind(int kind) {
  static const KindTable table = BuildTable();
  static const GEnemyKind empty{};
  // Any number outside the table yields the shared blank row, so the reference is always valid.
  return kind >= 0 && kind < GEnemy::kKindCount ? table[kind] : empty;
}
