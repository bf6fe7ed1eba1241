// A family's kind table: every kind number the level files and the kept replays store, and the
// factory row of each kind that is built.
//
// A family lists its kinds' names once, in number order ("none" at 0); the kind count is the
// length of that list. The list is append only: level files and replays hold the numbers and
// replays hash them, so a new kind goes at the end and none moves, is renamed or goes. The
// family checks that at compile time beside its list:
//   static_assert(KeptNames(kNames, kept, hash), "...");
// Each group file of kinds lists its built kinds as rows (GKindRow::Of<Class>("keyword")) and
// the family's table gathers the groups; a number with no built row creates nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "engine/names_hash.h"

// The number of kinds of a name list, "none" among them.
template <size_t N>
constexpr int KindCount(const char* const (&)[N]) {
  return static_cast<int>(N);
}

// Whether the list still starts with the `kept` names whose NamesHash is `hash`: the kinds that
// existed when the hash was taken, unmoved and unrenamed.
template <size_t N>
constexpr bool KeptNames(const char* const (&names)[N], size_t kept, uint32_t hash) {
  return N >= kept && NamesHash(names, kept) == hash;
}

// One kind's row: its keyword, a constructor for a new object of the kind (a subclass of
// Object) and the kind's type-level picture load and free.
template <typename Object, typename Params>
struct GKindRow {
  const char* keyword = nullptr;
  Object* (*create)() = nullptr;
  void (*loadImages)(const Params& params) = nullptr;
  void (*freeImages)() = nullptr;

  // The row of class Kind with its static LoadImages and FreeImages.
  template <typename Kind>
  static constexpr GKindRow Of(const char* keyword) {
    return GKindRow{keyword, &Make<Kind>, &Kind::LoadImages, &Kind::FreeImages};
  }

 private:
  template <typename Kind>
  static Object* Make() {
    return new Kind();
  }
};

// The built rows of one group file.
template <typename Row>
struct GKindGroup {
  const Row* rows;
  size_t count;
  template <size_t N>
  constexpr GKindGroup(const Row (&list)[N]) : rows(list), count(N) {}  // NOLINT: a list is a group
  const Row* begin() const { return rows; }
  const Row* end() const { return rows + count; }
};

// The table of a family with N kind numbers: row n is the built row whose keyword is name n,
// or a row with only the keyword when kind n is not built. A built row whose keyword is not a
// name of the list is left out (the family's tests check that none is).
template <typename Row, size_t N>
class GKindTable {
 public:
  GKindTable(const char* const (&names)[N], std::initializer_list<GKindGroup<Row>> groups) {
    for (size_t n = 0; n < N; ++n) rows_[n].keyword = names[n];
    for (const GKindGroup<Row>& group : groups) {
      for (const Row& row : group) {
        const int n = Number(names, row.keyword);
        if (n > 0) rows_[static_cast<size_t>(n)] = row;
      }
    }
  }

  // Row `kind`; an empty row outside 0..N-1.
  const Row& operator[](int kind) const {
    static const Row empty{};
    return kind >= 0 && static_cast<size_t>(kind) < N ? rows_[static_cast<size_t>(kind)] : empty;
  }

 private:
  static int Number(const char* const (&names)[N], const char* keyword) {
    for (size_t n = 0; n < N; ++n) {
      if (std::strcmp(names[n], keyword) == 0) return static_cast<int>(n);
    }
    return -1;
  }

  std::array<Row, N> rows_{};
};
