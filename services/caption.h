// The two transition screens: a caption faded in and out on a black screen (the level name
// while a level loads, or nothing but "Loading..."), and the fade that ends a screen by taking
// its last picture to a solid colour. Both run their own short frame loops.
#pragma once

#include <string>

class LIBImage;

class GCaption {
 public:
  static constexpr int kLoadingLine = 31;  // "Loading..."

  // Fades the text in over `ticks` logic ticks (at least 1), then leaves it on screen with
  // "Loading..." in the bottom-right corner.
  static void Show(const std::string& text, int ticks);
  // Keeps the caption fully visible for `holdTicks`, then fades it out over `fadeTicks`.
  static void HoldAndFade(int fadeTicks, int holdTicks);
  // One frame: a black screen with the caption at the given alpha.
  static void DrawCaption(float alpha);

  static std::string caption;
};

class LIBFader {
 public:
  // Blocks while the current back buffer fades to (r, g, b) over `durationMs`.
  static void FadeOut(int durationMs, int r, int g, int b);

  // The parts of FadeOut.
  static void StartFade(int durationMs, int r, int g, int b);
  // Advances the progress from the clock; 1 when the fade is complete.
  static int FadeProgress();
  static void EndFade();

  static LIBImage* screen;  // the grabbed picture, null outside a fade
  static int duration;      // ms
  static double start;      // ms on the platform clock
  static float progress;    // 0..1
};
