/*
 * Turns a level's wave record into enemies and settles the reward once they are gone. Launch
 * appends the wave to the shared state list, looks up its reward by kind name, and spawns the
 * first table formation that fits its kind and pattern. While members come and go, AddMember and
 * MemberGone keep the member list and kill count that UpdateAll reads to decide whether to pay.
 * Enemies and waves point at each other, so whatever discards a wave early must clear its members'
 * pointers first.
 */
#include "enemies/wave.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "effects/pickup.h"
#include "enemies/enemy.h"
#include "player/player.h"
#include "world/level.h"
#include "world/level_tables.h"

GWave::State GWave::state;

namespace {

// Where a member's x is counted from: the wave's x, the level's left edge or its right edge.
enum Base { kFromX, kFromLeft, kFromRight };

// The first member parameter may be the record's own first value (weapon pods carry the
// wave's pickup kind).
constexpr int kRecordValue = 1 << 30;

// Only the first paramCount entries of params reach the member: a ringship slot passes one value,
// and its second, zero by default, is not sent.
struct Slot {
  Base base;
  int dx, dy;
  int params[2];
  int paramCount;
};

// Kind and pattern together select a row, and count says how many of the six slots are filled, so
// it has to agree with the list.
struct Formation {
  const char* kinds;  // the member kinds it is for, separated by spaces
  int pattern;
  int count;
  Slot slots[6];
};

constexpr int P = kRecordValue;

// Every formation: members in spawn order, (x, y) relative to their base and the wave's y.
const Formation kFormations[] = {
    {"weaponpod",
     0,
     6,
     {{kFromLeft, -100, 0, {P, 1}, 2},
      {kFromLeft, -100, -10, {P, 1}, 2},
      {kFromLeft, -100, -20, {P, 1}, 2},
      {kFromLeft, -100, -30, {P, 1}, 2},
      {kFromLeft, -100, -40, {P, 1}, 2},
      {kFromLeft, -100, -50, {P, 1}, 2}}},
    {"weaponpod",
     1,
     6,
     {{kFromRight, 100, 0, {P, -1}, 2},
      {kFromRight, 100, -10, {P, -1}, 2},
      {kFromRight, 100, -20, {P, -1}, 2},
      {kFromRight, 100, -30, {P, -1}, 2},
      {kFromRight, 100, -40, {P, -1}, 2},
      {kFromRight, 100, -50, {P, -1}, 2}}},
    {"rollship",
     0,
     6,
     {{kFromLeft, 0, 0, {0, 1}, 2},
      {kFromLeft, 0, -10, {0, 1}, 2},
      {kFromLeft, 0, -20, {0, 1}, 2},
      {kFromLeft, 0, -30, {0, 1}, 2},
      {kFromLeft, 0, -40, {0, 1}, 2},
      {kFromLeft, 0, -50, {0, 1}, 2}}},
    {"rollship",
     1,
     6,
     {{kFromLeft, 0, 0, {0, -1}, 2},
      {kFromLeft, 0, -10, {0, -1}, 2},
      {kFromLeft, 0, -20, {0, -1}, 2},
      {kFromLeft, 0, -30, {0, -1}, 2},
      {kFromLeft, 0, -40, {0, -1}, 2},
      {kFromLeft, 0, -50, {0, -1}, 2}}},
    {"fighter fship",
     0,
     3,
     {{kFromX, -100, -5, {-1, 33}, 2}, {kFromX, 0, 0, {0, 28}, 2}, {kFromX, 100, -5, {1, 33}, 2}}},
    {"fighter fship",
     1,
     4,
     {{kFromX, 0, -45, {0, 0}, 2},
      {kFromX, 0, -30, {0, 0}, 2},
      {kFromX, 0, -15, {0, 0}, 2},
      {kFromX, 0, 0, {0, 30}, 2}}},
    {"fighter fship",
     2,
     4,
     {{kFromX, 0, -45, {-2, 38}, 2},
      {kFromX, 0, -30, {-2, 38}, 2},
      {kFromX, 0, -15, {-2, 38}, 2},
      {kFromX, 0, 0, {-2, 38}, 2}}},
    {"fighter fship",
     3,
     4,
     {{kFromX, 0, -45, {2, 38}, 2},
      {kFromX, 0, -30, {2, 38}, 2},
      {kFromX, 0, -15, {2, 38}, 2},
      {kFromX, 0, 0, {2, 38}, 2}}},
    {"fighter fship",
     4,
     4,
     {{kFromX, 0, -45, {2, 38}, 2},
      {kFromX, 0, -30, {-2, 38}, 2},
      {kFromX, 0, -15, {2, 38}, 2},
      {kFromX, 0, 0, {-2, 38}, 2}}},
    {"fighter fship",
     5,
     4,
     {{kFromLeft, -50, -45, {3, 43}, 2},
      {kFromRight, 50, -30, {-3, 43}, 2},
      {kFromLeft, -50, -15, {3, 43}, 2},
      {kFromRight, 50, 0, {-3, 43}, 2}}},
    {"ringship",
     0,
     4,
     {{kFromX, 0, -39, {1}, 1},
      {kFromX, 0, -26, {1}, 1},
      {kFromX, 0, -13, {1}, 1},
      {kFromX, 0, 0, {1}, 1}}},
    {"ringship",
     1,
     4,
     {{kFromX, 0, -39, {0}, 1},
      {kFromX, 0, -26, {1}, 1},
      {kFromX, 0, -13, {0}, 1},
      {kFromX, 0, 0, {1}, 1}}},
};

// The reward of a whole wave per member kind.
struct Reward {
  const char* kind;
  int bonus;
  bool pickupFromRecord;
};

// Kinds are matched whole here, so "fighter" and "fship", which share formations, need a row each.
// A kind with no row keeps a bonus and pickup of 0.
const Reward kRewards[] = {
    {"weaponpod", 0, true}, {"rollship", 1000, false}, {"fighter", 1000, false},
    {"fship", 1000, false}, {"ringship", 1000, false},
};

// The spaces put round both strings make only whole words match: "ship" is not found in "fighter
// fship", while "fship" is.
bool ListsKind(const char* kinds, const std::string& name) {
  const std::string all = std::string(" ") + kinds + " ";
  return !name.empty() && all.find(" " + name + " ") != std::string::npos;
}

void SpawnFormation(GWave& wave, const GParams& params) {
  for (const Formation& f : kFormations) {
    if (f.pattern != wave.pattern || !ListsKind(f.kinds, wave.kindName)) continue;
    // Indexed by Base, so the order must follow that enum. With a level 1000.5 wide, a slot at
    // kFromRight and dx 100 starts from 1000 + 100 = 1100.
    const double bases[] = {wave.x, 0, std::trunc(GLevel::state.levelWidth)};
    for (int i = 0; i < f.count; ++i) {
      const Slot& s = f.slots[i];
      GParams memberParams;
      for (int p = 0; p < s.paramCount; ++p) {
        // A slot of {P, 1} in a record whose first value is 3 gives the member {3, 1}.
        memberParams.push_back(s.params[p] == kRecordValue ? Param(params, 0) : s.params[p]);
      }
      GEnemy::Spawn(wave.kind, GEnemy::Pixel(bases[s.base] + s.dx),
                    GEnemy::Pixel(double(wave.y) + s.dy), memberParams, &wave, 1);
    }
    return;
  }
}

}  // namespace

