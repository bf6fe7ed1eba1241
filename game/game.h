// One game: from the chosen start level it loads each level, runs the fixed-rate logic ticks
// and the drawing of every object family in a fixed order, handles pause, the developer keys,
// level completion, game over and the final ending (world/level_end.h counts them down), chains the
// levels, and returns the score.
#pragma once

#include <string>

#include "services/level_count.h"
#include "world/replay_hooks.h"

class GGame {
 public:
  static constexpr int kTextLevel = 30;  // "LEVEL"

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

  // "LEVEL w-s" for level 3(w-1)+s, "LEVEL 4-X" above level 12.
  static std::string Caption(int levelNumber);
  // One --trace record of the running level.
  static std::string TraceRecord();

 private:
  // One pass of the play loop; 0 when the game is over.
  static int Step();
  static void CheatKeys();
  // 0 when Escape ended the game during the pause.
  static int HandlePause();
};
