// The pads of a lander level: refuel pads, where the lander tops up its tank and which become
// its respawn point, and the landing pad, whose soft landing completes the level. Created by the
// level's "refuel" and "pad" records; they never move.
#pragma once

#include "world/object_list.h"

class LIBImage;

class GPad {
 public:
  enum Type { kRefuel = 1, kLanding = 2 };

  int type = kRefuel;
  float x = 0, y = 0;  // the middle of the pad's base

  // Everything the family holds for a level; Init and Free start it afresh.
  struct State {
    GList<GPad> list;
    GPad* lastPad = nullptr;  // the pad last touched in this level, or null
    int animTick = 0;
    LIBImage* padImage = nullptr;   // 160x52 cells, 3 frames
    LIBImage* topImage = nullptr;   // 160x72 cells, 3 frames: the refuel towers and their lamps
    LIBImage* maskImage = nullptr;  // the deck and base, for touching
  };
  static State state;

  static constexpr float kRespawnHeight = 80;  // a lander starts again this far above its pad
  static constexpr int kLandingPoints = 50000;

  // Empties the list and installs the level commands and the smoke's view of the pads.
  static void Init();
  static void Free();
  static GPad* Add(float x, float y, int type);
  static void Remove(GPad* pad);
  static void UpdateAll();
  static void DrawAll();
  // Tests the picture, drawn that way, against each pad in turn; the first pad it touches
  // becomes the last pad touched. 1 for a refuel pad, -1 for the landing pad, 0 for none.
  static int Touch(const LIBImage* image, float x, float y, int frame, float rotation, float scaleX,
                   float scaleY);
  // Where a lander starts again: above the last pad touched (1), or nothing (0).
  static int LastPadPosition(float& x, float& y);
  static int Count() { return state.list.Count(); }
  // The position of the last pad touched in list order, -1 when none (for the game state).
  static int LastPadIndex();
};
