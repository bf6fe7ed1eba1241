// Pickups: the spinning bonus coin (kind 20) and the weapon power-ups (kinds 1-6). They come
// from the level's "bonus" and "weapon" records, from a lone weapon pod and from wiped-out
// waves. In shooter levels they fall; in walker levels a taken power-up returns after a while.
#pragma once

#include "world/object_list.h"

class LIBImage;
struct GLevelCall;

class GPickup {
 public:
  static constexpr int kBonus = 20;

  int kind = 0;  // 20 coin, 1-6 weapon, 0 nothing
  float x = 0, y = 0;
  float vx = 0, vy = 0;
  int hidden = 0;  // 0 present; above 0 taken, counting up until it returns

  // Everything the family holds for a level; Init and Free start it afresh.
  struct State {
    GList<GPickup> list;
    LIBImage* coinImage = nullptr;
    LIBImage* coinMask = nullptr;
    LIBImage* weaponImage = nullptr;
    LIBImage* weaponMask = nullptr;
  };
  static State state;

  // Loads the images, makes an empty list and installs the "weapon" and "bonus" commands.
  static void Init();
  static void Free();
  // The coin or a weapon power-up (1-6) at (x, y); null for any other kind, which has no
  // picture and would give nothing.
  static GPickup* Create(int kind, float x, float y);
  static void Remove(GPickup* pickup);
  static void UpdateAll();
  static void DrawAll();
  // The kind collected by the image drawn that way, or 0.
  static int Collect(const LIBImage* image, float x, float y, int frame, float rotation,
                     float scaleX, float scaleY);
  static int Count() { return state.list.Count(); }
};
