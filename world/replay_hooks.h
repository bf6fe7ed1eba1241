// What a game asks of the replay it is recorded into or played back from. The program above
// the game gives one to GGame::replay; the base class is a game played live that keeps
// nothing, as the game is when none is given.
#pragma once

// The developer keys that change the game, as one tick reads them (while cheats are available).
struct GFlowKeys {
  int levelComplete = 0;  // F1 was pressed: the level counts as completed
  int fastScroll = 0;     // F5 is held: the shooter view climbs five times as fast
};

class GReplayHooks {
 public:
  virtual ~GReplayHooks() = default;

  // Playing back or verifying: the controls come from the replay.
  virtual bool Playing() const { return false; }
  // Verifying: the logic only, one tick a step, nothing drawn.
  virtual bool Verifying() const { return false; }
  // Playing: the last recorded tick has been played.
  virtual bool Finished() const { return false; }
  // Playing: a checksum differed.
  virtual bool Failed() const { return false; }

  // Before the first level starts.
  virtual void BeginGame(int /*startLevel*/) {}
  // After the controls of a tick were read: kept, or replaced by the recorded ones.
  virtual void TickInput(GFlowKeys& /*keys*/) {}
  // After the tick's update.
  virtual void TickDone() {}
  // When the game is over, before its level is freed.
  virtual void EndGame() {}
};
