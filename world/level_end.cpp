#include "world/level_end.h"

#include <algorithm>

#include "services/config.h"
#include "services/level_count.h"
#include "world/level.h"

int GLevelEnd::levelCompleteTicks = 0;
int GLevelEnd::gameOverTicks = 0;
int GLevelEnd::endTicks = 0;
int GLevelEnd::leaveAsked = 0;

int GLevelEnd::CountdownRunning() {
  return levelCompleteTicks != 0 || gameOverTicks != 0 || endTicks != 0 ? 1 : 0;
}

void GLevelEnd::GameOver() {
  if (CountdownRunning() == 0) gameOverTicks = 1;
}

// Completing a level opens it in the level select; the final one ends the game instead of
// chaining the next.
void GLevelEnd::LevelComplete(float, float) {
  if (CountdownRunning() != 0) return;
  const int level = GLevel::levelNumber;
  GConfig::highestLevel = std::min(std::max(GConfig::highestLevel, level), kHighestOpenLevel);
  if (level < kLastLevel) {
    levelCompleteTicks = 1;
  } else {
    endTicks = 1;
  }
  GConfig::Save();
}

void GLevelEnd::Reset() {
  levelCompleteTicks = 0;
  gameOverTicks = 0;
  endTicks = 0;
}

void GLevelEnd::Advance() {
  for (int* ticks : {&levelCompleteTicks, &gameOverTicks, &endTicks}) {
    if (*ticks > 0) ++*ticks;
  }
}
