// One game: from the chosen start level it loads each level, runs the fixed-rate logic ticks
// and the drawing of every object family in a fixed order, handles pause, the developer keys,
// level completion, game over and the final ending, chains the levels, and returns the score.
#pragma once

#include <string>

#include "services/level_count.h"
#include "world/replay_hooks.h"

class GGame {
 public:
  static constexpr int kLevelCompleteTicks = 90;
  static constexpr int kGameOverTicks = 90;
  static constexpr int kEndTicks = 150;
  static constexpr int kTextLevel = 30;  // "LEVEL"

  // 0 while not running, else the ticks since the level was completed / the game was lost /
  // the final level was completed. At most one of them runs.
  static int levelCompleteTicks;
  static int gameOverTicks;
  static int endTicks;
  // Paused, and Escape (or B) asked whether to leave: a second one ends the game.
  static int leaveAsked;
  // The replay the game is recorded into or played from; null: played live.
  static GReplayHooks* replay;

  static void Start(int levelNumber, int newGame);
  // The loading part of Start, while its caption shows: every family set up for the level and
  // the level's objects created. The images of the level before stay cached until Start purges
  // those the new level did not ask for.
  static void Load(int levelNumber, int newGame);
  // Every object family set up empty, in the game's order (End frees them in the reverse one);
  // lives and score are reset for a new game.
  static void InitFamilies(int newGame);
  static void End();
  static void Update();
  // One tick as the play loop runs it: the controls (or a replay's), the flow keys, Update.
  static void Tick();
  static void Draw();
  static int Play(int startLevel);
  static void GameOver();
  // x and y are where it happened; they have no further effect.
  static void LevelComplete(float x, float y);

  // "LEVEL w-s" for level 3(w-1)+s, "LEVEL 4-X" above level 12.
  static std::string Caption(int levelNumber);
  // One --trace record of the running level.
  static std::string TraceRecord();
  // 1 when one of the three countdowns runs.
  static int CountdownRunning();

 private:
  // One pass of the play loop; 0 when the game is over.
  static int Step();
  static void CheatKeys();
  // 0 when Escape ended the game during the pause.
  static int HandlePause();
  static void AdvanceCountdowns();
};
