// The lander, the player's body in lander levels: the main engine pushes along the ship's tilt
// against gravity and burns fuel, LEFT and RIGHT tilt it, and it lands on pads. Its state is the
// player's (x, y, vx, vy, lean as the tilt in degrees, fuel, lowFuel); the player's update
// calls these in its order.
#pragma once

class GLander {
 public:
  static constexpr float kSoftLanding = 4.25f;  // the hardest touchdown, in pixels per tick
  static constexpr int kLowFuel = 150;
  static constexpr int kRefuelPerTick = 5;
  // 1 when this tick's move set the foot on a pad (the trace tells tools where the ship stood).
  static int onPad;

  // The ship and its collision mask (frame 0 the hull, frame 1 the touchdown foot).
  static void Load();
  // One tick of steering, engine, gravity and touchdown: h is the horizontal input, engine
  // whether FIRE or JUMP is held.
  static void Move(float h, int engine);
  // The harmful touches of this tick: enemies, terrain and the pads' sides.
  static int Collide();
  // The pickups it flies through, tested with the hull as it is turned.
  static int Pickups();
  // A new life: above the last pad touched, already flying, or at the level's start.
  static void Respawn();
  // Where the ship starts the level: at the level's start height, but never higher than the
  // height at which its engine holds it up before the first input, so it starts clear of the
  // fuel gauge (a level may place the start above the view).
  static float StartY(float y);
  static const float kHoverY;
  static void Draw();
};
