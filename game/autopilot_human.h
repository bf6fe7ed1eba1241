// The autopilot as a good first-time player flies a shooter level: what it knows of the
// enemies is what the screen showed a reaction time ago, carried on as it was moving then (each
// picture of a many-part enemy on its own, as the eye sees a boss's arms apart); it
// aims and reads motion with an error, keeps a margin around what it dodges, decides a few
// times a second and taps the fire button at a thumb's pace. It knows nothing the screen did
// not show (enemies above the view, what a wave will do).
//
//   qex --headless --seed N --level L --autopilot-human --record OUT.qrp
//
// Its noise comes from hashes of its own seed (the --seed value), the level tick and what is
// drawn, never from the game's generator or a clock: the same seed plays the same game, and
// the game it plays records and replays like any other.
#pragma once

#include <cstdint>
#include <vector>

#include "enemies/enemy.h"

// Something that kills the ship when it touches it: its box now and how each edge of the box
// moved in the last tick (a part that shoots out of a wall grows its box faster than the
// enemy moves).
struct GAutopilotThreat {
  GBox box;
  double left = 0, top = 0, right = 0, bottom = 0;  // per tick
};

class GAutopilotHuman {
 public:
  static bool on;

  // How late the player sees: about a quarter of a second.
  static constexpr int kReactionTicks = 8;
  // How often the player chooses a new move; the move holds in between.
  static constexpr int kDecisionTicks = 3;
  // The gap the player keeps to what it dodges, and how near a threat starts to worry it.
  static constexpr double kSafetyMargin = 6;
  static constexpr float kNearDistance = 64;
  // The spread of its errors: where it lines up under a target (pixels, held for
  // kAimHoldTicks), where it sees a threat (pixels) and how it reads a threat's motion (a
  // share of its speed).
  static constexpr float kAimError = 10;
  static constexpr int kAimHoldTicks = 20;
  static constexpr float kPlaceError = 3;
  static constexpr float kMotionError = 0.15f;
  // The fire button is pressed once every kTapTicks ticks, give or take a tick.
  static constexpr int kTapTicks = 4;

  static void Seed(uint64_t seed);
  // Forgets what it saw (a new run).
  static void Reset();

  // Takes what the screen shows this tick (the threats inside the view) and gives what the
  // player knows now: the threats of kReactionTicks ago, each carried on by its motion as the
  // player read it, nothing of what came since.
  static std::vector<GAutopilotThreat> Perceive(int tick,
                                                const std::vector<GAutopilotThreat>& onScreen);
  // Where the player lines up off its target this tick.
  static float AimOffset(int tick);
  // Whether the player takes a new decision this tick.
  static bool Decides(int tick);
  // The fire button this tick, with the standard gun's tapping (other weapons are held).
  static int Fire(int tick, bool standardGun);

  // A number from the player's noise: about normal, mean 0 and spread 1, the same for the
  // same seed, tick and salt.
  static float Noise(int tick, uint64_t salt);
};
