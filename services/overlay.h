// A short notice drawn over whatever screen is showing, for a second and a half after a
// change the player made with a key that acts everywhere: a volume with its level, a saved
// screenshot. Every frame passes through Finish just before it is presented.
#pragma once

#include <string>

class GOverlay {
 public:
  static constexpr double kShowMs = 1500;

  // A notice; `level` 0..`levels` draws a row of level boxes under it (levels 0: none).
  static void Show(const std::string& text, int level = 0, int levels = 0);
  // Runs the frame's hook (a screenshot that was asked for takes the picture without the
  // notice), then draws the notice while it lasts.
  static void Finish();
  static bool Showing();

  static void (*beforeDraw)();
  static std::string text;
  static int level, levels;
  static double until;  // program clock, ms
};
