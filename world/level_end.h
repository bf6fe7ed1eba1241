// How the running level ends: the countdowns after the level is completed, the game is lost or
// the final level is completed, and the pause's question whether to leave. The families below
// the game start them; the game above reads them to chain the levels and end the game.
#pragma once

class GLevelEnd {
 public:
  static constexpr int kLevelCompleteTicks = 90;
  static constexpr int kGameOverTicks = 90;
  static constexpr int kEndTicks = 150;

  // What a level start replaces whole: 0 while not running, else the ticks since the level
  // was completed / the game was lost / the final level was completed. At most one runs.
  struct State {
    int levelCompleteTicks = 0;
    int gameOverTicks = 0;
    int endTicks = 0;
  };
  static State state;
  // Paused, and Escape (or B) asked whether to leave: a second one ends the game.
  static int leaveAsked;

  static void GameOver();
  // x and y are where it happened; they have no further effect.
  static void LevelComplete(float x, float y);
  // 1 when one of the three countdowns runs.
  static int CountdownRunning();
  // No countdown runs (a level starts).
  static void Reset();
  // Each running countdown goes on by one tick.
  static void Advance();
};
