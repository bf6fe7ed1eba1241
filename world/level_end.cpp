#include "world/level_end.h"

#include <algorithm>

#include "services/config.h"
#include "services/level_count.h"
#include "world/level.h"

GLevelEnd::State GLevelEnd::state;
int GLevelEnd::leaveAsked = 0;

int GLevelEnd::CountdownRunning() {
  return state.levelCompleteTicks != 0 || state.gameOverTicks != 0 || state.endTicks != 0 ? 1 : 0;
}

void GLevelEnd::GameOver() {
  if (CountdownRunning() == 0) state.gameOverTicks = 1;
}

// Completing a level opens it in the level select; the final one ends the game instead of
// chaining the next.
void GLevelEnd::LevelComplete(float, float) {
  if (CountdownRunning() != 0) return;
  const int level = GLevel::state.levelNumber;
  GConfig::highestLevel = std::min(std::max(GConfig::highestLevel, level), kHighestOpenLevel);
  if (level < kLastLevel) {
    state.levelCompleteTicks = 1;
  } else {
    state.endTicks = 1;
  }
  GConfig::Save();
}

void GLevelEnd::Reset() { state = {}; }

void GLevelEnd::Advance() {
  for (int* ticks : {&state.levelCompleteTicks, &state.gameOverTicks, &state.endTicks}) {
    if (*ticks > 0) ++*ticks;
  }
}
