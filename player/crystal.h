// The three power crystals of a walker level. The man picks one up by touching it; it floats
// after him, and once he brings it to the hatch of his landed ship it flies into its slot of the
// status line. When all three are home the level is complete. Created by the level's "crystal"
// records.
#pragma once

#include "world/object_list.h"

class LIBImage;

class GCrystal {
 public:
  int number = 0;  // 0, 1 or 2
  float x = 0, y = 0, vx = 0, vy = 0;
  float homeX = 0, homeY = 0;  // where it was placed
  int inFlight = 0;            // 1 on its way to the status line

  static constexpr int kCount = 3;
  static constexpr int kReturnPoints = 20000;

  // Everything the family holds for a level; Init and Free start it afresh.
  struct State {
    GList<GCrystal> list;
    int returned[kCount] = {};  // 1 once crystal n is back in its slot
    int allReturned = 0;
    GCrystal* carried = nullptr;  // the crystal following the man, or null
    GCrystal* flying = nullptr;   // the first crystal on its way to the status line, or null
    LIBImage* image = nullptr;    // 32x32 cells, 30 frames: crystal n uses frames 10n to 10n + 9
    LIBImage* mask = nullptr;     // for touching only
  };
  static State state;

  // Empties the list and installs the level command and the status line's view of the slots.
  static void Init();
  static void Free();
  // Crystal `number` (1-3; other numbers make nothing) lying at (x, y).
  static GCrystal* Add(int number, float x, float y);
  static void Remove(GCrystal* crystal);
  static void UpdateAll();
  // Pass 0: every crystal but the carried one; pass 1: the carried and the flying ones.
  static void DrawAll(int pass);
  // The man's pick-up test with his picture drawn that way: while he carries none, a crystal
  // he touches (the last in list order when several) is carried from now on.
  static void Touch(const LIBImage* image, float x, float y, int frame, float rotation,
                    float scaleX, float scaleY);
  static int Count() { return state.list.Count(); }
  // The position of a crystal in list order, -1 for null (for the game state).
  static int IndexOf(const GCrystal* crystal);

  // Where the flying crystal `number` ends: its slot in the status line, in the world.
  static void SlotPosition(int number, float& x, float& y);
};
