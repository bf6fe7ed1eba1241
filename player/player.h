// The one player of the game, with three bodies chosen by the level type: the ship of shooter
// levels, the lander and the man on foot. All its state is class-level. This part holds what
// the bodies share — lives, shields, score and extra lives, death and respawn, invulnerability,
// the power-up clock, collisions and pickups — and the ship.
#pragma once

class LIBImage;

class GPlayer {
 public:
  static int score;
  static int lives;
  static int shields;
  static int alive;
  static int deathTime;
  static int invulnerable;
  static float startX, startY;
  static float x, y;
  static float vx, vy;
  static float lean;
  static int frame;
  static int started;
  static int weapon;
  static int weaponTime;
  static int fireCooldown;
  static int fireHeld;
  static int ramDamage;
  static int fuel;
  static int lowFuel;
  static const char* hurtBy;  // what last hurt the ship: an enemy kind, or "ground"

  static LIBImage* bodyImage;       // the drawn body of the level type (null: no body)
  static LIBImage* collisionImage;  // what stands for the body in every collision test

  static constexpr int kNewGameLives = 5;
  static constexpr int kShields = 3;
  static constexpr int kFuel = 600;

  // Shows the world where the player stands (its scenery and messages look at him).
  static void Init();
  static void NewGame();
  static void Free();
  static void Place(float x, float y);
  static void Respawn();
  static void Hit(int hits);
  static void Die();
  static void BeamEffect();
  static void AddScore(int points, int popUp, float x, float y);
  static void Update();
  static void DrawBase();
  static void Draw();
  static void SetWeapon(int weapon);
};
