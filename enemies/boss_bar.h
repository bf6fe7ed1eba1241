// The health bar of a boss at the top of the view: from the moment a boss takes part until a
// moment after its death it shows the hit points of the boss and the parts that fight with it
// (the rock fortress's hangar, the leaf giant's launcher) added up, against the most they held
// in this fight. It flashes white for the ticks after a hit, a pale trail shows the damage just
// done, and it lies empty once the boss is dead, then fades.
#pragma once

class GBossBar {
 public:
  static constexpr int kFlashTicks = 3;
  static constexpr int kLingerTicks = 45;  // the empty bar stays after the boss's death
  static constexpr int kFadeTicks = 15;    // the bar fades in and out over this many ticks

  // A new level: no fight, nothing shown.
  static void Init();
  // Once per tick, after the enemies: reads the bosses' hit points.
  static void Update();
  // On top of the playfield, below the status line.
  static void Draw();

  // The hit points shown: the boss's and its parts' summed, 0 once the boss is dead.
  static int Shown() { return state_.shown; }
  // The most the boss and its parts held together in this fight (0 before one).
  static int Full() { return state_.full; }
  // Whether the bar is on the screen.
  static bool Visible() { return state_.visibility > 0; }
  // The filled share of the bar, 0..1.
  static float Fill();

  // Where the bar lies on the screen, its frame included.
  static constexpr float kWidth = 176, kHeight = 10;
  static float Left();
  static float Top();

 private:
  // Everything the bar keeps between ticks; Init starts a level with a fresh one.
  struct State {
    int shown = 0, full = 0, flash = 0, visibility = 0, linger = 0;
    float trail = 0;  // the damage trail, in hit points
    bool fighting = false;
  };
  static State state_;
};
