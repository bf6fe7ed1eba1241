// The status line over the playfield: the score counting up, the lives with the fly-in of a
// won life, the shields of the easy difficulty, the lander's fuel gauge, the walker's crystal
// slots, and the power-up icon with its seconds left.
#pragma once

#include <string>

class LIBImage;

class GHud {
 public:
  static constexpr int kTop = 10;

  // Everything the status line keeps; Init starts a level with a fresh one, in which only the
  // shown score and lives carry over between the levels of one game.
  struct State {
    int shownScore = 0;
    int shownLives = 0;
    float lifeAnim = 0;  // the fly-in of a won life, 1 down to 0
    LIBImage* lifeIcon = nullptr;
    LIBImage* heart = nullptr;
    LIBImage* fuelLabel = nullptr;
    LIBImage* fuelBox = nullptr;
    LIBImage* fuelBar = nullptr;
    LIBImage* crystal = nullptr;
    LIBImage* crystalOutline = nullptr;
    LIBImage* weaponIcon = nullptr;
  };
  static State state;

  // Whether crystal i (0-2) of a walker level is back at the ship, as the crystal family
  // reports it while it runs; without it no slot is filled.
  using CrystalSource = int (*)(int i);
  static CrystalSource crystalReturned;

  static void Init(int newGame);
  static void Free();
  static void Update();
  static void Draw();

  // The score as the display shows it: eight digits, leading zeros, the last eight digits of a
  // longer number.
  static std::string ScoreText(int score);
  // "x" and the seconds of power-up left, a started second counting whole (at most 99).
  static std::string SecondsText(int weaponTime);
  // The fuel gauge's bar in pixels: 256 for a full tank.
  static float FuelBarWidth(int fuel);
  // The hearts drawn: the shields left, only on the easy difficulty.
  static int HeartsShown();
};
