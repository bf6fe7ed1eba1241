// The animated backdrop of the front-end screens: level 0 (the "menu" level) with its camera,
// sky and parallax layers, started, updated and drawn by the title, level select, high-score
// and key configuration screens.
#pragma once

class GBackground {
 public:
  // Camera, sky and layers, then level 0, which sets them up.
  static void Start();
  // One logic tick: the level clock, sky, layers and camera.
  static void Update();
  // The sky and the back layers (with the far snow).
  static void DrawBack();
  // The front layers (with the near snow).
  static void DrawFront();
  static void Free();
};
