// The level select: a map of the four worlds and the final battle with the thirteen levels as
// a chain of spots (the third level of each world is the world's circle). Levels up to the
// first level of the furthest world reached are open. A flying saucer crosses the sky now and
// then, and the green head at the edge of the map roars.
#pragma once

#include <string>

#include "services/level_count.h"

class LIBImage;

class GLevelSelect {
 public:
  static constexpr int kEntries = kLastLevel;
  static constexpr int kWorlds = 4;
  static constexpr int kHeadFrames = 4;
  static constexpr int kRegionGroup = 200;
  static constexpr float kOffScreen = -999999;

  // A spot of the map (relative to its top-left corner) with the diameter of its world circle,
  // 0 for the small spots.
  struct Place {
    float x, y, diameter;
  };

  // The chosen level 1-13, 0 for back (Escape) or -1 when the window was closed.
  static int Run();

  // The parts of Run.
  static void Setup();
  static void Update();
  static void Draw();
  static void Finish();

  // The last open entry: the first level of the furthest world reached, minus one.
  static int LastOpen();
  // Where entry i sits on the map: its spot, or for the third level of a world the circle.
  static Place EntryPlace(int i);
  // "w-s", or "4-X" for the final battle.
  static std::string Label(int i);

  static LIBImage* map;
  static LIBImage* spot;
  static LIBImage* line;
  static LIBImage* glow;
  static LIBImage* saucer;
  static LIBImage* head[kHeadFrames];
  static int selection;
  static int hovered;
  static int result;
  static int back;  // the pad's B asked to go back
  static int joystickLatch;
  static int animationTicks;
  static int roarTimer;
  static float glowAngle;
  static float saucerX, saucerY, saucerDX, saucerDY;
  static float mapX, mapY;  // the map's top-left corner on the screen

 private:
  static void ReadJoystick();
  static void UpdateSaucer();
  static void UpdateRoar();
  static void DrawHead();
  static void DrawLink(int i);
  static void DrawEntry(int i);
};
