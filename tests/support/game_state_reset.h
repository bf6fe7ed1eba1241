// The game's shared state put back between tests: the test program resets it before and after
// every test, so no test sees what another one left behind, in whatever order they run.
#pragma once

#include <string>

namespace qextest {

// Every object family of a level freed and the level, camera, countdowns, settings, controls,
// player and random generator as the program starts with them.
void ResetGameState();
// The families whose list still holds objects, e.g. "enemies 2, shots 1"; "" when all are empty.
std::string FamiliesLeftFilled();

}  // namespace qextest
