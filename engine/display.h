// The one graphics mode of the program: the driver with its fallback, the depth and refresh
// the hardware lists for the requested size, the window or full screen, and the values that
// opened. Every screen reads width and height from here, and polls closeRequest.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/video.h"

class Display {
 public:
  // Opens the mode: "" on success, else the error message. Never reports by itself.
  static std::string SetMode(int width, int height, int windowed, int depth, int hz,
                             const std::string& driverName);
  // Closes, then opens with the driver asked for and, failing that, the other one. 1 on
  // success; on failure 0 when quiet, else the fatal report (which does not return).
  static int Init(int width, int height, int windowed, int depth, int hz,
                  const std::string& driverName, int quiet);
  // Closes the graphics and resets every value below; safe when nothing is open.
  static void Close();

  // "No Driver" while a mode is being set, then "DirectX7" or "OpenGL"; "" after Close.
  static std::string driverName;
  static int windowed;
  static int width, height, depth, hz;  // as opened; 0 when closed (depth 0: a window)
  static int closeRequest;              // the window's close button was used
  static std::vector<plat::Mode> modes;

 private:
  static bool context;
  // The mode-list rules: the refresh nearest to hz, then the depth.
  static void ChooseDepthAndHz(int width, int height, int depth, int hz, int* chosenDepth,
                               int* chosenHz);
};
