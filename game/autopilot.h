// The autopilot: plays a level by reading the game's state every tick, as a player at the
// controls would, so that a replay proving the level can be recorded (and recorded again
// after the level was edited) with one command:
//
//   qex --headless --seed N --level L --autopilot --record OUT.qrp
//
// It only sets the controls of the tick (GInput's axes, fire and jump) after the input manager
// read them; it reads no clock and no drawing state and draws no random numbers, so its game
// records and replays like any other. Shooter levels are flown: fire all the time, dodge what
// comes at the ship, line up under the most valuable enemy, collect pickups when it is safe.
// In other level types the controls stay as they were read, unless the level has a tape. While
// any control is held (a script running beside the autopilot, a player at the keys) the
// autopilot lets go.
//
// The autopilot plays one level: once it is complete, once the game is over, once a shooter
// level's view has stood at the top long enough, or once the level has run kMaxLevelTicks,
// it asks the program to close, as the window's close button would. In a whole game (started
// from the title) a completed level goes on to the next one instead.
#pragma once

#include <vector>

#include "services/tick_controls.h"

class GAutopilot {
 public:
  static bool on;
  // The game was started from the title: level completion chains the levels and the end of
  // the game leads to the high-score entry, as for a player.
  static bool wholeGame;

  // This tick's controls, right after GInput::Update.
  static void Steer();
  // Forgets the level the last Steer saw (a new run).
  static void Reset();
  // A lander or walker level with a tape is played with the tape's controls, the first of
  // them on the level's first tick (a whole game flies its proven levels as they were proven).
  static void SetTape(int level, std::vector<GTickControls> ticks);
  static void ClearTapes();

  // A shooter view that reached the top ends the run after this many ticks when no enemy
  // with points is left in the level, and after kTopFightTicks when some still are (a boss
  // that the autopilot cannot beat).
  static constexpr int kTopIdleTicks = 150;
  static constexpr int kTopFightTicks = 3600;
  // No level is played longer than this (ten minutes): a run the autopilot cannot finish
  // still ends.
  static constexpr int kMaxLevelTicks = 18000;
};
