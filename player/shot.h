// The player's shots: eight weapons, four of the ship and four of the man. GShot moves every
// shot, tests it against the solid scenery and the enemies (HitAll takes its damage), makes the
// impact effects and removes spent shots.
#pragma once

#include "world/object_list.h"

class LIBImage;

class GShot {
 public:
  int type = 0;        // 1-8
  int dir = 0;         // the man's direction, or the ship's sideways value
  int spread = 0;      // the man's vertical spread
  float x = 0, y = 0;  // one step ahead: tested at (x - vx, y - vy), then moved
  float vx = 0, vy = 0;
  int frame = 0;
  int damage = 1;
  int age = 0;
  float scale = 1;

  // The fire delay of each weapon number 0-8.
  static const int kFireDelay[9];

  // Everything the family holds for a level; Init and Free start it afresh.
  struct State {
    GList<GShot> list;
    LIBImage* bulletImage = nullptr;
    LIBImage* threeWayImage = nullptr;
    LIBImage* beamImage = nullptr;
    LIBImage* rocketImage = nullptr;
  };
  static State state;

  static void Init();
  static void Free();
  static GShot* Fire(float x, float y, int type, int dir, int spread);
  static void Remove(GShot* shot);
  static void UpdateAll();
  static void DrawAll();
  // 1 for one of the four shot images.
  static int IsShotImage(const LIBImage* image);
  static int Count() { return state.list.Count(); }

  // A volley of the weapon from the ship at its origin (x + 1, y - 31), with its sound.
  static void FireShip(int weapon, float originX, float originY);
  // A volley of the man's weapon from his origin (x + 46 * facing, y - 50), facing -1 or +1.
  static void FireMan(int weapon, float originX, float originY, int facing);
};