// Leaves members' wave pointers untouched, so no enemy may still refer to a wave here; Free clears
// them first.
void GWave::Init() { state = {}; }

void GWave::Free() {
  state.list.Each([](GWave& w) {
    for (GEnemy* e : w.members) e->wave = nullptr;
    w.members.clear();
  });
  state = {};
}

GWave* GWave::Launch(int kind, int x, int y, int pattern, const GParams& params) {
  // No wave for "none", a number outside the table, or a kind that is not built (its members
  // could never be spawned, and an empty wave would pay its bonus at once).
  if (kind <= 0 || kind >= GEnemy::kKindCount || EnemyKind(kind).create == nullptr) return nullptr;
  auto made = std::make_shared<GWave>();
  GWave* w = state.list.Append(made);
  w->kind = kind;
  w->kindName = LowerKeyword(kEnemyKindTable.words[kind]);
  w->x = static_cast<float>(x);
  w->y = static_cast<float>(y);
  w->pattern = pattern;
  for (const Reward& r : kRewards) {
    if (w->kindName != r.kind) continue;
    w->bonus = r.bonus;
    w->pickup = r.pickupFromRecord ? Param(params, 0) : 0;
  }
  SpawnFormation(*w, params);
  // Counted from the members actually registered, not from the formation's count, so it must
  // follow the spawning. MemberGone lowers the list later but never this number.
  w->size = static_cast<int>(w->members.size());
  w->killed = 0;
  return w;
}

void GWave::Remove(GWave* wave) {
  if (wave == nullptr) return;
  for (GEnemy* e : wave->members) e->wave = nullptr;
  wave->members.clear();
  state.list.Remove(wave);
}

// A wave with members left is passed over. Of four members, four kills pay out, while three kills
// and one escape give 3 against 4 and nothing is paid.
void GWave::UpdateAll() {
  state.list.Walk([](GWave& w) {
    if (!w.members.empty()) return false;
    if (w.killed == w.size) {
      if (w.bonus != 0) GPlayer::AddScore(w.bonus, 1, w.x, w.y);
      if (w.pickup != 0) GPickup::Create(w.pickup, w.x, w.y);
    }
    return true;
  });
}

void GWave::AddMember(GWave* wave, GEnemy* enemy) {
  if (wave == nullptr || enemy == nullptr) return;
  wave->members.push_back(enemy);
}

void GWave::MemberGone(GWave* wave, GEnemy* enemy, int killedFlag) {
  if (wave == nullptr || enemy == nullptr) return;
  const auto it = std::find(wave->members.begin(), wave->members.end(), enemy);
  // An enemy already taken off the list is ignored, so a second report cannot count the same kill
  // twice.
  if (it == wave->members.end()) return;
  if (killedFlag != 0) {
    wave->killed += 1;
    // Overwrites the launch position, which is no longer needed once the formation is placed; the
    // last kill's spot is what UpdateAll uses.
    wave->x = enemy->x;
    wave->y = enemy->y;
  }
  wave->members.erase(it);
}
