// Engine smoke (kind 1) and ground dust (kind 2): short puffs that grow through seven frames
// over fourteen ticks. In lander levels engine smoke blown down onto a pad spreads sideways and
// rises off it.
#pragma once

#include "effects/particle.h"

class LIBImage;

class GSmoke {
 public:
  enum Kind { kEngine = 1, kDust = 2 };
  static constexpr int kFrames = 7;
  static constexpr int kLastAge = 13;  // removed on the update that takes it past this

  int kind = 0;
  float x = 0, y = 0, vx = 0, vy = 0;
  int age = 0;

  // The pads of a lander level as the pad family reports them: pad i's x and y (the middle of
  // its base) and 1, or 0 once i is past the last pad. The pad family installs it while it runs;
  // without it no smoke meets a pad.
  using PadSource = int (*)(int i, float& x, float& y);
  static PadSource padSource;

  // Everything the family holds for a level; Init and Free start it afresh.
  struct State {
    GParticleList<GSmoke> list;
    LIBImage* rocketImage = nullptr;  // 40x41 cells, 7 frames
    LIBImage* dustImage = nullptr;    // 16x16 cells, 7 frames
  };
  static State state;

  // Loads the images and empties the list.
  static void Init();
  static void Free();
  // Kinds other than engine smoke and dust create nothing (null).
  static GSmoke* Create(int kind, float x, float y, float vx, float vy);
  // One still dust puff, or five spreading sideways (a landing).
  static void Puff(float x, float y, int single);
  static void Remove(GSmoke* smoke);
  static void UpdateAll();
  static void DrawAll();
  static int Count() { return state.list.Count(); }

  // The dust colour of a level.
  struct Colour {
    int red, green, blue;
  };
  static Colour DustColour(int levelNumber);
  static int FrameAt(int age) { return age / 2 < kFrames - 1 ? age / 2 : kFrames - 1; }
  // One tick; true when the smoke has ended.
  bool Update();

 private:
  bool OverPad() const;
  void BounceOffPad();
};
