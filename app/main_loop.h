// The main state loop: opens the display, starts the services, passes control from screen
// to screen by their result codes, and rebuilds everything when a screen asks for a restart.
#pragma once

#include "app/options.h"

// Screen result codes.
enum ScreenCode {
  kCodeExit = -1,
  kCodeRestart = -2,
  kCodeKeyConfig = -3,
  kCodeOptions = -4,
  kCodeHighScores = 0
};

// Runs until a screen returns the exit code; returns the program's exit code (0).
int RunMainLoop(const QexOptions& options);
