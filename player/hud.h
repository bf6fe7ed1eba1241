// The status line over the playfield: the score counting up, the lives with the fly-in of a
// won life, the shields of the easy difficulty, the lander's fuel gauge, the walker's crystal
// slots, and the power-up icon with its seconds left.
#pragma once

#include <string>

class LIBImage;

class GHud {
 public:
  static int shownScore;
  static int shownLives;
  static float lifeAnim;

  static constexpr int kTop = 10;

  static void Init(int newGame);
  static void Free();
  static void Update();
  static void Draw();

  // The score as the display shows it: eight digits, leading zeros, the last eight digits of a
  // longer number.
  static std::string ScoreText(int score);
};
