// Start-up of the program, once per run: the engine layer, the embedded store, the seed,
// the graphics check, the publisher splash and the settings.
#pragma once

#include "app/options.h"

// Returns "" or the reason the platform could not start.
std::string StartUp(const QexOptions& options);

// The window was closed (or a script quit) during the splash: the program ends there.
bool ClosedDuringStartUp();
