// The fireball of a hit or a death: twelve frames over twelve ticks, drifting with the velocity
// it was given, with six shards thrown out when it starts.
#pragma once

#include "effects/particle.h"

class LIBImage;

class GExplosion {
 public:
  static constexpr int kFrames = 12;
  static constexpr int kFireball = 1;  // the one kind the game makes

  int kind = 0;
  float x = 0, y = 0, vx = 0, vy = 0;
  int age = 0;

  // Everything the family holds for a level; Init and Free start it afresh.
  struct State {
    GParticleList<GExplosion> list;
    LIBImage* images[kFrames] = {};  // image n-1 for "explosion_small" + n
  };
  static State state;

  // Loads the frames and empties the list.
  static void Init();
  static void Free();
  // A fireball at (x, y) with its six shards; any other kind creates nothing (null).
  static GExplosion* Create(int kind, float x, float y, float vx, float vy);
  static void Remove(GExplosion* explosion);
  static void UpdateAll();
  static void DrawAll();
  static int Count() { return state.list.Count(); }

  // The frame image index (0-11) shown at an age.
  static int FrameAt(int age);
  // One tick; true when the explosion has ended.
  bool Update();
};
