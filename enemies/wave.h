// Waves: formations of one enemy kind placed by a level's "wave" record. A wave spawns its
// members at once in a fixed pattern, counts which were killed, and rewards the player when all
// of them were: bonus points at the last kill and, for weapon-pod waves, a pickup dropped there.
// A member that leaves the screen alive spoils the reward.
#pragma once

#include <list>
#include <string>

#include "world/object_list.h"
#include "world/params.h"

class GEnemy;

class GWave {
 public:
  float x = 0, y = 0;  // the record's position, then the place of each kill
  int kind = 0;
  std::string kindName;
  int pattern = 0;
  int bonus = 0;
  int pickup = 0;
  std::list<GEnemy*> members;  // members still in play
  int size = 0;
  int killed = 0;

  // Everything the family holds for a level; Init and Free start it afresh.
  struct State {
    GList<GWave> list;
  };
  static State state;

  static void Init();
  static void Free();
  static GWave* Launch(int kind, int x, int y, int pattern, const GParams& params);
  static void Remove(GWave* wave);
  static void UpdateAll();
  static void AddMember(GWave* wave, GEnemy* enemy);
  static void MemberGone(GWave* wave, GEnemy* enemy, int killed);
  static int Count() { return state.list.Count(); }
};
